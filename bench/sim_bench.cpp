// Simulated years per second of the headless simulation harness: the year
// scheduler with the stand-in passes, the judgement of the dead and the
// bucket draw-down; and the growing world, started from a new world, with
// every real pass (the planet's totals, deaths and judgement, migration and
// growth among them), zone growth and the trains on the 125 ms tick. Phase gates are not waited for: the
// harness moves the virtual clock to each gate, or (the growing world, at
// speed 1, where no phase waits) by one frame per step.
#include <benchmark/benchmark.h>

#include "sim/planet/planet_sector.h"
#include "sim/sim_reset.h"
#include "sim/year/new_world.h"
#include "sim/world/realm.h"
#include "tests/sim/harness/sim_harness.h"

namespace {

void SetUpWorld(SimHarness& h, bool judge) {
    HarnessStart(h, 9999999);
    h.keepRecords = false;
    h.gateSouls = 250000;
    h.garnished = 100;
    h.lostSouls = 2000;
    h.wages = 40000;
    if (judge) {
        // About 2,000 judgement batches a year over every belief group.
        for (int g = 0; g < 16; ++g) h.dead.push_back({g * 3, g * 2, g, 50, 120});
        for (int x = 0; x < PlanetColumns; ++x) {
            for (int y = 0; y < PlanetRows; ++y) {
                for (int k = 0; k < 7; ++k) PlanetSectors[x][y].balance[k] = static_cast<int8_t>((x * 7 + y * 3 + k * 11) % 60 - 30);
            }
        }
    }
}

void SimulatedYears(benchmark::State& state, bool judge) {
    SimHarness h;
    SetUpWorld(h, judge);
    const int speed = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!HarnessRunYear(speed)) {
            state.SkipWithError("a year did not end");
            break;
        }
    }
    if (h.failedYearEnds != 0) state.SkipWithError("a year end did not balance");
    state.counters["years/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    HarnessStop();
}

void BM_SimYearsStandIns(benchmark::State& state) { SimulatedYears(state, false); }
void BM_SimYearsWithJudgement(benchmark::State& state) { SimulatedYears(state, true); }

// The busy world of the harness: a new world built on with the building
// routine, its planet's EMBOs born, dying, migrating and growing, their dead
// judged, arriving, walking, settling and leaving, its zones growing through
// their construction actors, its trains running. Each iteration builds the
// world afresh and runs a fixed span of 200 years, all of them busy (the
// realms stay populated well past it), so the figure does not move with the
// number of iterations the library picks. The goal is at least 100 years a
// second, so that the fastest game speed is never held back by the
// simulation's own work.
const int BusySpan = 200;

void BM_SimYearsGrowingWorld(benchmark::State& state) {
    int64_t years = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SimHarness h;
        HarnessStart(h, 50000000);
        HarnessBuildGrowingWorld(h);
        h.keepRecords = false;
        state.ResumeTiming();
        for (int year = 0; year < BusySpan; ++year) {
            if (!HarnessRunYear(1)) {
                state.SkipWithError("a year did not end");
                break;
            }
        }
        state.PauseTiming();
        years += BusySpan;
        const bool balanced = h.failedYearEnds == 0 && h.failedRoadPasses == 0;
        const bool busy = HellRealm.TotalSouls > 1000 && HeavenRealm.TotalSouls > 1000;
        HarnessStop();
        state.ResumeTiming();
        if (!balanced) state.SkipWithError("a year end did not balance");
        if (!busy) state.SkipWithError("a realm emptied within the span");
    }
    state.counters["years/s"] = benchmark::Counter(static_cast<double>(years), benchmark::Counter::kIsRate);
    state.SetLabel("goal >= 100 years/s");
}

// A new game's world: the three planes with their rivers, portals and rock
// veins, and a new planet with its land mask.
void BM_NewWorld(benchmark::State& state) {
    SimHarness h;
    HarnessStart(h, 9999999);
    HarnessStop();
    for (auto _ : state) NewWorld();
    state.counters["worlds/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    SimReset();
}

}  // namespace

BENCHMARK(BM_SimYearsStandIns)->Arg(1)->Arg(3);
BENCHMARK(BM_SimYearsWithJudgement)->Arg(1)->Arg(3);
BENCHMARK(BM_SimYearsGrowingWorld)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NewWorld)->Unit(benchmark::kMillisecond);
