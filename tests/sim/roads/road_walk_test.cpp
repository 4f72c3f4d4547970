// The walk of a segment over the roads: straight runs, corners and the walk
// back, fan-outs at junctions and gates, stamps, the reach of a road tile and
// its access mask, merging, and a walk as deep as the map is large. The
// walk runs on an explicit stack; a recursive walk written after the rules
// checks that it visits in exactly the recursive order.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/roads/road_walk.h"
#include "sim/seams/seams.h"
#include "sim/structures/auto_tiling.h"
#include "sim/world/tile_fields.h"
#include "tests/sim/soul_fixture.h"

namespace {

std::vector<std::pair<int, int>> Steps;

void RecordStep(int x, int y, uint32_t) { Steps.push_back({x, y}); }

// A segment of `souls` souls of class 0 on (x, y), loaded as the walking
// souls, with every step reported.
uint32_t WalkingSegment(int x, int y, uint32_t souls) {
    const uint32_t id = AddSoulsToRoadSegment(souls, 0, x, y);
    WalkingSouls = {};
    LoadSegmentSouls(id);
    TrackedWalk = {};
    TrackedWalk.classes = 1u << 0;
    SimTracked.walkStep = RecordStep;
    Steps.clear();
    return id;
}

uint32_t Traffic(int x, int y) { return TileRead32(TileAt(x, y), RoadTraffic); }

class RoadWalk : public ::testing::Test {
protected:
    void SetUp() override { ResetSoulWorld(PlaneHell); }
    void TearDown() override { SimSeamsReset(); }
};

TEST_F(RoadWalk, ALoneStraightRoadIsWalkedOutAndBack) {
    HarnessLayRoadLine(10, 5, 14, 5);
    HarnessRetileRoads();
    const uint32_t id = WalkingSegment(10, 5, 7);
    EXPECT_EQ(WalkRoad(10, 5, id, -1, static_cast<uint16_t>(id)), 0);
    for (int x = 10; x <= 14; ++x) {
        EXPECT_EQ(GetRoadWalkStamp(x, 5), id) << x;
        EXPECT_EQ(Traffic(x, 5), 14u) << x;
        EXPECT_EQ(TileRead32(TileAt(x, 5), RoadServed), 14u) << x;
    }
    EXPECT_EQ(WalkLength, 5u);
    const std::vector<std::pair<int, int>> expected = {{10, 5}, {11, 5}, {12, 5}, {13, 5}, {14, 5}, {14, 5},
                                                        {13, 5}, {12, 5}, {11, 5}, {10, 5}};
    EXPECT_EQ(Steps, expected);
    EXPECT_EQ(RoadSegments[id].steps, 5u);
}

TEST_F(RoadWalk, RunsTurnAtCornersAndStopAtFrozenTiles) {
    // An L: along x from (10, 10) to (14, 10), then along y to (14, 14).
    HarnessLayRoadLine(10, 10, 14, 10);
    HarnessLayRoadLine(14, 11, 14, 14);
    HarnessRetileRoads();
    uint32_t id = WalkingSegment(10, 10, 3);
    WalkRoad(10, 10, id, -1, static_cast<uint16_t>(id));
    for (int x = 10; x <= 14; ++x) EXPECT_EQ(GetRoadWalkStamp(x, 10), id);
    for (int y = 11; y <= 14; ++y) EXPECT_EQ(GetRoadWalkStamp(14, y), id);
    EXPECT_EQ(WalkLength, 9u);

    // A frozen tile halfway stops the walk there.
    ResetSoulWorld(PlaneHell);
    HarnessLayRoadLine(10, 10, 14, 10);
    HarnessLayRoadLine(14, 11, 14, 14);
    HarnessRetileRoads();
    CellSetBits(14, 12, CellFrozen);
    id = WalkingSegment(10, 10, 3);
    WalkRoad(10, 10, id, -1, static_cast<uint16_t>(id));
    EXPECT_EQ(GetRoadWalkStamp(14, 11), id);
    EXPECT_NE(GetRoadWalkStamp(14, 12), id);
    EXPECT_NE(GetRoadWalkStamp(14, 13), id);
}

TEST_F(RoadWalk, GatesJoinTheRoadsAroundThem) {
    // Two roads that meet only at a 3 x 3 gate owned by (20, 22).
    HarnessPlaceGate(20, 22, 1);
    HarnessLayRoadLine(10, 21, 19, 21);
    HarnessLayRoadLine(23, 21, 30, 21);
    HarnessRetileRoads();
    const uint32_t id = WalkingSegment(10, 21, 5);
    WalkRoad(10, 21, id, -1, static_cast<uint16_t>(id));
    EXPECT_EQ(GetGateWalkStamp(20, 22), id);
    for (int x = 23; x <= 30; ++x) EXPECT_EQ(GetRoadWalkStamp(x, 21), id) << x;
    // A frozen gate is a wall.
    ResetSoulWorld(PlaneHell);
    HarnessPlaceGate(20, 22, 1);
    HarnessLayRoadLine(10, 21, 19, 21);
    HarnessLayRoadLine(23, 21, 30, 21);
    HarnessRetileRoads();
    FreezeFootprint(20, 22, 3);
    const uint32_t id2 = WalkingSegment(10, 21, 5);
    WalkRoad(10, 21, id2, -1, static_cast<uint16_t>(id2));
    EXPECT_NE(GetRoadWalkStamp(25, 21), id2);
}

// A road tile flanked by roads reaches only the three cells above it and the
// three below; zones elsewhere in its diamond are cut off.
TEST_F(RoadWalk, TheReachOfARoadTileIsCutByTheRoad) {
    HarnessLayRoadLine(10, 20, 14, 20);
    const int species = 0 * 13 + 4;
    const std::vector<std::pair<int, int>> reached = {{12, 17}, {12, 19}, {12, 21}, {12, 23}};
    const std::vector<std::pair<int, int>> cut = {{11, 19}, {13, 21}, {11, 21}, {13, 18}, {12, 24}};
    for (auto [x, y] : reached) HarnessPlaceZone(x, y, species);
    for (auto [x, y] : cut) HarnessPlaceZone(x, y, species);
    for (uint32_t seed : {1u, 2u, 3u}) {
        for (auto [x, y] : reached) TileWrite32(TileAt(x, y), TileTempPop, 0);
        // As after a road pass: no last segments are remembered.
        CurRealm->ClassPositions[0] = {0, 0};
        CurRealm->ClassSegments[0] = 0;
        RandomSetSeed(seed);
        const uint32_t id = WalkingSegment(12, 20, 40);
        TrackedWalk = {};
        CurRealm->TotalSouls = 0;
        VisitAroundRoadTile(12, 20, id, static_cast<uint16_t>(id));
        uint32_t placed = 0;
        for (auto [x, y] : reached) placed += GetTempPop(x, y);
        for (auto [x, y] : cut) EXPECT_EQ(GetTempPop(x, y), 0u) << x << "," << y << " seed " << seed;
        EXPECT_EQ(placed, 40u) << seed;
        FreeSegmentChain(12, 20, id);
    }
}

TEST_F(RoadWalk, AccessMasksRememberWhatTheReachCouldTake) {
    HarnessLayRoad(30, 30);
    HarnessPlaceZone(30, 31, 2 * 13 + 3);   // a kind-2 zone
    const uint32_t id = WalkingSegment(30, 30, 10);   // class 0 only
    TrackedWalk = {};
    // A zone whose kind the segment does not carry keeps its two bits only
    // if they were set before.
    TileWrite16(TileAt(30, 30), RoadAccess, 0);
    VisitAroundRoadTile(30, 30, id, 1);
    EXPECT_EQ(TileRead16(TileAt(30, 30), RoadAccess), 0u);
    TileWrite16(TileAt(30, 30), RoadAccess, 0xFFFF);
    VisitAroundRoadTile(30, 30, id, 1);
    EXPECT_EQ(TileRead16(TileAt(30, 30), RoadAccess), (1u << 2) | (1u << 9));
    // A kind-0 zone with room answers its two classes.
    HarnessPlaceZone(29, 31, 0 * 13 + 4);
    VisitAroundRoadTile(30, 30, id, 1);
    // The kind-0 zone took all ten and still has room; the kind-2 zone's
    // bits stay as they were.
    EXPECT_EQ(TileRead16(TileAt(30, 30), RoadAccess), (1u << 0) | (1u << 7) | (1u << 2) | (1u << 9));
    EXPECT_EQ(GetTempPop(29, 31), 10u);
    EXPECT_EQ(WalkingSouls.total, 0u);
}

TEST_F(RoadWalk, SegmentsWithTheSameClassesMerge) {
    HarnessLayRoadLine(10, 40, 20, 40);
    HarnessRetileRoads();
    const uint32_t a = AddSoulsToRoadSegment(5, 3, 10, 40);
    const uint32_t b = AddSoulsToRoadSegment(6, 3, 15, 40);
    const uint32_t c = AddSoulsToRoadSegment(7, 4, 17, 40);   // other classes: not merged
    AddSoulsToRoadSegment(1, 3, 20, 40);                      // the class's last segment
    WalkingSouls = {};
    LoadSegmentSouls(a);
    WalkRoad(10, 40, a, -1, static_cast<uint16_t>(a));
    EXPECT_EQ(NextInChain(a), b);
    EXPECT_EQ(NextInChain(b), 0u);
    EXPECT_EQ(WalkingSouls.byClass[3], 11u);
    EXPECT_EQ(RoadSegments[c].next, 0);
    // Traffic after the merge counts both segments.
    EXPECT_EQ(Traffic(16, 40), 22u);
    FreeSegmentChain(10, 40, a);
    EXPECT_EQ(RoadSegments[b].souls, 0u);
    EXPECT_EQ(RoadSegments[c].souls, 7u);
}

TEST_F(RoadWalk, StepsSaturateAt254) {
    HarnessLayRoadLine(10, 60, 20, 60);
    HarnessRetileRoads();
    const uint32_t id = WalkingSegment(10, 60, 1);
    RoadSegments[id].steps = 250;
    WalkRoad(10, 60, id, -1, static_cast<uint16_t>(id));
    EXPECT_EQ(RoadSegments[id].steps, 254u);
}

// Every tile of the map a road: every tile is a junction, so the walk fans
// out at each one and its depth reaches the number of tiles.
TEST_F(RoadWalk, AWalkAsDeepAsTheMap) {
    for (int x = 0; x < MapSize; ++x) HarnessLayRoadLine(x, 0, x, MapSize - 1);
    HarnessRetileRoads();
    const uint32_t id = WalkingSegment(0, 0, 9);
    TrackedWalk = {};
    EXPECT_EQ(WalkRoad(0, 0, id, -1, static_cast<uint16_t>(id)), 0);
    int stamped = 0;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) stamped += GetRoadWalkStamp(x, y) == id;
    }
    EXPECT_EQ(stamped, MapTiles);
    EXPECT_EQ(WalkLength, static_cast<uint32_t>(MapTiles));
}

// ---------------------------------------------------------------- following pieces

// A road piece as its neighbour mask says it (1 x - 1, 2 x + 1, 4 y - 1,
// 8 y + 1), laid by RoadPieceForMask for each orientation: a walk entering
// through one opening leaves through the other; junctions end a run.
TEST_F(RoadWalk, FollowingAPieceLeavesThroughItsOtherOpening) {
    struct Case {
        int mask;
        int inDx, inDy;     // the walk's direction as it enters the tile
        int outDx, outDy;   // ... and as it leaves
    };
    const Case cases[] = {
        {3, 1, 0, 1, 0},    {3, -1, 0, -1, 0},    // along x
        {12, 0, 1, 0, 1},   {12, 0, -1, 0, -1},   // along y
        {5, 1, 0, 0, -1},   {5, 0, 1, -1, 0},     // x - 1 and y - 1
        {6, -1, 0, 0, -1},  {6, 0, 1, 1, 0},      // x + 1 and y - 1
        {9, 1, 0, 0, 1},    {9, 0, -1, -1, 0},    // x - 1 and y + 1
        {10, -1, 0, 0, 1},  {10, 0, -1, 1, 0},    // x + 1 and y + 1
    };
    const OrientationSigns orientations[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    // Busy roads and Heaven's roads carry the same piece 11, 22 and 33 on.
    const int offsets[] = {0, 22, 33 + 11};
    for (const OrientationSigns& o : orientations) {
        const int s = (o.xSign >= 1 ? 1 : -1) * (o.ySign >= 1 ? 1 : -1);
        for (const Case& c : cases) {
            for (int offset : offsets) {
                SetSpecies(20, 20, RoadPieceForMask(c.mask, o.xSign, o.ySign) + offset);
                int dx = c.inDx, dy = c.inDy;
                ASSERT_TRUE(FollowPiece(20, 20, s, &dx, &dy)) << "mask " << c.mask;
                EXPECT_EQ(dx, c.outDx) << "mask " << c.mask << " signs " << int(o.xSign) << int(o.ySign);
                EXPECT_EQ(dy, c.outDy) << "mask " << c.mask << " signs " << int(o.xSign) << int(o.ySign);
            }
        }
        for (int junction : {7, 11, 13, 14, 15}) {
            SetSpecies(20, 20, RoadPieceForMask(junction, o.xSign, o.ySign));
            int dx = 1, dy = 0;
            EXPECT_FALSE(FollowPiece(20, 20, s, &dx, &dy)) << "junction " << junction;
        }
    }
}

// ---------------------------------------------------------------- the recursive order

// The walk as the rules give it, recursing at every fan-out.
int RefWalkRoad(int x, int y, uint32_t id, int from, uint16_t stamp);

void RefAge(uint32_t id) {
    for (uint32_t s = id; s != 0; s = NextInChain(s)) {
        if (RoadSegments[s].steps < SegmentStepsMax) ++RoadSegments[s].steps;
    }
}

// Pieces are followed with the game's own FollowPiece (tested against the
// piece table below); the reference only restates the walk's order.
bool RefFollow(int x, int y, int* dx, int* dy) { return FollowPiece(x, y, RoadOrientationProduct(), dx, dy); }

void RefWalkBack(int x, int y, int dx, int dy, int n, uint32_t id) {
    while (n > 0) {
        if (!OnMap(x, y) || GetGenus(x, y) != GenusRoad) return;
        AddChainTraffic(x, y, id);
        ReportTrackedStep(x, y, id);
        if (!RefFollow(x, y, &dx, &dy)) return;
        x += dx;
        y += dy;
        --n;
    }
}

int RefWalkFromGate(int x, int y, uint32_t id, uint16_t stamp) {
    const int side = StructureSize(x, y);
    SetGateWalkStamp(x, y, stamp);
    auto tryTile = [&](int tx, int ty) {
        if (!OnMap(tx, ty) || GetGenus(tx, ty) != GenusRoad || IsTileFrozen(tx, ty) ||
            GetRoadWalkStamp(tx, ty) == stamp) {
            return 0;
        }
        return RefWalkRoad(tx, ty, id, -2, stamp);
    };
    for (int cx = x - 1; cx <= x + side; ++cx) {
        if (tryTile(cx, y - side) == 1) return 1;
        if (tryTile(cx, y + 1) == 1) return 1;
    }
    for (int cy = y; cy >= y - side + 1; --cy) {
        if (tryTile(x - 1, cy) == 1) return 1;
        if (tryTile(x + side, cy) == 1) return 1;
    }
    return 0;
}

int RefWalkRoad(int x, int y, uint32_t id, int from, uint16_t stamp) {
    if (from == -1) {
        BestPort = {255, 255, -1, 0};
        WalkLength = 0;
    }
    if (!OnMap(x, y) || GetGenus(x, y) != GenusRoad) return 0;
    int dx = 0, dy = 0;
    if (from >= 0) {
        dx = WalkDirections[from].dx;
        dy = WalkDirections[from].dy;
    }
    int n = 1;
    for (;;) {
        const uint32_t other = GetRoadSegment(x, y);
        if (other != 0 && other != id) MergeSegments(id, other);
        RefAge(id);
        AddChainTraffic(x, y, id);
        SetRoadWalkStamp(x, y, stamp);
        if ((RoadSegments[id].classes & TileRead16(TileAt(x, y), RoadAccess)) &&
            VisitAroundRoadTile(x, y, id, stamp) == 1) {
            return 1;
        }
        ReportTrackedStep(x, y, id);
        ++WalkLength;
        if (from < 0) break;
        const int ix = dx, iy = dy;
        if (!RefFollow(x, y, &dx, &dy)) break;
        const int nx = x + dx, ny = y + dy;
        if (!OnMap(nx, ny)) return 0;
        const int g = GetOwnerGenus(nx, ny);
        if (g == GenusRoad && !IsTileFrozen(nx, ny) && GetRoadWalkStamp(nx, ny) != stamp) {
            x = nx;
            y = ny;
            ++n;
            continue;
        }
        if (g == GenusGate && !IsTileFrozen(nx, ny)) {
            x = nx;
            y = ny;
            break;
        }
        RefWalkBack(x, y, -ix, -iy, n, id);
        return 0;
    }
    int r = 0;
    for (int d = 0; d < 4 && r == 0; ++d) {
        const int nx = x + WalkDirections[d].dx, ny = y + WalkDirections[d].dy;
        if (!OnMap(nx, ny) || IsTileFrozen(nx, ny)) continue;
        const int g = GetGenus(nx, ny);
        if (g == GenusPart) {
            int ox, oy;
            if (TileOwner(nx, ny, &ox, &oy) && GetGenus(ox, oy) == GenusGate && GetGateWalkStamp(ox, oy) != stamp) {
                r |= RefWalkFromGate(ox, oy, id, stamp);
            }
        } else if (g == GenusRoad) {
            if (GetRoadWalkStamp(nx, ny) != stamp) r |= RefWalkRoad(nx, ny, id, d, stamp);
        } else if (g == GenusGate) {
            if (GetGateWalkStamp(nx, ny) != stamp) r |= RefWalkFromGate(nx, ny, id, stamp);
        }
    }
    if (r == 0 && GetGenus(x, y) == GenusRoad) {
        AddChainTraffic(x, y, id);
        ReportTrackedStep(x, y, id);
    }
    return r;
}

// A maze of roads in a 40 x 40 block: a lattice of rows and columns with a
// random third of the other tiles, two gates and a few frozen tiles; a
// segment of 50 class-0 souls at (40, 40).
uint32_t BuildMaze(uint32_t seed) {
    ResetSoulWorld(PlaneHell);
    RandomSetSeed(seed);
    HarnessPlaceGate(46, 47, 1);
    HarnessPlaceGate(62, 61, 1);
    for (int x = 30; x < 70; ++x) {
        for (int y = 30; y < 70; ++y) {
            if (GetGenus(x, y) != GenusLand) continue;
            if (y % 4 == 0 || x % 5 == 0 || RandomRange(0, 99) < 33) HarnessLayRoad(x, y);
        }
    }
    HarnessLayRoad(40, 40);
    for (int i = 0; i < 6; ++i) CellSetBits(RandomRange(30, 69), RandomRange(30, 69), CellFrozen);
    CellClearBits(40, 40, CellFrozen);
    HarnessRetileRoads();
    RandomSetSeed(seed * 31 + 7);
    ShuffleWalkDirections();
    return WalkingSegment(40, 40, 50);
}

struct WalkRecord {
    std::vector<std::pair<int, int>> steps;
    std::vector<uint32_t> traffic;
    uint32_t length;
    uint32_t seed;
};

WalkRecord Record() {
    WalkRecord w;
    w.steps = Steps;
    w.length = WalkLength;
    for (int i = 0; i < MapTiles; ++i) w.traffic.push_back(TileRead32(&CurTiles[i], RoadTraffic));
    w.seed = RandomGetSeed();
    return w;
}

TEST_F(RoadWalk, TheStackVisitsInTheRecursiveOrder) {
    for (uint32_t seed : {3u, 17u, 256u, 9001u}) {
        uint32_t id = BuildMaze(seed);
        const int r1 = WalkRoad(40, 40, id, -1, static_cast<uint16_t>(id));
        const WalkRecord machine = Record();
        id = BuildMaze(seed);
        const int r2 = RefWalkRoad(40, 40, id, -1, static_cast<uint16_t>(id));
        const WalkRecord recursive = Record();
        EXPECT_EQ(r1, r2) << seed;
        EXPECT_GT(machine.steps.size(), 50u) << seed;
        EXPECT_EQ(machine.steps, recursive.steps) << seed;
        EXPECT_EQ(machine.traffic, recursive.traffic) << seed;
        EXPECT_EQ(machine.length, recursive.length) << seed;
        EXPECT_EQ(machine.seed, recursive.seed) << "the same draws " << seed;
    }
}

TEST_F(RoadWalk, AWalkFromAGateFollowsTheRecursiveOrder) {
    for (uint32_t seed : {5u, 77u}) {
        uint32_t id = BuildMaze(seed);
        WalkFromGate(46, 47, id, static_cast<uint16_t>(id));
        const WalkRecord machine = Record();
        id = BuildMaze(seed);
        RefWalkFromGate(46, 47, id, static_cast<uint16_t>(id));
        const WalkRecord recursive = Record();
        EXPECT_GT(machine.steps.size(), 50u) << seed;
        EXPECT_EQ(machine.steps, recursive.steps) << seed;
        EXPECT_EQ(machine.traffic, recursive.traffic) << seed;
    }
}

}  // namespace
