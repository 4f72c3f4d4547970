/*
 * Runs the main view's start-up and the game's per-frame step. StartMainView loads the tile sets,
 * puts the view in its start state, centres it and paints it whole. FrameUpdate then repaints a
 * dirty view once, applying any queued re-tiling between the plane selection and the repaint. On
 * each tick raised by TickClock it runs the plane animations, unless ModalBusy is set. TickClock
 * and FrameUpdate share LastTickTime and TickPending, and FrameUpdateReset sets these and the two
 * public globals back to their start values.
 */
#include "shell/frame_update.h"

#include "platform/application.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/game.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/plane_ticks.h"
#include "sim/actors/tile_animations.h"
#include "sim/structures/auto_tiling.h"
#include "sim/world/world_model.h"
#include "view/camera.h"
#include "view/cell_redraw.h"
#include "view/tile_set_loading.h"
#include "view/view_draw.h"

uint8_t GameSpeed = 0;
int32_t PendingRetile = -1;

namespace {

enum : uint32_t { TickMs = 125 };

uint32_t LastTickTime = 0;
uint32_t TickPending = 0;

void RepaintMainWindow() {
    if (MainWindow == nullptr) return;
    const Rect& client = MainWindow->clientRect;
    // The client rectangle's edges are inclusive, so x1..x2 spans x2 - x1 + 1 pixels: 0..639 is
    // 640 wide.
    RedrawViewRect(MainWindow, ScrollX, ScrollY, client.x1, client.y1, client.x2 - client.x1 + 1,
                   client.y2 - client.y1 + 1);
    WnInvalidate(MainWindow, nullptr);
}

// The start state of the main view: 100 x 100 tiles of 32 x 16 at a quarter
// of full size, facing north, no plane, no actor being repainted, no drag.
void SetMainViewDefaults() {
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

}  // namespace

int StartMainView() {
    // A failed tile-set load stops the start-up before anything is installed or painted.
    if (LoadTileSets() != 0) return -1;
    MvInstallPainting();
    SetMainViewDefaults();
    ScrollX = 0;
    ScrollY = 0;
    SetViewScrollBars();
    CentreViewOnTile(PlaneHeaven, 99, 99);
    RepaintMainWindow();
    // The view was just painted whole, so the next FrameUpdate has no repaint to do.
    ViewDirty = 0;
    return 0;
}

int TickClock() {
    const uint32_t now = TmGetMilliseconds();
    // The unsigned subtraction stays right across a wrap of the millisecond counter. A tick needs
    // more than 125 ms since the last one: 125 ms gives 0, and 126 ms gives 1.
    if (now - LastTickTime <= TickMs) return 0;
    LastTickTime = now;
    ++TickPending;
    return 1;
}

void FrameUpdate() {
    const int entryPlane = MainView.plane;
    if (ViewDirty) {
        SelectPlane(&MainView, DragPlaneOr(entryPlane));
        // Only 0 and 1 are directions, so -1 or any other value leaves the tiling alone. Clearing
        // it afterwards makes each queued re-tiling run once.
        if (PendingRetile == 0 || PendingRetile == 1) {
            RetileForRotation(&MainView, PendingRetile);
            PendingRetile = -1;
        }
        RepaintMainWindow();
        SelectPlane(&MainView, DragPlaneOr(entryPlane));
        ViewDirty = 0;
    }
    TickClock();
    if (TickPending != 0) {
        // Ticks that piled up between frames count as one, because the count is cleared rather
        // than decremented.
        TickPending = 0;
        if (!ModalBusy) AnimatePlanes(MainWindow, &MainView, GameSpeed);
    }
    // The repaint or the animations may leave another plane selected, so the plane the frame began
    // with is put back.
    if (MainView.plane != entryPlane) SelectPlane(&MainView, entryPlane);
}

void FrameUpdateReset() {
    GameSpeed = 0;
    PendingRetile = -1;
    LastTickTime = 0;
    TickPending = 0;
}
