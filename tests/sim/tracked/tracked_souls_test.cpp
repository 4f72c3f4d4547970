// Following tracked souls on a bare Heaven: their seeds, permanence, leaving
// a building, the road code's counts, the years after which a slot frees
// itself, and the fault where a soul with no destination stayed "walking".
#include <gtest/gtest.h>

#include "sim/numbers/random.h"
#include "sim/roads/road_walk.h"
#include "sim/tracked/tracked_place.h"
#include "sim/tracked/tracked_souls.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "tests/sim/harness/sim_harness.h"

namespace {

// Species 1 is a one-tile building of kind 0 (Contentment in Heaven).
enum { Species = 1, ZoneX = 20, ZoneY = 20 };

class TrackedSoulTest : public ::testing::Test {
protected:
    // The zone and the road are laid after Heaven is selected, and the road is retiled last so
    // that its pieces are picked once the whole line exists.
    void SetUp() override {
        HarnessStart(h);
        SelectPlane(&h.view, PlaneHeaven);
        HarnessPlaceZone(ZoneX, ZoneY, Species);
        // A north-south road of seven cells at x = 22, from y = 17 to y = 23, one empty column
        // east of the one-tile building at (20, 20).
        HarnessLayRoadLine(ZoneX + 2, ZoneY - 3, ZoneX + 2, ZoneY + 3);
        HarnessRetileRoads();
    }
    void TearDown() override { HarnessStop(); }
    // Adds to whatever the zone already holds. Tests that need exact counts empty the building
    // first.
    static void People(uint32_t temp, uint32_t perm) {
        AddTempPop(ZoneX, ZoneY, temp, 0);
        AddPermPop(ZoneX, ZoneY, perm, 0);
    }
    void Fill(int slot) { TrackedSoulFill(slot, &h.view, ZoneX, ZoneY); }
    SimHarness h;
};

// Reference rotation for the crowd test. For example, v = 0x40000000 with k = 1 gives (0x80000000)
// | 1 = 0x80000001, matching RotateSeed's own case.
uint32_t Rotate31(uint32_t v, int k) {
    // One bit at a time: the top bit of the 31 leaves at bit 30 and comes
    // back at bit 0; bit 31 is shifted out like any other.
    for (int i = 0; i < k; ++i) v = (v << 1) | ((v >> 30) & 1);
    return v;
}

// With a single temporary soul at each place, the seed depends only on the coordinates. Each case
// adds its soul at (x, y), not at the fixture's zone.
TEST_F(TrackedSoulTest, SeedsOfALoneSoulAreFixedVectors) {
    People(1, 0);
    const struct {
        int x, y;
        uint32_t seed;
    } cases[] = {{10, 20, 0xaa4f51a8u}, {3, 7, 0xaab3a389u}, {99, 99, 0x817c3e35u}};
    for (const auto& c : cases) {
        AddTempPop(c.x, c.y, 1, 0);
        // Starts at a value other than 0 or 1, so the check below proves SoulSeed wrote the flag.
        uint32_t permanent = 9;
        EXPECT_EQ(SoulSeed(c.x, c.y, &permanent), c.seed) << c.x << "," << c.y;
        EXPECT_EQ(permanent, 0u);
    }
}

// Reseeding to the same state before and after the draw makes RandomRange(1, 300) yield the soul
// number SoulSeed itself draws from that state. This presumes that draw is the first one SoulSeed
// makes.
TEST_F(TrackedSoulTest, SeedsOfACrowdFollowTheSoulsNumber) {
    People(300, 0);
    for (uint32_t state : {7u, 11u, 1234u, 99999u}) {
        RandomSetSeed(state);
        const uint32_t r = static_cast<uint32_t>(RandomRange(1, 300));
        RandomSetSeed(state);
        const uint32_t seed = SoulSeed(ZoneX, ZoneY, nullptr);
        // For ZoneX = ZoneY = 20 and r = 33: 75035·400 = 30,014,000, plus 65001·33 = 2,145,033,
        // plus Rotate31(33, 1) = 66. A multiple of 32 is added unrotated.
        uint32_t h = 75035u * ZoneX * ZoneY + 65001u * r + (r % 32 != 0 ? Rotate31(r, int(r % 32)) : r);
        EXPECT_EQ(seed, h ^ 0xAAAAAAABu) << "soul " << r;
    }
}

// The building holds only one class of soul per case, so every fill must report that class. The 60
// fills wrap over the slots by index modulo the slot count.
TEST_F(TrackedSoulTest, PermanenceIsAllOrNothingForUniformBuildings) {
    const struct {
        uint32_t temp, perm;
        uint32_t expected;
    } cases[] = {{0, 40, 1}, {40, 0, 0}};
    for (const auto& c : cases) {
        // Empties the building before each case so the temporary and permanent counts of the two
        // cases do not mix.
        RemoveTempPop(ZoneX, ZoneY, GetTempPop(ZoneX, ZoneY), 0);
        RemovePermPop(ZoneX, ZoneY, GetPermPop(ZoneX, ZoneY), 0);
        People(c.temp, c.perm);
        for (int i = 0; i < 60; ++i) {
            Fill(i % TrackedSoulSlotCount);
            ASSERT_EQ(TrackedSouls.Slots[i % TrackedSoulSlotCount].permanent, c.expected) << i;
        }
    }
    // Filled slots sit in their zone, so every slot counts as used and none as walking.
    EXPECT_EQ(TrackedSouls.UsedSlots, TrackedSoulSlotCount);
    EXPECT_EQ(TrackedSouls.WalkingSlots, 0);
}

TEST_F(TrackedSoulTest, AFilledSlotKnowsItsPlace) {
    People(10, 0);
    // Kind 0's placed souls exist only in group 3, bucket 4. The fill must therefore choose group
    // 3 and stay class 4, and draw a stay between 2 and 2.5 stay units.
    HeavenRealm.SoulsPlaced[0][3].total = 5;
    HeavenRealm.SoulsPlaced[0][3].buckets[4] = 5;
    GameYear = 12;
    Fill(3);
    const TrackedSoulSlot& s = TrackedSouls.Slots[3];
    EXPECT_EQ(s.state, TrackedInZone);
    EXPECT_EQ(s.realm, PlaneHeaven);
    EXPECT_EQ(s.placeX, ZoneX);
    EXPECT_EQ(s.placeY, ZoneY);
    EXPECT_EQ(s.markerX, ZoneX);
    EXPECT_EQ(s.group, 3) << "the only group with souls of the kind";
    EXPECT_EQ(s.stayClass, 4);
    EXPECT_GE(s.stay, 2u * TrackedStayUnit);
    EXPECT_LE(s.stay, 2u * TrackedStayUnit + TrackedStayUnit / 2);
    EXPECT_EQ(s.yearStamp, 12u);
    EXPECT_EQ(s.walkKind, TrackedWalkNone);
}

// Six yearly ticks leave a permanent soul in place while its building stands. Only land at its
// place starts it walking.
TEST_F(TrackedSoulTest, APermanentSoulLeavesOnlyWhenItsBuildingIsGone) {
    People(0, 40);
    Fill(0);
    TrackedSoulSlot& s = TrackedSouls.Slots[0];
    ASSERT_EQ(s.permanent, 1u);
    for (int year = 1; year <= 6; ++year) {
        GameYear = static_cast<uint32_t>(year);
        TrackedSoulsTick();
        ASSERT_EQ(s.state, TrackedInZone) << "year " << year;
    }
    // Demolished: land where it stood.
    RemovePermPop(ZoneX, ZoneY, 40, 0);
    // The population is removed first so that no souls are left on the cell that becomes land.
    HarnessPlaceStructure(ZoneX, ZoneY, GenusLand, 0, 1);
    TrackedSoulsTick();
    EXPECT_EQ(s.state, TrackedWalking);
    EXPECT_EQ(s.walkKind, 0 + 7) << "its kind + 7";
    EXPECT_NE(s.segment, 0u);
    EXPECT_EQ(TrackedSouls.WalkingSlots, 1);
}

// The zone is replaced by species 14 (kind 1). People is called again afterwards so the new
// building holds the souls the fill picks from.
TEST_F(TrackedSoulTest, ATemporarySoulLeavesWhenItsStayRunsOut) {
    People(10, 0);
    HeavenRealm.SoulsPlaced[1][5].total = 10;   // kind 1 has somewhere to go
    HeavenRealm.SoulsPlaced[1][5].buckets[3] = 10;
    HarnessPlaceZone(ZoneX, ZoneY, 13 + 1);    // kind 1, one tile
    People(10, 0);
    Fill(0);
    TrackedSoulSlot& s = TrackedSouls.Slots[0];
    ASSERT_EQ(s.kind, 1);
    ASSERT_EQ(s.group, 5);
    const uint32_t total = HeavenRealm.TotalSouls;
    // A stay of zero makes the next tick send the soul out. That takes one soul off the realm
    // total and off group 5, bucket 3 (10 to 9).
    s.stay = 0;
    TrackedSoulsTick();
    EXPECT_EQ(s.state, TrackedWalking);
    EXPECT_GE(s.walkKind, 0);
    EXPECT_NE(s.segment, 0u);
    EXPECT_EQ(HeavenRealm.TotalSouls, total - 1) << "the soul left its building";
    EXPECT_EQ(HeavenRealm.SoulsPlaced[1][5].total, 9u);
    EXPECT_EQ(HeavenRealm.SoulsPlaced[1][5].buckets[3], 9u);
}

// Heaven's first kind and groups 0..3 have no destination class: the soul
// settles for good instead of staying "walking" with walk kind -1 (which
// indexed class -1 and let the walking count wrap).
TEST_F(TrackedSoulTest, ASoulWithNowhereToGoNeverWalksWithoutADestination) {
    People(10, 0);
    HeavenRealm.SoulsPlaced[0][3].total = 10;
    HeavenRealm.SoulsPlaced[0][3].buckets[2] = 10;
    // The expected outcome once the stay runs out: the soul turns permanent, keeps no segment,
    // never joins the walking count, and the realm total is unchanged.
    Fill(0);
    TrackedSoulSlot& s = TrackedSouls.Slots[0];
    ASSERT_EQ(s.group, 3);
    const uint32_t total = HeavenRealm.TotalSouls;
    s.stay = 0;
    TrackedSoulsTick();
    EXPECT_NE(s.state, TrackedWalking);
    EXPECT_EQ(s.permanent, 1u);
    EXPECT_EQ(s.segment, 0u);
    EXPECT_EQ(TrackedSouls.WalkingSlots, 0);
    EXPECT_EQ(HeavenRealm.TotalSouls, total) << "no soul gained or lost";
    for (int year = 0; year < 3; ++year) TrackedSoulsTick();
    // A walking count that wrapped below zero would show up as more walking slots than exist.
    EXPECT_LE(TrackedSouls.WalkingSlots, TrackedSoulSlotCount);
}

// The counters are seeded wrong (255 walking, 3 used). After freeing slot 2 they read 1 and 0, not
// 2 and 254, which shows that freeing recounts from the slots instead of decrementing.
TEST_F(TrackedSoulTest, CountersAreRecountedFromTheSlots) {
    TrackedSouls.WalkingSlots = 255;
    TrackedSouls.UsedSlots = 3;
    TrackedSouls.Slots[2].state = TrackedWalking;
    TrackedSouls.Slots[2].realm = PlaneHeaven;
    TrackedSouls.Slots[5].state = TrackedLeftRealm;
    TrackedSouls.Slots[5].realm = PlaneHeaven;
    TrackedSoulFree(2);
    EXPECT_EQ(TrackedSouls.UsedSlots, 1);
    EXPECT_EQ(TrackedSouls.WalkingSlots, 0);
}

// Each state is kept at yearStamp + 4 (year 14) and freed at yearStamp + 5 (year 15), which also
// leaves the used count at 0.
TEST_F(TrackedSoulTest, SlotsFreeThemselvesFiveYearsOn) {
    const uint8_t states[] = {TrackedLeftRealm, TrackedTraining, TrackedInDome};
    for (uint8_t state : states) {
        TrackedSoulSlot& s = TrackedSouls.Slots[1];
        // Resetting the slot before each state keeps fields from the previous pass out of this
        // one.
        s = TrackedSoulSlot{};
        s.state = state;
        s.realm = PlaneHeaven;
        s.seed = 77;
        s.yearStamp = 10;
        // Recounting after the hand edits makes the counters match the slot before the tick reads
        // them.
        RecountTrackedSlots();
        GameYear = 14;
        TrackedSoulsTick();
        ASSERT_EQ(s.state, state) << "four years on";
        GameYear = 15;
        TrackedSoulsTick();
        EXPECT_EQ(s.state, TrackedFree) << int(state);
        EXPECT_EQ(TrackedSouls.UsedSlots, 0);
    }
    // Bound for a KStation or a Gate: reincarnated or exited until then.
    for (int8_t kind : {int8_t(TrackedWalkKStation), int8_t(TrackedWalkGate)}) {
        TrackedSoulSlot& s = TrackedSouls.Slots[4];
        s = TrackedSoulSlot{};
        s.state = TrackedWalking;
        s.walkKind = kind;
        s.realm = PlaneHeaven;
        s.yearStamp = 10;
        RecountTrackedSlots();
        GameYear = 11;
        // A year after leaving, a soul bound for a KStation or a Gate has arrived. It stops
        // counting as walking and is then freed five years after its stamp.
        TrackedSoulsTick();
        EXPECT_EQ(s.state, kind == TrackedWalkKStation ? TrackedAtKStation : TrackedAtGate);
        EXPECT_EQ(TrackedSouls.WalkingSlots, 0);
        GameYear = 15;
        TrackedSoulsTick();
        EXPECT_EQ(s.state, TrackedFree);
    }
}

// Three walking souls share segment 9. Slot 2 is in Hell with walk kind 7, so only slots 0 and 1
// count for Heaven: the mask is bit 0 for kind 0, and the class-0 count is 2.
TEST_F(TrackedSoulTest, TheRoadCountsGoUpAndDownTogether) {
    for (int slot : {0, 1, 2}) {
        TrackedSoulSlot& s = TrackedSouls.Slots[slot];
        s.state = TrackedWalking;
        s.realm = PlaneHeaven;
        s.segment = 9;
        s.kind = 0;
        s.walkKind = static_cast<int8_t>(slot == 2 ? 7 : 0);
    }
    TrackedSouls.Slots[2].realm = PlaneHell;   // another realm's soul is not counted here
    RecountTrackedSlots();
    // Clearing the walk tally makes the totals checked below come from this query alone.
    TrackedWalk = {};
    const uint16_t mask = TrackedSoulKindsOnSegment(9);
    EXPECT_EQ(mask, 1u);
    EXPECT_EQ(TrackedWalk.total, 2u);
    EXPECT_EQ(TrackedWalk.byClass[0], 2u);
    EXPECT_EQ(TrackedSoulKindsOnSegment(8), 0u) << "another segment";
    // The zone of kind 0 takes both, one at a time.
    People(5, 0);
    // Each call places one walking soul, slot 0 first, and returns how many souls of the segment
    // are still walking.
    EXPECT_EQ(TrackedSoulsPlaced(ZoneX, ZoneY, 9), 1u) << "one still walks";
    EXPECT_EQ(TrackedSouls.Slots[0].state, TrackedInZone);
    EXPECT_EQ(TrackedSoulsPlaced(ZoneX, ZoneY, 9), 0u);
    EXPECT_EQ(TrackedWalk.total, 0u);
    EXPECT_EQ(TrackedWalk.byClass[0], 0u);
    EXPECT_EQ(TrackedSouls.WalkingSlots, 1) << "Hell's soul walks on";
}

// A soul walking in class 7 (kind 0's permanent class) that enters a building of five temporary
// souls turns one of them permanent: 1 permanent and 4 temporary.
TEST_F(TrackedSoulTest, APermanentClassIsTakenByAZoneOfItsKind) {
    TrackedSoulSlot& s = TrackedSouls.Slots[0];
    s.state = TrackedWalking;
    s.realm = PlaneHeaven;
    s.segment = 4;
    s.permanent = 1;
    s.walkKind = 7;   // kind 0's permanent residents
    RecountTrackedSlots();
    People(5, 0);
    TrackedSoulsPlaced(ZoneX, ZoneY, 4);
    EXPECT_EQ(s.state, TrackedInZone);
    EXPECT_EQ(GetPermPop(ZoneX, ZoneY), 1u) << "one of the building's souls became permanent";
    EXPECT_EQ(GetTempPop(ZoneX, ZoneY), 4u);
}

TEST_F(TrackedSoulTest, LeavingTheRealmLosesTheSoulsOfThatKind) {
    for (int slot : {0, 1}) {
        TrackedSoulSlot& s = TrackedSouls.Slots[slot];
        s.state = TrackedWalking;
        s.realm = PlaneHeaven;
        s.segment = 3;
        s.kind = static_cast<uint8_t>(slot);
        s.walkKind = static_cast<int8_t>(slot);
        s.placeX = 5;
    }
    RecountTrackedSlots();
    GameYear = 30;
    // Only the kind-1 soul on segment 3 leaves. It is stamped with year 30 and its place is
    // cleared, while the kind-0 soul walks on.
    TrackedSoulsLeaveRealm(1, 1, 3, 1, 1);
    EXPECT_EQ(TrackedSouls.Slots[1].state, TrackedLeftRealm);
    EXPECT_EQ(TrackedSouls.Slots[1].yearStamp, 30u);
    EXPECT_EQ(TrackedSouls.Slots[1].placeX, 0);
    EXPECT_EQ(TrackedSouls.Slots[0].state, TrackedWalking);
    EXPECT_EQ(TrackedSouls.WalkingSlots, 1);
}

// Steps 1 and 3 move the marker and step 2 does not. Once the marker is hidden, steps 4 and 5
// leave it at 34, although step 5 would otherwise move it.
TEST_F(TrackedSoulTest, MarkersMoveEverySecondStep) {
    TrackedSoulSlot& s = TrackedSouls.Slots[0];
    s.state = TrackedWalking;
    s.realm = PlaneHeaven;
    s.segment = 6;
    s.markerShown = 1;
    s.markerX = s.markerY = 1;
    RecountTrackedSlots();
    TrackedSoulWalkStep(30, 31, 6);
    EXPECT_EQ(s.markerX, 30);
    EXPECT_EQ(s.markerY, 31);
    TrackedSoulWalkStep(32, 33, 6);
    EXPECT_EQ(s.markerX, 30) << "every second step only";
    TrackedSoulWalkStep(34, 35, 6);
    EXPECT_EQ(s.markerX, 34);
    EXPECT_EQ(s.stepCount, 3);
    s.markerShown = 0;
    TrackedSoulWalkStep(36, 37, 6);
    TrackedSoulWalkStep(38, 39, 6);
    EXPECT_EQ(s.markerX, 34) << "a hidden marker stays";
}

}  // namespace
