// Siphons: their output from the rocks around them, tapping, the measure of
// a network and the charge it spreads over developed ground.
#include <gtest/gtest.h>

#include "sim/world/tile_fields.h"
#include "sim/zones/siphons.h"
#include "tests/sim/soul_fixture.h"

namespace {

uint32_t Network(int x, int y) { return TileRead32(TileAt(x, y), SiphonNetwork); }

class Siphons : public ::testing::Test {
protected:
    void SetUp() override { ResetSoulWorld(PlaneHell); }
};

TEST_F(Siphons, OutputDoublesWithEveryRock) {
    HarnessPlaceRock(10, 9);
    HarnessPlaceRock(11, 10);
    HarnessPlaceRock(9, 11);
    HarnessPlaceRock(12, 10);   // outside the block
    EXPECT_EQ(SiphonOutput(10, 10), 168u);
    EXPECT_EQ(SiphonOutput(50, 50), 0u);
    for (int x = 29; x <= 31; ++x) {
        for (int y = 29; y <= 31; ++y) {
            if (x != 30 || y != 30) HarnessPlaceRock(x, y);
        }
    }
    EXPECT_EQ(SiphonOutput(30, 30), 5376u);
    // At the corner only the rocks on the map count.
    HarnessPlaceRock(1, 0);
    HarnessPlaceRock(0, 1);
    HarnessPlaceRock(1, 1);
    EXPECT_EQ(SiphonOutput(0, 0), 168u);
}

TEST_F(Siphons, TappingAndUntapping) {
    HarnessPlaceRock(11, 10);
    HarnessPlaceRock(13, 10);
    HarnessPlaceSiphon(10, 10);
    HarnessPlaceSiphon(12, 10);   // shares rock (11, 10)
    EXPECT_TRUE(IsTileDamaged(11, 10));
    EXPECT_TRUE(IsTileDamaged(13, 10));
    HarnessPlaceSiphon(40, 40);   // no rocks: taps nothing
    EXPECT_EQ(TileRead32(TileAt(40, 40), SiphonOwnOutput), 0u);
    // The siphon at (12, 10) goes: (13, 10) is free again, (11, 10) is
    // still tapped by the other one.
    HarnessClearToLand();
    HarnessPlaceRock(11, 10);
    HarnessPlaceRock(13, 10);
    HarnessPlaceSiphon(10, 10);
    HarnessPlaceSiphon(12, 10);
    SetGenus(12, 10, GenusLand);
    UntapRocks(12, 10);
    EXPECT_TRUE(IsTileDamaged(11, 10));
    EXPECT_FALSE(IsTileDamaged(13, 10));
}

TEST_F(Siphons, ConnectedSiphonsPoolTheirOutputInTheFirst) {
    HarnessPlaceRock(20, 19);
    HarnessPlaceRock(40, 19);
    HarnessPlaceRock(41, 19);
    HarnessLayRoadLine(21, 20, 39, 20);
    HarnessPlaceSiphon(20, 20);
    HarnessPlaceSiphon(40, 20);
    HarnessPlaceSiphon(70, 70);   // alone, no rocks
    SiphonPass();
    EXPECT_EQ(Network(20, 20), 42u + 84u);
    EXPECT_EQ(Network(40, 20), 0u);
    EXPECT_EQ(TileRead32(TileAt(40, 20), SiphonOwnOutput), 84u);
    EXPECT_EQ(CurRealm->SiphonTotal, 126u) << "nothing to pay for on bare roads";
    EXPECT_TRUE(IsTileCharged(30, 20));
    EXPECT_FALSE(IsTileCharged(30, 21)) << "land carries no charge";
}

TEST_F(Siphons, ASiphonReachedFromTwoSidesCountsTwice) {
    HarnessPlaceRock(9, 9);
    HarnessPlaceRock(12, 9);
    HarnessPlaceSiphon(10, 10);
    HarnessPlaceSiphon(11, 10);
    HarnessLayRoad(10, 11);
    HarnessLayRoad(11, 11);
    ClearTileMarks();
    EXPECT_EQ(MeasureSiphonNetwork(10, 10), 42u + 2u * 42u);
}

TEST_F(Siphons, ChargePaysForBuildingsByLevel) {
    HarnessPlaceRock(9, 49);
    HarnessPlaceRock(11, 49);
    HarnessPlaceSiphon(10, 50);   // 84
    HarnessLayRoadLine(10, 51, 30, 51);
    HarnessPlaceZone(20, 53, 2 * 13 + 5);   // level 5, 2 x 2, below the road
    HarnessPlaceZone(25, 52, 2 * 13 + 3);   // level 3
    HarnessPlaceZone(28, 52, 2 * 13);       // an empty lot: charged for free
    SiphonPass();
    EXPECT_EQ(CurRealm->SiphonTotal, 76u);
    EXPECT_TRUE(IsTileCharged(20, 53));
    EXPECT_TRUE(IsTileCharged(21, 52)) << "the building's pieces are charged as well";
    EXPECT_TRUE(IsTileCharged(25, 52));
    EXPECT_TRUE(IsTileCharged(28, 52));
    EXPECT_EQ(CurRealm->ChargedZoneTiles, 3u);
    // Too little energy: 42 pays for ten level-4 buildings, the eleventh
    // exhausts it and nothing is left to spare.
    ResetSoulWorld(PlaneHell);
    HarnessPlaceRock(9, 49);
    HarnessPlaceSiphon(10, 50);
    HarnessLayRoadLine(10, 51, 32, 51);
    for (int x = 12; x <= 32; x += 2) HarnessPlaceZone(x, 52, 2 * 13 + 4);
    SiphonPass();
    EXPECT_EQ(CurRealm->SiphonTotal, 0u);
    int charged = 0;
    for (int x = 12; x <= 32; x += 2) charged += IsTileCharged(x, 52);
    EXPECT_EQ(charged, 10);
    EXPECT_EQ(CurRealm->ChargedZoneTiles, 10u);
}

TEST_F(Siphons, WithNothingToSpareOtherSiphonsChargeAroundThemselves) {
    // One network: the first siphon's 84 runs out among 28 level-4
    // buildings before its charge reaches the second siphon at the far end.
    HarnessPlaceRock(59, 69);
    HarnessPlaceSiphon(60, 70);
    HarnessLayRoadLine(61, 70, 90, 70);
    for (int x = 61; x <= 88; ++x) HarnessPlaceZone(x, 71, 4 * 13 + 4);
    HarnessPlaceRock(92, 69);
    HarnessPlaceSiphon(91, 70);
    SiphonPass();
    EXPECT_EQ(Network(60, 70), 84u);
    EXPECT_EQ(Network(91, 70), 0u);
    EXPECT_EQ(CurRealm->SiphonTotal, 0u);
    // The 21st building uses up the last of it and is not charged.
    EXPECT_EQ(CurRealm->ChargedZoneTiles, 20u);
    // The second siphon charges the ground around it that is not a zone,
    // for free, up to where the first one's charge reached.
    EXPECT_TRUE(IsTileCharged(90, 70));
    EXPECT_TRUE(IsTileCharged(89, 70));
    EXPECT_FALSE(IsTileCharged(88, 71));
    EXPECT_FALSE(IsTileCharged(92, 70)) << "land";
}

}  // namespace
