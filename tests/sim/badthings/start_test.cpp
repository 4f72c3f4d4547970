/*
 * Tests StartBadThing and the yearly random trigger, using the box texts and the ActiveBadThings
 * bits as evidence. A positive id is a manual start that refuses aloud, and a negative id is an
 * automatic start that refuses silently. Other rules checked here are the global option, the table
 * of running Bad Things that block a start, the free actor slots each one needs, the road each
 * realm needs, unknown ids, and a spawn whose stored slot holds a marker. Roads are laid in both
 * realms wherever the road rule would otherwise get in the way.
 */
#include "sim/badthings/bad_things.h"

#include <cstdint>

#include "sim/numbers/random.h"
#include "sim/year/realm_pass.h"
#include "tests/sim/badthings/bad_world.h"

namespace {

class StartTest : public BadWorld {
  protected:
    void RoadsInBothRealms() {
        for (int plane : {PlaneHell, PlaneHeaven}) {
            SelectPlane(&view_, plane);
            HarnessLayRoadLine(40, 40, 60, 40);
        }
    }
    // Leaves exactly `free` actor slots free.
    void LeaveFree(int free) {
        // Slots 1..free are emptied after the table is filled. Slot 0 is never counted as free: an
        // empty table reports ActorCount - 1.
        FillActorTable();
        for (int slot = 1; slot <= free; ++slot) Actors[slot].kind = 0, Actors[slot].plane = 0;
        ASSERT_EQ(MvCountFreeActors(), free);
    }
};

// Indexed by Bad Thing id; a blocked or short-of-slots start must show exactly this text.
const char* const RefusalTexts[BadThingIdCount] = {
    "The Birds of Paradise are currently unavailable!",
    "The Bats out of Hell are currently unavailable!",
    "Heaven's already got the Blues right now.",
    "Hell's already frozen enough right now.",
    "The Heaven Nose is running amok somewhere else right now.",
    "Heaven doesn't want to go to Hell in a Handbasket right now.",
    "The Paradise Pair of Dice don't wanna roll right now.",
    "Hell's scene isn't hip enough for the Disco Inferno right now.",
};

TEST_F(StartTest, WithTheOptionOffNothingShowsOrStarts) {
    RoadsInBothRealms();
    BadThingsOption = 0;
    // The range -9..9 covers manual, automatic and unknown ids; with the option at 0, none of them
    // may show a box, set a bit or take a slot.
    for (int id = -9; id <= 9; ++id) StartBadThing(id);
    EXPECT_TRUE(boxTitles_.empty());
    EXPECT_EQ(ActiveBadThings, 0);
    EXPECT_EQ(MvCountFreeActors(), ActorCount - 1);
}

TEST_F(StartTest, EachStartsAloneAndSetsOnlyItsBit) {
    for (int id = 0; id < BadThingIdCount; ++id) {
        // A fresh SetUp for each id keeps bits from an earlier id from blocking or adding to this
        // one.
        SetUp();
        RoadsInBothRealms();
        StartBadThing(id);
        EXPECT_EQ(ActiveBadThings, 1u << id) << "id " << id;
        ASSERT_EQ(boxTitles_.size(), 1u) << "id " << id;
        TearDown();
    }
}

// Every running Bad Thing that blocks a start, and one that does not.
TEST_F(StartTest, RunningBadThingsBlockTheirNeighbours) {
    // Bit b of blockers[id] means that a running Bad Thing b refuses id. For example, id 0 with
    // bit 4 running gives (0x71 >> 4) & 1 = 1, so it is blocked; with bit 1 it gives 0, so it
    // starts and the bits become 0x03.
    const uint8_t heaven = 0x71, hell = 0xB2;   // bits 0,4,5,6 and 1,4,5,7
    const uint8_t blockers[BadThingIdCount] = {heaven, hell, 0x04, 0x08, hell, heaven, heaven, hell};
    for (int id = 0; id < BadThingIdCount; ++id) {
        for (int bit = 0; bit < 8; ++bit) {
            SetUp();
            RoadsInBothRealms();
            ActiveBadThings = static_cast<uint8_t>(1u << bit);
            StartBadThing(id);
            const bool blocked = (blockers[id] >> bit) & 1;
            if (blocked) {
                EXPECT_EQ(ActiveBadThings, 1u << bit) << "id " << id << " bit " << bit;
                ASSERT_EQ(boxTexts_.size(), 1u);
                EXPECT_EQ(boxTexts_[0], RefusalTexts[id]) << "id " << id << " bit " << bit;
            } else {
                EXPECT_EQ(ActiveBadThings, (1u << bit) | (1u << id)) << "id " << id << " bit " << bit;
            }
            TearDown();
        }
    }
}

TEST_F(StartTest, FreeSlotThresholds) {
    struct Case {
        int id, free;
        bool starts;
    };
    // Ids 0, 1, 4, 5 and 7 need two free slots and id 6 needs four. Each pair checks one slot
    // short and then exactly enough.
    const Case cases[] = {
        {0, 1, false}, {0, 2, true}, {1, 1, false}, {1, 2, true}, {4, 1, false}, {4, 2, true},
        {5, 1, false}, {5, 2, true}, {7, 1, false}, {7, 2, true}, {6, 3, false}, {6, 4, true},
    };
    for (const Case& c : cases) {
        SetUp();
        LeaveFree(c.free);
        StartBadThing(c.id);
        EXPECT_EQ((ActiveBadThings >> c.id) & 1, c.starts ? 1 : 0) << "id " << c.id << " free " << c.free;
        if (!c.starts) {
            ASSERT_EQ(boxTexts_.size(), 1u);
            EXPECT_EQ(boxTexts_[0], RefusalTexts[c.id]);
        }
        TearDown();
    }
}

TEST_F(StartTest, NoRoadRefusesManualStartsAndPassesAutomaticOnesSilently) {
    // With no road in either realm, manual freeze and Blues starts each refuse aloud. The negative
    // ids that follow add no box and set no bit.
    StartBadThing(BadThingFreeze);
    StartBadThing(BadThingBlues);
    ASSERT_EQ(boxTexts_.size(), 2u);
    EXPECT_EQ(boxTexts_[0], "Your Hell is too tiny to freeze right now.");
    EXPECT_EQ(boxTexts_[1], "Your Heaven is incapable of getting the Blues right now.");
    StartBadThing(-BadThingFreeze);
    StartBadThing(-BadThingBlues);
    EXPECT_EQ(boxTexts_.size(), 2u);
    EXPECT_EQ(ActiveBadThings, 0);
    // A road in Hell alone: the freeze starts, the Blues still cannot.
    SelectPlane(&view_, PlaneHell);
    // One road in Hell is enough for the freeze, but Heaven still has none, so only BadFreeze is
    // set.
    HarnessLayRoad(10, 10);
    StartBadThing(-BadThingFreeze);
    StartBadThing(-BadThingBlues);
    EXPECT_EQ(ActiveBadThings, BadFreeze);
    EXPECT_TRUE(IsTileFrozen(10, 10)) << "the freeze starts on the road";
    EXPECT_EQ(boxTexts_.back(), "Hell is Freezing Over!");
}

TEST_F(StartTest, AutomaticStartsRefuseSilentlyButIdZeroRefusesAloud) {
    // A running Dice blocks the Handbasket (bit 6 of the Heaven mask), and an automatic request
    // for it must add no box.
    ActiveBadThings = 1u << BadThingDice;
    StartBadThing(-BadThingHandbasket);
    EXPECT_TRUE(boxTexts_.empty());
    StartBadThing(-BadThingBirds);   // -0 is 0: a manual start
    ASSERT_EQ(boxTexts_.size(), 1u);
    EXPECT_EQ(boxTexts_[0], RefusalTexts[BadThingBirds]);
}

// The yearly trigger's starts are automatic whatever the id, the Birds of
// Paradise's 0 too: a start that cannot happen passes without the refusal
// meant for the player's request, and the game is not held by a box.
TEST_F(StartTest, TheYearlyTriggersBirdsOfParadiseNeverRefusesAloud) {
    Difficulty = DifficultyHard;
    RandomBadThingMask = 1u << BadThingBirds;
    ActiveBadThings = 1u << BadThingDice;   // the Birds are blocked
    RandomSetSeed(5);
    for (int year = 0; year < 2000; ++year) {
        // Resetting QuietYears before every tick forces a draw on each of the 2000 years, and the
        // mask only ever yields the blocked Birds.
        QuietYears = 100000;   // every year a draw
        RandomBadThingTick();
    }
    EXPECT_TRUE(boxTexts_.empty()) << boxTexts_.front();
    EXPECT_EQ(ActiveBadThings, 1u << BadThingDice);
    // The second argument picks a silent automatic start when true and a refusal shown to the
    // player when false, whatever the id.
    StartBadThingAs(BadThingBirds, true);
    EXPECT_TRUE(boxTexts_.empty());
    StartBadThingAs(BadThingBirds, false);
    ASSERT_EQ(boxTexts_.size(), 1u);
    EXPECT_EQ(boxTexts_[0], RefusalTexts[BadThingBirds]) << "the player's own request is refused aloud";
    // Unblocked, the trigger starts them with their start message.
    ActiveBadThings = 0;
    QuietYears = 100000;
    // With the blocker gone, one forced draw is enough to start the Birds and show their start
    // message.
    RandomBadThingTick();
    EXPECT_EQ(ActiveBadThings, 1u << BadThingBirds);
    EXPECT_EQ(boxTexts_.back(), "The Birds of Paradise are flying over Heaven!");
}

TEST_F(StartTest, UnknownIdsAlwaysRefuse) {
    // Negative unknown ids refuse aloud as well, so all seven requests add a box with the same
    // text.
    for (int id : {8, 9, 100, -8, -42, INT32_MIN, INT32_MAX}) StartBadThing(id);
    ASSERT_EQ(boxTexts_.size(), 7u);
    for (const std::string& t : boxTexts_) EXPECT_EQ(t, "This is an unknown disaster!");
    EXPECT_EQ(ActiveBadThings, 0);
}

TEST_F(StartTest, ASpawnThatFailsLeavesNoBit) {
    // The slots are counted before the spawn; a thrower slot from a damaged
    // file that holds a marker is not steered but replaced.
    BadThingActors.DiceThrower = static_cast<uint8_t>(MvSpawnActor(-1, -1, ActorMarker, 35, 0, 0, 99, 1,
                                                                    ActorPlaneParked, 0, -1, 2, 1));
    // The marker's slot is kept so the test can show that the start spawns a new thrower elsewhere
    // and leaves this actor unmoved.
    const int marker = BadThingActors.DiceThrower;
    StartBadThing(BadThingDice);
    EXPECT_EQ(ActiveBadThings, 1u << BadThingDice);
    EXPECT_NE(BadThingActors.DiceThrower, marker);
    EXPECT_EQ(Actors[marker].kind, ActorMarker);
    EXPECT_EQ(Actors[marker].dx, 0) << "the marker is not walked";
}

TEST_F(StartTest, RandomTriggerWaitsForQuietYearsAndDrawsOnlyFromTheMask) {
    Difficulty = DifficultyHard;
    RandomBadThingMask = 1u << BadThingDisco;
    QuietYears = 0;
    RandomSetSeed(3);
    int years = 0;
    // The 400-year cap ends the loop if the trigger never fires.
    while (ActiveBadThings == 0 && years < 400) {
        RandomBadThingTick();
        ++years;
    }
    EXPECT_EQ(ActiveBadThings, 1u << BadThingDisco);
    EXPECT_GT(years, 50) << "Hard waits at least 50 quiet years";
    // A start resets the quiet count to zero.
    EXPECT_EQ(QuietYears, 0u);
    // A mask with none of the eight ids (a damaged file) never draws.
    ActiveBadThings = 0;
    // 0xFF00 has none of the eight low bits, so the tick only counts another quiet year, taking
    // 100000 to 100001.
    RandomBadThingMask = 0xFF00;
    QuietYears = 100000;
    RandomBadThingTick();
    EXPECT_EQ(ActiveBadThings, 0);
    EXPECT_EQ(QuietYears, 100001u);
}

}  // namespace
