// The plan of a scroll (DiScrollSurface), the same on both edges: the
// rectangle clipped to the surface, the block that moves, and the strip the
// move leaves uncovered. Each edge copies the block its own way.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

// One axis: where the kept block comes from and goes to, its extent (0 or
// less: nothing is kept), and the strip the move leaves uncovered.
struct ScrollAxis {
    int64_t from, to, extent, uncoveredFirst, uncoveredLast;
};

struct ScrollPlan {
    int64_t x1, y1, width, height;   // the rectangle clipped to the surface
    ScrollAxis across, down;
    // What DiScrollSurface returns: the uncovered strip of a move along one
    // axis; for a move along both, the bounding rectangle of the two strips,
    // which is the whole clipped rectangle.
    Rect uncovered;
};

// False when there is nothing to scroll: no move, no rectangle, or none of
// it on the surface of `width` x `height`.
bool PlanScroll(const Rect* rect, int32_t dx, int32_t dy, int64_t width, int64_t height, ScrollPlan* plan);
