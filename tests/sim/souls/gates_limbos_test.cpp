// Gates open and close by their traffic, roll their year, and Limbos take in
// the year's waiting souls in column order and show their fill.
#include <gtest/gtest.h>

#include <vector>

#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/souls/gates_limbos.h"
#include "sim/world/tile_fields.h"
#include "tests/sim/soul_fixture.h"

namespace {

std::vector<int> RedrawSides;
// Keeps the side argument of each cell redraw, which the tests compare.
void RecordRedraw(MapView*, Window*, int, int, int side, int, int, int, int) { RedrawSides.push_back(side); }

class GatesLimbos : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSoulWorld(PlaneHell);
        RedrawSides.clear();
        SimMapPaint.redrawCell = RecordRedraw;
    }
    void TearDown() override { SimSeamsReset(); }
};

// Species 3 shows the gate open; with no traffic the first tick closes it, redrawing side 3, and
// 200 more ticks never reopen it.
TEST_F(GatesLimbos, AnIdleGateClosesAndStaysClosed) {
    HarnessPlaceGate(20, 22, 1);
    SetSpecies(20, 22, 3);   // shown open
    RandomSetSeed(7);
    GateAnimationTick();
    EXPECT_EQ(GetSpecies(20, 22), 2);
    EXPECT_EQ(RedrawSides, std::vector<int>{3});
    for (int i = 0; i < 200; ++i) GateAnimationTick();
    EXPECT_EQ(GetSpecies(20, 22), 2);
}

TEST_F(GatesLimbos, AGateAtItsCapacityStaysOpenAndOneInBetweenFlickers) {
    HarnessPlaceGate(20, 22, 1);   // capacity 2000
    SetSpecies(20, 22, 3);
    TileWrite32(TileAt(20, 22), GateThisYear, 2000);
    for (int i = 0; i < 200; ++i) GateAnimationTick();
    EXPECT_EQ(GetSpecies(20, 22), 3);
    // Damaged, the gate counts as 1000: 1000 souls keep it open too.
    TileWrite32(TileAt(20, 22), GateThisYear, 1000);
    CellSetBits(20, 22, CellDamaged);
    for (int i = 0; i < 200; ++i) GateAnimationTick();
    EXPECT_EQ(GetSpecies(20, 22), 3);
    CellClearBits(20, 22, CellDamaged);
    // Between idle and full the gate changes state at random: with seed 11, more than 20 and fewer
    // than 80 of 100 ticks change it.
    RandomSetSeed(11);
    int changes = 0;
    for (int i = 0; i < 100; ++i) {
        const int before = GetSpecies(20, 22);
        GateAnimationTick();
        changes += GetSpecies(20, 22) != before;
    }
    EXPECT_GT(changes, 20);
    EXPECT_LT(changes, 80);
}

TEST_F(GatesLimbos, TheYearRollKeepsLastYear) {
    HarnessPlaceGate(20, 22, 1);
    HarnessPlaceGate(40, 22, 1);
    // The second gate had only a last-year count, so the roll leaves it 0.
    TileWrite32(TileAt(20, 22), GateThisYear, 123);
    TileWrite32(TileAt(40, 22), GateLastYear, 99);
    GatesYearRoll();
    EXPECT_EQ(TileRead32(TileAt(20, 22), GateLastYear), 123u);
    EXPECT_EQ(TileRead32(TileAt(20, 22), GateThisYear), 0u);
    EXPECT_EQ(TileRead32(TileAt(40, 22), GateLastYear), 0u);
}

TEST_F(GatesLimbos, LimbosFillInColumnOrderUpToTheirCapacity) {
    HarnessPlaceLimbo(60, 20, 0);
    HarnessPlaceLimbo(30, 80, 0);   // an earlier column, though a later row
    CurRealm->LimboWaiting = 1000;
    LimboYearlyFill();
    // The earlier column fills first, up to its 750, and the later one takes the remaining 250;
    // this-year, last-year and served counts all get the intake.
    EXPECT_EQ(TileRead32(TileAt(30, 80), LimboThisYear), 750u);
    EXPECT_EQ(TileRead32(TileAt(30, 80), LimboLastYear), 750u);
    EXPECT_EQ(TileRead32(TileAt(30, 80), LimboServed), 750u);
    EXPECT_EQ(TileRead32(TileAt(60, 20), LimboThisYear), 250u);
    EXPECT_EQ(CurRealm->LimboWaiting, 1000u) << "the realm's count is left as it is";
    EXPECT_EQ(RedrawSides, (std::vector<int>{2, 2})) << "both changed their shade";
    RedrawSides.clear();
    // The same 1000 waiting a second time adds to the served count, which reaches 1500.
    LimboYearlyFill();
    EXPECT_EQ(TileRead32(TileAt(30, 80), LimboServed), 1500u);
    EXPECT_TRUE(RedrawSides.empty()) << "the same intake shows the same picture";
}

TEST_F(GatesLimbos, ALimbosBarAndShadeFollowItsCounters) {
    HarnessPlaceLimbo(30, 30, 0);
    // An unused Limbo shows bar frame 1 and shade 255; having served 42 × 750 after a full last
    // year, it shows frame 9 and shade 246.
    EXPECT_EQ(LimboBarFrame(30, 30, 0), 1);
    EXPECT_EQ(LimboFillShade(30, 30, 0), 255);
    TileWrite32(TileAt(30, 30), LimboServed, 42 * 750);
    TileWrite32(TileAt(30, 30), LimboLastYear, 750);
    EXPECT_EQ(LimboBarFrame(30, 30, 0), 9);
    EXPECT_EQ(LimboFillShade(30, 30, 0), 246);
    TileWrite32(TileAt(30, 30), LimboServed, 21 * 750);
    TileWrite32(TileAt(30, 30), LimboLastYear, 375);
    EXPECT_EQ(LimboBarFrame(30, 30, 0), 6);   // k = 4.5 rounds down to 4
    EXPECT_EQ(LimboFillShade(30, 30, 0), 251);
}

}  // namespace
