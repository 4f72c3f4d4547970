// Karma stations and portals span the planes: they are built in a realm,
// stand on the Karma plane, and their hook-up, trains and removal reach
// across. Built and demolished here with the game's own routines.
#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "sim/year/scheduler.h"
#include "tests/sim/track_world.h"

namespace {

// Fixture whose demolitions run the game's own DestroyStructureAt through the SimDemolition seam.
// It also sets Pennies before any Build.
class StationsPlanesTest : public TrackWorld {
  protected:
    void SetUp() override {
        TrackWorld::SetUp();
        SimDemolition.destroyStructureAt = DestroyStructureAt;
        Pennies = {0, 100000000};
    }

    // BuildStructure works through the view, so the realm's plane is selected on the fixture's
    // view first. The result is returned so tests can ASSERT on it.
    bool Build(int realm, int genus, int species, int n, int x, int y) {
        SelectPlane(&view_, realm);
        return BuildStructure(nullptr, &view_, genus, species, n, x, y, false, true);
    }
};

// A portal built in Hell must appear in Heaven's cells, and a Heaven station must stand on Karma.
// The station leaves land plus a track shadow bit in Hell.
TEST_F(StationsPlanesTest, HeavenStationHooksUpThroughItsOwnRecordAndSendsTrains) {
    ASSERT_TRUE(Build(PlaneHell, GenusPortal, 0, 3, 10, 22));
    ASSERT_TRUE(Build(PlaneHeaven, GenusKStation, 1, 3, 20, 22));
    EXPECT_EQ(StationCount, 1);
    EXPECT_EQ(KarmaGenus(20, 22), GenusKStation);
    EXPECT_EQ(GenusLand, static_cast<int>(HellCells[22 * MapSize + 20] >> CellGenusShift));
    EXPECT_NE(HellCells[22 * MapSize + 20] & CellTrackShadow, 0u);
    EXPECT_EQ(static_cast<int>(HeavenCells[22 * MapSize + 10] >> CellGenusShift), GenusPortal);
    LayTrackLine(13, 21, 19, 21);
    ASSERT_EQ(TrackDirty, 1);

    SelectPlane(&view_, PlaneKarma);
    DispatchTrain();   // retraces the dirty track first
    // The hook-up is written only into the building realm's tile record. Hell's copy of the same
    // cell stays 0.
    EXPECT_EQ(HeavenTiles[22 * MapSize + 20].bytes[KStationHookedUp], HookedTraced | HookedFromPortal);
    EXPECT_EQ(HellTiles[22 * MapSize + 20].bytes[KStationHookedUp], 0);
    EXPECT_EQ(LiveActors(ActorTrainCar), 1);
    // At most 200 ticks. The average of 6 matches the six pieces the first car steps onto after
    // the exit.
    for (int i = 0; i < 200 && LiveActors(ActorTrainCar) > 0; ++i) Tick(PlaneKarma);
    EXPECT_EQ(AverageTripTime, 6);

    // A frozen Heaven station sends nothing.
    HeavenCells[22 * MapSize + 20] |= CellFrozen;
    // The plane is reselected so the dispatch sees the station as it now is, with its frozen bit
    // set.
    SelectPlane(&view_, PlaneKarma);
    DispatchTrain();
    EXPECT_EQ(LiveActors(ActorTrainCar), 0);
}

// The click at (41, 41) lies inside the station's footprint rather than on its owner cell.
// Demolishing it must clear the Karma genus, Heaven's shadow bit and StationCount, so no train can
// leave.
TEST_F(StationsPlanesTest, DemolishedStationLeavesBothPlanesAndTheCount) {
    ASSERT_TRUE(Build(PlaneHell, GenusKStation, 0, 3, 40, 42));
    ASSERT_EQ(StationCount, 1);
    SelectPlane(&view_, PlaneHell);
    DestroyStructureAt(nullptr, &view_, 41, 41, 0, DemolishAskNothing);
    EXPECT_EQ(StationCount, 0);
    EXPECT_EQ(KarmaGenus(40, 42), GenusLand);
    EXPECT_EQ(HeavenCells[42 * MapSize + 40] & CellTrackShadow, 0u);
    SelectPlane(&view_, PlaneKarma);
    DispatchTrain();
    EXPECT_EQ(LiveActors(ActorTrainCar), 0);
}

// Each anchor owns all six pieces of the line once traced. Removing the Hell anchor marks the
// track dirty and clears Karma cells 30..35. The Heaven anchor at 36 keeps only itself after
// retracing.
TEST_F(StationsPlanesTest, DemolishedAnchorTakesItsTrackAcrossThePlanes) {
    ASSERT_TRUE(Build(PlaneHell, GenusTrack, 12, 1, 30, 50));
    ASSERT_TRUE(Build(PlaneHeaven, GenusTrack, 11, 1, 36, 50));
    LayTrackLine(30, 50, 36, 50);
    TraceAllNetworks();
    EXPECT_EQ(AnchorPieces(30, 50, PlaneHell), 6);
    EXPECT_EQ(AnchorPieces(36, 50, PlaneHeaven), 6);
    SelectPlane(&view_, PlaneHell);
    TrackDirty = 0;
    DestroyStructureAt(nullptr, &view_, 30, 50, 0, DemolishAskNothing);
    EXPECT_EQ(TrackDirty, 1);
    for (int x = 30; x <= 35; ++x) EXPECT_EQ(KarmaGenus(x, 50), GenusLand) << x;
    EXPECT_EQ(KarmaGenus(36, 50), GenusTrack);
    TraceAllNetworks();
    EXPECT_EQ(AnchorPieces(36, 50, PlaneHeaven), 1);
}

}  // namespace
