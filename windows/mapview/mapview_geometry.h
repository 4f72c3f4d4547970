// The Mapview's geometry: its zoom and origin, the map area's pixels of a
// tile in each orientation of the main view and back, the bands of a
// logarithmic value, and the clipping and inverse projection that draw the
// main view's outline on the map.
#pragma once

#include <cstdint>

struct MapView;

enum {
    MapAreaX = 14,
    MapAreaY = 25,
    MapAreaSize = 200,
    MapviewTiles = 100,
};

// What the map shows: zoom 0 the whole map at 2 pixels a tile, zoom 1
// 50 x 50 tiles from the origin at 4; the main view's orientation signs.
struct MapviewFrame {
    int zoom;
    int originX, originY;
    int xSign, ySign;
};

inline int MapviewSpan(int zoom) { return MapviewTiles >> zoom; }
// Zoom in (in != 0) to at most 1 or out to at least 0, the origin put so
// that the centre tile sits mid-map, kept inside the map.
void MapviewZoomFrame(MapviewFrame* f, int in, int centreX, int centreY);
// The top-left pixel (window coordinates) of tile (x, y)'s square.
void TileToMapviewPixelIn(const MapviewFrame& f, int x, int y, int* px, int* py);
// The tile under pixel (px, py): 0 and tile (0, 0) outside the map area.
int MapviewPixelToTileIn(const MapviewFrame& f, int px, int py, int* x, int* y);
// The band of a value on a scale of `bands` bands each 32 / bands doublings
// wide, the top band from 2^31 on.
int LogBand(uint32_t value, int bands);

struct ClipRect {
    int x1, x2, y1, y2;
};
// Clips the segment to the rectangle (null: the map's 0..99 both ways);
// axis-parallel segments and those that shrink to one point are rejected
// (0; a shrunk one has all four ends set to 0).
int ClipSegment(int* x1, int* y1, int* x2, int* y2, const ClipRect* rect);
// The tile of the view's current plane under surface point (sx, sy): the
// inverse of its projection at its zoom and orientation, not clamped.
void ViewScreenToTile(const MapView* view, int32_t sx, int32_t sy, int* x, int* y);
