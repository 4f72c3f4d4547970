// BuildStructure per kind: the price, the owner tile for each orientation,
// the realm's rules and lists, what each kind sets up, stations and portals
// across the planes, ports over land and water, and the refusals that
// change nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "sim/numbers/money.h"
#include "sim/roads/road_pass.h"
#include "sim/roads/road_segments.h"
#include "sim/souls/soul_deposits.h"
#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/scheduler.h"
#include "tests/sim/growth_fixture.h"

namespace {

// Fixture for placement tests. Each test begins on Heaven with 100,000,000 Pennies and a view with
// both signs +1, and a test may call Reset again to change plane or purse part-way through.
// record_ gathers the sounds, boxes and button presses that the harness sees.
class Build : public ::testing::Test {
protected:
    void SetUp() override { Reset(PlaneHeaven, 100000000); }
    // SimSeamsReset runs after every test, whether it passed or failed.
    void TearDown() override { SimSeamsReset(); }
    void Reset(int plane, uint32_t pennies) {
        ResetGrowthWorld(plane, &record_);
        // The first member is 0 for a purse that is not negative. AFreePlacementGoesUpEvenInDebt
        // shows that {-1, 500} reads back as -500.
        Pennies = {0, pennies};
        // The view is rebuilt each time because tests change its signs; with both signs +1, the
        // clicked tile is itself the owner tile.
        view_ = MapView{};
        view_.xSign = 1;
        view_.ySign = 1;
        view_.planeFlags = int8_t(PlaneFlagsNewWorld);
    }
    // Passes no window and free = false, so the price is always charged. byTool decides whether a
    // refusal plays SoundRefusal, as ZonesLotsCostButBuildingsAreFree checks.
    bool Place(int genus, int species, int side, int x, int y, bool byTool = true) {
        return BuildStructure(nullptr, &view_, genus, species, side, x, y, byTool, false);
    }
    // Gives the treasury as one signed number, so the checks for debt and for exactly zero compare
    // plainly.
    int64_t Treasury() const { return MoneyToInt64(Pennies); }
    GrowthRecord record_;
    MapView view_;
};

// Zone prices are charged per lot, and a species-3 special costs nothing. The genus is streamed on
// failure so the failing row can be found.
TEST_F(Build, PricesByKind) {
    struct Case {
        int genus, species;
        uint32_t cost;
    };
    const Case cases[] = {
        {GenusSpecial, 3, 0},          {GenusDome, 2, 400000000},   {GenusGuide, 13, 5000},
        {GenusTopia, 5, 10000000},     {GenusTraining, 3, 250000},  {GenusPort, 4, 10000000},
        {GenusBank, 1, 100000},        {GenusLimbo, 2, 4800000},    {GenusGate, 6, 500000},
        {GenusHellZone, 13, 2500},     {GenusHeavenZone, 91, 1000}, {GenusKStation, 2, 25000000},
        {GenusSiphon, 0, 50000},       {GenusRoad, 33, 500},        {GenusTrack, 11, 500},
    };
    for (const Case& c : cases) EXPECT_EQ(PlacementCost(c.genus, c.species), c.cost) << c.genus;
}

// A footprint's owner sits at its least x and greatest y, covering x..x+side-1 and y down to
// y-side+1; the view's signs decide which corner the click lands on. For a 4-tile Topia clicked at
// (10, 20) with both signs -1, the owner is (10-3, 20+3) = (7, 23). A -1 x sign alone moves only
// x, and a -1 y sign alone moves only y.
TEST_F(Build, TheClickedTileBecomesTheOwnerForTheView) {
    struct Case {
        int xSign, ySign, clickX, clickY, ownerX, ownerY;
    };
    const Case cases[] = {{1, 1, 10, 20, 10, 20}, {-1, -1, 10, 20, 7, 23}, {1, -1, 10, 20, 10, 23}, {-1, 1, 10, 20, 7, 20}};
    for (const Case& c : cases) {
        // Each case starts from a fresh world, so the previous case's Topia neither blocks this
        // one nor drains the purse.
        Reset(PlaneHeaven, 100000000);
        view_.xSign = int8_t(c.xSign);
        view_.ySign = int8_t(c.ySign);
        ASSERT_TRUE(Place(GenusTopia, 0, 4, c.clickX, c.clickY)) << c.xSign << " " << c.ySign;
        EXPECT_EQ(GetGenus(c.ownerX, c.ownerY), GenusTopia) << c.xSign << " " << c.ySign;
    }
    // Off the map at the bottom edge in the north view: refused with the sound.
    Reset(PlaneHeaven, 100000000);
    // From (50, 2) the footprint would need rows 2 down to -1, so it is refused and only the
    // refusal sound is recorded.
    EXPECT_FALSE(Place(GenusTopia, 0, 4, 50, 2));
    EXPECT_EQ(record_.sounds, std::vector<uint32_t>{SoundRefusal});
    // Columns 97 to 100 run past the right edge, as the side-3 region check at x 98 in
    // AnUnbuildableRegionIsRefused also finds. Neither refusal spends anything.
    EXPECT_FALSE(Place(GenusTopia, 0, 4, 97, 50));
    EXPECT_EQ(Treasury(), 100000000);
}

// A species-0 Topia costs exactly 100,000, so this purse is spent down to zero and the placement
// still succeeds. The status panel is flagged, and the new owner tile's 32-bit field at offset 1
// starts at 0.
TEST_F(Build, TheExactPriceEmptiesTheTreasury) {
    Reset(PlaneHeaven, 100000);
    ASSERT_TRUE(Place(GenusTopia, 0, 4, 30, 30));
    EXPECT_EQ(Treasury(), 0);
    EXPECT_EQ(StatusPanelDirty, 1);
    EXPECT_EQ(record_.sounds.back(), SoundTopiaHeaven);
    EXPECT_EQ(TileRead32(TileAt(30, 30), 1), 0u);
    // One Penny short: refused, nothing changes.
    Reset(PlaneHeaven, 99999);
    EXPECT_FALSE(Place(GenusTopia, 0, 4, 30, 30));
    EXPECT_EQ(GetGenus(30, 30), GenusLand);
    EXPECT_EQ(Treasury(), 99999);
    EXPECT_EQ(record_.sounds, std::vector<uint32_t>{SoundRefusal});
}

TEST_F(Build, GateAndBankListsHaveTheirLimits) {
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(Place(GenusGate, 0, 3, (i % 10) * 4 + 1, (i / 10) * 4 + 3)) << i;
    EXPECT_EQ(CurRealm->GateCount, 50);
    EXPECT_EQ(CurRealm->GateList[49].x, 37);
    EXPECT_EQ(CurRealm->GateList[49].y, 19);
    record_.sounds.clear();
    EXPECT_FALSE(Place(GenusGate, 0, 3, 60, 60));
    EXPECT_EQ(record_.sounds, std::vector<uint32_t>{SoundRefusal});
    EXPECT_EQ(GetGenus(60, 60), GenusLand);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(Place(GenusBank, 0, 1, 50 + i, 80)) << i;
    EXPECT_EQ(CurRealm->BankCount, 20u);
    EXPECT_EQ(CurRealm->BankCapacity, 20000000u);
    EXPECT_EQ(CurRealm->BankList[19].x, 69);
    EXPECT_FALSE(Place(GenusBank, 0, 1, 50, 90));
}

TEST_F(Build, SpecialsAndDomesKeepToTheirRealm) {
    Pennies = {0, 4000000000u};
    ASSERT_TRUE(Place(GenusSpecial, 1, 4, 20, 20));
    EXPECT_NE(SpecialBuiltMask & (1u << 1), 0u);
    EXPECT_EQ(SpecialIndex[1].x, 20);
    EXPECT_EQ(record_.pressedButtons, std::vector<int>{1});
    EXPECT_EQ(record_.sounds.back(), SoundSpecialHeaven);
    record_.sounds.clear();
    EXPECT_FALSE(Place(GenusSpecial, 1, 4, 40, 40));   // a second copy: silently
    EXPECT_TRUE(record_.sounds.empty());
    EXPECT_FALSE(Place(GenusSpecial, 7, 4, 40, 40));   // Hell's special in Heaven
    EXPECT_EQ(record_.sounds, std::vector<uint32_t>{SoundRefusal});
    EXPECT_FALSE(Place(GenusDome, 1, 5, 40, 40));      // an Omnibolge in Heaven
    ASSERT_TRUE(Place(GenusDome, 0, 5, 40, 40));
    EXPECT_EQ(TileAt(40, 40)->bytes[DomeGrabFactor], 100);
    EXPECT_NE(SpecialBuiltMask & (1u << 16), 0u);
    EXPECT_NE(*CellAt(40, 40) & CellAlert, 0u);         // no road near
    EXPECT_EQ(GetVibes(40, 40), 16);                    // the vibes field was recomputed
}

// In Hell, zone species 2 * 13 reads back as kind 2 and 3 * 13 as kind 3. Each lot costs 2,500 of
// the 10,000, so two lots leave 5,000. Species 96 is a 2-by-2 building and costs nothing, while
// species 91 costs 1,000.
TEST_F(Build, ZonesLotsCostButBuildingsAreFree) {
    Reset(PlaneHell, 10000);
    // The road two columns to the right of the lot gives it access, so no alert is set on it.
    HarnessLayRoad(12, 10);
    ASSERT_TRUE(Place(GenusHellZone, 2 * 13, 1, 10, 10, false));
    EXPECT_EQ(Treasury(), 7500);
    EXPECT_EQ(GetZoneKind(10, 10), 2);
    // A new lot's factor bytes start at these values; byte 16 and the lock byte both read 127.
    EXPECT_EQ(TileAt(10, 10)->bytes[ZoneRnDFactor], 128);
    EXPECT_EQ(TileAt(10, 10)->bytes[16], 127);
    EXPECT_EQ(TileAt(10, 10)->bytes[TileLockByte], 127);
    EXPECT_EQ(TileAt(10, 10)->bytes[ZoneBlissLevel], 15);
    EXPECT_EQ(*CellAt(10, 10) & CellAlert, 0u);
    // A lot may be zoned over with another kind; a building costs nothing.
    ASSERT_TRUE(Place(GenusHellZone, 3 * 13, 1, 10, 10, false));
    EXPECT_EQ(GetZoneKind(10, 10), 3);
    EXPECT_EQ(Treasury(), 5000);
    // The building's owner is (30, 31) and it covers x 30..31 and y 30..31, so (31, 30) is one of
    // its parts and reads kind 7. It stands far from any road, hence the alert.
    ASSERT_TRUE(Place(GenusHellZone, 96, 2, 30, 31, false));
    EXPECT_EQ(Treasury(), 5000);
    EXPECT_EQ(GetZoneKind(31, 30), 7);
    EXPECT_NE(*CellAt(30, 31) & CellAlert, 0u);
    // Species 91 is charged the lot price of 1,000, leaving 4,000.
    ASSERT_TRUE(Place(GenusHellZone, 91, 1, 50, 50, false));
    EXPECT_EQ(Treasury(), 4000);
    // Land under a building is not a lot any more.
    EXPECT_FALSE(Place(GenusHellZone, 0, 1, 31, 30, false));
    EXPECT_TRUE(record_.sounds.empty());   // not from a tool: silent
    // The same refusal made from a tool plays the refusal sound once.
    EXPECT_FALSE(Place(GenusHellZone, 0, 1, 31, 30, true));
    EXPECT_EQ(record_.sounds, std::vector<uint32_t>{SoundRefusal});
}

// A price of nothing is paid even in debt: a structure placed free goes up;
// the same structure at its price is refused.
TEST_F(Build, AFreePlacementGoesUpEvenInDebt) {
    // The purse is set to -500 directly, so the priced Topia is refused and the ground stays land.
    // Passing true as the last argument makes the placement free: it goes up and leaves the debt
    // as it was.
    Reset(PlaneHeaven, 0);
    Pennies = {-1, 500};
    EXPECT_FALSE(Place(GenusTopia, 0, 4, 30, 30));
    EXPECT_EQ(GetGenus(30, 30), GenusLand);
    ASSERT_TRUE(BuildStructure(nullptr, &view_, GenusTopia, 0, 4, 30, 30, false, true));
    EXPECT_EQ(GetGenus(30, 30), GenusTopia);
    EXPECT_EQ(Treasury(), -500);
}

// PlaneBuildingsShown is cleared in the stored flags, and the plane is reselected so the view
// takes them up. A new zone cell is then marked hidden, while a Topia is not.
TEST_F(Build, HiddenBuildingsHideNewZones) {
    StoredPlaneFlags[PlaneHeaven] = PlaneFlagsNewWorld & ~PlaneBuildingsShown;
    SelectPlane(&view_, PlaneHeaven);
    ASSERT_TRUE(Place(GenusHeavenZone, 0, 1, 10, 10));
    EXPECT_NE(*CellAt(10, 10) & CellHidden, 0u);
    ASSERT_TRUE(Place(GenusTopia, 0, 4, 20, 20));
    EXPECT_EQ(*CellAt(20, 20) & CellHidden, 0u);
}

// A kind-0 lot holds 30 souls of group 4, with the realm's placed and arrived counts set to match.
// Rezoning it to kind 1 (species 13) empties the tile and zeroes TotalSouls. The souls go onto the
// adjacent road, which now has a segment.
TEST_F(Build, ZoningOverALotWithResidentsSendsThemToTheRoad) {
    HarnessLayRoad(11, 10);
    ASSERT_TRUE(Place(GenusHeavenZone, 0, 1, 10, 10, false));
    AddTempPop(10, 10, 30, 0);
    CurRealm->SoulsPlaced[0][4].buckets[3] = 30;
    CurRealm->SoulsPlaced[0][4].total = 30;
    CurRealm->ArrivedByGroup[4] = 30;
    ASSERT_TRUE(Place(GenusHeavenZone, 13, 1, 10, 10, false));
    EXPECT_EQ(GetTilePop(10, 10), 0u);
    EXPECT_EQ(CurRealm->TotalSouls, 0u);
    EXPECT_NE(GetRoadSegment(11, 10), 0u);
}

// A road along row 50 spans the map, so reach can be measured from it. A side-3 footprint at (10,
// 53) has its top row at 51, next to the road, while one at (20, 60) stops at row 58 and gets an
// alert. A gate at (30, 49) covers rows 49..47 and so touches the road.
TEST_F(Build, EachKindSetsUpItsRecordAndCounters) {
    HarnessLayRoadLine(0, 50, 99, 50);
    ASSERT_TRUE(Place(GenusTraining, 4, 3, 10, 53));
    EXPECT_EQ(TileAt(10, 53)->bytes[TrainingEmpFactor], 60);
    EXPECT_EQ(*CellAt(10, 53) & CellAlert, 0u);
    ASSERT_TRUE(Place(GenusTraining, 0, 3, 20, 60));
    EXPECT_EQ(TileAt(20, 60)->bytes[TrainingEmpFactor], 100);
    EXPECT_NE(*CellAt(20, 60) & CellAlert, 0u);
    ASSERT_TRUE(Place(GenusGate, 0, 3, 30, 49));
    EXPECT_EQ(*CellAt(30, 49) & CellAlert, 0u);
    ASSERT_TRUE(Place(GenusGate, 0, 3, 40, 47));   // two rows above the road: no access
    EXPECT_NE(*CellAt(40, 47) & CellAlert, 0u);
    EXPECT_EQ(record_.sounds.back(), SoundGateHeaven);
    // A species-1 Limbo adds one to the count and 15,000 to the capacity; its road x byte starts
    // at 255.
    ASSERT_TRUE(Place(GenusLimbo, 1, 3, 50, 49));
    EXPECT_EQ(CurRealm->LimboCount, 1u);
    EXPECT_EQ(CurRealm->LimboCapacity, 15000u);
    EXPECT_EQ(TileAt(50, 49)->bytes[LimboRoadX], 255);
    EXPECT_EQ(record_.sounds.back(), SoundLimbo);
    // An isolated road tile gets all access bits set and the base road piece. Laying (60, 61)
    // beside it re-tiles both tiles to piece 7 of 11.
    ASSERT_TRUE(Place(GenusRoad, 33, 1, 60, 60));
    EXPECT_EQ(TileRead16(TileAt(60, 60), RoadAccess), 0xFFFF);
    EXPECT_EQ(GetSpecies(60, 60), RealmRoadBase + 0);
    ASSERT_TRUE(Place(GenusRoad, 33, 1, 60, 61));
    EXPECT_EQ(GetSpecies(60, 60) % 11, 7);   // re-tiled: now a straight piece along y
    EXPECT_EQ(GetSpecies(60, 61) % 11, 7);
}

// A siphon is refused, with the sound, on open ground. With rocks at (21, 20) and (21, 21) beside
// it, it goes up with its own output at 84, and both rocks are marked damaged.
TEST_F(Build, ASiphonNeedsRocks) {
    EXPECT_FALSE(Place(GenusSiphon, 0, 1, 20, 20));
    EXPECT_EQ(record_.sounds, std::vector<uint32_t>{SoundRefusal});
    HarnessPlaceRock(21, 20);
    HarnessPlaceRock(21, 21);
    ASSERT_TRUE(Place(GenusSiphon, 0, 1, 20, 20));
    EXPECT_EQ(TileRead32(TileAt(20, 20), SiphonOwnOutput), 84u);
    EXPECT_TRUE(IsTileDamaged(21, 20));
    EXPECT_TRUE(IsTileDamaged(21, 21));
    EXPECT_EQ(record_.sounds.back(), SoundSiphon);
}

// A Guide is the road's Data bit: it takes no actor (the frame-37 marker
// stays with the lost souls), so any number of them stand, each until its
// road is demolished, and a road pass never takes one away.
TEST_F(Build, AGuideTakesOneRoadTile) {
    // Two adjacent road tiles are laid. A marker actor is spawned parked and entered as
    // LostSoulMarkers[8], so the test can show that placing a Guide leaves it where it is.
    HarnessLayRoad(20, 20);
    HarnessLayRoad(21, 20);
    const int marker = MvSpawnActor(-1, -1, ActorMarker, 37, 0, 0, 99, 1, ActorPlaneParked, 0, -1, 1, 1);
    LostSoulMarkers[8] = uint8_t(marker);
    ASSERT_TRUE(Place(GenusGuide, 13, 1, 20, 20));
    ASSERT_TRUE(Place(GenusGuide, 13, 1, 21, 20));
    EXPECT_EQ(TileAt(20, 20)->bytes[RoadData] & RoadGuideBit, RoadGuideBit);
    EXPECT_EQ(TileAt(21, 20)->bytes[RoadData] & RoadGuideBit, RoadGuideBit);
    EXPECT_EQ(GetActorAt(20, 20), 0);
    EXPECT_EQ(Actors[marker].plane, ActorPlaneParked) << "the marker stays with the lost souls";
    EXPECT_EQ(Treasury(), 100000000 - 2 * 5000);
    // Two Guides cost 5,000 each. A second Guide on a Guide tile, or a Guide on a tile with no
    // road, is refused silently and at no cost.
    EXPECT_FALSE(Place(GenusGuide, 13, 1, 20, 20));
    EXPECT_FALSE(Place(GenusGuide, 13, 1, 30, 30));
    EXPECT_EQ(Treasury(), 100000000 - 2 * 5000);
    EXPECT_TRUE(record_.sounds.empty());
    RoadPass(nullptr, nullptr);
    EXPECT_EQ(TileAt(20, 20)->bytes[RoadData] & RoadGuideBit, RoadGuideBit) << "a road pass keeps the Guide";
    // Demolishing (20, 20) with DemolishAskNothing removes the road and its Guide bit. The Guide
    // at (21, 20) is untouched, so another Guide there is still refused.
    DestroyStructureAt(nullptr, nullptr, 20, 20, 0, DemolishAskNothing);
    EXPECT_EQ(TileAt(20, 20)->bytes[RoadData] & RoadGuideBit, 0) << "demolishing the road removes it";
    EXPECT_FALSE(Place(GenusGuide, 13, 1, 21, 20)) << "the other Guide still stands";
}

// A species-2 station placed in Heaven takes realm species 2*2+4 = 8 and records type 2. Nothing
// hooks it up, so it gets an alert. It bumps StationCount, marks the track dirty, plays
// SoundKStation + 2 and costs 25,000,000, and the current plane stays Heaven.
TEST_F(Build, AStationStandsOnTheKarmaPlaneAndShadowsTheOtherRealm) {
    ASSERT_TRUE(Place(GenusKStation, 2, 3, 40, 40));
    EXPECT_EQ(GetGenus(40, 40), GenusKStation);
    EXPECT_EQ(GetSpecies(40, 40), 2 * 2 + 4);
    EXPECT_EQ(TileAt(40, 40)->bytes[KStationType], 2);
    EXPECT_NE(*CellAt(40, 40) & CellAlert, 0u);
    EXPECT_EQ(StationCount, 1);
    EXPECT_EQ(TrackDirty, 1);
    EXPECT_EQ(record_.sounds.back(), SoundKStation + 2);
    EXPECT_EQ(Treasury(), 100000000 - 25000000);
    EXPECT_EQ(CurPlane, PlaneHeaven);
    // On the Karma plane the station's species is the bare 2, and its far corner (42, 38) is a
    // part. In Hell, all nine cells of x 40..42 and y 38..40 carry the track shadow while the
    // ground stays land.
    SelectPlane(nullptr, PlaneKarma);
    EXPECT_EQ(GetGenus(40, 40), GenusKStation);
    EXPECT_EQ(GetSpecies(40, 40), 2);
    EXPECT_EQ(GetGenus(42, 38), GenusPart);
    SelectPlane(nullptr, PlaneHell);
    for (int x = 40; x <= 42; ++x) {
        for (int y = 38; y <= 40; ++y) EXPECT_NE(*CellAt(x, y) & CellTrackShadow, 0u);
    }
    EXPECT_EQ(GetGenus(40, 40), GenusLand);

    // In Hell the species is odd; Karma must be land under it.
    Reset(PlaneHell, 100000000);
    // Species 0 placed in Hell gives realm species 5.
    ASSERT_TRUE(Place(GenusKStation, 0, 3, 40, 40));
    EXPECT_EQ(GetSpecies(40, 40), 5);
    SelectPlane(nullptr, PlaneKarma);
    // A Karma track at (61, 60) lies inside the footprint x 60..62, y 58..60, so the Hell station
    // there is refused with the sound. Nothing is left on the ground, the plane is back to Hell,
    // and the count stays 1.
    PlaceFootprint(61, 60, GenusTrack, 0, 1, false);
    SelectPlane(nullptr, PlaneHell);
    record_.sounds.clear();
    EXPECT_FALSE(Place(GenusKStation, 0, 3, 60, 60));
    EXPECT_EQ(record_.sounds, std::vector<uint32_t>{SoundRefusal});
    EXPECT_EQ(GetGenus(60, 60), GenusLand);
    EXPECT_EQ(CurPlane, PlaneHell);
    EXPECT_EQ(StationCount, 1);
}

// A portal reads species 3 in Heaven and 4 in Hell. In Hell its far corner (42, 38) resolves to
// the owner at x 40, and the Karma plane holds the portal too.
TEST_F(Build, APortalStandsOnEveryPlane) {
    ASSERT_TRUE(Place(GenusPortal, 0, 3, 40, 40));
    EXPECT_EQ(GetSpecies(40, 40), 3);
    SelectPlane(nullptr, PlaneHell);
    EXPECT_EQ(GetGenus(40, 40), GenusPortal);
    EXPECT_EQ(GetSpecies(40, 40), 4);
    int ox, oy;
    ASSERT_TRUE(TileOwner(42, 38, &ox, &oy));
    EXPECT_EQ(ox, 40);
    SelectPlane(nullptr, PlaneKarma);
    EXPECT_EQ(GetGenus(40, 40), GenusPortal);
    // The other realm must be free under it.
    SelectPlane(nullptr, PlaneHell);
    // A rock at (61, 59) in Hell sits inside the footprint of a Heaven portal at (60, 60). That
    // portal is refused, and neither Heaven nor Karma gets anything.
    HarnessPlaceRock(61, 59);
    SelectPlane(nullptr, PlaneHeaven);
    EXPECT_FALSE(Place(GenusPortal, 0, 3, 60, 60));
    EXPECT_EQ(GetGenus(60, 60), GenusLand);
    SelectPlane(nullptr, PlaneKarma);
    EXPECT_EQ(GetGenus(60, 60), GenusLand);
}

// Water fills x 22..30 and y 28..34, and one water tile gets byte 1 set to 7. A port placed wholly
// inside the water is refused.
TEST_F(Build, APortNeedsLandAndWater) {
    for (int y = 28; y <= 34; ++y) {
        for (int x = 22; x <= 30; ++x) HarnessPlaceStructure(x, y, GenusWater, 20, 1);
    }
    TileAt(22, 30)->bytes[1] = 7;   // the river zone of its water
    EXPECT_FALSE(Place(GenusPort, 0, 3, 24, 32));   // all water
    EXPECT_EQ(record_.sounds, std::vector<uint32_t>{SoundRefusal});
    // At (20, 32) the port covers x 20..22 and y 30..32, so its right column is water and the rest
    // is land. It copies the 7 into byte 15, starts with 3 boats and current boat 1, and costs
    // 250,000.
    ASSERT_TRUE(Place(GenusPort, 0, 3, 20, 32));
    EXPECT_EQ(GetGenus(20, 32), GenusPort);
    EXPECT_EQ(TileAt(20, 32)->bytes[15], 7);
    EXPECT_EQ(TileAt(20, 32)->bytes[PortBoats], 3);
    EXPECT_EQ(TileAt(20, 32)->bytes[PortCurBoat], 1);
    EXPECT_EQ(TileRead32(TileAt(20, 31), 2), 0x1C0u);   // the right column, cells 6..8
    // Entry 0 of PortList holds the count in its x, here 1, and the new port goes into entry 1.
    EXPECT_EQ(CurRealm->PortList[0].x, 1);
    EXPECT_EQ(CurRealm->PortList[1].x, 20);
    EXPECT_NE(*CellAt(20, 32) & CellAlert, 0u);
    EXPECT_EQ(record_.sounds.back(), SoundPort);
    EXPECT_EQ(Treasury(), 100000000 - 250000);
    // Never at the map's edge.
    for (int y = 0; y <= 4; ++y) HarnessPlaceStructure(2, y, GenusWater, 20, 1);
    EXPECT_FALSE(Place(GenusPort, 0, 3, 0, 4));
    EXPECT_FALSE(Place(GenusPort, 0, 3, 1, 2));
}

// A rock inside the Topia footprint x 20..23, y 17..20 blocks it. So do a CellMark on the owner
// cell and a 2-by-2 Land species 11 under a Training. The region check passes over a species-13
// zone but fails over species 14, and it fails at x 98 with side 3. Nothing is charged.
TEST_F(Build, AnUnbuildableRegionIsRefused) {
    HarnessPlaceStructure(21, 19, GenusRock, 17, 1);
    EXPECT_FALSE(Place(GenusTopia, 0, 4, 20, 20));
    CellSetBits(50, 50, CellMark);
    EXPECT_FALSE(Place(GenusTopia, 0, 4, 50, 50));
    HarnessPlaceStructure(70, 70, GenusLand, 11, 2);
    EXPECT_FALSE(Place(GenusTraining, 0, 3, 70, 70));
    EXPECT_TRUE(IsRegionBuildable(80, 80, 3));
    HarnessPlaceZone(81, 79, 13);
    EXPECT_TRUE(IsRegionBuildable(80, 80, 3));
    HarnessPlaceZone(81, 79, 14);
    EXPECT_FALSE(IsRegionBuildable(80, 80, 3));
    EXPECT_FALSE(IsRegionBuildable(98, 50, 3));
    EXPECT_EQ(Treasury(), 100000000);
}

// The station covers x 20..22 and the portal x 40..42, so Karma track on row 39 from x 23 to 39
// joins them, and a Heaven track of species 11 at (30, 39) is the anchor. After a trace the
// station is hooked from the portal, and the anchor counts 17 pieces, one for each tile from 23 to
// 39.
TEST_F(Build, KarmaStationsAndPortalsSpanThePlanesAndHookUpByTrack) {
    // A station in Heaven and a portal, joined on the Karma plane by a line
    // of track with an anchor at its far end.
    ASSERT_TRUE(Place(GenusKStation, 0, 3, 20, 40));
    ASSERT_TRUE(Place(GenusPortal, 0, 3, 40, 40));
    SelectPlane(nullptr, PlaneKarma);
    for (int x = 23; x <= 39; ++x) PlaceFootprint(x, 39, GenusTrack, 0, 1, false);
    SelectPlane(nullptr, PlaneHeaven);
    HarnessPlaceStructure(30, 39, GenusTrack, 11, 1);
    TraceAllNetworks();
    EXPECT_NE(TileAt(20, 40)->bytes[KStationHookedUp] & HookedFromPortal, 0);
    EXPECT_EQ(TileAt(30, 39)->bytes[TrackAnchorPieces], 17);
    // Demolishing the portal leaves the station cut off at the next trace.
    DestroyStructureAt(nullptr, nullptr, 40, 40, 0, DemolishForce);
    // The hook is cleared only by the next trace after the forced demolition.
    TraceAllNetworks();
    EXPECT_EQ(TileAt(20, 40)->bytes[KStationHookedUp] & HookedFromPortal, 0);
}

}  // namespace
