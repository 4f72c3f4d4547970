// Every hook of every seam table, as the real game main leaves it once the
// game runs. What the game installs comes from its one wiring table
// (GameSeamWires): each of its slots must hold its routine. The rest are
// named here: hooks whose default is the real routine, and hooks whose
// routine is not built yet, which must still hold their do-nothing default.
// Together they name every field of every seam struct (a field added
// without a wiring entry or a row fails the count check); when a missing
// window or system lands, its row here turns into an entry of the wiring.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "advisors/advisors_seams.h"
#include "advisors/tutorial/autopilot.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/windows/window.h"
#include "quavr/sound_services.h"
#include "shell/about/about_box.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/seams/game_wiring.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/history/graph_snapshot.h"
#include "sim/history/history_series.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/structures/demolition.h"
#include "sim/tracked/tracked_souls.h"
#include "sim/year/new_world.h"
#include "sim/year/passes.h"
#include "tests/e2e/e2e_support.h"
#include "view/tools/control_panel.h"
#include "view/tools/panel_seams.h"
#include "view/view_seams.h"
#include "windows/graphview/graphview.h"
#include "windows/mapview/macromanager.h"
#include "windows/mapview/mapview.h"
#include "windows/microview/microview.h"
#include "windows/planetview/planet_disaster.h"
#include "windows/soulview/soulview.h"
#include "windows/shared/window_services.h"

namespace {

using Fn = void (*)();
template <typename F>
Fn Of(F f) {
    return reinterpret_cast<Fn>(f);
}

// Every seam table at one moment, each member named as the table.
struct Seams {
    SimAudioSeam SimAudio;
    SimDialogSeam SimDialogs;
    SimMapPaintSeam SimMapPaint;
    SimWindowSeam SimWindows;
    SimTrackedSoulSeam SimTracked;
    SimDiscSeam SimDisc;
    SimDemolitionSeam SimDemolition;
    SimToolSeam SimTools;
    SimPlanetDisasterSeam SimPlanetDisaster;
    SimWorldHooks SimWorld;
    TrackedSoulViewSeam TrackedView;
    ViewHookSeam ViewHooks;
    PanelShellSeam PanelShell;
    ShellWindowMakers ShellMakers;
    ShellWindowHooks ShellWindows;
    ShellToolHooks ShellTools;
    ShellGameHooks ShellGame;
    ShellQuestionHooks ShellQuestions;
    WindowShellServices WindowServices;
    AdvisorsHookSeam AdvisorsHooks;
    MicroviewSeam MicroviewHooks;
    Application application;
};

Seams Take() {
    const Application* running = AppGetApplication();
    return {::SimAudio,    ::SimDialogs,   ::SimMapPaint,  ::SimWindows,     ::SimTracked,
            ::SimDisc,     ::SimDemolition, ::SimTools,    ::SimPlanetDisaster, ::SimWorld,    ::TrackedView,
            ::ViewHooks,   ::PanelShell,   ::ShellMakers,  ::ShellWindows,   ::ShellTools,
            ::ShellGame, ::ShellQuestions, ::WindowServices, ::AdvisorsHooks, ::MicroviewHooks,
            running != nullptr ? *running : Application{}};
}

void ResetAll() {
    SimSeamsReset();
    SimPassesReset();
    TrackedViewReset();
    ViewSeamsReset();
    PanelSeamsReset();
    ShellSeamsReset();
    WindowServicesReset();
    AdvisorsSeamsReset();
    MicroviewHooksReset();
}

// What every slot of the wiring holds now.
std::vector<SeamRoutine> Wired() {
    std::vector<SeamRoutine> held;
    for (int i = 0; i < GameSeamWireCount; ++i) held.push_back(GameSeamWires[i].held());
    return held;
}

// What a hook the wiring leaves alone must hold once the game runs:
// - Routine: that routine, its default;
// - InGameMain: something other than the default (the application's items,
//   private to the game main's file);
// - NotBuilt: the default, because the routine does not exist yet.
enum Kind { Routine, InGameMain, NotBuilt };

struct Row {
    const char* name;
    Fn (*get)(const Seams&);
    Kind kind;
    Fn routine;
};

#define HOOK(table, field) #table "." #field, [](const Seams& s) { return Of(s.table.field); }
#define IS(f) Routine, Of(f)
#define GAME_MAIN InGameMain, nullptr
#define NOT_BUILT NotBuilt, nullptr

const Row kRows[] = {
    // The simulation's seams (sim/seams/seams.h).
    {HOOK(SimWindows, takeGraphSnapshot), IS(TakeGraphSnapshot)},
    {HOOK(SimWindows, recordHistory), IS(RecordHistory)},
    {HOOK(SimDemolition, destroyStructureAt), IS(DestroyStructureAt)},
    {HOOK(SimWorld, newWorld), IS(NewWorld)},
    // The view's seams (view/view_seams.h).
    // The shell's (shell/seams/shell_seams.h).
    {HOOK(ShellMakers, soulview), IS(SoulviewMake)},
    {HOOK(ShellMakers, mapview), IS(MapviewMake)},
    {HOOK(ShellMakers, macromanager), IS(MacromanagerCreate)},
    {HOOK(ShellMakers, graphview), IS(CreateGraphview)},
    {HOOK(ShellMakers, microview), IS(MicroviewMake)},
    {HOOK(ShellMakers, aboutBox), IS(AboutBoxOpen)},
    {HOOK(ShellMakers, planetDisaster), IS(PlanetDisasterCreate)},
    {HOOK(ShellWindows, macromanagerOpen), IS(MacromanagerOpen)},
    {HOOK(ShellWindows, refreshGraphview), IS(RefreshGraphview)},
    {HOOK(ShellWindows, soulviewRedraw), IS(SoulviewRedraw)},
    {HOOK(ShellWindows, openSoulview), IS(SoulviewOpen)},
    {HOOK(ShellWindows, microviewOpenAt), IS(MicroviewOpenOnTile)},
    {HOOK(ShellWindows, creditsRunning), IS(CreditsRunningNow)},
    {HOOK(ShellWindows, creditsTick), IS(CreditsTick)},
    {HOOK(ShellQuestions, ask), IS(AskWithMessageBox)},
    // The application the platform runs (platform/app/application.h).
    {HOOK(application, main), IS(GameMain)},
    {HOOK(application, autopilotEnable), IS(AutopilotEnable)},
    {HOOK(application, eraseDragPreview), IS(EraseDragPreview)},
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
#undef GAME_MAIN
#undef NOT_BUILT

// The rows and wiring entries of a table (its name before the dot) against
// its number of hooks: every field of every struct is named once.
bool OfTable(const char* name, const char* table) {
    const size_t length = std::strlen(table);
    return std::strncmp(name, table, length) == 0 && name[length] == '.';
}

size_t NamesOf(const char* table) {
    size_t n = 0;
    for (const Row& row : kRows) n += OfTable(row.name, table);
    for (int i = 0; i < GameSeamWireCount; ++i) n += OfTable(GameSeamWires[i].name, table);
    return n;
}

template <typename T>
constexpr size_t HooksIn() {
    static_assert(sizeof(T) % sizeof(Fn) == 0, "a seam table holds function pointers only");
    return sizeof(T) / sizeof(Fn);
}

// The application's hooks: its fields before its smallest heap, a number
// that stands last.
constexpr size_t ApplicationHooks = offsetof(Application, smallestHeapKilobytes) / sizeof(Fn);
static_assert(sizeof(Application) == (ApplicationHooks + 1) * sizeof(Fn),
              "the application's hooks stand before its smallest heap, the one field that is no hook");

struct Started : ScriptedPlayer {
    bool seen = false;
    Seams seams = {};
    std::vector<SeamRoutine> wired;
};

TEST(SeamsInstalledTest, TheWiringAndTheRowsNameEveryHookOfEverySeamOnce) {
    const struct {
        const char* table;
        size_t hooks;
    } tables[] = {
        {"SimAudio", HooksIn<SimAudioSeam>()},
        {"SimDialogs", HooksIn<SimDialogSeam>()},
        {"SimMapPaint", HooksIn<SimMapPaintSeam>()},
        {"SimWindows", HooksIn<SimWindowSeam>()},
        {"SimTracked", HooksIn<SimTrackedSoulSeam>()},
        {"SimDisc", HooksIn<SimDiscSeam>()},
        {"SimDemolition", HooksIn<SimDemolitionSeam>()},
        {"SimTools", HooksIn<SimToolSeam>()},
        {"SimPlanetDisaster", HooksIn<SimPlanetDisasterSeam>()},
        {"SimWorld", HooksIn<SimWorldHooks>()},
        {"TrackedView", HooksIn<TrackedSoulViewSeam>()},
        {"ViewHooks", HooksIn<ViewHookSeam>()},
        {"PanelShell", HooksIn<PanelShellSeam>()},
        {"ShellMakers", HooksIn<ShellWindowMakers>()},
        {"ShellWindows", HooksIn<ShellWindowHooks>()},
        {"ShellTools", HooksIn<ShellToolHooks>()},
        {"ShellGame", HooksIn<ShellGameHooks>()},
        {"ShellQuestions", HooksIn<ShellQuestionHooks>()},
        {"WindowServices", HooksIn<WindowShellServices>()},
        {"AdvisorsHooks", HooksIn<AdvisorsHookSeam>()},
        {"MicroviewHooks", HooksIn<MicroviewSeam>()},
        {"application", ApplicationHooks},
    };
    size_t all = 0;
    for (const auto& t : tables) {
        EXPECT_EQ(NamesOf(t.table), t.hooks) << t.table << ": a hook without its row or wiring, or one too many";
        all += t.hooks;
    }
    EXPECT_EQ(all, sizeof kRows / sizeof kRows[0] + size_t(GameSeamWireCount)) << "a name outside these tables";
    std::set<std::string> names;
    for (const Row& row : kRows) EXPECT_TRUE(names.insert(row.name).second) << row.name << " named twice";
    for (int i = 0; i < GameSeamWireCount; ++i) {
        EXPECT_TRUE(names.insert(GameSeamWires[i].name).second) << GameSeamWires[i].name << " named twice";
    }
}

TEST(SeamsInstalledTest, TheRealGameMainInstallsEveryEntryOfItsWiring) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    RandomSetSeed(3);
    ResetAll();
    Seams defaults = Take();
    defaults.application = Application{};   // what a program leaves unset
    const std::vector<SeamRoutine> unwired = Wired();

    Started player;
    player.steps = {
        [&player] {
            if (!GameRunning) return false;
            player.seams = Take();
            player.wired = Wired();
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

    // Every slot of the wiring holds its routine, which is not the default.
    ASSERT_EQ(player.wired.size(), size_t(GameSeamWireCount));
    for (int i = 0; i < GameSeamWireCount; ++i) {
        const SeamWire& w = GameSeamWires[i];
        EXPECT_NE(w.routine, nullptr) << w.name;
        EXPECT_NE(w.routine, unwired[size_t(i)]) << w.name << ": its routine is the default; name it as a row";
        EXPECT_EQ(player.wired[size_t(i)], w.routine) << w.name << " does not hold its routine";
    }
    // The hooks the wiring leaves alone.
    const Seams& now = player.seams;
    for (const Row& row : kRows) {
        const Fn held = row.get(now), initial = row.get(defaults);
        switch (row.kind) {
        case Routine:
            EXPECT_EQ(held, row.routine) << row.name << " does not hold its routine";
            break;
        case InGameMain:
            EXPECT_NE(held, nullptr) << row.name << " is not installed";
            EXPECT_NE(held, initial) << row.name << " is not installed";
            break;
        case NotBuilt:
            EXPECT_EQ(held, initial) << row.name
                                     << " is installed now: wire its routine in the game instead of \"not built\"";
            break;
        }
    }
}

}  // namespace
