// Deposits by genus: zones (with the half-and-half rule and generic pieces
// taking kinds), Training Centers, Gates, KStations, Omnibolges; Limbo and
// lost souls with their markers; booking and settling arrived souls.
#include <gtest/gtest.h>

#include <string>

#include "sim/roads/road_segments.h"
#include "sim/roads/road_walk.h"
#include "sim/seams/seams.h"
#include "sim/souls/arrivals.h"
#include "sim/souls/judgement.h"
#include "sim/souls/soul_deposits.h"
#include "sim/world/tile_fields.h"
#include "sim/year/scheduler.h"
#include "tests/sim/soul_fixture.h"

namespace {

// Each test starts from a reset Hell world with one road segment at (50, 50) whose class bits and
// global walking counts are cleared, so only what the test walks or books is in play.
class Deposits : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSoulWorld(PlaneHell);
        HarnessLayRoad(50, 50);
        // id is the segment every deposit below draws from; Walk, Classes and the deposit calls
        // all read or change RoadSegments[id].
        id = AddSoulsToRoadSegment(1, 0, 50, 50);
        RoadSegments[id].classes = 0;
        WalkingSouls = {};
    }
    void TearDown() override { SimSeamsReset(); }

    // Walking souls of a class, with the segment's class bit.
    void Walk(int cls, uint32_t n) {
        // The walking count per class, the walking total and the segment's class bit are kept in
        // step here; deposits clear a class bit once that class runs out, as the second zone test
        // checks.
        WalkingSouls.byClass[cls] += n;
        WalkingSouls.total += n;
        RoadSegments[id].classes = static_cast<uint16_t>(RoadSegments[id].classes | (1u << cls));
    }
    // Judged souls of a class and group booked in the destination table.
    void Book(int cls, int group, uint32_t n) {
        // Column 0 of a destination row is the class's booked total and column 1 + group is the
        // group's share, so Book(1, 4, 30) adds 30 to [1][5] and to [1][0]; deposits that book
        // arrivals lower the total, as in the zone test where [1][0] falls from 40 to 20.
        CurRealm->DestinationTable[cls][1 + group] += n;
        CurRealm->DestinationTable[cls][0] += n;
    }
    uint16_t Classes() const { return RoadSegments[id].classes; }

    uint32_t id = 0;
};

// The room is capacity 100 minus the 40 already there, 60, split 30 and 30: class 3 fills the
// temporary half and class 10 the permanent half, 30 from each, leaving 20 of each walking; the
// zone is then full and answers no classes.
TEST_F(Deposits, AZoneSplitsItsRoomBetweenTemporaryAndPermanent) {
    const int species = 3 * 13 + 2;
    HarnessPlaceZone(50, 51, species);
    CurCatalogue[species].capacity = 100;
    AddTempPop(50, 51, 40, 3);
    Walk(3, 50);
    Walk(10, 50);
    const uint16_t r = DepositIntoZone(50, 51, id, species, Classes());
    EXPECT_EQ(GetTempPop(50, 51), 40u + 30u);
    EXPECT_EQ(GetPermPop(50, 51), 30u);
    EXPECT_EQ(WalkingSouls.byClass[3], 20u);
    EXPECT_EQ(WalkingSouls.byClass[10], 20u);
    EXPECT_EQ(WalkingSouls.total, 40u);
    EXPECT_EQ(r, 0u) << "full";
}

// The same 60 of room: the permanent half wants 30 but class 10 has only 10, so its unused 20 pass
// to the temporary half, which takes 30 + 20 = 50 of class 3's 80.
TEST_F(Deposits, WhatOneHalfLeavesGoesToTheOther) {
    const int species = 3 * 13 + 2;
    HarnessPlaceZone(50, 51, species);
    CurCatalogue[species].capacity = 100;
    AddTempPop(50, 51, 40, 3);
    Walk(3, 80);
    Walk(10, 10);
    DepositIntoZone(50, 51, id, species, Classes());
    EXPECT_EQ(GetPermPop(50, 51), 10u);
    EXPECT_EQ(GetTempPop(50, 51), 40u + 50u);
    EXPECT_EQ(WalkingSouls.byClass[10], 0u);
    EXPECT_EQ(Classes() & (1u << 10), 0u) << "an empty class loses its bit";
    EXPECT_EQ(WalkingSouls.byClass[3], 30u);
}

// The 20 class-1 souls are booked across the groups in proportion to the row, so 30 and 10 booked
// give 15 and 5 pending; the answer is the classes the zone can still take while it has room, here
// 1 and 8.
TEST_F(Deposits, AZoneWithRoomAnswersItsClassesAndBooksArrivals) {
    const int species = 1 * 13 + 3;
    HarnessPlaceZone(50, 51, species);
    CurCatalogue[species].capacity = 1000;
    Book(1, 4, 30);
    Book(1, 6, 10);
    Walk(1, 20);
    EXPECT_EQ(DepositIntoZone(50, 51, id, species, Classes()), (1u << 1) | (1u << 8));
    EXPECT_EQ(CurRealm->SoulsOnTheirWay[1][4].pending, 15u);
    EXPECT_EQ(CurRealm->SoulsOnTheirWay[1][6].pending, 5u);
    EXPECT_EQ(CurRealm->DestinationTable[1][0], 20u);
    // A full zone answers 0.
    CurCatalogue[species].capacity = 20;
    // The zone already holds the 20 deposited above, so with capacity 20 none of these 5 fit.
    Walk(1, 5);
    EXPECT_EQ(DepositIntoZone(50, 51, id, species, Classes()), 0u);
}

// Step data is the segment's souls times its steps: 40 souls over 12 steps give 480.
TEST_F(Deposits, StepDataWeighsEachSegmentsStepsByItsPart) {
    const int species = 0 * 13 + 4;
    HarnessPlaceZone(50, 51, species);
    RoadSegments[id].souls = 40;
    RoadSegments[id].steps = 12;
    Walk(0, 40);
    DepositIntoZone(50, 51, id, species, Classes());
    EXPECT_EQ(TileRead32(TileAt(50, 51), TileStepData), 40u * 12u);
}

// A generic 2 x 2 building: the first piece takes the first carried kind
// that no later piece already has.
TEST_F(Deposits, GenericPiecesTakeKindsInTheRealmsOrder) {
    HarnessPlaceZone(50, 52, 96);   // pieces (50,52), (51,52), (51,51), (50,51)
    CurCatalogue[96].capacity = 1000;
    SetZoneKind(50, 51, 2);         // the last piece already holds kind 2
    Walk(2, 10);
    Walk(5, 10);
    DepositIntoZone(50, 52, id, 96, Classes());
    EXPECT_EQ(GetZoneKind(50, 52), 5) << "kind 2 is held by a later piece";
    EXPECT_EQ(GetTempPop(50, 52), 10u);
    EXPECT_EQ(GetZoneKind(50, 51), 2);
    EXPECT_EQ(GetTempPop(50, 51), 10u);
    EXPECT_EQ(GetZoneKind(51, 52), 7) << "nothing left to give a kind";
    // In Heaven the kinds are tried from the last one.
    ResetSoulWorld(PlaneHeaven);
    HarnessLayRoad(50, 50);
    id = AddSoulsToRoadSegment(1, 0, 50, 50);
    RoadSegments[id].classes = 0;
    WalkingSouls = {};
    HarnessPlaceZone(50, 52, 96);
    CurCatalogue[96].capacity = 1000;
    Walk(2, 10);
    Walk(12, 10);   // kind 5's permanent class
    // Trying kinds from the last one, kind 5 (carried by its permanent class 12) reaches the first
    // piece before kind 2, which takes the second piece.
    DepositIntoZone(50, 52, id, 96, Classes());
    EXPECT_EQ(GetZoneKind(50, 52), 5);
    EXPECT_EQ(GetPermPop(50, 52), 10u);
    EXPECT_EQ(GetZoneKind(51, 52), 2);
}

// A factor of 0, or one with the 0x80 bit set, takes nothing. With factor 100 the centre fills its
// capacity of 100 from the permanent-bound classes only: all 40 of class 8, then 60 of class 9's
// 80.
TEST_F(Deposits, TrainingCentersTakePermanentBoundSoulsByTheirFactor) {
    HarnessPlaceStructure(50, 53, GenusTraining, 0, 3);   // row 0: capacity 100
    TileRecord* t = TileAt(50, 53);
    t->bytes[TrainingEmpFactor] = 0;
    Walk(8, 40);
    Walk(2, 40);
    DepositIntoTrainingCenter(50, 53, id);
    EXPECT_EQ(TileRead32(t, TrainingThisYear), 0u) << "factor 0 never takes";
    t->bytes[TrainingEmpFactor] = 0x80 | 100;
    DepositIntoTrainingCenter(50, 53, id);
    EXPECT_EQ(TileRead32(t, TrainingThisYear), 0u) << "switched off";
    t->bytes[TrainingEmpFactor] = 100;
    Walk(9, 80);
    DepositIntoTrainingCenter(50, 53, id);
    EXPECT_EQ(TileRead32(t, TrainingThisYear), 100u);
    EXPECT_EQ(WalkingSouls.byClass[8], 0u);
    EXPECT_EQ(WalkingSouls.byClass[9], 20u);
    EXPECT_EQ(WalkingSouls.byClass[2], 40u) << "temporary-bound souls are not trained";
    EXPECT_EQ(WalkingSouls.total, 60u);
    // A damaged centre counts half its capacity.
    TileWrite32(t, TrainingThisYear, 0);
    // Damaged, the centre counts a capacity of 50, but only class 9's 20 permanent-bound souls
    // remain walking, so 20 are taken.
    CellSetBits(50, 53, CellDamaged);
    DepositIntoTrainingCenter(50, 53, id);
    EXPECT_EQ(TileRead32(t, TrainingThisYear), 20u);
}

// The gate takes only its remaining room, 2000 − 1900 = 100 of the 300, and since it stands in
// Hell adds them to SoulsToHeaven. Damaged and reset to 0, it takes the other 200; class 15 is
// then empty, so the gate bit leaves the segment.
TEST_F(Deposits, GatesSendTheirSoulsToTheOtherRealm) {
    HarnessPlaceGate(50, 53, 1);    // capacity 2000
    TileWrite32(TileAt(50, 53), GateThisYear, 1900);
    Walk(15, 300);
    DepositIntoGate(50, 53, id);
    EXPECT_EQ(TileRead32(TileAt(50, 53), GateThisYear), 2000u);
    EXPECT_EQ(WalkingSouls.byClass[15], 200u);
    EXPECT_EQ(SoulsToHeaven, 100u);
    EXPECT_EQ(SoulsToHell, 0u);
    TileWrite32(TileAt(50, 53), GateThisYear, 0);
    CellSetBits(50, 53, CellDamaged);
    DepositIntoGate(50, 53, id);
    EXPECT_EQ(TileRead32(TileAt(50, 53), GateThisYear), 200u);
    EXPECT_EQ(Classes() & ClassMaskGate, 0u);
    EXPECT_EQ(SoulsToHeaven, 300u);
}

// An unhooked station takes nothing and answers 0. Hooked, it takes all 150 into KStationWaiting
// and answers ClassMaskKStation while room remains; the next 150 fill the last 50 of its 200,
// leave 100 walking and answer 0 because it is full.
TEST_F(Deposits, KStationsTakeOnlyWhenHookedUp) {
    HarnessPlaceStructure(50, 53, GenusKStation, 5, 3);
    TileRecord* t = TileAt(50, 53);
    t->bytes[KStationType] = 0;    // capacity 200
    Walk(14, 150);
    EXPECT_EQ(DepositIntoKStation(50, 53, id), 0u);
    EXPECT_EQ(TileRead32(t, KStationWaiting), 0u);
    t->bytes[KStationHookedUp] = 1;
    EXPECT_EQ(DepositIntoKStation(50, 53, id), ClassMaskKStation);
    EXPECT_EQ(TileRead32(t, KStationWaiting), 150u);
    EXPECT_EQ(WalkingSouls.total, 0u);
    Walk(14, 150);
    EXPECT_EQ(DepositIntoKStation(50, 53, id), 0u) << "room for 50 of 150";
    EXPECT_EQ(TileRead32(t, KStationWaiting), 200u);
    EXPECT_EQ(WalkingSouls.byClass[14], 100u);
}

// A grab of 50 takes half of each class: 100 of class 2 and 20 of class 9. The group-0 booking
// sends the class-2 souls to the permanent count and the group-6 booking sends class 9 to the
// temporary count; those taken leave the walking total and are added to DomeSouls. DomeLastSegment
// remembers the segment served, so a second call from it takes nothing until that field is reset
// to 0.
TEST_F(Deposits, AnOmnibolgeGrabsItsShareOfEveryClass) {
    HarnessPlaceStructure(50, 55, GenusDome, 1, 5);
    TileRecord* t = TileAt(50, 55);
    t->bytes[DomeGrabFactor] = 50;
    Book(2, 0, 120);   // group 0 stays for good: permanent residents
    Book(9, 6, 40);    // group 6 moves on: temporary residents
    Walk(2, 200);      // 80 of them not booked (released from Limbo)
    Walk(9, 40);
    EXPECT_EQ(DepositIntoOmnibolge(50, 55, id), ClassMaskAll);
    EXPECT_EQ(TileRead32(t, DomePermPop), 100u);
    EXPECT_EQ(TileRead32(t, DomeTempPop), 20u);
    EXPECT_EQ(WalkingSouls.byClass[2], 100u);
    EXPECT_EQ(WalkingSouls.byClass[9], 20u);
    EXPECT_EQ(WalkingSouls.total, 120u) << "souls in the dome no longer walk";
    EXPECT_EQ(MoneyToInt64(CurRealm->DomeSouls), 120);
    EXPECT_EQ(DepositIntoOmnibolge(50, 55, id), ClassMaskAll) << "served this segment already";
    EXPECT_EQ(WalkingSouls.total, 120u);
    // Its room (30) limits each class's half in proportion to the walking
    // total: 50 of class 2 becomes 12, 10 of class 9 becomes 2.
    DomeRows[1].capacity = 120 + 30;
    TileWrite16(t, DomeLastSegment, 0);
    DepositIntoOmnibolge(50, 55, id);
    EXPECT_EQ(TileRead32(t, DomePermPop), 112u);
    EXPECT_EQ(TileRead32(t, DomeTempPop), 22u);
    // A grab of 0 takes nothing.
    t->bytes[DomeGrabFactor] = 0;
    TileWrite16(t, DomeLastSegment, 0);
    EXPECT_EQ(DepositIntoOmnibolge(50, 55, id), 0u);
}

// A grab of 100 empties every class and clears every class bit; the 30 booked class-3 souls count
// as permanent, while the 20 unbooked ones and the 10 of class 14 count as temporary.
TEST_F(Deposits, AFullGrabTakesTheWholeWalkingSet) {
    HarnessPlaceStructure(50, 55, GenusDome, 1, 5);
    TileRecord* t = TileAt(50, 55);
    t->bytes[DomeGrabFactor] = 100;
    Book(3, 2, 30);
    Walk(3, 50);       // 20 of them unbooked (released from Limbo)
    Walk(14, 10);
    DepositIntoOmnibolge(50, 55, id);
    EXPECT_EQ(WalkingSouls.total, 0u);
    EXPECT_EQ(Classes(), 0u);
    EXPECT_EQ(TileRead32(t, DomePermPop), 30u);
    EXPECT_EQ(TileRead32(t, DomeTempPop), 20u + 10u) << "the unbooked souls stay in the dome";
    EXPECT_EQ(MoneyToInt64(CurRealm->DomeSouls), 60);
}

// One limbo with 750 places and 700 waiting leaves room for 50 of the 100 offered. The 50 are
// split by class in proportion, 30 of class 4's 60 and 20 of class 15's 40, and the return value
// is the number taken.
TEST_F(Deposits, LimbosTakeWhatFitsAndBookIt) {
    CurRealm->LimboCount = 1;
    CurRealm->LimboCapacity = 750;
    CurRealm->LimboWaiting = 700;
    Book(4, 3, 100);
    Walk(4, 60);
    Walk(15, 40);
    EXPECT_EQ(DepositIntoLimbos(id, 100), 50u);
    EXPECT_EQ(CurRealm->SoulsInLimboByClass[4], 30u);
    EXPECT_EQ(CurRealm->SoulsInLimboByClass[15], 20u);
    EXPECT_EQ(CurRealm->LimboWaiting, 750u);
    EXPECT_EQ(CurRealm->SoulsOnTheirWay[4][3].pending, 30u) << "only the zone classes are booked";
    EXPECT_EQ(WalkingSouls.total, 50u);
    EXPECT_EQ(DepositIntoLimbos(id, 50), 0u) << "full";
    // Clearing the waiting count frees the room again; with a capacity of 0 nothing fits, whatever
    // is waiting.
    CurRealm->LimboWaiting = 0;
    EXPECT_EQ(DepositIntoLimbos(id, 50), 50u);
    EXPECT_EQ(WalkingSouls.total, 0u);
    EXPECT_EQ(Classes(), 0u);
    CurRealm->LimboCapacity = 0;
    Walk(4, 5);
    EXPECT_EQ(DepositIntoLimbos(id, 5), 0u);
}

// The markers are spawned once to learn their actor slots; each case names the group whose marker
// should appear at (50, 50).
TEST_F(Deposits, LostSoulsAreCountedAndMarkTheirLargestGroup) {
    uint8_t slots[LostSoulMarkerCount];
    for (int i = 0; i < LostSoulMarkerCount; ++i) {
        slots[i] = static_cast<uint8_t>(MvSpawnActor(-1, -1, ActorMarker, 8 + i, 0, 0, 99, 1, 99, 0, -1, 1, 1));
        LostSoulMarkers[i] = slots[i];
    }
    struct Case {
        const char* name;
        uint32_t byClass[16];
        int group;
    };
    // In the first case kind 3 has 6 + 6 = 12 across classes 3 and 10, more than kind 1's 10. In
    // the last case the 6 Gate-bound souls pick the Gate marker although 9 are KStation-bound.
    const Case cases[] = {
        {"kind 3 by its two classes", {0, 10, 0, 6, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 5, 0}, 3},
        {"a tie keeps the earlier kind", {7, 0, 7, 0, 0, 0, 0}, 0},
        {"KStation-bound", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0}, 7},
        {"Gate-bound beats the kinds too", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 6}, 8},
    };
    for (const Case& c : cases) {
        // After each reset the markers are spawned again and LostSoulMarkers is set from the slots
        // recorded before the loop, so the marker check expects the respawned actors in those same
        // slots.
        ResetSoulWorld(PlaneHell);
        for (int i = 0; i < LostSoulMarkerCount; ++i) {
            MvSpawnActor(-1, -1, ActorMarker, 8 + i, 0, 0, 99, 1, 99, 0, -1, 1, 1);
            LostSoulMarkers[i] = slots[i];
        }
        HarnessLayRoad(50, 50);
        id = AddSoulsToRoadSegment(1, 0, 50, 50);
        RoadSegments[id].classes = 0;
        WalkingSouls = {};
        uint32_t total = 0;
        for (int k = 0; k < 16; ++k) {
            if (c.byClass[k]) Walk(k, c.byClass[k]);
            total += c.byClass[k];
        }
        DropWalkingSouls(nullptr, nullptr, 50, 50, id, total);
        EXPECT_EQ(CurRealm->LostSouls, total) << c.name;
        EXPECT_EQ(LostSoulsYear, total) << c.name;
        EXPECT_EQ(WalkingSouls.total, 0u) << c.name;
        EXPECT_EQ(GetActorAt(50, 50), slots[c.group]) << c.name;
    }
    // Each case resets the world, so these per-class lost counts come from the last case alone: 6
    // Gate-bound souls and 4 of class 0.
    EXPECT_EQ(CurRealm->LostByClass[ClassGate], 6u);
    EXPECT_EQ(CurRealm->LostByClass[0], 4u);
}

// Dropping fills the limbo's 30 places first and counts the other 70 as lost. LostByClass[0]
// reaches 70 although only 60 class-0 souls walked, so class 7's lost souls are counted at index 0
// as well.
TEST_F(Deposits, DroppingFillsTheLimboFirstThenLosesTheRest) {
    CurRealm->LimboCount = 1;
    CurRealm->LimboCapacity = 30;
    Walk(0, 60);
    Walk(7, 40);
    DropWalkingSouls(nullptr, nullptr, 50, 50, id, 100);
    EXPECT_EQ(CurRealm->LimboWaiting, 30u);
    EXPECT_EQ(CurRealm->SoulsInLimboByClass[0] + CurRealm->SoulsInLimboByClass[7], 30u);
    EXPECT_EQ(CurRealm->LostSouls, 70u);
    EXPECT_EQ(CurRealm->LostByClass[0], 70u);
    EXPECT_EQ(WalkingSouls.total, 0u);
}

// Booking spreads arrivals over the groups in proportion to the row: 24 of the 30 + 10 booked
// gives 18 and 6 pending, and the row total drops from 40 to 16. A group's pending count does not
// pass what it booked, so 100 more stop at 30 and 10 and leave a row of 0.
TEST_F(Deposits, ArrivalsAreBookedByGroupAndSettled) {
    Book(5, 1, 30);
    Book(5, 9, 10);
    SoulBucket& way1 = CurRealm->SoulsOnTheirWay[5][1];
    way1.buckets[0] = 10;
    way1.buckets[3] = 20;
    way1.buckets[7] = 10;
    way1.total = 40;
    SoulBucket& way9 = CurRealm->SoulsOnTheirWay[5][9];
    way9.buckets[2] = 10;
    way9.total = 10;
    BookArrivedSouls(5, 24);
    EXPECT_EQ(way1.pending, 18u);
    EXPECT_EQ(way9.pending, 6u);
    EXPECT_EQ(CurRealm->DestinationTable[5][0], 16u);
    // More than the row holds: the rest comes from the groups in order.
    BookArrivedSouls(5, 100);
    EXPECT_EQ(way1.pending, 30u);
    EXPECT_EQ(way9.pending, 10u);
    EXPECT_EQ(CurRealm->DestinationTable[5][0], 0u);
    // Settling moves each group's pending souls from SoulsOnTheirWay to SoulsPlaced, taking from
    // each bucket in proportion: group 1 moves 30 of 40, so bucket 3's 20 gives 30 × 20 / 40 = 15.
    // Group 9 moves all 10, so its buckets move unchanged, and both bucket sets must still sum to
    // their totals.
    SettleArrivedSouls();
    const SoulBucket& placed1 = CurRealm->SoulsPlaced[5][1];
    EXPECT_EQ(placed1.total, 30u);
    EXPECT_EQ(way1.total, 10u);
    EXPECT_EQ(way1.pending, 0u);
    uint32_t sumWay = 0, sumPlaced = 0;
    for (int b = 0; b < SoulBucketCount; ++b) {
        sumWay += way1.buckets[b];
        sumPlaced += placed1.buckets[b];
    }
    EXPECT_EQ(sumWay, way1.total);
    EXPECT_EQ(sumPlaced, placed1.total);
    EXPECT_EQ(placed1.buckets[3], 15u) << "in proportion to the buckets";
    EXPECT_EQ(CurRealm->SoulsPlaced[5][9].buckets[2], 10u) << "a whole set moves bucket by bucket";
    EXPECT_EQ(CurRealm->ArrivedByKind[5], 40u);
    EXPECT_EQ(CurRealm->ArrivedByGroup[1], 30u);
    EXPECT_EQ(CurRealm->ArrivedByGroup[9], 10u);
}

}  // namespace
