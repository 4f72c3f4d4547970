// The save dialog's drawn parts: the preview, the info lines and the name
// area of the Load and Delete dialogs.
#include <vector>

#include "platform/base/types.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/widgets/list_box.h"
#include "platform/windows/window.h"
#include "shell/savegame/save_dialog_state.h"
#include "shell/savegame/save_dialog_texts.h"
#include "shell/savegame/save_format.h"
#include "shell/savegame/save_image.h"
#include "shell/savegame/save_list.h"
#include "shell/savegame/save_slots.h"
#include "shell/savegame/thumbnail.h"
#include "sim/world/realm.h"
#include "sim/year/scheduler.h"

// save_dialog.cpp reaches this state through D; every drawing function here reads it and draws
// nothing while its window is null.
SaveDialogState SaveDialogNow = {};

namespace {

enum : int {
    PreviewBackground = 19,
    InfoClear = 101,
    InfoFont = 500,
    NameFont = 501,
    TextColour = 26,
    TextBackground = 19,
};

// Null when no dialog is open, so each drawing call then returns without drawing.
Surface* DialogSurface() {
    Window* w = SaveDialogNow.window;
    return w != nullptr ? w->surface : nullptr;
}

void ClearPreview(Surface* s) {
    GrFillRect(s, SaveDialogPreviewX, SaveDialogPreviewY, ThumbnailWidth, ThumbnailHeight, PreviewBackground);
}

void InvalidatePreview() {
    const int32_t x = SaveDialogPreviewX, y = SaveDialogPreviewY;
    const Rect r = {x, x + int32_t(ThumbnailWidth) - 1, y, y + int32_t(ThumbnailHeight) - 1};
    WnInvalidate(SaveDialogNow.window, &r);
}

void InfoLine(int32_t y, const char* text) {
    Surface* s = DialogSurface();
    if (s == nullptr) return;
    // The info lines span from the preview's left edge to SaveDialogInfoX2: 346 - 243 + 1 = 104
    // pixels.
    const int32_t width = SaveDialogInfoX2 - SaveDialogPreviewX + 1;
    // The strip is cleared even without text, so a null text leaves a blank line.
    GrFillRect(s, SaveDialogPreviewX, y, width, SaveDialogInfoHeight, InfoClear);
    if (text != nullptr) {
        const uint32_t previous = FtSelectFont(InfoFont);
        FtSetColours(InfoFont, 1, 2, int(TextColour), int(TextBackground));
        Rect area = {SaveDialogPreviewX, SaveDialogInfoX2, y, y + SaveDialogInfoHeight - 1};
        FtDrawText(SaveDialogNow.window, SaveDialogPreviewX, y, &area, &area, text, FtPlainSpaces);
        // The earlier font is restored only when FtSelectFont reported one.
        if (previous != 0) FtSelectFont(previous);
    }
    const Rect r = {SaveDialogPreviewX, SaveDialogInfoX2, y, y + SaveDialogInfoHeight - 1};
    WnInvalidate(SaveDialogNow.window, &r);
}

}  // namespace

void SaveDialogDrawMainPreview() {
    Surface* s = DialogSurface();
    if (s == nullptr) return;
    ClearPreview(s);
    const std::vector<uint8_t> picture = MainViewThumbnail();
    // Only a picture of exactly the box's size is copied; anything else leaves the box cleared.
    if (picture.size() == size_t(ThumbnailWidth) * ThumbnailHeight) {
        for (int y = 0; y < ThumbnailHeight; ++y) {
            // Rows are addressed by the surface's pitch, which may exceed its width.
            uint8_t* row = s->pixels + size_t(SaveDialogPreviewY + y) * size_t(s->pitch) + SaveDialogPreviewX;
            for (int x = 0; x < ThumbnailWidth; ++x) row[x] = picture[size_t(y) * ThumbnailWidth + size_t(x)];
        }
    }
    InvalidatePreview();
}

void SaveDialogDrawSlotPreview(int32_t slot) {
    Surface* s = DialogSurface();
    if (s == nullptr) return;
    std::vector<uint8_t> bytes;
    // A file that does not open has had its box. One too long to be a saved
    // game, or without a thumbnail (too short, no signature, before
    // thumbnails), shows an empty preview: its refusal is the load's.
    const bool read = slot >= 0 && ReadSlotBytes(slot, &bytes) == SlotReadWhole;
    ClearPreview(s);
    uint32_t w = 0, h = 0;
    const uint8_t* pixels = nullptr;
    // At least 256 bytes are needed before the thumbnail is parsed, and it must fit the box; a
    // smaller one is drawn from the top left corner, the rest staying cleared.
    if (read && bytes.size() >= 256 && ReadSaveThumbnail(bytes.data(), bytes.size(), &w, &h, &pixels) &&
        pixels != nullptr && w <= uint32_t(ThumbnailWidth) && h <= uint32_t(ThumbnailHeight)) {
        const uint8_t* remap = SaveDialogNow.remap;
        for (uint32_t y = 0; y < h; ++y) {
            uint8_t* row = s->pixels + size_t(SaveDialogPreviewY + int(y)) * size_t(s->pitch) + SaveDialogPreviewX;
            for (uint32_t x = 0; x < w; ++x) {
                const uint8_t p = pixels[size_t(y) * w + x];
                // Pixels go through the remap only when Run loaded one, at the front end.
                row[x] = remap != nullptr ? remap[p] : p;
            }
        }
    }
    InvalidatePreview();
}

void SaveDialogShowInfo(int current) {
    uint32_t year = GameYear;
    int difficulty = Difficulty;
    if (!current) {
        Window* list = SaveDialogNow.list;
        // The selection is clamped into 0 to SaveListSlots - 1 before indexing the cached info: -1
        // becomes 0.
        int line = list != nullptr ? int(WnSendMessage(list, list, MsgLbGetSelection, 0, 0)) : 0;
        if (line < 0) line = 0;
        if (line > SaveListSlots - 1) line = SaveListSlots - 1;
        year = SaveListInfo.year[line];
        difficulty = SaveListInfo.difficulty[line];
    }
    char text[64];
    SaveInfoYearText(year, text, sizeof text);
    InfoLine(SaveDialogYearY, text);
    // Scenarios get a cleared difficulty line.
    InfoLine(SaveDialogDifficultyY, SaveDialogNow.scenario ? nullptr : SaveInfoDifficultyText(difficulty));
}

void SaveDialogDrawName(const char* text) {
    Surface* s = DialogSurface();
    if (s == nullptr) return;
    const Rect area = {SaveDialogNameX1, SaveDialogNameX2, SaveDialogNameY1, SaveDialogNameY2};
    GrFillRect(s, area.x1, area.y1, area.x2 - area.x1 + 1, area.y2 - area.y1 + 1, TextBackground);
    if (text != nullptr && text[0] != 0) {
        const uint32_t previous = FtSelectFont(NameFont);
        FtSetColours(NameFont, 1, 2, int(TextColour), int(TextBackground));
        // Characters one by one while their left edge lies inside the area.
        int32_t x = area.x1;
        // x moves by the width FtDrawChar returns; drawing stops once a character's left edge
        // would pass SaveDialogNameX2, the last one drawn being clipped to the area.
        for (const char* c = text; *c != 0 && x <= area.x2; ++c) {
            x += FtDrawChar(SaveDialogNow.window, static_cast<unsigned char>(*c), x, area.y1, &area, 0);
        }
        if (previous != 0) FtSelectFont(previous);
    }
    WnInvalidate(SaveDialogNow.window, &area);
}
