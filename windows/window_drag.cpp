/*
 * Drags a window by its body. A left press raises the window, records the press point, captures
 * the mouse and sets ModalBusy; each move shifts the window by the pointer's offset from that
 * point. A release or lost capture ends the drag and clears ModalBusy.
 */
#include "windows/window_drag.h"

#include "platform/application.h"
#include "platform/window.h"

// Calling this when no drag is running does nothing, so the release and lost-capture paths may
// both call it.
void WindowDragEnd(WindowDrag* drag) {
    if (!drag->dragging) return;
    drag->dragging = 0;
    ModalBusy = 0;
}

void WindowDragMouse(Window* self, WindowDrag* drag, int32_t message, intptr_t p1, intptr_t p2) {
    switch (message) {
    case MsgMouseMove:
        if (drag->dragging && self != nullptr) {
            WnMoveTo(self, self->rect.x1 + int32_t(p1) - drag->x, self->rect.y1 + int32_t(p2) - drag->y);
        }
        break;
    case MsgLButtonDown:
        if (self == nullptr) break;
        WnRaise(self);
        drag->x = int32_t(p1);
        drag->y = int32_t(p2);
        drag->dragging = 1;
        ModalBusy = 1;
        WnSetCapture(self);
        break;
    case MsgLButtonUp:
        if (drag->dragging) WnReleaseCapture();
        WindowDragEnd(drag);
        break;
    case MsgCaptureLost:
        // A drag whose capture went elsewhere ends as a release would.
        WindowDragEnd(drag);
        break;
    default: break;
    }
}
