// The main view's record: which plane is shown, how the canvas is placed on
// the window surface, the zoom and the orientation. One instance describes
// the main view; the renderer, the map tools, the information windows and the
// saved-game code all take a pointer to it, so another window can hand them a
// private copy. The world model (sim/world_model.h) writes the plane fields
// when a plane is selected; the camera operations that move, zoom and turn
// the view live with the map view.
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

// Camera state beside the record: the screen position of canvas point (0, 0).
// Selecting a plane reads ScrollY to place the plane's origin. The camera
// (scrolling, zooming, turning) owns their changes.
inline int32_t ScrollX = 0;
inline int32_t ScrollY = 0;

// The orientation for which the direction-dependent pieces of the world
// (shores, roads, track, structure slices) are currently laid. Kept apart from
// the view's own signs; saved with the game. North (+1, +1) in a new world.
struct TileOrientationSigns {
    int8_t xSign, ySign;
};
inline TileOrientationSigns TileOrientation = {1, 1};

// The main view itself: the camera, the frame update and the map tools work
// on this instance.
inline MapView MainView = {};

// Set by anything that needs the whole main view repainted; the frame update
// repaints it and clears the flag.
inline uint8_t ViewDirty = 0;

// The background colour of the view and the drag plane's value for "none".
enum : uint8_t { ViewBackground = 19, DragPlaneNone = 255 };
