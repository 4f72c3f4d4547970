/*
 * Sets the Mapview frame's zoom and origin and converts between tiles and map-area pixels. The
 * conversions work in each of the main view's four orientations, and the pixel-to-tile one undoes
 * the tile-to-pixel one. Also buckets a 32-bit value into logarithmic bands, clips a segment to a
 * rectangle of tiles, and inverts the main view's projection to find the tile under a surface
 * point. Each function reads or writes only what it is passed.
 */
#include "windows/mapview/mapview_geometry.h"

#include "view/map_view.h"

// Example: at zoom 0, zooming in about (80, 10) sets zoom 1 and span 50. place(80) is min(max(55,
// 0), 50) = 50 and place(10) is 0, so the origin becomes (50, 0) and the 50-tile window stays
// inside the map.
void MapviewZoomFrame(MapviewFrame* f, int in, int centreX, int centreY) {
    if (in) {
        if (f->zoom < 1) ++f->zoom;
    } else if (f->zoom > 0) {
        --f->zoom;
    }
    const int span = MapviewSpan(f->zoom);
    // Clamps the origin to 0..MapviewTiles - span so the shown square never runs off the map.
    auto place = [span](int c) {
        const int o = c - span / 2 > 0 ? c - span / 2 : 0;
        return o < MapviewTiles - span ? o : MapviewTiles - span;
    };
    f->originX = place(centreX);
    f->originY = place(centreY);
}

void TileToMapviewPixelIn(const MapviewFrame& f, int x, int y, int* px, int* py) {
    // The masks keep each offset in 0..255; for a tile at or past the origin the offset is just
    // the distance.
    const int dx = (x - f.originX) & 255, dy = (y - f.originY) & 255;
    // s doubles the 2-pixel square per zoom level, so a square is 4 pixels at zoom 1.
    const int w = MapviewSpan(f.zoom), h = w, s = f.zoom;
    int cx = dx, cy = dy;   // the square's column and row on the map
    // Rotates or flips the square within the span to match the main view; both signs positive
    // leaves it as is. Example at zoom 0 with xSign 1 and ySign -1: offset (3, 0) lands at column
    // 99 and row 3.
    if (f.xSign > 0 && f.ySign < 0) {
        cx = w - dy - 1;
        cy = dx;
    } else if (f.xSign < 0 && f.ySign > 0) {
        cx = dy;
        cy = h - dx - 1;
    } else if (f.xSign < 0 && f.ySign < 0) {
        cx = w - dx - 1;
        cy = h - dy - 1;
    }
    *px = MapAreaX + ((2 * cx) << s);
    *py = MapAreaY + ((2 * cy) << s);
}

int MapviewPixelToTileIn(const MapviewFrame& f, int px, int py, int* x, int* y) {
    *x = 0;
    *y = 0;
    if (px < MapAreaX || px > MapAreaX + MapAreaSize - 1 || py < MapAreaY || py > MapAreaY + MapAreaSize - 1) return 0;
    // Example at zoom 1: pixel (30, 25) gives column (30 - 14) / 4 = 4 and row 0.
    const int c = (px - MapAreaX) / (2 << f.zoom), r = (py - MapAreaY) / (2 << f.zoom);
    const int w = MapviewSpan(f.zoom), h = w;
    int tx = c, ty = r;
    // Each branch inverts the matching branch of TileToMapviewPixelIn for the same signs, so a
    // tile's pixel maps back to that tile.
    if (f.xSign > 0 && f.ySign < 0) {
        tx = r;
        ty = w - c - 1;
    } else if (f.xSign < 0 && f.ySign > 0) {
        tx = h - r - 1;
        ty = c;
    } else if (f.xSign < 0 && f.ySign < 0) {
        tx = w - c - 1;
        ty = h - r - 1;
    }
    *x = tx + f.originX;
    *y = ty + f.originY;
    return 1;
}

// Walks down from the top band, lowering the threshold by `step` doublings each time. Example with
// 8 bands (step 4): 2^20 passes the thresholds 2^31, 2^27 and 2^23, then stops at 2^19, giving
// band 4. Zero gives band 0.
int LogBand(uint32_t value, int bands) {
    const int step = 32 / bands;
    int band = bands - 1;
    uint32_t m = 0x80000000u;
    while (band != 0 && m > value) {
        m >>= step;
        --band;
    }
    return band;
}

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Moves (x, y) along the line through (ax, ay)-(bx, by) onto row `edge`.
void OntoRow(int* x, int* y, int ax, int ay, int bx, int by, int edge) {
    // The guard keeps x unchanged on a horizontal line, so there is no division by zero.
    if (by != ay) *x = ax + (bx - ax) * (edge - ay) / (by - ay);
    *y = edge;
}

}  // namespace

int ClipSegment(int* x1, int* y1, int* x2, int* y2, const ClipRect* rect) {
    // Each end is clipped from the line's original ends, left end first, and the caller's order is
    // put back at the end.
    const ClipRect r = rect != nullptr ? *rect : ClipRect{0, MapviewTiles - 1, 0, MapviewTiles - 1};
    if (*x1 == *x2 || *y1 == *y2) return 0;
    int ax = *x1, ay = *y1, bx = *x2, by = *y2;
    const bool swapped = ax > bx;
    if (swapped) {
        ax = *x2, ay = *y2, bx = *x1, by = *y1;
    }
    // The comparisons include the edges, so a segment that only touches the rectangle's border is
    // rejected.
    if (ax >= r.x2 || bx <= r.x1 || (ay >= r.y2 && by >= r.y2) || (ay <= r.y1 && by <= r.y1)) return 0;
    const int ox = ax, oy = ay, ex = bx, ey = by;   // the line itself
    if (ax < r.x1) {
        ay = oy + (ey - oy) * (r.x1 - ox) / (ex - ox);
        ax = r.x1;
    }
    if (ay < r.y1) OntoRow(&ax, &ay, ox, oy, ex, ey, r.y1);
    else if (ay > r.y2) OntoRow(&ax, &ay, ox, oy, ex, ey, r.y2);
    // The clamps pin each end inside the rectangle whatever the rounding of the integer divisions
    // above.
    ax = Clamp(ax, r.x1, r.x2);
    ay = Clamp(ay, r.y1, r.y2);
    if (bx > r.x2) {
        by = oy + (ey - oy) * (r.x2 - ox) / (ex - ox);
        bx = r.x2;
    }
    if (by < r.y1) OntoRow(&bx, &by, ox, oy, ex, ey, r.y1);
    else if (by > r.y2) OntoRow(&bx, &by, ox, oy, ex, ey, r.y2);
    bx = Clamp(bx, r.x1, r.x2);
    by = Clamp(by, r.y1, r.y2);
    if (ax == bx && ay == by) {
        *x1 = *y1 = *x2 = *y2 = 0;
        return 0;
    }
    if (swapped) {
        *x1 = bx, *y1 = by, *x2 = ax, *y2 = ay;
    } else {
        *x1 = ax, *y1 = ay, *x2 = bx, *y2 = by;
    }
    return 1;
}

void ViewScreenToTile(const MapView* view, int32_t sx, int32_t sy, int* x, int* y) {
    // hw is half a tile's width after the view's zoom shift and magnification. Adding and
    // subtracting a and b undoes the diamond projection into u and v, and the signs then choose
    // how u and v map to x and y.
    const int32_t hw = ((view->tileWidth / 2) >> view->zoomShift) << view->magnify;
    const int32_t a = (sx - view->originX - view->height * hw) / 2, b = sy - view->originY;
    const int32_t u = hw != 0 ? (b + a) / hw : 0, v = hw != 0 ? (b - a) / hw : 0;
    if (view->xSign > 0 && view->ySign > 0) {
        *x = u, *y = v;
    } else if (view->xSign > 0) {
        *x = v, *y = view->width - u - 1;
    } else if (view->ySign > 0) {
        *x = view->height - v - 1, *y = u;
    } else {
        *x = view->width - u - 1, *y = view->height - v - 1;
    }
}
