// The mouse driver (int 33h). The host's pointer moves become motion
// counts in mickeys (one per pixel), kept as cumulative 16-bit counts
// that wrap; each move or button change is one event, delivered through
// IRQ 12 to the driver's handler, which calls the program's event routine
// when the event's condition is in the routine's mask. The event routine
// gets AX = condition bits (1 move, 2/4 left down/up, 8/16 right down/up,
// 32/64 middle down/up), BX = buttons, CX, DX = the driver's position
// (clamped to its ranges), SI, DI = the cumulative horizontal and vertical
// mickeys.
#include <utility>

#include "dospc/pc_internal.h"
#include "host/host.h"

namespace {

struct Event {
    uint16_t condition, buttons;
    int16_t x, y, mickeyX, mickeyY;
};

struct Mouse {
    bool present = true;
    int hostX = 0, hostY = 0;
    bool hostKnown = false;
    int x = 0, y = 0;
    int minX = 0, maxX = 639, minY = 0, maxY = 199;
    uint16_t buttons = 0;
    int16_t mickeyX = 0, mickeyY = 0;
    uint16_t mask = 0;
    uint32_t routine = 0;   // code address, 0 = none
    Event queue[64];
    int head = 0, count = 0;
    bool current = false;   // an event was raised and not yet handled
    Event raised;
};

Mouse g;

int Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

void Queue(uint16_t condition) {
    if (g.count == 64) return;
    g.queue[(g.head + g.count) % 64] = {condition, g.buttons, int16_t(g.x), int16_t(g.y), g.mickeyX,
                                        g.mickeyY};
    g.count++;
}

// The driver's IRQ 12 handler: one event to the program's routine.
void DriverInterrupt(PcRegs*) {
    if (g.current) {
        g.current = false;
        PcCode routine = PcCodeAt(g.routine);
        if (routine && (g.raised.condition & g.mask)) {
            PcRegs r = {};
            r.eax = g.raised.condition;
            r.ebx = g.raised.buttons;
            r.ecx = uint16_t(g.raised.x);
            r.edx = uint16_t(g.raised.y);
            r.esi = uint16_t(g.raised.mickeyX);
            r.edi = uint16_t(g.raised.mickeyY);
            routine(&r);
        }
    }
    PcOut(0xA0, 0x20);
    PcOut(0x20, 0x20);
}

}  // namespace

void PcMouseReset() {
    g = Mouse{};
    PcSetVector(0x74, PcCodeAddress(DriverInterrupt));
}

void PcSetMousePresent(int present) { g.present = present != 0; }

void PcHostMouse(int type, int button, int x, int y) {
    if (!g.present) return;
    if (!g.hostKnown) {
        g.hostKnown = true;
        g.hostX = x;
        g.hostY = y;
    }
    uint16_t condition = 0;
    const int dx = x - g.hostX, dy = y - g.hostY;
    g.hostX = x;
    g.hostY = y;
    if (dx || dy) {
        g.mickeyX = int16_t(uint16_t(g.mickeyX) + uint16_t(dx));
        g.mickeyY = int16_t(uint16_t(g.mickeyY) + uint16_t(dy));
        g.x = Clamp(g.x + dx, g.minX, g.maxX);
        g.y = Clamp(g.y + dy, g.minY, g.maxY);
        condition |= 1;
    }
    const int shift = button == 1 ? 1 : button == 2 ? 3 : button == 4 ? 5 : -1;
    if (type == HostEvButtonDown && shift > 0 && !(g.buttons & button)) {
        g.buttons |= uint16_t(button);
        condition |= uint16_t(1 << shift);
    } else if (type == HostEvButtonUp && shift > 0 && (g.buttons & button)) {
        g.buttons &= uint16_t(~button);
        condition |= uint16_t(1 << (shift + 1));
    }
    if (condition) Queue(condition);
}

void PcMouseRefill() {
    if (g.count == 0 || g.current || PcIrqBusy(12)) return;
    g.raised = g.queue[g.head];
    g.head = (g.head + 1) % 64;
    g.count--;
    g.current = true;
    PcRaiseIrq(12);
}

int PcMouseDriver(PcRegs* regs, bool real) {
    const uint16_t service = uint16_t(regs->eax);
    if (!g.present) {   // no driver: the reset answers 0, nothing else happens
        if (service == 0) regs->eax &= 0xFFFF0000u;
        return 0;
    }
    switch (service) {
    case 0x00: {   // reset: AX = FFFFh installed, BX = buttons
        g.x = 320;
        g.y = 100;
        g.minX = 0, g.maxX = 639, g.minY = 0, g.maxY = 199;
        g.mickeyX = g.mickeyY = 0;
        g.buttons = 0;
        g.mask = 0;
        g.routine = 0;
        g.count = 0;
        g.current = false;
        regs->eax = (regs->eax & 0xFFFF0000u) | 0xFFFF;
        regs->ebx = (regs->ebx & 0xFFFF0000u) | 3;
        return 0;
    }
    case 0x03:   // position and buttons
        regs->ebx = g.buttons;
        regs->ecx = uint16_t(g.x);
        regs->edx = uint16_t(g.y);
        return 0;
    case 0x07:   // horizontal range CX..DX
    case 0x08: { // vertical range
        int low = int16_t(regs->ecx), high = int16_t(regs->edx);
        if (low > high) std::swap(low, high);
        if (service == 7) g.minX = low, g.maxX = high, g.x = Clamp(g.x, low, high);
        else g.minY = low, g.maxY = high, g.y = Clamp(g.y, low, high);
        return 0;
    }
    case 0x0C:   // set the event routine
        g.mask = uint16_t(regs->ecx);
        g.routine = PcRegsAddress(regs, regs->es, regs->edx, real);
        return 0;
    case 0x14: { // exchange event routines: the previous mask and routine come back
        const uint16_t mask = g.mask;
        const uint32_t routine = g.routine;
        g.mask = uint16_t(regs->ecx);
        g.routine = PcRegsAddress(regs, regs->es, regs->edx, real);
        regs->ecx = mask;
        regs->edx = routine;
        regs->es = 0;
        return 0;
    }
    }
    return 0;
}

// The mouse's record on the PC's table.
namespace {

const PcStateRecord MouseRecords[] = {
    PC_RECORD(g),
};

}  // namespace

const PcPartReset PcMousePart = PC_PART("mouse", [](uint32_t) { PcMouseReset(); }, MouseRecords, 0);
