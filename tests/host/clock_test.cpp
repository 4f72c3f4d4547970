// The virtual clock and the periodic callback.
#include <gtest/gtest.h>

#include <vector>

#include "host/headless.h"

namespace {

std::vector<uint32_t> calls;   // the clock seen by each periodic call
void Periodic() { calls.push_back(HostTicks()); }

class Clock : public ::testing::Test {
protected:
    void SetUp() override {
        HlReset();
        calls.clear();
    }
};

// One call is due for each multiple of 16 passed, however the time is split into steps. For
// example, 10+6+16+1 reaches 33, passing 16 and 32, so two calls. Likewise 48+1 passes 16, 32 and
// 48, so three calls.
TEST_F(Clock, CallbackRunsOncePerPeriodBoundaryPassed) {
    const struct {
        std::vector<uint32_t> steps;
        size_t calls;
        uint32_t time;
    } cases[] = {
        {{15}, 0, 15},          {{16}, 1, 16},      {{100}, 6, 100},   {{10, 10, 10}, 1, 30},
        {{10, 6, 16, 1}, 2, 33}, {{0, 0}, 0, 0},    {{48, 1}, 3, 49},
    };
    for (const auto& c : cases) {
        // Each case resets, so its periods count from time 0.
        HlReset();
        calls.clear();
        ASSERT_EQ(HostStartPeriodic(16, Periodic), 0);
        for (uint32_t step : c.steps) HlAdvance(step);
        EXPECT_EQ(calls.size(), c.calls) << "after " << c.steps.size() << " steps to " << c.time;
        EXPECT_EQ(HostTicks(), c.time);
    }
}

TEST_F(Clock, CallbackSeesTheClockAtEachBoundary) {
    HlSetTime(1000);
    ASSERT_EQ(HostStartPeriodic(16, Periodic), 0);
    HlAdvance(50);
    // Within the single advance of 50, each call sees the clock at its own boundary, not at the
    // end.
    EXPECT_EQ(calls, (std::vector<uint32_t>{1016, 1032, 1048}));
    EXPECT_EQ(HlTime(), 1050u);
}

TEST_F(Clock, SleepAdvancesTheClockAndRunsTheCallback) {
    ASSERT_EQ(HostStartPeriodic(16, Periodic), 0);
    // 40 ms passes 16 and 32. The next 10 reach 50 and pass 48, making three calls in all.
    HostSleep(40);
    HostSleep(10);
    EXPECT_EQ(HostTicks(), 50u);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Clock, SetTimeRunsNothingAndRestartsThePeriod) {
    ASSERT_EQ(HostStartPeriodic(16, Periodic), 0);
    HlAdvance(10);
    // The 10 ms already run are dropped, so the next call is due 16 ms after 5000.
    HlSetTime(5000);
    EXPECT_TRUE(calls.empty());
    HlAdvance(15);
    EXPECT_TRUE(calls.empty());
    HlAdvance(1);
    EXPECT_EQ(calls, (std::vector<uint32_t>{5016}));
}

TEST_F(Clock, TheClockWrapsAfter32Bits) {
    HlSetTime(0xFFFFFFF0u);
    ASSERT_EQ(HostStartPeriodic(16, Periodic), 0);
    // 0xFFFFFFF0 plus 16 wraps to 0 and plus 32 gives 0x10. Both are boundaries, and the clock
    // ends at 0x18.
    HlAdvance(40);
    EXPECT_EQ(HostTicks(), 0x18u);
    EXPECT_EQ(calls, (std::vector<uint32_t>{0, 0x10}));
}

TEST_F(Clock, StartAndStop) {
    // A zero period or a null callback is refused with -1 and nothing starts.
    EXPECT_EQ(HostStartPeriodic(0, Periodic), -1);
    EXPECT_EQ(HostStartPeriodic(16, nullptr), -1);
    EXPECT_EQ(HlPeriodicRunning(), 0);
    ASSERT_EQ(HostStartPeriodic(16, Periodic), 0);
    EXPECT_EQ(HostStartPeriodic(16, Periodic), -1) << "there is one periodic callback";
    EXPECT_EQ(HlPeriodicRunning(), 1);
    HlAdvance(16);
    HostStopPeriodic();
    HlAdvance(100);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(HlPeriodicRunning(), 0);
    // A reset also sets the clock back to 0.
    HlReset();
    EXPECT_EQ(HostTicks(), 0u);
}

}  // namespace
