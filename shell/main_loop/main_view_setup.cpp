/*
 * This file sets the main view's start record and the main window's scroll bars. The scroll
 * helpers look each bar up through MainWindow on every call and do nothing without it, so they may
 * run before the window exists or after it is gone.
 */
#include "shell/main_loop/main_view_setup.h"

#include "platform/widgets/scroll_bar.h"
#include "platform/windows/window.h"
#include "sim/world/world_model.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_blit.h"

namespace {

enum { ScrollMargin = 200 };

// Bar 0 picks the horizontal bar, and any other value picks the vertical one.
Window* Bar(int bar) {
    if (MainWindow == nullptr) return nullptr;
    return bar == 0 ? MainWindow->horizontalScrollBar : MainWindow->verticalScrollBar;
}

}  // namespace

void SetMainScrollRange(int bar, int32_t minimum, int32_t maximum) {
    if (Window* b = Bar(bar)) SbSetRange(b, minimum, maximum);
}

void SetMainScrollPosition(int bar, int32_t position) {
    if (Window* b = Bar(bar)) SbSetPosition(b, position);
}

void SetMainViewDefaults() {
    // The view starts from a value-initialised MapView, so every field not set below is zero.
    MainView = MapView{};
    MainView.width = MapSize;
    MainView.height = MapSize;
    MainView.tileWidth = 32;
    MainView.tileHeight = 16;
    MainView.keyColour = 0;
    MainView.zoomShift = 2;
    MainView.magnify = 0;
    SetMainViewSigns(1, 1);
    MainView.redrawActorX = -1;
    MainView.redrawActorY = -1;
    MainView.redrawGenusMask = -1;
    MainView.plane = 0;
    MainView.highlightKeyColour = ViewBackground;
    MainView.dragPlane = DragPlaneNone;
    MainView.overdrawAbove = 72;
    MainView.overdrawBelow = 460;
}

void SetMainScrollRanges() {
    if (MainWindow == nullptr) return;
    int32_t w = 0, h = 0;
    GetWorldExtent(&w, &h);
    const Rect& r = MainWindow->rect;
    const int32_t m = ViewScale(&MainView, ScrollMargin);
    // Example: a world 3200 wide in a window with x1 0 and x2 639 gives a range of -200 to 3200 -
    // 639 - 0 + 200 + 1 = 2762. The vertical margin is the 200 scaled by ViewScale at the current
    // zoom.
    SetMainScrollRange(0, -ScrollMargin, w - r.x2 - r.x1 + ScrollMargin + 1);
    SetMainScrollRange(1, -m, h - r.y2 - r.y1 + m + 1);
}
