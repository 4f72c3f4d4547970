// Arrivals: judged souls through the gates by capacity share, souls placed at
// a gate with the cursor and the fallback, souls from the other realm, and
// the Limbo release with its roads and lifetimes.
#include <gtest/gtest.h>

#include <vector>

#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/seams/seams.h"
#include "sim/souls/arrivals.h"
#include "sim/souls/judgement.h"
#include "sim/souls/outflow.h"
#include "sim/world/tile_fields.h"
#include "sim/year/scheduler.h"
#include "tests/sim/soul_fixture.h"

namespace {

// Souls a gate tile has taken in this year, read from its 32-bit tile field.
uint32_t Waiting(int x, int y) { return TileRead32(TileAt(x, y), GateThisYear); }

class Arrivals : public ::testing::Test {
protected:
    // Two gates one row above a single road line, so each has road beside it: the first with
    // capacity 300, the second with 100.
    void SetUp() override {
        ResetSoulWorld(PlaneHell);
        GateRows[1].capacity = 300;
        GateRows[3].capacity = 100;
        HarnessLayRoadLine(10, 23, 60, 23);
        HarnessPlaceGate(20, 22, 1);   // capacity 300
        HarnessPlaceGate(40, 22, 3);   // capacity 100
    }
    void TearDown() override { SimSeamsReset(); }
    // Column 1 + group holds the group's share and column 0 the class total, so both grow by n
    // together.
    void Judge(int cls, int group, uint32_t n) {
        CurRealm->DestinationTable[cls][1 + group] += n;
        CurRealm->DestinationTable[cls][0] += n;
    }
};

TEST_F(Arrivals, GatesShareTheJudgedSoulsByCapacity) {
    Judge(0, 2, 150);
    Judge(9, 8, 50);
    // Shares round down: 150 × 300/400 = 112.5 gives 112 and 150 × 100/400 = 37.5 gives 37, while
    // 50 gives 37 and 12.
    GateArrivals();
    // 150 and 50 souls, each split 3 : 1 over the two classes.
    EXPECT_EQ(Waiting(20, 22), 112u + 37u);
    EXPECT_EQ(Waiting(40, 22), 37u + 12u);
    // Rounding loses one soul in each class, so 149 + 49 = 198 of the 200 judged come in.
    EXPECT_EQ(GateIncomeSouls, 198u);
    EXPECT_EQ(CurRealm->IncomeCount, 198u);
    EXPECT_EQ(CurRealm->SoulsOnRoads, 198u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[0], 149u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[9], 49u);
    EXPECT_EQ(CurRealm->DestinationTable[0][0], 150u) << "the destination table keeps the year's judged souls";
}

TEST_F(Arrivals, FullGatesLetInTheirCapacity) {
    // Demand of 1000 against room for 400: each gate takes its full capacity, shared among the
    // classes as judged. Class 0's three quarters gives 225 of the first gate's 300 and 75 of the
    // second's 100.
    Judge(0, 2, 750);
    Judge(9, 8, 250);
    GateArrivals();
    EXPECT_EQ(Waiting(20, 22), 300u);
    EXPECT_EQ(Waiting(40, 22), 100u);
    EXPECT_EQ(CurRealm->SoulsOnRoads, 400u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[0], 225u + 75u);
}

TEST_F(Arrivals, FrozenOrCutOffGatesTakeNoArrivals) {
    Judge(3, 1, 200);
    // With the first gate frozen, only the second takes souls, and it stops at its 100 of the 200
    // judged.
    FreezeFootprint(20, 22, 3);
    GateArrivals();
    EXPECT_EQ(Waiting(20, 22), 0u);
    EXPECT_EQ(Waiting(40, 22), 100u) << "the other gate is full";
    // Without a road within one tile nothing enters at all.
    ResetSoulWorld(PlaneHell);
    HarnessPlaceGate(20, 22, 1);
    // The road lies two rows below the gate, outside the one-tile reach.
    HarnessLayRoadLine(10, 24, 30, 24);
    Judge(3, 1, 200);
    GateArrivals();
    EXPECT_EQ(Waiting(20, 22), 0u);
    EXPECT_EQ(CurRealm->SoulsOnRoads, 0u);
}

// With roads on several sides the generator picks the road tiles; whatever
// it draws, every soul let in is on a road next to its gate.
TEST_F(Arrivals, TheGeneratorPicksTheRoadsNotTheNumbers) {
    HarnessLayRoadLine(19, 18, 23, 18);
    HarnessLayRoadLine(19, 19, 19, 22);
    // SetUp resets the world for each seed, so nothing carries between seeds; the two extra road
    // lines then add road near the first gate.
    for (uint32_t seed : {1u, 99u, 2024u}) {
        SetUp();
        HarnessLayRoadLine(19, 18, 23, 18);
        HarnessLayRoadLine(19, 19, 19, 22);
        Judge(5, 4, 200);
        RandomSetSeed(seed);
        GateArrivals();
        // Adds up the souls on every road segment of the map; all 200 must be on roads, whichever
        // tiles the seed chose.
        uint32_t onRoads = 0;
        for (int x = 0; x < MapSize; ++x) {
            for (int y = 0; y < MapSize; ++y) {
                const uint32_t id = GetRoadSegment(x, y);
                if (id != 0) onRoads += RoadSegments[id].souls;
            }
        }
        EXPECT_EQ(onRoads, 200u) << seed;
        EXPECT_EQ(Waiting(20, 22) + Waiting(40, 22), 200u) << seed;
    }
}

TEST_F(Arrivals, PlacingAtAGateStartsAfterTheCursor) {
    CurRealm->GateCursor = 0;
    EXPECT_TRUE(PlaceSoulsAtGate(50, 4, 3));
    EXPECT_EQ(Waiting(40, 22), 50u) << "the gate after the cursor";
    EXPECT_EQ(CurRealm->GateCursor, 1);
    EXPECT_EQ(CurRealm->DestinationTable[4][1 + 3], 50u);
    EXPECT_EQ(CurRealm->DestinationTable[4][0], 50u);
    EXPECT_EQ(GateIncomeSouls, 50u);
    // A group of −1 adds to column 0 only. The cursor has moved to 1, so these 60 go to the first
    // gate.
    EXPECT_TRUE(PlaceSoulsAtGate(60, 4, -1));
    EXPECT_EQ(Waiting(20, 22), 60u);
    EXPECT_EQ(CurRealm->DestinationTable[4][1 + 3], 50u) << "no group, no group entry";
    EXPECT_EQ(CurRealm->DestinationTable[4][0], 110u);
}

TEST_F(Arrivals, WithoutRoomForAllTheRoomiestGateTakesItsRoom) {
    // Neither gate has room for 50. The roomier second gate takes its 30, the other 20 are not
    // placed, and the call still reports success.
    TileWrite32(TileAt(20, 22), GateThisYear, 280);   // room 20
    TileWrite32(TileAt(40, 22), GateThisYear, 70);    // room 30
    EXPECT_TRUE(PlaceSoulsAtGate(50, 2, 0));
    EXPECT_EQ(Waiting(40, 22), 100u);
    EXPECT_EQ(Waiting(20, 22), 280u);
    EXPECT_EQ(CurRealm->SoulsOnRoads, 30u);
    TileWrite32(TileAt(40, 22), GateThisYear, 100);
    TileWrite32(TileAt(20, 22), GateThisYear, 300);
    // Both gates full makes the call fail, and so does a gate count of 0.
    EXPECT_FALSE(PlaceSoulsAtGate(1, 2, 0));
    CurRealm->GateCount = 0;
    EXPECT_FALSE(PlaceSoulsAtGate(1, 2, 0));
}

TEST_F(Arrivals, SoulsFromTheOtherRealmEnterAtTheGates) {
    // Hell: split by the Hell-bound kind shares into permanent classes.
    HellBoundShares[1] = 30;
    HellBoundShares[4] = 10;
    HellBoundTotal = 40;
    // Kind 1 lands in class 8 and kind 4 in class 11; the 80 souls split 30 : 10 give 60 and 20,
    // and the shares and counters are cleared.
    SoulsToHell = 80;
    EnterFromOtherRealm();
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[8], 60u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[11], 20u);
    EXPECT_EQ(SoulsToHell, 0u);
    EXPECT_EQ(HellBoundTotal, 0u);
    EXPECT_EQ(HellBoundShares[1], 0u);
    // Without shares the souls are dropped.
    SoulsToHell = 25;
    EnterFromOtherRealm();
    EXPECT_EQ(SoulsToHell, 0u);
    // Still the 80 from before: the 25 dropped souls left no trace on the roads.
    EXPECT_EQ(CurRealm->SoulsOnRoads, 80u);
    // Heaven: temporary residents of the last kind.
    SelectPlane(nullptr, PlaneHeaven);
    HarnessLayRoadLine(10, 23, 60, 23);
    HarnessPlaceGate(20, 22, 0);
    // All 45 go to class 6; no shares are needed in Heaven.
    SoulsToHeaven = 45;
    EnterFromOtherRealm();
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[6], 45u);
    EXPECT_EQ(SoulsToHeaven, 0u);
}

// ---------------------------------------------------------------- Limbo release

std::vector<std::pair<int, int>> Demolished;
// Stands in for demolition so the tests can see which Limbo sites would be pulled down.
void RecordDemolition(Window*, MapView*, int x, int y, int, int) { Demolished.push_back({x, y}); }

class LimboRelease_ : public ::testing::Test {
protected:
    // Two Limbos on one road line with 900 souls waiting; this year's intake of 600 and 300 sets
    // their shares of the release.
    void SetUp() override {
        ResetSoulWorld(PlaneHell);
        Demolished.clear();
        SimDemolition.destroyStructureAt = RecordDemolition;
        HarnessLayRoadLine(10, 50, 80, 50);
        HarnessPlaceLimbo(20, 49, 0);   // capacity 750
        HarnessPlaceLimbo(60, 49, 0);
        RealmRecord& r = *CurRealm;
        r.SoulsInLimboByClass[2] = 600;
        r.SoulsInLimboByClass[10] = 300;
        r.SoulsInLimbo = 900;
        r.LimboWaiting = 900;
        TileWrite32(TileAt(20, 49), LimboThisYear, 600);
        TileWrite32(TileAt(60, 49), LimboThisYear, 300);
    }
    void TearDown() override { SimSeamsReset(); }
};

TEST_F(LimboRelease_, LimbosReleaseInProportionToTheirIntake) {
    LimboRelease();
    const RealmRecord& r = *CurRealm;
    EXPECT_EQ(r.SoulsOnRoadsByClass[2], 400u + 67u);   // 600 x 600/900, then 200 x 300/900
    EXPECT_EQ(r.SoulsOnRoadsByClass[10], 200u + 33u);
    // Class 2 keeps 600 − 467 = 133 in Limbo.
    EXPECT_EQ(r.SoulsInLimboByClass[2], 600u - 467u);
    EXPECT_EQ(r.LimboWaiting, 0u) << "the waiting total is cleared after the last Limbo";
    EXPECT_EQ(TileRead32(TileAt(20, 49), LimboThisYear), 0u);
    EXPECT_EQ(TileRead32(TileAt(60, 49), LimboThisYear), 0u);
    // The first Limbo searched its road and remembers it.
    const TileRecord* t = TileAt(20, 49);
    EXPECT_LT(t->bytes[LimboRoadX], 128);
    EXPECT_EQ(GetGenus(t->bytes[LimboRoadX], t->bytes[LimboRoadY]), GenusRoad);
    EXPECT_TRUE(Demolished.empty());
}

TEST_F(LimboRelease_, AFallbackThatIsNoRoadTakesNoSouls) {
    // Only one road tile, in column 0: the fallback stays (0, 0), no road.
    ResetSoulWorld(PlaneHell);
    SimDemolition.destroyStructureAt = RecordDemolition;
    HarnessLayRoad(0, 30);
    HarnessPlaceLimbo(20, 49, 0);
    HarnessPlaceLimbo(60, 49, 0);
    RealmRecord& r = *CurRealm;
    r.SoulsInLimboByClass[2] = 100;
    r.LimboWaiting = 100;
    TileWrite32(TileAt(20, 49), LimboThisYear, 50);
    TileWrite32(TileAt(60, 49), LimboThisYear, 50);
    LimboRelease();
    // The first Limbo found (0, 30) within 98 tiles; the second had to use
    // the fallback and released nothing.
    EXPECT_EQ(r.SoulsOnRoadsByClass[2], 50u);
    EXPECT_EQ(r.SoulsInLimboByClass[2], 50u);
    EXPECT_EQ(TileRead32(TileAt(60, 49), LimboThisYear), 0u);
}

TEST_F(LimboRelease_, WornOutLimbosAreDemolished) {
    // A Limbo wears out once it has served more than 42 times its capacity of 750. One soul over
    // demolishes the first Limbo; exactly 42 × 750 leaves the second standing.
    TileWrite32(TileAt(20, 49), LimboServed, 42 * 750 + 1);
    TileWrite32(TileAt(60, 49), LimboServed, 42 * 750);
    LimboRelease();
    ASSERT_EQ(Demolished.size(), 1u);
    EXPECT_EQ(Demolished[0], std::make_pair(20, 49));
}

TEST_F(LimboRelease_, SpecialBuildingsChangeALimbosLifetime) {
    // Heaven's special 3 doubles it; Hell's special 8 halves it.
    SpecialBuiltMask = (1u << 3) | (1u << 8);
    SpecialIndex[8] = {22, 52};
    // With the lifetime halved near Hell's special 8, 42 × 750 / 2 + 1 is one soul over the limit.
    TileWrite32(TileAt(20, 49), LimboServed, 42 * 750 / 2 + 1);
    LimboRelease();
    ASSERT_EQ(Demolished.size(), 1u) << "near Hell's special 8";
    ResetSoulWorld(PlaneHeaven);
    Demolished.clear();
    SimDemolition.destroyStructureAt = RecordDemolition;
    HarnessLayRoadLine(10, 50, 80, 50);
    HarnessPlaceLimbo(20, 49, 0);
    CurRealm->LimboWaiting = 10;
    CurRealm->SoulsInLimboByClass[0] = 10;
    // In Heaven, special 3 built near the Limbo doubles the limit to 84 × 750.
    SpecialBuiltMask = 1u << 3;
    SpecialIndex[3] = {25, 45};
    TileWrite32(TileAt(20, 49), LimboServed, 84 * 750);
    LimboRelease();
    EXPECT_TRUE(Demolished.empty()) << "lasts until it has served 84 times its capacity";
    TileWrite32(TileAt(20, 49), LimboServed, 84 * 750 + 1);
    CurRealm->LimboWaiting = 10;
    LimboRelease();
    EXPECT_EQ(Demolished.size(), 1u);
    // Without the built bit the site does not count.
    Demolished.clear();
    SpecialBuiltMask = 0;
    // One soul over the normal 42 × 750 limit.
    TileWrite32(TileAt(20, 49), LimboServed, 42 * 750 + 1);
    CurRealm->LimboWaiting = 10;
    LimboRelease();
    EXPECT_EQ(Demolished.size(), 1u);
}

TEST_F(LimboRelease_, NothingWaitingReleasesNothing) {
    // With nothing waiting the release changes nothing, not even the first Limbo's intake of 600
    // this year.
    CurRealm->LimboWaiting = 0;
    LimboRelease();
    EXPECT_EQ(CurRealm->SoulsOnRoads, 0u);
    EXPECT_EQ(TileRead32(TileAt(20, 49), LimboThisYear), 600u);
}

}  // namespace
