#include "shell/announcements/announcement.h"

#include <cstdio>
#include <cstring>

#include "platform/input/keyboard.h"
#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/display/display.h"
#include "platform/fonts/font.h"
#include "platform/heap/heap.h"
#include "platform/menus/menu.h"
#include "platform/display/palette_effects.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "shell/announcements/announcement_end.h"
#include "shell/announcements/announcement_state.h"
#include "shell/balloon/balloon.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_palette.h"
#include "shell/main_loop/game_state.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/world/view_record.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"
#include "view/map_view.h"
#include "view/view_draw.h"
#include "view/tools/control_panel.h"

namespace {

enum { BalloonLeftInset = 20, BalloonTopInset = 10, PlainBalloonRaise = 45 };

void RedrawMainView() {
    if (MainWindow != nullptr) WnSendMessage(MainWindow, MainWindow, MsgRedrawMainView, 0, 0);
}

// The map drawn also over the strips of the main window outside its client
// area (above, right of and below it), so that it covers the whole window
// once the frame parts are hidden.
void WidenMap(Window* main) {
    const Rect c = main->clientRect;
    const int32_t w = WnWidth(main), h = WnHeight(main);
    // The view draws only within the client area: it takes in the whole
    // window while the strips are drawn (its left edge, which places the
    // canvas, stays).
    main->clientRect = Rect{c.x1, w - 1, 0, h - 1};
    if (c.y1 > 0) RedrawViewRect(main, ScrollX, ScrollY, 0, 0, w, c.y1);
    if (c.x2 + 1 < w) RedrawViewRect(main, ScrollX, ScrollY, c.x2 + 1, c.y1, w - c.x2 - 1, h - c.y1);
    if (c.y2 + 1 < h) RedrawViewRect(main, ScrollX, ScrollY, 0, c.y2 + 1, c.x2 + 1, h - c.y2 - 1);
    main->clientRect = c;
}

// Closes an open menu and hides the frame parts: scroll bars, menu bar,
// title strip (whether the vertical bar was shown is kept).
void HideFrameParts(Window* main) {
    if (main->bar != nullptr) MnCloseAll(main->bar, 0, nullptr);
    MnActivate(nullptr);
    AnnouncementScrollBarsShown =
        uint8_t(main->verticalScrollBar != nullptr && WnIsShown(main->verticalScrollBar) ? 1 : 0);
    WnShowScrollBars(main, 3, 0);
    if (main->bar != nullptr) MnOpenPopup(main->bar, 0);
    if (main->upperBar != nullptr) WnShow(main->upperBar, 0);
}

// The event's palette in place of the game's: entries 10..245 from palette
// resource id + 1 with its cycling ranges. The previous one is freed.
void SetEventPalette(int32_t id) {
    HeFree(AnnouncementPalette);
    HeFree(AnnouncementPaletteResource);
    AnnouncementPalette = nullptr;
    AnnouncementPaletteResource = nullptr;
    const uint32_t size = RcGetResourceSize(uint32_t(id + 1));
    void* resource = size != 0 ? RcLoadResource(uint32_t(id + 1)) : nullptr;
    if (resource == nullptr) return;
    PaletteEntry* palette = PfLoadPaletteWithCycles(nullptr, resource, size);
    if (palette == nullptr) {
        HeFree(resource);
        return;
    }
    AnnouncementPaletteResource = resource;
    AnnouncementPalette = palette;
    DiSetPalette(palette, GamePaletteFirst, GamePaletteCount);
}

// Every game window that is shown (not the balloon) is hidden and marked;
// a collapsed one is marked collapsed too.
void HideGameWindows() {
    for (WindowTableEntry& entry : WindowTable) {
        Window* w = entry.window;
        if (w == nullptr || w == Balloon.window || !WnIsShown(w)) continue;
        entry.flags |= WtHidden;
        if (WnIsMinimised(w)) entry.flags |= WtCollapsed;
        WnShow(w, 0);
    }
}

void SpeakLine(uint32_t line) {
    if (AnnouncementDismissed == 0) ShellGame.playSpeech(line);
    SysIdleWhile([] { return ShellGame.speechPlaying() > 0; });
}

void PresentIfVisible(Window* w) {
    if (w != nullptr && WnIsVisible(w)) WnInvalidate(w, nullptr);
}

// The click on the map itself (the balloon did not hold the pointer): the
// game comes back at once; the picture's balloon and the hidden windows
// wait for the balloon's own end.
void RestoreOnMapClick(Window* main) {
    CutAnnouncementSpeech();
    if (AnnouncementMusic != 0) ShellGame.stopSound(AnnouncementMusic);
    AnnouncementMusic = 0;
    AnnouncementDeadline = 0;
    AnnouncementButtonDown = 0;
    if (AnnouncementSavedProc != nullptr) WnSetProc(main, AnnouncementSavedProc);
    RedrawMainView();
    ReloadGamePalette(GameSpeed == 0);
    ModalBusy = 0;
    UnpinWindow(main);
    RedrawMainView();
    for (int id : {GwGraphview, GwMicroview, GwControlPanel, GwSoulview, GwHelpers, GwChooser}) {
        PresentIfVisible(GameWindows[id]);
    }
    if (AnnouncementScrollBarsShown) WnShowScrollBars(main, 3, 1);
    if (main->bar != nullptr) MnOpenPopup(main->bar, 1);
    ShellGame.allowAdvisorSpeech();
    WnReleaseCapture();
}

}  // namespace

int AnnouncementBalloonText(int32_t id, char* out, int size) {
    const AnnouncementEvent* event = FindAnnouncementEvent(id);
    if (event == nullptr) {
        std::snprintf(out, size_t(size), "%s", AnnouncementClickLine + 2);
        return 0;
    }
    std::snprintf(out, size_t(size), "%s%s", event->title, event->clickLine ? AnnouncementClickLine : "");
    return 1;
}

void RemapWindowSurface(Window* window, int table) {
    if (window == nullptr || window->surface == nullptr || table < 0 || table >= PfRemapTableCount) return;
    const Surface* s = window->surface;
    const uint8_t* map = RemapTables[table];
    for (int32_t y = 0; y < s->height; ++y) {
        uint8_t* row = s->pixels + intptr_t(y) * s->pitch;
        for (int32_t x = 0; x < s->width; ++x) row[x] = map[row[x]];
    }
    WnInvalidate(window, nullptr);
}

void ShowAnnouncement(int32_t id, int32_t, uint32_t timeoutMs) {
    Window* main = MainWindow;
    if (main == nullptr) return;
    // 1, 2: the main window taken over.
    EraseDragPreview();
    if (main->procedure != AnnouncementMainProc) AnnouncementSavedProc = main->procedure;
    WnFlushInput();
    ShellGame.stopAdvisorSpeech();
    WnSetProc(main, AnnouncementMainProc);
    AnnouncementActive = 0;
    ModalBusy = 1;
    AnnouncementInProgress = 1;
    Balloon.shownSinceAnnouncement = 0;
    // 3 to 5: the map over the whole window, darkened.
    WidenMap(main);
    HideFrameParts(main);
    RemapWindowSurface(main, AnnouncementDarkenTable);
    // 6: the picture in the middle of the screen, with its palette.
    int32_t x = 0, y = 0, width = 0, height = 0;
    if (Surface* picture = RcLoadBMPResource(uint32_t(id), nullptr); picture != nullptr) {
        width = picture->width;
        height = picture->height;
        x = (ScreenWidth - width) / 2;
        y = (ScreenHeight - height) / 2;
        SetEventPalette(id);
        DiBlit(main->surface, x, y, width, height, picture, 0, 0);
        DiFreeSurface(picture);
    }
    WnInvalidate(main, nullptr);
    // 7 to 9.
    AnnouncementActive = 1;
    HideGameWindows();
    AnnouncementDeadline = timeoutMs != 0 ? TmGetMilliseconds() + timeoutMs : 0;
    // 10, 11: the balloon with the title, then music, milestone and lines.
    const AnnouncementEvent* event = FindAnnouncementEvent(id);
    char text[160];
    const int32_t left = x + BalloonLeftInset;
    const int32_t top = y + BalloonTopInset - (AnnouncementBalloonText(id, text, sizeof text) ? 0 : PlainBalloonRaise);
    const uint32_t previousFont = FtSelectFont(AnnouncementFont);
    FtSetColours(AnnouncementFont, 1, 2, int(AnnouncementTextColour), int(AnnouncementShadowColour));
    ShowBalloon(left, top, width - 2 * BalloonLeftInset, text, 0, 0);
    if (previousFont != 0) FtSelectFont(previousFont);
    // While the lines are spoken a click anywhere ends the announcement (the
    // balloon holds the pointer, so every click reaches it); only once they
    // are over does it wait for a click on itself.
    Balloon.mode = 0;
    if (event != nullptr) {
        const bool built = event->milestoneBit >= 0 && (SpecialBuiltMask & (1u << event->milestoneBit)) != 0;
        if (!built) {
            if (event->music != 0) {
                ShellGame.playMusicTrack(event->music);
                if (!event->musicOutlives) AnnouncementMusic = event->music;
            }
            if (event->milestoneBit >= 0) MarkMilestone(event->milestoneBit);
            for (int i = 0; i < event->lineCount; ++i) SpeakLine(event->lines[i]);
        }
    }
    // 13: from now on only a click inside the balloon closes it.
    WnFlushInput();
    Balloon.mode = 1;
}

intptr_t AnnouncementMainProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    switch (message) {
    case MsgLButtonDown: AnnouncementButtonDown = 1; break;
    case MsgKeyUp:
        if (KbNamedKey(uint32_t(p1)) == KbKeyEscape) CloseAnnouncementBalloon();
        break;
    case MsgLButtonUp:
        if (AnnouncementActive && AnnouncementButtonDown && window != nullptr) RestoreOnMapClick(window);
        break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}

void SimShowAnnouncement(int event, uint32_t timeoutMs) { ShowAnnouncement(event, 0, timeoutMs); }
