// Vibes radiated by structures, and the four factors and the score of a
// zone building.
#include <gtest/gtest.h>

#include "sim/world/tile_fields.h"
#include "sim/year/scheduler.h"
#include "sim/zones/vibes.h"
#include "tests/sim/soul_fixture.h"

namespace {

// Each test begins in a fresh Heaven world; tests that need Hell switch to it with SelectPlane and
// place their own pieces again.
class Vibes : public ::testing::Test {
protected:
    void SetUp() override { ResetSoulWorld(PlaneHeaven); }
};

// The expected values fit 18 minus the distance in tiles to the nearest footprint tile, counted
// along rows plus columns and held at 16: three tiles off gives 15, ten tiles below at (40, 60)
// gives 8, and at 18 tiles nothing is left.
TEST_F(Vibes, ASpecialBuildingRadiatesDownToOne) {
    HarnessPlaceStructure(40, 50, GenusSpecial, 4, 4);   // footprint 40..43 by 47..50
    ComputeVibesField();
    EXPECT_EQ(GetVibes(41, 48), 16) << "18, held at 16";
    EXPECT_EQ(GetVibes(39, 50), 16) << "17 one tile away";
    EXPECT_EQ(GetVibes(37, 50), 15);
    EXPECT_EQ(GetVibes(40, 60), 8);
    EXPECT_EQ(GetVibes(23, 50), 1) << "17 tiles away";
    EXPECT_EQ(GetVibes(22, 50), 0);
    EXPECT_EQ(GetVibes(39, 46), 16) << "a diagonal neighbour is two tiles away";
}

// With a 4-tile footprint covering 40..43, (44, 50) is one tile off and (48, 50) five, so the
// expected values show the gloom rising by two per tile from -12 until it reaches 0 six tiles out.
TEST_F(Vibes, AGateRadiatesGloomThatFades) {
    HarnessPlaceStructure(40, 50, GenusGate, 8, 4);
    ComputeVibesField();
    EXPECT_EQ(GetVibes(40, 50), -12);
    EXPECT_EQ(GetVibes(44, 50), -10);
    EXPECT_EQ(GetVibes(48, 50), -2);
    EXPECT_EQ(GetVibes(49, 50), 0);
}

// Species 0 * 13 + 3 is level 3 of the first kind; the assertion ties the expected -3 to the
// catalogue entry rather than to a fixed constant.
TEST_F(Vibes, AZoneBonusReachesOnlyItsRing) {
    HarnessPlaceZone(30, 30, 0 * 13 + 3);   // Heaven's Contentment level 3: -3
    ASSERT_EQ(CurCatalogue[3].vibesBonus, -3);
    ComputeVibesField();
    EXPECT_EQ(GetVibes(30, 30), 0);
    EXPECT_EQ(GetVibes(31, 30), -3);
    EXPECT_EQ(GetVibes(30, 29), -3);
    EXPECT_EQ(GetVibes(31, 31), 0) << "a diagonal tile is two away";
    EXPECT_EQ(GetVibes(32, 30), 0);
    // An empty lot radiates nothing.
    ResetSoulWorld(PlaneHeaven);
    HarnessPlaceZone(30, 30, 0);
    ComputeVibesField();
    EXPECT_EQ(GetVibes(31, 30), 0);
}

// Sources five tiles apart overlap, so their sums would pass the limits; every tile is checked to
// lie within -15..16. The second ComputeVibesField must give the same value, so each pass starts
// the field over rather than adding to it.
TEST_F(Vibes, OverlappingSourcesStayInRangeAndTheFieldStartsOver) {
    for (int i = 0; i < 5; ++i) HarnessPlaceStructure(10 + 5 * i, 10, GenusDome, 4, 7);
    for (int i = 0; i < 5; ++i) HarnessPlaceStructure(10 + 5 * i, 70, GenusKStation, 4, 3);
    ComputeVibesField();
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            EXPECT_LE(GetVibes(x, y), 16);
            EXPECT_GE(GetVibes(x, y), -15);
        }
    }
    EXPECT_EQ(GetVibes(12, 8), 16);
    EXPECT_EQ(GetVibes(12, 69), -15);
    const int before = GetVibes(50, 40);
    ComputeVibesField();
    EXPECT_EQ(GetVibes(50, 40), before) << "recomputed from scratch, not added again";
}

// The port fills the corner, so spreading must skip tiles off the map. (96, 2) is one tile from
// the footprint and gets 2, one less than the 3 on the footprint.
TEST_F(Vibes, EdgesFrozenTilesAndDamage) {
    HarnessPlaceStructure(97, 2, GenusPort, 0, 3);   // on row 0 and column 99
    ComputeVibesField();
    EXPECT_EQ(GetVibes(99, 0), 3);
    EXPECT_EQ(GetVibes(96, 2), 2);
    FreezeFootprint(97, 2, 3);
    ComputeVibesField();
    EXPECT_EQ(GetVibes(99, 0), 0) << "a frozen structure radiates nothing";
    // A damaged tile (a tapped rock) sours Heaven and cheers Hell.
    ResetSoulWorld(PlaneHeaven);
    HarnessPlaceRock(50, 50);
    CellSetBits(50, 50, CellDamaged);
    ComputeVibesField();
    // The damaged tile gives -4 on itself, and (52, 51), three tiles away, still gets -1: one less
    // per tile.
    EXPECT_EQ(GetVibes(50, 50), -4);
    EXPECT_EQ(GetVibes(52, 51), -1);
    SelectPlane(nullptr, PlaneHell);
    HarnessPlaceRock(50, 50);
    CellSetBits(50, 50, CellDamaged);
    ComputeVibesField();
    EXPECT_EQ(GetVibes(50, 50), 4);
}

// With no residents, neither factor has anything to measure, and no balance problem is counted.
TEST_F(Vibes, AnEmptyBuildingScoresRoadOneAndBalanceZero) {
    HarnessPlaceZone(30, 30, 1 * 13 + 2);
    EXPECT_EQ(ZoneRoadFactor(30, 30), 1);
    EXPECT_EQ(ZoneBalanceFactor(30, 30), 0);
    EXPECT_EQ(CurRealm->BalanceProblems, 0u);
}

// TileStepData is read as a sum of steps over the building's residents: 1300 over 10 souls
// averages 130, and 310 averages 31. The same averages score in opposite directions in the two
// realms.
TEST_F(Vibes, LongWalksPleaseHellAndDispleaseHeaven) {
    HarnessPlaceZone(30, 30, 1 * 13 + 2);
    AddTempPop(30, 30, 10, 1);
    TileWrite32(TileAt(30, 30), TileStepData, 1300);   // 130 steps on average
    EXPECT_EQ(ZoneRoadFactor(30, 30), 0);
    TileWrite32(TileAt(30, 30), TileStepData, 310);
    EXPECT_EQ(ZoneRoadFactor(30, 30), 3);
    SelectPlane(nullptr, PlaneHell);
    HarnessPlaceZone(30, 30, 1 * 13 + 2);
    AddTempPop(30, 30, 10, 1);
    TileWrite32(TileAt(30, 30), TileStepData, 1300);
    EXPECT_EQ(ZoneRoadFactor(30, 30), 3);
    TileWrite32(TileAt(30, 30), TileStepData, 640);
    EXPECT_EQ(ZoneRoadFactor(30, 30), 2);
}

// Here the share is the permanent fraction of all residents scaled to 255: 50 of 100 gives 127,
// and 50 of 450 gives 28.
TEST_F(Vibes, BalanceMeasuresThePermanentShareAgainstTheSetting) {
    HarnessPlaceZone(30, 30, 1 * 13 + 2);
    AddTempPop(30, 30, 50, 1);
    AddPermPop(30, 30, 50, 1);
    EXPECT_EQ(ZoneBalanceFactor(30, 30), 6);   // d = |128 - 127| = 1
    TileAt(30, 30)->bytes[ZoneRnDFactor] = 0;
    EXPECT_EQ(ZoneBalanceFactor(30, 30), 2);   // d = 127
    TileAt(30, 30)->bytes[ZoneRnDFactor] = 255;
    RemoveTempPop(30, 30, 50, 1);
    EXPECT_EQ(ZoneBalanceFactor(30, 30), 6);
    AddTempPop(30, 30, 400, 1);                // 50 of 450 permanent: 28
    EXPECT_EQ(ZoneBalanceFactor(30, 30), 1);
    EXPECT_EQ(CurRealm->BalanceProblems, 1u);
    // Populations far past what a 32-bit product of 255 holds.
    TileWrite32(TileAt(30, 30), TilePermPop, 3000000000u);
    TileWrite32(TileAt(30, 30), TileTempPop, 1000000000u);
    TileAt(30, 30)->bytes[ZoneRnDFactor] = 191;   // 3/4 of 255
    EXPECT_EQ(ZoneBalanceFactor(30, 30), 6);
}

// A problem is counted between -7 and -8: -7 gives factor -1 with no problem, while -8 gives -2
// and one problem.
TEST_F(Vibes, VibesFactorCountsBadVibes) {
    HarnessPlaceZone(30, 30, 1 * 13 + 2);
    SetVibes(30, 30, 16);
    EXPECT_EQ(ZoneVibesFactor(30, 30), 4);
    SetVibes(30, 30, -7);
    EXPECT_EQ(ZoneVibesFactor(30, 30), -1);
    EXPECT_EQ(CurRealm->VibesProblems, 0u);
    SetVibes(30, 30, -8);
    EXPECT_EQ(ZoneVibesFactor(30, 30), -2);
    EXPECT_EQ(CurRealm->VibesProblems, 1u);
}

TEST_F(Vibes, NeighboursPleaseEachRealmDifferently) {
    // On open land: Heaven 2 per tile (16 / 4, held at 3), Hell 1 (8 / 4).
    HarnessPlaceZone(30, 30, 1 * 13 + 2);
    EXPECT_EQ(ZoneAdjacencyFactor(30, 30), 3);
    SelectPlane(nullptr, PlaneHell);
    HarnessPlaceZone(30, 30, 1 * 13 + 2);
    EXPECT_EQ(ZoneAdjacencyFactor(30, 30), 2);
    // Hell loves a block of identical buildings, Heaven scores them 0.
    for (int x = 29; x <= 31; ++x) {
        for (int y = 29; y <= 31; ++y) HarnessPlaceZone(x, y, 1 * 13 + 2);
    }
    EXPECT_EQ(ZoneAdjacencyFactor(30, 30), 3);
    SelectPlane(nullptr, PlaneHeaven);
    for (int x = 29; x <= 31; ++x) {
        for (int y = 29; y <= 31; ++y) HarnessPlaceZone(x, y, 1 * 13 + 2);
    }
    EXPECT_EQ(ZoneAdjacencyFactor(30, 30), 0);
    EXPECT_EQ(CurRealm->NeighbourProblems, 1u);
    // The final 0 off the map at x = -2 shows that NeighbourScore returns nothing for a tile
    // outside the map rather than reading it.
    EXPECT_EQ(NeighbourScore(29, 29, GenusHeavenZone, 15, 1, 3, 1, 0), 0);
    EXPECT_EQ(NeighbourScore(29, 29, GenusHeavenZone, 40, 3, 3, 1, 0), 9) << "another kind";
    EXPECT_EQ(NeighbourScore(29, 29, GenusHeavenZone, 14, 1, 3, 1, 0), 3) << "the same kind";
    EXPECT_EQ(NeighbourScore(-2, 29, GenusHeavenZone, 14, 1, 2, 1, 0), 0) << "off the map";
}

// The score is the sum of the four factors, 3 + 2 + 6 + 3 = 14, written to every tile of the 2 x 2
// footprint. Each tile adds to EfficiencySum, and the building adds one to EfficiencyCount.
TEST_F(Vibes, AScoreCoversTheFootprintAndFeedsTheYearsSamples) {
    HarnessPlaceZone(30, 31, 1 * 13 + 6);   // 2 x 2
    AddTempPop(30, 31, 50, 1);
    AddPermPop(30, 31, 50, 1);
    SetVibes(30, 31, 9);                     // factor 2
    ZoneScorePass();                         // road 3, vibes 2, balance 6, adjacency 3 (land)
    for (int x = 30; x <= 31; ++x) {
        for (int y = 30; y <= 31; ++y) EXPECT_EQ(GetEfficiency(x, y), 14) << x << "," << y;
    }
    EXPECT_EQ(EfficiencySum, 4u * 14u);
    EXPECT_EQ(EfficiencyCount, 1u);
    // Damage halves a Heaven score, doubles a Hell one (at most 15).
    CellSetBits(30, 31, CellDamaged);
    ScoreZone(30, 31);
    EXPECT_EQ(GetEfficiency(31, 30), 7);
    // The sum grows by another 4 x 14, so it receives the score before damage halves it, while the
    // tiles store 7.
    EXPECT_EQ(EfficiencySum, 8u * 14u);
    SelectPlane(nullptr, PlaneHell);
    HarnessPlaceZone(30, 30, 1 * 13 + 2);
    CellSetBits(30, 30, CellDamaged);
    ScoreZone(30, 30);                       // road 1, vibes 0, balance 0, adjacency 2
    // In Hell the factors add up to 1 + 0 + 0 + 2 = 3, and damage doubles that to 6, which stays
    // under the cap of 15.
    EXPECT_EQ(GetEfficiency(30, 30), 6);
}

}  // namespace
