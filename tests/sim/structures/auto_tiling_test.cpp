// Auto-tiling: road and track pieces from their neighbours, traffic classes,
// shores, re-tiling all water, and four quarter turns that bring the world
// back.
#include <gtest/gtest.h>

#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/structures/auto_tiling.h"
#include "sim/world/world_scalars.h"
#include "tests/sim/view_fixture.h"

namespace {

// The four orientations as (xSign, ySign), in the order north, east, south, west used by the piece
// table.
const int kSigns[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};

// SetUp resets the world, seams and scalars, seeds the random numbers with 1, faces north and
// selects Hell through a test view; TearDown faces north again so a test that turns does not carry
// its orientation into the next.
class AutoTileTest : public ::testing::Test {
protected:
    void SetUp() override {
        WorldModelReset();
        SimSeamsReset();
        WorldScalarsReset();
        RandomSetSeed(1);
        TileOrientation = {1, 1};
        view_ = TestView(2, 0, 1, 1);
        SelectPlane(&view_, PlaneHell);
    }
    void TearDown() override { TileOrientation = {1, 1}; }
    // A one-cell road footprint; it keeps its placed piece until the test calls
    // AutoTileRoadOrTrack.
    void Road(int x, int y) {
        PlaceFootprint(x, y, GenusRoad, RealmRoadBase, 1, true);
    }
    MapView view_;
};

// Link bits are 1 for x − 1, 2 for x + 1, 4 for y − 1 and 8 for y + 1, as the later tests show.
// Links along x only (masks 0 to 3) give piece 0 and links along y only (4, 8, 12) give 7 in every
// orientation, the crossing gives 10, and only corners and tees change with the orientation.
TEST_F(AutoTileTest, ThePieceTableForEveryMaskAndOrientation) {
    // (mask, north, east (+1,-1), south, west (-1,+1))
    const int table[16][5] = {
        {0, 0, 0, 0, 0},    {1, 0, 0, 0, 0},    {2, 0, 0, 0, 0},    {3, 0, 0, 0, 0},
        {4, 7, 7, 7, 7},    {5, 1, 4, 5, 2},    {6, 2, 5, 4, 1},    {7, 3, 6, 6, 3},
        {8, 7, 7, 7, 7},    {9, 4, 1, 2, 5},    {10, 5, 2, 1, 4},   {11, 6, 3, 3, 6},
        {12, 7, 7, 7, 7},   {13, 8, 8, 9, 9},   {14, 9, 9, 8, 8},   {15, 10, 10, 10, 10},
    };
    for (const auto& row : table) {
        EXPECT_EQ(RoadPieceForMask(row[0], 1, 1), row[1]) << "north " << row[0];
        EXPECT_EQ(RoadPieceForMask(row[0], 1, -1), row[2]) << "east " << row[0];
        EXPECT_EQ(RoadPieceForMask(row[0], -1, -1), row[3]) << "south " << row[0];
        EXPECT_EQ(RoadPieceForMask(row[0], -1, 1), row[4]) << "west " << row[0];
    }
}

// Heaven road pieces are numbered from 33. In the five-cell line, (30, 22) links to y − 1 and y +
// 1, mask 12, which is piece 7 facing any way.
TEST_F(AutoTileTest, RoadsJoinTheirNeighboursAndCarryTheRealmAndTraffic) {
    SelectPlane(&view_, PlaneHeaven);
    Road(10, 10);
    AutoTileRoadOrTrack(10, 10, 1, 1, 0);
    EXPECT_EQ(GetSpecies(10, 10), 33 + 0);   // alone
    // A line across the map's y direction: piece 7 in every orientation.
    for (const auto& s : kSigns) {
        TileOrientation = {int8_t(s[0]), int8_t(s[1])};
        for (int y = 20; y < 25; ++y) Road(30, y);
        for (int y = 20; y < 25; ++y) AutoTileRoadOrTrack(30, y, 1, 1, 0);
        EXPECT_EQ(GetSpecies(30, 22), 33 + 7);
    }
    TileOrientation = {1, 1};
    // A crossing, and a busy road keeps its class.
    Road(50, 50);
    Road(49, 50);
    Road(51, 50);
    Road(50, 49);
    Road(50, 51);
    // Field 9 holds the traffic: 1000 leaves the plain crossing, 1001 adds 11 and 100001 adds 22.
    TileWrite32(TileAt(50, 50), 9, 100001);
    AutoTileRoadOrTrack(50, 50, 1, 1, 0);
    EXPECT_EQ(GetSpecies(50, 50), 33 + 10 + 22);
    TileWrite32(TileAt(50, 50), 9, 1001);
    AutoTileRoadOrTrack(50, 50, 0, 1, 1);
    EXPECT_EQ(GetSpecies(50, 50), 33 + 10 + 11);
    TileWrite32(TileAt(50, 50), 9, 1000);
    AutoTileRoadOrTrack(50, 50, 0, 1, 1);
    EXPECT_EQ(GetSpecies(50, 50), 33 + 10);
    // The neighbours were re-tiled with it: (49, 50) links to x + 1 only.
    EXPECT_EQ(GetSpecies(49, 50), 33 + 0);
    EXPECT_EQ(GetSpecies(50, 49), 33 + 7);
}

TEST_F(AutoTileTest, NeighbourCallsRepaintChangedRoadsAtOnce) {
    // calls is static so the capture-free lambda can reach it; SimSeamsReset at the end removes
    // the hook again.
    static std::vector<std::vector<int>> calls;
    calls.clear();
    SimMapPaint.redrawCell = [](MapView*, Window*, int x, int y, int side, int slot, int set, int tile,
                                int present) { calls.push_back({x, y, side, slot, set, tile, present}); };
    Road(10, 10);
    Road(11, 10);
    AutoTileRoadOrTrack(11, 10, 0, 1, 0);   // (11, 10) now links to x - 1: still piece 0, no change
    EXPECT_TRUE(calls.empty());
    Road(11, 11);
    // (11, 10) now links to y + 1 as well, so its piece changes and it is repainted once, while
    // (11, 11) itself is not.
    AutoTileRoadOrTrack(11, 11, 1, 1, 0);
    // The cell itself is the caller's to repaint; its changed neighbour is repainted here.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<int>{11, 10, 1, 0, 0, 0, 1}));
    SimSeamsReset();
}

TEST_F(AutoTileTest, TrackLinksToStationsPortalsAndStructureParts) {
    // Karma is first covered with land of species 1. The check at the end shows a KStation's cell
    // links to track but not to road.
    SelectPlane(&view_, PlaneKarma);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) PlaceFootprint(x, y, GenusLand, 1, 1, false);   // a new world's Karma plane
    }
    PlaceFootprint(20, 20, GenusTrack, 0, 1, false);
    PlaceFootprint(21, 22, GenusKStation, 0, 3, false);   // covers 21..23 x 20..22
    AutoTileRoadOrTrack(20, 20, 0, 0, 0);
    EXPECT_EQ(GetSpecies(20, 20), RoadPieceForMask(2, 1, 1));   // x + 1 is a part
    PlaceFootprint(20, 19, GenusPortal, 0, 1, false);
    AutoTileRoadOrTrack(20, 20, 0, 0, 0);
    EXPECT_EQ(GetSpecies(20, 20), RoadPieceForMask(2 + 4, 1, 1));
    EXPECT_EQ(RoadLinkBit(22, 21, 8, GenusTrack), 8);
    EXPECT_EQ(RoadLinkBit(22, 21, 8, GenusRoad), 0);
}

// Shore species are 3 plus a mask of the land sides, 1 for x − 1, 2 for x + 1, 4 for y − 1 and 8
// for y + 1, and 3 or below is plain water; the pond's corner (10, 10) has land at x − 1 and y −
// 1, mask 5.
TEST_F(AutoTileTest, ShoresFollowTheLandAroundAndIgnoreTheMapEdge) {
    // A pond of 3 x 3 water.
    for (int x = 10; x <= 12; ++x) {
        for (int y = 10; y <= 12; ++y) PlaceFootprint(x, y, GenusWater, 0, 1, true);
    }
    for (int x = 10; x <= 12; ++x) {
        for (int y = 10; y <= 12; ++y) AutoTileShore(x, y);
    }
    EXPECT_EQ(GetSpecies(10, 10), 3 + 1 + 4);   // land at x - 1 and y - 1
    EXPECT_EQ(GetSpecies(12, 12), 3 + 2 + 8);
    EXPECT_EQ(GetSpecies(11, 10), 3 + 4);
    EXPECT_LE(GetSpecies(11, 11), 3);            // surrounded by water: plain
    // Facing south the bits are mirrored.
    TileOrientation = {-1, -1};
    AutoTileShore(10, 10);
    EXPECT_EQ(GetSpecies(10, 10), 3 + 2 + 8);
    TileOrientation = {1, 1};
    // At the map's edge no shore is drawn on the edge side.
    PlaceFootprint(0, 50, GenusWater, 0, 1, true);
    PlaceFootprint(1, 50, GenusWater, 0, 1, true);
    PlaceFootprint(0, 49, GenusWater, 0, 1, true);
    PlaceFootprint(0, 51, GenusWater, 0, 1, true);
    // (0, 50) has water on three sides and the map edge at x − 1, which does not count as land, so
    // it stays plain.
    AutoTileShore(0, 50);
    EXPECT_LE(GetSpecies(0, 50), 3);
    // A lone water cell enclosed by land is plain water.
    PlaceFootprint(60, 60, GenusWater, 9, 1, true);
    AutoTileShore(60, 60);
    EXPECT_LE(GetSpecies(60, 60), 3);
}

// Bit (x − 30) × 3 + (y − 32) of field 2 at (30, 31) marks a port cell as water; bit 3 marks (31,
// 32). Water at (31, 33) has that cell at y − 1, so its shore bit 4 stays clear.
TEST_F(AutoTileTest, APortsWaterMaskCountsAsWater) {
    PlaceFootprint(30, 32, GenusPort, 0, 3, true);   // side 0 / 4 + 3 = 3
    TileWrite32(TileAt(30, 31), 2, 1u << ((31 - 30) * 3 + (32 - 32)));   // (31, 32) is water
    EXPECT_EQ(IsShoreWater(31, 32), 1);
    EXPECT_EQ(IsShoreWater(30, 32), 0);
    EXPECT_EQ(IsShoreWater(32, 30), 0);
    PlaceFootprint(31, 33, GenusWater, 0, 1, true);
    AutoTileShore(31, 33);
    EXPECT_EQ((GetSpecies(31, 33) - 3) & 4, 0);   // y - 1 is the port's water
}

// Only water cells have byte 1 cleared; the land at (6, 5) keeps its 77.
TEST_F(AutoTileTest, RetilingAllWaterClearsTheirRecordByte) {
    PlaceFootprint(5, 5, GenusWater, 0, 1, true);
    TileAt(5, 5)->bytes[1] = 77;
    TileAt(6, 5)->bytes[1] = 77;
    RetileAllWater();
    EXPECT_EQ(TileAt(5, 5)->bytes[1], 0);
    EXPECT_EQ(TileAt(6, 5)->bytes[1], 77);
    EXPECT_LE(GetSpecies(5, 5), 3);   // land all around: plain water
}

// A world with every direction-dependent piece: shores, roads, track and
// structures of every side, on all three planes.
void BuildTurningWorld() {
    // Karma land uses species 1 and a false realm flag. The lake's length varies with x % 3, and
    // two diagonal cells add odd shores. The roads cross at (30, 30), make a tee at (30, 25) and,
    // through the stubs at (25, 26) and (34, 24), two corners.
    for (int plane : {PlaneHell, PlaneKarma, PlaneHeaven}) {
        SelectPlane(nullptr, plane);
        const bool realm = plane != PlaneKarma;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) PlaceFootprint(x, y, GenusLand, realm ? 0 : 1, 1, realm);
        }
        // An irregular lake.
        for (int x = 5; x < 15; ++x) {
            for (int y = 5; y < 12 + (x % 3); ++y) PlaceFootprint(x, y, GenusWater, 0, 1, realm);
        }
        PlaceFootprint(8, 14, GenusWater, 0, 1, realm);
        PlaceFootprint(9, 15, GenusWater, 0, 1, realm);
        RetileAllWater();
        // A road net with every junction.
        for (int x = 20; x < 40; ++x) PlaceFootprint(x, 30, GenusRoad, RealmRoadBase, 1, realm);
        for (int y = 20; y < 40; ++y) PlaceFootprint(30, y, GenusRoad, RealmRoadBase, 1, realm);
        for (int x = 25; x < 35; ++x) PlaceFootprint(x, 25, GenusRoad, RealmRoadBase, 1, realm);
        PlaceFootprint(25, 26, GenusRoad, RealmRoadBase, 1, realm);
        PlaceFootprint(34, 24, GenusRoad, RealmRoadBase, 1, realm);
        for (int y = 20; y < 40; ++y) {
            for (int x = 20; x < 40; ++x) AutoTileRoadOrTrack(x, y, 0, 1, 0);
        }
        // Track on Karma.
        for (int x = 60; x < 70; ++x) PlaceFootprint(x, 60, GenusTrack, 0, 1, false);
        for (int y = 55; y < 65; ++y) PlaceFootprint(65, y, GenusTrack, 0, 1, false);
        for (int y = 55; y < 65; ++y) {
            for (int x = 60; x < 70; ++x) AutoTileRoadOrTrack(x, y, 0, 0, 0);
        }
        // Structures of sides 2..7, at places where the turn keeps them whole.
        int x = 45;
        for (int n = 2; n <= 7; ++n) {
            PlaceFootprint(x, 80, GenusTopia, 0, n, realm);
            x += n + 1;
        }
    }
}

// All three planes' cells in Hell, Karma, Heaven order, so two snapshots compare cell by cell.
std::vector<MapCell> Snapshot() {
    std::vector<MapCell> all;
    for (const MapCell* cells : {HellCells, KarmaCells, HeavenCells}) all.insert(all.end(), cells, cells + MapTiles);
    return all;
}

// For each turning direction the first turn must change the world and the fourth must restore
// every cell, with the orientation following the view's signs and the plane staying Heaven; every
// differing cell is counted but only the first five are reported.
TEST_F(AutoTileTest, FourQuarterTurnsBringEveryPieceBack) {
    for (int direction = 0; direction < 2; ++direction) {
        WorldModelReset();
        TileOrientation = {1, 1};
        view_ = TestView(2, 0, 1, 1);
        BuildTurningWorld();
        SelectPlane(&view_, PlaneHeaven);
        const std::vector<MapCell> before = Snapshot();
        // direction 0 turns north -> west -> south -> east -> north.
        const int8_t order[2][4][2] = {{{-1, 1}, {-1, -1}, {1, -1}, {1, 1}}, {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}}};
        std::vector<MapCell> afterOne;
        for (int step = 0; step < 4; ++step) {
            view_.xSign = order[direction][step][0];
            view_.ySign = order[direction][step][1];
            RetileForRotation(&view_, direction);
            EXPECT_EQ(TileOrientation.xSign, view_.xSign);
            EXPECT_EQ(TileOrientation.ySign, view_.ySign);
            EXPECT_EQ(view_.plane, PlaneHeaven);
            if (step == 0) afterOne = Snapshot();
        }
        EXPECT_NE(afterOne, before);
        const std::vector<MapCell> after = Snapshot();
        int differences = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] != after[i] && differences++ < 5) {
                ADD_FAILURE() << "plane " << i / MapTiles + 1 << " cell " << i % MapTiles % 100 << ","
                              << i % MapTiles / 100 << ": " << std::hex << before[i] << " -> " << after[i];
            }
        }
        EXPECT_EQ(differences, 0) << "direction " << direction;
    }
}

// The fresh build reseeds the random numbers with 1, as SetUp does. Plain water is skipped because
// its piece is chosen at random, but shore cells must match exactly.
TEST_F(AutoTileTest, OneTurnLaysPiecesAndSlicesAsTheNewOrientationWould) {
    // After one turn, every road piece and structure slice equals what
    // laying the world afresh for the new orientation gives.
    for (int direction = 0; direction < 2; ++direction) {
        const int8_t next[2][2] = {{-1, 1}, {1, -1}};
        WorldModelReset();
        TileOrientation = {1, 1};
        BuildTurningWorld();
        view_ = TestView(2, 0, next[direction][0], next[direction][1]);
        SelectPlane(&view_, PlaneHell);
        RetileForRotation(&view_, direction);
        const std::vector<MapCell> turned = Snapshot();
        WorldModelReset();
        TileOrientation = {next[direction][0], next[direction][1]};
        RandomSetSeed(1);
        BuildTurningWorld();
        const std::vector<MapCell> fresh = Snapshot();
        int differences = 0;
        for (size_t i = 0; i < fresh.size(); ++i) {
            const MapCell a = turned[i], b = fresh[i];
            const bool water = (a >> CellGenusShift) == GenusWater && (b >> CellGenusShift) == GenusWater;
            // Plain water pieces are random; shore masks must agree.
            if (water && ((a & CellSpeciesMask) >> CellSpeciesShift) % 18 <= 3 &&
                ((b & CellSpeciesMask) >> CellSpeciesShift) % 18 <= 3) {
                continue;
            }
            if (a != b && differences++ < 5) {
                ADD_FAILURE() << "direction " << direction << " plane " << i / MapTiles + 1 << " cell "
                              << i % MapTiles % 100 << "," << i % MapTiles / 100 << ": " << std::hex << a
                              << " vs fresh " << b;
            }
        }
        EXPECT_EQ(differences, 0);
    }
}

// After one turn each cell of the 2 × 2 water block of species 57 must be plain water of its
// realm: species from RealmWaterBase − 3 to RealmWaterBase − 1 and slice 1.
TEST_F(AutoTileTest, SurfBlocksDissolveIntoPlainWaterOfTheirRealm) {
    for (int plane : {PlaneHell, PlaneHeaven}) {
        WorldModelReset();
        TileOrientation = {1, 1};
        SelectPlane(nullptr, plane);
        const int base = RealmWaterBase;
        PlaceFootprint(40, 41, GenusWater, 57, 2, true);
        view_ = TestView(2, 0, -1, 1);
        SelectPlane(&view_, plane);
        RetileForRotation(&view_, 0);
        SelectPlane(&view_, plane);
        for (const auto& c : {std::pair{40, 41}, std::pair{41, 40}, std::pair{40, 40}, std::pair{41, 41}}) {
            EXPECT_EQ(GetGenus(c.first, c.second), GenusWater);
            EXPECT_GE(GetSpecies(c.first, c.second), base - 3);
            EXPECT_LE(GetSpecies(c.first, c.second), base - 1);
            EXPECT_EQ(GetSlice(c.first, c.second), 1);
        }
    }
}

// The turn zeroes the sweep's dx and dy but keeps its x, and calls markersRelayout three times,
// once for each plane.
TEST_F(AutoTileTest, ATurnStopsTheDoomSweepsAndRelaysTheMarkersOfEachPlane) {
    static int relayouts = 0;
    relayouts = 0;
    SimTracked.markersRelayout = [] { ++relayouts; };
    DoomSweeps[2] = {1, 10, 10, 1, -1, 5};
    view_.xSign = -1;
    RetileForRotation(&view_, 0);
    EXPECT_EQ(DoomSweeps[2].dx, 0);
    EXPECT_EQ(DoomSweeps[2].dy, 0);
    EXPECT_EQ(DoomSweeps[2].x, 10);
    EXPECT_EQ(relayouts, 3);
    SimSeamsReset();
}

// (0, 0) has slice 2, slice 0 at (0, 1) and nothing on the map at x − 1, so after the turn it must
// still hold slice 2.
TEST_F(AutoTileTest, AStructureAtTheMapEdgeIsNotMistakenForACorner) {
    // Slices 2 and 3 against the edge: the neighbour off the map does not match.
    SetSlice(0, 0, 2);
    SetSlice(0, 1, 0);
    SetGenus(0, 0, GenusTopia);
    view_.xSign = -1;
    RetileForRotation(&view_, 0);
    SelectPlane(&view_, PlaneHell);
    EXPECT_EQ(GetSlice(0, 0), 2);
}

}  // namespace
