// The interrupt flag, the two interrupt controllers and delivery. IRQ 0-7
// reach vectors 8-0Fh through the master, IRQ 8-15 vectors 70h-77h through
// the slave on the master's IRQ 2. A handler runs with interrupts off and
// in service until it sends an end-of-interrupt; one runs at a time.
#include "dospc/pc_internal.h"
#include "dospc/pc_layouts.h"

namespace {

struct Controller {
    uint8_t request = 0, mask = 0, service = 0;
    bool readService = false;   // OCW3: port reads the in-service register
};

struct Interrupts {
    bool enabled = true;
    int running = 0;            // handlers running (0 or 1)
    Controller master, slave;
    uint32_t vectors[256];      // protected-mode vectors: code addresses
    uint32_t delivered[256];
};

Interrupts g;

// The start-up handlers of the BIOS for IRQs nobody claimed.
void UnclaimedMaster(PcRegs*) { PcOut(0x20, 0x20); }
void UnclaimedSlave(PcRegs*) {
    PcOut(0xA0, 0x20);
    PcOut(0x20, 0x20);
}
void Iret(PcRegs*) {}

// The start-up int 8: the BIOS tick count, then its own end-of-interrupt.
void BiosTick(PcRegs*) {
    PcPoke32(PcBiosTickCount, PcPeek32(PcBiosTickCount) + 1);
    PcOut(0x20, 0x20);
}

// Highest priority first: the lowest bit of a controller.
int LowestBit(uint8_t bits) {
    for (int i = 0; i < 8; i++)
        if (bits & (1 << i)) return i;
    return -1;
}

// The IRQ the controllers would pass on now, or -1: requested, not masked,
// and above everything in service.
int NextIrq() {
    const int masterService = LowestBit(g.master.service);
    uint8_t masterRequest = g.master.request & ~g.master.mask;
    const int slaveIrq = LowestBit(g.slave.request & ~g.slave.mask);
    const int slaveService = LowestBit(g.slave.service);
    if (slaveIrq >= 0 && (slaveService < 0 || slaveIrq < slaveService)) masterRequest |= 1 << 2;
    const int irq = LowestBit(masterRequest & ~g.master.mask);
    if (irq < 0 || (masterService >= 0 && irq >= masterService)) return -1;
    return irq == 2 && slaveIrq >= 0 ? 8 + slaveIrq : irq == 2 ? -1 : irq;
}

void Run(int vector) {
    g.delivered[vector]++;
    PcCode code = PcCodeAt(g.vectors[vector]);
    const bool wasEnabled = g.enabled;
    g.enabled = false;
    g.running++;
    PcRegs scratch = {};
    if (code) code(&scratch);
    g.running--;
    g.enabled = wasEnabled;
}

void EndOfInterrupt(Controller* c, uint8_t command) {
    if ((command & 0xE0) == 0x20) {   // non-specific: the highest in service
        const int bit = LowestBit(c->service);
        if (bit >= 0) c->service &= uint8_t(~(1 << bit));
    } else if ((command & 0xE0) == 0x60) {   // specific
        c->service &= uint8_t(~(1 << (command & 7)));
    }
}

}  // namespace

void PcInterruptsReset() {
    g = Interrupts{};
    g.master.mask = 0xB8;   // IRQ 0, 1, 2 and 6 open, as the BIOS leaves them
    g.slave.mask = 0xEF;    // IRQ 12 (mouse) open, IRQ 8 (clock chip) masked
    const uint32_t iret = PcCodeAddress(Iret);
    for (int v = 0; v < 256; v++) g.vectors[v] = iret;
    for (int v = 8; v < 16; v++) g.vectors[v] = PcCodeAddress(UnclaimedMaster);
    for (int v = 0x70; v < 0x78; v++) g.vectors[v] = PcCodeAddress(UnclaimedSlave);
    g.vectors[8] = PcCodeAddress(BiosTick);
    // The real-mode table at 0: BIOS entry points in the ROM segment.
    for (int v = 0; v < 256; v++) {
        PcPoke16(uint32_t(v) * 4, uint16_t(0xFF00 + v));
        PcPoke16(uint32_t(v) * 4 + 2, 0xF000);
    }
}

void PcCli() { g.enabled = false; }
void PcSti() {
    g.enabled = true;
    PcCatchUp();
}
int PcInterruptsEnabled() { return g.enabled ? 1 : 0; }
int PcCanDeliver() { return g.enabled && g.running == 0 ? 1 : 0; }

void PcRaiseIrq(int irq) {
    if (irq < 8) g.master.request |= uint8_t(1 << irq);
    else g.slave.request |= uint8_t(1 << (irq - 8));
}

int PcIrqBusy(int irq) {
    const Controller& c = irq < 8 ? g.master : g.slave;
    const uint8_t bit = uint8_t(1 << (irq & 7));
    return (c.request | c.service) & bit ? 1 : 0;
}

void PcDeliver() {
    for (;;) {
        if (!PcCanDeliver()) return;
        PcKeyboardRefill();
        PcMouseRefill();
        const int irq = NextIrq();
        if (irq < 0) return;
        if (irq < 8) {
            g.master.request &= uint8_t(~(1 << irq));
            g.master.service |= uint8_t(1 << irq);
            Run(8 + irq);
        } else {
            g.slave.request &= uint8_t(~(1 << (irq - 8)));
            g.slave.service |= uint8_t(1 << (irq - 8));
            g.master.service |= 1 << 2;
            Run(0x70 + irq - 8);
        }
    }
}

void PcChain(uint32_t codeAddress) {
    PcCode code = PcCodeAt(codeAddress);
    if (!code) return;
    const bool wasEnabled = g.enabled;
    g.enabled = false;
    PcRegs scratch = {};
    code(&scratch);
    g.enabled = wasEnabled;
}

uint32_t PcGetVector(int vector) { return g.vectors[vector & 0xFF]; }
void PcSetVector(int vector, uint32_t code) { g.vectors[vector & 0xFF] = code; }
uint32_t PcDeliveredCount(int vector) { return g.delivered[vector & 0xFF]; }

uint16_t PcRealVector(int vector, uint16_t* segment) {
    *segment = PcPeek16(uint32_t(vector & 0xFF) * 4 + 2);
    return PcPeek16(uint32_t(vector & 0xFF) * 4);
}

void PcPicOut(uint16_t port, uint8_t value) {
    Controller* c = port < 0xA0 ? &g.master : &g.slave;
    if (port == 0x21 || port == 0xA1) {
        c->mask = value;
    } else if ((value & 0x18) == 0x08) {   // OCW3: which register a read gives
        if (value & 0x02) c->readService = value & 0x01;
    } else if ((value & 0x18) == 0x00) {   // OCW2: end-of-interrupt (a surplus one is harmless)
        EndOfInterrupt(c, value);
    }
}

uint8_t PcPicIn(uint16_t port) {
    const Controller& c = port < 0xA0 ? g.master : g.slave;
    if (port == 0x21 || port == 0xA1) return c.mask;
    return c.readService ? c.service : c.request;
}

// The controllers' and vectors' record on the PC's table.
namespace {

const PcStateRecord InterruptsRecords[] = {
    PC_RECORD(g),
};

}  // namespace

const PcPartReset PcInterruptsPart = PC_PART("interrupts", [](uint32_t) { PcInterruptsReset(); }, InterruptsRecords, 0);
