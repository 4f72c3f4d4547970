// The idle passes of the platform's waits: a pass whose pump delivered
// nothing sleeps until the earliest time a module hook is due, at most the
// wait's limit and SysIdleFrameMs, at least 1 ms; a pass that delivered
// something (a host event, a posted event) does not sleep, nor one whose
// pump ended the wait; and the hooks' due times.
#include "platform/app/idle_pump.h"

#include "platform/display/palette_effects.h"
#include "tests/platform/windows/window_test_support.h"

namespace {

constexpr int32_t kNote = 40000;   // a private message
uint32_t FakeDue = SysNothingDue;
int Services = 0;
uint32_t Due() { return FakeDue; }
int NoService() {
    ++Services;
    return 0;
}
intptr_t FakeOwner() { return reinterpret_cast<intptr_t>(&FakeDue); }

class IdlePumpTest : public wintest::WindowTest {
protected:
    void SetUp() override {
        wintest::WindowTest::SetUp();
        FakeDue = SysNothingDue;
        ASSERT_EQ(SysRegisterHook(FakeOwner(), nullptr, nullptr, nullptr, NoService), 0);
        ASSERT_EQ(SysSetHookDue(FakeOwner(), Due), 0);
    }
    void TearDown() override {
        SysUnregisterHook(FakeOwner());
        wintest::WindowTest::TearDown();
    }
    // The clock's move over one idle pass with a limit of its own (a wait
    // with a deadline); *found gets what its pump found.
    static uint32_t Slept(uint32_t limit, int* found = nullptr) {
        const uint32_t before = HlTime();
        const int f = SysPumpFindsInput();
        if (f == 0) SysSleepToNextFrame(limit);
        if (found != nullptr) *found = f;
        return HlTime() - before;
    }
};

TEST(IdlePumpSteps, AServiceStepsOnceMoreThanItsPeriodHasPassed) {
    const struct {
        uint32_t now, last, period, expected;
    } cases[] = {
        {100, 100, 10, 11}, {105, 100, 10, 6}, {110, 100, 10, 1}, {111, 100, 10, 0},
        {5000, 100, 10, 0}, {5, 0xFFFFFFFBu, 10, 1},   // across the clock's wrap
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SysMsToStep(c.now, c.last, c.period), c.expected) << c.now << " after " << c.last;
    }
}

TEST_F(IdlePumpTest, APassThatFindsNothingSleepsUntilTheEarliestDueAtMostItsLimitAndAFrame) {
    const struct {
        uint32_t due, limit, slept;
    } cases[] = {
        {SysNothingDue, SysIdleFrameMs, SysIdleFrameMs},
        {SysNothingDue, 1000, SysIdleFrameMs},   // the frame bounds every sleep
        {55, 1000, SysIdleFrameMs},
        {7, SysIdleFrameMs, 7},                  // a hook's step comes first
        {7, 3, 3},                               // the wait's own deadline first
        {0, SysIdleFrameMs, 1},                  // due now: the least sleep
        {SysNothingDue, 0, 1},
    };
    Settle();
    for (const auto& c : cases) {
        FakeDue = c.due;
        int found = -1;
        EXPECT_EQ(Slept(c.limit, &found), c.slept) << "due " << c.due << ", limit " << c.limit;
        EXPECT_EQ(found, 0);
        EXPECT_EQ(SysMsToNextFrame(c.limit), c.slept == 1 ? std::min(c.due, c.limit) : c.slept);
    }
}

TEST_F(IdlePumpTest, APassThatDeliversSomethingDoesNotSleep) {
    Window* w = Make("w", nullptr, Rect{0, 99, 0, 99}, 30);
    WnActivate(w);
    Settle();
    const struct {
        const char* name;
        void (*give)(Window* w);
    } cases[] = {
        {"a key", [](Window*) { HlPressKey('A'); }},
        {"a pointer move", [](Window*) { HlMouseMove(50, 60); }},
        {"a posted event", [](Window* w) { WnPostEvent(w, w, kNote, 1, 2); }},
    };
    for (const auto& c : cases) {
        c.give(w);
        int passes = 0, found = 1;
        // Everything given is delivered without a sleep; then the pass sleeps.
        while (found != 0 && passes < 20) {
            const uint32_t slept = Slept(SysIdleFrameMs, &found);
            if (found != 0) {
                EXPECT_EQ(slept, 0u) << c.name;
            }
            ++passes;
        }
        EXPECT_GT(passes, 1) << c.name << ": nothing was delivered";
        EXPECT_EQ(found, 0) << c.name;
    }
}

TEST_F(IdlePumpTest, AWaitPassesWhileItHoldsAndSleepsNotAfterThePassThatEndedIt) {
    Settle();
    FakeDue = 25;
    Services = 0;
    const int sleeps = HlSleepCount();
    const uint32_t before = HlTime();
    // The hook's third service ends the wait: two passes sleep, the third not.
    SysIdleWhile([] { return Services < 3; });
    EXPECT_EQ(Services, 3);
    EXPECT_EQ(HlSleepCount() - sleeps, 2);
    EXPECT_EQ(HlTime() - before, 2 * 25u);
    // A wait that does not hold runs no pass.
    SysIdleWhile([] { return false; });
    EXPECT_EQ(Services, 3);
}

TEST_F(IdlePumpTest, ThePaletteCyclingIsDueAtItsNextStepOnlyWhileARangeCycles) {
    EXPECT_EQ(PfCycleDue(), SysNothingDue) << "no range";
    ASSERT_EQ(PfSetCycle(0, 20, 4, 1), 0);
    PfStartCycle(0);
    PfStartAllCycles();
    HlAdvance(PfStepMs + 1);
    PumpMessages();   // a step now: the next is a whole step away
    EXPECT_EQ(PfCycleDue(), uint32_t(PfStepMs) + 1);
    HlAdvance(40);
    EXPECT_EQ(PfCycleDue(), uint32_t(PfStepMs) + 1 - 40);
    EXPECT_EQ(SysMsToHooksDue(), uint32_t(PfStepMs) + 1 - 40);
    PfStopAllCycles();
    EXPECT_EQ(PfCycleDue(), SysNothingDue);
}

}  // namespace
