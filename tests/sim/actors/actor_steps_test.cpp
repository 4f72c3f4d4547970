/*
 * Tests how moving actors step in both realms: explosions, construction actors, boats, the
 * monster, cameos and flocks of birds and bats. The fixture builds on TrackWorld and adds helpers
 * that fill water, list ports, launch boats and run one slot's behaviour as the tick does. Most
 * tests place an actor straight into the table with MvSpawnActor, then drive it with Tick for a
 * whole realm or Step for one slot. They check its position, deltas, frames and state, and the
 * sounds_, demolitions_ and redraws_ lists the fixture records. RoamingActors and BoatCount are
 * often set by hand first, so that a departure is seen as a drop to 0.
 */
#include "sim/actors/actor_steps.h"

#include <set>

#include "sim/numbers/random.h"
#include "sim/structures/demolition.h"
#include "sim/world/zone_catalogue.h"
#include "sim/zones/zone_growth.h"
#include "tests/sim/track_world.h"

namespace {

// view_ is the view passed to the simulation's routines; its xSign and ySign set which way the map
// is turned, and several tests below set them by hand.
class ActorStepsTest : public TrackWorld {
  protected:
    // Selects a realm and fills the rectangle with plain water.
    void FillWater(int plane, int x1, int y1, int x2, int y2) {
        // The realm is selected first because CellAt and PlaceFootprint take only x and y, so they
        // act on whichever realm is selected.
        SelectPlane(&view_, plane);
        for (int x = x1; x <= x2; ++x) {
            for (int y = y1; y <= y2; ++y) {
                *CellAt(x, y) = 0;
                PlaceFootprint(x, y, GenusWater, RealmWaterBase - 1, 1, true);
            }
        }
    }
    // A port of side 3 owned by (x, y) in the selected realm, listed.
    void AddPort(int x, int y) {
        PlaceFootprint(x, y, GenusPort, 0, 3, true);
        // PortList[0].x holds the count and entries start at index 1: the first call writes index
        // 1 and sets the count to 1, the second writes index 2 and sets it to 2.
        RealmRecord& r = *CurRealm;
        const int count = r.PortList[0].x;
        r.PortList[count + 1] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
        r.PortList[0].x = static_cast<uint8_t>(count + 1);
    }
    // Calls SpawnBoat until a boat leaves (or `tries` calls went by);
    // returns its slot or 0.
    int LaunchBoat(int tries = 200) {
        // SpawnBoat does not launch a boat on every call, so it is called repeatedly; after each
        // call the table is scanned from slot 1 and the first boat found is returned, so with two
        // boats live the lower slot wins.
        for (int i = 0; i < tries; ++i) {
            SpawnBoat(&view_);
            for (int slot = 1; slot < ActorCount; ++slot) {
                if (Actors[slot].kind == ActorBoat) return slot;
            }
        }
        return 0;
    }
    // Runs the behaviour of a slot once, as the tick does, and lets the next
    // frame show.
    void Step(int slot) {
        // shownFrame is copied from nextFrame as presenting a frame would do; without the copy,
        // the checks of shownFrame below would see the frame from before the step.
        UpdateActor(nullptr, &view_, slot);
        Actors[slot].shownFrame = Actors[slot].nextFrame;
    }
    // Spawn leaves dx and dy at 0 and passes -1, 2, 1 as the last three arguments, the same values
    // the full-table test passes to MvSpawnActor.
    int Spawn(int x, int y, int kind, int frame, int plane, int state, int side = 1, int delay = 1) {
        return MvSpawnActor(x, y, kind, frame, 0, 0, delay, side, plane, state, -1, 2, 1);
    }
    bool Damaged(int x, int y) const { return (*CellAt(x, y) & CellDamaged) != 0; }
};

// ---------------------------------------------------------------- the table

TEST_F(ActorStepsTest, FullTableTakesNoSpawnAndLeavesTheCountersAlone) {
    // Water and two ports are set up so that boats could otherwise leave; one port alone never
    // sends a boat.
    FillWater(PlaneHell, 20, 20, 60, 50);
    AddPort(30, 53);
    AddPort(50, 53);
    // With every slot taken, each spawner finds no room: no boat, cameo or bird appears, BoatCount
    // and RoamingActors stay 0, and a direct MvSpawnActor returns ActorSlotNone.
    FillActorTable();
    ASSERT_EQ(MvCountFreeActors(), 0);
    for (int i = 0; i < 100; ++i) SpawnBoat(&view_);
    SpawnCameos();
    SpawnFlock(PlaneHeaven);
    EXPECT_EQ(BoatCount, 0);
    EXPECT_EQ(RoamingActors, 0);
    EXPECT_EQ(LiveActors(ActorBoat) + LiveActors(ActorCameo) + LiveActors(ActorBird), 0);
    EXPECT_EQ(MvSpawnActor(1, 1, ActorExplosion, 2, 0, 0, 1, 1, PlaneHell, 3, -1, 2, 1), ActorSlotNone);
}

TEST_F(ActorStepsTest, DirectionGroupsFollowTheView) {
    struct View {
        int8_t xs, ys;
        int frames[4];
    };
    // Directions 1 to 4 map to frames 0, 2, 4, 6 when both signs are +1; each flip of a sign
    // reorders the four, for example xSign -1 and ySign -1 give 4, 6, 0, 2. Direction 6 gives 10
    // in every view.
    const View views[] = {{1, 1, {0, 2, 4, 6}}, {1, -1, {0, 6, 4, 2}}, {-1, -1, {4, 6, 0, 2}}, {-1, 1, {4, 2, 0, 6}}};
    for (const View& v : views) {
        view_.xSign = v.xs;
        view_.ySign = v.ys;
        for (int d = 1; d <= 4; ++d) EXPECT_EQ(ActorDirByView(&view_, d), v.frames[d - 1]) << int(v.xs) << int(v.ys);
        EXPECT_EQ(ActorDirByView(&view_, 6), 10);
    }
}

// ---------------------------------------------------------------- explosions and construction

TEST_F(ActorStepsTest, ExplosionShowsFourFramesAndGoes) {
    const int slot = Spawn(40, 40, ActorExplosion, 2, PlaneHell, 3);
    // RoamingActors is set to 1 so that the explosion's departure is seen as the count returning
    // to 0.
    RoamingActors = 1;
    std::vector<int> shown;
    // Each frame is recorded once, when it first differs from the last recorded one, so the list
    // shows the sequence 2, 3, 4, 5 whatever the tick delay.
    for (int i = 0; i < 20 && Actors[slot].kind == ActorExplosion; ++i) {
        Tick(PlaneHell);
        if (Actors[slot].kind == ActorExplosion && (shown.empty() || shown.back() != Actors[slot].shownFrame)) {
            shown.push_back(Actors[slot].shownFrame);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(Actors[slot].kind, 0);
    EXPECT_EQ(RoamingActors, 0);
}

TEST_F(ActorStepsTest, DemolitionsExplosionsPlayOutAndLeave) {
    SelectPlane(&view_, PlaneHeaven);
    PlaceFootprint(40, 40, GenusTopia, 0, 4, true);
    // Demolishing a structure of side 4 with DemolishExplode leaves four explosion actors, and
    // RoamingActors counts all four.
    DestroyStructureAt(nullptr, &view_, 41, 39, DemolishExplode, DemolishAskNothing);
    ASSERT_EQ(LiveActors(ActorExplosion), 4);
    EXPECT_EQ(RoamingActors, 4);
    for (int i = 0; i < 30; ++i) Tick(PlaneHeaven, 0);   // they run while paused too
    EXPECT_EQ(LiveActors(ActorExplosion), 0);
    EXPECT_EQ(RoamingActors, 0);
}

TEST_F(ActorStepsTest, ConstructionFinishesAndAppliesTheZoneChange) {
    SelectPlane(&view_, PlaneHeaven);
    InitZoneCatalogue();
    // The frame argument of the spawn at 530 is the level the lot becomes: level 4 here rises to
    // 5, which matches the one-level rise in Heaven in the sound table below.
    PlaceFootprint(30, 30, GenusHeavenZone, 4, 1, true);   // Contentment level 4
    for (int x = 30; x <= 31; ++x) {
        // CellMark is set on the 2 by 2 cells x 30..31, y 29..30; without it the construction
        // leaves without changing the lot, as the test after the sound table shows.
        for (int y = 29; y <= 30; ++y) CellSetBits(x, y, CellMark);
    }
    const int slot = MvSpawnActor(30, 30, ActorHeavenBuilding, 5, 0, 0, 2, 2, PlaneHeaven, 9, -1, 1, 0);
    RoamingActors = 1;
    // After 17 ticks only the sound has played and the species is still 4; the change lands within
    // the next ten ticks, when the actor leaves.
    for (int i = 0; i < 17; ++i) Tick(PlaneHeaven);
    EXPECT_EQ(GetSpecies(30, 30), 4);   // not yet
    EXPECT_EQ(sounds_, (std::vector<uint32_t>{65605 + 1}));
    for (int i = 0; i < 10 && Actors[slot].kind != 0; ++i) Tick(PlaneHeaven);
    EXPECT_EQ(Actors[slot].kind, 0);
    EXPECT_EQ(RoamingActors, 0);
    EXPECT_EQ(GetGenus(30, 30), GenusHeavenZone);
    EXPECT_EQ(GetSpecies(30, 30), 5);
    // Once built, the other cells of the lot hold GenusPart and every CellMark on it is cleared.
    EXPECT_EQ(GetGenus(31, 29), GenusPart);
    for (int x = 30; x <= 31; ++x) {
        for (int y = 29; y <= 30; ++y) EXPECT_EQ(*CellAt(x, y) & CellMark, 0u);
    }
}

TEST_F(ActorStepsTest, ConstructionSoundsByHowFarTheLevelMoves) {
    struct Case {
        int plane, from, to;
        uint32_t sound;
    };
    // The sound depends on the realm and on how far the level moves, and it is played even when
    // the level stays the same, as in the Hell case from 2 to 2.
    const Case cases[] = {
        {PlaneHeaven, 1, 2, 65606}, {PlaneHeaven, 1, 9, 65608}, {PlaneHell, 2, 3, 65609},
        {PlaneHeaven, 3, 2, 65612}, {PlaneHell, 9, 1, 65617},   {PlaneHell, 2, 2, 65614},
    };
    for (const Case& c : cases) {
        SelectPlane(&view_, c.plane);
        const int genus = c.plane == PlaneHell ? GenusHellZone : GenusHeavenZone;
        PlaceFootprint(60, 60, genus, c.from, 1, true);
        CellSetBits(60, 60, CellMark);
        sounds_.clear();
        // The zone's genus is passed as the kind, and c.to as the frame; one Step is enough to
        // play the sound.
        const int slot = MvSpawnActor(60, 60, genus, c.to, 0, 0, 2, 1, c.plane, 9, -1, 1, 0);
        Step(slot);
        EXPECT_EQ(sounds_, (std::vector<uint32_t>{c.sound})) << c.from << " -> " << c.to;
        // The table is reset between cases so each case starts with an empty table; the lot at
        // 60,60 is placed afresh each time.
        ActorsReset();
    }
}

TEST_F(ActorStepsTest, ConstructionWhoseMarkWentLeavesWithoutChangingAnything) {
    SelectPlane(&view_, PlaneHell);
    PlaceFootprint(30, 30, GenusHellZone, 14, 1, true);
    // No CellMark is set on the lot, so the first step sends the actor away with dx = 127 - 30,
    // leaves species 14 and plays nothing.
    const int slot = MvSpawnActor(30, 30, ActorHellBuilding, 15, 0, 0, 2, 1, PlaneHell, 9, -1, 1, 0);
    RoamingActors = 1;
    Step(slot);
    EXPECT_EQ(RoamingActors, 0);
    EXPECT_EQ(Actors[slot].dx, 127 - 30);
    EXPECT_EQ(GetSpecies(30, 30), 14);
    EXPECT_TRUE(sounds_.empty());
}

TEST_F(ActorStepsTest, MonsterOverAMarkedLotIsNoConstruction) {
    SelectPlane(&view_, PlaneHell);
    PlaceFootprint(60, 60, GenusHellZone, 13, 1, true);
    CellSetBits(60, 60, CellMark);
    RoamingActors = 1;
    // A monster standing on a marked lot does not build: after ten ticks the lot keeps level 13
    // and its mark, and the monster keeps its state and its place in RoamingActors.
    const int slot = MvSpawnActor(60, 60, ActorMonster, 0, 0, 0, 1, 4, PlaneHell, MonsterStomps, -1, 90, 1);
    for (int i = 0; i < 10; ++i) Tick(PlaneHell);
    EXPECT_EQ(GetSpecies(60, 60), 13);
    EXPECT_NE(*CellAt(60, 60) & CellMark, 0u);
    EXPECT_EQ(Actors[slot].state, MonsterStomps);
    EXPECT_EQ(Actors[slot].kind, ActorMonster);
    EXPECT_EQ(RoamingActors, 1);
}

// ---------------------------------------------------------------- boats

TEST_F(ActorStepsTest, BoatLeavesAPortIntoOpenWater) {
    FillWater(PlaneHell, 20, 20, 60, 50);
    AddPort(30, 53);   // below the water: x 30..32, y 51..53
    AddPort(50, 53);
    // The boat leaves northwards from the port's top row, y 51, and shows frame 1 + 36 in state
    // BoatDeparting | 7 with side 2.
    const int slot = LaunchBoat();
    ASSERT_NE(slot, 0);
    const Actor& a = Actors[slot];
    EXPECT_EQ(BoatCount, 1);
    EXPECT_EQ(RoamingActors, 1);
    EXPECT_EQ(a.plane, PlaneHell);
    EXPECT_EQ(a.dy, -1);
    EXPECT_EQ(a.dx, 0);
    EXPECT_EQ(a.y, 51);
    EXPECT_EQ(a.shownFrame, 1 + 36);
    EXPECT_EQ(a.side, 2);
    EXPECT_EQ(a.state, BoatDeparting | 7);
    // Never more boats than the realm has ports.
    for (int i = 0; i < 300; ++i) SpawnBoat(&view_);
    // With two listed ports, 300 more calls still leave exactly two boats.
    EXPECT_EQ(BoatCount, 2);
    EXPECT_EQ(LiveActors(ActorBoat), 2);
}

TEST_F(ActorStepsTest, BoatsNeverLookOffTheMapAtTheEdges) {
    // A port in the bottom left corner with land above and water only to its
    // right: the search must pass over row 100 and column -1.
    FillWater(PlaneHell, 4, 90, 30, 98);
    SelectPlane(&view_, PlaneHell);
    AddPort(1, 98);
    AddPort(20, 88);
    // Launch until a boat leaves the corner port (the other one sends its
    // boats down into the water below it).
    int slot = 0;
    // The port at 20,88 sends its boats down into the water (dy 1); such a boat is discarded, and
    // BoatCount is zeroed with the table so the two-port limit does not stop the next launch.
    for (int i = 0; i < 50 && slot == 0; ++i) {
        slot = LaunchBoat();
        ASSERT_NE(slot, 0);
        if (Actors[slot].x == 3) break;
        EXPECT_EQ(Actors[slot].dy, 1);
        ActorsReset();
        BoatCount = 0;
        slot = 0;
    }
    ASSERT_NE(slot, 0);
    const Actor& a = Actors[slot];
    // The corner boat starts at x 3 on row 98 and heads +x, showing frame 3 + 36.
    EXPECT_EQ(a.y, 98);
    EXPECT_EQ(a.dx, 1);
    EXPECT_EQ(a.dy, 0);
    EXPECT_EQ(a.shownFrame, 3 + 36);
    EXPECT_EQ(a.state, BoatDeparting | 7);
}

TEST_F(ActorStepsTest, NoBoatsFromOnePortOrAPortWithoutRoad) {
    FillWater(PlaneHeaven, 20, 20, 60, 50);
    AddPort(30, 53);
    for (int i = 0; i < 200; ++i) SpawnBoat(&view_);
    EXPECT_EQ(BoatCount, 0);
    AddPort(50, 53);
    // CellAlert on each port's owning cell stands, in this test, for a port without road; with
    // both flagged, 200 calls launch nothing even though two ports exist.
    CellSetBits(30, 53, CellAlert);
    CellSetBits(50, 53, CellAlert);
    for (int i = 0; i < 200; ++i) SpawnBoat(&view_);
    EXPECT_EQ(BoatCount, 0);
    EXPECT_EQ(LiveActors(ActorBoat), 0);
}

TEST_F(ActorStepsTest, BlockedBoatTurnsInPlaceKeepingItsTurnOnASecondBlock) {
    FillWater(PlaneHell, 20, 20, 60, 50);
    SelectPlane(&view_, PlaneHell);
    // One land cell at 31,38 lies in the path of a side-2 boat at 30,40 moving north, so the first
    // step finds it blocked.
    PlaceFootprint(31, 38, GenusLand, 0, 1, true);   // one cell of the block ahead
    std::set<int> firstTurns;
    // For each of 30 seeds and three held states, a blocked boat stops and starts a turn with
    // counter 2; an earlier block keeps its BoatTurnBackwards bit, while a fresh block picks one
    // at random, and over the seeds both choices must appear.
    for (int seed = 1; seed <= 30; ++seed) {
        RandomSetSeed(seed);
        for (uint8_t held : {uint8_t(BoatBlocked | BoatTurnBackwards), uint8_t(BoatBlocked), uint8_t(0)}) {
            ActorsReset();
            const int slot = MvSpawnActor(30, 40, ActorBoat, 1 + 36, 0, -1, 2, 2, PlaneHell, held, -1, 2, 0);
            Step(slot);
            const Actor& a = Actors[slot];
            EXPECT_EQ(a.dx, 0);
            EXPECT_EQ(a.dy, 0);
            EXPECT_EQ(a.state & (BoatTurning | BoatBlocked | BoatCounterMask), BoatTurning | BoatBlocked | 2);
            if (held & BoatBlocked) {
                EXPECT_EQ(a.state & BoatTurnBackwards, held & BoatTurnBackwards);
            } else {
                firstTurns.insert(a.state & BoatTurnBackwards);
            }
        }
    }
    EXPECT_EQ(firstTurns.size(), 2u);
}

TEST_F(ActorStepsTest, BoatTurnsAQuarterThenCruisesOn) {
    FillWater(PlaneHell, 20, 20, 60, 50);
    // State BoatTurning | 2 gives two steps of turning, frames 1 → 2 → 3 (+36); the third step
    // ends the turn and the fourth moves the boat one cell along +x.
    const int slot = MvSpawnActor(30, 40, ActorBoat, 1 + 36, 0, 0, 2, 2, PlaneHell, BoatTurning | 2, -1, 2, 0);
    Step(slot);
    EXPECT_EQ(Actors[slot].shownFrame, 2 + 36);
    Step(slot);
    EXPECT_EQ(Actors[slot].shownFrame, 3 + 36);
    Step(slot);   // the turn is done
    EXPECT_EQ(Actors[slot].state & BoatTurning, 0);
    Step(slot);
    EXPECT_EQ(Actors[slot].dx, 1);
    EXPECT_EQ(Actors[slot].dy, 0);
}

TEST_F(ActorStepsTest, WaitingSoulsKeepTheBoatsCircling) {
    FillWater(PlaneHell, 20, 20, 60, 50);
    // With souls waiting at the ports, a boat cruising along +x turns instead of moving: the first
    // step sets BoatTurning and zeroes dx.
    HellRealm.PortOverflow = 10;
    const int slot = MvSpawnActor(30, 40, ActorBoat, 3 + 36, 1, 0, 2, 2, PlaneHell, 0, -1, 2, 0);
    Step(slot);
    EXPECT_NE(Actors[slot].state & BoatTurning, 0);
    EXPECT_EQ(Actors[slot].dx, 0);
    Step(slot);
    Step(slot);
    Step(slot);   // counter 0: four more steps of turning
    EXPECT_EQ(Actors[slot].state & (BoatTurning | BoatCounterMask), BoatTurning | 4);
}

TEST_F(ActorStepsTest, BoatsLeaveAtTheMapsEdgeAndAtAPort) {
    FillWater(PlaneHell, 80, 20, 99, 50);
    // Both counters start at 2 so that the two departures below bring each down to 0.
    BoatCount = 2;
    RoamingActors = 2;
    const int edge = MvSpawnActor(98, 40, ActorBoat, 3 + 36, 1, 0, 2, 2, PlaneHell, 0, -1, 2, 0);
    Step(edge);
    // A boat at x 98 heading +x leaves the map by setting dx to 127 - 98, which would take it to
    // 127.
    EXPECT_EQ(Actors[edge].dx, 127 - 98);
    SelectPlane(&view_, PlaneHell);
    PlaceFootprint(84, 30, GenusPort, 0, 3, true);
    // A boat at 85,29 moving +y into the port at 84,30 docks and leaves with dy = 127 - 29.
    const int docked = MvSpawnActor(85, 29, ActorBoat, 5 + 36, 0, 1, 2, 2, PlaneHell, 0, -1, 2, 0);
    Step(docked);
    EXPECT_EQ(Actors[docked].dy, 127 - 29);
    EXPECT_EQ(BoatCount, 0);
    EXPECT_EQ(RoamingActors, 0);
}

// ---------------------------------------------------------------- the monster

TEST_F(ActorStepsTest, MonsterStompsAStructureUnderItsFoot) {
    SelectPlane(&view_, PlaneHeaven);
    PlaceFootprint(50, 50, GenusTopia, 0, 4, true);
    const int slot = MvSpawnActor(48, 49, ActorMonster, 3, 1, 0, 1, 4, PlaneHeaven, MonsterStomps, -1, 90, 1);
    // With the view turned west the foot is at x + 3, so a monster at 48,49 stamps 51,49, which
    // the test expects to be part of the structure placed at 50,50.
    view_.xSign = -1;   // facing west the foot is at (x + 3, y)
    Step(slot);
    // The first step only counts the state down and shows the standing frame 8 with dx 0; the
    // demolition, with effects 3 and mode 4, comes on the second step, which also resumes walking
    // at frame 4.
    EXPECT_EQ(Actors[slot].state, MonsterStomps - 1);
    EXPECT_EQ(Actors[slot].shownFrame, 8);
    EXPECT_EQ(Actors[slot].dx, 0);
    Step(slot);
    ASSERT_EQ(demolitions_.size(), 1u);
    EXPECT_EQ(demolitions_[0].plane, PlaneHeaven);
    EXPECT_EQ(demolitions_[0].x, 51);
    EXPECT_EQ(demolitions_[0].y, 49);
    EXPECT_EQ(demolitions_[0].effects, 3);
    EXPECT_EQ(demolitions_[0].mode, 4);
    EXPECT_EQ(Actors[slot].shownFrame, 4);
    EXPECT_TRUE(Actors[slot].dx != 0 || Actors[slot].dy != 0);
}

TEST_F(ActorStepsTest, MonsterWalksOverLandAndPortals) {
    SelectPlane(&view_, PlaneHell);
    // A portal under the foot is not demolished: the monster walks frames 4 to 7 and wraps back to
    // 2.
    PlaceFootprint(50, 50, GenusPortal, 4, 3, true);
    const int slot = MvSpawnActor(50, 50, ActorMonster, 3, 1, 0, 1, 4, PlaneHell, MonsterStomps, -1, 90, 1);
    Step(slot);
    EXPECT_EQ(Actors[slot].shownFrame, 4);
    EXPECT_EQ(Actors[slot].state, MonsterStomps);
    for (int f : {4, 5, 6}) {
        EXPECT_EQ(Actors[slot].shownFrame, f);
        Step(slot);
    }
    EXPECT_EQ(Actors[slot].shownFrame, 7);
    Step(slot);
    EXPECT_EQ(Actors[slot].shownFrame, 2);
    EXPECT_TRUE(demolitions_.empty());
}

TEST_F(ActorStepsTest, MonsterReflectsAtItsEdgesAndJumpsRealmsWhenWornOut) {
    SelectPlane(&view_, PlaneHeaven);
    // State 2 is not worn out: at x 96 heading +x the monster turns back to dx -1 and stays in
    // Heaven.
    int slot = MvSpawnActor(96, 50, ActorMonster, 5, 1, 0, 1, 4, PlaneHeaven, 2, -1, 90, 1);
    Step(slot);
    EXPECT_EQ(Actors[slot].dx, -1);
    EXPECT_EQ(Actors[slot].plane, PlaneHeaven);
    EXPECT_EQ(Actors[slot].state, 2);

    ActorsReset();
    slot = MvSpawnActor(40, 99, ActorMonster, 6, 0, 1, 1, 4, PlaneHeaven, 0, -1, 90, 1);
    // Linking with side 4 fills Heaven's actor map over x 40..43 and y 96..99; entries are indexed
    // y * MapSize + x, so 99 * MapSize + 43 is the footprint's far corner.
    MvLinkActor(&view_, 40, 99, 4, slot, 1);
    ASSERT_NE(PlaneActorMap[PlaneHeaven - 1][99 * MapSize + 43], 0);
    // State 0 at the bottom edge sends the monster to Hell with dy -1, state MonsterStomps and
    // frame 7; Heaven's map is cleared and a redraw is recorded with slot -slot and side 4.
    Step(slot);
    const Actor& a = Actors[slot];
    EXPECT_EQ(a.dy, -1);
    EXPECT_EQ(a.plane, PlaneHell);
    EXPECT_EQ(a.state, MonsterStomps);
    EXPECT_EQ(a.shownFrame, 7);
    for (int x = 40; x <= 43; ++x) {
        for (int y = 96; y <= 99; ++y) EXPECT_EQ(PlaneActorMap[PlaneHeaven - 1][y * MapSize + x], 0) << x << "," << y;
    }
    bool unlinkRedrawn = false;
    for (const RedrawCall& r : redraws_) unlinkRedrawn = unlinkRedrawn || (r.slot == -slot && r.side == 4);
    EXPECT_TRUE(unlinkRedrawn);
    // Hell's next tick enters it there as a new actor.
    Tick(PlaneHell);
    Tick(PlaneHell);
    EXPECT_EQ(a.side, 4);
    EXPECT_EQ(CurPlane, PlaneHeaven);
    bool linked = false;
    for (int i = 0; i < MapTiles; ++i) linked = linked || (PlaneActorMap[PlaneHell - 1][i] >> 2) == slot;
    EXPECT_TRUE(linked);
}

// ---------------------------------------------------------------- cameos

TEST_F(ActorStepsTest, CameosEnterAtTheFarEdgesOfTheView) {
    struct View {
        int8_t xs, ys;
        bool (*atEdge)(int x, int y);
    };
    // Cameos enter on the two map edges farthest from the viewer, at coordinate 2 or 98, and each
    // view's check splits those edges into the halves 2..49 and 50..98.
    const View views[] = {
        {1, 1, [](int x, int y) { return (x == 2 && y >= 2 && y <= 49) || (y == 2 && x >= 2 && x <= 49); }},
        {1, -1, [](int x, int y) { return (y == 98 && x >= 2 && x <= 49) || (x == 2 && y >= 50 && y <= 98); }},
        {-1, -1, [](int x, int y) { return (x == 98 && y >= 50 && y <= 98) || (y == 98 && x >= 50 && x <= 98); }},
        {-1, 1, [](int x, int y) { return (y == 2 && x >= 50 && x <= 98) || (x == 98 && y >= 2 && y <= 49); }},
    };
    for (const View& v : views) {
        ActorsReset();
        RoamingActors = 0;
        view_.xSign = v.xs;
        view_.ySign = v.ys;
        SpawnCameos();
        // Each call spawns five cameos, and each of them is counted in RoamingActors.
        EXPECT_EQ(LiveActors(ActorCameo), 5);
        EXPECT_EQ(RoamingActors, 5);
        for (int slot = 1; slot < ActorCount; ++slot) {
            const Actor& a = Actors[slot];
            if (a.kind != ActorCameo) continue;
            EXPECT_TRUE(v.atEdge(a.x, a.y)) << int(v.xs) << int(v.ys) << " at " << int(a.x) << "," << int(a.y);
            EXPECT_TRUE(a.plane == PlaneHell || a.plane == PlaneHeaven);
            EXPECT_EQ(a.side, 2);
            EXPECT_EQ(a.priority, 30);
            EXPECT_NE(a.always, 0);
        }
    }
}

TEST_F(ActorStepsTest, CameoStompsTheFourCellsUnderIt) {
    // A side-2 cameo at 20,30 stamps x 20..21, y 29..30 in one step and then shows frame 7; the
    // next step shows frame 0 and sets state 4.
    const int slot = Spawn(20, 30, ActorCameo, 6, PlaneHell, 1, 2);
    Step(slot);
    ASSERT_EQ(demolitions_.size(), 4u);
    std::set<std::pair<int, int>> cells;
    for (const DemolishCall& d : demolitions_) {
        cells.insert({d.x, d.y});
        EXPECT_EQ(d.effects, 3);
        EXPECT_EQ(d.mode, 4);
        EXPECT_EQ(d.plane, PlaneHell);
    }
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{20, 30}, {20, 29}, {21, 30}, {21, 29}}));
    EXPECT_EQ(Actors[slot].shownFrame, 7);
    Step(slot);
    EXPECT_EQ(Actors[slot].shownFrame, 0);
    EXPECT_EQ(Actors[slot].state, 4);
}

TEST_F(ActorStepsTest, CameoInStateThreeWalksItsFramesBackwardsBeforeStomping) {
    // In state 3 the first step plays a sound; the frames then count down from 15 to 9 while the
    // cameo moves dx -1, and frame 8 brings state 22 and the four demolitions.
    const int slot = Spawn(50, 50, ActorCameo, 8, PlaneHeaven, 3, 2);
    Step(slot);
    EXPECT_EQ(sounds_, (std::vector<uint32_t>{65541}));
    std::vector<int> frames;
    for (int i = 0; i < 7; ++i) {
        frames.push_back(Actors[slot].shownFrame);
        Step(slot);
        if (Actors[slot].shownFrame != 8) {
            EXPECT_EQ(Actors[slot].dx, -1);   // sideways, reversed
            EXPECT_EQ(Actors[slot].dy, 0);
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{15, 14, 13, 12, 11, 10, 9}));
    EXPECT_EQ(Actors[slot].shownFrame, 8);
    EXPECT_EQ(Actors[slot].state, 22);
    EXPECT_EQ(demolitions_.size(), 4u);
    Step(slot);
    EXPECT_EQ(Actors[slot].shownFrame, 0);
    EXPECT_EQ(Actors[slot].state, 4);
}

TEST_F(ActorStepsTest, CameoWalksTowardsTheViewer) {
    // With xSign -1 and ySign 1 the cameo moves dx -1, dy 1 and advances from frame 2 to 3.
    view_.xSign = -1;
    view_.ySign = 1;
    const int slot = Spawn(90, 10, ActorCameo, 2, PlaneHeaven, 1, 2);
    Step(slot);
    EXPECT_EQ(Actors[slot].dx, -1);
    EXPECT_EQ(Actors[slot].dy, 1);
    EXPECT_EQ(Actors[slot].shownFrame, 3);
}

// ---------------------------------------------------------------- birds and bats

TEST_F(ActorStepsTest, FlocksFlyInFromTheEdges) {
    for (int plane : {PlaneHeaven, PlaneHell}) {
        ActorsReset();
        sounds_.clear();
        music_.clear();
        SpawnFlock(plane);
        const int kind = plane == PlaneHeaven ? ActorBird : ActorBat;
        // A flock has 3 to 8 members; none of them is counted in RoamingActors, and each member
        // plays a sound when it enters.
        EXPECT_GE(FlockSize, 3);
        EXPECT_LE(FlockSize, 8);
        EXPECT_EQ(LiveActors(kind), FlockSize);
        EXPECT_EQ(RoamingActors, 0);
        for (int slot = 1; slot < ActorCount; ++slot) {
            const Actor& a = Actors[slot];
            if (a.kind != kind) continue;
            // Each member enters at an edge moving inwards: x 0 with dx 1 or x 97 with dx -1, or y
            // 2 with dy 1 or y 99 with dy -1.
            const bool fromX = (a.x == 0 && a.dx == 1) || (a.x == 97 && a.dx == -1);
            const bool fromY = (a.y == 2 && a.dy == 1) || (a.y == 99 && a.dy == -1);
            EXPECT_TRUE(fromX || fromY) << int(a.x) << "," << int(a.y);
            EXPECT_EQ(a.side, 3);
            EXPECT_EQ(a.plane, plane);
        }
        EXPECT_EQ(sounds_.size(), FlockSize);
        EXPECT_EQ(sounds_[0], plane == PlaneHeaven ? 65550u : 65554u);
        ASSERT_FALSE(music_.empty());
        EXPECT_EQ(music_[0], plane == PlaneHeaven ? 65643u : 65642u);
    }
}

TEST_F(ActorStepsTest, FlockStepsAreSeenAndKeepTheYearsFromBeingQuiet) {
    // One bat step clears QuietYears from 9 to 0 and raises FlockSeen from 0 to 1; at 255
    // FlockSeen stays at 255.
    QuietYears = 9;
    const int slot = MvSpawnActor(50, 50, ActorBat, 0, 1, 0, 1, 3, PlaneHell, 0, -1, 20, 1);
    Step(slot);
    EXPECT_EQ(HellRealm.FlockSeen, 1);
    EXPECT_EQ(QuietYears, 0u);
    EXPECT_EQ(Actors[slot].shownFrame, 1);   // the second frame of +x
    HellRealm.FlockSeen = 255;
    Step(slot);
    EXPECT_EQ(HellRealm.FlockSeen, 255);
}

TEST_F(ActorStepsTest, RepellingSpecialDrivesTheBirdOff) {
    SelectPlane(&view_, PlaneHeaven);
    PlaceFootprint(40, 40, GenusSpecial, 0, 4, true);
    // The special counts as built only when it is listed in SpecialIndex[0] and bit 0 of
    // SpecialBuiltMask is set.
    SpecialIndex[0] = {40, 40};
    SpecialBuiltMask |= 1u;
    const int slot = MvSpawnActor(45, 40, ActorBird, 2, 1, 0, 1, 3, PlaneHeaven, 0, -1, 20, 1);
    // A bird at 45,40 is in reach: it shows frame 8 in state 3 and stops, a sound plays, CellAlert
    // goes onto the special and a tile animation starts at 40,40; three steps later it leaves
    // towards 124,124.
    Step(slot);
    const Actor& a = Actors[slot];
    EXPECT_EQ(a.shownFrame, 8);
    EXPECT_EQ(a.state, 3);
    EXPECT_EQ(a.dx, 0);
    EXPECT_EQ(sounds_, (std::vector<uint32_t>{65564}));
    EXPECT_NE(*CellAt(40, 40) & CellAlert, 0u);
    bool lit = false;
    for (const TileAnimation& t : TileAnimations) lit = lit || (t.plane == PlaneHeaven && t.x == 40 && t.y == 40);
    EXPECT_TRUE(lit);
    Step(slot);
    Step(slot);
    EXPECT_EQ(a.dx, 0);
    Step(slot);
    EXPECT_EQ(a.dx, 124 - 45);
    EXPECT_EQ(a.dy, 124 - 40);

    // Out of reach, or with the special not built, nothing is repelled.
    ActorsReset();
    // A bird at 52,40 is out of reach, and one at 42,40 is not repelled once the mask is cleared.
    const int far = MvSpawnActor(52, 40, ActorBird, 2, 1, 0, 1, 3, PlaneHeaven, 0, -1, 20, 1);
    Step(far);
    EXPECT_NE(Actors[far].shownFrame, 8);
    SpecialBuiltMask = 0;
    const int near = MvSpawnActor(42, 40, ActorBird, 2, 1, 0, 1, 3, PlaneHeaven, 0, -1, 20, 1);
    Step(near);
    EXPECT_NE(Actors[near].shownFrame, 8);
}

TEST_F(ActorStepsTest, FlocksSoilStandingStructuresOnly) {
    SelectPlane(&view_, PlaneHell);
    PlaceFootprint(20, 23, GenusTopia, 1, 4, true);
    PlaceFootprint(40, 40, GenusHellZone, 13, 1, true);   // an empty lot
    PlaceFootprint(42, 40, GenusRoad, 0, 1, true);
    PlaceFootprint(44, 40, GenusRock, 17, 1, true);
    PlaceFootprint(46, 40, GenusHellZone, 15, 1, true);   // being rebuilt
    CellSetBits(46, 40, CellMark);
    const int spots[][2] = {{21, 21}, {40, 40}, {42, 40}, {44, 40}, {46, 40}};
    for (const auto& s : spots) {
        const int slot = MvSpawnActor(s[0], s[1], ActorBat, 1, 0, 0, 1, 3, PlaneHell, 0, -1, 20, 1);
        // Before each update the frame is reset to 1, and after it the position is pinned, so the
        // bat stays over its spot for 100 updates.
        for (int i = 0; i < 100; ++i) {
            Actors[slot].shownFrame = 1;
            UpdateActor(nullptr, &view_, slot);
            Actors[slot].x = static_cast<int8_t>(s[0]);
            Actors[slot].y = static_cast<int8_t>(s[1]);
        }
        // The slot is cleared so that the bat for the next spot gets a table with no leftover bat.
        Actors[slot] = Actor{};
    }
    // Every cell of the Topia, x 20..23 and y 20..23, is soiled; the empty lot, the road, the rock
    // and the marked lot are not.
    for (int x = 20; x < 24; ++x) {
        for (int y = 20; y <= 23; ++y) EXPECT_TRUE(Damaged(x, y)) << x << "," << y;
    }
    for (int x : {40, 42, 44, 46}) EXPECT_FALSE(Damaged(x, 40)) << x;
    EXPECT_NE(std::find(sounds_.begin(), sounds_.end(), 65556u), sounds_.end());
}

}  // namespace
