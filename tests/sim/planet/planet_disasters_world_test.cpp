// The busy world on Hard for three hundred years with the planet's
// disasters on: disasters strike and are reported, the year-end checks hold
// every year (books, buckets, the census of the zones), and two runs with
// one seed end in the same world.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "sim/numbers/random.h"
#include "sim/planet/planet_disasters.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/sim/harness/sim_harness.h"
#include "tests/sim/harness/world_hash.h"

namespace {

struct Struck {
    uint32_t year;
    int type;
    uint32_t killed;
};
std::vector<Struck>* struck = nullptr;

// The world starts in the year the planet's first disaster is due: a new
// planet counts its last disaster in year 300.
const uint32_t StartYear = 520;
const int Years = 300;

struct HardRun {
    uint64_t hash = 0;
    std::vector<Struck> disasters;
    int failedYearEnds = 0;
    int failedRoadPasses = 0;
    int pumps = 0;
};
int* pumps = nullptr;

HardRun RunHardYears(uint32_t seed, int years) {
    HardRun run;
    struck = &run.disasters;
    pumps = &run.pumps;
    SimHarness h;
    HarnessStart(h, 50000000);
    Difficulty = DifficultyHard;
    RandomSetSeed(seed);
    HarnessBuildGrowingWorld(h);
    h.keepRecords = false;
    GameYear = StartYear;
    SimPasses.planetDisasterTick = PlanetDisasterTick;
    SimPlanetDisaster.report = [](int type, uint32_t killed) { struck->push_back({GameYear, type, killed}); };
    SimPlanetDisaster.pumpStep = [] { ++*pumps; };
    for (int i = 0; i < years; ++i) {
        if (!HarnessRunYear(1)) {
            ADD_FAILURE() << "year " << GameYear << " did not end";
            break;
        }
    }
    run.failedYearEnds = h.failedYearEnds;
    run.failedRoadPasses = h.failedRoadPasses;
    run.hash = HarnessWorldHash();
    HarnessStop();
    struck = nullptr;
    pumps = nullptr;
    return run;
}

TEST(PlanetDisastersWorld, ThreeHundredHardYearsWithDisasters) {
    const HardRun first = RunHardYears(3, Years);
    for (const Struck& s : first.disasters) {
        std::printf("year %u: disaster %d, %u EMBOs killed\n", s.year, s.type, s.killed);
    }
    EXPECT_GE(first.disasters.size(), 2u);
    EXPECT_EQ(first.failedYearEnds, 0);
    EXPECT_EQ(first.failedRoadPasses, 0);
    EXPECT_GT(first.pumps, 0) << "the disasters kept the interface alive";
    const HardRun second = RunHardYears(3, Years);
    EXPECT_EQ(second.hash, first.hash);
    ASSERT_EQ(second.disasters.size(), first.disasters.size());
    for (size_t i = 0; i < first.disasters.size(); ++i) {
        EXPECT_EQ(second.disasters[i].year, first.disasters[i].year);
        EXPECT_EQ(second.disasters[i].killed, first.disasters[i].killed);
    }
}

}  // namespace
