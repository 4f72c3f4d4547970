// The interrupt controllers: masks, end-of-interrupt and priority.
#include "tests/dospc/pc_fixture.h"

namespace {

int gTicks;
bool gSendEoi;

void Tick(PcRegs*) {
    gTicks++;
    if (gSendEoi) PcOut(0x20, 0x20);
}

class Pic : public PcTest {
protected:
    void SetUp() override {
        PcTest::SetUp();
        gTicks = 0;
        gSendEoi = true;
        SetVector(8, Tick);
        ProgramPit(19886);
    }
};

TEST_F(Pic, AMaskedIrqIsHeldAsOneRequestUntilUnmasked) {
    PcOut(0x21, PcIn(0x21) | 1);
    Advance(1000);
    EXPECT_EQ(gTicks, 0);
    EXPECT_EQ(PcIn(0x20) & 1, 1);   // the request register shows it
    PcOut(0x21, PcIn(0x21) & ~1);
    EXPECT_EQ(gTicks, 1);
    Advance(1000);
    EXPECT_EQ(gTicks, 61);
}

TEST_F(Pic, WithoutEndOfInterruptNoFurtherTickIsDelivered) {
    gSendEoi = false;
    Advance(1000);
    EXPECT_EQ(gTicks, 1);
    PcOut(0x20, 0x0B);   // read the in-service register
    EXPECT_EQ(PcIn(0x20) & 1, 1);
    PcOut(0x20, 0x0A);
    gSendEoi = true;
    PcOut(0x20, 0x20);   // the main line ends it: the held request comes
    EXPECT_EQ(gTicks, 2);
}

TEST_F(Pic, ASurplusEndOfInterruptIsHarmless) {
    for (int i = 0; i < 3; i++) PcOut(0x20, 0x20);
    PcOut(0xA0, 0x20);
    Advance(1000);
    EXPECT_EQ(gTicks, 60);
    // A surplus one while a slave IRQ is in service leaves the master's
    // IRQ 0 alone too: ticks keep coming.
    PcOut(0x20, 0x20);
    Advance(1000);
    EXPECT_EQ(gTicks, 120);
}

TEST_F(Pic, AnIrqInServiceHoldsBackLowerPriorityOnesOnly) {
    // IRQ 1 (keyboard) raised while IRQ 0 is in service waits for its EOI.
    static int order[8];
    static int count;
    count = 0;
    SetVector(8, [](PcRegs*) {
        order[count++] = 0;
        HlKeyDown('A');
        PcService();   // the key arrives inside the tick: held back
        order[count++] = 10;
        PcOut(0x20, 0x20);
    });
    SetVector(9, [](PcRegs*) {
        PcIn(0x60);
        order[count++] = 1;
        PcOut(0x20, 0x20);
    });
    HlAdvance(17);
    PcService();
    ASSERT_GE(count, 3);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 10);
    EXPECT_EQ(order[2], 1);
}

TEST_F(Pic, TheSlaveReachesTheCpuThroughIrqTwo) {
    PcOut(0xA1, PcIn(0xA1) & ~1);
    PcOut(0x70, 0x0B);
    PcOut(0x71, 0x42);
    PcOut(0x21, PcIn(0x21) | 4);   // cascade masked: nothing of the slave passes
    Advance(100);
    EXPECT_EQ(PcDeliveredCount(0x70), 0u);
    PcOut(0x21, PcIn(0x21) & ~4);
    EXPECT_EQ(PcDeliveredCount(0x70), 1u);
}

}  // namespace
