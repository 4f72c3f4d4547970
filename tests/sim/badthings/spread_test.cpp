/*
 * Exercises the freeze and Blues spread: what FreezeCell does to a single cell in Heaven and in
 * Hell, how built repelling specials spare nearby cells, that SpreadStep only grows from frozen
 * structures, and the StartSpread, SpreadStep and ThawStep cycle. All tests use the BadWorld
 * fixture with a plane chosen by SelectPlane. Table-driven tests call SetUp and TearDown around
 * each case so that the map, the built mask and the recorders start fresh every time.
 */
#include "sim/badthings/spread.h"

#include "sim/numbers/random.h"
#include "tests/sim/badthings/bad_world.h"

namespace {

class SpreadTest : public BadWorld {};

TEST_F(SpreadTest, RepellingSpecialsSpareCellsStrictlyWithinTheirReach) {
    struct Case {
        int plane, special, reach;
    };
    // Each realm has its own repeller and reach: Hell is checked with FreezeRepeller, Heaven with
    // BluesRepeller.
    const Case cases[] = {{PlaneHell, FreezeRepeller, FreezeRepelReach}, {PlaneHeaven, BluesRepeller, BluesRepelReach}};
    for (const Case& c : cases) {
        SetUp();
        SelectPlane(&view_, c.plane);
        PlaceSpecial(c.special, 40, 60);
        int x, y;
        // With the special at (40, 60), AtDistance gives x = 40 + 1 + d and y = 59, so d = reach -
        // 1 is the last tile the special still spares and d = reach is the first tile it does not.
        AtDistance(c.special, c.reach - 1, &x, &y);
        EXPECT_EQ(FreezeCell(x, y), 0) << "special " << c.special;
        EXPECT_EQ(GetSpecies(x, y), 0);
        // A repelled freeze marks the special's owner cell with CellAlert, which the test reads
        // straight from the cell word at (40, 60).
        EXPECT_NE(*CellAt(40, 60) & CellAlert, 0u) << "the special shows its hit";
        AtDistance(c.special, c.reach, &x, &y);
        EXPECT_EQ(FreezeCell(x, y), 1) << "special " << c.special;
        EXPECT_GE(GetOwnerSpecies(x, y), FrozenLand);
        // Not built: no repelling.
        SpecialBuiltMask = 0;
        // Only the built mask was cleared and the footprint is still in place, so the tile one
        // step away now freezes: repelling depends on the built bit.
        AtDistance(c.special, 1, &x, &y);
        EXPECT_EQ(FreezeCell(x, y), 1);
        TearDown();
    }
}

TEST_F(SpreadTest, HeavenTurnsLandBlueAndHellFreezesOrLaysIceBlocks) {
    SelectPlane(&view_, PlaneHeaven);
    EXPECT_EQ(FreezeCell(50, 50), 1);
    EXPECT_EQ(GetSpecies(50, 50), BlueLand);
    EXPECT_EQ(FreezeCell(50, 50), 0) << "frozen land does not change again";
    SelectPlane(&view_, PlaneHell);
    // Seed 11 fixes which sampled cells become ice blocks. A stride of 3 keeps each 2 x 2 block,
    // covering x..x+1 and y-1..y, clear of the neighbouring samples.
    RandomSetSeed(11);
    int blocks = 0, frozen = 0;
    for (int x = 2; x < 98; x += 3) {
        for (int y = 2; y < 98; y += 3) {
            ASSERT_EQ(FreezeCell(x, y), 1);
            if (GetSpecies(x, y) == IceBlock) {
                ++blocks;
                // The 2 x 2 block covers x..x+1 by y-1..y.
                EXPECT_EQ(GetGenus(x + 1, y), GenusPart);
                EXPECT_EQ(GetGenus(x, y - 1), GenusPart);
                EXPECT_EQ(GetGenus(x + 1, y - 1), GenusPart);
                EXPECT_EQ(StructureSize(x + 1, y - 1), 2);
            } else {
                EXPECT_EQ(GetSpecies(x, y), FrozenLand);
                ++frozen;
            }
        }
    }
    EXPECT_GT(blocks, 50);
    // The grid has 32 x 32 = 1024 samples, so both bounds allow wide margins around the expected
    // share of blocks.
    EXPECT_GT(frozen, 2 * blocks) << "about one in five is a block";
    // Never in the last column or the first row, nor over anything but land.
    for (int i = 0; i < 400; ++i) {
        SetSpecies(99, 50, 0);
        SetSpecies(50, 0, 0);
        FreezeCell(99, 50);
        FreezeCell(50, 0);
        EXPECT_EQ(GetSpecies(99, 50), FrozenLand);
        EXPECT_EQ(GetSpecies(50, 0), FrozenLand);
    }
    // The road sits at (x+1, y) of a block anchored at (20, 70), so a block there would overlap a
    // non-land cell and FreezeCell must choose plain frozen land.
    HarnessLayRoad(21, 70);
    for (int i = 0; i < 200; ++i) {
        SetSpecies(20, 70, 0);
        FreezeCell(20, 70);
        ASSERT_EQ(GetSpecies(20, 70), FrozenLand) << "a road in the block";
    }
}

TEST_F(SpreadTest, OnlyFrozenStructuresSpreadFrozenLandDoesNot) {
    SelectPlane(&view_, PlaneHell);
    for (int x = 30; x < 60; ++x) SetSpecies(x, 50, FrozenLand);
    // SpreadStep returns the number of cells it changed, so twenty zeros show that a line of
    // frozen land never grows on its own.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(SpreadStep(), 0);
    HarnessLayRoad(45, 50);
    // Freezing the one-cell road footprint gives the spread a source, and within four steps
    // something must change.
    FootprintSetBits(45, 50, 1, CellFrozen);
    int changed = 0;
    for (int i = 0; i < 4; ++i) changed += SpreadStep();
    EXPECT_GT(changed, 0);
}

TEST_F(SpreadTest, StructuresFreezeWholeAndThawAgain) {
    SelectPlane(&view_, PlaneHell);
    HarnessLayRoadLine(10, 20, 30, 20);
    // The size-4 Topia owned at (31, 22) covers x 31..34 by y 19..22, and (34, 19) is its corner
    // next to the road.
    HarnessPlaceStructure(31, 22, GenusTopia, 0, 4);
    RandomSetSeed(5);
    StartSpread(PlaneHell);
    EXPECT_EQ(HellRealm.SpreadSteps, 1);
    EXPECT_GE(HellRealm.SpreadTarget, 20);
    EXPECT_GE(HellRealm.YearsHeld, 25);
    for (int i = 0; i < 40; ++i) SpreadStep();
    EXPECT_TRUE(IsTileFrozen(34, 19)) << "the whole Topia beside the road froze";
    EXPECT_TRUE(IsTileFrozen(31, 22));
    // A second start while this one is recorded does nothing.
    ActiveBadThings = BadFreeze;
    StartSpread(PlaneHell);
    EXPECT_EQ(ActiveBadThings, 0);
    // The thaw counts what is left and ends with nothing.
    int steps = 0, last = 1;
    // ThawStep returns what is still frozen. The 500-step cap makes a thaw that never finishes
    // fail the test instead of hanging it.
    while (last != 0 && steps < 500) {
        last = ThawStep();
        ++steps;
    }
    EXPECT_EQ(last, 0);
    EXPECT_GT(steps, 5) << "one chance in six per cell and step";
    // The thaw must clear every frozen tile and leave every land tile below FrozenLand, across the
    // whole map.
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            ASSERT_FALSE(IsTileFrozen(x, y));
            if (GetGenus(x, y) == GenusLand) {
                ASSERT_LT(GetSpecies(x, y), FrozenLand);
            }
        }
    }
    EXPECT_EQ(GetGenus(31, 22), GenusTopia) << "thawing keeps the structure";
}

}  // namespace
