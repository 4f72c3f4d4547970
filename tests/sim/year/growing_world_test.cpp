// The growing world: a new game's world built on with the real building
// routine and run for 30 years (and for 300) at speed 1 with every real
// pass, the planet's included, and the 125 ms tick on the virtual clock. The
// planet's dead are judged, souls arrive, travel, settle and leave, zones
// rise above level 0, wages are paid, trains run, a pattern structure with
// residents stands and is demolished, and every year end balances: the
// treasury by income and spending, the buckets by their totals, the census
// (zone tiles and pattern pieces against the realms' soul counts). Two runs
// with the same seed end in the same world, planet included.
#include <gtest/gtest.h>

#include <cstdio>

#include "host/headless.h"
#include "sim/numbers/money.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/structures/demolition.h"
#include "sim/transit/trains.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "tests/sim/harness/sim_harness.h"

namespace {

const int Years = 30;

struct Figures {
    uint64_t gateTraffic = 0;
    uint64_t roadServed = 0;
    uint64_t zoneSouls = 0;
    int buildings = 0;        // zone buildings above level 0
    int highestLevel = 0;
    uint32_t stationThroughput = 0;
};

Figures Measure(int plane) {
    SelectPlane(nullptr, plane);
    Figures f;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            const TileRecord* t = TileAt(x, y);
            const int g = GetGenus(x, y);
            if (g == GenusGate) f.gateTraffic += TileRead32(t, GateLastYear);
            if (g == GenusRoad) f.roadServed += TileRead32(t, RoadServed);
            if (g == GenusHellZone || g == GenusHeavenZone) {
                const int s = GetSpecies(x, y);
                const int level = s < 91 ? s % 13 : s - 91;
                if (level > 0) ++f.buildings;
                if (level > f.highestLevel) f.highestLevel = level;
                f.zoneSouls += GetBuildingPop(x, y);
            }
        }
    }
    f.stationThroughput = CurRealm->LastYearThroughput[StructKStations];
    return f;
}

class GrowingWorld : public ::testing::Test {
protected:
    void SetUp() override {
        HarnessStart(h, 50000000);
        HarnessBuildGrowingWorld(h);
    }
    void TearDown() override { HarnessStop(); }
    SimHarness h;
};

TEST_F(GrowingWorld, ThirtyYearsGrowAndBalance) {
    uint64_t wages = 0, stations = 0;
    uint16_t tripTimes[2] = {AverageTripTime, 0};
    bool tripMoved = false;
    for (int i = 0; i < Years; ++i) {
        if (i == Years / 2) {
            // The pattern's residents leave with it; the census keeps holding.
            // Demolished after phase 20 has cleared the destination table, so
            // that the roads of this year take the evicted souls it books.
            for (int calls = 0; SimPhaseVar != 10 && calls < 1000; ++calls) HarnessStep(1);
            ASSERT_EQ(SimPhaseVar, 10);
            const PlaneScope hell(&h.view, PlaneHell);
            ASSERT_EQ(GetGenus(HarnessPatternX, HarnessPatternY + 6), GenusPattern);
            DestroyStructureAt(nullptr, &h.view, HarnessPatternX + 3, HarnessPatternY + 3, 0, DemolishAskNothing);
            EXPECT_EQ(GetGenus(HarnessPatternX, HarnessPatternY + 6), GenusLand);
        }
        ASSERT_TRUE(HarnessRunYear(1)) << "year " << i;
        wages += HellRealm.Wages + HeavenRealm.Wages;
        stations += HellRealm.LastYearThroughput[StructKStations] + HeavenRealm.LastYearThroughput[StructKStations];
        tripTimes[1] = AverageTripTime;
        tripMoved = tripMoved || tripTimes[1] != tripTimes[0];
    }
    ASSERT_EQ(h.yearEnds.size(), size_t(Years));
    EXPECT_EQ(h.failedYearEnds, 0);
    for (const HarnessYearEnd& e : h.yearEnds) {
        EXPECT_TRUE(e.bucketsConsistent) << "year " << e.year << ": " << e.inconsistency;
        EXPECT_TRUE(e.soulsConsistent) << "year " << e.year << ": " << e.soulsInconsistency;
        EXPECT_EQ(e.penniesAfter - e.penniesBefore, static_cast<int64_t>(e.income) - e.spending) << "year " << e.year;
    }
    EXPECT_EQ(h.failedRoadPasses, 0);
    for (const std::string& p : h.roadPassProblems) ADD_FAILURE() << p;
    EXPECT_GT(h.ticks, Years * 2);

    for (int plane : {PlaneHell, PlaneHeaven}) {
        const Figures f = Measure(plane);
        const char* name = plane == PlaneHell ? "Hell" : "Heaven";
        std::printf("%s: gates %llu, served %llu, zone souls %llu, buildings %d (top level %d), souls %u, "
                    "wages %u, housed %u, imported %u, idle %u, lost %u\n",
                    name, (unsigned long long)f.gateTraffic, (unsigned long long)f.roadServed,
                    (unsigned long long)f.zoneSouls, f.buildings, f.highestLevel, CurRealm->TotalSouls,
                    CurRealm->Wages, CurRealm->HousedJobs, CurRealm->Imported, CurRealm->Idle, CurRealm->LostSouls);
        EXPECT_GT(f.gateTraffic, 0u) << name;        // souls arrive
        EXPECT_GT(f.roadServed, 0u) << name;         // and travel
        EXPECT_GT(f.zoneSouls, 0u) << name;          // and settle
        EXPECT_GT(f.buildings, 0) << name;           // zones rise above level 0
        EXPECT_GT(CurRealm->TotalSouls, 0u) << name;
    }
    EXPECT_GT(stations, 0u) << "souls leave their zones for the karma stations";
    EXPECT_GT(wages, 0u);
    std::printf("trip time %u, trains running %u, stations %u\n", AverageTripTime, TrainsRunning, StationCount);
    EXPECT_TRUE(tripMoved) << "the trains' average trip time never moved from " << tripTimes[0];
}

// The planet's EMBOs and the sectors they live in.
struct PlanetCensus {
    uint64_t people = 0;
    int sectors = 0;
};

PlanetCensus CountPlanet() {
    PlanetCensus c;
    for (const auto& column : PlanetSectors) {
        for (const PlanetSector& s : column) {
            c.people += s.population;
            c.sectors += s.population != 0;
        }
    }
    return c;
}

// Three hundred years from a new game's world: every year the planet's dead
// are judged and pass the gates of both realms, the books balance, and the
// realms stay populated while the planet's people change and spread.
TEST(GrowingWorldRuns, ThreeHundredYearsFromANewWorld) {
    SimHarness h;
    HarnessStart(h, 50000000);
    RandomSetSeed(3);
    HarnessBuildGrowingWorld(h);
    h.keepRecords = false;
    const PlanetCensus first = CountPlanet();
    for (int year = 0; year < 300; ++year) {
        ASSERT_TRUE(HarnessRunYear(1)) << "year " << year;
        const Figures hell = Measure(PlaneHell);
        const Figures heaven = Measure(PlaneHeaven);
        EXPECT_GT(DeathsLastYear, 0u) << "year " << year;
        EXPECT_GT(hell.gateTraffic, 0u) << "year " << year;
        EXPECT_GT(heaven.gateTraffic, 0u) << "year " << year;
        EXPECT_GT(HellRealm.TotalSouls, 1000u) << "year " << year;
        EXPECT_GT(HeavenRealm.TotalSouls, 1000u) << "year " << year;
        if (year % 50 == 49) {
            const PlanetCensus c = CountPlanet();
            std::printf("year %d: %llu EMBOs in %d sectors, %u died; Hell %u souls, Heaven %u souls\n", year + 1,
                        (unsigned long long)c.people, c.sectors, DeathsLastYear, HellRealm.TotalSouls,
                        HeavenRealm.TotalSouls);
        }
    }
    EXPECT_EQ(h.failedYearEnds, 0);
    EXPECT_EQ(h.failedRoadPasses, 0);
    const PlanetCensus last = CountPlanet();
    EXPECT_NE(last.people, first.people);
    EXPECT_GT(last.sectors, first.sectors) << "the people spread";
    HarnessStop();
}

uint64_t RunAndHash(uint32_t seed, int years) {
    SimHarness h;
    HarnessStart(h, 50000000);
    RandomSetSeed(seed);
    HarnessBuildGrowingWorld(h);
    h.keepRecords = false;
    for (int i = 0; i < years; ++i) {
        if (!HarnessRunYear(1)) {
            ADD_FAILURE() << "year " << i << " did not end";
            break;
        }
    }
    EXPECT_EQ(h.failedYearEnds, 0);
    const uint64_t hash = HarnessWorldHash();
    HarnessStop();
    return hash;
}

TEST(GrowingWorldRuns, TheSameSeedEndsInTheSameWorld) {
    const uint64_t first = RunAndHash(7, 12);
    const uint64_t second = RunAndHash(7, 12);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, RunAndHash(8, 12)) << "a different seed makes a different world";
    EXPECT_NE(first, RunAndHash(7, 11)) << "a year more changes the world";
}

// The busy world after 30 years, pinned: moving code between files or
// libraries must not change what the simulation does. A change that is
// meant to alter the world updates this value and says why in its commit.
TEST(GrowingWorldRuns, ThirtyBusyYearsEndInTheRecordedWorld) {
    EXPECT_EQ(RunAndHash(7, 30), 0x711f03128d69b7aaull);
}

}  // namespace
