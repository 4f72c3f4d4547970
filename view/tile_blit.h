// The tile blitter: one slice of one tile image into a window's 8-bit
// surface, for the zoom and orientation of a map view, clipped to the view's
// draw area, with the effects map cells ask for (tints, overlays, Limbo
// gauges, hidden cells, the half-size building view, stipple cross-fades).
#pragma once

#include <cstdint>

#include "view/map_view.h"

struct Surface;
struct Window;

// What MvBlitTile resolved: the genus (set), tile and slice it finally drew
// (or would have drawn), the x argument and the y argument.
struct BlitResult {
    uint8_t genus;
    uint8_t tile;
    uint8_t slice;
    uint8_t x;
    int32_t y;
};

// x, y: the cell's position in view order; (sx, sy): the left edge and top of
// its diamond in the window surface; cell: the MapCell to draw (null when
// genus, tile and slice name the image); density 0 draws every pixel, 1..10
// about density/10 of them; force draws a cell's own image even when its
// mark bit (5) is set and ignores the actor-box filter.
BlitResult MvBlitTile(Window* window, MapView* view, int x, int y, int32_t sx, int32_t sy, const MapCell* cell,
                      int genus, int tile, int slice, int density, int force);

// The draw area of a pass over the cells, clipped to the surface: columns
// [x1, x2) and rows [y1, y2); mirrored for the east and west orientations.
struct BlitArea {
    int32_t x1, y1, x2, y2;
    bool mirrored;
};

// What every cell of one pass over a view's cells shares, worked out once by
// MvBlitPassStart so that a plain cell's drawing need not read it again.
// Whatever can change the view, its window or the surface during the pass
// (a service call) is followed by a fresh start.
struct BlitPass {
    Surface* surface;
    BlitArea area;
    int zoomShift, magnify;
    uint8_t planeFlags;
    bool plainCells;   // false: every cell goes through MvBlitTile
};
void MvBlitPassStart(BlitPass* pass, Window* window, const MapView* view);
// A cell whose word needs no more than its own picture drawn as it is (no
// effects, marks or hiding, not a part, a Limbo or a zone marker): drawn as
// MvBlitTile(window, view, x, y, sx, sy, cell, 0, 0, 0, 0, 0) would draw it,
// true. False, with nothing drawn, for any other cell, or when the pass's
// plainCells is false.
bool MvBlitPlainCell(const BlitPass& pass, int32_t sx, int32_t sy, MapCell word);

// All 2n - 1 slices of tile `tile` (1-based) of set `set` (or of the cell
// word's genus and species + 1 when cell is given), facing north at the given
// zoom shift, centred in the view's draw area. The view's orientation and
// zoom shift are restored afterwards.
void MvDrawTileAt(Window* window, MapView* view, int set, int tile, int zoomShift, const MapCell* cell);
// The same picture with its centre moved by (dx, dy) pixels from the draw
// area's centre (the information windows' form; (0, 0) is MvDrawTileAt).
void MvDrawTileOffset(Window* window, MapView* view, int32_t dx, int32_t dy, int set, int tile, int zoomShift,
                      const MapCell* cell);

// A full-size pixel quantity at the view's zoom: (v >> shift) << magnify.
inline int32_t ViewScale(const MapView* view, int32_t v) {
    return (v >> view->zoomShift) << view->magnify;
}
