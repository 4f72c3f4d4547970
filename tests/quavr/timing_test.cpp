// The interrupt routine: its period, its 60 Hz ticks, the host's handler and
// the guard against running twice at once.
#include "quavr/engine/time.h"
#include "quavr/engine/utilities.h"
#include "tests/quavr/engine_harness.h"

namespace {

// The handlers below are lambdas without captures, so they count through these file-level
// variables, and each test that uses them sets them to zero first.
int HostCalls;
int NestedCalls;

// Values outside -12..12 move by whole octaves of 12 until they fall inside, and the bounds
// themselves stay put. For example, 100 loses eight octaves (96) and becomes 4, while 24 loses one
// and becomes 12.
TEST(Utilities, FoldOctaves) {
    struct Case {
        int32_t value, folded;
    } cases[] = {{15, 3}, {-25, -1}, {12, 12}, {-12, -12}, {13, 1}, {24, 12}, {-24, -12}, {0, 0}, {100, 4}, {-100, -4}};
    for (const Case& c : cases) EXPECT_EQ(c.folded, FoldOctaves(c.value, -12, 12)) << c.value;
}

// Per the table, with id 0 a hook of 128 gives -1 and is cleared to 0, and any other hook gives 0.
// With another id, a matching hook gives 0 and is cleared; a hook that does not match gives -1 and
// is left as it was.
TEST(Utilities, JumpHookTest) {
    struct Case {
        int32_t hook, id, result, hookAfter;
    } cases[] = {{0, 0, 0, 0},   {128, 0, -1, 0}, {5, 0, 0, 5},   {3, 3, 0, 0},
                 {0, 3, -1, 0},  {128, 3, -1, 128}, {4, 3, -1, 4}, {128, 128, 0, 0}};
    for (const Case& c : cases) {
        int32_t hook = c.hook;
        EXPECT_EQ(c.result, JumpHookTest(&hook, c.id)) << c.hook << " " << c.id;
        EXPECT_EQ(c.hookAfter, hook) << c.hook << " " << c.id;
    }
    int32_t hook = 128;
    EXPECT_EQ(-1, JumpHookTest(&hook, 0));   // once
    EXPECT_EQ(0, JumpHookTest(&hook, 0));    // then taken again
}

using Timing = EngineTest;

// Ticks are counted against a whole second: 60 × 16666 = 999960 microseconds, which is 40 short of
// 1000000. The 60th tick therefore waits for the 61st interrupt.
TEST_F(Timing, TicksCountSixtyHertzOfInterruptTime) {
    ASSERT_EQ(48, engine.Init());
    EXPECT_EQ(16666, TcUsecPerInt());
    engine.Interrupt(60);   // 999960 microseconds
    EXPECT_EQ(59, engine.data.tickCount);
    engine.Interrupt();
    EXPECT_EQ(60, engine.data.tickCount);
}

// At 50000 microseconds a call, 30 interrupts (499980) give 9 calls, because the 10th is due at
// 500000. Three more interrupts reach 549978 while paused, and the 10th call is made.
TEST_F(Timing, TheHostHandlerRunsAtItsOwnPeriod) {
    HostCalls = 0;
    engine.data.hostIntHandler = [] { HostCalls++; };
    engine.data.hostIntUsecCount = 50000;
    ASSERT_EQ(48, engine.Init());
    engine.Interrupt(30);   // 499980 microseconds
    EXPECT_EQ(9, HostCalls);
    engine.Command(QvOpcodePause);
    engine.Interrupt(3);
    EXPECT_EQ(10, HostCalls);   // it runs while paused too
}

// The nested TcIntHandler call must leave tickCount as it was. After the outer pass ends, intFlag
// is back to 0.
TEST_F(Timing, ACallThatArrivesWhileTheWorkRunsReturnsAtOnce) {
    HostCalls = 0;
    NestedCalls = 0;
    engine.data.hostIntHandler = [] {
        HostCalls++;
        int32_t ticks = CurrentHarness->data.tickCount;
        TcIntHandler();   // arrives while the interrupt work runs
        if (CurrentHarness->data.tickCount != ticks) NestedCalls++;
    };
    engine.data.hostIntUsecCount = 16666;
    ASSERT_EQ(48, engine.Init());
    engine.Interrupt(60);
    EXPECT_EQ(60, HostCalls);
    EXPECT_EQ(0, NestedCalls);
    EXPECT_EQ(59, engine.data.tickCount);   // the nested calls were not counted
    EXPECT_EQ(0, Time.intFlag.load());
}

// Initialization still returns 48 here, but it prints the message and sets no interrupt routine.
TEST_F(Timing, WithoutAPeriodNobodyCallsTheInterrupt) {
    engine.Init(8, true);
    QvCommand(QvOpcodeTerminate);
    engine.data.interruptRoutine = nullptr;
    engine.data.usecPerInt = 0;
    EXPECT_EQ(48, QvCommand(QvOpcodeInitialize, reinterpret_cast<QvWord>(&engine.data)));
    EXPECT_TRUE(engine.Printed("TcStartInts: Who owns timer?"));
    EXPECT_EQ(nullptr, engine.data.interruptRoutine);
}

// A call before Init and the saved routine called after Terminate must both leave the test driver
// with nothing handed out.
TEST_F(Timing, TheInterruptDoesNothingBeforeStartOrAfterStop) {
    TcIntHandler();
    ASSERT_EQ(48, engine.Init());
    QvHostFunc routine = engine.data.interruptRoutine;
    QvCommand(QvOpcodeTerminate);
    routine();
    EXPECT_EQ(0, TestDriver.handedOut);
}

}  // namespace
