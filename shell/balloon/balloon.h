// The help balloon: one top-level window that shows a short text near a
// point (a button's help on a right click, the tools' and windows' notices,
// an announcement's title). It is modal: it holds the mouse until a click,
// Escape, a lost capture or an announcement's deadline closes it. Closing it
// also ends an announcement that is on, putting back everything the
// announcement changed.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;

enum {
    BalloonBodyBitmap = 1100,
    BalloonRightBitmap = 1101,
    BalloonBottomBitmap = 1102,
    BalloonWindowFlags = 0x100004,
    BalloonHelpWidth = 120,
};

struct BalloonState {
    Window* window;
    Surface* body;              // BW x BH
    Surface* right;             // E wide
    Surface* bottom;            // B high
    int mode;                   // 1: only a click on the balloon closes it
    int ignoreNextRelease;
    Window* previousCapture;
    int cursorHidden;
    int autoScrollChecked;      // "&Auto Scroll" before the balloon opened
    int shownSinceAnnouncement;
    Rect placed;                // where the balloon was last put, main-window coordinates
};
extern BalloonState Balloon;

// Loads the bitmaps, makes the hidden balloon and registers the
// announcement time-out's per-frame hook. 0, or -1 when the body or the
// window cannot be had.
int BalloonCreate();
// Shows the text at (x, y) of the main window, at most maxWidth wide; own
// colours: font 500 in colour 26 on 19; hideCursor hides the pointer while
// it is up. Replaces a balloon that is shown.
void ShowBalloon(int32_t x, int32_t y, int32_t maxWidth, const char* text, int ownColours, int hideCursor);
intptr_t BalloonProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
// The per-frame hook: an announcement whose deadline has come is closed by
// a left-button release on its balloon.
int AnnouncementTimeoutTick();
// Frees the bitmaps (the window goes with the window tree).
void BalloonFree();
void BalloonReset();
