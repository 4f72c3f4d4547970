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

// Installs the map view's painting into the world's painting seam
// (SimMapPaint): MvRedrawCell, a full repaint request (ViewDirty) and the
// window manager's flush of queued dirty areas.
void MvInstallPainting();
