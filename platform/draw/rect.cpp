/*
 * Null-tolerant helpers on the shared Rect, whose four words are stored in the order x1, x2, y1,
 * y2. Each function returns at once, or returns 0, when given a null pointer.
 */
#include "platform/draw/rect.h"

void RectSet(Rect* rect, int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    if (!rect) return;
    rect->x1 = x1;
    rect->x2 = x2;
    rect->y1 = y1;
    rect->y2 = y2;
}

void RectCopy(Rect* destination, const Rect* source) {
    if (!destination || !source) return;
    *destination = *source;
}

void RectNormalise(Rect* rect) {
    if (!rect) return;
    if (rect->x2 < rect->x1) {
        int32_t x = rect->x1;
        rect->x1 = rect->x2;
        rect->x2 = x;
    }
    if (rect->y1 > rect->y2) {
        int32_t y = rect->y1;
        rect->y1 = rect->y2;
        rect->y2 = y;
    }
}

int RectContains(const Rect* rect, int32_t x, int32_t y) {
    if (!rect) return 0;
    // Every edge counts as inside, so the normal Rect (0, 9, 0, 9) contains both (0, 0) and (9,
    // 9); an unnormalised Rect such as x1 = 9, x2 = 0 contains no point.
    return rect->x1 <= x && x <= rect->x2 && rect->y1 <= y && y <= rect->y2 ? 1 : 0;
}
