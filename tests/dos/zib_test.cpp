// The DOS support routines: the exit-handler table, messages and the
// profiler on the clock chip.
#include "dos/zib.h"

#include <string>

#include "tests/dospc/pc_fixture.h"

namespace {

// Letters appended by the exit handlers, in the order they ran.
std::string gOrder;
std::string gPrinted;

class Zib : public PcTest {
protected:
    void SetUp() override {
        PcTest::SetUp();
        // Reset both before and after each test, so one test's registrations do not reach the next
        // test's count or output table.
        ZibReset();
        gOrder.clear();
        gPrinted.clear();
    }
    void TearDown() override {
        ZibReset();
        PcTest::TearDown();
    }
    // Runs fn as a program whose end goes through PcExit; the exit status.
    static int RunProgram(void (*fn)()) {
        int status = -1;
        // HlRunTrapped takes a plain function and a void pointer, so the lambda, which captures
        // nothing, casts the pointer back to fn and calls it; the test expects 1, meaning the run
        // ended through PcExit.
        const int ended = HlRunTrapped([](void* f) { reinterpret_cast<void (*)()>(f)(); },
                                       reinterpret_cast<void*>(fn), &status);
        EXPECT_EQ(ended, 1);
        return status;
    }
};

TEST_F(Zib, ExitHandlersRunLastRegisteredFirst) {
    RunProgram([] {
        ZibAtExit([] { gOrder += 'A'; });
        ZibAtExit([] { gOrder += 'B'; });
        ZibAtExit([] { gOrder += 'C'; });
        PcExit(0);
    });
    // Registered A, B, C, so last-first gives "CBA".
    EXPECT_EQ(gOrder, "CBA");
    EXPECT_EQ(ZibAtExitCount(), 3);
}

TEST_F(Zib, TheThirtySecondRegistrationEndsTheProgramWithItsText) {
    // The first field is the status the fatal end is expected to use (7); the last field receives
    // the message text.
    static const ZibOutput output = {7, nullptr, nullptr, [](const char* t) { gPrinted += t; }};
    const int status = RunProgram([] {
        ZibInitialize(&output);   // the first registration: the message flusher
        // With the flusher as the first registration, these thirty bring the table to 31 entries,
        // and each returns 0.
        for (int i = 0; i < 30; i++) EXPECT_EQ(ZibAtExit([] { gOrder += 'x'; }), 0);
        ZibAtExit([] { gOrder += 'y'; });   // the 32nd
        gOrder += "not reached";
    });
    // The 30 handlers ran at the fatal end, but 'y' and the "not reached" text did not.
    EXPECT_EQ(status, 7);
    EXPECT_EQ(gOrder, std::string(30, 'x'));
    EXPECT_EQ(gPrinted, "ZibAtExit: Too many registered atexit()'s\n");
}

TEST_F(Zib, AFatalReportWithoutATableStillEndsTheProgram) {
    EXPECT_NE(RunProgram([] { ZibFatal("gone %d\n", 1); }), 0);
}

TEST_F(Zib, TracesAndErrorsGoToTheTableAndLeaveNoTextBehind) {
    ZibTrace("silent %d", 1);
    EXPECT_STREQ(ZibMessage(), "");
    static const ZibOutput output = {0, [](const char* t) { gPrinted += std::string("T:") + t; },
                                     [](const char* t) { gPrinted += std::string("E:") + t; }, nullptr};
    // ZibSetOutput returns the table it replaces, here none.
    EXPECT_EQ(ZibSetOutput(&output), nullptr);
    ZibTrace("a%d", 1);
    ZibError("b%s", "2");
    EXPECT_EQ(gPrinted, "T:a1E:b2");
    EXPECT_STREQ(ZibMessage(), "");
    EXPECT_EQ(ZibGetOutput(), &output);
}

TEST_F(Zib, MemoryGoesThroughTheHooks) {
    static int allocs, frees;
    allocs = frees = 0;
    EXPECT_EQ(ZibMalloc(10), nullptr);
    static char block[16];
    ZibSetMemory([](size_t) -> void* { allocs++; return block; }, [](void*) { frees++; });
    EXPECT_EQ(ZibMalloc(10), block);
    ZibFree(block);
    EXPECT_EQ(allocs, 1);
    EXPECT_EQ(frees, 1);
}

TEST_F(Zib, TheProfilerCountsClockTicksAtItsRate) {
    struct Case {
        int resolution;
        int rateCode;
        uint32_t ms;
    };
    // Rate code 8 ticks at 256 Hz, so 100 ticks take about 391 ms; code 6 ticks at 1024 Hz, so
    // they take about 98 ms.
    const Case cases[] = {{0, 8, 391}, {2, 6, 98}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution);
        PcReset();
        // Keep vector 70h as it was before the start, to check that the stop puts it back.
        const uint32_t vector70 = [] {
            PcRegs r = {};
            r.eax = 0x3570;
            PcInt(0x21, &r);
            return r.ebx;
        }();
        ASSERT_EQ(ZibProf_Start(c.resolution), 1);
        EXPECT_EQ(ZibProfRateCode(), c.rateCode);
        EXPECT_EQ(ZibProf_Start(c.resolution), 0);   // the clock is in use
        // Bit 0 of the second interrupt controller's mask (IRQ 8) is clear while profiling and set
        // again after the stop.
        EXPECT_EQ(PcIn(0xA1) & 1, 0);
        const uint32_t before = PcDeliveredCount(0x70);
        Advance(c.ms);
        const uint32_t ticks = PcDeliveredCount(0x70) - before;
        EXPECT_EQ(ticks, 100u);
        // Each tick counts 2000 * 2^(code-1); for code 8 that is 256000 per tick, so 25,600,000 in
        // all.
        EXPECT_EQ(ZibProf_Stop(), ticks * 2000u * (1u << (c.rateCode - 1)));
        EXPECT_EQ(PcIn(0xA1) & 1, 1);
        PcRegs r = {};
        r.eax = 0x3570;
        PcInt(0x21, &r);
        EXPECT_EQ(r.ebx, vector70);
        EXPECT_EQ(ZibProf_Stop(), 0u);
    }
}

TEST_F(Zib, PausedTicksCountToo) {
    ASSERT_EQ(ZibProf_Start(0), 1);
    // 195 + 196 = 391 ms, which is 100 ticks at code 8 with the paused span included.
    Advance(195);
    ZibProf_Pause();
    Advance(196);
    ZibProf_Resume();
    EXPECT_EQ(ZibProf_Stop(), 100u * 256000u);
}

TEST_F(Zib, ABadResolutionKeepsThePreviousRate) {
    ASSERT_EQ(ZibProf_Start(2), 1);
    ZibProf_Stop();
    // Resolution 9 is accepted, but the rate code stays 6 from the previous start.
    ASSERT_EQ(ZibProf_Start(9), 1);
    EXPECT_EQ(ZibProfRateCode(), 6);
    ZibProf_Stop();
}

}  // namespace
