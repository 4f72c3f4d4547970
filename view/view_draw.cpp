/*
 * Paints the isometric map view. RedrawViewRect fills an area and draws each plane from hell to
 * heaven, with a highlight pass before and after each plane's cell pass. MvDrawView walks the
 * visible cells row by row in view order and draws structures, Guides, actors with their
 * cross-fades, and finally the link marks. MvHighlightRect marks cells with CellHighlight and
 * recolours their pixels through a shift table. MvRedrawTileRect repaints a box around a tile
 * rectangle and queues it as dirty. The view's draw area fields, HighlightPassActive and
 * StippleCursor are shared between these routines.
 */
#include "view/view_draw.h"

#include <climits>
#include <cstdlib>

#include "platform/draw/draw.h"
#include "platform/sound/sound_entries.h"
#include "platform/windows/window.h"
#include "sim/actors/actor_table.h"
#include "sim/seams/seams.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "view/camera.h"
#include "view/tile_blit.h"
#include "view/tile_images.h"
#include "view/tile_sets.h"
#include "view/view_draw_internal.h"
#include "view/view_seams.h"

// Nonzero while MvHighlightPass calls MvHighlightRect. Its tiles are already in view order then,
// so the rotation from map coordinates is skipped. The pass saves and restores the value.
int32_t HighlightPassActive = 0;
// View-order bounds of RedrawBox that MvDrawView sets for each pass. The INT32_MAX back corner
// with the INT32_MIN far corner means there is no box.
ViewOrderPoint ViewRedrawBack = {INT32_MAX, INT32_MAX};
ViewOrderPoint ViewRedrawFar = {INT32_MIN, INT32_MIN};

namespace {

// The sound and the actors' animation get a service call after this many cells have passed the
// reach test, so that a long repaint does not starve them.
enum { ServiceEvery = 300, KarmaHiddenFlag = PlaneKarmaHidden };
// The Guide's picture: the marker set's tile of frame 37.
enum { GuideSet = ActorMarker, GuideTile = 37 + 1 };

// A Guide stands on the road at (x, y) of the view's realm.
bool GuideStands(const MapView* view, MapCell word, int index) {
    // Only road cells can hold a Guide. Tile records exist only for the hell and heaven planes, so
    // the other planes never show one.
    if (GenusOf(word) != GenusRoad) return false;
    const TileRecord* tiles = view->plane == PlaneHell ? HellTiles : view->plane == PlaneHeaven ? HeavenTiles : nullptr;
    return tiles != nullptr && (tiles[index].bytes[RoadData] & RoadGuideBit) != 0;
}

// Defined in the second anonymous namespace below, after MvDrawLinkMarks, which uses it.
void DrawLinkMark(Window* window, MapView* view, int x, int y, bool inArea);

// Pending structure image of a cell whose image is drawn over its actor.
struct Pending {
    bool set = false;
    int genus = 0, tile = 0, slice = 0;
};

int Max(int a, int b) { return a > b ? a : b; }
int Min(int a, int b) { return a < b ? a : b; }

// The sprite slice an actor shows at the map cell (cx, cy).
int SpriteSlice(const MapView* view, const Actor& a, int cx, int cy) {
    const int s = a.side;
    if (s <= 1) return 1;
    const int dx = std::abs(a.x - cx);
    const int dy = std::abs(a.y - cy);
    const bool xPlus = view->xSign >= 1;
    const bool yPlus = view->ySign >= 1;
    if (xPlus && yPlus) return cy == a.y ? dx + 1 : s + dy;              // north
    if (!xPlus && yPlus) return cy == a.y ? s - dx : s + dy;             // west
    if (xPlus && !yPlus) return cy == a.y - s + 1 ? dx + 1 : 2 * s - dy - 1;   // east
    return cy == a.y - s + 1 ? s - dx : 2 * s - dy - 1;                  // south
}

// Where the stipple of one image of a cell's cross-fade starts (0 the
// structure's picture, 1 the actor's sprite): a word chosen by the plane, the
// cell and the image, so that every repaint of the cell (a whole view, a box
// around a neighbour, the view after a load) draws the same pixels. A cursor
// that ran on from whatever was stippled before made the picture of a paused
// world depend on how it had been repainted.
void StartStipple(int plane, int x, int y, int image) {
    const uint32_t mixed = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                           static_cast<uint32_t>(plane) * 83492791u;
    // Image 1 starts half the stipple words away from image 0, so the two images of a cross-fade
    // start at different words.
    const uint32_t half = StippleWordCount / 2;
    StippleCursor = (mixed % StippleWordCount + static_cast<uint32_t>(image) * half) % StippleWordCount;
}

// Where the tile's top corner lies on the surface for an origin.
void TileTop(const MapView* view, int vx, int vy, int32_t originX, int32_t* px, int32_t* py) {
    *px = ViewScale(view, 16) * (vx - vy + view->height) + originX;
    *py = ViewScale(view, 8) * (vx + vy) + view->originY;
}

// Clamps the inclusive corners in place. Returns false when nothing of the rectangle is left.
bool ClipToRect(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2, int32_t cx1, int32_t cy1, int32_t cx2,
                int32_t cy2) {
    if (*x1 < cx1) *x1 = cx1;
    if (*y1 < cy1) *y1 = cy1;
    if (*x2 > cx2) *x2 = cx2;
    if (*y2 > cy2) *y2 = cy2;
    return *x1 <= *x2 && *y1 <= *y2;
}

// One step along a row of view order, as a change of map cell index.
int RowStepIndex(const MapView* view) {
    int stepX, stepY, ox, oy;
    ViewOrderToMap(view, 1, 0, &stepX, &stepY);
    ViewOrderToMap(view, 0, 0, &ox, &oy);
    return (stepY - oy) * MapSize + (stepX - ox);
}

// The map cell index of the cell at (vx, vy) in view order.
int CellIndex(const MapView* view, int vx, int vy) {
    int mx, my;
    ViewOrderToMap(view, vx, vy, &mx, &my);
    return my * MapSize + mx;
}

}  // namespace

// A tile at view order (vx, vy) lies about hw * (vx - vy) across and hh * (vx + vy) down, so vy =
// (y * hw - x * hh) / (2 * hw * hh). The top-right pixel gives the first row and the bottom-left
// pixel the last. Example: hw 16, hh 8, top 0, right 639 gives -9, which is clamped to row 0. With
// margins, the overdraw above and below and the extra slack for magnification keep tall pictures
// that reach into the area.
CellRange ViewCellRange(const MapView* view, int32_t originX, int32_t ax, int32_t ay, int32_t aw, int32_t ah,
                        bool margins) {
    CellRange c;
    c.hw = ViewScale(view, 16);
    c.hh = ViewScale(view, 8);
    const int m = static_cast<int>(view->magnify);
    c.left = ax - originX - 100 * c.hw;
    c.right = c.left + aw - 1;
    c.top = ay - view->originY - (margins ? ViewScale(view, view->overdrawAbove) : 0);
    c.bottom = ay + ah - 1 - view->originY + (margins ? ViewScale(view, view->overdrawBelow) : 0);
    c.rowSlack = margins ? m + 1 : 1;
    c.columnBefore = margins ? 2 * m + 2 : 2;
    c.columnAfter = margins ? m + 1 : 1;
    c.topSteps = c.top / c.hh;
    c.leftSteps = c.left / c.hw;
    c.bottomSteps = c.bottom / c.hh;
    c.rightSteps = c.right / c.hw;
    const int64_t twice = 2LL * c.hw * c.hh;
    c.firstRow = static_cast<int32_t>(Max(0, static_cast<int>((int64_t(c.top) * c.hw - int64_t(c.right) * c.hh) / twice)));
    c.lastRow = static_cast<int32_t>(
        Min(MapSize - 1, static_cast<int>((int64_t(c.bottom) * c.hw - int64_t(c.left) * c.hh) / twice) + c.rowSlack));
    return c;
}

ClientArea WindowClient(const Window* window) {
    return {window->clientRect.x1, window->clientRect.y1, window->clientRect.x2, window->clientRect.y2};
}

// Sets the view's origin and draw area, which MvDrawView and the highlight passes read. Pass 0
// takes the tint off the pixels of highlighted cells, and pass 1 puts it back over what was drawn.
// The entry plane is selected again at the end.
void RedrawViewRect(Window* window, int32_t scrollX, int32_t, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (window == nullptr || window->surface == nullptr) return;
    MapView* view = &MainView;
    const int entryPlane = view->plane;
    view->originX = scrollX + window->clientRect.x1;
    view->drawX = x;
    view->drawY = y;
    view->drawW = w;
    view->drawH = h;
    GrFillRect(window->surface, x, y, w, h, ViewBackground);
    for (int plane = PlaneHell; plane <= PlaneHeaven; ++plane) {
        SelectPlane(view, plane);
        MvHighlightPass(window, view, 0);
        MvDrawView(window, view);
        MvHighlightPass(window, view, 1);
    }
    SimWindows.mapviewRefresh();
    SelectPlane(view, entryPlane);
}

void MvDrawView(Window* window, MapView* view) {
    if (window == nullptr || view == nullptr || window->surface == nullptr || view->cells == nullptr) return;
    if (view->drawW <= 0 || view->drawH <= 0) return;

    // The repainted actor box in view order.
    ViewRedrawBack = {INT32_MAX, INT32_MAX};
    ViewRedrawFar = {INT32_MIN, INT32_MIN};
    if (RedrawBox.side > 0) {
        int ax, ay, bx, by;
        // The corners (x, y - side + 1) and (x + side - 1, y) are sorted after mapping, because
        // the view's rotation can swap them.
        MapToViewOrder(view, RedrawBox.x, RedrawBox.y - RedrawBox.side + 1, &ax, &ay);
        MapToViewOrder(view, RedrawBox.x + RedrawBox.side - 1, RedrawBox.y, &bx, &by);
        ViewRedrawBack = {Min(ax, bx), Min(ay, by)};
        ViewRedrawFar = {Max(ax, bx), Max(ay, by)};
    }

    const int32_t hw = ViewScale(view, 16);
    const int32_t hh = ViewScale(view, 8);
    const int32_t savedOriginX = view->originX;
    const int32_t savedArea[4] = {view->drawX, view->drawY, view->drawW, view->drawH};
    // The origin shift of half a tile width holds for the whole pass. It is undone both on the
    // early return and at the end.
    view->originX -= hw;

    // The draw area within the client rectangle.
    const ClientArea client = WindowClient(window);
    int32_t x1 = view->drawX, y1 = view->drawY;
    int32_t x2 = view->drawX + view->drawW - 1, y2 = view->drawY + view->drawH - 1;
    if (!ClipToRect(&x1, &y1, &x2, &y2, client.x1, client.y1, client.x2, client.y2)) {
        view->originX = savedOriginX;
        return;
    }
    // The draw area is narrowed to the client rectangle only for this pass and restored from
    // savedArea, so the caller's area survives.
    view->drawX = x1;
    view->drawY = y1;
    view->drawW = x2 - x1 + 1;
    view->drawH = y2 - y1 + 1;

    const CellRange range = ViewCellRange(view, view->originX, x1, y1, view->drawW, view->drawH, true);
    const bool marksShown = !(static_cast<uint8_t>(view->planeFlags) & KarmaHiddenFlag);
    // Cells whose pictures cannot reach the area are passed over (not with
    // the building view, which moves pictures about).
    ImageReach reach = TileImagesReach(static_cast<int>(view->zoomShift), static_cast<int>(view->magnify));
    // The building view moves pictures about, so the reach is made so large that no cell is passed
    // over.
    if (view->buildingViewToggle) reach = {-(1 << 20), 1 << 20};
    // One step along a row of view order, in map cells.
    int stepX, stepY;
    ViewOrderToMap(view, 1, 0, &stepX, &stepY);
    {
        int ox, oy;
        ViewOrderToMap(view, 0, 0, &ox, &oy);
        stepX -= ox;
        stepY -= oy;
    }
    // Advancing one column moves the map index by this amount, together with mx and my.
    const int stepIndex = stepY * MapSize + stepX;
    bool linkMarks = false;
    int untilService = ServiceEvery;   // cells drawn before the next service call
    BlitPass pass;
    MvBlitPassStart(&pass, window, view);
    for (int vy = range.firstRow; vy <= range.lastRow; ++vy) {
        const int first = range.ColumnFirst(vy);
        const int last = range.ColumnLast(vy);
        if (first > last) continue;
        int mx, my;
        ViewOrderToMap(view, first, vy, &mx, &my);
        int index = my * MapSize + mx;
        int32_t px, py;
        TileTop(view, first, vy, view->originX, &px, &py);
        // One column on in view order moves a tile's top corner hw right and hh down, the same as
        // TileTop would give.
        for (int vx = first; vx <= last; ++vx, index += stepIndex, mx += stepX, my += stepY, px += hw, py += hh) {
            const MapCell* cell = &view->cells[index];
            const MapCell word = *cell;
            // Link marks are noted before the reach test, so a cell whose picture is skipped still
            // gets its mark.
            if (marksShown && (word & CellTrackShadow)) linkMarks = true;
            // The cell is skipped when its picture's top lies below the area or its bottom lies at
            // or above the area's top.
            if (py + reach.top > y2 || py + reach.bottom <= y1) continue;
            Pending pending;
            // With redrawGenusMask 0 nothing is blitted and pending stays unset, so the pass draws
            // only link marks.
            if (view->redrawGenusMask != 0) {
                // The inner parts of structures (slice 0, no mark, not
                // hidden) draw nothing: the blitter is not called for them.
                const bool inner = !(word & (CellHidden | CellMark)) && SliceOf(word) == 0;
                BlitResult r = {};
                // MvBlitTile runs only when the plain-cell blit declines the cell. Otherwise r
                // stays zero.
                if (!inner && !MvBlitPlainCell(pass, px, py, word)) {
                    r = MvBlitTile(window, view, vx, vy, px, py, cell, 0, 0, 0, 0, 0);
                }
                if (--untilService == 0) {
                    untilService = ServiceEvery;
                    SysSoundService();
                    ViewHooks.animationService();
                    // The blit pass is restarted after each service call.
                    MvBlitPassStart(&pass, window, view);   // the services may have changed what it holds
                }
                if (word & CellMark) pending = {true, r.genus, r.tile, r.slice};
                if (GuideStands(view, word, index)) {
                    MvBlitTile(window, view, vx, vy, px, py, nullptr, GuideSet, GuideTile, 1, 0, 1);
                }
            }
            if ((word & CellActor) && view->redrawGenusMask != 0) {
                // The actor slot comes from actorMap shifted right by 2. A missing map or an
                // out-of-range slot falls back to slot 0.
                const int slot = view->actorMap != nullptr ? view->actorMap[index] >> 2 : 0;
                const Actor& a = Actors[slot < ActorCount ? slot : 0];
                // The pending structure image is kept only when it belongs to the actor's own
                // kind.
                if (pending.set && pending.genus != a.kind) pending.set = false;
                // An actor on plane 0 shows no sprite. Only the pending structure image, if any,
                // is drawn.
                if (a.plane == 0) {
                    if (pending.set) {
                        MvBlitTile(window, view, vx, vy, px, py, nullptr, pending.genus, pending.tile, pending.slice, 0,
                                   1);
                    }
                } else {
                    const int slice = SpriteSlice(view, a, mx, my);
                    // Cross-fade: the structure is drawn at weight d = a.state and the sprite at
                    // 10 - d, each from its own stipple start. Example: state 3 draws the
                    // structure at 3 and the sprite at 7.
                    if (pending.set) {
                        const int d = a.state;
                        StartStipple(view->plane, mx, my, 0);
                        MvBlitTile(window, view, vx, vy, px, py, nullptr, pending.genus, pending.tile, pending.slice, d,
                                   1);
                        StartStipple(view->plane, mx, my, 1);
                        MvBlitTile(window, view, vx, vy, px, py, nullptr, a.kind, a.shownFrame + 1, slice, 10 - d, 1);
                    } else {
                        MvBlitTile(window, view, vx, vy, px, py, nullptr, a.kind, a.shownFrame + 1, slice, 0, 1);
                    }
                }
            } else if (pending.set) {
                const bool inBox = RedrawBox.side > 0 && mx >= RedrawBox.x && mx <= RedrawBox.x + RedrawBox.side - 1 &&
                                   my <= RedrawBox.y && my >= RedrawBox.y - RedrawBox.side + 1;
                // When no actor is on the cell, the pending image is drawn, unless redrawActorX is
                // negative and the cell lies inside RedrawBox.
                if (!(view->redrawActorX < 0 && inBox)) {
                    MvBlitTile(window, view, vx, vy, px, py, nullptr, pending.genus, pending.tile, pending.slice, 0, 1);
                }
            }
        }
    }

    view->originX = savedOriginX;
    view->drawX = savedArea[0];
    view->drawY = savedArea[1];
    view->drawW = savedArea[2];
    view->drawH = savedArea[3];
    // Link marks are drawn after every cell, so they lie on top of all pictures.
    if (linkMarks) MvDrawLinkMarks(window, view);
}

// Re-tints or untints cells that already carry CellHighlight, one tile at a time. The width is
// passed as -1, so MvHighlightRect changes pixels but not cell bits. The range uses the same
// half-tile origin shift as MvDrawView and no margins.
void MvHighlightPass(Window* window, MapView* view, int pass) {
    if (window == nullptr || view == nullptr || view->cells == nullptr || view->drawW <= 0 || view->drawH <= 0) return;
    const int32_t hw = ViewScale(view, 16);
    const CellRange range =
        ViewCellRange(view, view->originX - hw, view->drawX, view->drawY, view->drawW, view->drawH, false);
    const int32_t saved = HighlightPassActive;
    HighlightPassActive = 1;
    const int step = RowStepIndex(view);
    for (int vy = range.firstRow; vy <= range.lastRow; ++vy) {
        const int first = range.ColumnFirst(vy);
        const int last = range.ColumnLast(vy);
        if (first > last) continue;
        int index = CellIndex(view, first, vy);
        for (int vx = first; vx <= last; ++vx, index += step) {
            if (view->cells[index] & CellHighlight) MvHighlightRect(window, view, vx, vy, -1, 1, pass);
        }
    }
    HighlightPassActive = saved;
}

void MvHighlightRect(Window* window, MapView* view, int x, int y, int w, int h, int draw) {
    if (view == nullptr || view->cells == nullptr) return;
    int width = w;
    if (w >= 0) {
        if (OnMap(x, y)) {
            const bool marked = (view->cells[y * MapSize + x] & CellHighlight) != 0;
            // Only the first cell is checked. When it is already in the requested state, nothing
            // changes, which prevents a second colour shift on pixels that were already shifted.
            if (marked == (draw != 0)) return;
        }
        for (int cy = y; cy < y + h; ++cy) {
            for (int cx = x; cx < x + w; ++cx) {
                if (!OnMap(cx, cy)) continue;
                MapCell& cell = view->cells[cy * MapSize + cx];
                cell = draw ? (cell | CellHighlight) : (cell & ~CellHighlight);
            }
        }
    } else {
        width = -w;
    }
    if (window == nullptr || window->surface == nullptr) return;

    uint8_t table[256];
    // Drawing shifts colours up and maps the key colour to the tool colour; removing shifts them
    // down and maps the tool colour back. Example: after HighlightTiles, the background turns into
    // colour 10 for tool 1 and back again.
    for (int c = 0; c < 256; ++c) table[c] = draw ? ColourShiftUp[c] : ColourShiftDown[c];
    if (draw) {
        table[view->highlightKeyColour] = view->toolColour;
    } else {
        table[view->toolColour] = view->highlightKeyColour;
    }

    int a = x, b = y, e2 = width, e1 = h;
    // Converts the rectangle to the view order of its back tile, swapping its extents for the east
    // and west views. Example for the east view: x 3, y 10, w 2, h 4 gives a 86, b 3, e2 4 and e1
    // 2.
    if (!HighlightPassActive) {
        const bool xPlus = view->xSign >= 1;
        const bool yPlus = view->ySign >= 1;
        if (xPlus && yPlus) {
            a = x, b = y, e2 = width, e1 = h;
        } else if (xPlus) {   // east
            a = 100 - y - h, b = x, e2 = h, e1 = width;
        } else if (!yPlus) {  // south
            a = 100 - x - width, b = 100 - y - h, e2 = width, e1 = h;
        } else {              // west
            a = y, b = 100 - x - width, e2 = h, e1 = width;
        }
    }
    const int32_t hh = ViewScale(view, 8);
    // The tint is moved right by 1 << magnify when both view signs agree, left otherwise, and
    // raised by magnify half heights.
    const int sign = (view->xSign >= 1) == (view->ySign >= 1) ? 1 : -1;
    int32_t topX, topY;
    TileTop(view, a, b, view->originX, &topX, &topY);
    topX += sign << view->magnify;
    topY -= static_cast<int32_t>(view->magnify) * hh;
    // The left edge runs down-left for e1 tiles and then down-right; the right edge runs
    // down-right for e2 tiles and then down-left; the shape is (e1 + e2) * hh rows tall. Example:
    // e1 = e2 = 1 and hh 8 give 16 rows, widest at row 8, from topX - 16 to topX + 16.
    const int32_t leftRow = e1 * hh;
    const int32_t rightRow = e2 * hh;
    const int32_t bottomRow = (e1 + e2) * hh;

    const ClientArea client = WindowClient(window);
    Surface* surface = window->surface;
    const int32_t cx1 = Max(client.x1, 0), cx2 = Min(client.x2, surface->width - 1);
    const int32_t cy1 = Max(client.y1, 0), cy2 = Min(client.y2, surface->height - 1);
    for (int32_t r = 0; r < bottomRow; ++r) {
        const int32_t py = topY + r;
        if (py < cy1 || py > cy2) continue;
        const int32_t xl = topX - 2 * Min(r, leftRow) + 2 * Max(0, r - leftRow);
        const int32_t xr = topX + 2 * Min(r, rightRow) - 2 * Max(0, r - rightRow);
        uint8_t* row = surface->pixels + py * surface->pitch;
        // xr is exclusive. Pixels are clipped to both the client rectangle and the surface.
        for (int32_t px = Max(xl, cx1); px < xr && px <= cx2; ++px) row[px] = table[row[px]];
    }
}

void MvTileRectToScreen(Window*, MapView* view, TileRectBox* box, int x, int y, int w, int h) {
    if (view == nullptr || box == nullptr) return;
    int vx, vy;
    MapToViewOrder(view, x, y, &vx, &vy);
    const int32_t hw = ViewScale(view, 16);
    const int32_t hh = ViewScale(view, 8);
    const int m = static_cast<int>(view->magnify);
    // x1 is the horizontal centre of the rectangle's top corner, and halfWidth spans each side
    // from it. The height includes magnify half heights above the top corner.
    box->x1 = (view->height + vx - vy) * hw + view->originX - hw;
    box->y1 = (vx + vy - m) * hh + view->originY;
    box->halfWidth = (w + h) * hw;
    box->height = (m + w + h) * hh;
}

void MvRedrawTileRect(Window* window, MapView* view, int x, int y, int w, int h, int extra) {
    if (window == nullptr || window->surface == nullptr || view == nullptr) return;
    // The rectangle's tile furthest back: the top corner in view order.
    int a = x, b = y;
    const bool xPlus = view->xSign >= 1;
    const bool yPlus = view->ySign >= 1;
    if (xPlus && !yPlus) {
        a = 100 - y - h, b = x;
    } else if (!xPlus && !yPlus) {
        a = 100 - x - w, b = 100 - y - h;
    } else if (!xPlus && yPlus) {
        a = y, b = 100 - x - w;
    }
    int bx, by;
    ViewOrderToMap(view, a < 0 ? 0 : a > 99 ? 99 : a, b < 0 ? 0 : b > 99 ? 99 : b, &bx, &by);
    TileRectBox box;
    MvTileRectToScreen(window, view, &box, bx, by, w, h);
    const int32_t margin = ViewScale(view, extra);
    int32_t x1 = box.x1 - box.halfWidth, x2 = box.x1 + box.halfWidth;
    // The box grows by the scaled extra above and below. It is left as the view's draw area after
    // the repaint.
    int32_t y1 = box.y1 - margin, y2 = box.y1 + box.height + margin;
    if (!ClipToRect(&x1, &y1, &x2, &y2, 0, 0, window->surface->width - 1, window->surface->height - 1)) return;
    view->drawX = x1;
    view->drawY = y1;
    view->drawW = x2 - x1 + 1;
    view->drawH = y2 - y1 + 1;
    const int current = view->plane;
    // Repaints the current plane and every plane above it up to heaven. If the current plane lies
    // outside that range, no plane is drawn.
    for (int plane = current; plane >= PlaneHell && plane <= PlaneHeaven; ++plane) {
        SelectPlane(view, plane);
        MvDrawView(window, view);
    }
    SelectPlane(view, current);
    const Rect dirty = {x1, x2, y1, y2};
    WnAddDirtyRect(window, &dirty);
}

void MvDrawLinkMarks(Window* window, MapView* view) {
    if (window == nullptr || view == nullptr || view->cells == nullptr || view->drawW <= 0 || view->drawH <= 0) return;
    if (static_cast<uint8_t>(view->planeFlags) & KarmaHiddenFlag) return;
    const int32_t hw = ViewScale(view, 16);
    const CellRange range =
        ViewCellRange(view, view->originX - hw, view->drawX, view->drawY, view->drawW, view->drawH, true);
    const int step = RowStepIndex(view);
    for (int vy = range.firstRow; vy <= range.lastRow; ++vy) {
        const int first = range.ColumnFirst(vy);
        const int last = range.ColumnLast(vy);
        if (first > last) continue;
        int index = CellIndex(view, first, vy);
        for (int vx = first; vx <= last; ++vx, index += step) {
            // The cell index is turned back into map x (index % MapSize) and y (index / MapSize).
            // Marks are clipped to the draw area.
            if (view->cells[index] & CellTrackShadow) DrawLinkMark(window, view, index % MapSize, index / MapSize, true);
        }
    }
}

namespace {

// One link mark, clipped to the client area (and to the view's draw area
// while a repaint draws the marks of its cells).
void DrawLinkMark(Window* window, MapView* view, int x, int y, bool inArea) {
    if (window == nullptr || window->surface == nullptr || view == nullptr || !OnMap(x, y)) return;
    const bool centre = (x == 49 || x == 50) && (y == 49 || y == 50);
    // The four centre cells take colours 213..218 and all other cells 208..212. Example: (10,3)
    // gives 16 % 5 = 1, colour 209; (49,50) gives 149 % 6 = 5, colour 218.
    const int colour = centre ? 213 + (2 * y + x) % 6 : 208 + (2 * y + x) % 5;
    int vx, vy;
    MapToViewOrder(view, x, y, &vx, &vy);
    int32_t topX, topY;
    TileTop(view, vx, vy, view->originX, &topX, &topY);
    const int32_t hh = ViewScale(view, 8);
    const int32_t hw = ViewScale(view, 16);
    const ClientArea client = WindowClient(window);
    Surface* surface = window->surface;
    int32_t cx1 = Max(client.x1, 0), cx2 = Min(client.x2, surface->width - 1);
    int32_t cy1 = Max(client.y1, 0), cy2 = Min(client.y2, surface->height - 1);
    if (inArea) {
        cx1 = Max(cx1, view->drawX);
        cx2 = Min(cx2, view->drawX + view->drawW - 1);
        cy1 = Max(cy1, view->drawY);
        cy2 = Min(cy2, view->drawY + view->drawH - 1);
    }
    for (int32_t r = 0; r < 2 * hh; ++r) {
        const int32_t py = topY + r;
        if (py < cy1 || py > cy2) continue;
        // The diamond's half width grows by 2 per row down to row hh, then shrinks.
        const int32_t half = r < hh ? 2 * r : 2 * (2 * hh - r);
        uint8_t* row = surface->pixels + py * surface->pitch;
        // Every other pixel, on the columns where px + py is even.
        int32_t px = Max(topX - half, cx1);
        const int32_t end = Min(topX + half - 1, cx2);
        // Because parity is taken from px + py, the dots of neighbouring marks fall on one
        // checkerboard.
        if ((px + py) & 1) ++px;
        for (; px <= end; px += 2) row[px] = static_cast<uint8_t>(colour);
    }
    Rect box = {topX - hw, topX + hw - 1, topY, topY + 2 * hh - 1};
    if (box.x1 < cx1) box.x1 = cx1;
    if (box.x2 > cx2) box.x2 = cx2;
    if (box.y1 < cy1) box.y1 = cy1;
    if (box.y2 > cy2) box.y2 = cy2;
    // The clipped box is invalidated on the window, not queued on its dirty list.
    if (box.x1 <= box.x2 && box.y1 <= box.y2) WnInvalidate(window, &box);
}

}  // namespace

// Unlike the marks drawn in a repaint, this mark is clipped only to the client area.
void MvDrawLinkMark(Window* window, MapView* view, int x, int y) { DrawLinkMark(window, view, x, y, false); }
