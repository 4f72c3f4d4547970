// Simulated years per second of the headless simulation harness: the year
// scheduler with the stand-in passes, the judgement of the dead and the
// bucket draw-down; and the growing world with every real pass, zone growth
// and the trains on the 125 ms tick. Phase gates are not waited for: the
// harness moves the virtual clock to each gate, or (the growing world, at
// speed 1, where no phase waits) by one frame per step.
#include <benchmark/benchmark.h>

#include "sim/planet/planet_sector.h"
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

// The busy world of the harness: built with the building routine, its souls
// judged, arriving, walking, settling and leaving, its zones growing through
// their construction actors, its trains running; the goal is at least 100
// years a second, so that the fastest game speed is never held back by the
// simulation's own work.
void BM_SimYearsGrowingWorld(benchmark::State& state) {
    SimHarness h;
    HarnessStart(h, 50000000);
    HarnessBuildGrowingWorld(h);
    h.keepRecords = false;
    for (auto _ : state) {
        if (!HarnessRunYear(1)) {
            state.SkipWithError("a year did not end");
            break;
        }
    }
    if (h.failedYearEnds != 0 || h.failedRoadPasses != 0) state.SkipWithError("a year end did not balance");
    state.counters["years/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    HarnessStop();
}

}  // namespace

BENCHMARK(BM_SimYearsStandIns)->Arg(1)->Arg(3);
BENCHMARK(BM_SimYearsWithJudgement)->Arg(1)->Arg(3);
BENCHMARK(BM_SimYearsGrowingWorld)->Unit(benchmark::kMillisecond);
