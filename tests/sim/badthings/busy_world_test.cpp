// The busy world on Hard for 300 years with every Bad Thing in the random
// trigger's mask. The trigger waits at least 50 quiet years on Hard and
// draws one id at a time, so in 300 years it starts a handful of them; the
// run therefore also tries, every 10 years, an automatic start of the next
// id that has not happened yet (as a scenario would; the start rules may
// still refuse it silently).
// Every year end the harness checks the soul census and the money.
#include <gtest/gtest.h>

#include <cstring>

#include "sim/badthings/bad_things.h"
#include "sim/badthings/doom.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/world/world_scalars.h"
#include "sim/year/passes.h"
#include "sim/year/realm_pass.h"
#include "tests/sim/harness/sim_harness.h"

namespace {

const char* const StartTitles[BadThingIdCount] = {
    "Trouble in Paradise!", "Hellzapoppin!", "Heaven's got a Problem!", "Brrrrrr!",
    "Proboscis Problems",   "Tsk, tsk, tsk...", "Snake Eyes...", "Burn Baby, Burn...",
};
const char* const EndTexts[BadThingIdCount] = {
    "The Birds of Paradise have flown the coop!",
    "The Bats Out Of Hell have fluttered away!",
    "The natural perkiness of Heaven has chased the Blues away!",
    "Hell has thawed out!",
    "The Heaven Nose has run away!",
    "The Hell in a Handbasket has flown off towards greener pastures!",
    "The Paradise Pair of Dice have crapped out!",
    "Vinnie the Disco Inferno guy has boogied out of Hell!",
};

struct Tally {
    int started[BadThingIdCount] = {};
    int ended[BadThingIdCount] = {};
    int byTrigger = 0;
    bool inTrigger = false;
    uint8_t runningAtEnd = 0;
};
Tally* Counting = nullptr;

int RecordBox(const char* title, const char* text, const char*, uint32_t) {
    for (int id = 0; id < BadThingIdCount; ++id) {
        if (title != nullptr && std::strcmp(title, StartTitles[id]) == 0) {
            ++Counting->started[id];
            if (Counting->inTrigger) ++Counting->byTrigger;
        }
        if (text != nullptr && std::strcmp(text, EndTexts[id]) == 0) ++Counting->ended[id];
    }
    return 1;
}

void CountedTrigger() {
    Counting->inTrigger = true;
    RandomBadThingTick();
    Counting->inTrigger = false;
}

uint64_t RunHard(uint32_t seed, int years, Tally* tally, int* failedYearEnds) {
    SimHarness h;
    HarnessStart(h, 50000000);
    RandomSetSeed(seed);
    HarnessBuildGrowingWorld(h);
    h.keepRecords = false;
    Difficulty = DifficultyHard;
    RandomBadThingMask = 0xFF;
    Counting = tally;
    SimDialogs.messageBox = RecordBox;
    SimPasses.randomBadThingTick = CountedTrigger;
    int next = 0;
    for (int year = 1; year <= years; ++year) {
        if (!HarnessRunYear(1)) {
            ADD_FAILURE() << "year " << year << " did not end";
            break;
        }
        while (next < BadThingIdCount && tally->started[next] > 0) ++next;
        if (year % 10 == 0 && next < BadThingIdCount) StartBadThing(-next);
    }
    *failedYearEnds = h.failedYearEnds;
    const uint64_t hash = HarnessWorldHash();
    tally->runningAtEnd = ActiveBadThings;
    Counting = nullptr;
    HarnessStop();
    return hash;
}

TEST(BadThingsBusyWorld, ThreeHundredHardYearsWithEveryBadThing) {
    Tally first, second;
    int failedFirst = 0, failedSecond = 0;
    const uint64_t a = RunHard(17, 300, &first, &failedFirst);
    EXPECT_EQ(failedFirst, 0) << "the soul census and the money held every year";
    for (int id = 0; id < BadThingIdCount; ++id) {
        EXPECT_GE(first.started[id], 1) << "Bad Thing " << id << " happened";
        EXPECT_GE(first.ended[id] + ((first.runningAtEnd >> id) & 1), first.started[id]) << "and ended";
    }
    EXPECT_GE(first.byTrigger, 1) << "the random trigger started some";
    const uint64_t b = RunHard(17, 300, &second, &failedSecond);
    EXPECT_EQ(a, b) << "one seed, one world";
    EXPECT_EQ(std::memcmp(first.started, second.started, sizeof first.started), 0);
}

}  // namespace
