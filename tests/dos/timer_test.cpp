// The DOS timer on the simulated PC: client rates, the millisecond clock,
// the BIOS chain, the slot table's limits, restarts, one-shots and locks.
#include "dos/timer.h"

#include <vector>

#include "tests/dospc/pc_fixture.h"

namespace {

std::vector<int> gCalls;   // slot numbers, in call order

void Record(int slot, intptr_t) { gCalls.push_back(slot); }

int CallsOf(int slot) {
    int n = 0;
    for (int s : gCalls) n += s == slot;
    return n;
}

class DosTimer : public PcTest {
protected:
    void SetUp() override {
        PcTest::SetUp();
        gCalls.clear();
        ASSERT_EQ(TmInitialize(), 0);
    }
    void TearDown() override {
        TmShutdown();
        PcTest::TearDown();
    }
    // Lets `ticks` ticks of the 60 Hz timer pass (1193180 / 19886 Hz).
    static void Ticks(int ticks) {
        const uint32_t before = TmGetTicks();
        while (TmGetTicks() - before < uint32_t(ticks)) Advance(1);
        ASSERT_EQ(TmGetTicks() - before, uint32_t(ticks));
    }
};

TEST_F(DosTimer, AClientIsCalledAsOftenAsItsRateFitsTheTicks) {
    struct Case {
        int rate;
        int ticks;
        int calls;
    };
    const Case cases[] = {{60, 10, 10}, {120, 10, 20}, {30, 10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        gCalls.clear();
        const int slot = TmAddTimer(Record, c.rate);
        ASSERT_GE(slot, 1);
        Ticks(c.ticks);
        EXPECT_EQ(CallsOf(slot), c.calls);
        TmRemoveTimer(slot);
    }
}

TEST_F(DosTimer, TheMillisecondClockIsTicksTimesFiftyThirds) {
    // The clock counts from the program's first start; from a tick count
    // divisible by 3 the thirds come out whole.
    while (TmGetTicks() % 3 != 0) Ticks(1);
    const uint32_t start = TmGetMilliseconds();
    Ticks(3);
    EXPECT_EQ(TmGetMilliseconds() - start, 50u);
    Ticks(60);
    EXPECT_EQ(TmGetMilliseconds() - start, 1050u);
    Ticks(1);
    EXPECT_EQ(TmGetMilliseconds() - start, 1066u);
}

TEST_F(DosTimer, ThePreviousHandlerGetsTenOrElevenOfEveryThirtySixTicks) {
    for (int window = 0; window < 20; window++) {
        const uint32_t bios = PcBiosTicks();
        Ticks(36);
        const uint32_t chained = PcBiosTicks() - bios;
        EXPECT_TRUE(chained == 10 || chained == 11) << "window " << window << ": " << chained;
    }
}

TEST_F(DosTimer, NineteenClientsFitAndATwentiethGetsNothing) {
    for (int i = 1; i <= 19; i++) EXPECT_EQ(TmAddTimer(Record, 60), i);
    EXPECT_EQ(TmAddTimer(Record, 60), 0);
    TmRemoveTimer(7);
    EXPECT_EQ(TmAddTimer(Record, 60), 7);
}

TEST_F(DosTimer, SlotsOutsideTheClientRangeAreNotRemoved) {
    const int slot = TmAddTimer(Record, 60);
    TmRemoveTimer(0);
    TmRemoveTimer(20);
    TmRemoveTimer(-1);
    Ticks(2);
    EXPECT_EQ(CallsOf(slot), 2);
    EXPECT_EQ(TmSlot(0)->period, uint32_t(TmBiosPeriod));
}

TEST_F(DosTimer, ARestartDropsEveryClientAndTheBiosRateComesBackBetween) {
    const int slot = TmAddTimer(Record, 60);
    TmShutdown();
    const uint32_t ticks = TmGetTicks();
    const uint32_t bios = PcBiosTicks();
    Advance(1000);
    EXPECT_EQ(TmGetTicks(), ticks);          // the clock stands while stopped
    EXPECT_EQ(PcBiosTicks() - bios, 18u);    // the BIOS's own 18.2 Hz
    TmInitialize();
    Ticks(5);
    EXPECT_EQ(CallsOf(slot), 0);
}

TEST_F(DosTimer, AOneShotRunsOnceAndAFirstPassClientNeedsNoStack) {
    const int once = TmAddTimerEx(Record, TmDivisor * 2, TimerOneShot, 0);
    const int first = TmAddTimerEx(Record, TmDivisor, TimerFirstPass, 0);
    EXPECT_NE(TmSlot(once)->stack, 0u);
    EXPECT_EQ(TmSlot(first)->stack, 0u);
    Ticks(6);
    EXPECT_EQ(CallsOf(once), 1);
    EXPECT_EQ(TmSlot(once)->period, 0u);
    EXPECT_EQ(CallsOf(first), 6);
    // First pass before second: the first-pass client comes first in a tick.
    ASSERT_GE(gCalls.size(), 3u);
    EXPECT_EQ(gCalls[1], first);
    EXPECT_EQ(gCalls[2], once);
}

TEST_F(DosTimer, HeldTicksRunNoClientButTheClockGoesOn) {
    const int slot = TmAddTimer(Record, 60);
    TmHold();
    Ticks(4);
    TmRelease();
    EXPECT_EQ(CallsOf(slot), 0);
    Ticks(1);
    // The held ticks' counts were not gathered: one call for one tick.
    EXPECT_EQ(CallsOf(slot), 1);
}

TEST_F(DosTimer, HandlerDataAndStacksAreLockedWhileTheTimerRuns) {
    const int locks = PcLockCount();
    EXPECT_GE(locks, 2);
    const int slot = TmAddTimer(Record, 60);
    EXPECT_TRUE(PcIsLocked(TmSlot(slot)->stack, TmStackBytes));
    EXPECT_EQ(PcLockCount(), locks + 1);
    TmRemoveTimer(slot);
    EXPECT_EQ(PcLockCount(), locks);
    TmShutdown();
    EXPECT_EQ(PcLockCount(), 0);
    EXPECT_EQ(PcUnbalancedUnlocks(), 0);
    TmInitialize();
}

TEST_F(DosTimer, TheTimerRunsAtSixtyHertzFromTheInterrupt) {
    // The clock keeps counting across a restart of the timer (the game's
    // deadlines rely on it): count this second's ticks from where it stood.
    const uint32_t ticks = TmGetTicks(), count = TmGetCount();
    Advance(1000);
    EXPECT_EQ(TmGetDivisor(), uint32_t(TmDivisor));
    EXPECT_EQ(PcDeliveredCount(8), TmGetTicks() - ticks);
    EXPECT_NEAR(double(TmGetTicks() - ticks), 60.0, 1.0);
    EXPECT_EQ(TmGetCount() - count, (TmGetTicks() - ticks) * uint32_t(TmDivisor));
}

}  // namespace
