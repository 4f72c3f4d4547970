// What the window manager needs of the menus, which are still to come: the
// menu bar of windows that ask for one and the menus' say over a stray left
// release. Until the menu module fills them, window_pending_widgets.cpp holds
// stand-ins: no menus at all. When the menus arrive, their header takes over
// these declarations and the stand-in file goes away.
//
// The buttons and scroll bars live in platform/button.h and
// platform/scroll_bar.h; they are included here for files that still look
// for them in this header.
#pragma once

#include <cstdint>

#include "platform/button.h"
#include "platform/scroll_bar.h"
#include "platform/types.h"

struct Window;

// A menu bar (style 60) for the window; 0 when none.
Window* MnCreate(Window* window, const Rect* rect, int32_t style);
// Opens the menu bar from the keyboard.
void MnActivate(Window* bar);
// While a popup is open and `hit` is none of the menus' windows: the window
// that takes a left release instead (the open popup's opener); else 0.
Window* MnReleaseTarget(Window* hit);
