/*
 * Drawing primitives that write palette indexes straight into 8-bit surfaces through their pitch:
 * filled rectangles, solid and dotted frames, lines and bevelled boxes. Coordinates are widened to
 * 64 bits before clipping and indexing, so negative or large inputs cannot overflow the
 * arithmetic. Fills and frames are cut to the surface before drawing, while lines test each pixel
 * as they go.
 */
#include "platform/draw/draw.h"

#include "platform/draw/rect.h"

namespace {

// No bounds check is made here; every caller clips or tests first.
inline void Plot(Surface* s, int64_t x, int64_t y, uint8_t colour) {
    s->pixels[y * s->pitch + x] = colour;
}

bool Usable(const Surface* s) {
    return s && s->pixels && s->width > 0 && s->height > 0;
}

// Cuts x, y, width, height to the surface; false when nothing is left.
bool ClipBox(const Surface* s, int64_t* x, int64_t* y, int64_t* width, int64_t* height) {
    // Example: x = -3 with width 10 becomes x = 0 with width 7.
    if (*x < 0) {
        *width += *x;
        *x = 0;
    }
    if (*x + *width >= s->width) *width = s->width - *x;
    if (*y < 0) {
        *height += *y;
        *y = 0;
    }
    if (*y + *height >= s->height) *height = s->height - *y;
    return *width > 0 && *height > 0;
}

int Sign(int64_t v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace

// A zero or negative width or height draws nothing.
void GrFillRect(Surface* surface, int32_t x, int32_t y, int32_t width, int32_t height, int colour) {
    if (!Usable(surface)) return;
    int64_t cx = x, cy = y, w = width, h = height;
    if (!ClipBox(surface, &cx, &cy, &w, &h)) return;
    for (int64_t row = cy; row < cy + h; ++row) {
        uint8_t* p = surface->pixels + row * surface->pitch + cx;
        for (int64_t i = 0; i < w; ++i) p[i] = uint8_t(colour);
    }
}

// The caller's rect is normalised and clamped in place, so it comes back changed. A one-row rect
// draws only its top line.
void GrDrawFrame(Surface* surface, Rect* rect, int colour) {
    if (!Usable(surface) || !rect) return;
    RectNormalise(rect);
    if (rect->x1 < 0) rect->x1 = 0;
    if (rect->y1 < 0) rect->y1 = 0;
    if (rect->x2 > surface->width - 1) rect->x2 = surface->width - 1;
    if (rect->y2 > surface->height - 1) rect->y2 = surface->height - 1;
    if (rect->x1 > rect->x2 || rect->y1 > rect->y2) return;
    const uint8_t c = uint8_t(colour);
    for (int32_t x = rect->x1; x <= rect->x2; ++x) Plot(surface, x, rect->y1, c);
    if (rect->y2 == rect->y1) return;
    for (int32_t y = rect->y1 + 1; y < rect->y2; ++y) {
        Plot(surface, rect->x1, y, c);
        Plot(surface, rect->x2, y, c);
    }
    for (int32_t x = rect->x1; x <= rect->x2; ++x) Plot(surface, x, rect->y2, c);
}

void GrDrawDottedFrame(Surface* surface, int32_t x, int32_t y, int32_t width, int32_t height, int colour,
                       int pattern) {
    if (!Usable(surface)) return;
    int64_t cx = x, cy = y, w = width, h = height;
    if (!ClipBox(surface, &cx, &cy, &w, &h)) return;
    const uint8_t c = uint8_t(colour);
    // The mask moves on before each pixel is tested, so 0xAA leaves the
    // first pixel out and draws every other one from the second.
    unsigned mask = 0x80;
    for (int64_t i = 0; i < w; ++i) {
        mask = mask == 0x01 ? 0x80 : mask >> 1;
        if (mask & unsigned(pattern)) {
            Plot(surface, cx + i, cy, c);
            Plot(surface, cx + i, cy + h - 1, c);
        }
    }
    // The mask starts again for the vertical runs, so the sides follow the pattern from their own
    // start.
    mask = 0x80;
    for (int64_t i = 0; i < h; ++i) {
        mask = mask == 0x01 ? 0x80 : mask >> 1;
        if (mask & unsigned(pattern)) {
            Plot(surface, cx, cy + i, c);
            Plot(surface, cx + w - 1, cy + i, c);
        }
    }
}

// The arguments come in the order x1, x2, y1, y2. Example: (0,0) to (3,1) gives dx 4, dy 2 and a
// length of 4, then plots (0,0), (0,0), (1,0), (2,1), (3,1) and returns 5. The count includes
// pixels that fall off the surface, and the count is still returned when the surface is unusable.
int GrDrawLine(Surface* surface, int32_t x1, int32_t x2, int32_t y1, int32_t y2, int colour) {
    // Both differences are extended by one in their own direction, so the
    // walk ends exactly on (x2, y2) after visiting the first pixel twice.
    int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    dx += Sign(dx);
    dy += Sign(dy);
    const int sx = Sign(dx), sy = Sign(dy);
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int64_t length = adx > ady ? adx : ady;
    const bool draw = Usable(surface);
    int64_t ex = 0, ey = 0, x = x1, y = y1;
    for (int64_t step = 0; step <= length; ++step) {
        if (draw && x >= 0 && x < surface->width && y >= 0 && y < surface->height) {
            Plot(surface, x, y, uint8_t(colour));
        }
        ex += adx;
        ey += ady;
        if (ex > length) {
            ex -= length;
            x += sx;
        }
        if (ey > length) {
            ey -= length;
            y += sy;
        }
    }
    return int(length + 1);
}

// The bottom and right edges are drawn last, so the corner at (x2, y2) takes the bottom-right
// colour. The top-right and bottom-left corners keep the top-left colour.
void GrDrawBevelBox(Surface* surface, const Rect* rect, int dark, int fill, int light, int raised) {
    if (!rect) return;
    GrFillRect(surface, rect->x1, rect->y1, rect->x2 - rect->x1 + 1, rect->y2 - rect->y1 + 1, fill);
    const int topLeft = raised ? light : dark;
    const int bottomRight = raised ? dark : light;
    GrDrawLine(surface, rect->x1, rect->x2, rect->y1, rect->y1, topLeft);
    GrDrawLine(surface, rect->x1, rect->x1, rect->y1, rect->y2, topLeft);
    GrDrawLine(surface, rect->x2, rect->x2, rect->y1 + 1, rect->y2, bottomRight);
    GrDrawLine(surface, rect->x1 + 1, rect->x2, rect->y2, rect->y2, bottomRight);
}
