// What the window manager needs of the widgets and menus, which are still to
// come: the bitmap buttons (the collapse button and the title buttons), the
// scroll bars and the menu bar of windows that ask for them, and the menus'
// say over a stray left release. Until the widget module fills them,
// window_pending_widgets.cpp holds stand-ins: a bare bitmap button, and no
// scroll bars or menus at all. When the widgets arrive, their headers take
// over these declarations and the stand-in file goes away.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct Window;

// A bitmap button: half the Rect's width (or, without one, one frame of the
// bitmap at (0, 0)); the button owns the two-frame bitmap. 0 on failure.
Window* BtCreateBitmap(Window* parent, const Rect* rect, int32_t id, int32_t style, Surface* bitmap);
// Draw bits: 1 the frame, 2 show on screen, 4 the pressed frame.
void BtDraw(Window* button, int32_t bits);
// A scroll bar along the owner's right (style bit 0) or bottom edge; 0 when none.
Window* SbCreate(Window* owner, const Rect* rect, int32_t id, int32_t style);
// A menu bar (style 60) for the window; 0 when none.
Window* MnCreate(Window* window, const Rect* rect, int32_t style);
// Opens the menu bar from the keyboard.
void MnActivate(Window* bar);
// While a popup is open and `hit` is none of the menus' windows: the window
// that takes a left release instead (the open popup's opener); else 0.
Window* MnReleaseTarget(Window* hit);

// The button words the window manager reads and writes (byte offsets).
enum { BtWordId = 0, BtWordStyle = 4, BtWordState = 8, BtWordBitmap = 12 };
enum { BtStatePressed = 4 };
