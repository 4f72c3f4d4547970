// The game main: the start-up in its fixed order (fonts, palette, cursors,
// skins, the main window with the message box's panel and the balloon, the
// loading screen over the tile sets and the game's windows, the world, the
// main view, the menu bar), the main loop until the player leaves, and the
// shutdown.
#include "shell/audio/game_audio.h"
#include "shell/main_loop/game.h"

#include <cstdio>

#include <cstdint>

#include "advisors/tutorial/autopilot.h"
#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/fonts/font.h"
#include "platform/menus/menu.h"
#include "platform/input/mouse.h"
#include "platform/resources/resource.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "quavr/sound_services.h"
#include "shell/about/about_box.h"
#include "shell/announcements/announcement.h"
#include "shell/announcements/announcement_state.h"
#include "shell/balloon/balloon.h"
#include "shell/main_loop/file_commands.h"
#include "shell/flic/flic_player.h"
#include "shell/main_loop/frame_update.h"
#include "shell/front_end/front_end.h"
#include "shell/main_loop/game_palette.h"
#include "shell/main_loop/game_state.h"
#include "shell/loading/loading_screen.h"
#include "shell/main_loop/main_view_setup.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_routines.h"
#include "shell/savegame/save_recovery.h"
#include "shell/savegame/save_slots.h"
#include "shell/main_loop/shell_reset.h"
#include "shell/seams/shell_seams.h"
#include "shell/main_loop/start_failure.h"
#include "shell/seams/game_wiring.h"
#include "sim/seams/seams.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_set_loading.h"
#include "view/view_draw.h"
#include "view/tools/control_panel.h"
#include "windows/graphview/graphview.h"
#include "windows/planetview/planet_disaster.h"
#include "shell/main_loop/scenario_intro.h"
#include "shell/savegame/save_game.h"

namespace {

enum { GameFont = 500, MenuFont = 501 };
enum : uint32_t { MainWindowFlags = 0x470000 };
enum : uint32_t { ArrowCursor = 125, BusyCursor = 132, PickCursor = 124, PlanetviewCursor = 131, ToolCursorBase = 101 };
enum { MicroviewTool = 21, SkinFrameFirst = 16400, SkinFrameCount = 9 };
enum : uint32_t {
    SkinUp = 16384, SkinDown = 16385, SkinLeft = 16386, SkinRight = 16387,
    SkinVTrack = 16388, SkinHTrack = 16389, SkinThumb = 16390, SkinBarCount = 7,
};
// The check marks the game starts with: the control panel shown, paused,
// the technology and disaster news, the message boxes' time-out.
const int kStartChecks[] = {CmdRemoteControl, CmdPause, CmdTechnologyNews, CmdDisasterNews, CmdBoxTimeout};

// A pass that found no input gives the processor away only while nothing
// is due: the world stands still (paused, or something modal holds it) and
// the view does not scroll at a screen edge. Then it sleeps until the next
// frame is due (at most 40 ms, SysSleepToNextFrame), which keeps the paused
// game near 4% of one core and steps the 100 ms palette cycles and the
// 125 ms tick in time. While the world runs, or the view scrolls at an edge,
// the loop never sleeps: its pace is that of the pump and of the
// simulation's own deadlines.

bool NothingDue() { return (GameSpeed == 0 || ModalBusy) && !ViewEdgeScrolling(); }

struct StartupHeld {
    CursorHandle remembered;   // the cursor before the game, put back at the end
    Surface* frames[SkinFrameCount];
    // The scroll bars' bitmaps, loaded one by one before they are handed
    // over (the bars free them): a damaged file that ends the program
    // part-way leaves them held here, not in a half-evaluated call.
    Surface* barSkins[SkinBarCount];
    bool tileSetsLoaded;
};
StartupHeld Held = {};

void LoadSkins() {
    for (int i = 0; i < int(SkinBarCount); ++i) Held.barSkins[i] = RcLoadBMPResource(uint32_t(SkinUp + i), nullptr);
    Surface** b = Held.barSkins;
    const int thumb = SkinThumb - SkinUp;
    WgSetHScrollBitmaps(b[SkinLeft - SkinUp], b[SkinRight - SkinUp], b[thumb], b[SkinHTrack - SkinUp]);
    WgSetVScrollBitmaps(b[SkinUp - SkinUp], b[SkinDown - SkinUp], b[thumb], b[SkinVTrack - SkinUp]);
    for (int i = 0; i < SkinFrameCount; ++i) Held.frames[i] = RcLoadBMPResource(uint32_t(SkinFrameFirst + i), nullptr);
    Surface** f = Held.frames;
    UiSetFrameBitmaps(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]);
    UiSetFont(MenuFont);
}

void LoadToolCursors() {
    for (int tool = 1; tool < ToolCursorCount; ++tool) {
        GameCursors.tools[tool] = CursorLoad(ToolCursorBase + uint32_t(tool));
    }
}

void DestroyCursors() {
    CursorHandle* all[] = {&GameCursors.arrow, &GameCursors.busy, &GameCursors.pick, &GameCursors.planetview};
    for (CursorHandle* c : all) {
        if (*c) CursorDestroy(*c);
        *c = 0;
    }
    for (CursorHandle& c : GameCursors.tools) {
        if (c) CursorDestroy(c);
        c = 0;
    }
    WantedCursor = 0;
}

// The information windows, made hidden in this order, the bar moving on
// after each.
void MakeInformationWindows() {
    const struct {
        GameWindowId id;
        Window* (*make)();
    } windows[] = {
        {GwSoulview, ShellMakers.soulview},         {GwMapview, ShellMakers.mapview},
        {GwPlanetview, ShellMakers.planetview},     {GwHelpers, ShellMakers.helpers},
        {GwMacromanager, ShellMakers.macromanager}, {GwAudioSettings, ShellMakers.audioSettings},
        {GwGraphview, ShellMakers.graphview},       {GwMicroview, ShellMakers.microview},
    };
    for (const auto& w : windows) {
        GameWindows[w.id] = w.make();
        UpdateLoadingBar();
    }
}

// The main view facing north over the new world, centred on Heaven's
// corner tile, with the scroll ranges of its extent.
void StartTheView() {
    SetMainViewDefaults();
    ScrollX = 0;
    ScrollY = 0;
    SetMainScrollRanges();
    CentreViewOnTile(PlaneHeaven, 99, 99);
    const Rect& c = MainWindow->clientRect;
    RedrawViewRect(MainWindow, ScrollX, ScrollY, c.x1, c.y1, c.x2 - c.x1 + 1, c.y2 - c.y1 + 1);
}

void ShowFrame() {
    Window* main = MainWindow;
    if (main->upperBar != nullptr) WnShow(main->upperBar, 1);
    WnShowScrollBars(main, 3, 1);
    if (main->bar != nullptr) MnOpenPopup(main->bar, 1);
    for (int id : kStartChecks) MnSetChecked(MenuItem(id), 1);
}

// The shutdown steps, and the game's windows and resources given back.
void Shutdown() {
    ShellGame.stopSpeech();
    ShellGame.animationShutdown();
    CursorSet(Held.remembered);
    WnSetDefaultCursor(0);
    if (MainWindow != nullptr) {
        WnDestroy(MainWindow);
        MainWindow = nullptr;
    }
    if (Balloon.window != nullptr) WnDestroy(Balloon.window);
    for (Window*& w : GameWindows) w = nullptr;
    BalloonFree();
    BalloonReset();
    CloseLoadingScreen();
    DestroyCursors();
    // The menus keep the skin's frames but never free them: they are ours.
    UiSetFrameBitmaps(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (Surface*& f : Held.frames) {
        DiFreeSurface(f);
        f = nullptr;
    }
    if (Held.tileSetsLoaded) FreeTileSets();
    Held.tileSetsLoaded = false;
    FreeGamePalette();
}

// Windows the shell remembers are forgotten as they go.
void ForgetFreedWindow(Window* window) {
    ForgetWindowInState(window);
    ForgetPanelWindow(window);
    if (Balloon.window == window) Balloon.window = nullptr;
    if (Balloon.previousCapture == window) Balloon.previousCapture = nullptr;
    if (Loading.window == window) Loading.window = nullptr;
    if (MainWindow == window) MainWindow = nullptr;
}

// A start-up step failed: the box says what (`what` is its text), and what
// the game holds so far goes back (the platform shuts down next).
int Failed(const char* what) {
    GameStartFailed("%s", what);
    Shutdown();
    return -1;
}

Window* Chooser() { return GameWindows[GwChooser]; }
Window* BoxTimeoutItem() { return MenuItem(CmdBoxTimeout); }

}  // namespace

void SimPassPumpStep() {
    PumpServicesOnly();
    FrameUpdate();
}

namespace {

int PumpStep() { return SysPumpFindsInput(); }
int FrameStep() {
    FrameUpdate();
    return 0;
}
int SimulationStep() {
    // A file command chosen in this pass runs at its end: the world does not
    // move on first, so that none of its boxes (a flock gone, a thaw, a
    // bank, an announcement) comes between the player's choice and the
    // command's own dialog or question. A new game's questions thus never
    // meet a box of the world they replace.
    if (PendingFileCommand != FileNone) return 0;
    SimStep(MainWindow, GameWindows[GwControlPanel], GameWindows[GwGraphview], &MainView, GameSpeed);
    return 0;
}
int BlinkStep() {
    ShellWindows.planetviewBlinkTick();
    return 0;
}
int FileCommandStep() {
    RunPendingFileCommand();
    return 0;
}
int ChainedCommandStep() {
    TakeChainedFileCommand();
    return 0;
}

}  // namespace

const MainLoopStep MainLoopSteps[] = {
    {"pump", PumpStep},
    {"frame", FrameStep},
    {"sim", SimulationStep},
    {"pump2", PumpStep},
    {"blink", BlinkStep},
    {"fileCommand", FileCommandStep},
    {"chainedCommand", ChainedCommandStep},
};
const int MainLoopStepCount = int(sizeof MainLoopSteps / sizeof MainLoopSteps[0]);

int MainLoopPass() {
    // Every step runs, whatever an earlier pump step found.
    int found = 0;
    for (int i = 0; i < MainLoopStepCount; ++i) found |= MainLoopSteps[i].run() != 0 ? 1 : 0;
    return found;
}

int GameStartUp() {
    ResetShell();
    Held = StartupHeld{};
    ModalBusy = 0;
    WnSubscribeFreed(ForgetFreedWindow);
    // Saves stopped part-way in an earlier run (the program killed) are put
    // right before any slot is shown or read.
    RecoverSaveFolder();

    // 1 to 4: the animation system, fonts, palette, cursors and skins.
    ShellGame.animationInitialize();
    FtLoadFont(GameFont);
    FtLoadFont(MenuFont);
    if (LoadGamePalette() != 0) return Failed("Palette resource 33 is missing from the resource file or damaged.\n");
    Held.remembered = CursorGet();
    GameCursors.arrow = CursorLoad(ArrowCursor);
    WnSetDefaultCursor(GameCursors.arrow);
    if (GameCursors.arrow) CursorSet(GameCursors.arrow);
    ChooseDifficulty(DifficultyEasy);
    LoadSkins();

    // 5: the main window, the message box's panel and the balloon.
    Rect screen = {0, ScreenWidth - 1, 0, ScreenHeight - 1};
    MainWindow = WnCreateTop(&screen, WnDefaultProc, MainWindowFlags);
    if (MainWindow == nullptr) return Failed("The main window could not be made.\n");
    WnSetText(MainWindow, "Vantrel");
    if (MainWindow->upperBar != nullptr) WnShow(MainWindow->upperBar, 0);
    DlgPreparePanel();
    BalloonCreate();
    GameWindows[GwBalloon] = Balloon.window;

    // 6: the front end, unless a file was named (or the game has none).
    if (DocumentPath[0] != 0 || ShellGame.runFrontEnd == nullptr) {
        GameViewActive = 1;
    } else {
        GameViewActive = 0;
        if (ShellGame.runFrontEnd() == 1) {
            Shutdown();
            return GameQuitInFrontEnd;
        }
    }
    WnShow(MainWindow, 1);

    // 7 and 8: the loading screen, then the tile sets under its bar.
    OpenLoadingScreen();
    UpdateLoadingBar();
    TileSetLoadProgress = UpdateLoadingBar;
    const int tileSets = LoadTileSets();
    TileSetLoadProgress = nullptr;
    if (tileSets != 0) {   // the sets freed already
        char what[128];
        std::snprintf(what, sizeof what, "Tile set resource %u is missing from the resource file or damaged.\n",
                      TileSetLoadFailure);
        return Failed(what);
    }
    Held.tileSetsLoaded = true;
    UpdateLoadingBar();

    // 9 to 13: the information windows, the control panel and the chooser.
    MakeInformationWindows();
    LoadToolCursors();
    UpdateLoadingBar();
    if (ShellMakers.buildControlPanel() != 0) {
        char what[128];
        if (ControlPanel.MissingBitmap != 0) {
            std::snprintf(what, sizeof what,
                          "Bitmap resource %u of the control panel is missing from the resource file or damaged.\n",
                          ControlPanel.MissingBitmap);
        } else {
            std::snprintf(what, sizeof what, "The control panel could not be made.\n");
        }
        return Failed(what);
    }
    GameCursors.pick = CursorLoad(PickCursor);
    GameCursors.planetview = CursorLoad(PlanetviewCursor);
    GameCursors.busy = CursorLoad(BusyCursor);
    WnSetCursor(MainWindow, GameCursors.tools[MicroviewTool]);
    ShellTools.selectTool(&MainView, 0);
    UpdateLoadingBar();

    // 14: the windows laid out, the world made.
    CascadeViews();
    GameSpeed = 0;
    GameWindows[GwAbout] = ShellMakers.aboutBox();
    GameWindows[GwDisaster] = ShellMakers.planetDisaster();
    UpdateLoadingBar();
    InitGameTables();
    UpdateLoadingBar();

    // 15 to 18: the main view set up behind the hidden main window.
    CloseLoadingScreen();
    WnShow(MainWindow, 0);
    WantedCursor = GameCursors.tools[MicroviewTool];
    FillWindowTable();
    WnSetProc(MainWindow, MainWindowProc);
    ClearMainDrag();
    StartTheView();
    if (Window* panel = GameWindows[GwControlPanel]) {
        WnRaise(panel);
        WnShow(panel, 1);
        SimWindows.drawStatusPanel(panel);
    }
    BuildMenuBar();

    // 19: the game chosen in the front end, or the file named.
    if (StartSlot != -1) {
        // A scenario's slot is read as a scenario: its file, its script started.
        if (StartSlotIsScenario) SaveKind = SaveFileScenario;
        LoadIntoMainView(StartSlot);
        SaveKind = SaveFileGame;
        StartSlot = -1;
        StartSlotIsScenario = 0;
    }
    if (DocumentPath[0] != 0) LoadIntoMainView(CommandLineSlot);

    // 20 to 22: the frame shown, the game running.
    ShowFrame();
    ShellTools.selectTool(&MainView, MicroviewTool);
    GameRunning = 1;
    CursorForceShow(1);
    ViewDirty = 0;
    WnShow(MainWindow, 1);
    WnActivate(MainWindow);
    WnFlushInput();
    if (ScenarioPosition() == 0) ShowScenarioIntroBox();
    return 0;
}

void GameShutdown() { Shutdown(); }

int32_t GameTakesCloseRequests() { return GameRunning || FrontEndRunning() ? 1 : 0; }

int GameMain(int, char**) {
    // Wired here, before the start-up, so tests that start the game up
    // themselves wire it and then put their own recorders in.
    WireGameSeams();
    const int started = GameStartUp();
    if (started != 0) return started == GameQuitInFrontEnd ? 0 : -1;
    while (GameRunning) {
        if (!MainLoopPass() && NothingDue()) SysSleepToNextFrame(SysIdleFrameMs);
    }
    GameShutdown();
    return 0;
}

const Application* GameApplication() {
    static Application application = [] {
        Application a = {GameMain};
        a.autopilotEnable = AutopilotEnable;
        a.eraseDragPreview = EraseDragPreview;
        a.structureChooser = Chooser;
        a.messageBoxTimeoutItem = BoxTimeoutItem;
        a.sound = SoundServiceEntries();
        a.takesCloseRequests = GameTakesCloseRequests;
        a.smallestHeapKilobytes = GameSmallestHeap;
        return a;
    }();
    return &application;
}

const Application* GameApplicationOnDos(const SoundEntries& sound) {
    static Application application;
    application = *GameApplication();
    application.sound = sound;
    application.smallestHeapKilobytes = GameSmallestHeapOnDos;
    return &application;
}

// What the start-up holds (GameStartUp clears it after the shell's list too).
namespace {
const PlatformStateRecord StartupRecords[] = {PLATFORM_RECORD(Held)};
}  // namespace
const PlatformModuleReset StartupStateRecords = PLATFORM_MODULE(StartupRecords, "start-up holdings");
