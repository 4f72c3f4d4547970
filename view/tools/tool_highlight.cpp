/*
 * Tints or untints a rectangle of map tiles and queues the screen box around it, so that the
 * window's next flush shows the change. HighlightTiles sets the view's two highlight colours, has
 * MvHighlightRect mark the cells and recolour their pixels, then calls QueueTileRectBox for the
 * box.
 */
#include "view/tools/tool_highlight.h"

#include "platform/windows/window.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_blit.h"
#include "view/view_draw.h"

// The box covers the diamonds of the four corner tiles. Each corner's top point, moved by the view
// origin, widens the box by one half tile width on each side and by two half heights below.
void QueueTileRectBox(Window* window, MapView* view, int x1, int y1, int x2, int y2) {
    if (window == nullptr || window->surface == nullptr || view == nullptr) return;
    const int32_t hw = ViewScale(view, 16);
    const int32_t hh = ViewScale(view, 8);
    int32_t left = INT32_MAX, right = INT32_MIN, top = INT32_MAX, bottom = INT32_MIN;
    const int corners[4][2] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
    for (const auto& c : corners) {
        int32_t sx = 0, sy = 0;
        MvMapToScreen(view, c[0], c[1], &sx, &sy);
        sx += view->originX;
        sy += view->originY;
        if (sx - hw < left) left = sx - hw;
        if (sx + hw > right) right = sx + hw;
        if (sy < top) top = sy;
        if (sy + 2 * hh > bottom) bottom = sy + 2 * hh;
    }
    // The tint sits a little right of and above the diamonds when magnified.
    const int32_t shift = 1 << view->magnify;
    // The top is raised by magnify half heights and the sides are widened by 1 << magnify, the
    // same offsets MvHighlightRect gives its tint, so the queued box covers every tinted pixel.
    Rect box = {left - shift, right + shift, top - static_cast<int32_t>(view->magnify) * hh - 1, bottom + 1};
    const Surface* s = window->surface;
    if (box.x1 < 0) box.x1 = 0;
    if (box.y1 < 0) box.y1 = 0;
    if (box.x2 > s->width - 1) box.x2 = s->width - 1;
    if (box.y2 > s->height - 1) box.y2 = s->height - 1;
    // A box that lies wholly off the surface is not queued.
    if (box.x1 > box.x2 || box.y1 > box.y2) return;
    WnAddDirtyRect(window, &box);
}

void HighlightTiles(Window* window, MapView* view, int x1, int y1, int x2, int y2, int draw, uint8_t colour) {
    if (view == nullptr || view->cells == nullptr || x1 > x2 || y1 > y2) return;
    view->highlightKeyColour = ViewBackground;
    view->toolColour = colour;
    MvHighlightRect(window, view, x1, y1, x2 - x1 + 1, y2 - y1 + 1, draw);
    QueueTileRectBox(window, view, x1, y1, x2, y2);
}
