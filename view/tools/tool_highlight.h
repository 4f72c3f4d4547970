// The tools' tile highlight on the current plane: a tile rectangle tinted
// (or the tint taken off) in a colour, its screen box queued on the
// window's dirty list so that the next flush shows it.
#pragma once

#include <cstdint>

struct Window;
struct MapView;

// Tiles x1..x2 by y1..y2 (ordered, on the map): draw 1 tints, 0 removes the
// tint. The view's highlight colours are set to 19 -> colour first.
void HighlightTiles(Window* window, MapView* view, int x1, int y1, int x2, int y2, int draw, uint8_t colour);
// Queues the screen box of the tile rectangle on the window's dirty list.
void QueueTileRectBox(Window* window, MapView* view, int x1, int y1, int x2, int y2);
