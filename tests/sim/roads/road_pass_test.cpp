// The road pass: segments walked into the zones and freed, arrivals settled,
// slices resumed at the next tile, souls shipped between road networks by
// port (also round a loop of ports), dropped into Limbo or lost with a
// marker that the next pass takes away.
#include <gtest/gtest.h>

#include "sim/roads/road_pass.h"
#include "sim/roads/road_segments.h"
#include "sim/roads/road_walk.h"
#include "sim/seams/seams.h"
#include "sim/souls/soul_deposits.h"
#include "sim/world/tile_fields.h"
#include "sim/year/scheduler.h"
#include "tests/sim/soul_fixture.h"

namespace {

uint32_t LiveSegments() {
    uint32_t live = 0;
    for (const RoadSegment& s : RoadSegments) live += s.souls != 0;
    return live;
}

class RoadPass_ : public ::testing::Test {
protected:
    void SetUp() override { ResetSoulWorld(PlaneHell); }
    void TearDown() override { SimSeamsReset(); }

    // n judged souls of a class and group on their way (bucket 2) and on the
    // road at (x, y).
    void Arrive(int cls, int group, uint32_t n, int x, int y) {
        RealmRecord& r = *CurRealm;
        r.DestinationTable[cls][1 + group] += n;
        r.DestinationTable[cls][0] += n;
        SoulBucket& way = r.SoulsOnTheirWay[cls % 7][group];
        way.buckets[2] += n;
        way.total += n;
        AddSoulsToRoadSegment(n, cls, x, y);
    }
    void MarkersReserved() {
        for (int i = 0; i < LostSoulMarkerCount; ++i) {
            LostSoulMarkers[i] = static_cast<uint8_t>(MvSpawnActor(-1, -1, ActorMarker, 8 + i, 0, 0, 99, 1, 99, 0, -1, 1, 1));
        }
    }
};

TEST_F(RoadPass_, SegmentsReachTheirZonesAndAreFreed) {
    HarnessLayRoadLine(10, 20, 40, 20);
    HarnessLayRoadLine(25, 21, 25, 30);
    HarnessRetileRoads();
    HarnessPlaceZone(38, 21, 1 * 13 + 4);   // kind 1 at the far end
    HarnessPlaceZone(26, 29, 5 * 13 + 4);   // kind 5 down the branch
    Arrive(1, 4, 120, 10, 20);
    Arrive(5, 8 + 4, 80, 12, 20);
    Arrive(8, 9, 30, 40, 20);               // kind 1, permanent
    ASSERT_EQ(LiveSegments(), 3u);
    EXPECT_TRUE(RoadPass(nullptr, nullptr));
    EXPECT_EQ(LiveSegments(), 0u);
    EXPECT_EQ(GetTempPop(38, 21), 120u);
    EXPECT_EQ(GetPermPop(38, 21), 30u);
    EXPECT_EQ(GetTempPop(26, 29), 80u);
    EXPECT_EQ(CurRealm->SoulsOnRoads, 0u);
    EXPECT_EQ(CurRealm->LostSouls, 0u);
    // The arrivals moved into the placed buckets.
    EXPECT_EQ(CurRealm->SoulsPlaced[1][4].total, 120u);
    EXPECT_EQ(CurRealm->SoulsPlaced[1][4].buckets[2], 120u);
    EXPECT_EQ(CurRealm->SoulsPlaced[1][9].total, 30u);
    EXPECT_EQ(CurRealm->SoulsOnTheirWay[5][12].total, 0u);
    EXPECT_EQ(CurRealm->ArrivedByKind[1], 150u);
    EXPECT_EQ(RoadPassResume.x, 0);
    // Traffic shows on the way there.
    EXPECT_GT(TileRead32(TileAt(30, 20), RoadTraffic), 0u);
}

// A slice that runs out of time after the segment at (10, 99) resumes at
// (11, 0).
uint32_t SlowId = 0;
uint16_t SlowOnSegment(uint32_t id) {
    if (id == SlowId) HlAdvance(150);
    return 0;
}

TEST_F(RoadPass_, ASliceEndsAfterASegmentAndResumesAtTheNextTile) {
    HarnessLayRoadLine(10, 95, 10, 99);
    HarnessLayRoadLine(11, 0, 11, 5);
    HarnessRetileRoads();
    HarnessPlaceZone(9, 97, 0 * 13 + 4);
    HarnessPlaceZone(12, 3, 0 * 13 + 4);
    Arrive(0, 1, 10, 10, 99);
    Arrive(0, 1, 10, 11, 3);
    SlowId = GetRoadSegment(10, 99);
    SimTracked.kindsOnSegment = SlowOnSegment;
    EXPECT_FALSE(RoadPass(nullptr, nullptr));
    EXPECT_EQ(RoadPassResume.x, 11);
    EXPECT_EQ(RoadPassResume.y, 0);
    EXPECT_EQ(GetTempPop(9, 97), 10u);
    EXPECT_EQ(GetTempPop(12, 3), 0u);
    EXPECT_TRUE(RoadPass(nullptr, nullptr));
    EXPECT_EQ(GetTempPop(12, 3), 10u);
    EXPECT_EQ(RoadPassResume.x, 0);
}

TEST_F(RoadPass_, PortsShipSoulsToAnotherNetwork) {
    // Network A (y 20) has a port and no zone of kind 1; network B (y 60)
    // has a port and the zone.
    HarnessLayRoadLine(10, 20, 30, 20);
    HarnessLayRoadLine(10, 60, 30, 60);
    HarnessRetileRoads();
    HarnessPlacePort(20, 23, 0);   // footprint 20..22 by 21..23
    HarnessPlacePort(20, 63, 0);
    HarnessPlaceZone(12, 61, 1 * 13 + 4);
    Arrive(1, 4, 40, 28, 20);
    const uint32_t id = GetRoadSegment(28, 20);
    EXPECT_TRUE(RoadPass(nullptr, nullptr));
    EXPECT_EQ(GetTempPop(12, 61), 40u);
    EXPECT_EQ(TileRead32(TileAt(20, 23), PortWaiting), 40u) << "boarded at the port the walk reached";
    EXPECT_EQ(GetPortLoadMark(20, 23), id);
    EXPECT_EQ(CurRealm->PortOverflow, 0u);
    EXPECT_EQ(CurRealm->LostSouls, 0u);
    EXPECT_EQ(LiveSegments(), 0u);
}

TEST_F(RoadPass_, SoulsGoRoundALoopOfPortsOnceAndAreLost) {
    MarkersReserved();
    for (int y : {20, 50, 80}) {
        HarnessLayRoadLine(10, y, 30, y);
        HarnessPlacePort(20, y + 3, 0);
    }
    HarnessRetileRoads();
    Arrive(3, 1, 25, 12, 20);
    EXPECT_TRUE(RoadPass(nullptr, nullptr));
    // They boarded at the first two ports; at the third no port was left to
    // sail to.
    int boarded = 0;
    for (int y : {20, 50, 80}) boarded += TileRead32(TileAt(20, y + 3), PortWaiting) == 25u;
    EXPECT_EQ(TileRead32(TileAt(20, 23), PortWaiting), 25u);
    EXPECT_EQ(boarded, 2);
    EXPECT_EQ(CurRealm->LostSouls, 25u);
    EXPECT_EQ(CurRealm->LostByClass[3], 25u);
    EXPECT_EQ(LiveSegments(), 0u);
    int markers = 0;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) markers += GetActorAt(x, y) == LostSoulMarkers[3];
    }
    EXPECT_EQ(markers, 1);
}

TEST_F(RoadPass_, WithOnePortSoulsGoToLimboThenAreLostWhereTheWalkStarted) {
    MarkersReserved();
    HarnessLayRoadLine(10, 20, 30, 20);
    HarnessRetileRoads();
    HarnessPlacePort(20, 23, 0);
    CurRealm->LimboCount = 1;
    CurRealm->LimboCapacity = 750;
    CurRealm->LimboWaiting = 740;
    Arrive(4, 2, 30, 15, 20);
    Arrive(14, 12, 5, 15, 20);
    EXPECT_TRUE(RoadPass(nullptr, nullptr));
    EXPECT_EQ(CurRealm->LimboWaiting, 750u);
    EXPECT_EQ(CurRealm->LostSouls, 25u);
    EXPECT_EQ(TileRead32(TileAt(20, 23), PortWaiting), 0u) << "no boat leaves a lone port";
    EXPECT_EQ(GetActorAt(15, 20), LostSoulMarkers[4]);
    // The next pass takes last year's markers off the map.
    EXPECT_TRUE(RoadPass(nullptr, nullptr));
    EXPECT_EQ(GetActorAt(15, 20), 0);
}

TEST_F(RoadPass_, APassStartsTheYearsCountersAndEndsTheKStationsYear) {
    HarnessLayRoadLine(10, 20, 30, 20);
    HarnessRetileRoads();
    TileWrite32(TileAt(12, 20), RoadTraffic, 999);
    TileWrite16(TileAt(12, 20), RoadAccess, 0);
    HarnessPlaceStructure(20, 23, GenusKStation, 5, 3);
    TileRecord* k = TileAt(20, 23);
    k->bytes[KStationHookedUp] = 1;
    TileWrite32(k, KStationWaiting, 77);
    Arrive(14, 12, 60, 25, 20);
    CurRealm->LostByClass[2] = 5;
    EXPECT_TRUE(RoadPass(nullptr, nullptr));
    EXPECT_EQ(TileRead32(k, KStationLastYear), 60u) << "this year's souls, not the old count";
    EXPECT_EQ(TileRead32(k, KStationWaiting), 0u);
    EXPECT_EQ(TileRead32(TileAt(12, 20), RoadTraffic), 0u) << "no segment passed this year";
    EXPECT_EQ(TileRead16(TileAt(12, 20), RoadAccess), 0xFFFFu);
    EXPECT_EQ(CurRealm->LostByClass[2], 0u);
}

}  // namespace
