// The game's main function, as far as the game stands: the palette, the
// arrow cursor, the main window with the main view, and the main loop of
// pump step, frame update and simulation step until the player leaves,
// which closing the host window asks for through the window manager's
// application-close message.
#include "shell/game.h"

#include <cstdint>

#include "platform/application.h"
#include "platform/display.h"
#include "platform/heap.h"
#include "platform/mouse.h"
#include "platform/palette_effects.h"
#include "platform/resource.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "quavr/sound_services.h"
#include "shell/frame_update.h"
#include "shell/start_failure.h"
#include "sim/actors/actor_steps.h"
#include "sim/seams/dialog_boxes.h"
#include "sim/seams/disc_keep_alive.h"
#include "sim/seams/seams.h"
#include "sim/world/game_tables.h"
#include "sim/year/scheduler.h"
#include "view/map_view.h"
#include "view/tile_set_loading.h"

namespace {

const uint32_t GamePalette = 33;
const uint32_t ArrowCursor = 125;
const uint32_t IdleSleepMs = 5;   // keeps the processor idle while nothing happens

int32_t Running = 0;

// The game owns palette entries 10 to 245: build them, with their cycling
// ranges, from palette resource 33. The remap tables are built from the
// palette in force, so this comes before the tile sets.
int ApplyGamePalette() {
    const uint32_t size = RcGetResourceSize(GamePalette);
    if (size == 0) return -1;
    void* resource = RcLoadResource(GamePalette);
    PaletteEntry* palette = PfLoadPaletteWithCycles(nullptr, resource, size);
    HeFree(resource);
    if (!palette) return -1;
    DiSetPalette(palette, 0, 256);
    HeFree(palette);
    return 0;
}

intptr_t MainWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    switch (message) {
    case MsgAppClose:
    case MsgTitleButton:   // closing the host window and the title's close button leave
        Running = 0;
        return 1;
    case MsgRedrawMainView:
        ViewDirty = 1;
        return 1;
    default:
        return WnDefaultProc(window, message, p1, p2);
    }
}

void RunMainLoop() {
    Running = 1;
    while (Running) {
        const int handled = PumpMessages();
        FrameUpdate();
        SimStep(MainWindow, nullptr, nullptr, &MainView, GameSpeed);
        if (!handled && !PumpMessages()) TmSleep(IdleSleepMs);
    }
}

}  // namespace

int32_t GameTakesCloseRequests() { return Running; }

int GameMain(int, char**) {
    ModalBusy = 0;
    if (ApplyGamePalette() != 0)
        return GameStartFailed("Palette resource %u is missing from the resource file or damaged.\n", GamePalette);
    CursorHandle arrow = CursorLoad(ArrowCursor);
    if (arrow) CursorSet(arrow);
    DiShowMainWindow();
    InitGameTables();
    InstallActorSteps();
    SimInstallDialogBoxes();
    SimDisc.keepAliveRead = DiscKeepAliveRead;

    Rect screen = {0, ScreenWidth - 1, 0, ScreenHeight - 1};
    MainWindow = WnCreateTop(&screen, MainWindowProc, 0);
    int result = MainWindow ? 0 : GameStartFailed("The main window could not be made.\n");
    if (MainWindow) {
        WnShow(MainWindow, 1);
        if (StartMainView() == 0) {
            RunMainLoop();
            FreeTileSets();
        } else {
            result = GameStartFailed("Tile set resource %u is missing from the resource file or damaged.\n",
                                     TileSetLoadFailure);
        }
        WnDestroy(MainWindow);
        MainWindow = nullptr;
    }
    if (arrow) {
        CursorSet(0);
        CursorDestroy(arrow);
    }
    return result;
}

const Application* GameApplication() {
    static Application application = [] {
        Application a = {GameMain};
        a.sound = SoundServiceEntries();
        a.takesCloseRequests = GameTakesCloseRequests;
        return a;
    }();
    return &application;
}
