#include "shell/main_loop/frame_update.h"

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/input/mouse.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_loop/main_view_setup.h"
#include "shell/seams/game_wiring.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/actors/plane_ticks.h"
#include "sim/seams/seams.h"
#include "sim/structures/auto_tiling.h"
#include "sim/world/world_model.h"
#include "view/camera.h"
#include "view/tile_set_loading.h"
#include "view/view_draw.h"

uint8_t GameSpeed = 0;
int32_t PendingRetile = -1;
int32_t MusicCountdown = 120;
FrameClock FrameClockState = {};

namespace {

enum : uint32_t { TickMs = 125, EdgeStepMs = 52, EdgeFirstElapsed = 100 };
enum { EdgeZone = 3, AutoScrollItem = 31, MusicPollEvery = 8 };

void RepaintMainWindow() {
    if (MainWindow == nullptr) return;
    const Rect& client = MainWindow->clientRect;
    RedrawViewRect(MainWindow, ScrollX, ScrollY, client.x1, client.y1, client.x2 - client.x1 + 1,
                   client.y2 - client.y1 + 1);
    WnInvalidate(MainWindow, nullptr);
}

// -1, 0 or +1: toward which edge of the screen the pointer presses.
int EdgeDirection(int32_t at, int32_t size) {
    if (at > size - EdgeZone) return -1;
    if (at < EdgeZone) return 1;
    return 0;
}

// While "&Auto Scroll" is checked, the pointer at a screen edge scrolls the
// view by (ms since the scroll began) / 52 pixels a frame, 100 ms counted on
// its first frame. A step that computes to 0 ends the scroll. Only the
// player's pointer scrolls: not the lessons' autopilot's (InputEnabled 0),
// whose glides aim at tiles of the view as it stands.
void EdgeAutoScroll() {
    FrameClock& f = FrameClockState;
    if (InputEnabled == 0) f.edgeStepX = f.edgeStepY = 0;
    if (!MenuChecked(AutoScrollItem) || InputEnabled == 0) return;
    const uint32_t now = TmGetMilliseconds();
    uint32_t elapsed;
    if (f.edgeStepX == 0 && f.edgeStepY == 0) {
        f.edgeStart = now;
        elapsed = EdgeFirstElapsed;
    } else {
        elapsed = now - f.edgeStart;
    }
    int32_t x = 0, y = 0;
    MsGetPosition(&x, &y);
    const int dx = EdgeDirection(x, ScreenWidth), dy = EdgeDirection(y, ScreenHeight);
    if (dx == 0 && dy == 0) {
        f.edgeStepX = f.edgeStepY = 0;
        return;
    }
    const int32_t step = int32_t(elapsed / EdgeStepMs);
    f.edgeStepX = step * dx;
    f.edgeStepY = step * dy;
    ScrollMainView(MainWindow, f.edgeStepX, f.edgeStepY);
    SetMainScrollPosition(0, -ScrollX);
    SetMainScrollPosition(1, -ScrollY);
}

// The full repaint of a dirty view, under the busy cursor, with a re-tiling
// after a quarter turn applied first.
void RepaintDirtyView() {
    SelectPlane(&MainView, DragPlaneOr(MainView.plane));
    SetBusyCursor(1);
    if (PendingRetile == 0 || PendingRetile == 1) {
        RetileForRotation(&MainView, PendingRetile);
        PendingRetile = -1;
    }
    RepaintMainWindow();
    SetBusyCursor(0);
    SelectPlane(&MainView, DragPlaneOr(MainView.plane));
    ViewDirty = 0;
}

void RunTick() {
    FrameClock& f = FrameClockState;
    f.tickPending = 0;
    if (!ModalBusy) {
        ShellWindows.planetviewRotateTick();
        AnimatePlanes(MainWindow, &MainView, GameSpeed);
    }
    // The music goes on whatever runs modally.
    if (MusicCountdown < 0 && (-MusicCountdown) % MusicPollEvery == 0) {
        MusicCountdown = ShellGame.musicPoll(MusicCountdown);
    }
    if (f.weightsStep >= 2u * GameSpeed) {
        f.weightsStep = 0;
        if (GameSpeed != 0) SimWindows.drawSinWeightBars();
    }
}

}  // namespace

int StartMainView() {
    if (LoadTileSets() != 0) return -1;
    const char* const painting[] = {"SimMapPaint."};
    WireGameSeamsNamed(painting, 1);
    SetMainViewDefaults();
    ScrollX = 0;
    ScrollY = 0;
    SetViewScrollBars();
    CentreViewOnTile(PlaneHeaven, 99, 99);
    RepaintMainWindow();
    ViewDirty = 0;
    return 0;
}

int TickClock() {
    FrameClock& f = FrameClockState;
    const uint32_t now = TmGetMilliseconds();
    if (now - f.lastTick <= TickMs) return 0;
    f.lastTick = now;
    ++f.tickPending;
    --MusicCountdown;
    ++f.weightsStep;
    return 1;
}

void FrameUpdate() {
    const int entryPlane = MainView.plane;
    if (MainWindow != nullptr && WantedCursor != 0 && CursorGet() != WantedCursor) {
        WnSetCursor(MainWindow, WantedCursor);
    }
    if (ShellWindows.creditsRunning()) ShellWindows.creditsTick();
    EdgeAutoScroll();
    if (ViewDirty) RepaintDirtyView();
    TickClock();
    if (FrameClockState.tickPending != 0) RunTick();
    if (MainView.plane != entryPlane) SelectPlane(&MainView, entryPlane);
}

int ViewEdgeScrolling() { return FrameClockState.edgeStepX != 0 || FrameClockState.edgeStepY != 0 ? 1 : 0; }

void FrameUpdateReset() {
    GameSpeed = 0;
    PendingRetile = -1;
    MusicCountdown = 120;
    FrameClockState = FrameClock{};
}
