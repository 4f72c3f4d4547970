// Road segments: allocation and stale ids, the pool and the last segment of
// each class, carry and reserve, freeing chains, the nearest-road search.
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/world/tile_fields.h"
#include "tests/sim/soul_fixture.h"

namespace {

class RoadSegments_ : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSoulWorld(PlaneHell);
        HarnessLayRoadLine(10, 20, 30, 20);
    }
};

TEST_F(RoadSegments_, AddingSoulsAllocatesJoinsAndCounts) {
    const uint32_t a = AddSoulsToRoadSegment(30, 3, 12, 20);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(SegmentCursor, 2u);
    EXPECT_EQ(SegmentsAllocatedThisYear, 1u);
    EXPECT_EQ(AddSoulsToRoadSegment(5, 9, 12, 20), a) << "a tile with a live segment joins it";
    EXPECT_EQ(SegmentCursor, 2u);
    EXPECT_EQ(RoadSegments[a].souls, 35u);
    EXPECT_EQ(RoadSegments[a].classes, (1u << 3) | (1u << 9));
    EXPECT_EQ(GetRoadSegment(12, 20), a);
    const uint32_t b = AddSoulsToRoadSegment(7, 3, 11, 20);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(CurRealm->SoulsOnRoads, 42u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[3], 37u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[9], 5u);
    // The class's last segment is the one whose tile comes last in x-major
    // order, not the one that got souls last.
    EXPECT_EQ(CurRealm->ClassSegments[3], a);
    EXPECT_EQ(CurRealm->ClassPositions[3].x, 12);
    const uint32_t c = AddSoulsToRoadSegment(1, 3, 12, 20);   // the same tile again
    EXPECT_EQ(c, a);
}

TEST_F(RoadSegments_, AFreedSegmentsTileTakesTheCursorsId) {
    const uint32_t a = AddSoulsToRoadSegment(10, 0, 10, 20);
    AddSoulsToRoadSegment(10, 0, 11, 20);
    RoadSegments[a].souls = 0;   // freed by a walk that ended elsewhere
    EXPECT_EQ(SegmentCursor, 3u);
    EXPECT_EQ(AddSoulsToRoadSegment(4, 0, 10, 20), 3u);
    EXPECT_EQ(SegmentCursor, 4u);
    EXPECT_EQ(RoadSegments[3].souls, 4u);
    EXPECT_EQ(RoadSegments[a].souls, 0u);
}

TEST_F(RoadSegments_, GettingAStaleIdClearsIt) {
    SetRoadSegmentId(15, 20, 77);
    EXPECT_EQ(GetRoadSegment(15, 20), 0u);
    EXPECT_EQ(TileRead16(TileAt(15, 20), RoadSegmentId), 0u);
    EXPECT_EQ(GetRoadSegment(100, 20), 0u);
    EXPECT_EQ(GetRoadSegment(15, 100), 0u);
    // An id beyond the table (a damaged saved game) is no segment either.
    TileWrite16(TileAt(16, 20), RoadSegmentId, 9000);
    EXPECT_EQ(GetRoadSegment(16, 20), 0u);
    // The walk stamp in the same 32-bit field is kept.
    SetRoadWalkStamp(17, 20, 0x1234);
    SetRoadSegmentId(17, 20, 5);
    EXPECT_EQ(GetRoadWalkStamp(17, 20), 0x1234);
    EXPECT_EQ(TileRead32(TileAt(17, 20), RoadWalkStamp), 0x00051234u);
}

TEST_F(RoadSegments_, AFullTableHandsOutTheLiveRecordAtTheCursor) {
    for (uint32_t i = 1; i < RoadSegmentCount; ++i) RoadSegments[i].souls = 1;
    SegmentCursor = 5;
    AllocateSegmentId();
    EXPECT_EQ(SegmentCursor, 5u);
    EXPECT_EQ(AddSoulsToRoadSegment(3, 2, 20, 20), 5u);
    EXPECT_EQ(RoadSegments[5].souls, 4u) << "the souls join the live record";
    // With one free record the cursor wraps to it.
    RoadSegments[2].souls = 0;
    SegmentCursor = 8190;
    AllocateSegmentId();
    EXPECT_EQ(SegmentCursor, 2u);
}

TEST_F(RoadSegments_, TheLastSegmentOfAClassSweepsUpItsPool) {
    const uint32_t id = AddSoulsToRoadSegment(10, 4, 20, 20);
    CurRealm->SoulsOnRoadsByClass[4] = 12;   // two more than the segment knows of
    CurRealm->SoulsOnRoads = 12;
    LoadSegmentSouls(id);
    EXPECT_EQ(WalkingSouls.byClass[4], 12u);
    EXPECT_EQ(WalkingSouls.total, 12u);
    EXPECT_EQ(RoadSegments[id].souls, 12u);
    EXPECT_EQ(SegmentReserve, 2u);
    EXPECT_EQ(SegmentCarry, 0u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[4], 0u);
    EXPECT_EQ(CurRealm->SoulsOnRoads, 0u);
}

TEST_F(RoadSegments_, AnEarlierSegmentLeavesOneSoulForTheLast) {
    const uint32_t first = AddSoulsToRoadSegment(20, 1, 12, 20);
    const uint32_t last = AddSoulsToRoadSegment(1, 1, 14, 20);
    RoadSegments[first].souls = 21;   // it believes it holds the whole pool
    LoadSegmentSouls(first);
    EXPECT_EQ(WalkingSouls.byClass[1], 20u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[1], 1u);
    EXPECT_EQ(SegmentCarry, 1u) << "what it could not draw is carried";
    WalkingSouls = {};
    // The carry joins the next segment; the last one sweeps the rest.
    LoadSegmentSouls(last);
    EXPECT_EQ(RoadSegments[last].souls, 2u);
    EXPECT_EQ(WalkingSouls.byClass[1], 1u);
    EXPECT_EQ(SegmentCarry, 1u);
    EXPECT_EQ(CurRealm->SoulsOnRoadsByClass[1], 0u);
}

TEST_F(RoadSegments_, SharesFollowThePoolAcrossClasses) {
    // Two classes pooled 300 and 100 over two segments each; the first
    // segment (not last of either) carries 200 souls.
    const uint32_t a = AddSoulsToRoadSegment(150, 0, 11, 20);
    AddSoulsToRoadSegment(50, 8, 11, 20);
    AddSoulsToRoadSegment(150, 0, 25, 20);
    AddSoulsToRoadSegment(50, 8, 25, 20);
    LoadSegmentSouls(a);
    EXPECT_EQ(WalkingSouls.byClass[0], 150u);
    EXPECT_EQ(WalkingSouls.byClass[8], 50u);
    EXPECT_EQ(WalkingSouls.total, 200u);
    EXPECT_EQ(CurRealm->SoulsOnRoads, 200u);
}

TEST_F(RoadSegments_, AReserveHalvesTheNextSegment) {
    const uint32_t id = AddSoulsToRoadSegment(8, 2, 20, 20);
    SegmentReserve = 30;
    LoadSegmentSouls(id);
    EXPECT_EQ(RoadSegments[id].souls, 8u) << "8 sweeps the pool of 8 as the class's last segment";
    // Half of the 8 paid off part of the reserve, then the sweep of the pool
    // grew it by as much again.
    EXPECT_EQ(SegmentReserve, 30u);
    EXPECT_EQ(WalkingSouls.byClass[2], 8u);
}

TEST_F(RoadSegments_, FreeingAChainClearsEveryRecordAndTheTile) {
    const uint32_t a = AddSoulsToRoadSegment(5, 0, 10, 20);
    const uint32_t b = AddSoulsToRoadSegment(6, 0, 11, 20);
    const uint32_t c = AddSoulsToRoadSegment(7, 0, 12, 20);
    RoadSegments[a].next = static_cast<int32_t>(b);
    RoadSegments[b].next = -static_cast<int32_t>(c);   // a stored negative link counts by its size
    RoadSegments[a].steps = 9;
    FreeSegmentChain(10, 20, a);
    for (uint32_t id : {a, b, c}) {
        EXPECT_EQ(RoadSegments[id].souls, 0u);
        EXPECT_EQ(RoadSegments[id].classes, 0u);
        EXPECT_EQ(RoadSegments[id].next, 0);
        EXPECT_EQ(RoadSegments[id].steps, 0u);
    }
    EXPECT_EQ(TileRead16(TileAt(10, 20), RoadSegmentId), 0u);
}

TEST_F(RoadSegments_, FreeingAtATileWithAnotherLiveSegmentKeepsIt) {
    const uint32_t a = AddSoulsToRoadSegment(5, 0, 10, 20);
    const uint32_t other = AddSoulsToRoadSegment(6, 1, 15, 20);
    FreeSegmentChain(15, 20, a);   // a walk that landed by boat at (15, 20)
    EXPECT_EQ(GetRoadSegment(15, 20), other);
    EXPECT_EQ(RoadSegments[other].souls, 6u);
}

TEST_F(RoadSegments_, TheNearestRoadPrefersTilesWithSouls) {
    // A 1 x 1 footprint at (12, 22) with roads at distance 2 (12, 20).
    EXPECT_FALSE(IsRoadFound(FindNearestRoad(50, 50, 1, 3)));
    TilePos p = FindNearestRoad(12, 22, 1, 2);
    ASSERT_TRUE(IsRoadFound(p));
    EXPECT_EQ(p.y, 20);
    EXPECT_FALSE(IsRoadFound(FindNearestRoad(12, 22, 1, 1)));
    // A tile that carries a live segment replaces a candidate without one:
    // of the three roads beside a 3 x 3 footprint the one with souls wins.
    AddSoulsToRoadSegment(3, 0, 14, 20);
    for (uint32_t seed : {1u, 7u, 99u, 12345u}) {
        RandomSetSeed(seed);
        p = FindNearestRoad(12, 23, 3, 1);
        EXPECT_EQ(p.x, 14) << seed;
        EXPECT_EQ(p.y, 20);
    }
    // A frozen road does not count.
    CellSetBits(14, 20, CellFrozen);
    p = FindNearestRoad(14, 21, 1, 1);
    EXPECT_FALSE(IsRoadFound(p));
    // With this year's allocations at their most, a free tile never replaces
    // a candidate with souls.
    CellClearBits(14, 20, CellFrozen);
    SegmentsAllocatedThisYear = 8191;
    for (uint32_t seed : {2u, 3u, 4u, 5u, 6u}) {
        RandomSetSeed(seed);
        EXPECT_EQ(FindNearestRoad(13, 21, 3, 3).x, 14) << seed;
    }
}

TEST_F(RoadSegments_, ShufflingKeepsTheFourDirections) {
    RandomSetSeed(4242);
    bool changed = false;
    for (int i = 0; i < 50; ++i) {
        ShuffleWalkDirections();
        int tags[4];
        for (int d = 0; d < 4; ++d) {
            tags[d] = WalkDirections[d].tag;
            const WalkDirection& w = WalkDirections[d];
            EXPECT_EQ(std::abs(w.dx) + std::abs(w.dy), 1);
        }
        changed |= tags[0] != 0 || tags[1] != 1;
        std::sort(tags, tags + 4);
        EXPECT_EQ(tags[0] + 10 * tags[1] + 100 * tags[2] + 1000 * tags[3], 3210);
    }
    EXPECT_TRUE(changed);
    RoadSegmentsReset();
    EXPECT_EQ(WalkDirections[0].dx, -1);
    EXPECT_EQ(WalkDirections[3].dy, 1);
}

TEST_F(RoadSegments_, TheYearlyRollKeepsLastYearsCount) {
    AddSoulsToRoadSegment(1, 0, 10, 20);
    AddSoulsToRoadSegment(1, 0, 11, 20);
    RollSegmentAllocation();
    EXPECT_EQ(SegmentsAllocatedLastYear, 2u);
    EXPECT_EQ(SegmentsAllocatedThisYear, 0u);
}

}  // namespace
