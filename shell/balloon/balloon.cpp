/*
 * Shows a modal help balloon in one top-level window, with its state in the global Balloon record.
 * BalloonCreate must run first: it loads the body bitmap, makes a hidden window of that size and
 * registers AnnouncementTimeoutTick as a hook. ShowBalloon redraws the body, lays out the text,
 * adds the right and bottom edge bitmaps, keeps the result inside the main window and takes the
 * mouse capture. BalloonProc turns releases, Escape and a lost capture into Close, which undoes
 * what ShowBalloon changed; the hook closes through the same left-release path.
 */
#include "shell/balloon/balloon.h"

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/fonts/font.h"
#include "platform/input/keyboard.h"
#include "platform/menus/menu.h"
#include "platform/input/mouse.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "shell/announcements/announcement_end.h"
#include "shell/announcements/announcement_state.h"
#include "shell/main_loop/game_palette.h"
#include "shell/main_loop/game_state.h"
#include "view/map_view.h"
#include "sim/state_record.h"

BalloonState Balloon = {};

namespace {

enum { OwnFont = 500, OwnText = 26, OwnBackground = 19, TextFlags = FtReportBottom | FtPlainSpaces };
enum { AutoScrollItem = 31, LeftButton = 1, RightButton = 2 };

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }

// A null source is skipped, so missing edge bitmaps draw nothing; BalloonCreate does not check
// their loads.
void Blit(Surface* source, int32_t x, int32_t y) {
    if (source == nullptr || Balloon.window == nullptr) return;
    DiBlit(Balloon.window->surface, x, y, source->width, source->height, source, 0, 0);
}

void SendSelf(int32_t message, int32_t x, int32_t y) {
    Window* w = Balloon.window;
    if (w != nullptr) WnSendMessage(w, w, message, x, y);
}

// For a window at least one pixel wide, the centre is inside it, so this release passes the mode-1
// outside test.
void SendSelfAtCentre(int32_t message) {
    Window* w = Balloon.window;
    if (w != nullptr) SendSelf(message, WnWidth(w) / 2, WnHeight(w) / 2);
}

bool Outside(Window* w, intptr_t x, intptr_t y) {
    return x < 0 || y < 0 || x >= WnWidth(w) || y >= WnHeight(w);
}

// The balloon goes: the capture back to where it was, the main window
// active again, the busy flag and "&Auto Scroll" as before, the pointer
// shown again; and an announcement that is on ends with it.
void Close() {
    Window* w = Balloon.window;
    WnReleaseCapture();
    // Capture goes back only to a different window; giving it to the balloon itself would leave
    // the hidden balloon holding the mouse.
    if (Balloon.previousCapture != nullptr && Balloon.previousCapture != w) WnSetCapture(Balloon.previousCapture);
    Balloon.previousCapture = nullptr;
    WnShow(w, 0);
    if (MainWindow != nullptr) {
        WnInvalidate(MainWindow, nullptr);
        WnActivate(MainWindow);
    }
    ModalBusy = 0;
    MnSetChecked(MenuItem(AutoScrollItem), Balloon.autoScrollChecked);
    if (Balloon.cursorHidden) {
        CursorShow(1);
        Balloon.cursorHidden = 0;
    }
    if (AnnouncementActive) EndAnnouncement();
}

}  // namespace

int BalloonCreate() {
    Balloon.body = RcLoadBMPResource(BalloonBodyBitmap, nullptr);
    if (Balloon.body == nullptr) return -1;
    Rect rect = {0, Balloon.body->width - 1, 0, Balloon.body->height - 1};
    Balloon.window = WnCreateTop(&rect, BalloonProc, BalloonWindowFlags);
    if (Balloon.window == nullptr) return -1;
    ReapplyGamePalette();
    Blit(Balloon.body, 0, 0);
    Balloon.bottom = RcLoadBMPResource(BalloonBottomBitmap, nullptr);
    Balloon.right = RcLoadBMPResource(BalloonRightBitmap, nullptr);
    WnShow(Balloon.window, 0);
    // The hook is registered once here and runs whether or not a balloon is shown; it returns at
    // once without an announcement deadline.
    SysRegisterHook(reinterpret_cast<intptr_t>(&BalloonCreate), nullptr, nullptr, nullptr, AnnouncementTimeoutTick);
    return 0;
}

void ShowBalloon(int32_t x, int32_t y, int32_t maxWidth, const char* text, int ownColours, int hideCursor) {
    Window* w = Balloon.window;
    if (w == nullptr || w->surface == nullptr || Balloon.body == nullptr || text == nullptr) return;
    // After the first balloon since an announcement began, a held left
    // button asks for nothing.
    if (Balloon.shownSinceAnnouncement && (MsGetButtons() & LeftButton)) return;
    Balloon.shownSinceAnnouncement = 1;
    // A shown balloon is replaced in place. A button still down sets ignoreNextRelease, so that
    // button's release does not close the new balloon. The capture and the Auto Scroll check are
    // saved only in the else branch, so they keep the values from before the first balloon.
    if (WnIsShown(w)) {
        WnShow(w, 0);
        if (Balloon.cursorHidden) {
            CursorShow(1);
            Balloon.cursorHidden = 0;
        }
        if (MsGetButtons() & (LeftButton | RightButton)) Balloon.ignoreNextRelease = 1;
    } else {
        Balloon.previousCapture = WnGetCapture();
        // What the balloon turns off while it is up, as it was before.
        Balloon.autoScrollChecked = MenuChecked(AutoScrollItem);
    }

    // In mode 1 a left release outside the window leaves it open; Escape, right release and a lost
    // capture set mode 0 before closing.
    Balloon.mode = 1;
    const Surface* body = Balloon.body;
    WnResize(w, body->width, body->height);
    Blit(Balloon.body, 0, 0);
    AnnouncementDismissed = 0;
    ModalBusy = 1;

    // The text's width and its layout inside the frame.
    const int32_t e = Balloon.right != nullptr ? Balloon.right->width : 0;
    const int32_t b = Balloon.bottom != nullptr ? Balloon.bottom->height : 0;
    const int32_t t = Max(0, Min(body->width - 2 * e - 8, maxWidth));
    const Rect layout = {e + 4, e + 4 + t, b + 4, (b + 4) + body->height - 8 - b};
    uint32_t previousFont = 0;
    uint8_t saved[FtColourSlots] = {};
    int slots = 0;
    if (ownColours) {
        previousFont = FtSelectFont(OwnFont);
        slots = FtGetColours(OwnFont, FtColourSlots, saved);
        FtSetColours(OwnFont, 1, 2, int(OwnText), int(OwnBackground));
    }
    Rect bounds = layout;
    FtDrawText(w, layout.x1, layout.y1, &layout, &bounds, text, TextFlags);
    if (ownColours && previousFont != 0) {
        FtSetColourSlots(OwnFont, slots < FtColourSlots ? slots : FtColourSlots, saved);
        FtSelectFont(previousFont);
    }
    // The frame's bottom edge stays on the body's surface.
    const int32_t bottomY = Min(bounds.y2, body->height - 4 - b);

    Blit(Balloon.right, e + 4 + t + 4, 0);
    Blit(Balloon.bottom, 0, bottomY + 4);
    WnRaise(w);

    // Size, then kept within the main window.
    const int32_t width = 2 * e + t + 7, height = b + bottomY + 3;
    const int32_t right = MainWindow != nullptr ? MainWindow->rect.x2 : ScreenWidth - 1;
    const int32_t bottom = MainWindow != nullptr ? MainWindow->rect.y2 : ScreenHeight - 1;
    x = Max(0, Min(right - width, x));
    y = Max(0, Min(bottom - height, y));
    Balloon.placed = Rect{x, x + width, y, y + height};

    if (hideCursor && !Balloon.cursorHidden) {
        CursorShow(0);
        Balloon.cursorHidden = 1;
    }
    MnSetChecked(MenuItem(AutoScrollItem), 0);

    WnFlushInput();
    WnMove(w, &Balloon.placed);
    WnShow(w, 1);
    WnRaise(w);
    WnActivate(w);
    WnSetCapture(w);
}

intptr_t BalloonProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    Window* w = Balloon.window;
    if (w != nullptr && window == w) {
        switch (message) {
        case MsgLButtonUp:
            // A pending ignoreNextRelease swallows one left release. Otherwise a shown balloon
            // closes, except in mode 1 with the release outside it.
            if (Balloon.ignoreNextRelease) {
                Balloon.ignoreNextRelease = 0;
            } else if (!(Balloon.mode == 1 && Outside(w, p1, p2)) && WnIsShown(w)) {
                Close();
            }
            break;
        case MsgRButtonUp:
            if (AnnouncementInProgress) break;
            if (Balloon.ignoreNextRelease) {
                Balloon.ignoreNextRelease = 0;
            } else if (WnIsShown(w)) {
                Balloon.mode = 0;
                Close();
            }
            break;
        case MsgKeyUp:
            // Escape closes through the left-release path at the centre, unless a release is set
            // to be ignored.
            if (KbNamedKey(uint32_t(p1)) == KbKeyEscape) {
                Balloon.mode = 0;
                SendSelfAtCentre(MsgLButtonUp);
            }
            break;
        case MsgCaptureLost:
            // When another window takes the capture, a right release closes the balloon, except
            // while an announcement is in progress.
            if (p1 != 0 && reinterpret_cast<Window*>(p1) != w && WnIsShown(w)) {
                Balloon.ignoreNextRelease = 0;
                SendSelfAtCentre(MsgRButtonUp);
            }
            break;
        default: break;
        }
    }
    return WnDefaultProc(window, message, p1, p2);
}

int AnnouncementTimeoutTick() {
    // A deadline of 0 means none. The signed difference survives the clock's wrap: deadline
    // 0xFFFFFF00 and clock 0x10 give 0x110, so the deadline has passed.
    if (!AnnouncementActive || AnnouncementDeadline == 0) return 0;
    if (int32_t(TmGetMilliseconds() - AnnouncementDeadline) < 0) return 0;
    // The flag is cleared so this release is not swallowed, and (1, 1) lies inside the window, so
    // a mode-1 balloon still closes.
    Balloon.ignoreNextRelease = 0;
    SendSelf(MsgLButtonUp, 1, 1);
    return 0;
}

void BalloonFree() {
    DiFreeSurface(Balloon.body);
    DiFreeSurface(Balloon.right);
    DiFreeSurface(Balloon.bottom);
    Balloon.body = Balloon.right = Balloon.bottom = nullptr;
}

void BalloonReset() { ResetRecord(Balloon); }
