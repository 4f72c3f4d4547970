// The actor table, spawning, the actor map links and the per-tick driver.
#include <gtest/gtest.h>

#include "sim/actors/actor_table.h"
#include "sim/seams/seams.h"
#include "tests/sim/view_fixture.h"

namespace {

// Each entry is one call to the redraw-cell seam. The view's genus mask and actor column are
// copied at the moment of the call, because the step resets both fields to -1 once it has
// repainted.
struct Redraw {
    int x, y, side, slot;
    int32_t mask;
    int actorX;
};
// These recorders are shared by every test and cleared in SetUp. Presents counts presentDirty
// calls, and Steps holds the slot passed to each kind step that ran.
std::vector<Redraw> Redraws;
int Presents = 0;
std::vector<int> Steps;

// Installed as SimMapPaint.redrawCell. It reads the view fields during the call, which lets the
// step test see the actor's own mask and column only while that actor's new box is painted.
void RecordRedraw(MapView* view, Window*, int x, int y, int side, int slot, int, int, int) {
    Redraws.push_back({x, y, side, slot, view->redrawGenusMask, view->redrawActorX});
}
void RecordPresent(Window*) { ++Presents; }
void RecordStep(Window*, MapView*, int slot) { Steps.push_back(slot); }

class ActorsTest : public ::testing::Test {
protected:
    // The recorders are installed after all the resets so the resets cannot replace them. The view
    // is put on the Hell plane and laid with land, so every test starts from an empty Hell map
    // with no actors or kind steps.
    void SetUp() override {
        WorldModelReset();
        SimSeamsReset();
        ActorsReset();
        ActorKindStepsReset();
        SimMapPaint.redrawCell = RecordRedraw;
        SimMapPaint.presentDirty = RecordPresent;
        Redraws.clear();
        Steps.clear();
        Presents = 0;
        view_ = TestView(2, 0, 1, 1);
        SelectPlane(&view_, PlaneHell);
        LayLand();
    }
    void TearDown() override {
        SimSeamsReset();
        ActorKindStepsReset();
    }
    // The actor-map byte of a tile in the first plane, indexed row by row 100 tiles wide. As the
    // tests read it, the byte holds the owning slot shifted left by two, and the low two bits
    // count the actors linked there.
    uint8_t MapByte(int x, int y) const { return PlaneActorMap[0][y * 100 + x]; }
    // True while the Hell cell carries CellActor. Linking sets this bit and removing the last
    // owner clears it.
    bool ActorBit(int x, int y) const { return (HellCells[y * 100 + x] & CellActor) != 0; }
    // Shorthand for a Bird on Hell with frame 0, state 0 and redraw mask -1. Always defaults to 1,
    // so the actor moves even on paused ticks unless a test passes 0.
    int Spawn(int x, int y, int side, int priority, int dx = 0, int dy = 0, int delay = 0, int32_t always = 1) {
        return MvSpawnActor(x, y, ActorBird, 0, dx, dy, delay, side, PlaneHell, 0, -1, priority, always);
    }
    MapView view_;
};

// The first spawn takes slot 1, because slot 0 is never handed out. The countdown starts equal to
// the delay, and both frames start at the given frame. With one slot used, 61 slots stay free, so
// ActorCount - 1 is 62 usable slots.
TEST_F(ActorsTest, SpawningTakesTheFirstFreeSlotAndFillsTheRecord) {
    const int slot = MvSpawnActor(4, 9, ActorBoat, 37, 1, -1, 2, 2, PlaneHeaven, 0x85, 0x60000, 2, 0);
    EXPECT_EQ(slot, 1);
    const Actor& a = Actors[slot];
    EXPECT_EQ(a.x, 4);
    EXPECT_EQ(a.y, 9);
    EXPECT_EQ(a.kind, ActorBoat);
    EXPECT_EQ(a.shownFrame, 37);
    EXPECT_EQ(a.nextFrame, 37);
    EXPECT_EQ(a.dx, 1);
    EXPECT_EQ(a.dy, -1);
    EXPECT_EQ(a.delay, 2);
    EXPECT_EQ(a.countdown, 2);
    EXPECT_EQ(a.side, 2);
    EXPECT_EQ(a.plane, PlaneHeaven);
    EXPECT_EQ(a.state, 0x85);
    EXPECT_EQ(a.redrawMask, 0x60000);
    EXPECT_EQ(a.priority, 2);
    EXPECT_EQ(a.always, 0);
    EXPECT_EQ(ActorSpawnBusy, 0);
    EXPECT_EQ(MvCountFreeActors(), 61);
}

// Spawns fill slots in order from 1, and a full table yields ActorSlotNone. A slot counts as free
// while its kind is 0, so zeroing slot 17's kind makes it the first free slot again.
TEST_F(ActorsTest, AFullTableGivesNoSlotAndSlotZeroIsNeverUsed) {
    for (int i = 1; i < ActorCount; ++i) ASSERT_EQ(Spawn(1, 1, 1, 1), i);
    EXPECT_EQ(MvCountFreeActors(), 0);
    EXPECT_EQ(Spawn(1, 1, 1, 1), ActorSlotNone);
    EXPECT_EQ(Actors[0].kind, 0);
    EXPECT_EQ(ActorSpawnBusy, 0);
    Actors[17].kind = 0;
    EXPECT_EQ(Spawn(1, 1, 1, 1), 17);
}

// The last argument is 1 to link and 0 to remove, and the call returns the tile's owner
// afterwards. The 3 x 3 square spans x to x + 2 and y - 2 to y. Only its front edges are entered,
// each with the slot and a count of 1.
TEST_F(ActorsTest, LinkingEntersTheFrontTilesAndRemovingClearsThem) {
    const int slot = Spawn(10, 20, 3, 5);
    EXPECT_EQ(MvLinkActor(&view_, 10, 20, 3, slot, 1), slot);
    // Facing north the front is column 12 and row 20 of the 3 x 3 square.
    for (int x = 10; x <= 12; ++x) {
        for (int y = 18; y <= 20; ++y) {
            const bool front = x == 12 || y == 20;
            EXPECT_EQ(MapByte(x, y), front ? (slot << 2) | 1 : 0) << x << "," << y;
            EXPECT_EQ(ActorBit(x, y), front);
        }
    }
    EXPECT_EQ(MvLinkActor(&view_, 10, 20, 3, slot, 0), slot);
    for (int x = 10; x <= 12; ++x) {
        for (int y = 18; y <= 20; ++y) {
            EXPECT_EQ(MapByte(x, y), 0);
            EXPECT_FALSE(ActorBit(x, y));
        }
    }
    // Facing south the front is column 10 and row 18.
    view_.xSign = -1;
    // With both signs flipped, the far corners (10, 20) and (12, 18) are on the front edges. The
    // corner (12, 20) and the centre (11, 19) are not.
    view_.ySign = -1;
    MvLinkActor(&view_, 10, 20, 3, slot, 1);
    EXPECT_NE(MapByte(10, 20), 0);
    EXPECT_NE(MapByte(12, 18), 0);
    EXPECT_EQ(MapByte(12, 20), 0);
    EXPECT_EQ(MapByte(11, 19), 0);
}

// Three actors with priorities 2, 9 and 9 link one tile. Slot high displaces low, but the second 9
// does not displace high. The count rises 1, 2, 3 and then stays at 3, and removing the non-owner
// leaves both the owner and the count unchanged.
TEST_F(ActorsTest, TheHigherPriorityOwnsSharedCellsAndCountsStopAtThree) {
    const int low = Spawn(5, 5, 1, 2);
    const int high = Spawn(5, 5, 1, 9);
    const int same = Spawn(5, 5, 1, 9);
    EXPECT_EQ(MvLinkActor(&view_, 5, 5, 1, low, 1), low);
    EXPECT_EQ(MvLinkActor(&view_, 5, 5, 1, high, 1), high);
    EXPECT_EQ(MapByte(5, 5), (high << 2) | 2);
    EXPECT_EQ(MvLinkActor(&view_, 5, 5, 1, same, 1), high);   // equal priority: the other keeps it
    EXPECT_EQ(MapByte(5, 5), (high << 2) | 3);
    EXPECT_EQ(MvLinkActor(&view_, 5, 5, 1, low, 1), high);
    EXPECT_EQ(MapByte(5, 5), (high << 2) | 3);                // never above 3
    // Removing the lower one leaves the owner in place.
    EXPECT_EQ(MvLinkActor(&view_, 5, 5, 1, low, 0), high);
    EXPECT_EQ(MapByte(5, 5), (high << 2) | 3);
    EXPECT_TRUE(ActorBit(5, 5));
}

// Over a 3-side structure, a 1-side actor at its centre enters only its own tile, so exactly one
// of the nine tiles is linked. Tile (30, 30) is written by hand to show that removal clears every
// tile of the structure under the actor.
TEST_F(ActorsTest, AnActorOverAStructureLinksTheStructuresFrontWithinItsOwnFront) {
    PlaceFootprint(30, 32, GenusTopia, 0, 3, true);   // covers 30..32 x 30..32
    const int slot = Spawn(31, 31, 1, 3);
    MvLinkActor(&view_, 31, 31, 1, slot, 1);
    EXPECT_EQ(MapByte(31, 31), (slot << 2) | 1);
    int linked = 0;
    for (int x = 30; x <= 32; ++x) {
        for (int y = 30; y <= 32; ++y) linked += MapByte(x, y) != 0;
    }
    EXPECT_EQ(linked, 1);
    // Removing clears the whole footprint of the structure under it.
    PlaneActorMap[0][30 * 100 + 30] = uint8_t((slot << 2) | 1);
    MvLinkActor(&view_, 31, 31, 1, slot, 0);
    EXPECT_EQ(MapByte(30, 30), 0);
}

// On the first tick, a side of -1 means the actor is not linked yet. The tick links it with side
// 1, moves it by dx, copies nextFrame to shownFrame and repaints only the new box. On the second
// tick the old box is painted first with the slot negated and no mask. The new box is painted
// next, and each tick presents once.
TEST_F(ActorsTest, AStepUnlinksMovesLinksAndRepaintsBothBoxes) {
    // A fresh actor (negative side: not linked yet) is only entered.
    const int slot = Spawn(50, 50, -1, 3, 1, 0, 0);
    Actors[slot].nextFrame = 4;
    MvAnimateActors(nullptr, &view_, PlaneHell, 1);
    EXPECT_EQ(Actors[slot].side, 1);
    EXPECT_EQ(Actors[slot].x, 51);
    EXPECT_EQ(Actors[slot].shownFrame, 4);
    ASSERT_EQ(Redraws.size(), 1u);
    EXPECT_EQ(Redraws[0].slot, slot);
    EXPECT_EQ(MapByte(51, 50), (slot << 2) | 1);

    Redraws.clear();
    MvAnimateActors(nullptr, &view_, PlaneHell, 1);
    EXPECT_EQ(Actors[slot].x, 52);
    ASSERT_EQ(Redraws.size(), 2u);
    EXPECT_EQ(Redraws[0].slot, -slot);
    EXPECT_EQ(Redraws[0].x, 51);
    EXPECT_EQ(Redraws[0].mask, -1);
    EXPECT_EQ(Redraws[0].actorX, -1);
    EXPECT_EQ(Redraws[1].slot, slot);
    EXPECT_EQ(Redraws[1].x, 52);
    EXPECT_EQ(Redraws[1].mask, -1);      // the actor's own redraw mask
    EXPECT_EQ(Redraws[1].actorX, 52);
    EXPECT_EQ(view_.redrawActorX, -1);   // reset after the repaint
    EXPECT_EQ(view_.redrawGenusMask, -1);
    EXPECT_EQ(RedrawBox.side, 0);
    EXPECT_EQ(MapByte(51, 50), 0);
    EXPECT_EQ(MapByte(52, 50), (slot << 2) | 1);
    EXPECT_EQ(Presents, 2);
}

TEST_F(ActorsTest, AnActorLeavingTheMapIsFreedAfterItsOldBoxIsRepainted) {
    // The slot comes from the Spawn call; there is no extra slot.
    const int slot = Spawn(98, 40, 2, 3, 28, 0, 0);   // sent away: 127 - 99
    Actors[slot].side = 2;
    // The actor is linked by hand, so the first tick unlinks its 2 x 2 front before the move
    // carries it off the map.
    MvLinkActor(&view_, 98, 40, 2, slot, 1);
    MvAnimateActors(nullptr, &view_, PlaneHell, 1);
    // A freed slot has kind and plane 0. Only the old box is repainted, and the front tiles are
    // cleared.
    EXPECT_EQ(Actors[slot].kind, 0);
    EXPECT_EQ(Actors[slot].plane, 0);
    ASSERT_EQ(Redraws.size(), 1u);
    EXPECT_EQ(Redraws[0].slot, -slot);
    EXPECT_EQ(MapByte(98, 40), 0);
    EXPECT_EQ(MapByte(99, 39), 0);
}

TEST_F(ActorsTest, TheCountdownPacesMovesAndBehaviour) {
    ActorKindSteps[ActorBird] = RecordStep;
    // The countdown starts at 2 and counts down once per tick. The actor moves and its kind step
    // runs only on the tick where the countdown runs out, and then the countdown reloads from
    // delay 2.
    const int slot = Spawn(10, 10, 1, 3, 1, 0, 2);
    std::vector<int> xs;
    for (int tick = 0; tick < 7; ++tick) {
        MvAnimateActors(nullptr, &view_, PlaneHell, 1);
        xs.push_back(Actors[slot].x);
    }
    // Countdown 2 at the spawn: it moves on the third tick, then every third.
    EXPECT_EQ(xs, (std::vector<int>{10, 10, 11, 11, 11, 12, 12}));
    EXPECT_EQ(Steps, (std::vector<int>{slot, slot}));
}

// These ticks run with running 0. The never-always Bird stays put, the always Bird moves, the
// Heaven actor waits because only the Hell plane is ticked, and the parked Marker at (-1, -1) is
// not moved.
TEST_F(ActorsTest, PausedOnlyAlwaysActorsMoveAndOtherPlanesWait) {
    const int still = Spawn(10, 10, 1, 3, 1, 0, 0, 0);
    const int always = Spawn(20, 10, 1, 3, 1, 0, 0, 1);
    const int heaven = MvSpawnActor(30, 10, ActorBird, 0, 1, 0, 0, 1, PlaneHeaven, 0, -1, 3, 1);
    const int parked = MvSpawnActor(-1, -1, ActorMarker, 35, 1, 0, 0, 1, ActorPlaneParked, 0, -1, 2, 1);
    MvAnimateActors(nullptr, &view_, PlaneHell, 0);
    EXPECT_EQ(Actors[still].x, 10);
    EXPECT_EQ(Actors[always].x, 21);
    EXPECT_EQ(Actors[heaven].x, 30);
    EXPECT_EQ(Actors[parked].x, -1);
    // While a spawn or another step runs, the tick does nothing.
    ActorSpawnBusy = 1;
    MvAnimateActors(nullptr, &view_, PlaneHell, 1);
    EXPECT_EQ(Actors[always].x, 21);
    // Presents stays at 1, so the busy tick returned before moving anything or presenting.
    EXPECT_EQ(Presents, 1);
}

// UpdateActor calls the step installed for the slot's kind. Only the Boat's step records a slot,
// so the Bird adds nothing, and slot 70, past the table, also adds nothing.
TEST_F(ActorsTest, UpdateActorRunsTheKindsStepOnly) {
    ActorKindSteps[ActorBoat] = RecordStep;
    const int bird = Spawn(1, 1, 1, 1);
    const int boat = MvSpawnActor(2, 2, ActorBoat, 36, 0, 0, 2, 2, PlaneHell, 0, -1, 2, 0);
    UpdateActor(nullptr, &view_, bird);
    UpdateActor(nullptr, &view_, boat);
    UpdateActor(nullptr, &view_, 70);
    EXPECT_EQ(Steps, (std::vector<int>{boat}));
}

}  // namespace
