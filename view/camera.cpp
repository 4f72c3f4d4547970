/*
 * Converts between map tiles, rotated view order and screen pixels for MainView, and keeps the
 * shared offsets ScrollX and ScrollY inside the scaled world extent plus a margin. Zooming,
 * turning and centring change MainView, recompute the scroll, clamp it with ClampScroll and report
 * it to the scroll bars through ViewHooks or mark the view dirty. A turn records the tile under
 * the window's centre before any quarter turn and recentres on it afterwards. ScreenToTile and
 * CentreViewOnTile select a plane on MainView as a side effect.
 */
#include "view/camera.h"

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/input/mouse.h"
#include "platform/windows/window.h"
#include "sim/structures/auto_tiling.h"
#include "sim/world/world_model.h"
#include "view/tile_blit.h"
#include "view/view_draw.h"
#include "view/tools/control_panel.h"
#include "view/tools/drag_state.h"
#include "view/view_seams.h"

namespace {

enum { ScrollMargin = 200, HellSplitY = 1736, CanvasWidth = 3200, CanvasHeight = 3400 };

int32_t PlaneTop(int plane) {
    return plane == PlaneHell ? PlaneTopHell : plane == PlaneKarma ? PlaneTopKarma : PlaneTopHeaven;
}

// The main window's client rectangle; the screen when there is no window yet.
Rect MainClient() {
    if (MainWindow != nullptr) return MainWindow->clientRect;
    return Rect{0, ScreenWidth - 1, 0, ScreenHeight - 1};
}

int32_t MainWindowWidth() {
    if (MainWindow != nullptr) return MainWindow->rect.x2 - MainWindow->rect.x1 + 1;
    return ScreenWidth;
}

// Rounds up to even, toward positive infinity: 5 -> 6, 6 -> 6, -3 -> -2.
int32_t MakeEvenUp(int32_t v) { return (v + 1) & ~1; }

// The orientation cycle of turn direction 0: north -> west -> south -> east.
const int kTurnNext[2][4] = {
    // indexed by ViewNorth, ViewSouth, ViewEast, ViewWest
    {ViewWest, ViewEast, ViewNorth, ViewSouth},   // direction 0
    {ViewEast, ViewWest, ViewSouth, ViewNorth},   // direction 1
};
// Axis signs of each orientation in the same row order, the inverse of ViewOrientationOf: east is
// (1, -1), west (-1, 1).
const int8_t kSigns[4][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};

// Steps and direction from an orientation to a target.
struct TurnPath {
    int steps, direction;
};
TurnPath PathTo(int from, int to) {
    if (from == to) return {0, 0};
    for (int direction = 0; direction < 2; ++direction) {
        // Direction 1 undoes direction 0's cycle, so one of the two rows reaches either
        // neighbouring orientation in one step.
        if (kTurnNext[direction][from] == to) return {1, direction};
    }
    // Half turns go through east (to north and south) or south (to east and west).
    switch (to) {
        // Reached only when the target is opposite; e.g. from south, north takes two direction-0
        // steps.
        case ViewNorth: return {2, 0};
        case ViewSouth: return {2, 1};
        case ViewEast: return {2, 0};
        default: return {2, 1};
    }
}

void QuarterTurn(int direction) {
    const int next = kTurnNext[direction][ViewOrientationOf(MainView.xSign, MainView.ySign)];
    // The current orientation is read from the signs before SetMainViewSigns replaces them; a
    // valid drag plane wins over the view's own plane.
    SelectPlane(&MainView, DragPlaneOr(MainView.plane));
    SetMainViewSigns(kSigns[next][0], kSigns[next][1]);
    RetileForRotation(&MainView, direction);
}

// Turning keeps the tile under the window's centre there.
void TurnSteps(int steps, int direction) {
    ModalBusy = 1;
    EraseDragPreview();
    // The point CentreViewOnTile puts a tile's top corner on, so that the
    // centred tile is found again and a turn never drifts the view.
    const Rect client = MainClient();
    int plane = 0, tx = 0, ty = 0;
    ScreenToTile(client.x1 + ((client.x2 - client.x1 + 1) >> 1), (client.y2 - client.y1 + 1) >> 1, &plane, &tx, &ty);
    for (int i = 0; i < steps; ++i) QuarterTurn(direction);
    if (steps > 0) {
        CentreViewOnTile(plane, tx, ty);
        // ScreenToTile and CentreViewOnTile both select a plane as a side effect, so the wanted
        // plane is set last; with zero steps nothing is recentred.
        SelectPlane(&MainView, DragPlaneOr(plane));
    }
    ModalBusy = 0;
}

}  // namespace

int DragPlaneOr(int plane) {
    const int drag = MainView.dragPlane;
    return drag >= PlaneHell && drag <= PlaneHeaven ? drag : plane;
}

void MapToViewOrder(const MapView* view, int x, int y, int* vx, int* vy) {
    const bool xPlus = view->xSign >= 1;
    const bool yPlus = view->ySign >= 1;
    // Coordinates run 0 to 99; e.g. facing east, map (10, 20) becomes view (79, 10), and
    // ViewOrderToMap turns it back.
    if (xPlus && yPlus) {
        *vx = x, *vy = y;
    } else if (xPlus) {   // east
        *vx = 99 - y, *vy = x;
    } else if (!yPlus) {  // south
        *vx = 99 - x, *vy = 99 - y;
    } else {              // west
        *vx = y, *vy = 99 - x;
    }
}

void ViewOrderToMap(const MapView* view, int vx, int vy, int* x, int* y) {
    const bool xPlus = view->xSign >= 1;
    const bool yPlus = view->ySign >= 1;
    if (xPlus && yPlus) {
        *x = vx, *y = vy;
    } else if (xPlus) {
        *x = vy, *y = 99 - vx;
    } else if (!yPlus) {
        *x = 99 - vx, *y = 99 - vy;
    } else {
        *x = 99 - vy, *y = vx;
    }
}

void MvMapToScreen(const MapView* view, int x, int y, int32_t* sx, int32_t* sy) {
    int vx, vy;
    MapToViewOrder(view, x, y, &vx, &vy);
    const int32_t hw = ViewScale(view, 16);
    const int32_t hh = ViewScale(view, 8);
    if (sx != nullptr) *sx = hw * (view->height + vx - vy);
    if (sy != nullptr) *sy = hh * (vx + vy);
}

void MvScreenToMap(const MapView* view, int32_t px, int32_t py, int* x, int* y) {
    const int32_t hw = ViewScale(view, 16);
    const int32_t X = px - view->originX - 100 * hw;
    const int32_t Y = py - view->originY;
    // Inverts MvMapToScreen with 100 in place of height: when hh is half of hw, X = hw * (vx - vy)
    // and Y = hw * (vx + vy) / 2, so Y + X / 2 = hw * vx and Y - X / 2 = hw * vy.
    const int32_t a = X / 2;
    int vx = hw != 0 ? (Y + a) / hw : 0;
    int vy = hw != 0 ? (Y - a) / hw : 0;
    // Points off the map clamp to the nearest edge tile; a zero scale yields tile 0.
    vx = vx < 0 ? 0 : vx > 99 ? 99 : vx;
    vy = vy < 0 ? 0 : vy > 99 ? 99 : vy;
    int mx, my;
    ViewOrderToMap(view, vx, vy, &mx, &my);
    if (x != nullptr) *x = mx;
    if (y != nullptr) *y = my;
}

Rect MvGetPlaneBox(const MapView* view) {
    const int32_t span = view->width + view->height;
    return Rect{0, span * (view->tileWidth >> 1) - 1, 0, span * (view->tileHeight >> 1) - 1};
}

void GetWorldExtent(int32_t* w, int32_t* h) {
    if (w != nullptr) *w = ViewScale(&MainView, CanvasWidth);
    if (h != nullptr) *h = ViewScale(&MainView, CanvasHeight);
}

int PlaneAtScreenY(int32_t, int32_t y) {
    // The x argument is unused and only Hell or Heaven is returned: a row below the scaled split,
    // measured without the scroll, is Hell.
    return y - ScrollY > ViewScale(&MainView, HellSplitY) ? PlaneHell : PlaneHeaven;
}

void ScreenToTile(int32_t x, int32_t y, int* plane, int* tx, int* ty) {
    const int p = PlaneAtScreenY(x, y);
    SelectPlane(&MainView, p);
    int mx, my;
    MvScreenToMap(&MainView, x, y, &mx, &my);
    if (plane != nullptr) *plane = p;
    if (tx != nullptr) *tx = mx;
    if (ty != nullptr) *ty = my;
}

void ClampScroll(int32_t* sx, int32_t* sy) {
    int32_t w, h;
    GetWorldExtent(&w, &h);
    const Rect client = MainClient();
    const int32_t viewW = client.x2 - client.x1 + 1;
    const int32_t viewH = client.y2 - client.y1 + 1;
    const int32_t margin = ViewScale(&MainView, ScrollMargin);
    // A world narrower than the view is centred, e.g. viewW 800 and W 600 give sx = 100; otherwise
    // sx stays between viewW - W + ScrollMargin and ScrollMargin.
    const int32_t W = w + 2 * ScrollMargin;
    if (W < viewW) {
        *sx = (viewW - W) >> 1;
    } else {
        if (*sx > ScrollMargin) *sx = ScrollMargin;
        if (*sx < viewW - W + ScrollMargin) *sx = viewW - W + ScrollMargin;
    }
    const int32_t H = h + 2 * margin;
    if (H < viewH) {
        *sy = (viewH - H) >> 1;
    } else {
        if (*sy > margin + client.y1) *sy = margin + client.y1;
        if (*sy < viewH - H + margin) *sy = viewH - H + margin;
    }
    if (MainView.magnify) {
        *sx &= ~1;
        *sy &= ~1;
    }
}

void SetViewScrollBars() {
    int32_t w, h;
    GetWorldExtent(&w, &h);
    const Rect client = MainClient();
    const int32_t margin = ViewScale(&MainView, ScrollMargin);
    // The bars show negated offsets, axis 0 horizontal and 1 vertical, each range starting at
    // minus its margin.
    ViewHooks.setScrollRange(0, -ScrollMargin, w - MainWindowWidth() + ScrollMargin + 2);
    ViewHooks.setScrollRange(1, -margin, h + margin - (client.y2 - client.y1 + 1) + 2);
    ViewHooks.setScrollPosition(0, -ScrollX);
    ViewHooks.setScrollPosition(1, -ScrollY);
}

void CentreViewOnTile(int plane, int x, int y) {
    if (plane < PlaneHell || plane > PlaneHeaven) return;
    SelectPlane(&MainView, plane);
    int32_t sx, sy;
    MvMapToScreen(&MainView, x, y, &sx, &sy);
    const int32_t py = ViewScale(&MainView, PlaneTop(plane)) + sy;
    const Rect client = MainClient();
    const int32_t viewW = client.x2 - client.x1 + 1;
    const int32_t viewH = client.y2 - client.y1 + 1;
    // Puts the tile's top corner, at sx and the plane top plus sy, in the client's centre before
    // clamping.
    ScrollX = MakeEvenUp((viewW >> 1) - sx);
    ScrollY = MakeEvenUp((viewH >> 1) - py);
    ClampScroll(&ScrollX, &ScrollY);
    // The plane's vertical origin follows the new scroll.
    SelectPlane(&MainView, plane);
    ViewHooks.setScrollPosition(1, -ScrollY);
    ViewHooks.setScrollPosition(0, -ScrollX);
    ViewDirty = 1;
}

void ZoomOut() {
    // Zoom runs from magnified at zoomShift 0 out to zoomShift 3; zooming out from magnified only
    // clears magnify.
    if (MainView.zoomShift >= 3 && !MainView.magnify) return;
    if (MainView.magnify) {
        MainView.magnify = 0;
    } else {
        ++MainView.zoomShift;
    }
    const int32_t cx = ScreenWidth >> 1, cy = ScreenHeight >> 1;
    // Halves the offset about the screen centre; e.g. ScrollX -600 with cx 400 becomes -100, and
    // ZoomIn's doubling takes -100 back to -600.
    ScrollX = ((ScrollX - cx) >> 1) + cx;
    ScrollY = ((ScrollY - cy) >> 1) + cy;
    ClampScroll(&ScrollX, &ScrollY);
    SetViewScrollBars();
    ViewDirty = 1;
}

void ZoomIn() {
    if (MainView.zoomShift == 0 && MainView.magnify) return;
    if (MainView.zoomShift > 0) {
        --MainView.zoomShift;
    } else {
        MainView.magnify = 1;
    }
    const int32_t cx = ScreenWidth >> 1, cy = ScreenHeight >> 1;
    ScrollX = (ScrollX - cx) * 2 + cx;
    ScrollY = (ScrollY - cy) * 2 + cy;
    ClampScroll(&ScrollX, &ScrollY);
    SetViewScrollBars();
    ViewDirty = 1;
}

void ScrollMainView(Window* window, int32_t dx, int32_t dy) {
    if (!MainDragActive()) EraseDragPreview();
    const int32_t oldX = ScrollX, oldY = ScrollY;
    ScrollX += dx;
    ScrollY += dy;
    ClampScroll(&ScrollX, &ScrollY);
    // The deltas become what the clamp allowed, so the blit matches the real movement.
    dx = ScrollX - oldX;
    dy = ScrollY - oldY;
    if (window == nullptr || window->surface == nullptr) return;
    const Rect client = window->clientRect;
    const int32_t cw = client.x2 - client.x1 + 1;
    const int32_t ch = client.y2 - client.y1 + 1;
    // A move no larger than the client shifts the existing pixels and redraws only the exposed
    // strips: a positive dx exposes dx columns at the left, a negative one at the right.
    if ((dx < 0 ? -dx : dx) <= cw && (dy < 0 ? -dy : dy) <= ch) {
        if (dx != 0 || dy != 0) DiScrollSurface(window->surface, &client, dx, dy);
        if (dx > 0) RedrawViewRect(window, ScrollX, ScrollY, client.x1, client.y1, dx, ch);
        if (dx < 0) RedrawViewRect(window, ScrollX, ScrollY, client.x2 + dx + 1, client.y1, -dx, ch);
        if (dy > 0) RedrawViewRect(window, ScrollX, ScrollY, client.x1, client.y1, cw, dy);
        if (dy < 0) RedrawViewRect(window, ScrollX, ScrollY, client.x1, client.y2 + dy + 1, cw, -dy);
    } else {
        RedrawViewRect(window, ScrollX, ScrollY, client.x1, client.y1, cw, ch);
    }
    WnInvalidate(window, &client);
    // A mouse move at the pointer's window position lets the window react to content that moved
    // under a still pointer.
    int32_t px = 0, py = 0;
    MsGetState(&px, &py);
    WnToWindowPoint(window, &px, &py);
    WnSendMessage(window, window, MsgMouseMove, px, py);
}

int ViewOrientationOf(int8_t xSign, int8_t ySign) {
    const bool xPlus = xSign >= 1;
    const bool yPlus = ySign >= 1;
    if (xPlus && yPlus) return ViewNorth;
    if (xPlus) return ViewEast;
    if (!yPlus) return ViewSouth;
    return ViewWest;
}

void TurnViewTo(int orientation) {
    if (orientation < ViewNorth || orientation > ViewWest) return;
    ReleaseRotateButtons(RotateButtonNorth + orientation);
    // Takes zero, one or two quarter turns by PathTo's route.
    const TurnPath path = PathTo(ViewOrientationOf(MainView.xSign, MainView.ySign), orientation);
    TurnSteps(path.steps, path.direction);
}

void TurnViewQuarter(int direction) {
    if (direction != 0 && direction != 1) return;
    TurnSteps(1, direction);
    SyncRotateButtons();
}

// Off the view reset list: on the shell's (its "main window" row), whose
// game main makes and forgets the window; this list also runs when the
// control panel fails to open, with the main window alive.
Window* MainWindow = nullptr;

void SetMainViewSigns(int xSign, int ySign) {
    MainView.xSign = static_cast<int8_t>(xSign);
    MainView.ySign = static_cast<int8_t>(ySign);
    // MainViewSigns mirrors the signs as stored, after narrowing to int8_t.
    MainViewSigns = {MainView.xSign, MainView.ySign};
}
