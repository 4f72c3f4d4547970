/*
 * Loads the sine and cosine tables that AnglePoint reads, falling back to computed values when a
 * resource is missing, so LoadGraphAngles must run before any angled drawing. The rest are pixel
 * primitives on 8-bit surfaces: a midpoint circle, a line that can record the pixels it sets, a
 * scanline flood fill and a circle hit test. DrawPie builds on these: it outlines the circle,
 * draws each slice's boundary radius, and fills the slice. It uses a flood fill seeded just inside
 * the slice, per-degree radii for thin slices, and the recorded radius points to close narrow
 * slices near the centre.
 */
#include "windows/graphview/graph_raster.h"

#include <cstdlib>

#include "platform/base/byte_order.h"
#include "platform/base/types.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"

// Off the windows reset list: the angle tables, loaded whole each time the
// graphview opens (LoadGraphAngles), not a game's state.
GraphAngleTables GraphAngles;

namespace {

// The fills' seeds lie 4 (a slice's) and 2 (the last slice's) pixels in from
// the rim: at radius 46 and at x + 48 on the pies of radius 50.
enum { PieBackground = 19, SliceSeedInset = 4, LastSeedInset = 2 };

// Every write goes through this test. A null surface or null pixel buffer counts as off the
// surface.
bool OnSurface(const Surface* s, int32_t x, int32_t y) {
    return s != nullptr && s->pixels != nullptr && x >= 0 && y >= 0 && x < s->width && y < s->height;
}
// One byte per pixel, with rows pitch bytes apart. The index itself is unchecked, so callers test
// OnSurface first.
uint8_t& PixelAt(Surface* s, int32_t x, int32_t y) { return s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)]; }

void Put(Surface* s, int32_t x, int32_t y, int colour) {
    if (OnSurface(s, x, y)) PixelAt(s, x, y) = uint8_t(colour);
}

// One table from its resource: 360 little-endian values; false when absent
// or of another size.
bool LoadTable(uint32_t id, int32_t* out) {
    // The size is checked before loading, so a table of the wrong length is never read.
    if (RcGetResourceSize(id) != GraphAngleCount * 4) return false;
    auto* bytes = static_cast<uint8_t*>(RcLoadResource(id));
    if (bytes == nullptr) return false;
    for (int i = 0; i < GraphAngleCount; ++i) {
        out[i] = int32_t(ReadLe32(bytes + 4 * i));
    }
    // The values are copied out, so the resource buffer is freed here.
    HeFree(bytes);
    return true;
}

void Append(GraphPointList* list, int32_t x, int32_t y) {
    // A null list lets lines be drawn without recording. Points beyond GraphPointCapacity are
    // dropped.
    if (list == nullptr || list->count >= GraphPointCapacity) return;
    list->points[list->count++] = {x, y};
}

}  // namespace

int LoadGraphAngles() {
    const bool sine = LoadTable(GraphSineResource, GraphSine);
    const bool cosine = LoadTable(GraphCosineResource, GraphCosine);
    for (int a = 0; a < GraphAngleCount; ++a) {
        // Each table falls back on its own. The return value is 1 only when both came from
        // resources.
        if (!sine) GraphSine[a] = GraphSineOf(a);
        if (!cosine) GraphCosine[a] = GraphCosineOf(a);
    }
    return sine && cosine ? 1 : 0;
}

void AnglePoint(int angle, int32_t r, int32_t* dx, int32_t* dy) {
    // Normalised into 0..359 for negatives too, so -30 becomes 330. The product is taken in 64
    // bits before dividing by GraphAngleUnit.
    const int a = ((angle % GraphAngleCount) + GraphAngleCount) % GraphAngleCount;
    *dx = int32_t(int64_t(GraphCosine[a]) * r / GraphAngleUnit);
    *dy = int32_t(int64_t(GraphSine[a]) * r / GraphAngleUnit);
}

// One point mirrored into all eight octants of the circle.
void PlotCirclePoints(Surface* surface, int32_t cx, int32_t cy, int32_t x, int32_t y, int colour) {
    Put(surface, cx + x, cy + y, colour);
    Put(surface, cx - x, cy + y, colour);
    Put(surface, cx + x, cy - y, colour);
    Put(surface, cx - x, cy - y, colour);
    Put(surface, cx + y, cy + x, colour);
    Put(surface, cx - y, cy + x, colour);
    Put(surface, cx + y, cy - x, colour);
    Put(surface, cx - y, cy - x, colour);
}

void DrawCircle(Surface* surface, int32_t cx, int32_t cy, int32_t r, int colour) {
    // The walk starts at the top, (0, r), and steps x until it passes the diagonal. Example with r
    // = 2: d starts at -1, becomes 4 as (1, 2) is plotted, then 3 as y drops and (2, 1) is
    // plotted, and the loop ends.
    int32_t x = 0, y = r, d = 1 - r;
    PlotCirclePoints(surface, cx, cy, x, y, colour);
    while (y > x) {
        if (d >= 0) {
            d += 2 * (x - y) + 5;
            --y;
        } else {
            d += 2 * x + 5;
        }
        ++x;
        PlotCirclePoints(surface, cx, cy, x, y, colour);
    }
}

int DrawLineRecorded(Surface* surface, int32_t x1, int32_t x2, int32_t y1, int32_t y2, int colour,
                     GraphPointList* points) {
    // Each span lengthened by one in its own direction, so that the walk
    // reaches both ends.
    int32_t dx = x2 - x1, dy = y2 - y1;
    if (dx != 0) dx += dx > 0 ? 1 : -1;
    if (dy != 0) dy += dy > 0 ? 1 : -1;
    const int32_t ax = std::abs(dx), ay = std::abs(dy);
    const int32_t steps = ax > ay ? ax : ay;
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    int32_t x = x1, y = y1, accX = 0, accY = 0;
    int drawn = 0;
    // A DDA walk over steps + 1 points. Example, (0,0) to (3,1): dx = 4 and dy = 2, and the points
    // plotted are (0,0), (0,0), (1,0), (2,1), (3,1). A pixel can be plotted and recorded twice,
    // and drawn counts every plot.
    for (int32_t i = 0; i <= steps; ++i) {
        // Off-surface points are neither drawn nor recorded, so a recorded list can skip part of a
        // line.
        if (OnSurface(surface, x, y)) {
            PixelAt(surface, x, y) = uint8_t(colour);
            Append(points, x, y);
            ++drawn;
        }
        accX += ax;
        accY += ay;
        if (accX > steps) {
            accX -= steps;
            x += sx;
        }
        if (accY > steps) {
            accY -= steps;
            y += sy;
        }
    }
    return drawn;
}

int DrawRadius(Surface* surface, int32_t cx, int32_t cy, int angle, int32_t r, int colour, GraphPointList* points) {
    int32_t dx = 0, dy = 0;
    AnglePoint(angle, r, &dx, &dy);
    // dy is subtracted because screen y grows downward, so a positive sine moves the end up the
    // screen.
    return DrawLineRecorded(surface, cx, cx + dx, cy, cy - dy, colour, points);
}

void FillBetweenRadii(Surface* surface, const GraphPoint* a, int countA, const GraphPoint* b, int countB, int colour) {
    // Joins the j-th points of the two lists, as far as the shorter list goes.
    const int n = countA < countB ? countA : countB;
    for (int j = 0; j < n; ++j) {
        DrawLineRecorded(surface, a[j].x, b[j].x, a[j].y, b[j].y, colour, nullptr);
    }
}

void FloodFill(Surface* surface, int32_t x, int32_t y, int target, int colour) {
    // Painting the target colour with itself would never run out of seeds.
    if (!OnSurface(surface, x, y) || uint8_t(target) == uint8_t(colour)) return;
    struct Seed {
        int16_t x, y;
    };
    Seed stack[FloodSeedCapacity];
    int count = 0;
    stack[count++] = {int16_t(x), int16_t(y)};
    const uint8_t t = uint8_t(target);
    while (count > 0) {
        const Seed seed = stack[--count];
        int32_t px = seed.x;
        const int32_t py = seed.y;
        // A seed may already have been painted by an earlier run, so it is checked again when
        // popped.
        if (!OnSurface(surface, px, py) || PixelAt(surface, px, py) != t) continue;
        while (px > 0 && PixelAt(surface, px - 1, py) == t) --px;
        bool aboveWas = false, belowWas = false;
        // Paints one run. A seed is pushed above or below only where a target-coloured stretch
        // begins, and pushes are skipped once the stack holds FloodSeedCapacity seeds.
        for (; px < surface->width && PixelAt(surface, px, py) == t; ++px) {
            PixelAt(surface, px, py) = uint8_t(colour);
            const bool above = py > 0 && PixelAt(surface, px, py - 1) == t;
            const bool below = py + 1 < surface->height && PixelAt(surface, px, py + 1) == t;
            if (above && !aboveWas && count < FloodSeedCapacity) stack[count++] = {int16_t(px), int16_t(py - 1)};
            if (below && !belowWas && count < FloodSeedCapacity) stack[count++] = {int16_t(px), int16_t(py + 1)};
            aboveWas = above;
            belowWas = below;
        }
    }
}

void DrawPie(Surface* surface, int32_t cx, int32_t cy, int32_t r, int outline, int n, const int* angles,
             const int* colours) {
    DrawCircle(surface, cx, cy, r, outline);
    // The first radius (angle 0), the boundary drawn last, and the new one.
    GraphPointList first = {}, last = {}, now = {}, scratch = {};
    bool started = false;
    int start = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const int a = angles[i];
        if (a <= 0) continue;
        const int end = start + a - 1;
        if (!started) {
            first.count = 0;
            DrawRadius(surface, cx, cy, 0, r, colours[i], &first);
            last = first;
            started = true;
        }
        now.count = 0;
        DrawRadius(surface, cx, cy, end, r, colours[i], &now);
        // Under 10 degrees, each degree gets a radius. Otherwise the slice is flood-filled, and
        // slices under 20 degrees also have their inner half closed from the recorded points.
        if (a < 10) {
            // Thin slices are painted with a radius at each of their degrees.
            for (int d = start; d <= end; ++d) {
                scratch.count = 0;
                DrawRadius(surface, cx, cy, d, r, colours[i], &scratch);
            }
        } else {
            int32_t sx = 0, sy = 0;
            AnglePoint(end, r - SliceSeedInset, &sx, &sy);
            // The seed is taken at radius r - 4 along the end radius and nudged 2 pixels off it.
            // The x direction depends on whether end is under 181, and the y direction on whether
            // end lies in 91..270.
            sx = cx + sx + (end < 181 ? 2 : -2);
            sy = cy - sy + (end > 90 && end < 271 ? -2 : 2);
            FloodFill(surface, sx, sy, PieBackground, colours[i]);
            // The narrow part near the centre that the fill cannot reach.
            if (a < 20) FillBetweenRadii(surface, last.points, last.count / 2, now.points, now.count / 2, colours[i]);
        }
        // The point list is copied by value, so the next slice's radius can be recorded into now
        // without touching last.
        last = now;
        start += a;
    }
    const int lastAngle = n > 0 ? angles[n - 1] : 0;
    if (n > 0 && lastAngle > 0) {
        FloodFill(surface, cx + r - LastSeedInset, cy + 1, PieBackground, colours[n - 1]);
        if (lastAngle >= 2 && lastAngle < 20) {
            FillBetweenRadii(surface, last.points, last.count / 2, first.points, first.count / 2, colours[n - 1]);
        }
    }
    // Fills stop at the outline drawn first. Afterwards the rim is redrawn in the background
    // colour.
    DrawCircle(surface, cx, cy, r, PieBackground);
}

bool PointInCircle(int32_t cx, int32_t cy, int32_t r, int32_t x, int32_t y) {
    // 64-bit: a point far off cannot wrap round into the circle.
    const int64_t rr = int64_t(r) * r, dx = int64_t(x) - cx, dy = int64_t(y) - cy;
    // Both tests amount to dx² + dy² ≤ r², with the boundary included. Example: the point (3, 4)
    // with r = 5 gives 25 - 16 = 9 ≥ 9, so it is inside.
    return rr - dy * dy >= dx * dx && rr - dx * dx >= dy * dy;
}
