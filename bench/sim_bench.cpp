// Simulated years per second of the headless simulation harness: the year
// scheduler with the stand-in passes, the judgement of the dead and the
// bucket draw-down; and the growing world, started from a new world, with
// every real pass (the planet's totals, deaths and judgement, migration and
// growth among them), zone growth and the trains on the 125 ms tick. Phase gates are not waited for: the
// harness moves the virtual clock to each gate, or (the growing world, at
// speed 1, where no phase waits) by one frame per step.
#include <benchmark/benchmark.h>

#include <chrono>

#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/sim_reset.h"
#include "sim/year/new_world.h"
#include "sim/world/realm.h"
#include "tests/sim/harness/sim_harness.h"

namespace {


void SimulatedYears(benchmark::State& state, bool judge) {
    SimHarness h;
    HarnessStartStandInWorld(h, judge);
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

// Stand-ins, not the game's load: the scheduler with scripted passes. No goal.
void BM_SimYearsStandIns(benchmark::State& state) { SimulatedYears(state, false); }
void BM_SimYearsStandInsWithJudgement(benchmark::State& state) { SimulatedYears(state, true); }

// The busy world: the harness's growing world (a new game's world built on
// with the building routine, its planet's EMBOs born, dying, migrating and
// growing, their dead judged, arriving, walking, settling and leaving, its
// zones growing through their construction actors, its trains running).
// Each iteration builds the world afresh (untimed) and runs a fixed span of
// 200 years at speed 1, so the figure does not move with the number of
// iterations the library picks. After every year, outside the timed part,
// the run checks that the world is still busy: both realms hold more than
// 1,000 souls, the planet's people and the placed souls of both realms (by
// sentence: see PlacedBySentence) have changed since the year before, and
// the books balanced. (The realms' head counts alone do not do: once a
// realm's zones fill up, its head count may stay put for years while its
// souls still come, serve and go.)
//
// Goal: at least 300 simulated years a second in the default build
// (RelWithDebInfo) and 1,000 in Release, so that the fastest game speed is
// never held back by the simulation's own work. The figures: "years/s";
// "x300" and "x1000", years/s over each build's goal (1 or more meets it);
// and "refs/year", one year's time over the time of a fixed reference loop
// (integer mixing, no memory traffic) timed alternately with the years in
// the same run, their order swapped every year, so that a busy machine
// shows as a slower loop too and the ratio stays comparable across runs.
const int BusySpan = 200;
const uint32_t BusySeed = 11;

// The reference: a fixed amount of register-only work, about a millisecond.
uint64_t ReferenceLoop() {
    uint64_t v = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 400000; ++i) {
        v ^= v >> 29;
        v *= 0xBF58476D1CE4E5B9ull;
        benchmark::DoNotOptimize(v);
    }
    return v;
}

double SecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// A realm's placed souls by sentence: each bucket's souls weighted by its
// level. Arrivals settling, souls leaving and the yearly move of sentences
// down a bucket all change it, also when the realm's zones are full and its
// head count stays put.
uint64_t PlacedBySentence(const RealmRecord& realm) {
    uint64_t v = 0;
    for (const auto& kind : realm.SoulsPlaced) {
        for (const SoulBucket& set : kind) {
            for (int b = 0; b < SoulBucketCount; ++b) v += static_cast<uint64_t>(set.buckets[b]) * (b + 1);
        }
    }
    return v;
}

struct BusyFigures {
    uint32_t hell = 0, heaven = 0;          // head counts
    uint64_t hellPlaced = 0, heavenPlaced = 0;
    Money planet = {0, 0};
};

BusyFigures TakeFigures() {
    return {HellRealm.TotalSouls, HeavenRealm.TotalSouls, PlacedBySentence(HellRealm), PlacedBySentence(HeavenRealm),
            WorldPopulation};
}

void BM_SimYearsBusyWorld_Goal300Default_1000Release(benchmark::State& state) {
    int64_t years = 0;
    double yearSeconds = 0, refSeconds = 0;
    for (auto _ : state) {
        SimHarness h;
        HarnessStart(h, 50000000);
        RandomSetSeed(BusySeed);
        HarnessBuildGrowingWorld(h);
        h.keepRecords = false;
        BusyFigures last = TakeFigures();
        double spanSeconds = 0;
        const char* fault = nullptr;
        for (int year = 0; year < BusySpan && fault == nullptr; ++year) {
            const bool referenceFirst = (year & 1) != 0;
            if (referenceFirst) {
                const auto r = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(ReferenceLoop());
                refSeconds += SecondsSince(r);
            }
            const auto t = std::chrono::steady_clock::now();
            const bool ended = HarnessRunYear(1);
            spanSeconds += SecondsSince(t);
            if (!referenceFirst) {
                const auto r = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(ReferenceLoop());
                refSeconds += SecondsSince(r);
            }
            const BusyFigures now = TakeFigures();
            if (!ended) fault = "a year did not end";
            else if (h.failedYearEnds != 0 || h.failedRoadPasses != 0) fault = "a year end did not balance";
            else if (now.hell <= 1000 || now.heaven <= 1000) fault = "a realm emptied within the span";
            else if (now.hellPlaced == last.hellPlaced || now.heavenPlaced == last.heavenPlaced) fault = "a realm's souls stood still for a year";
            else if (now.planet.low == last.planet.low && now.planet.high == last.planet.high) fault = "the planet's people stood still for a year";
            last = now;
        }
        HarnessStop();
        state.SetIterationTime(spanSeconds);
        yearSeconds += spanSeconds;
        years += BusySpan;
        if (fault != nullptr) {
            state.SkipWithError(fault);
            break;
        }
    }
    const double perSecond = yearSeconds > 0 ? static_cast<double>(years) / yearSeconds : 0;
    state.counters["years/s"] = perSecond;
    state.counters["x300"] = perSecond / 300;
    state.counters["x1000"] = perSecond / 1000;
    state.counters["refs/year"] = refSeconds > 0 ? yearSeconds / refSeconds : 0;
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
BENCHMARK(BM_SimYearsStandInsWithJudgement)->Arg(1)->Arg(3);
BENCHMARK(BM_SimYearsBusyWorld_Goal300Default_1000Release)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_NewWorld)->Unit(benchmark::kMillisecond);
