// Painting the main view: a rectangle from scratch (RedrawViewRect), one
// plane's cells in painter's order with their actors and pending structure
// images (MvDrawView), the reversible zone highlight, a tile rectangle's
// repaint without clearing, and the link marks under the Karma connections.
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "view/map_view.h"

struct Window;

// 1 while MvHighlightPass or MvRedrawCell runs the highlight, so that
// MvHighlightRect takes its coordinates as already in view order.
extern int32_t HighlightPassActive;

// Repaints the rectangle (x, y, w, h) of the window's surface from the main
// view (MainView): background, then Hell, Karma and Heaven. scrollX places the
// canvas horizontally in the client area; scrollY is not read (each plane's
// vertical origin comes from ScrollY when it is selected).
void RedrawViewRect(Window* window, int32_t scrollX, int32_t scrollY, int32_t x, int32_t y, int32_t w, int32_t h);
// Draws the current plane's cells that can reach the view's draw area.
void MvDrawView(Window* window, MapView* view);
// Pass 0 erases, pass 1 draws the highlight over every highlighted cell
// (bit 7) of the current plane that can reach the draw area.
void MvHighlightPass(Window* window, MapView* view, int pass);
// Tints (draw 1) or untints (draw 0) the diamond of the w x h tile rectangle
// at (x, y); w < 0 uses |w| and leaves the cells' highlight bits alone,
// otherwise the bits are set or cleared and the call does nothing when the
// first cell is already in the wanted state.
void MvHighlightRect(Window* window, MapView* view, int x, int y, int w, int h, int draw);

// The screen box of a tile rectangle: left edge and top of the diamond of
// tile (x, y), half width (w + h) x hw' and height (magnify + w + h) x hh'.
struct TileRectBox {
    int32_t x1, y1, halfWidth, height;
};
void MvTileRectToScreen(Window* window, MapView* view, TileRectBox* box, int x, int y, int w, int h);
// Repaints, without clearing, the box around a tile rectangle extended by
// extra' above and below, on the current plane and the planes above it; the
// box is queued on the window's dirty list.
void MvRedrawTileRect(Window* window, MapView* view, int x, int y, int w, int h, int extra);

// The dotted link marks on every cell with bit 3 while the Karma realm is
// shown, and one mark on the tile (x, y).
void MvDrawLinkMarks(Window* window, MapView* view);
void MvDrawLinkMark(Window* window, MapView* view, int x, int y);
