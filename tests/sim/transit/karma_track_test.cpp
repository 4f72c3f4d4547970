#include "sim/transit/karma_track.h"

#include <set>
#include <utility>

#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/sim/track_world.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

class KarmaTrackTest : public TrackWorld {
  protected:
    // The portal at (10, 22), seven pieces of track (13..19, 21) and a Hell
    // station owned by (20, 22).
    void PortalLineStation() {
        PlacePortal(10, 22);
        PlaceStation(20, 22, 0, PlaneHell);
        LayTrackLine(13, 21, 19, 21);
    }

    static Cells TrackCells() {
        Cells cells;
        for (int x = 0; x < MapSize; ++x) {
            for (int y = 0; y < MapSize; ++y) {
                if (KarmaGenus(x, y) == GenusTrack) cells.insert({x, y});
            }
        }
        return cells;
    }
};

// ---------------------------------------------------------------- shapes

TEST_F(KarmaTrackTest, ShapesTurnBackToNorthForEveryOrientation) {
    struct Case {
        int8_t xs, ys;
        int species, north;
    };
    const Case cases[] = {
        {1, 1, 1, 1},   {1, -1, 1, 4},  {-1, -1, 1, 5}, {-1, 1, 1, 2},  {1, -1, 3, 6},  {-1, -1, 6, 3},
        {-1, 1, 4, 5},  {1, -1, 5, 2},  {-1, -1, 8, 9}, {1, -1, 8, 8},  {-1, 1, 9, 8},  {-1, -1, 0, 0},
        {1, -1, 7, 7},  {-1, 1, 10, 10}, {-1, -1, 2, 4},
    };
    for (const Case& c : cases) {
        TileOrientation = {c.xs, c.ys};
        EXPECT_EQ(TrackShapeForNorth(c.species), c.north) << int(c.xs) << "," << int(c.ys) << " species " << c.species;
    }
    EXPECT_FALSE(IsTrackBend(0));
    EXPECT_FALSE(IsTrackBend(7));
    for (int s : {1, 2, 3, 4, 5, 6, 8, 9, 10}) EXPECT_TRUE(IsTrackBend(s)) << s;
}

TEST_F(KarmaTrackTest, ShuffleKeepsTheFourDirectionsAndTheirIndexes) {
    RandomSetSeed(7);
    bool moved = false;
    for (int round = 0; round < 20; ++round) {
        ShuffleDirections();
        std::set<std::pair<int, int>> steps;
        for (const TrackDirection& d : DirectionTable) {
            steps.insert({d.dx, d.dy});
            // Each entry keeps the index it is known by.
            const int expected = d.dx == -1 ? 0 : d.dx == 1 ? 1 : d.dy == -1 ? 2 : 3;
            EXPECT_EQ(d.index, expected);
        }
        EXPECT_EQ(steps.size(), 4u);
        moved = moved || DirectionTable[0].dx != -1;
    }
    EXPECT_TRUE(moved);
    KarmaTrackReset();
    EXPECT_EQ(DirectionTable[0].dx, -1);
    EXPECT_EQ(DirectionTable[3].dy, 1);
}

// ---------------------------------------------------------------- networks and hook-ups

TEST_F(KarmaTrackTest, StationOnTrackFromAPortalIsHookedUpFromThePortal) {
    PortalLineStation();
    TraceAllNetworks();
    EXPECT_EQ(HookedUp(20, 22), HookedTraced | HookedFromPortal);
    for (int x = 13; x <= 19; ++x) EXPECT_EQ(NetworkAt(x, 21), 0) << x;
    // No cell keeps the trace's marks.
    for (MapCell w : KarmaCells) EXPECT_EQ(w & (KarmaVisited | KarmaStrayMark), 0u);
}

TEST_F(KarmaTrackTest, StationAlertFollowsItsHookUpAndRoad) {
    PortalLineStation();
    PlaceStation(60, 60, 1, PlaneHeaven);   // no track at all
    SelectPlane(&view_, PlaneHeaven);
    CellClearBits(60, 60, CellAlert);
    SelectPlane(&view_, PlaneKarma);

    TraceAllNetworks();
    // The lone station is not reached: its alert comes back and it is redrawn.
    EXPECT_NE(HeavenCells[60 * MapSize + 60] & CellAlert, 0u);
    EXPECT_EQ(HookedUp(60, 60), 0);
    bool redrawn = false;
    for (const RedrawCall& r : redraws_) redrawn = redrawn || (r.x == 60 && r.y == 60 && r.side == 3);
    EXPECT_TRUE(redrawn);
    EXPECT_GE(microviewRefreshes_, 1);
    // The reached station keeps its alert while no road is near...
    EXPECT_NE(HellCells[22 * MapSize + 20] & CellAlert, 0u);

    // ... and loses it once a road runs beside it.
    SelectPlane(&view_, PlaneHell);
    PlaceFootprint(24, 21, GenusRoad, 0, 1, true);
    TileWrite16(TileAt(24, 21), RoadAccess, 0xFFFF);
    SelectPlane(&view_, PlaneKarma);
    TraceAllNetworks();
    EXPECT_EQ(HellCells[22 * MapSize + 20] & CellAlert, 0u);
}

TEST_F(KarmaTrackTest, StationReachedThroughAnotherStationIsHookedUpFromThatStation) {
    PortalLineStation();
    PlaceStation(30, 22, 2, PlaneHeaven);
    LayTrackLine(23, 21, 29, 21);
    TraceAllNetworks();
    // The first station's own trace onwards touches it too.
    EXPECT_EQ(HookedUp(20, 22), HookedTraced | HookedFromPortal | HookedFromStation);
    EXPECT_EQ(HookedUp(30, 22), HookedTraced | HookedFromStation);
    EXPECT_EQ(NetworkAt(16, 21), 0);
    EXPECT_EQ(NetworkAt(26, 21), 1);
}

TEST_F(KarmaTrackTest, StationBesideAStraightRunIsReachedFromTheSide) {
    PlacePortal(10, 22);
    LayTrackLine(13, 21, 30, 21);
    PlaceStation(20, 20, 0, PlaneHell);   // rows 18..20, beside row 21
    // Keep the pieces along the station straight, so that only the run's
    // side look finds it.
    for (int x = 13; x <= 30; ++x) KarmaAt(x, 21) = (KarmaAt(x, 21) & ~CellSpeciesMask);
    TraceAllNetworks();
    EXPECT_EQ(HookedUp(20, 20), HookedTraced | HookedFromPortal);
}

TEST_F(KarmaTrackTest, StationAtTheEndOfAStraightRunIsReachedWhenTheRunArrives) {
    PlacePortal(10, 22);
    PlaceStation(20, 22, 0, PlaneHell);
    LayTrackLine(13, 21, 19, 21);
    // A station touching only the end: the run steps into it.
    for (int x = 13; x <= 19; ++x) ASSERT_FALSE(IsTrackBend(KarmaAt(x, 21) >> CellSpeciesShift & 0x7F));
    TraceAllNetworks();
    EXPECT_EQ(HookedUp(20, 22), HookedTraced | HookedFromPortal);
}

TEST_F(KarmaTrackTest, TrackFromNoPortalHooksNothingUp) {
    PlaceStation(20, 22, 0, PlaneHell);
    PlaceStation(40, 22, 0, PlaneHell);
    LayTrackLine(23, 21, 39, 21);
    TraceAllNetworks();
    EXPECT_EQ(HookedUp(20, 22), 0);
    EXPECT_EQ(HookedUp(40, 22), 0);
}

TEST_F(KarmaTrackTest, SeventeenthPortalNetworkReusesNetworkZero) {
    // Seventeen portals, each with one piece of track to its own station, in
    // the order the trace takes them (x outer, y inner).
    std::vector<std::pair<int, int>> portals;
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 6 && portals.size() < 17; ++row) portals.push_back({2 + col * 30, 4 + row * 16});
    }
    for (auto [px, py] : portals) {
        PlacePortal(px, py);
        PlaceStation(px + 4, py, 0, PlaneHell);
        LayTrackLine(px + 3, py - 1, px + 3, py - 1);
    }
    TraceAllNetworks();
    for (size_t i = 0; i < portals.size(); ++i) {
        const auto [px, py] = portals[i];
        EXPECT_EQ(NetworkAt(px + 3, py - 1), static_cast<int>(i % 16)) << i;
        EXPECT_EQ(HookedUp(px + 4, py), HookedTraced | HookedFromPortal) << i;
    }
}

TEST_F(KarmaTrackTest, TrackWalksReadNeighboursOffTheMapAsEmpty) {
    // Track along the map's edges and corners; a portal whose ring leaves the map.
    PlacePortal(0, 2);
    LayTrackLine(3, 0, 3, 10);
    LayTrackLine(0, 99, 99, 99);
    LayTrackLine(99, 50, 99, 98);
    PlaceStation(4, 12, 0, PlaneHell);
    TraceAllNetworks();
    EXPECT_EQ(HookedUp(4, 12), HookedTraced | HookedFromPortal);
    // A run stepping off the map ends there.
    EXPECT_EQ(TraceTrack(0, 99, 0, TraceFromPortal, 0), TraceFromPortal);
    PlaceAnchor(99, 99, PlaneHell);
    EXPECT_EQ(CountConnectedTrack(nullptr, &view_, 99, 99, 0), 1 + 99 + 49);
}

// ---------------------------------------------------------------- anchors

TEST_F(KarmaTrackTest, EachAnchorCountsTheTrackUpToTheNextAnchor) {
    LayTrackLine(10, 50, 16, 50);
    PlaceAnchor(10, 50, PlaneHell);
    PlaceAnchor(16, 50, PlaneHeaven);
    TraceAllNetworks();
    EXPECT_EQ(AnchorPieces(10, 50, PlaneHell), 6);
    EXPECT_EQ(AnchorPieces(16, 50, PlaneHeaven), 6);
}

TEST_F(KarmaTrackTest, AnchorCountsStopAt255) {
    LayTrackLine(1, 40, 98, 40);
    LayTrackLine(1, 98, 98, 98);
    LayTrackLine(1, 41, 1, 97);
    LayTrackLine(98, 41, 98, 97);
    PlaceAnchor(1, 40, PlaneHell);
    TraceAllNetworks();
    EXPECT_EQ(AnchorPieces(1, 40, PlaneHell), 255);
}

TEST_F(KarmaTrackTest, DemolishedAnchorTakesTheTrackUpToTheNextAnchor) {
    LayTrackLine(10, 50, 16, 50);
    PlaceAnchor(16, 50, PlaneHell);
    SelectPlane(&view_, PlaneHell);
    for (int x = 10; x <= 16; ++x) CellSetBits(x, 50, CellTrackShadow);
    // The anchor at (10, 50) is gone already; its track follows.
    EXPECT_EQ(CountConnectedTrack(nullptr, &view_, 10, 50, 1), 6);
    EXPECT_EQ(CurPlane, PlaneHell);
    EXPECT_EQ(TrackCells(), (Cells{{16, 50}}));
    for (int x = 10; x <= 15; ++x) {
        EXPECT_EQ(KarmaGenus(x, 50), GenusLand);
        EXPECT_EQ(HellCells[50 * MapSize + x] & CellTrackShadow, 0u) << x;
    }
    EXPECT_NE(HellCells[50 * MapSize + 16] & CellTrackShadow, 0u);
    // The piece left was re-picked for its one neighbour gone.
    EXPECT_EQ((KarmaAt(16, 50) & CellSpeciesMask) >> CellSpeciesShift, 0u);
}

TEST_F(KarmaTrackTest, JunctionWhoseBranchReachesAnAnchorStays) {
    LayTrack(10, 47, {
                         "....#....",   // y 47: the anchor's piece
                         "....#....",   // y 48
                         "....#....",   // y 49
                         "#########",   // y 50: from x 10 to 18, the junction at 14
                     });
    PlaceAnchor(14, 47, PlaneHeaven);
    EXPECT_EQ(CountConnectedTrack(nullptr, &view_, 10, 50, 1), 10);
    EXPECT_EQ(TrackCells(), (Cells{{14, 47}, {14, 50}}));
}

TEST_F(KarmaTrackTest, TrackOnTheMapsEdgeRowsAndColumnsIsNeverRemoved) {
    LayTrackLine(0, 30, 5, 30);
    LayTrackLine(40, 99, 45, 99);
    EXPECT_EQ(CountConnectedTrack(nullptr, &view_, 5, 30, 1), 6);
    EXPECT_EQ(TrackCells(), (Cells{{0, 30}, {40, 99}, {41, 99}, {42, 99}, {43, 99}, {44, 99}, {45, 99}}));
    EXPECT_EQ(CountConnectedTrack(nullptr, &view_, 42, 99, 1), 6);
    EXPECT_EQ(TrackCells().size(), 7u);
}

TEST_F(KarmaTrackTest, CountOfACellWithoutTrackIsZero) {
    EXPECT_EQ(CountConnectedTrack(nullptr, &view_, 50, 50, 1), 0);
    EXPECT_EQ(CountConnectedTrack(nullptr, &view_, -1, 50, 1), 0);
}

// ---------------------------------------------------------------- pruning

TEST_F(KarmaTrackTest, PruningTakesOneDeadEndAYearInScanOrder) {
    LayTrackLine(40, 40, 44, 40);
    PruneStrayTrack();
    EXPECT_EQ(KarmaGenus(40, 40), GenusLand);
    EXPECT_EQ(TrackCells().size(), 4u);
    PruneStrayTrack();
    EXPECT_EQ(KarmaGenus(41, 40), GenusLand);
    EXPECT_EQ(TrackCells().size(), 3u);
}

TEST_F(KarmaTrackTest, PruningSparesAnchoredTrackLoopsAndTheEdges) {
    LayTrack(20, 20, {"###", "#.#", "###"});   // a loop: every piece has two neighbours
    LayTrackLine(0, 60, 3, 60);                // its dead end on column 0
    PlaceAnchor(3, 60, PlaneHeaven);           // and the other end anchored
    LayTrackLine(50, 0, 50, 0);                // a lone piece on row 0
    const Cells before = TrackCells();
    PruneStrayTrack();
    // (1, 60) has two neighbours, (2, 60) too, (3, 60) is anchored.
    EXPECT_EQ(TrackCells(), before);
}

TEST_F(KarmaTrackTest, PrunedPieceLeavesItsNeighboursRetiledAndTheShadowsCleared) {
    LayTrack(40, 40, {"##", ".#", ".#"});
    ASSERT_EQ((KarmaAt(41, 40) & CellSpeciesMask) >> CellSpeciesShift, 4u);   // the bend
    SelectPlane(&view_, PlaneHeaven);
    CellSetBits(40, 40, CellTrackShadow);
    SelectPlane(&view_, PlaneKarma);
    PruneStrayTrack();
    EXPECT_EQ(KarmaGenus(40, 40), GenusLand);
    EXPECT_EQ((KarmaAt(40, 40) & CellSpeciesMask) >> CellSpeciesShift, 1u);
    EXPECT_EQ((KarmaAt(41, 40) & CellSpeciesMask) >> CellSpeciesShift, 7u);
    EXPECT_EQ(HeavenCells[40 * MapSize + 40] & CellTrackShadow, 0u);
    EXPECT_EQ(CurPlane, PlaneKarma);
}

TEST_F(KarmaTrackTest, PruningRunsInPhase60) {
    LayTrackLine(40, 40, 44, 40);
    SimPassesReset();
    SimPasses.pruneStrayTrack();
    EXPECT_EQ(TrackCells().size(), 4u);
}

}  // namespace
