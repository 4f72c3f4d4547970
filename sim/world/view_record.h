// The record of a view onto the world, and what the simulation knows of the
// main view. The record is the view's (the renderer, the map tools, the
// information windows and the saved-game code take a pointer to it, so
// another window can hand them a private copy); it is declared here because
// selecting a plane fills its plane fields (SelectPlane in
// sim/world/world_model.h). The camera that moves, zooms and turns it lives in
// view/.
#pragma once

#include <cstdint>

typedef uint32_t MapCell;

struct MapView {
    MapCell* cells;          // the current plane's 100 x 100 cells, index y * 100 + x
    uint8_t* actorMap;       // the current plane's actor-map bytes, same indexing
    int32_t originX;         // surface x of the current plane's reference point
    int32_t originY;         // surface y: the plane's top at this zoom plus ScrollY
    int32_t width, height;   // map size in tiles: 100 x 100
    int32_t drawX, drawY, drawW, drawH;   // the renderer's clip on the target surface
    int32_t tileWidth, tileHeight;        // full-size tile box: 32 x 16
    uint8_t keyColour;       // transparent index of overlay images (0)
    uint32_t zoomShift;      // 0..3
    uint32_t magnify;        // 0 or 1
    int8_t xSign, ySign;     // orientation: north (+1, +1), east (+1, -1), south (-1, -1), west (-1, +1)
    int32_t redrawActorX, redrawActorY;   // tile of the actor being repainted, -1 when none
    int32_t redrawGenusMask; // genera redrawn inside a repainted actor box; -1 = all
    uint8_t plane;           // 1 Hell, 2 Karma, 3 Heaven; 0 before the first selection
    int8_t planeFlags;       // the selected plane's PlaneFlags (bit 7 grid, bit 6 buildings, bit 4 Karma hidden)
    uint8_t highlightKeyColour;  // colour a zone highlight replaces (19)
    uint8_t toolColour;      // the current zoning tool's colour
    uint8_t dragPlane;       // plane of the zone drag being drawn
    int32_t overdrawBelow;   // rows still drawn below the draw area: 460 Hell/Heaven, 128 Karma
    int32_t overdrawAbove;   // rows still drawn above the draw area: 72
    uint8_t buildingViewToggle;  // 1: buildings at half size with a footprint marker
};

// Top of each plane's box on the full-size canvas, by plane number.
enum : int32_t {
    PlaneTopHell = 1800,
    PlaneTopKarma = 932,
    PlaneTopHeaven = 64,
};

// An orientation as a pair of signs: north (+1, +1), east (+1, -1),
// south (-1, -1), west (-1, +1).
struct OrientationSigns {
    int8_t xSign, ySign;
};

// What the simulation reads of the main view, kept as one record so the
// simulation's reset puts it back with the rest.
struct MainViewRecordState {
    // The camera's scroll: the screen position of canvas point (0, 0). The
    // view's camera writes it; selecting a plane reads ScrollY to place the
    // plane's origin.
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
    // The main view's orientation as the view last set it. The actors, the
    // carriers and the doom sweep steer by it when they are given no view.
    OrientationSigns MainViewSigns = {1, 1};
    // Named so the record has no padding, which a reset would leave as it was.
    uint8_t spare[2] = {};
};
extern MainViewRecordState MainViewRecord;

inline int32_t& ScrollX = MainViewRecord.ScrollX;
inline int32_t& ScrollY = MainViewRecord.ScrollY;
inline OrientationSigns& MainViewSigns = MainViewRecord.MainViewSigns;

// The record back to its start: no scroll, facing north.
void MainViewRecordReset();
