// A freshly reset machine on a freshly reset headless host, and the calls
// the tests make of it the way a DOS program makes them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "dospc/pc_layouts.h"
#include "host/headless.h"

class PcTest : public ::testing::Test {
protected:
    void SetUp() override {
        HlReset();
        HlSetFailureHook([](const char* what) { ADD_FAILURE() << what; });
        PcReset();
    }
    void TearDown() override {
        PcReset();
        HlReset();
    }

    static PcRegs Call(int number, uint32_t eax, uint32_t ebx = 0, uint32_t ecx = 0, uint32_t edx = 0) {
        PcRegs r = {};
        r.eax = eax;
        r.ebx = ebx;
        r.ecx = ecx;
        r.edx = edx;
        EXPECT_EQ(PcInt(number, &r), 0);
        return r;
    }
    // A real-mode interrupt through DPMI 0300h with the register block in
    // low memory below DOS's blocks; the block's registers come back in
    // `block`.
    static bool RealInt(int number, PcRegs* block) {
        const uint32_t at = 0x600;
        PcWriteRealModeBlock(at, block);
        PcRegs r = {};
        r.eax = 0x0300;
        r.ebx = uint32_t(number);
        r.edi = at;
        PcInt(0x31, &r);
        PcReadRealModeBlock(at, block);
        return !(r.flags & PcCarry);
    }
    // Installs a protected-mode handler (DOS 25h through the extender).
    static void SetVector(int vector, PcCode code) {
        PcRegs r = {};
        r.eax = 0x2500 | uint32_t(vector);
        r.edx = PcCodeAddress(code);
        PcInt(0x21, &r);
    }
    static void ProgramPit(uint16_t divisor) {
        PcOut(0x43, 0x36);
        PcOut(0x40, uint8_t(divisor));
        PcOut(0x40, uint8_t(divisor >> 8));
    }
    // Lets simulated time pass, then a delivery point.
    static void Advance(uint32_t ms) {
        HlAdvance(ms);
        PcService();
    }
};
