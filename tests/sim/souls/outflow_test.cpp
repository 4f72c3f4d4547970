// Souls leaving their zones: where they go next, how many leave, the 50
// buildings of a slice, the Omnibolge outflow, eviction, and that every soul
// taken from the buckets is on a road, on its way, or counted lost.
#include <gtest/gtest.h>

#include <string>

#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/souls/arrivals.h"
#include "sim/souls/judgement.h"
#include "sim/souls/outflow.h"
#include "sim/souls/soul_deposits.h"
#include "sim/world/tile_fields.h"
#include "sim/year/scheduler.h"
#include "tests/sim/harness/sim_harness.h"
#include "tests/sim/soul_fixture.h"

namespace {

uint64_t PlacedSouls() {
    uint64_t n = 0;
    for (auto& byKind : CurRealm->SoulsPlaced) {
        for (const SoulBucket& set : byKind) n += set.total;
    }
    return n;
}

uint64_t OnTheirWaySouls() {
    uint64_t n = 0;
    for (auto& byKind : CurRealm->SoulsOnTheirWay) {
        for (const SoulBucket& set : byKind) n += set.total;
    }
    return n;
}

class Outflow : public ::testing::Test {
protected:
    void SetUp() override { ResetSoulWorld(PlaneHell); }

    // Residents of a zone tile that are also in the realm's placed buckets:
    // n souls of kind k, group g, in score bucket b.
    void Reside(int x, int y, int k, int g, int b, uint32_t n, bool permanent = false) {
        if (permanent) {
            AddPermPop(x, y, n, k);
        } else {
            AddTempPop(x, y, n, k);
        }
        SoulBucket& set = CurRealm->SoulsPlaced[k][g];
        set.buckets[b] += n;
        set.total += n;
        CurRealm->ArrivedByKind[k] += n;
        CurRealm->ArrivedByGroup[g] += n;
    }
    void ExpectConsistent() {
        std::string where;
        EXPECT_TRUE(HarnessBucketsConsistent(&where)) << where;
    }
};

TEST_F(Outflow, TheNextDestinationFollowsTheKindOrder) {
    struct Case {
        int plane, kind, group, cls;
    };
    const Case cases[] = {
        {PlaneHell, 2, 1, 3},    {PlaneHell, 6, 0, 15},   {PlaneHell, 6, 4, 15},  {PlaneHell, 6, 5, 14},
        {PlaneHell, 6, 6, 14},   {PlaneHell, 6, 1, -1},   {PlaneHell, 6, 7, -1},  {PlaneHell, 0, 13, 14},
        {PlaneHell, 3, 9, 0},    {PlaneHeaven, 3, 2, 2},  {PlaneHeaven, 0, 6, 14}, {PlaneHeaven, 0, 2, -1},
        {PlaneHeaven, 0, 4, 14}, {PlaneHeaven, 6, 0, 5},
    };
    for (const Case& c : cases) {
        SelectPlane(nullptr, c.plane);
        EXPECT_EQ(DestinationClassFor(c.kind, c.group), c.cls) << c.plane << " " << c.kind << " " << c.group;
    }
}

TEST_F(Outflow, FinishedResidentsLeaveForTheNextKind) {
    HarnessLayRoad(30, 29);
    HarnessPlaceZone(30, 30, 2 * 13 + 2);
    Reside(30, 30, 2, 1, 0, 20);
    Reside(30, 30, 2, 1, 5, 80);
    RandomSetSeed(3);
    ZoneOutflow(30, 30);
    EXPECT_EQ(GetTempPop(30, 30), 80u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[3], 20u);
    EXPECT_EQ(CurRealm->DestinationTable[3][1 + 1], 20u);
    EXPECT_EQ(CurRealm->DestinationTable[3][0], 20u);
    EXPECT_EQ(CurRealm->SoulsPlaced[2][1].total, 80u);
    EXPECT_EQ(CurRealm->SoulsPlaced[2][1].buckets[0], 0u);
    EXPECT_EQ(CurRealm->ArrivedByGroup[1], 80u);
    EXPECT_EQ(OnTheirWayByKind[2], 20u);
    EXPECT_EQ(CurRealm->LostSouls, 0u);
    ExpectConsistent();
}

TEST_F(Outflow, WithoutARoadTheLeaversAreLostOnce) {
    HarnessPlaceZone(30, 30, 2 * 13 + 2);
    Reside(30, 30, 2, 1, 0, 20);
    Reside(30, 30, 2, 1, 5, 80);
    ZoneOutflow(30, 30);
    EXPECT_EQ(CurRealm->LostSouls, 20u);
    EXPECT_EQ(CurRealm->ZoneLosses, 20u);
    EXPECT_EQ(LostSoulsYear, 20u);
    EXPECT_EQ(GetTempPop(30, 30), 80u) << "the lost souls left the tile";
    EXPECT_EQ(OnTheirWayByKind[2], 0u) << "and are on nobody's way";
    EXPECT_EQ(CurRealm->SoulsOnRoads, 0u);
    // Next year the same souls are not lost again.
    CurRealm->LostSouls = 0;
    ZoneOutflow(30, 30);
    EXPECT_EQ(CurRealm->LostSouls, 0u);
    ExpectConsistent();
}

TEST_F(Outflow, SingleStayGroupsStayForGood) {
    HarnessLayRoad(30, 29);
    HarnessPlaceZone(30, 30, 2 * 13 + 2);
    for (int g = 8; g <= 11; ++g) Reside(30, 30, 2, g, 0, 10);
    ZoneOutflow(30, 30);
    EXPECT_EQ(GetTempPop(30, 30), 40u);
    EXPECT_EQ(CurRealm->SoulsOnRoads, 0u);
}

TEST_F(Outflow, TheLastKindSendsSoulsAcrossSpreadsOrReincarnates) {
    HarnessLayRoad(30, 29);
    HarnessPlaceZone(30, 30, 6 * 13 + 2);
    ZurSoulsByKind[0][3] = 30;   // group 1 spreads over kinds 3 and 5
    ZurSoulsByKind[0][5] = 10;
    ZurSoulsByGroup[1] = 40;
    Reside(30, 30, 6, 0, 0, 10);
    Reside(30, 30, 6, 5, 0, 10);
    Reside(30, 30, 6, 1, 0, 40);
    ZoneOutflow(30, 30);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[15], 10u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[14], 10u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[10], 30u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[12], 10u);
    EXPECT_EQ(CurRealm->DestinationTable[10][1 + 1], 30u);
    EXPECT_EQ(GetTempPop(30, 30), 0u);
    ExpectConsistent();
}

TEST_F(Outflow, HeavensFirstKindSpreadsGroupZeroTowardsHell) {
    SelectPlane(nullptr, PlaneHeaven);
    HarnessLayRoad(30, 29);
    HarnessPlaceZone(30, 30, 0 * 13 + 2);
    ZurHahaSouls[4] = 10;    // no virtue at all: to Hell, kind 4
    ZurHahaSouls[9] = 30;    // permanent places of kind 2
    ZurSoulsByGroup[0] = 40;
    Reside(30, 30, 0, 0, 0, 80);
    ZoneOutflow(30, 30);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[15], 20u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[9], 60u);
    EXPECT_EQ(HellBoundShares[4], 20u);
    EXPECT_EQ(HellBoundTotal, 20u);
    // The spread takes the souls off the piece as it books them.
    EXPECT_EQ(GetTempPop(30, 30), 0u);
}

// The leavers of a spread all travel: the shares over the classes add up
// to the souls taken from the buckets, whatever the rounding, and a group
// with nowhere to spread (no weight, or no weights at all) keeps its leavers.
TEST_F(Outflow, ASpreadSendsExactlyTheLeaversOrLeavesThemAll) {
    struct Case {
        const char* what;
        int group;
        uint32_t leaving;
        uint32_t weights[SinKindCount];   // group 1..3's row; group 7 has none
        uint32_t onRoads;                 // souls put on the roads
    };
    const Case cases[] = {
        {"three equal weights, 10 leaving", 1, 10, {5, 5, 5, 0, 0, 0, 0}, 10},
        {"three equal weights, 2 leaving", 2, 2, {1, 1, 1, 0, 0, 0, 0}, 2},
        {"uneven weights", 3, 7, {1, 0, 0, 2, 0, 0, 4}, 7},
        {"no weight at all", 1, 10, {0, 0, 0, 0, 0, 0, 0}, 0},
        {"a group without weights", 7, 10, {5, 5, 5, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        ResetSoulWorld(PlaneHell);
        HarnessLayRoad(30, 29);
        HarnessPlaceZone(30, 30, 6 * 13 + 2);
        if (c.group >= 1 && c.group <= 3) {
            uint32_t sum = 0;
            for (int j = 0; j < SinKindCount; ++j) sum += ZurSoulsByKind[c.group - 1][j] = c.weights[j];
            ZurSoulsByGroup[c.group] = sum;
        }
        Reside(30, 30, 6, c.group, 0, c.leaving);
        Reside(30, 30, 6, c.group, 9, 5);   // far from the end: they stay
        ZoneOutflow(30, 30);
        EXPECT_EQ(CurRealm->SoulsOnRoads, c.onRoads) << c.what;
        EXPECT_EQ(GetTempPop(30, 30), 5 + c.leaving - c.onRoads) << c.what;
        EXPECT_EQ(CurRealm->SoulsPlaced[6][c.group].total, GetTempPop(30, 30)) << c.what << ": no ghosts";
        ExpectConsistent();
    }
}

TEST_F(Outflow, BlissLetsSoulsOneBucketFromTheEndLeaveEarly) {
    // Half the residents are one bucket from the end, half far from it.
    auto build = [](uint8_t bliss) {
        ResetSoulWorld(PlaneHell);
        HarnessLayRoad(30, 29);
        HarnessPlaceZone(30, 30, 2 * 13 + 2);
        TileAt(30, 30)->bytes[ZoneBlissLevel] = bliss;
    };
    // With no bliss at all at most one soul leaves early, on a draw.
    int early = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        build(0);
        Reside(30, 30, 2, 1, 1, 500);
        Reside(30, 30, 2, 1, 10, 500);
        RandomSetSeed(seed);
        ZoneOutflow(30, 30);
        const uint32_t left = 1000 - GetTempPop(30, 30);
        EXPECT_LE(left, 1u);
        early += static_cast<int>(left);
    }
    EXPECT_GT(early, 20) << "1000 against RandomRange(0, 1057) succeeds nearly always";
    // At level 211 and efficiency 100, a fifth of them leave.
    build(211);
    Reside(30, 30, 2, 1, 1, 500);
    Reside(30, 30, 2, 1, 10, 500);
    ZoneOutflow(30, 30);
    EXPECT_EQ(GetTempPop(30, 30), 1000u - 100u);
    EXPECT_EQ(CurRealm->SoulsPlaced[2][1].buckets[1], 400u);
    EXPECT_GT(CurRealm->SoulsPlaced[2][1].pending, 0u) << "the others move closer to the end";
    ExpectConsistent();
    // Early leavers never pass the share's souls further from the end.
    build(255);
    Reside(30, 30, 2, 1, 1, 1000);
    ZoneOutflow(30, 30);
    EXPECT_EQ(GetTempPop(30, 30), 1000u);
}

TEST_F(Outflow, ASliceHandlesFiftyBuildings) {
    for (int i = 0; i < 51; ++i) HarnessPlaceZone(i, 10, 2 * 13 + 2);
    HarnessPlaceStructure(60, 60, GenusDome, 1, 5);   // domes do not count
    EXPECT_FALSE(OutflowPass());
    EXPECT_EQ(OutflowResume.x, 49);
    EXPECT_EQ(OutflowResume.y, 11);
    EXPECT_TRUE(OutflowPass());
    EXPECT_EQ(OutflowResume.x, 0);
    EXPECT_EQ(OutflowResume.y, 0);
}

TEST_F(Outflow, TheOutflowEndsWithTheYearlyShift) {
    HarnessPlaceZone(30, 30, 2 * 13 + 2);
    SoulBucket& set = CurRealm->SoulsPlaced[2][4];
    set.buckets[9] = 100;
    set.total = 100;
    set.pending = 40;
    EXPECT_TRUE(OutflowPass());
    EXPECT_EQ(set.buckets[8], 40u);
    EXPECT_EQ(set.pending, 0u);
}

TEST_F(Outflow, OmnibolgesLetATwentiethGo) {
    HarnessPlaceStructure(30, 34, GenusDome, 1, 5);
    TileRecord* t = TileAt(30, 34);
    TileWrite32(t, DomeTempPop, 39);
    TileWrite32(t, DomeGatePop, 100);
    MoneyAdd(&CurRealm->DomeSouls, 139);
    OmnibolgeOutflow(30, 34);
    EXPECT_EQ(TileRead32(t, DomeTempPop), 38u);
    EXPECT_EQ(TileRead32(t, DomeGatePop), 95u);
    EXPECT_EQ(SoulsToHeaven, 5u);
    EXPECT_EQ(MoneyToInt64(CurRealm->DomeSouls), 133);
    TileWrite32(t, DomeTempPop, 19);
    OmnibolgeOutflow(30, 34);
    EXPECT_EQ(TileRead32(t, DomeTempPop), 19u);
    // A Love Dome sends nobody across.
    SelectPlane(nullptr, PlaneHeaven);
    HarnessPlaceStructure(30, 34, GenusDome, 0, 5);
    TileWrite32(TileAt(30, 34), DomeGatePop, 100);
    OmnibolgeOutflow(30, 34);
    EXPECT_EQ(TileRead32(TileAt(30, 34), DomeGatePop), 100u);
}

TEST_F(Outflow, EvictingAQuarterTakesAQuarterOfEveryPiece) {
    HarnessLayRoad(30, 32);
    HarnessPlaceZone(30, 31, 96);   // generic 2 x 2: pieces (30,31) (31,31) (31,30) (30,30)
    SetZoneKind(30, 31, 1);
    SetZoneKind(31, 31, 4);
    Reside(30, 31, 1, 4, 3, 12);
    Reside(30, 31, 1, 0, 6, 8, true);
    Reside(31, 31, 4, 4, 3, 12);
    Reside(31, 31, 4, 0, 6, 8, true);
    const uint64_t before = PlacedSouls();
    EvictFromZone(30, 31, 10);
    EXPECT_EQ(GetTempPop(30, 31), 9u);
    EXPECT_EQ(GetPermPop(30, 31), 6u);
    EXPECT_EQ(GetTempPop(31, 31), 9u);
    EXPECT_EQ(GetPermPop(31, 31), 6u);
    // Whatever left the buckets is on the road and on its way.
    const uint64_t taken = before - PlacedSouls();
    EXPECT_GT(taken, 0u);
    EXPECT_EQ(CurRealm->SoulsOnRoads, taken);
    EXPECT_EQ(OnTheirWaySouls(), taken);
    ExpectConsistent();
}

// Each group's share is rounded on its own (three groups of one soul each,
// two evicted: a share of 1 each): together they never take more souls from
// the buckets than left the tile.
TEST_F(Outflow, EvictionNeverTakesMoreFromTheBucketsThanLeftTheTile) {
    HarnessLayRoad(30, 32);
    HarnessPlaceZone(30, 31, 2 * 13 + 2);
    Reside(30, 31, 2, 4, 3, 1);
    Reside(30, 31, 2, 5, 3, 1);
    Reside(30, 31, 2, 6, 3, 1);
    const uint64_t before = PlacedSouls();
    EvictFromZone(30, 31, 2);
    EXPECT_EQ(GetTempPop(30, 31), 1u);
    EXPECT_EQ(before - PlacedSouls(), 2u) << "the buckets lost what the tile lost";
    EXPECT_EQ(CurRealm->SoulsOnRoads, 2u);
    ExpectConsistent();
}

TEST_F(Outflow, EvictingEveryoneEmptiesTheBuildingAndItsBuckets) {
    HarnessLayRoad(30, 29);
    HarnessPlaceZone(30, 30, 3 * 13 + 2);
    Reside(30, 30, 3, 8, 2, 30, true);   // permanent residents, group 8 stays for good
    Reside(30, 30, 3, 8, 7, 10, true);
    EvictFromZone(30, 30, 40);
    EXPECT_EQ(GetBuildingPop(30, 30), 0u);
    EXPECT_EQ(CurRealm->SoulsPlaced[3][8].total, 0u);
    EXPECT_EQ(CurRealm->SoulsPlaced[3][8].buckets[2], 0u) << "the buckets give them up with the total";
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[10], 40u);
    EXPECT_EQ(CurRealm->SoulsOnTheirWay[3][8].buckets[7], 10u);
    EXPECT_EQ(CurRealm->SoulsOnTheirWay[3][8].total, 40u);
    EXPECT_EQ(CurRealm->DestinationTable[10][0], 0u) << "permanent residents travel unbooked";
    ExpectConsistent();
    // Without a road the evicted souls are lost.
    ResetSoulWorld(PlaneHell);
    HarnessPlaceZone(30, 30, 3 * 13 + 2);
    Reside(30, 30, 3, 4, 2, 25);
    EvictFromZone(30, 30, 25);
    EXPECT_EQ(GetBuildingPop(30, 30), 0u);
    EXPECT_EQ(CurRealm->LostSouls, 25u);
    EXPECT_EQ(CurRealm->ZoneLosses, 25u);
    EXPECT_EQ(OnTheirWaySouls(), 0u);
    ExpectConsistent();
}

}  // namespace
