// The main loop's pace at each tempo: the real game main (GameApplication)
// on the headless host, started on a busy world, the tempo chosen from the
// menu, and the virtual clock following the wall clock (each idle of the loop
// moves it on by the wall time elapsed). The busy world is the simulation
// harness's growing world after 60 years, written as a saved game and named
// on the game's command line (a run with a file never enters the front end):
// a player at the fastest tempo runs a full world, not an empty one. The
// figure is simulated years per wall second over whole years (year end to
// year end), as a ratio to what the scheduler's deadlines allow at that
// tempo: the last phase of a year may start only 10 steps of 400 ms (tempo 2)
// or 800 ms (tempo 3) after the previous year end. At tempo 1 no phase waits,
// so the bound is the cost of a pass itself: there the figure is the share of
// the pass's time that goes to the simulation step. The shares are taken
// from inside the running game's idle hook by running the game's own table of
// pass steps (MainLoopSteps), each step between two clock reads, and are
// reported by the steps' names.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/year_span.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_image.h"
#include "shell/seams/shell_seams.h"
#include "sim/world/realm.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "view/map_view.h"

namespace {

using WallClock = PaceClock;

// Milliseconds one step of the phase gates lasts at a tempo (0 at tempo 1).
uint32_t GateStepMs(int tempo) { return uint32_t(tempo * 5 - 5) * 80; }
// The last phase of the year waits 10 steps after the previous year end.
const int YearGateSteps = 10;

// Two years at the slowest tempo take 16 s and more.
const double MaxRunSeconds = 120;

enum Stage { WaitForGame, Measuring, Quitting };

// The busy world: the harness's growing world after this many years, and
// the souls each realm must hold then and once the game has loaded it.
const int BusyYears = 60;
const uint32_t BusySouls = 5000;

// Room for the pass's steps (MainLoopStepCount must fit).
const int MaxSteps = 16;

struct PaceRun {
    int tempo = 1;
    double minSeconds = 2.0;   // the measured span: at least this, and whole years
    int minYears = 1;
    Stage stage = WaitForGame;
    WallClock::time_point wallStart;
    uint32_t clockStart = 0;
    YearSpan years;
    int idles = 0;
    uint32_t hellSouls = 0, heavenSouls = 0;   // as the game loaded them
    // The timed passes (tempo 1): seconds in each step of MainLoopSteps.
    bool timePasses = false;
    double stepSeconds[MaxSteps] = {};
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
    const int presentsBefore = HlPresentCount();
    const WallClock::time_point start = WallClock::now();
    while (SecondsSince(start) < 1.0) {
        FollowWallClock(r);
        for (int i = 0; i < MainLoopStepCount; ++i) {
            const auto before = WallClock::now();
            MainLoopSteps[i].run();
            r.stepSeconds[i] += std::chrono::duration<double>(WallClock::now() - before).count();
        }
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
        r.hellSouls = HellRealm.TotalSouls;
        r.heavenSouls = HeavenRealm.TotalSouls;
        r.wallStart = WallClock::now();
        r.clockStart = HlTime();
        WnPostEvent(MainWindow, MenuItem(CmdDemonicallyFast + r.tempo - 1), MsgMenuCommand,
                    CmdDemonicallyFast + r.tempo - 1, 0);
        r.years.Begin(GameYear);
        r.stage = Measuring;
        return;
    case Measuring:
        if (!r.years.YearEnded(GameYear)) return;
        if (r.years.seconds < r.minSeconds || int(r.years.Years()) < r.minYears) return;
        if (r.timePasses) TimePasses(r);
        r.stage = Quitting;
        HlClose();
        return;
    case Quitting:
        ConfirmQuit();
        return;
    }
}

// The harness's growing world run BusyYears years and written as a saved
// game at `path`; false (with why) when a year did not end, the world is
// not busy, or the file could not be written. The harness is stopped before
// the game runs: the game starts its own world and loads the file.
bool WriteBusyWorld(const std::string& path, const char** why) {
    SimHarness h;
    HarnessStart(h, 50000000);
    HarnessBuildGrowingWorld(h);
    h.keepRecords = false;
    bool ran = true;
    for (int year = 0; year < BusyYears && ran; ++year) ran = HarnessRunYear(1);
    const bool busy = HellRealm.TotalSouls > BusySouls && HeavenRealm.TotalSouls > BusySouls;
    std::vector<uint8_t> image;
    if (ran && busy) image = BuildSaveImage(SaveHeader{});
    HarnessStop();
    if (!ran || !busy) {
        *why = !ran ? "a year of the busy world did not end" : "the busy world is not busy";
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    bool written = f != nullptr && std::fwrite(image.data(), 1, image.size(), f) == image.size();
    if (f != nullptr && std::fclose(f) != 0) written = false;
    if (!written) *why = "the busy world's file could not be written";
    return written;
}

// One run of the game at a tempo, on the busy world or (busy false) on a new
// world from the front end; false (and the benchmark skipped) when it did
// not end normally.
bool RunAtTempo(benchmark::State& state, PaceRun& r, bool busy) {
    char folder[] = "/tmp/vntrl-pace-XXXXXX";
    std::string path;
    if (busy) {
        if (mkdtemp(folder) == nullptr) {
            state.SkipWithError("no temporary folder for the busy world");
            return false;
        }
        path = std::string(folder) + "/busy.vnf";
        const char* why = "";
        if (!WriteBusyWorld(path, &why)) {
            std::remove(path.c_str());
            rmdir(folder);
            state.SkipWithError(why);
            return false;
        }
    }
    if (!UseGeneratedResources()) {
        state.SkipWithError("the generated resource file is missing");
        return false;
    }
    if (busy) HlSetCommandLine(path.c_str());
    const TrappedRun run = RunTrapped(GameApplication(), PaceIdle, &r);
    if (busy) {
        std::remove(path.c_str());
        rmdir(folder);
    }
    if (run.exited != 0 || run.result != 0 || r.stage != Quitting) {
        state.SkipWithError("the game did not run its years and quit");
        return false;
    }
    if (busy && (r.hellSouls <= BusySouls || r.heavenSouls <= BusySouls)) {
        state.SkipWithError("the game did not load the busy world");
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
    if (MainLoopStepCount > MaxSteps) return;
    double total = 0, sim = 0;
    for (int i = 0; i < MainLoopStepCount; ++i) {
        total += r.stepSeconds[i];
        if (std::string(MainLoopSteps[i].name) == "sim") sim = r.stepSeconds[i];
    }
    if (total <= 0 || r.passes == 0) return;
    state.counters["simShare"] = sim / total;
    for (int i = 0; i < MainLoopStepCount; ++i) {
        state.counters[std::string("share:") + MainLoopSteps[i].name] = r.stepSeconds[i] / total;
    }
    state.counters["us/pass"] = 1e6 * total / double(r.passes);
    state.counters["presents/pass"] = double(r.presents) / double(r.passes);
    state.counters["souls"] = double(r.hellSouls) + double(r.heavenSouls);
}

void RunPace(benchmark::State& state, bool busy) {
    for (auto _ : state) {
        PaceRun r;
        r.tempo = int(state.range(0));
        r.minSeconds = r.tempo == 1 ? 2.0 : 0.0;
        r.minYears = r.tempo == 1 ? 1 : 2;
        r.timePasses = r.tempo == 1;
        if (MainLoopStepCount > MaxSteps) {
            state.SkipWithError("the pass has more steps than the benchmark has room for");
            return;
        }
        if (!RunAtTempo(state, r, busy)) return;
        const double years = double(r.years.Years());
        state.SetIterationTime(r.years.seconds / years);
        Report(state, r, years / r.years.seconds);
    }
}

// Tempo 2 and 3: years per second over the scheduler's bound (goal: 1, the
// deadlines are the only wait). Tempo 1: the simulation step's share of a
// pass (goal: the pass costs little beyond the simulation itself). On the
// busy world.
void BM_GamePace_GoalSchedulerPace(benchmark::State& state) { RunPace(state, true); }
BENCHMARK(BM_GamePace_GoalSchedulerPace)
    ->ArgName("tempo")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Side case: tempo 1 on a new world from the front end, where the simulation
// has almost nothing to do: the pass's cost beside a nearly empty step.
void BM_GamePace_NewWorld(benchmark::State& state) { RunPace(state, false); }
BENCHMARK(BM_GamePace_NewWorld)->ArgName("tempo")->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
