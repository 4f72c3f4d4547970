// The Mapview: the overview map of one realm (or the karma layer) in one of
// eight modes, with its legend, the outline of what the main view shows,
// clicks that zoom the map and centre the main view, and the realm toggle.
// Mode, realm, zoom and origin live in memory only.
#pragma once

#include <cstdint>

#include "platform/windows/window_drag.h"
#include "windows/mapview/mapview_geometry.h"

struct Window;

enum : uint32_t { MapviewBitmap = 604, MapviewCloseBitmap = 601 };
enum {
    MapviewClose = 1099,
    MapviewModeFirst = 1100,   // 1100..1107
    MapviewRatio = 1100,
    MapviewEfficiency = 1101,
    MapviewVibes = 1102,
    MapviewCapacity = 1103,
    MapviewZoning = 1104,
    MapviewTraffic = 1105,
    MapviewKarma = 1106,
    MapviewAdInfinitum = 1107,
    MapviewHeaven = 1108,
    MapviewHell = 1109,
    MapviewButtonFirst = 1099,
    MapviewButtonCount = 11,
    MapviewMenuItem = 26,
    MapviewWindowFlags = 0x800400,   // a collapse button, no keyboard focus
    MapviewBackground = 19,
    MapviewOutlineColour = 11,
};

struct MapviewState {
    Window* window = nullptr;
    Window* buttons[MapviewButtonCount] = {};
    int MapviewMode = MapviewZoning;
    int MapviewRealm = 1;   // 1 Heaven, 0 Hell
    MapviewFrame frame = {0, 0, 0, 1, 1};   // zoom, origin; signs from the main view at each draw
    WnBodyDrag drag;
};
extern MapviewState Mapview;

// Made once at start-up, hidden; 1, or 0 when its bitmap or window cannot
// be made. A second call closes the window that exists (1).
int MapviewCreate();
// The window made at start-up (the shell's maker): null when it failed.
Window* MapviewMake();
// Redraws when the window is shown and not collapsed.
void MapviewRefresh();
// Paints the current mode, legend and outline.
void MapviewRedraw();
// Zoom in or out about a tile (see MapviewZoomFrame).
void MapviewZoom(int in, int centreX, int centreY);
void TileToMapviewPixel(int x, int y, int* px, int* py);
int MapviewPixelToTile(int px, int py, int* x, int* y);
// The legend: swatches of `colours` from y 129 down, labels beside them
// (none: swatches only), and with a title the two title boxes.
void DrawMapviewLegend(Window* window, const char* const* labels, const uint8_t* colours, int count,
                       const char* title);
intptr_t MapviewProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
const char* MapviewButtonHelp(int id);
Window* MapviewButton(int id);
void MapviewReset();

// Used by the modes (windows/mapview/mapview_modes.cpp): paints the visible tiles
// of the current mode onto the map area of the window.
void DrawMapviewMode(Window* window, int mode, int realm);
// The square of tile (x, y) in a colour.
void MapviewPaintTile(Window* window, int x, int y, int colour);
