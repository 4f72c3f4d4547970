// Repainting one tile or structure: its screen box through all three planes
// in their drawing order, handed to the window manager.
#pragma once

#include <cstdint>

#include "view/map_view.h"

struct Window;

// Repaints the box of the side x side structure owned by (x, y). Actor slot
// 0: a map change; s > 0: actor s was just linked there (the box is not
// cleared); -s: actor s just left. When tileSet is non-zero, (tileSet, tile)
// names the image that was there before, so that the box covers it too.
// present 1 shows the box at once, 0 queues it on the window's dirty list.
void MvRedrawCell(MapView* view, Window* window, int x, int y, int side, int actorSlot, int tileSet, int tile,
                  int present);

// The map view's painting as the world asks for it (SimMapPaint): a full
// repaint requested (ViewDirty), and one box repainted, on the main view and
// its window when none is given.
void RequestFullRepaint();
void RedrawCellOnMainView(MapView* view, Window* window, int x, int y, int side, int actorSlot, int tileSet,
                          int tile, int present);
