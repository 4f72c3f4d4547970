// The hand-built soul world run for years with the real arrivals, road
// passes, outflow and siphons: souls arrive, travel and settle, every road
// pass frees the segments it found, the buckets stay consistent and the
// treasury moves by income minus spending.
#include <gtest/gtest.h>

#include <cstdio>

#include "host/headless.h"
#include "sim/roads/road_segments.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "tests/sim/harness/sim_harness.h"

namespace {

struct RealmFigures {
    uint64_t gateLastYear = 0;
    uint64_t roadTraffic = 0;
    uint64_t roadServed = 0;
    uint64_t zonePopulation = 0;
    uint64_t placedSouls = 0;
    int scoredZones = 0;   // zone tiles with an efficiency above 0
};

RealmFigures Measure(int plane) {
    SelectPlane(nullptr, plane);
    RealmFigures f;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            const TileRecord* t = TileAt(x, y);
            switch (GetGenus(x, y)) {
                case GenusGate: f.gateLastYear += TileRead32(t, GateLastYear); break;
                case GenusRoad:
                    f.roadTraffic += TileRead32(t, RoadTraffic);
                    f.roadServed += TileRead32(t, RoadServed);
                    break;
                default: break;
            }
            const int owner = GetOwnerGenus(x, y);
            if (owner == GenusHellZone || owner == GenusHeavenZone) {
                f.zonePopulation += GetTilePop(x, y);
                f.scoredZones += GetEfficiency(x, y) > 0;
            }
        }
    }
    for (auto& byKind : CurRealm->SoulsPlaced) {
        for (const SoulBucket& set : byKind) f.placedSouls += set.total;
    }
    return f;
}

class SoulWorld : public ::testing::Test {
protected:
    void SetUp() override {
        HarnessStart(h);
        HarnessBuildSoulWorld(h);
    }
    void TearDown() override { HarnessStop(); }
    SimHarness h;
};

TEST_F(SoulWorld, SoulsArriveTravelAndSettleForYears) {
    const int years = 12;
    for (int i = 0; i < years; ++i) ASSERT_TRUE(HarnessRunYear(1)) << "year " << i;

    EXPECT_EQ(h.failedYearEnds, 0);
    for (const HarnessYearEnd& e : h.yearEnds) {
        EXPECT_TRUE(e.bucketsConsistent) << "year " << e.year << ": " << e.inconsistency;
        EXPECT_EQ(e.penniesAfter - e.penniesBefore, static_cast<int64_t>(e.income) - e.spending) << "year " << e.year;
    }
    EXPECT_EQ(h.roadPasses, 2 * years);
    EXPECT_EQ(h.failedRoadPasses, 0);
    for (const std::string& p : h.roadPassProblems) ADD_FAILURE() << p;

    for (int plane : {PlaneHell, PlaneHeaven}) {
        const RealmFigures f = Measure(plane);
        const char* name = plane == PlaneHell ? "Hell" : "Heaven";
        EXPECT_GT(f.gateLastYear, 0u) << name;
        EXPECT_GT(f.roadTraffic, 0u) << name;
        EXPECT_GT(f.roadServed, f.roadTraffic) << name << ": the served counts add up over the years";
        EXPECT_GT(f.zonePopulation, 0u) << name;
        EXPECT_GT(f.placedSouls, 0u) << name;
        EXPECT_GT(CurRealm->TotalSouls, 0u) << name;
        EXPECT_GT(f.scoredZones, 0) << name;
        std::printf("%s: gates %llu, traffic %llu, served %llu, zones %llu, placed %llu, total %u, lost %u, limbo %u\n",
                    name, (unsigned long long)f.gateLastYear, (unsigned long long)f.roadTraffic,
                    (unsigned long long)f.roadServed, (unsigned long long)f.zonePopulation,
                    (unsigned long long)f.placedSouls, CurRealm->TotalSouls, CurRealm->LostSouls, CurRealm->SoulsInLimbo);
        // The roads are empty between road passes.
        EXPECT_EQ(CurRealm->SoulsOnRoads, 0u) << name;
    }
    // Income came from the gates.
    uint64_t income = 0;
    for (const HarnessYearEnd& e : h.yearEnds) income += e.income;
    EXPECT_GT(income, 0u);
}

// The clock moves 60 ms with every segment walked, so each road pass ends a
// slice every second segment and resumes at the next tile; the books and the
// segment checks hold all the same.
uint16_t SlowSegment(uint32_t) {
    HlAdvance(60);
    return 0;
}

TEST_F(SoulWorld, SlicedRoadPassesKeepTheBooks) {
    SimTracked.kindsOnSegment = SlowSegment;
    int slices = 0;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(HarnessRunYear(1)) << "year " << i;
    }
    for (const std::string& c : h.calls) slices += c == "40 road Heaven" || c == "50 road Hell";
    EXPECT_GT(slices, h.roadPasses * 2) << "the passes were cut into slices";
    EXPECT_EQ(h.failedYearEnds, 0);
    EXPECT_EQ(h.failedRoadPasses, 0);
    EXPECT_EQ(h.roadPasses, 8);
}

// The checks catch a pass that leaves a segment live and a bucket set whose
// total is off.
uint32_t FirstSegment = 0;
uint16_t NoTrackedSouls(uint32_t) { return 0; }
uint16_t ReviveFirstSegment(uint32_t id) {
    if (FirstSegment == 0) {
        FirstSegment = id;
    } else if (RoadSegments[FirstSegment].souls == 0) {
        RoadSegments[FirstSegment].souls = 3;
    }
    return 0;
}

TEST_F(SoulWorld, TheChecksCatchFaults) {
    FirstSegment = 0;
    SimTracked.kindsOnSegment = ReviveFirstSegment;
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_GT(h.failedRoadPasses, 0);
    ASSERT_FALSE(h.roadPassProblems.empty());
    EXPECT_NE(h.roadPassProblems[0].find("still holds 3 souls"), std::string::npos) << h.roadPassProblems[0];

    SimTracked.kindsOnSegment = NoTrackedSouls;
    h.failedRoadPasses = 0;
    h.roadPassProblems.clear();
    HellRealm.SoulsPlaced[2][3].total += 1;
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_GT(h.failedRoadPasses, 0);
    EXPECT_GT(h.failedYearEnds, 0);
}

}  // namespace
