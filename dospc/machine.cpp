// The machine as a whole: reset, the port and software-interrupt
// dispatchers, the delivery points and the end of the program.
#include <cstdio>
#include <cstring>

#include "dospc/pc_internal.h"
#include "dospc/pc_layouts.h"
#include "host/host.h"

namespace {

struct Machine {
    PcExitFn exitHook = nullptr;
    bool exiting = false;
};

Machine g;

}  // namespace

// The parts in the order the PC comes up: the machine, its memory, the
// interrupts the others' vectors go into, then the devices and the DOS.
const PcPartReset* const PcParts[] = {
    &PcMachinePart, &PcMemoryPart, &PcInterruptsPart, &PcTimersPart, &PcKeyboardPart, &PcMousePart, &PcVbePart,
    &PcVideoPart,   &PcDpmiPart,   &PcDosPart,        &PcFilesPart,  &PcSoundPart,    &PcSpawnPart,
};
const int PcPartCount = int(sizeof PcParts / sizeof PcParts[0]);

// A part that holds nothing starts from zeros, padding included (its reset
// reads nothing; the table's test compares bytes), then takes its power-on
// values; the VBE's row, before the video's, only clears what the video's
// reset then fills.
void PcReset(uint32_t bytes) {
    for (const PcPartReset* part : PcParts) {
        if (!part->holds) {
            for (int i = 0; i < part->count; ++i) std::memset(part->records[i].state, 0, part->records[i].size);
        }
        if (part->reset) part->reset(bytes);
    }
}

uint8_t PcIn(uint16_t port) {
    uint8_t value = 0xFF;
    switch (port) {
    case 0x20: case 0x21: case 0xA0: case 0xA1: value = PcPicIn(port); break;
    case 0x40: case 0x43: value = PcPitIn(port); break;
    case 0x60: value = PcKeyboardData(); break;
    case 0x70: case 0x71: value = PcRtcIn(port); break;
    case 0x3C7: case 0x3C8: case 0x3C9: case 0x3DA: value = PcVgaIn(port); break;
    }
    PcCatchUp();
    return value;
}

void PcOut(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x20: case 0x21: case 0xA0: case 0xA1: PcPicOut(port, value); break;
    case 0x40: case 0x43: PcPitOut(port, value); break;
    case 0x70: case 0x71: PcRtcOut(port, value); break;
    case 0x3C7: case 0x3C8: case 0x3C9: PcVgaOut(port, value); break;
    }
    PcCatchUp();
}

int PcInt(int number, PcRegs* regs) {
    switch (number) {
    case 0x10: return PcVideoBios(regs, false);
    case 0x16: return PcBiosKeyboard(regs);
    case 0x21: return PcDos(regs, false);
    case 0x31: return PcDpmi(regs);
    case 0x33: return PcMouseDriver(regs, false);
    }
    return -1;
}

void PcService() {
    PcTakeHostInput(false);
    PcCatchUp();
}

void PcPump() {
    PcTakeHostInput(true);
    PcCatchUp();
    PcShowScreen();
}

void PcSleep(uint32_t ms) {
    HostSleep(ms);
    PcService();
}

int PcTerminationRequested() { return HostTerminationRequested() ? 1 : 0; }
void PcCatchTermination() { HostCatchTermination(); }
void PcFailWritesPastSizeLimit() { HostFailWritesPastSizeLimit(); }

uint32_t PcBiosTicks() { return PcPeek32(PcBiosTickCount); }

// The address of a service's buffer: flat in protected mode, segment:offset
// in a real-mode interrupt.
uint32_t PcRegsAddress(const PcRegs*, uint16_t segment, uint32_t offset, bool real) {
    return real ? uint32_t(segment) * 16 + (offset & 0xFFFF) : offset;
}

void PcSetError(PcRegs* regs, uint16_t code) {
    regs->eax = (regs->eax & 0xFFFF0000u) | code;
    regs->flags |= PcCarry;
}

void PcClearCarry(PcRegs* regs) { regs->flags &= uint16_t(~PcCarry); }

PcExitFn PcSetExitHook(PcExitFn hook) {
    const PcExitFn previous = g.exitHook;
    g.exitHook = hook;
    return previous;
}

void PcExit(int status) {
    // The hook runs once, even when it ends the program again itself.
    if (!g.exiting) {
        g.exiting = true;
        if (g.exitHook) g.exitHook();
    }
    std::fflush(stdout);
    HostExit(status);
}

// The machine's record on the PC's table: no exit hook, not exiting.
namespace {

const PcStateRecord MachineRecords[] = {
    PC_RECORD(g),
};

}  // namespace

const PcPartReset PcMachinePart = PC_PART("machine", [](uint32_t) { g = Machine{}; }, MachineRecords, 0);
