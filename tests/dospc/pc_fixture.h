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
        PcPoke32(at + PcRmEdi, block->edi);
        PcPoke32(at + PcRmEsi, block->esi);
        PcPoke32(at + PcRmEbp, block->ebp);
        PcPoke32(at + PcRmEbx, block->ebx);
        PcPoke32(at + PcRmEdx, block->edx);
        PcPoke32(at + PcRmEcx, block->ecx);
        PcPoke32(at + PcRmEax, block->eax);
        PcPoke16(at + PcRmFlags, block->flags);
        PcPoke16(at + PcRmEs, block->es);
        PcPoke16(at + PcRmDs, block->ds);
        PcRegs r = {};
        r.eax = 0x0300;
        r.ebx = uint32_t(number);
        r.edi = at;
        PcInt(0x31, &r);
        block->edi = PcPeek32(at + PcRmEdi);
        block->esi = PcPeek32(at + PcRmEsi);
        block->ebp = PcPeek32(at + PcRmEbp);
        block->ebx = PcPeek32(at + PcRmEbx);
        block->edx = PcPeek32(at + PcRmEdx);
        block->ecx = PcPeek32(at + PcRmEcx);
        block->eax = PcPeek32(at + PcRmEax);
        block->flags = PcPeek16(at + PcRmFlags);
        block->es = PcPeek16(at + PcRmEs);
        block->ds = PcPeek16(at + PcRmDs);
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
