/*
 * Repaints one tile's or structure's screen box. The height and anchor of every image that is or
 * was there (the cell's picture, an actor's sprite, a former picture) size the box, which is
 * clipped to the surface and client area. The box is stored as the view's draw area so that only
 * it is drawn. All three planes are then redrawn into it, Hell to Heaven, and the box goes to the
 * window manager. RedrawCellOnMainView stands in the main view and window for null arguments.
 */
#include "view/cell_redraw.h"

#include "platform/draw/draw.h"
#include "platform/windows/window.h"
#include "sim/actors/actor_table.h"
#include "sim/world/world_model.h"
#include "view/camera.h"
#include "view/tile_blit.h"
#include "view/tile_images.h"
#include "view/view_draw.h"

namespace {

// Grows (height, anchor) to cover the image of (set, tile).
void Cover(int set, int tile, int* height, int* anchor) {
    // A missing image leaves height and anchor as they were.
    const TileImage* image = TsImage(set, tile);
    if (image == nullptr) return;
    if (image->height > *height) *height = image->height;
    if (image->anchor > *anchor) *anchor = image->anchor;
}

}  // namespace

void RequestFullRepaint() { ViewDirty = 1; }

// Passes that change the world with no window or view of their own (track
// pruning, station alerts, demolition by the yearly pass) repaint the main view.
void RedrawCellOnMainView(MapView* view, Window* window, int x, int y, int side, int actorSlot, int tileSet,
                          int tile, int present) {
    MvRedrawCell(view ? view : &MainView, window ? window : MainWindow, x, y, side, actorSlot, tileSet, tile,
                 present);
}

void MvRedrawCell(MapView* view, Window* window, int x, int y, int side, int actorSlot, int tileSet, int tile,
                  int present) {
    if (view == nullptr || window == nullptr || window->surface == nullptr || view->cells == nullptr) return;
    if (x < 0) x = 0;
    if (x > MapSize - 1) x = MapSize - 1;
    if (y < 0) y = 0;
    if (y > MapSize - 1) y = MapSize - 1;

    int height = 0, anchor = 0;
    const MapCell word = view->cells[y * MapSize + x];
    if (actorSlot == 0) {
        // Tiles are numbered from 1, so the species is shifted by one.
        Cover(GenusOf(word), SpeciesOf(word) + 1, &height, &anchor);
    } else {
        int ox, oy;
        // An actor that left a structure's inner part reveals the owner's picture. An owner that
        // is itself a part falls back to plain land tile 1.
        if (actorSlot < 0 && GenusOf(word) == GenusPart && CellWordOwner(word, x, y, &ox, &oy)) {
            const MapCell owner = view->cells[oy * MapSize + ox];
            if (GenusOf(owner) == GenusPart) {
                Cover(GenusLand, 1, &height, &anchor);
            } else {
                Cover(GenusOf(owner), SpeciesOf(owner) + 1, &height, &anchor);
            }
        }
        const int slot = actorSlot < 0 ? -actorSlot : actorSlot;
        // An out-of-range slot or a sprite with no image repaints nothing.
        if (slot >= ActorCount) return;
        const TileImage* sprite = TsImage(Actors[slot].kind, Actors[slot].shownFrame + 1);
        if (sprite == nullptr) return;
        if (sprite->height > height) height = sprite->height;
        if (sprite->anchor > anchor) anchor = sprite->anchor;
    }
    if (tileSet != 0) Cover(tileSet, tile, &height, &anchor);
    // Sizes are measured at full size and scaled to the view's zoom here.
    height = ViewScale(view, height);
    anchor = ViewScale(view, anchor);

    // The box: from the leftmost tile of the square in view order.
    int a, b;
    // Each branch turns (x, y) and the side into the view-order coordinates (a, b) of the square's
    // leftmost tile. Example: north-facing, x = y = 0, side 1 gives a = b = 0, so x1 = 99 * hw +
    // originX.
    const bool xPlus = view->xSign >= 1;
    const bool yPlus = view->ySign >= 1;
    if (xPlus && yPlus) {
        a = x, b = y;
    } else if (xPlus) {
        a = 99 - y, b = x + side - 1;
    } else if (!yPlus) {
        a = 100 - x - side, b = 98 - y + side;
    } else {
        a = y - side + 1, b = 99 - x;
    }
    const int32_t hw = ViewScale(view, 16);
    const int32_t hh = ViewScale(view, 8);
    int32_t x1 = (100 - b - 1 + a) * hw + view->originX;
    // The box spans 2 * side + 1 half-tiles in width (3 * hw for side 1). y2 also adds the tallest
    // picture's height, because y1 was raised by the anchor.
    int32_t x2 = x1 + (2 * side + 1) * hw - 1;
    int32_t y1 = (a + b) * hh - anchor + view->originY;
    int32_t y2 = y1 + (2 * side + 1) * hh + height - 1;

    Surface* surface = window->surface;
    // A box wholly off the surface is dropped before any clipping.
    if (x2 < 0 || y2 < 0 || x1 >= surface->width || y1 >= surface->height) return;
    const Rect& client = window->clientRect;
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > surface->width - 1) x2 = surface->width - 1;
    if (y2 > surface->height - 1) y2 = surface->height - 1;
    if (x1 < client.x1) x1 = client.x1;
    if (y1 < client.y1) y1 = client.y1;
    if (x2 > client.x2) x2 = client.x2;
    if (y2 > client.y2) y2 = client.y2;
    if (x1 > x2 || y1 > y2) return;
    // The blitter clips every slice to this draw area, so the plane passes below touch only the
    // box.
    view->drawX = x1;
    view->drawY = y1;
    view->drawW = x2 - x1 + 1;
    view->drawH = y2 - y1 + 1;

    // A newly linked actor is drawn over what is there, so the box is not cleared for it.
    if (!(actorSlot > 0 && tileSet == 0)) GrFillRect(surface, x1, y1, view->drawW, view->drawH, ViewBackground);
    const int current = view->plane;
    // Drawing runs as a highlight pass; the previous flag and plane are restored afterwards.
    const int32_t saved = HighlightPassActive;
    HighlightPassActive = 1;
    for (int plane = PlaneHell; plane <= PlaneHeaven; ++plane) {
        SelectPlane(view, plane);
        MvHighlightPass(window, view, 0);
        MvDrawView(window, view);
        MvHighlightPass(window, view, 1);
        // The planes above the current one are drawn whole over the actor.
        if (plane == current) view->redrawGenusMask = -1;
    }
    view->redrawGenusMask = -1;
    HighlightPassActive = saved;
    SelectPlane(view, current);

    // Rect fields are ordered x1, x2, y1, y2.
    const Rect box = {x1, x2, y1, y2};
    if (present == 1) {
        WnInvalidate(window, &box);
    } else {
        WnAddDirtyRect(window, &box);
    }
}
