/*
 * Drives the Bad Thing actors in a BadWorld fixture through Tick, StepActor and the target
 * searches, then checks the actor table, the shared BadThingActors state, the cell genera and the
 * messages shown. The carriers (Handbasket and Nose) pick a structure or fly away and drop what
 * they carried in the other realm. The dice follow craps rules across a come-out roll and a point.
 * The disco dancer ends its run by leaving Hell. Each repeller reach is probed one tile inside it
 * and one tile past it.
 */
#include "sim/badthings/bad_thing_actors.h"

#include "sim/actors/actor_steps.h"

#include "sim/numbers/random.h"
#include "sim/zones/zone_growth.h"
#include "tests/sim/badthings/bad_world.h"

namespace {

class BadActorsTest : public BadWorld {
  protected:
    // ActiveBadThings keeps one bit per Bad Thing id, and the bit is set while that thing runs.
    bool Running(int id) const { return (ActiveBadThings >> id) & 1; }
    // Both realms' ticks until the Bad Thing ends (or `ticks` went by).
    void TickUntilEnded(int id, int ticks) {
        for (int i = 0; i < ticks && Running(id); ++i) {
            Tick(PlaneHeaven);
            Tick(PlaneHell);
            Tick(PlaneKarma);
        }
    }
    // Spawns a Dice actor on Heaven with delay 1, side 2, priority 30, redraw mask -1 and always
    // 1. The caller chooses the frame, the state and an optional heading.
    int Die(int x, int y, int frame, int state, int dx = 0, int dy = 0) {
        return MvSpawnActor(x, y, ActorDice, frame, dx, dy, 1, 2, PlaneHeaven, state, -1, 30, 1);
    }
    // Selects the plane before scanning and leaves it selected. The result counts tiles, not
    // structures.
    int CountGenus(int plane, int genus) {
        SelectPlane(&view_, plane);
        int n = 0;
        for (int i = 0; i < MapTiles; ++i) n += GenusOf(CurCells[i]) == genus ? 1 : 0;
        return n;
    }
};

// ---------------------------------------------------------------- carriers

TEST_F(BadActorsTest, ACarrierWhoseScanFindsNothingFliesOffAndEnds) {
    // With seed 2 and nothing suitable in Heaven, the search gives up and aims at the CarrierAway
    // point. The run then checks every tick that the basket passes into Hell, that the thing ends
    // with its message, and that within 100 more Hell ticks no Handbasket is left.
    RandomSetSeed(2);
    StartBadThing(BadThingHandbasket);
    ASSERT_TRUE(Running(BadThingHandbasket));
    HandbasketFindTarget(PlaneHeaven);
    EXPECT_EQ(BadThingActors.Handbasket.Target.x, CarrierAwayX);
    EXPECT_EQ(BadThingActors.Handbasket.Target.y, CarrierAwayY);
    bool reachedHell = false;
    for (int i = 0; i < 3000 && Running(BadThingHandbasket); ++i) {
        Tick(PlaneHeaven);
        Tick(PlaneHell);
        for (const Actor& a : Actors) reachedHell = reachedHell || (a.kind == ActorHandbasket && a.plane == PlaneHell);
    }
    EXPECT_TRUE(reachedHell) << "it crosses into Hell first";
    EXPECT_FALSE(Running(BadThingHandbasket));
    EXPECT_TRUE(Shown("The Hell in a Handbasket has flown off towards greener pastures!"));
    for (int i = 0; i < 100; ++i) Tick(PlaneHell);
    EXPECT_EQ(LiveActors(ActorHandbasket), 0) << "and leaves the map";
}

TEST_F(BadActorsTest, TheHandbasketCarriesABuildingToHellAsHellsKind) {
    int species = 1;
    while (IsEmptyLot(species) || ZoneBuildingSize(species) != 2) ++species;
    SelectPlane(&view_, PlaneHeaven);
    HarnessPlaceZone(50, 50, species);
    RandomSetSeed(9);
    StartBadThing(BadThingHandbasket);
    TickUntilEnded(BadThingHandbasket, 20000);
    EXPECT_FALSE(Running(BadThingHandbasket));
    // Once the run ends, no Heaven zone tile is left and exactly one Hell zone tile appears. It
    // keeps the picked species, and Carried[0] records the Heaven genus that was taken.
    EXPECT_EQ(CountGenus(PlaneHeaven, GenusHeavenZone), 0) << "picked up";
    ASSERT_EQ(CountGenus(PlaneHell, GenusHellZone), 1) << "dropped in Hell as a Hell zone";
    SelectPlane(&view_, PlaneHell);
    for (int i = 0; i < MapTiles; ++i) {
        if (GenusOf(HellCells[i]) == GenusHellZone) {
            EXPECT_EQ(SpeciesOf(HellCells[i]), species);
        }
    }
    EXPECT_EQ(BadThingActors.Handbasket.Carried[0].genus, GenusHeavenZone);
}

TEST_F(BadActorsTest, TheNoseCarriesATrainingCenterToHeavenWithTheSpeciesBelow) {
    SelectPlane(&view_, PlaneHell);
    // The structure is placed first with side 1 so that StructureSize reports its real side, and
    // then placed again with that side.
    PlaceFootprint(30, 60, GenusTraining, 1, 1, true);
    const int side = StructureSize(30, 60);
    ASSERT_LT(side, 4);
    PlaceFootprint(30, 60, GenusTraining, 1, side, true);
    RandomSetSeed(21);
    StartBadThing(BadThingNose);
    ASSERT_TRUE(Running(BadThingNose));
    TickUntilEnded(BadThingNose, 20000);
    // After the Nose has run away, Hell holds no Training tile. Heaven holds exactly one, with
    // species 0.
    EXPECT_FALSE(Running(BadThingNose));
    EXPECT_TRUE(Shown("The Heaven Nose has run away!"));
    EXPECT_EQ(CountGenus(PlaneHell, GenusTraining), 0);
    SelectPlane(&view_, PlaneHeaven);
    int found = 0;
    for (int i = 0; i < MapTiles; ++i) {
        if (GenusOf(HeavenCells[i]) != GenusTraining) continue;
        ++found;
        EXPECT_EQ(SpeciesOf(HeavenCells[i]), 0);
    }
    EXPECT_EQ(found, 1);
}

TEST_F(BadActorsTest, TheSearchSkipsTilesNearTheRepellerStrictlyWithinReach) {
    SelectPlane(&view_, PlaneHeaven);
    // The repeller sits at (40, 70), and a gate of its real side is placed 15 tiles from it.
    PlaceSpecial(HandbasketPickRepeller, 40, 70);
    int x, y;
    AtDistance(HandbasketPickRepeller, 15, &x, &y);
    HarnessPlaceStructure(x, y, GenusGate, 0, 1);
    const int side = StructureSize(x, y);
    PlaceFootprint(x, y, GenusGate, 0, side, true);
    // The carrier state is cleared so that no target from the fixture carries into the search.
    BadThingActors.Handbasket = {};
    for (int i = 0; i < 20; ++i) {
        HandbasketFindTarget(PlaneHeaven);
        // Twenty searches all reject the gate and aim away. Each rejection sets CellAlert on the
        // repeller's cell.
        EXPECT_EQ(BadThingActors.Handbasket.Target.x, CarrierAwayX) << "distance 15 is inside 16";
    }
    EXPECT_NE(*CellAt(40, 70) & CellAlert, 0u);
    // Moved one tile further out it is taken.
    ClearFootprint(x, y, side, 0);
    PlaceFootprint(x + 1, y, GenusGate, 0, side, true);
    HandbasketFindTarget(PlaneHeaven);
    // One column further out, the gate is taken. The target column is the anchor minus (3 - side):
    // side 3 aims at the anchor and side 1 two columns to its left.
    EXPECT_EQ(BadThingActors.Handbasket.Target.x, x + 1 - (3 - side));
    EXPECT_EQ(BadThingActors.Handbasket.Target.y, y);
}

TEST_F(BadActorsTest, TheNosesPickUpRepellerIsTestedOnlyOnWhatItWouldTake) {
    SelectPlane(&view_, PlaneHell);
    PlaceSpecial(NosePickRepeller, 40, 70);
    BadThingActors.Nose = {};
    // With only plain land near the Nose's repeller, the search aims away without alerting the
    // repeller, because the reach is tested only against a tile the Nose would take.
    NoseFindTarget(PlaneHell);
    EXPECT_EQ(BadThingActors.Nose.Target.x, CarrierAwayX);
    EXPECT_EQ(*CellAt(40, 70) & CellAlert, 0u) << "plain land near it is no hit";
    int x, y;
    AtDistance(NosePickRepeller, 12, &x, &y);
    PlaceFootprint(x, y, GenusTraining, 1, 1, true);
    const int side = StructureSize(x, y);
    PlaceFootprint(x, y, GenusTraining, 1, side, true);
    NoseFindTarget(PlaneHell);
    EXPECT_EQ(BadThingActors.Nose.Target.x, CarrierAwayX) << "distance 12 is inside 13";
    EXPECT_NE(*CellAt(40, 70) & CellAlert, 0u);
    ClearFootprint(x, y, side, 0);
    // At distance 13 the Training centre is taken, and Carried[0] records its genus.
    PlaceFootprint(x + 1, y, GenusTraining, 1, side, true);
    NoseFindTarget(PlaneHell);
    EXPECT_EQ(BadThingActors.Nose.Target.x, x + 1 - (3 - side));
    EXPECT_EQ(BadThingActors.Nose.Carried[0].genus, GenusTraining);
}

// ---------------------------------------------------------------- dice

TEST_F(BadActorsTest, CrapsRulesAsOneTableOfRolls) {
    // point 0 marks a come-out roll. In pointAfter, -1 means the point was made and a value of 0
    // or more is the point kept. Over means the thrower craps out.
    struct Roll {
        int point, total;
        bool over;
        int pointAfter;
    };
    const Roll rolls[] = {
        {0, 2, true, -1},  {0, 12, true, -1}, {6, 2, true, -1},  {6, 12, true, -1},
        {0, 3, false, 0},  {0, 7, false, 0},  {0, 11, false, 0}, {0, 5, false, 5},
        {5, 3, true, -1},  {5, 7, true, -1},  {5, 11, true, -1}, {5, 5, false, -1},
        {5, 8, false, 5},
    };
    for (const Roll& r : rolls) {
        // SetUp and TearDown run once per row so that each roll starts from a fresh world.
        SetUp();
        StartBadThing(BadThingDice);
        ASSERT_TRUE(Running(BadThingDice));
        const int thrower = BadThingActors.DiceThrower;
        const int die = Die(40, 40, DiceFirstFace, 1);
        // Phase -1 with a preset total and point puts the die at the moment the roll is resolved,
        // so one step settles it.
        BadThingActors.DicePhase = -1;
        BadThingActors.DiceTotal = static_cast<uint8_t>(r.total);
        BadThingActors.DicePoint = static_cast<int8_t>(r.point);
        StepActor(die);
        const std::string roll = "point " + std::to_string(r.point) + " total " + std::to_string(r.total);
        // The die sets dx so that x + dx reaches column 124. A crapped-out thrower likewise aims
        // for column 120 and clears DiceThrower.
        EXPECT_EQ(Actors[die].dx, 124 - 40) << roll << ": the die leaves";
        EXPECT_EQ(Running(BadThingDice), !r.over) << roll;
        EXPECT_EQ(BadThingActors.DicePoint, r.pointAfter) << roll;
        EXPECT_EQ(BadThingActors.DicePhase, 0) << roll;
        if (r.over) {
            EXPECT_EQ(BadThingActors.DiceThrower, 0) << roll;
            EXPECT_EQ(Actors[thrower].dx, 120 - Actors[thrower].x) << roll << ": the thrower leaves";
            EXPECT_TRUE(Shown("The Paradise Pair of Dice have crapped out!"));
        } else {
            EXPECT_EQ(BadThingActors.DiceThrower, thrower) << roll;
            EXPECT_EQ(Actors[thrower].nextFrame, ThrowerWave) << roll << ": it throws again";
        }
        // The next throw after a made point is a come-out roll.
        if (!r.over) {
            ThrowDice(Actors[thrower].x, Actors[thrower].y);
            EXPECT_EQ(BadThingActors.DicePoint, r.pointAfter == -1 ? 0 : r.pointAfter);
        }
        TearDown();
    }
}

TEST_F(BadActorsTest, TwoDiceLandingInOneTickResolveTheRollOnce) {
    StartBadThing(BadThingDice);
    const int a = Die(30, 40, 2, 1), b = Die(60, 40, 5, 1);
    // The dice start at frames 2 and 5, and one step each brings both onto a face frame.
    // Subtracting DiceFirstFace - 1 per die turns frames into pips, so DiceFirstFace and
    // DiceFirstFace + 5 make 1 + 6 = 7.
    StepActor(a);
    StepActor(b);
    ASSERT_GE(Actors[a].shownFrame, DiceFirstFace);
    ASSERT_GE(Actors[b].shownFrame, DiceFirstFace);
    const int total = Actors[a].shownFrame + Actors[b].shownFrame - 2 * (DiceFirstFace - 1);
    // The second step records phase 2, stores the total and sets the die's delay to 24.
    StepActor(a);
    StepActor(b);
    EXPECT_EQ(BadThingActors.DicePhase, 2);
    EXPECT_EQ(BadThingActors.DiceTotal, total);
    EXPECT_EQ(Actors[a].delay, 24);
    const int8_t roaming = RoamingActors;
    // The first die's next step sends it away, which sets the phase to -1 and lowers RoamingActors
    // by one. The second die then resolves the roll exactly once.
    StepActor(a);
    EXPECT_EQ(BadThingActors.DicePhase, -1) << "the first sends itself away";
    EXPECT_EQ(RoamingActors, roaming - 1);
    StepActor(b);
    EXPECT_NE(BadThingActors.DicePhase, -1) << "the other resolved the roll";
    StepActor(b);
    StepActor(a);
    // A come-out roll ends the run only on 2 or 12.
    const bool over = total == 2 || total == 12;
    EXPECT_EQ(Running(BadThingDice), !over);
}

TEST_F(BadActorsTest, DiceBounceOffTheirRepellerStrictlyWithinReach) {
    SelectPlane(&view_, PlaneHeaven);
    // Two dice head (1, 1). The one 14 tiles from the repeller has both heading parts reversed,
    // and the one at 15 keeps its heading.
    PlaceSpecial(DiceRepeller, 60, 60);
    int x, y;
    AtDistance(DiceRepeller, 14, &x, &y);
    const int near = Die(x, y, 0, 9, 1, 1);
    StepActor(near);
    EXPECT_EQ(Actors[near].dx, -1);
    EXPECT_EQ(Actors[near].dy, -1);
    AtDistance(DiceRepeller, 15, &x, &y);
    const int far = Die(x, y, 0, 9, 1, 1);
    StepActor(far);
    EXPECT_EQ(Actors[far].dx, 1);
    EXPECT_EQ(Actors[far].dy, 1);
}

TEST_F(BadActorsTest, AThrowerWithoutRoomForDiceKeepsWaving) {
    StartBadThing(BadThingDice);
    const int t = BadThingActors.DiceThrower;
    // With no free slot left, each of the six steps plays the wave sound. The waiting frame is
    // never shown, and the Dice count stays at one.
    FillActorTable();
    Actors[t].state = 0;
    Actors[t].dx = 0;
    for (int i = 0; i < 6; ++i) StepActor(t);
    EXPECT_NE(Actors[t].shownFrame, ThrowerWaits);
    EXPECT_EQ(LiveActors(ActorDice), 1);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), SoundDiceWave), 6);
}

// ---------------------------------------------------------------- disco

TEST_F(BadActorsTest, TheDancerLeavingHellEndsTheDiscoAndBurnsOnlyOnTheMap) {
    struct Case {
        int x, dx;
        int burnt, kept;   // road tiles that burn / stay
    };
    // The first case has the dancer at column 95 heading right, burning the road at 97 and sparing
    // 99. The second has it at column 0 heading left, burning 0 and sparing 4. Both roads lie on
    // row 50.
    const Case cases[] = {{95, 1, 97, 99}, {0, -1, 0, 4}};
    for (const Case& c : cases) {
        SetUp();
        SelectPlane(&view_, PlaneHell);
        HarnessLayRoad(c.burnt, 50);
        HarnessLayRoad(c.kept, 50);
        RandomSetSeed(1);
        StartBadThing(BadThingDisco);
        ASSERT_TRUE(Running(BadThingDisco));
        int dancer = 0;
        for (int s = 1; s < ActorCount; ++s) {
            if (Actors[s].kind == ActorDisco && Actors[s].plane == PlaneHell) dancer = s;
        }
        ASSERT_NE(dancer, 0);
        for (int i = 0; i < 50 && Running(BadThingDisco); ++i) {
            Actor& a = Actors[dancer];
            // The position, heading and frame are reset before each step, so every step tries to
            // carry the dancer off the map.
            a.x = static_cast<int8_t>(c.x), a.y = 50, a.dx = static_cast<int8_t>(c.dx), a.dy = 0, a.shownFrame = 0;
            StepActor(dancer);
        }
        EXPECT_FALSE(Running(BadThingDisco)) << c.x;
        EXPECT_EQ(BadThingActors.DiscoCount, 0);
        EXPECT_TRUE(Shown("Vinnie the Disco Inferno guy has boogied out of Hell!"));
        EXPECT_EQ(GetGenus(c.burnt, 50), GenusLand) << "burnt";
        EXPECT_EQ(GetGenus(c.kept, 50), GenusRoad) << "out of its reach";
        // The ball fades out and leaves.
        int ball = 0;
        for (int s = 1; s < ActorCount; ++s) {
            if (Actors[s].kind == ActorDisco && Actors[s].plane == PlaneKarma) ball = s;
        }
        ASSERT_NE(ball, 0);
        // The Karma ball steps down one frame per step, from 7 to 4. The next step sends it off
        // with x + dx reaching column 124.
        Actors[ball].shownFrame = 7;
        for (int i = 0; i < 3; ++i) StepActor(ball);
        EXPECT_EQ(Actors[ball].shownFrame, 4);
        StepActor(ball);
        EXPECT_EQ(Actors[ball].dx, 124 - 49);
        TearDown();
    }
}

// ---------------------------------------------------------------- flocks

// A flock lives as long as one of its members does: a started flock counts
// its members, other actors and the other realm's flock do not count, and
// once the last member has flown off the map none is left.
TEST_F(BadActorsTest, AFlockCountsItsMembersUntilTheLastHasFlown) {
    RandomSetSeed(3);
    StartBadThing(BadThingBirds);
    ASSERT_TRUE(Running(BadThingBirds));
    const int birds = FlockMembersAlive(PlaneHeaven);
    EXPECT_EQ(birds, FlockSize);
    EXPECT_EQ(FlockMembersAlive(PlaneHell), 0);
    // The Die and the Bat, which are not Heaven's flock kind, must not change the count.
    Die(50, 50, 0, 0);
    MvSpawnActor(40, 40, ActorBat, 0, 1, 0, 1, 3, PlaneHeaven, 0, -1, 20, 1);   // not Heaven's kind
    EXPECT_EQ(FlockMembersAlive(PlaneHeaven), birds);
    EXPECT_EQ(FlockMembersAlive(PlaneKarma), 0);
    for (int slot = 1; slot < ActorCount; ++slot) {
        if (Actors[slot].kind == ActorBird) SendActorAway(slot);
    }
    // Two Heaven ticks after every Bird has been sent away, no member is left.
    Tick(PlaneHeaven);
    Tick(PlaneHeaven);
    EXPECT_EQ(FlockMembersAlive(PlaneHeaven), 0);
}

TEST_F(BadActorsTest, TheDancerTurnsBackFromItsRepeller) {
    SelectPlane(&view_, PlaneHell);
    PlaceSpecial(DiscoRepeller, 40, 40);
    int x, y;
    AtDistance(DiscoRepeller, 11, &x, &y);
    // The dancer is spawned 11 tiles from the repeller with state 3. A single step turns it and
    // sets CellAlert on the repeller's cell.
    const int d = MvSpawnActor(x, y, ActorDisco, 2, 0, 0, 1, 4, PlaneHell, 3, -1, 30, 1);
    StepActor(d);
    EXPECT_EQ(Actors[d].state, 4) << "heading 3 turned to 4";
    EXPECT_NE(*CellAt(40, 40) & CellAlert, 0u);
    // At distance 12 it dances on.
    AtDistance(DiscoRepeller, 12, &x, &y);
    const int e = MvSpawnActor(x, y, ActorDisco, 2, 0, 0, 1, 4, PlaneHell, 3, -1, 30, 1);
    for (int i = 0; i < 10; ++i) {
        // The position and frame are reset before each of ten steps, so the dancer stays 12 tiles
        // away and its state never changes.
        Actors[e].x = static_cast<int8_t>(x), Actors[e].y = static_cast<int8_t>(y), Actors[e].shownFrame = 2;
        StepActor(e);
        EXPECT_EQ(Actors[e].state, 3);
    }
}

}  // namespace
