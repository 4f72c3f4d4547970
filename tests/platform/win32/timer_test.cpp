// The timer service, driven by the headless host's virtual clock: every 16 ms
// of HlAdvance is one call of the periodic callback.
#include <vector>

#include "platform/timer/timer.h"
#include "tests/platform/win32/platform_test_support.h"

namespace {

std::vector<int> Runs;          // the timer call during which each run happened
std::vector<intptr_t> Users;
int CallNumber = 0;

void Count(int, intptr_t user) {
    Runs.push_back(CallNumber);
    Users.push_back(user);
}

void RemoveSelf(int slot, intptr_t) {
    Runs.push_back(CallNumber);
    TmRemoveTimer(slot);
}

class TimerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Runs.clear();
        Users.clear();
        CallNumber = 0;
        TmResetSlots();
        TmInitialize();
    }
    void TearDown() override {
        TmShutdown();
        HeadlessTest::TearDown();
    }
    // Advances the clock by whole timer calls, numbering them from 1.
    void Calls(int n) {
        for (int i = 0; i < n; ++i) {
            ++CallNumber;
            HlAdvance(16);
        }
    }
};

TEST_F(TimerTest, StartsThePeriodicCallbackAndStopsIt) {
    EXPECT_EQ(HlPeriodicRunning(), 1);
    TmShutdown();
    EXPECT_EQ(HlPeriodicRunning(), 0);
    TmInitialize();   // for TearDown
}

TEST_F(TimerTest, SixtyHertzRunsOnEveryCall) {
    int slot = TmAddTimer(Count, 60);
    ASSERT_EQ(slot, 1);
    EXPECT_EQ(TimerSlots[slot].interval.load(), 16u);
    Calls(5);
    EXPECT_EQ(Runs, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(TimerTest, ThirtyHertzRunsOnEveryOtherCallFromTheThird) {
    int slot = TmAddTimer(Count, 30);
    EXPECT_EQ(TimerSlots[slot].interval.load(), 33u);
    Calls(8);
    EXPECT_EQ(Runs, (std::vector<int>{3, 5, 7}));
}

TEST_F(TimerTest, AOneShotRunsOnceOnTheThirdCallAndKeepsItsSlot) {
    int slot = TmAllocSlot(Count, 40, TimerOneShot, 1234);
    ASSERT_NE(slot, 0);
    Calls(10);
    EXPECT_EQ(Runs, (std::vector<int>{3}));
    EXPECT_EQ(Users, (std::vector<intptr_t>{1234}));
    EXPECT_EQ(TimerSlots[slot].interval.load(), 0u);
    EXPECT_NE(TimerSlots[slot].callback.load(), nullptr);
    EXPECT_EQ(TmAddTimer(Count, 60), slot + 1);   // the slot stays taken until removed
    TmRemoveTimer(slot);
    EXPECT_EQ(TimerSlots[slot].callback.load(), nullptr);
}

TEST_F(TimerTest, NineteenSlotsAndNoMore) {
    for (int i = 1; i < TimerSlotCount; ++i) EXPECT_EQ(TmAddTimer(Count, 10), i);
    EXPECT_EQ(TmAddTimer(Count, 10), 0);
    TmRemoveTimer(7);
    EXPECT_EQ(TmAddTimer(Count, 10), 7);
    EXPECT_EQ(TmAddTimer(Count, 0), 0);   // no rate, no slot
}

TEST_F(TimerTest, RemovingOutsideTheSlotsIsIgnored) {
    int slot = TmAddTimer(Count, 60);
    EXPECT_EQ(TmRemoveTimer(0), 0);
    EXPECT_EQ(TmRemoveTimer(TimerSlotCount), 0);
    EXPECT_EQ(TmRemoveTimer(-3), 0);
    Calls(1);
    EXPECT_EQ(Runs.size(), 1u);
    EXPECT_NE(TimerSlots[slot].callback.load(), nullptr);
}

TEST_F(TimerTest, ALateTimerCatchesUpAllWholeIntervals) {
    TmAllocSlot(Count, 10, 0, 0);
    Calls(1);   // 16 ms: one run, 6 left
    Calls(1);   // 22 ms: two runs, 2 left
    EXPECT_EQ(Runs, (std::vector<int>{1, 2, 2}));
}

TEST_F(TimerTest, PausedSlotsAccumulateAndCatchUp) {
    int slot = TmAllocSlot(Count, 16, TimerPaused, 0);
    Calls(3);
    EXPECT_TRUE(Runs.empty());
    TimerSlots[slot].flags.store(0);
    Calls(1);
    EXPECT_EQ(Runs, (std::vector<int>{4, 4, 4, 4}));
}

TEST_F(TimerTest, FirstPassSlotsRunBeforeTheOthers) {
    std::vector<int> order;
    static std::vector<int>* Order;
    Order = &order;
    TmAllocSlot([](int slot, intptr_t) { Order->push_back(slot); }, 16, 0, 0);
    TmAllocSlot([](int slot, intptr_t) { Order->push_back(slot); }, 16, TimerFirstPass, 0);
    Calls(1);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST_F(TimerTest, ACallbackMayRemoveItsOwnSlot) {
    int slot = TmAddTimer(RemoveSelf, 60);
    Calls(3);
    EXPECT_EQ(Runs, (std::vector<int>{1}));
    EXPECT_EQ(TimerSlots[slot].callback.load(), nullptr);
}

TEST_F(TimerTest, NothingRunsAfterShutdownEvenIfACallArrives) {
    TmAddTimer(Count, 60);
    Calls(1);
    TmShutdown();
    TmCallback();   // a call still delivered by the timer thread
    Calls(3);
    EXPECT_EQ(Runs, (std::vector<int>{1}));
    TmInitialize();
}

// Running another program stops and restarts the timer: a slot added once
// (the sound engine's) must go on running; only a program's start clears.
TEST_F(TimerTest, SlotsSurviveARestartAndClearAtAProgramsStart) {
    int slot = TmAddTimer(Count, 60);
    TmShutdown();
    TmInitialize();
    EXPECT_NE(TimerSlots[slot].callback.load(), nullptr);
    Calls(2);
    EXPECT_EQ(Runs, (std::vector<int>{1, 2}));
    TmShutdown();
    TmResetSlots();
    TmInitialize();
    EXPECT_EQ(TimerSlots[slot].callback.load(), nullptr);
    Calls(2);
    EXPECT_EQ(Runs.size(), 2u);
}

TEST_F(TimerTest, NestedStartsStopOnlyAtTheLastStop) {
    TmStart();
    TmStop();
    EXPECT_EQ(HlPeriodicRunning(), 1);
    TmStop();
    EXPECT_EQ(HlPeriodicRunning(), 0);
    TmStart();
}

}  // namespace
