// Every hook of every seam table, as the real game main leaves it once the
// game runs: each routine that exists is installed, and each hook whose
// routine is not built yet still holds its do-nothing default. The table
// below names every field of every seam struct (a field added without a row
// fails the count check); when a missing window or system lands, its rows
// turn from "not built yet" into the routine, and a hook the game forgets
// to install fails here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/application.h"
#include "platform/window.h"
#include "quavr/sound_services.h"
#include "shell/about_box.h"
#include "shell/announcement.h"
#include "shell/audio_settings.h"
#include "shell/balloon.h"
#include "shell/front_end.h"
#include "shell/game.h"
#include "shell/game_audio.h"
#include "shell/game_state.h"
#include "shell/main_view_setup.h"
#include "shell/panel_hooks.h"
#include "shell/savegame/save_dialog.h"
#include "shell/savegame/save_game.h"
#include "shell/scenario_intro.h"
#include "shell/shell_routines.h"
#include "shell/shell_seams.h"
#include "shell/window_services_install.h"
#include "sim/badthings/bad_things.h"
#include "sim/history/graph_snapshot.h"
#include "sim/history/history_series.h"
#include "sim/numbers/random.h"
#include "sim/seams/dialog_boxes.h"
#include "sim/seams/disc_keep_alive.h"
#include "sim/seams/seams.h"
#include "sim/souls/gates_limbos.h"
#include "sim/structures/demolition.h"
#include "tests/e2e/e2e_support.h"
#include "view/cell_redraw.h"
#include "view/tools/control_panel.h"
#include "view/tools/drag_state.h"
#include "view/tools/map_tool_mouse.h"
#include "view/tools/panel_seams.h"
#include "view/tools/select_tool.h"
#include "view/tools/status_panel.h"
#include "view/tools/zoning.h"
#include "view/view_seams.h"
#include "windows/graphview.h"
#include "windows/planet_disaster.h"
#include "windows/window_services.h"

namespace {

using Fn = void (*)();
template <typename F>
Fn Of(F f) {
    return reinterpret_cast<Fn>(f);
}

// Every seam table at one moment.
struct Seams {
    SimAudioSeam audio;
    SimDialogSeam dialogs;
    SimMapPaintSeam paint;
    SimWindowSeam simWindows;
    SimTrackedSoulSeam tracked;
    SimDiscSeam disc;
    SimDemolitionSeam demolition;
    SimToolSeam simTools;
    SimPlanetDisasterSeam disaster;
    ViewHookSeam viewHooks;
    LimboGaugeSeam gauges;
    PanelShellSeam panelShell;
    ShellWindowMakers makers;
    ShellWindowHooks shellWindows;
    ShellToolHooks shellTools;
    ShellSavedGameHooks savedGames;
    ShellGameHooks game;
    ShellQuestionHooks questions;
    WindowShellServices services;
    Application application;
};

Seams Take() {
    const Application* running = AppGetApplication();
    return {SimAudio,   SimDialogs, SimMapPaint, SimWindows,  SimTracked,     SimDisc,         SimDemolition,
            SimTools,   SimPlanetDisaster, ViewHooks, ViewLimboGauges, PanelShell, ShellMakers, ShellWindows,
            ShellTools, ShellSavedGames, ShellGame, ShellQuestions, WindowServices,
            running != nullptr ? *running : Application{}};
}

void ResetAll() {
    SimSeamsReset();
    ViewSeamsReset();
    PanelSeamsReset();
    ShellSeamsReset();
    WindowServicesReset();
}

// What a hook must hold once the game runs:
// - Routine: that routine (installed, or the real routine as the default);
// - ByInstaller: what its installer puts there (a routine private to the
//   installer's file), which must not be the default;
// - InGameMain: something other than the default (a routine private to the
//   game main's own file, which installs it);
// - NotBuilt: the default, because the routine does not exist yet.
enum Kind { Routine, ByInstaller, InGameMain, NotBuilt };

struct Row {
    const char* name;
    Fn (*get)(const Seams&);
    Kind kind;
    Fn routine;
    void (*installer)();
};

#define HOOK(table, field) #table "." #field, [](const Seams& s) { return Of(s.table.field); }
#define IS(f) Routine, Of(f), nullptr
#define BY(i) ByInstaller, nullptr, i
#define GAME_MAIN InGameMain, nullptr, nullptr
#define NOT_BUILT NotBuilt, nullptr, nullptr

const Row kRows[] = {
    // The simulation's seams (sim/seams/seams.h).
    {HOOK(audio, playSound), BY(InstallGameAudio)},
    {HOOK(audio, loadSound), IS(LoadSound)},
    {HOOK(audio, loadAndLockSound), IS(LoadAndLockSound)},
    {HOOK(audio, unloadSound), IS(UnloadSound)},
    {HOOK(audio, playMusicTrack), IS(PlayMusicTrack)},
    {HOOK(audio, stopMusic), IS(StopMusic)},
    {HOOK(audio, fadeOutMusic), BY(InstallGameAudio)},
    {HOOK(dialogs, messageBox), IS(SimMessageBox)},
    {HOOK(dialogs, showAnnouncement), IS(SimShowAnnouncement)},
    {HOOK(dialogs, askBox), IS(SimAskBox)},
    {HOOK(paint, redrawCell), BY(MvInstallPainting)},
    {HOOK(paint, redrawMainView), BY(MvInstallPainting)},
    {HOOK(paint, presentDirty), IS(WnFlushDirty)},
    {HOOK(simWindows, drawStatusPanel), BY(InstallControlPanelHooks)},
    {HOOK(simWindows, drawYear), IS(DrawYear)},
    {HOOK(simWindows, drawSinWeightBars), IS(DrawSinWeightBars)},
    {HOOK(simWindows, microviewRefresh), NOT_BUILT},
    {HOOK(simWindows, macromanagerDrawStatus), NOT_BUILT},
    {HOOK(simWindows, takeGraphSnapshot), IS(TakeGraphSnapshot)},
    {HOOK(simWindows, recordHistory), IS(RecordHistory)},
    {HOOK(simWindows, drawGraphview), BY(GraphviewInstall)},
    {HOOK(simWindows, mapviewRefresh), NOT_BUILT},
    {HOOK(simWindows, rankProblems), NOT_BUILT},
    {HOOK(simWindows, refreshViewsAfterLoad), IS(RefreshViewsAfterLoad)},
    {HOOK(simWindows, planetviewRedraw), NOT_BUILT},
    {HOOK(simWindows, planetviewNewPlanet), NOT_BUILT},
    {HOOK(simWindows, planetviewReset), NOT_BUILT},
    {HOOK(simWindows, planetviewCenterOnSector), NOT_BUILT},
    {HOOK(simWindows, planetviewDrawLegend), NOT_BUILT},
    {HOOK(simWindows, planetviewSelectSector), NOT_BUILT},
    {HOOK(simWindows, planetviewReleaseModeButtons), NOT_BUILT},
    {HOOK(simWindows, hidePlanetDisasterReport), IS(PlanetDisasterHide)},
    {HOOK(simWindows, menuItemChecked), IS(MenuChecked)},
    {HOOK(simWindows, setMenuItemCheck), IS(SetMenuChecked)},
    {HOOK(tracked, tick), NOT_BUILT},
    {HOOK(tracked, clear), NOT_BUILT},
    {HOOK(tracked, kindsOnSegment), NOT_BUILT},
    {HOOK(tracked, walkStep), NOT_BUILT},
    {HOOK(tracked, placed), NOT_BUILT},
    {HOOK(tracked, leaveRealm), NOT_BUILT},
    {HOOK(tracked, segmentPooled), NOT_BUILT},
    {HOOK(tracked, markersRelayout), NOT_BUILT},
    {HOOK(disc, keepAliveRead), IS(DiscKeepAliveRead)},
    {HOOK(demolition, destroyStructureAt), IS(DestroyStructureAt)},
    {HOOK(simTools, holdDragPreview), IS(HoldDragPreview)},
    {HOOK(simTools, resetDragState), IS(ResetDragState)},
    {HOOK(simTools, pressToolButton), IS(PressPanelButton)},
    {HOOK(simTools, showPanelButtonPressed), IS(ShowPanelButtonPressed)},
    {HOOK(disaster, report), IS(PlanetDisasterReport)},
    {HOOK(disaster, playing), IS(PlanetDisasterPlaying)},
    {HOOK(disaster, pumpStep), GAME_MAIN},
    {HOOK(disaster, setBusyCursor), IS(SetBusyCursor)},
    // The view's seams (view/view_seams.h).
    {HOOK(viewHooks, eraseDragPreview), IS(EraseDragPreview)},
    {HOOK(viewHooks, zoneDragActive), IS(MainDragActive)},
    {HOOK(viewHooks, setScrollRange), BY(InstallMainScrollBars)},
    {HOOK(viewHooks, setScrollPosition), BY(InstallMainScrollBars)},
    {HOOK(viewHooks, releaseRotateButtons), IS(ReleaseRotateButtons)},
    {HOOK(viewHooks, syncRotateButtons), IS(SyncRotateButtons)},
    {HOOK(viewHooks, animationService), NOT_BUILT},   // the talking heads
    {HOOK(gauges, barFrame), IS(LimboBarFrame)},
    {HOOK(gauges, fillShade), IS(LimboFillShade)},
    // The control panel's (view/tools/panel_seams.h).
    {HOOK(panelShell, showBalloon), BY(InstallControlPanel)},
    {HOOK(panelShell, openSoulview), IS(OpenSoulview)},
    {HOOK(panelShell, wantCursor), BY(InstallControlPanel)},
    {HOOK(panelShell, gameSpeed), BY(InstallControlPanel)},
    // The shell's (shell/shell_seams.h).
    {HOOK(makers, soulview), NOT_BUILT},
    {HOOK(makers, mapview), NOT_BUILT},
    {HOOK(makers, planetview), NOT_BUILT},
    {HOOK(makers, helpers), NOT_BUILT},
    {HOOK(makers, macromanager), NOT_BUILT},
    {HOOK(makers, audioSettings), IS(AudioSettingsCreate)},
    {HOOK(makers, graphview), IS(CreateGraphview)},
    {HOOK(makers, microview), NOT_BUILT},
    {HOOK(makers, aboutBox), IS(AboutBoxOpen)},
    {HOOK(makers, buildControlPanel), IS(MakeControlPanel)},
    {HOOK(makers, planetDisaster), IS(PlanetDisasterCreate)},
    {HOOK(shellWindows, showHelpers), NOT_BUILT},
    {HOOK(shellWindows, macromanagerOpen), NOT_BUILT},
    {HOOK(shellWindows, planetviewToggle), NOT_BUILT},
    {HOOK(shellWindows, planetviewRedraw), NOT_BUILT},
    {HOOK(shellWindows, planetviewBlinkTick), NOT_BUILT},
    {HOOK(shellWindows, planetviewRotateTick), NOT_BUILT},
    {HOOK(shellWindows, refreshGraphview), IS(RefreshGraphview)},
    {HOOK(shellWindows, soulviewRedraw), NOT_BUILT},
    {HOOK(shellWindows, openSoulview), NOT_BUILT},
    {HOOK(shellWindows, microviewOpenAt), NOT_BUILT},
    {HOOK(shellWindows, creditsRunning), IS(CreditsRunningNow)},
    {HOOK(shellWindows, creditsTick), IS(CreditsTick)},
    {HOOK(shellTools, currentTool), BY(InstallControlPanel)},
    {HOOK(shellTools, selectTool), BY(InstallControlPanel)},
    {HOOK(shellTools, mapToolMouse), IS(MapToolMouse)},
    {HOOK(shellTools, zoneRect), IS(ZoneRect)},
    {HOOK(savedGames, saveDialog), IS(SaveGameDialogOpen)},
    {HOOK(savedGames, loadDialog), IS(LoadGameDialogOpen)},
    {HOOK(savedGames, deleteDialog), IS(DeleteGameDialogOpen)},
    {HOOK(savedGames, loadReadGame), IS(LoadIntoMainView)},
    {HOOK(savedGames, saveWriteGame), IS(SaveFromMainView)},
    {HOOK(savedGames, scenarioPosition), IS(ScenarioPosition)},
    {HOOK(savedGames, scenarioIntroBox), IS(ShowScenarioIntroBox)},
    {HOOK(savedGames, loadDialogAtStart), IS(LoadGameDialogOpenAtStart)},
    {HOOK(game, animationInitialize), NOT_BUILT},   // the talking heads
    {HOOK(game, animationShutdown), NOT_BUILT},
    {HOOK(game, runFrontEnd), IS(RunFrontEnd)},
    {HOOK(game, startTutorial), NOT_BUILT},
    {HOOK(game, allowAdvisorSpeech), NOT_BUILT},
    {HOOK(game, startBadThing), IS(StartBadThing)},
    {HOOK(game, checkEasterEggKeys), IS(CheckEasterEggKeys)},
    {HOOK(game, stopSpeech), IS(StopSpeech)},
    {HOOK(game, stopSound), IS(StopSound)},
    {HOOK(game, musicPoll), IS(MusicPoll)},
    {HOOK(game, playMusicTrack), IS(PlayMusicTrack)},
    {HOOK(game, playSpeech), IS(PlaySpeech)},
    {HOOK(game, speechPlaying), IS(SpeechPlaying)},
    {HOOK(game, stopAdvisorSpeech), IS(StopSpeech)},
    {HOOK(questions, ask), IS(AskWithMessageBox)},
    // The information windows' services (windows/window_services.h).
    {HOOK(services, styleTitle), IS(StyleWindowTitle)},
    {HOOK(services, showBalloon), IS(ShowBalloon)},
    {HOOK(services, menuChecked), IS(MenuChecked)},
    {HOOK(services, planetview), BY(InstallWindowServices)},
    {HOOK(services, playDisasterAnimation), BY(InstallWindowServices)},
    {HOOK(services, disasterAnimationPlaying), BY(InstallWindowServices)},
    {HOOK(services, stopDisasterAnimation), BY(InstallWindowServices)},
    // The application the platform runs (platform/application.h).
    {HOOK(application, main), IS(GameMain)},
    {HOOK(application, autopilotEnable), NOT_BUILT},   // the tutorials
    {HOOK(application, eraseDragPreview), GAME_MAIN},
    {HOOK(application, structureChooser), GAME_MAIN},
    {HOOK(application, messageBoxTimeoutItem), GAME_MAIN},
    {HOOK(application, sound.initialize), IS(SoIntialize)},
    {HOOK(application, sound.shutdown), IS(SoShutdown)},
    {HOOK(application, sound.pause), IS(SoPause)},
    {HOOK(application, sound.resume), IS(SoResume)},
    {HOOK(application, sound.service), IS(SoService)},
    {HOOK(application, takesCloseRequests), IS(GameTakesCloseRequests)},
};

#undef HOOK
#undef IS
#undef BY
#undef GAME_MAIN
#undef NOT_BUILT

// The rows of a table (its name before the dot) against its number of
// hooks: every field of every struct has its row.
size_t RowsOf(const char* table) {
    size_t n = 0;
    const size_t length = std::strlen(table);
    for (const Row& row : kRows) n += std::strncmp(row.name, table, length) == 0 && row.name[length] == '.';
    return n;
}

template <typename T>
constexpr size_t HooksIn() {
    static_assert(sizeof(T) % sizeof(Fn) == 0, "a seam table holds function pointers only");
    return sizeof(T) / sizeof(Fn);
}

struct Started : ScriptedPlayer {
    bool seen = false;
    Seams seams = {};
};

TEST(SeamsInstalledTest, TheTableNamesEveryHookOfEverySeam) {
    const struct {
        const char* table;
        size_t hooks;
    } tables[] = {
        {"audio", HooksIn<SimAudioSeam>()},          {"dialogs", HooksIn<SimDialogSeam>()},
        {"paint", HooksIn<SimMapPaintSeam>()},       {"simWindows", HooksIn<SimWindowSeam>()},
        {"tracked", HooksIn<SimTrackedSoulSeam>()},  {"disc", HooksIn<SimDiscSeam>()},
        {"demolition", HooksIn<SimDemolitionSeam>()}, {"simTools", HooksIn<SimToolSeam>()},
        {"disaster", HooksIn<SimPlanetDisasterSeam>()}, {"viewHooks", HooksIn<ViewHookSeam>()},
        {"gauges", HooksIn<LimboGaugeSeam>()},       {"panelShell", HooksIn<PanelShellSeam>()},
        {"makers", HooksIn<ShellWindowMakers>()},    {"shellWindows", HooksIn<ShellWindowHooks>()},
        {"shellTools", HooksIn<ShellToolHooks>()},   {"savedGames", HooksIn<ShellSavedGameHooks>()},
        {"game", HooksIn<ShellGameHooks>()},         {"questions", HooksIn<ShellQuestionHooks>()},
        {"services", HooksIn<WindowShellServices>()}, {"application", HooksIn<Application>()},
    };
    size_t all = 0;
    for (const auto& t : tables) {
        EXPECT_EQ(RowsOf(t.table), t.hooks) << t.table << ": a hook without its row, or a row too many";
        all += t.hooks;
    }
    EXPECT_EQ(all, sizeof kRows / sizeof kRows[0]);
}

TEST(SeamsInstalledTest, TheRealGameMainInstallsEveryHookWhoseRoutineHasLanded) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    RandomSetSeed(3);
    ResetAll();
    Seams defaults = Take();
    defaults.application = Application{};   // what a program leaves unset
    // What each installer puts in a table of defaults.
    std::vector<Fn> byInstaller;
    for (const Row& row : kRows) {
        Fn expected = nullptr;
        if (row.kind == ByInstaller) {
            ResetAll();
            row.installer();
            expected = row.get(Take());
        }
        byInstaller.push_back(expected);
    }
    ResetAll();

    Started player;
    player.steps = {
        [&player] {
            if (!GameRunning) return false;
            player.seams = Take();
            player.seen = true;
            HlClose();
            return true;
        },
        [] { return ConfirmQuit(); },
    };
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    ResetAll();
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    ASSERT_TRUE(player.seen) << "the game never ran";

    const Seams& now = player.seams;
    for (size_t i = 0; i < sizeof kRows / sizeof kRows[0]; ++i) {
        const Row& row = kRows[i];
        const Fn held = row.get(now), initial = row.get(defaults);
        switch (row.kind) {
        case Routine:
            EXPECT_EQ(held, row.routine) << row.name << " does not hold its routine";
            break;
        case ByInstaller:
            EXPECT_NE(byInstaller[i], initial) << row.name << ": its installer does not set it";
            EXPECT_EQ(held, byInstaller[i]) << row.name << " does not hold what its installer sets";
            break;
        case InGameMain:
            EXPECT_NE(held, nullptr) << row.name << " is not installed";
            EXPECT_NE(held, initial) << row.name << " is not installed";
            break;
        case NotBuilt:
            EXPECT_EQ(held, initial) << row.name
                                     << " is installed now: name its routine in this table instead of \"not built\"";
            break;
        }
    }
}

}  // namespace
