// The main loop's pace at each tempo: the real game main (GameApplication)
// on the headless host, a new game started from the front end, the tempo
// chosen from the menu, and the virtual clock following the wall clock (each
// idle of the loop moves it on by the wall time elapsed). The figure is
// simulated years per wall second over whole years (year end to year end),
// as a ratio to what the scheduler's deadlines allow at that tempo: the last
// phase of a year may start only 10 steps of 400 ms (tempo 2) or 800 ms
// (tempo 3) after the previous year end. At tempo 1 no phase waits, so the
// bound is the cost of a pass itself: there the figure is the share of the
// pass's time that goes to the simulation step, the rest being the frame
// update (and its drawing), the pump (window painting and presenting
// included) and the pass's small steps after the second pump. The shares
// are taken by running the pass's steps, in MainLoopPass's order, each
// between two clock reads, from inside the running game's idle hook.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/windows/window.h"
#include "shell/main_loop/file_commands.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_seams.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "view/map_view.h"

namespace {

using WallClock = std::chrono::steady_clock;

double SecondsSince(WallClock::time_point then) {
    return std::chrono::duration<double>(WallClock::now() - then).count();
}

// Milliseconds one step of the phase gates lasts at a tempo (0 at tempo 1).
uint32_t GateStepMs(int tempo) { return uint32_t(tempo * 5 - 5) * 80; }
// The last phase of the year waits 10 steps after the previous year end.
const int YearGateSteps = 10;

// Two years at the slowest tempo take 16 s and more.
const double MaxRunSeconds = 120;

enum Stage { WaitForGame, WaitForYearEnd, Measuring, Quitting };

struct PaceRun {
    int tempo = 1;
    double minSeconds = 2.0;   // the measured span: at least this, and whole years
    int minYears = 1;
    Stage stage = WaitForGame;
    WallClock::time_point wallStart;
    uint32_t clockStart = 0;
    WallClock::time_point spanStart;
    uint32_t yearStart = 0, lastYear = 0;
    double spanSeconds = 0;
    int idles = 0;
    // The timed passes (tempo 1).
    bool timePasses = false;
    double pump = 0, frame = 0, sim = 0, after = 0;
    long passes = 0;
    int presents = 0;
};

// The virtual clock moved on to the wall time elapsed since the game ran;
// the periodic callback runs for every period passed, as on a real clock.
void FollowWallClock(const PaceRun& r) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::now() - r.wallStart).count();
    const uint32_t target = r.clockStart + uint32_t(elapsed);
    if (target > HlTime()) HlAdvance(target - HlTime());
}

// Passes of the main loop, each of its steps timed, for about a second.
void TimePasses(PaceRun& r) {
    Window* panel = GameWindows[GwControlPanel];
    Window* graph = GameWindows[GwGraphview];
    const int presentsBefore = HlPresentCount();
    const WallClock::time_point start = WallClock::now();
    while (SecondsSince(start) < 1.0) {
        FollowWallClock(r);
        const auto t0 = WallClock::now();
        PumpMessages();
        const auto t1 = WallClock::now();
        FrameUpdate();
        const auto t2 = WallClock::now();
        SimStep(MainWindow, panel, graph, &MainView, GameSpeed);
        const auto t3 = WallClock::now();
        PumpMessages();
        const auto t4 = WallClock::now();
        ShellWindows.planetviewBlinkTick();
        RunPendingFileCommand();
        TakeChainedFileCommand();
        const auto t5 = WallClock::now();
        using D = std::chrono::duration<double>;
        r.pump += D(t1 - t0).count() + D(t4 - t3).count();
        r.frame += D(t2 - t1).count();
        r.sim += D(t3 - t2).count();
        r.after += D(t5 - t4).count();
        ++r.passes;
    }
    r.presents = HlPresentCount() - presentsBefore;
}

void PaceIdle(void* user) {
    PaceRun& r = *static_cast<PaceRun*>(user);
    // The loop never got there: fail, do not hang.
    if (r.stage != WaitForGame && SecondsSince(r.wallStart) > MaxRunSeconds) HostExit(99);
    if (r.stage == WaitForGame && ++r.idles > 1000000) HostExit(99);
    if (r.stage != WaitForGame) FollowWallClock(r);
    switch (r.stage) {
    case WaitForGame:
        if (!GameRunning || MainWindow == nullptr) return;
        r.wallStart = WallClock::now();
        r.clockStart = HlTime();
        WnPostEvent(MainWindow, MenuItem(CmdDemonicallyFast + r.tempo - 1), MsgMenuCommand,
                    CmdDemonicallyFast + r.tempo - 1, 0);
        r.lastYear = GameYear;
        r.stage = WaitForYearEnd;
        return;
    case WaitForYearEnd:
        if (GameYear == r.lastYear) return;
        r.spanStart = WallClock::now();
        r.yearStart = r.lastYear = GameYear;
        r.stage = Measuring;
        return;
    case Measuring:
        if (GameYear == r.lastYear) return;
        r.lastYear = GameYear;
        r.spanSeconds = SecondsSince(r.spanStart);
        if (r.spanSeconds < r.minSeconds || int(r.lastYear - r.yearStart) < r.minYears) return;
        if (r.timePasses) TimePasses(r);
        r.stage = Quitting;
        HlClose();
        return;
    case Quitting:
        ConfirmQuit();
        return;
    }
}

// One run of the game at a tempo; false (and the benchmark skipped) when it
// did not end normally.
bool RunAtTempo(benchmark::State& state, PaceRun& r) {
    if (!UseGeneratedResources()) {
        state.SkipWithError("the generated resource file is missing");
        return false;
    }
    const TrappedRun run = RunTrapped(GameApplication(), PaceIdle, &r);
    if (run.exited != 0 || run.result != 0 || r.stage != Quitting) {
        state.SkipWithError("the game did not run its years and quit");
        return false;
    }
    return true;
}

void Report(benchmark::State& state, const PaceRun& r, double yearsPerSecond) {
    state.counters["years/s"] = yearsPerSecond;
    if (r.tempo != 1) {
        const double bound = 1000.0 / double(YearGateSteps * GateStepMs(r.tempo));
        state.counters["bound"] = bound;
        state.counters["ofBound"] = yearsPerSecond / bound;
        return;
    }
    const double total = r.pump + r.frame + r.sim + r.after;
    if (total <= 0 || r.passes == 0) return;
    state.counters["simShare"] = r.sim / total;
    state.counters["frameShare"] = r.frame / total;
    state.counters["pumpShare"] = r.pump / total;
    state.counters["afterShare"] = r.after / total;
    state.counters["us/pass"] = 1e6 * total / double(r.passes);
    state.counters["presents/pass"] = double(r.presents) / double(r.passes);
}

// Tempo 2 and 3: years per second over the scheduler's bound (goal: 1, the
// deadlines are the only wait). Tempo 1: the simulation step's share of a
// pass (goal: the pass costs little beyond the simulation itself).
void BM_GamePace_GoalSchedulerPace(benchmark::State& state) {
    for (auto _ : state) {
        PaceRun r;
        r.tempo = int(state.range(0));
        r.minSeconds = r.tempo == 1 ? 2.0 : 0.0;
        r.minYears = r.tempo == 1 ? 1 : 2;
        r.timePasses = r.tempo == 1;
        if (!RunAtTempo(state, r)) return;
        const double years = double(r.lastYear - r.yearStart);
        state.SetIterationTime(r.spanSeconds / years);
        Report(state, r, years / r.spanSeconds);
    }
}
BENCHMARK(BM_GamePace_GoalSchedulerPace)
    ->ArgName("tempo")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
