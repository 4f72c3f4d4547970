/*
 * Runs a body drag: the start takes the capture and sets ModalBusy, each move shifts the window by
 * the pointer's travel, and the release gives the capture back before WnBodyDragEnd clears the
 * drag and ModalBusy.
 */
#include "platform/windows/window_drag.h"

#include "platform/app/application.h"
#include "platform/windows/window.h"

void WnBodyDragStart(WnBodyDrag* drag, Window* window, int32_t x, int32_t y, int raise) {
    if (drag == nullptr || window == nullptr) return;
    WnSetCapture(window);
    if (raise) WnRaise(window);
    drag->dragging = 1;
    drag->x = x;
    drag->y = y;
    ModalBusy = 1;
}

void WnBodyDragMove(const WnBodyDrag* drag, Window* window, int32_t x, int32_t y) {
    if (drag == nullptr || !drag->dragging || window == nullptr) return;
    // With the press at (10, 5) and the pointer at (14, 5), x1 grows by 4, which puts the press
    // point back under the pointer.
    WnMoveTo(window, window->rect.x1 + x - drag->x, window->rect.y1 + y - drag->y);
}

int WnBodyDragRelease(WnBodyDrag* drag) {
    if (drag == nullptr || !drag->dragging) return 0;
    WnReleaseCapture();
    return WnBodyDragEnd(drag);
}

int WnBodyDragEnd(WnBodyDrag* drag) {
    if (drag == nullptr || !drag->dragging) return 0;
    drag->dragging = 0;
    ModalBusy = 0;
    return 1;
}
