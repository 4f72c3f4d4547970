/*
 * Works out, one axis at a time, which part of a clipped rectangle survives a scroll and which
 * strip the move uncovers. Copying the pixels is left to each edge.
 */
#include "platform/edge/scroll_plan.h"

namespace {

ScrollAxis Axis(int64_t first, int64_t last, int64_t size, int64_t delta) {
    // With no move on an axis, the whole span is treated as kept and as uncovered; PlanScroll uses
    // only the strip of the axis that moves.
    ScrollAxis a{first, first, size, first, last};
    if (delta < 0) {
        // Moving back by 3 over the span 10..19 (size 10): the block from 13 goes to 10 with
        // extent 7, and 17..19 is uncovered.
        a.from = first - delta;
        a.extent = size + delta;
        a.uncoveredFirst = first + (a.extent > 0 ? a.extent : 0);
    } else if (delta > 0) {
        a.to = first + delta;
        a.extent = size - delta;
        // Moving forward by 3 over the same span uncovers 10..12. When delta equals the size or
        // more, extent drops to 0 or below and the whole span 10..19 is uncovered.
        a.uncoveredLast = a.extent > 0 ? first + delta - 1 : last;
    }
    return a;
}

}  // namespace

bool PlanScroll(const Rect* rect, int32_t dx, int32_t dy, int64_t width, int64_t height, ScrollPlan* plan) {
    if ((dx == 0 && dy == 0) || !rect || !plan) return false;
    int64_t x1 = rect->x1, x2 = rect->x2, y1 = rect->y1, y2 = rect->y2;
    if (x1 >= width || y1 >= height) return false;
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > width - 1) x2 = width - 1;
    if (y2 > height - 1) y2 = height - 1;
    // A rectangle lying wholly left of or above the surface ends up here with x2 < x1 or y2 < y1.
    if (x2 < x1 || y2 < y1) return false;
    plan->x1 = x1;
    plan->y1 = y1;
    plan->width = x2 - x1 + 1;
    plan->height = y2 - y1 + 1;
    plan->across = Axis(x1, x2, plan->width, dx);
    plan->down = Axis(y1, y2, plan->height, dy);
    plan->uncovered = Rect{int32_t(x1), int32_t(x2), int32_t(y1), int32_t(y2)};
    if (dy == 0) {
        plan->uncovered.x1 = int32_t(plan->across.uncoveredFirst);
        plan->uncovered.x2 = int32_t(plan->across.uncoveredLast);
    } else if (dx == 0) {
        plan->uncovered.y1 = int32_t(plan->down.uncoveredFirst);
        plan->uncovered.y2 = int32_t(plan->down.uncoveredLast);
    }
    return true;
}
