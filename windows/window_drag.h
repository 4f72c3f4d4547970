// Dragging an information window by its body: a left press captures the
// mouse and sets ModalBusy, the window follows the pointer, and the release
// (or a lost capture) ends the drag.
#pragma once

#include <cstdint>

struct Window;

struct WindowDrag {
    int32_t dragging = 0;
    int32_t x = 0, y = 0;   // the pointer where the drag began (window coordinates)
};

// The drag's part of the window procedure for `self`: MsgLButtonDown,
// MsgMouseMove, MsgLButtonUp and MsgCaptureLost; other messages are left alone.
void WindowDragMouse(Window* self, WindowDrag* drag, int32_t message, intptr_t p1, intptr_t p2);
// Ends a drag in progress (the busy flag cleared).
void WindowDragEnd(WindowDrag* drag);
