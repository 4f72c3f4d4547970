/*
 * Runs the Mapview window: a small map of one plane with mode buttons, Heaven and Hell buttons,
 * and an outline of what the main view shows. Mapview.frame holds the small map's zoom and origin.
 * Each tile-to-pixel conversion copies the frame with the main view's axis signs, so the small map
 * follows the main view's orientation. A left press in the map area zooms in and a right press
 * zooms out, both centring the main view on the pressed tile, while presses elsewhere drag the
 * window. MapviewRedraw rebuilds the face after each mode, realm or zoom change.
 */
#include "windows/mapview/mapview.h"

#include <initializer_list>

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "sim/world/world_model.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "windows/shared/window_parts.h"
#include "windows/shared/window_services.h"
#include "windows/windows_reset.h"

MapviewState Mapview;

namespace {

// Close is the one push button; the mode and realm buttons use ModeStyle. The legend rectangle is
// cleared together with the map on each redraw.
enum { ModeStyle = 36, PushStyle = 4, HelpWidth = 120, HiddenRealmColour = 100 };
enum { LegendX1 = 224, LegendX2 = 337, LegendY1 = 129, LegendY2 = 222 };

// The background while the window is being made (see MsgCreate).
Surface* Background = nullptr;

struct ButtonPlace {
    int16_t x, y;
    uint16_t bitmap;
};
// By id - 1099.
const ButtonPlace kPlaces[MapviewButtonCount] = {
    {0, 0, 601},     {262, 23, 400}, {262, 47, 401}, {262, 71, 402}, {286, 35, 403}, {286, 60, 110},
    {310, 23, 112},  {310, 47, 114}, {310, 71, 404}, {226, 35, 126}, {226, 60, 125},
};

void MakeButton(Window* window, int id) {
    const ButtonPlace& place = kPlaces[id - MapviewButtonFirst];
    Mapview.buttons[id - MapviewButtonFirst] =
        MakeBitmapButton(window, id, place.x, place.y, place.bitmap, id == MapviewClose ? PushStyle : ModeStyle);
}

void SetPressed(int id, int pressed) {
    if (Window* button = MapviewButton(id)) BtSetState(button, pressed, WnIsVisible(button) ? 1 : 0);
}

void DrawButton(Window* button) {
    if (button != nullptr) BtDraw(button, int32_t(WnGetWord(button, BtWordState)) | 3);
}

// Karma mode shows the Karma plane whatever the realm; otherwise realm 0 is Hell and any other
// value Heaven.
int PlaneShown() {
    if (Mapview.MapviewMode == MapviewKarma) return PlaneKarma;
    return Mapview.MapviewRealm != 0 ? PlaneHeaven : PlaneHell;
}

bool InMapArea(int px, int py) {
    // The test is half-open: x runs from MapAreaX up to but not including MapAreaX + MapAreaSize,
    // and y likewise.
    return px >= MapAreaX && px < MapAreaX + MapAreaSize && py >= MapAreaY && py < MapAreaY + MapAreaSize;
}

struct Segment {
    int x1, y1, x2, y2;
};

// A tile segment on the map in Mapview pixels (the squares' corners).
Segment ToPixels(int x1, int y1, int x2, int y2) {
    Segment s;
    TileToMapviewPixel(x1, y1, &s.x1, &s.y1);
    TileToMapviewPixel(x2, y2, &s.x2, &s.y2);
    return s;
}

// Moves (x, y) onto an end of s when both coordinate differences are at most reach, trying the
// first end before the second. With reach 4, (10, 10) snaps to an end at (13, 8) but not to one at
// (15, 10).
void Snap(int* x, int* y, const Segment& s, int reach) {
    auto near = [reach](int ax, int ay, int bx, int by) {
        return (ax - bx <= reach && bx - ax <= reach) && (ay - by <= reach && by - ay <= reach);
    };
    if (near(*x, *y, s.x1, s.y1)) {
        *x = s.x1, *y = s.y1;
    } else if (near(*x, *y, s.x2, s.y2)) {
        *x = s.x2, *y = s.y2;
    }
}

// The outline of what the main view shows: its window's corners as tiles,
// clipped to the shown range; then the shown range's corners on the main
// window, clipped to it and snapped onto the first lines' ends.
void DrawViewOutline(Window* window) {
    if (MainWindow == nullptr || MainWindow->surface == nullptr) return;
    Surface* s = window->surface;
    const MapviewFrame& f = Mapview.frame;
    // shown is the tile range the small map covers: span tiles from the frame's origin on each
    // axis.
    const int span = MapviewSpan(f.zoom);
    const ClipRect shown = {f.originX, f.originX + span - 1, f.originY, f.originY + span - 1};
    const int w = MainWindow->surface->width, h = MainWindow->surface->height;
    const int32_t corners[4][2] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}};
    int tx[4], ty[4];
    // The main window's four corners, clockwise from the top left, become tiles; corner i and
    // corner (i + 1) % 4 then bound edge i.
    for (int i = 0; i < 4; ++i) ViewScreenToTile(&MainView, corners[i][0], corners[i][1], &tx[i], &ty[i]);
    Segment first[4];
    int firstCount = 0;
    for (int i = 0; i < 4; ++i) {
        int x1 = tx[i], y1 = ty[i], x2 = tx[(i + 1) % 4], y2 = ty[(i + 1) % 4];
        if (!ClipSegment(&x1, &y1, &x2, &y2, &shown)) continue;
        const Segment p = ToPixels(x1, y1, x2, y2);
        // Only edges that survive the clip are kept, at most four, as snap targets for the second
        // pass.
        first[firstCount++] = p;
        GrDrawLine(s, p.x1, p.x2, p.y1, p.y2, MapviewOutlineColour);
    }
    const int rx[4] = {shown.x1, shown.x2, shown.x2, shown.x1}, ry[4] = {shown.y1, shown.y1, shown.y2, shown.y2};
    int32_t sx[4], sy[4];
    for (int i = 0; i < 4; ++i) {
        // The map-to-screen result is offset by MainView's origin, so the second pass works in
        // main-window pixels before clipping to the window.
        MvMapToScreen(&MainView, rx[i], ry[i], &sx[i], &sy[i]);
        sx[i] += MainView.originX;
        sy[i] += MainView.originY;
    }
    const ClipRect screen = {0, w - 1, 0, h - 1};
    // reach is one tile's side in Mapview pixels, as in MapviewPaintTile: zoom 0 gives 2 and zoom
    // 2 gives 8.
    const int reach = 2 << f.zoom;
    for (int i = 0; i < 4; ++i) {
        int x1 = sx[i], y1 = sy[i], x2 = sx[(i + 1) % 4], y2 = sy[(i + 1) % 4];
        if (!ClipSegment(&x1, &y1, &x2, &y2, &screen)) continue;
        int ax, ay, bx, by;
        MvScreenToMap(&MainView, x1, y1, &ax, &ay);
        MvScreenToMap(&MainView, x2, y2, &bx, &by);
        Segment p = ToPixels(ax, ay, bx, by);
        for (int k = 0; k < firstCount; ++k) {
            Snap(&p.x1, &p.y1, first[k], reach);
            Snap(&p.x2, &p.y2, first[k], reach);
        }
        // A second-pass edge is drawn only when both snapped ends land inside the map area.
        if (InMapArea(p.x1, p.y1) && InMapArea(p.x2, p.y2)) GrDrawLine(s, p.x1, p.x2, p.y1, p.y2, MapviewOutlineColour);
    }
}

void ShowRealmButtons() {
    Window* window = Mapview.window;
    // In Karma mode the realm buttons are hidden and their rectangles painted with
    // HiddenRealmColour; otherwise they are shown and redrawn.
    const bool karma = Mapview.MapviewMode == MapviewKarma;
    for (int id : {MapviewHeaven, MapviewHell}) {
        Window* button = MapviewButton(id);
        if (button == nullptr) continue;
        WnShow(button, karma ? 0 : 1);
        if (karma) {
            GrFillRect(window->surface, button->rect.x1, button->rect.y1, button->rect.x2 - button->rect.x1 + 1,
                       button->rect.y2 - button->rect.y1 + 1, HiddenRealmColour);
        } else {
            DrawButton(button);
        }
    }
}

// Zooms about the tile under the press and centres the main view on it.
void ZoomAt(int in, int px, int py) {
    int x = 0, y = 0;
    // A press that maps to no tile does nothing. The zoom and redraw come before the main view is
    // centred on the same tile.
    if (!MapviewPixelToTile(px, py, &x, &y)) return;
    MapviewZoom(in, x, y);
    MapviewRedraw();
    CentreViewOnTile(PlaneShown(), x, y);
}

void ButtonClicked(int id) {
    // Every button but the collapse button raises the window first.
    if (id != WnCollapseButtonId && Mapview.window != nullptr) WnRaise(Mapview.window);
    if (id == MapviewClose) {
        if (MainWindow != nullptr) WnSendMessage(MainWindow, nullptr, MsgMenuCommand, MapviewMenuItem, 0);
    } else if (id >= MapviewModeFirst && id < MapviewHeaven) {
        // Clicking the current mode again changes nothing; a new mode releases the old mode's
        // button and redraws.
        if (id == Mapview.MapviewMode) return;
        SetPressed(Mapview.MapviewMode, 0);
        Mapview.MapviewMode = id;
        MapviewRedraw();
    } else if (id == MapviewHeaven || id == MapviewHell) {
        // Heaven sets realm 1 and Hell realm 0, and the other realm's button is released.
        Mapview.MapviewRealm = id == MapviewHeaven ? 1 : 0;
        SetPressed(id == MapviewHeaven ? MapviewHell : MapviewHeaven, 0);
        MapviewRedraw();
    }
}

void ShowButtonHelp(Window* button) { ButtonBalloon(button, HelpWidth, MapviewButtonHelp(int(WgGetId(button)))); }

}  // namespace

Window* MapviewButton(int id) {
    if (id < MapviewButtonFirst || id >= MapviewButtonFirst + MapviewButtonCount) return nullptr;
    return Mapview.buttons[id - MapviewButtonFirst];
}

void MapviewZoom(int in, int centreX, int centreY) { MapviewZoomFrame(&Mapview.frame, in, centreX, centreY); }

void TileToMapviewPixel(int x, int y, int* px, int* py) {
    // The stored frame is copied before MainView's signs are set, so a conversion never changes
    // Mapview.frame.
    MapviewFrame f = Mapview.frame;
    f.xSign = MainView.xSign;
    f.ySign = MainView.ySign;
    TileToMapviewPixelIn(f, x, y, px, py);
}

int MapviewPixelToTile(int px, int py, int* x, int* y) {
    MapviewFrame f = Mapview.frame;
    f.xSign = MainView.xSign;
    f.ySign = MainView.ySign;
    return MapviewPixelToTileIn(f, px, py, x, y);
}

void MapviewPaintTile(Window* window, int x, int y, int colour) {
    int px = 0, py = 0;
    TileToMapviewPixel(x, y, &px, &py);
    // A tile is 2 << zoom pixels square: 2 at zoom 0, 16 at zoom 3.
    const int side = 2 << Mapview.frame.zoom;
    GrFillRect(window->surface, px, py, side, side, colour);
}

void MapviewRedraw() {
    Window* window = Mapview.window;
    if (window == nullptr || window->surface == nullptr) return;
    {
        // The scope puts MainView on the chosen realm's plane while drawing and ends before the
        // invalidation.
        PlaneScope scope(&MainView, Mapview.MapviewRealm != 0 ? PlaneHeaven : PlaneHell);
        GrFillRect(window->surface, MapAreaX, MapAreaY, MapAreaSize, MapAreaSize, MapviewBackground);
        GrFillRect(window->surface, LegendX1, LegendY1, LegendX2 - LegendX1 + 1, LegendY2 - LegendY1 + 1,
                   MapviewBackground);
        DrawMapviewMode(window, Mapview.MapviewMode, Mapview.MapviewRealm);
        ShowRealmButtons();
        DrawViewOutline(window);
    }
    WnInvalidate(window, nullptr);
}

void MapviewRefresh() {
    // Skipped while the window is missing, hidden or minimised; MsgShown redraws it when it is
    // shown again.
    if (Mapview.window == nullptr || !WnIsVisible(Mapview.window) || WnIsMinimised(Mapview.window)) return;
    MapviewRedraw();
}

int MapviewCreate() {
    // When a window already exists, the call sends it MsgClose and still returns 1, so calling
    // this again toggles the window.
    if (Mapview.window != nullptr) {
        WnSendMessage(Mapview.window, nullptr, MsgClose, 0, 0);
        return 1;
    }
    if (MainWindow == nullptr || RcGetResourceSize(MapviewBitmap) == 0) return 0;
    Background = RcLoadBMPResource(MapviewBitmap, nullptr);
    if (Background == nullptr) return 0;
    // The frame starts over before each window is made.
    Mapview.frame = MapviewFrame{0, 0, 0, 1, 1};
    Rect r = {0, Background->width - 1, 0, Background->height - 1};
    Window* window = WnCreate(MainWindow, &r, MapviewProc, MapviewWindowFlags, 0);
    // The background is freed as soon as WnCreate returns, whether or not it made a window.
    DiFreeSurface(Background);
    Background = nullptr;
    if (window == nullptr) return 0;
    Mapview.window = window;
    WnSetText(window, "Mapview");
    for (int id = MapviewButtonFirst; id < MapviewButtonFirst + MapviewButtonCount; ++id) MakeButton(window, id);
    window->closeButton = MapviewButton(MapviewClose);
    // The mode and realm buttons are pressed from the state, which MsgDestroy returns to its
    // defaults before any new window is made.
    SetPressed(Mapview.MapviewMode, 1);
    SetPressed(Mapview.MapviewRealm != 0 ? MapviewHeaven : MapviewHell, 1);
    WindowServices.styleTitle(window);
    WnShow(window, 0);
    return 1;
}

// Null when MapviewCreate fails; otherwise whatever Mapview.window holds after the call.
Window* MapviewMake() { return MapviewCreate() ? Mapview.window : nullptr; }

intptr_t MapviewProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    Window* self = Mapview.window;
    const int32_t x = int32_t(p1), y = int32_t(p2);
    switch (message) {
    case MsgCreate:
        PutWindowFace(window, Background);
        break;
    case MsgLButtonDown:
        // A left press outside the map area drags the window; inside, it raises the window and
        // zooms in about the pressed tile.
        if (self == nullptr || window != self) break;
        if (!InMapArea(x, y)) {
            WnBodyDragStart(&Mapview.drag, self, x, y, 1);
            return 0;
        }
        WnRaise(self);
        ZoomAt(1, x, y);
        return 0;
    case MsgRButtonDown:
        if (self != nullptr && window == self && InMapArea(x, y)) ZoomAt(0, x, y);
        break;
    case MsgMouseMove: WnBodyDragMove(&Mapview.drag, self, x, y); break;
    case MsgLButtonUp: WnBodyDragRelease(&Mapview.drag); break;
    case MsgCaptureLost: WnBodyDragEnd(&Mapview.drag); break;
    case MsgButtonClicked: ButtonClicked(int(p1)); break;
    case MsgShown:
        // Only a show (p1 nonzero) of this window redraws; hiding does nothing.
        if (p1 != 0 && window == self) MapviewRedraw();
        break;
    case MsgButtonRightClick: ShowButtonHelp(window); break;
    case MsgDestroy:
        if (window == self) {
            WnBodyDragEnd(&Mapview.drag);
            // Only the Mapview's own window wipes the state, so mode and realm go back to their
            // defaults and the next MapviewCreate makes a new window.
            Mapview = MapviewState{};
        }
        break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}

void MapviewReset() { ResetRecordAndPadding(Mapview); }

// The window's records on the windows' reset list (windows/windows_reset.h):
// its record and the background it holds while it is being made.
namespace {

const PlatformStateRecord MapviewRecords[] = {
    PLATFORM_RECORD_RESET(Mapview, MapviewReset),
    PLATFORM_RECORD(Background),
};

}  // namespace

const PlatformModuleReset MapviewStateRecords = PLATFORM_MODULE(MapviewRecords, "mapview");
