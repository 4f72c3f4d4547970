// The interval timer and the clock chip: their rates over simulated time,
// the catch-up of ticks that came due, and the clock chip's flags.
#include "tests/dospc/pc_fixture.h"

namespace {

int gTicks;
int gTicksWithInterruptsOn;

// Handler for vector 8 that counts each tick, records whether interrupts were enabled while it
// ran, and writes 20h to port 20h to end the interrupt at the master controller before returning.
void CountTick(PcRegs*) {
    gTicks++;
    if (PcInterruptsEnabled()) gTicksWithInterruptsOn++;
    PcOut(0x20, 0x20);
}

class Timers : public PcTest {
protected:
    void SetUp() override {
        PcTest::SetUp();
        // The counters are globals, so each test starts them from zero after the fixture has set
        // up the PC.
        gTicks = gTicksWithInterruptsOn = 0;
    }
};

TEST_F(Timers, TicksArriveAtTheRateTheDivisorGives) {
    struct Case {
        uint16_t divisor;   // 0 stands for 65536
        uint32_t ms;
        int ticks;
    };
    // 1193180 / 19886 = 60.0010 Hz; 1193180 / 65536 = 18.2065 Hz.
    const Case cases[] = {
        {19886, 60000, 3600}, {19886, 1000000, 60001}, {0, 60000, 1092}, {11932, 1000, 99}, {1193, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divisor);
        // Each case resets the PC and the counter so that no tick or programming from the previous
        // case carries over.
        PcReset();
        gTicks = 0;
        SetVector(8, CountTick);
        ProgramPit(c.divisor);
        Advance(c.ms);
        EXPECT_EQ(gTicks, c.ticks);
    }
}

TEST_F(Timers, TheStartUpHandlerKeepsTheBiosTickCount) {
    Advance(60000);
    // With no handler installed, 60 s at 18.2065 Hz gives 1092.39, so exactly 1092 ticks are
    // counted and delivered.
    EXPECT_EQ(PcBiosTicks(), 1092u);
    EXPECT_EQ(PcDeliveredCount(8), 1092u);
}

TEST_F(Timers, ALongSleepCatchesUpEveryTickWithInterruptsOffInEach) {
    SetVector(8, CountTick);
    ProgramPit(19886);
    // 10 s at 60.001 Hz comes due as 600 ticks, and each one runs with interrupts disabled.
    PcSleep(10000);
    EXPECT_EQ(gTicks, 600);
    EXPECT_EQ(gTicksWithInterruptsOn, 0);
}

TEST_F(Timers, TicksDueWhileInterruptsAreOffComeWhenTheyAreOnAgain) {
    SetVector(8, CountTick);
    ProgramPit(19886);
    PcCli();
    Advance(1000);
    // A port read is not enough: while interrupts are off, the ticks that came due stay pending.
    PcIn(0x21);
    EXPECT_EQ(gTicks, 0);
    // Enabling interrupts delivers all 60 pending ticks at once.
    PcSti();
    EXPECT_EQ(gTicks, 60);
}

TEST_F(Timers, NoTickWithoutADeliveryPoint) {
    SetVector(8, CountTick);
    ProgramPit(19886);
    // Advancing host time alone reaches no delivery point; the ticks wait until PcService.
    HlAdvance(1000);
    EXPECT_EQ(gTicks, 0);
    PcService();
    EXPECT_EQ(gTicks, 60);
}

int gClockTicks;
int gPeriodicFlags;

void ClockTick(PcRegs*) {
    // Reading register C also clears its flags, as the flag test below shows; bit 40h is the
    // periodic flag.
    PcOut(0x70, 0x0C);
    if (PcIn(0x71) & 0x40) gPeriodicFlags++;
    gClockTicks++;
    // End-of-interrupt goes to the slave controller first, then to the master.
    PcOut(0xA0, 0x20);
    PcOut(0x20, 0x20);
}

void StartClockChip(int rate) {
    PcOut(0x70, 0x0A);
    const uint8_t a = PcIn(0x71);
    PcOut(0x70, 0x0A);
    // Keeps the upper nibble of register A and puts the rate in the low four bits.
    PcOut(0x71, uint8_t((a & 0xF0) | rate));
    PcOut(0x70, 0x0B);
    const uint8_t b = PcIn(0x71);
    PcOut(0x70, 0x0B);
    // Sets bit 40h in register B, which enables the periodic interrupt.
    PcOut(0x71, b | 0x40);
    // Clears bit 0 of the slave mask, which unmasks IRQ 8.
    PcOut(0xA1, PcIn(0xA1) & ~1);
}

TEST_F(Timers, TheClockChipInterruptsAt32768ShiftedByTheRate) {
    struct Case {
        int rate;
        uint32_t ms;
        int ticks;
    };
    // Rate r gives 32768 >> (r-1) Hz. For example, rate 15 gives 2 Hz, so 3 s yields 6 ticks, and
    // rate 1 gives 32768 Hz, so 10 ms yields 327 ticks.
    const Case cases[] = {{6, 1000, 1024}, {8, 1000, 256}, {3, 500, 4096}, {15, 3000, 6}, {1, 10, 327}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        PcReset();
        gClockTicks = gPeriodicFlags = 0;
        SetVector(0x70, ClockTick);
        StartClockChip(c.rate);
        Advance(c.ms);
        EXPECT_EQ(gClockTicks, c.ticks);
        EXPECT_EQ(gPeriodicFlags, c.ticks);
    }
}

TEST_F(Timers, ClockChipFlagsAreSetByPeriodsAndClearedByReadingC) {
    // Periodic flag without the interrupt enabled: set, no IRQ 8.
    PcOut(0x70, 0x0A);
    PcOut(0x71, 0x26);
    PcOut(0xA1, PcIn(0xA1) & ~1);
    Advance(10);
    PcOut(0x70, 0x0C);
    EXPECT_EQ(PcIn(0x71), 0x40);
    PcOut(0x70, 0x0C);
    // The first read of register C cleared the flag, so the second read returns zero.
    EXPECT_EQ(PcIn(0x71), 0x00);
    EXPECT_EQ(PcDeliveredCount(0x70), 0u);
    // With the interrupt enabled: both flags, and IRQ 8 reaches int 70h.
    PcOut(0x70, 0x0B);
    PcOut(0x71, 0x42);
    Advance(10);
    EXPECT_GT(PcDeliveredCount(0x70), 0u);
    PcOut(0x70, 0x0D);
    EXPECT_EQ(PcIn(0x71) & 0x80, 0x80);
}

TEST_F(Timers, IrqEightStaysSilentWhileMasked) {
    gClockTicks = 0;
    SetVector(0x70, ClockTick);
    StartClockChip(6);
    // Setting bit 0 of the slave mask masks IRQ 8 again.
    PcOut(0xA1, PcIn(0xA1) | 1);
    Advance(1000);
    EXPECT_EQ(gClockTicks, 0);
    PcOut(0xA1, PcIn(0xA1) & ~1);   // the folded request comes once
    EXPECT_EQ(gClockTicks, 1);
}

}  // namespace
