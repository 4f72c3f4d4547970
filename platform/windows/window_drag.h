// Dragging a window by its body, for windows that have no title bar to be
// dragged by (the About box, the Audio Settings window, the disaster
// report): a left press on the window takes the capture and keeps the
// message boxes waiting (ModalBusy), the window follows the pointer's moves
// from the press, and the release or a lost capture ends the drag.
#pragma once

#include <cstdint>

struct Window;

struct WnBodyDrag {
    int32_t dragging = 0;
    int32_t x = 0, y = 0;   // the press, in the window's coordinates
};

// The press at (x, y) on `window`: it takes the capture, then is raised when
// `raise` is set. The capture is taken before the drag starts, so a capture
// lost by a window this one replaces cannot end this drag.
void WnBodyDragStart(WnBodyDrag* drag, Window* window, int32_t x, int32_t y, int raise);
// The pointer at (x, y) in the window's coordinates: while dragging, the
// window moves by the pointer's travel from the press.
void WnBodyDragMove(const WnBodyDrag* drag, Window* window, int32_t x, int32_t y);
// The release: a drag under way gives the capture back and ends; 1 when one
// ended.
int WnBodyDragRelease(WnBodyDrag* drag);
// Ends a drag under way without touching the capture (the capture was lost,
// the window is being destroyed); 1 when one ended, 0 when none was.
int WnBodyDragEnd(WnBodyDrag* drag);
