// The zoning tools (1..8): a dragged rectangle shown in the tool's colour
// with the price of what it would zone, zoned lot by lot on release. Also
// the tile highlight every tool uses for its hover tile.
#pragma once

#include <cstdint>

struct Window;
struct MapView;

enum ZoneRectMode { ZoneErase = 0, ZoneShow = 1, ZoneLay = 2 };

// The highlight colour of a tool: 10, 11, 13, 29, 15, 12, 14 for the seven
// sin/virtue tools, 16 for generic zoning and every other tool.
uint8_t ZoneColour(int tool);

// The rectangle with its corners in any order, grown by ToolSize - 1
// towards the view's front edges and clamped to the map: mode 0 removes its
// highlight, 1 shows it (the view's drag plane becomes the current plane),
// 2 zones it for the tool (1..8) on the current realm.
void ZoneRect(Window* window, MapView* view, int x1, int y1, int x2, int y2, int mode, int tool);

// The zoning branch of the tools' mouse: start S, previous hover P, current
// C (C.x given as -1 - x: released there). A negative tool only removes the
// highlight of S..P. Non-zero when it redrew.
int ZoningDrag(Window* window, MapView* view, int sx, int sy, int px, int py, int cx, int cy, int tool);

// The lot a zoning tool lays: level 0 of kind tool - 1, 91 for generic.
int ZoneLotSpecies(int tool);

enum : uint32_t { DragClickSound = 0x10006 };
