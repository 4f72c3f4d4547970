// The save list's reading of a file: the input is the file in game slot 0.
// Its line is read as the list reads it and the slot's preview drawn as the
// Load dialog draws it, into a dialog surface of its own; the info lines'
// texts are made from the line's year and difficulty. One input in 32
// (by a hash of its bytes) has the whole list scanned: every slot of the
// save folder, slot 0 the only one there. A scan opens all 100 slots, which
// costs ten times the rest and more, so the others read the line with the header
// reader the scan uses, on the same bytes (the file's first 64 KB).
//
// Checked: the list holds the one line of slot 0, newest, whose name, year
// and difficulty are the header's (an empty name, year 0 and Easy when the
// header cannot be read); the preview paints only its own area, with the
// thumbnail's pixels (through the remap table when there is one) where the
// file has one and the background elsewhere.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/files/file.h"
#include "platform/heap/heap.h"
#include "platform/ini/ini.h"
#include "platform/windows/window.h"
#include "shell/savegame/save_dialog_state.h"
#include "shell/savegame/save_dialog_texts.h"
#include "shell/savegame/save_format.h"
#include "shell/savegame/save_image.h"
#include "shell/savegame/save_list.h"
#include "shell/savegame/save_slots.h"
#include "tests/fuzz/fuzz_platform.h"

namespace {

constexpr size_t HeaderBytesAtMost = 64 * 1024;   // what the list reads of a file
constexpr uint8_t Canary = 0xA5;
constexpr uint8_t PreviewBackground = 19;

// The dialog's surface, outside the window tree (so nothing is invalidated).
struct DialogCanvas {
    enum { Width = 360, Height = 140 };
    std::vector<uint8_t> pixels = std::vector<uint8_t>(Width * Height);
    Surface surface = {Width, Height, Width, nullptr, 0};
    Window window = {};
    uint8_t remap[256];
    DialogCanvas() {
        surface.pixels = pixels.data();
        window.surface = &surface;
        window.rect = {0, Width - 1, 0, Height - 1};
        window.clientRect = {0, Width - 1, 0, Height - 1};
        for (int i = 0; i < 256; ++i) remap[i] = uint8_t(i ^ 0x5A);
    }
};
DialogCanvas* Dialog;

bool ScanThis(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h % 32 == 0;
}

void CheckList(const uint8_t* data, size_t size, bool scan) {
    SaveSummary summary;
    if (!ReadSaveSummary(data, size < HeaderBytesAtMost ? size : HeaderBytesAtMost, &summary)) {
        summary = SaveSummary{};
        summary.difficulty = 1;
    }
    if (std::memchr(summary.name, 0, sizeof summary.name) == nullptr) std::abort();
    if (std::strlen(summary.name) > 255) std::abort();
    char text[64];
    SaveInfoYearText(summary.year, text, sizeof text);
    if (std::strlen(SaveInfoDifficultyText(uint8_t(summary.difficulty))) == 0) std::abort();
    if (!scan) return;
    std::vector<SaveListLine> lines;
    const int newest = ScanSaveList(&lines);
    if (newest != 0 || lines.size() != 1 || lines[0].slot != 0 || SaveListSettingMissing) std::abort();
    if (lines[0].name != summary.name) std::abort();
    if (SaveListInfo.year[0] != summary.year || SaveListInfo.difficulty[0] != uint8_t(summary.difficulty)) std::abort();
    for (int line = 1; line < SaveListSlots; ++line) {
        if (SaveListInfo.year[line] != 0 || SaveListInfo.difficulty[line] != 0) std::abort();
    }
}

void CheckPreview(const uint8_t* data, size_t size, bool remapped) {
    std::memset(Dialog->pixels.data(), Canary, Dialog->pixels.size());
    SaveDialogNow = SaveDialogState{};
    SaveDialogNow.window = &Dialog->window;
    SaveDialogNow.remap = remapped ? Dialog->remap : nullptr;
    SaveDialogDrawSlotPreview(0);
    SaveDialogNow = SaveDialogState{};

    uint32_t w = 0, h = 0;
    const uint8_t* pixels = nullptr;
    const bool shown = size >= 256 && ReadSaveThumbnail(data, size, &w, &h, &pixels) && pixels != nullptr &&
                       w <= uint32_t(ThumbnailWidth) && h <= uint32_t(ThumbnailHeight);
    if (shown && (pixels < data || uint64_t(w) * h > uint64_t(data + size - pixels))) std::abort();
    for (int y = 0; y < DialogCanvas::Height; ++y) {
        for (int x = 0; x < DialogCanvas::Width; ++x) {
            const int px = x - SaveDialogPreviewX, py = y - SaveDialogPreviewY;
            const uint8_t got = Dialog->pixels[size_t(y) * DialogCanvas::Width + size_t(x)];
            uint8_t want = Canary;
            if (px >= 0 && py >= 0 && px < ThumbnailWidth && py < ThumbnailHeight) {
                want = PreviewBackground;
                if (shown && uint32_t(px) < w && uint32_t(py) < h) {
                    const uint8_t p = pixels[size_t(py) * w + size_t(px)];
                    want = remapped ? Dialog->remap[p] : p;
                }
            }
            if (got != want) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ResetHost();
    // The scratch folder as drive S: a path on it resolves in two steps
    // instead of one for each folder above it.
    if (mkdir(fuzz::PathOf("saves").c_str(), 0700) != 0) std::abort();
    HostMapDrive('S', fuzz::Folder().c_str());
    const std::string ini = fuzz::PathOf("fuzz.ini");
    std::snprintf(IniPath, sizeof IniPath, "%s", ini.c_str());
    fuzz::WriteFile(ini, "Save games = S:\\saves\r\n");
    if (HeInitialize() != 0 || FiInitialize() != 0) std::abort();
    SaveSlotsReset();
    std::string slot;
    if (!SaveSlotPath(&slot, 0) || slot != "S:\\saves\\vgame000.vnf") std::abort();
    Dialog = new DialogCanvas;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > SaveFileLargest) return 0;
    fuzz::WriteFile(fuzz::PathOf("saves/vgame000.vnf"), data, size);
    SaveKind = SaveFileGame;
    CheckList(data, size, ScanThis(data, size));
    CheckPreview(data, size, size % 2 == 1);
    return 0;
}
