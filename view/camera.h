// The camera of the main view: tile <-> screen transforms, the canvas of
// three stacked planes, scrolling within its clamps, zooming, centring on a
// tile and turning the view. The routines without a view argument work on
// MainView and the game's main window (view/map_view.h).
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "view/map_view.h"

struct Window;

// A tile's position in view order (rotated for the view's orientation), and
// back.
void MapToViewOrder(const MapView* view, int x, int y, int* vx, int* vy);
void ViewOrderToMap(const MapView* view, int vx, int vy, int* x, int* y);

// The top corner of tile (x, y)'s diamond relative to the current plane's box
// (before origin and scroll).
void MvMapToScreen(const MapView* view, int x, int y, int32_t* sx, int32_t* sy);
// The tile under the surface point (px, py) of the current plane, each
// coordinate clamped to 0..99.
void MvScreenToMap(const MapView* view, int32_t px, int32_t py, int* x, int* y);
// The plane box at full size: {0, 3199, 0, 1599}.
Rect MvGetPlaneBox(const MapView* view);
// The canvas at the main view's zoom: 3200' x 3400'.
void GetWorldExtent(int32_t* w, int32_t* h);
// 1 (Hell) when y - ScrollY lies below 1736', else 3 (Heaven).
int PlaneAtScreenY(int32_t x, int32_t y);
// Selects the plane under the main-window point and converts the point to a
// tile of it; every out pointer given is written.
void ScreenToTile(int32_t x, int32_t y, int* plane, int* tx, int* ty);
// The plane of the main view's zone drag when it names one, else `plane`.
int DragPlaneOr(int plane);
// Scrolls so that the tile of the plane sits at the client area's centre
// (the plane stays selected) and marks the view dirty.
void CentreViewOnTile(int plane, int x, int y);
// One zoom level in or out about the screen centre; nothing at 2x or 1/8.
void ZoomIn();
void ZoomOut();
// Clamps a scroll position to the canvas and its 200-pixel margins.
void ClampScroll(int32_t* sx, int32_t* sy);
// Sets both scroll bars' ranges and positions from the zoom and the scroll.
void SetViewScrollBars();
// Scrolls the main view by (dx, dy) pixels, repainting only the uncovered
// strips when the movement is smaller than the client area.
void ScrollMainView(Window* window, int32_t dx, int32_t dy);

// The four orientations, as sign pairs and as the rotate buttons 33..36.
enum { ViewNorth = 0, ViewSouth = 1, ViewEast = 2, ViewWest = 3 };
enum { RotateButtonNorth = 33, RotateButtonSouth = 34, RotateButtonEast = 35, RotateButtonWest = 36 };
int ViewOrientationOf(int8_t xSign, int8_t ySign);
// Turns the main view to the orientation (ViewNorth ..) through quarter
// turns, re-tiling the world after each, and centres on the tile that was
// under the window's centre.
void TurnViewTo(int orientation);
// One quarter turn (direction 0 north -> west -> south -> east, 1 the other
// way), then the rotate buttons follow.
void TurnViewQuarter(int direction);
