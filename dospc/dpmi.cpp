// The DOS extender's DPMI services (int 31h): DOS memory (0100h, 0101h),
// real-mode and protected-mode vectors (0200h/0201h, 0204h/0205h), a
// real-mode interrupt from a 50-byte register block (0300h) and locking of
// linear regions (0600h/0601h), whose ranges are recorded so that tests see
// the balance of locks and unlocks, with failures to inject.
#include "dospc/pc_internal.h"
#include "dospc/pc_layouts.h"

namespace {

struct Lock {
    uint32_t linear, size;
};

struct Dpmi {
    Lock locks[1024];
    int count = 0;
    int unbalanced = 0;
    int failSkip = 0, failCount = 0;
};

Dpmi g;

uint16_t Low16(uint32_t v) { return uint16_t(v); }
void SetLow16(uint32_t* r, uint16_t v) { *r = (*r & 0xFFFF0000u) | v; }

// The real-mode register block's fields and the registers they carry.
struct Wide {
    uint32_t offset;
    uint32_t PcRegs::*reg;
};
struct Narrow {
    uint32_t offset;
    uint16_t PcRegs::*reg;
};
const Wide kWide[] = {{PcRmEdi, &PcRegs::edi}, {PcRmEsi, &PcRegs::esi}, {PcRmEbp, &PcRegs::ebp},
                      {PcRmEbx, &PcRegs::ebx}, {PcRmEdx, &PcRegs::edx}, {PcRmEcx, &PcRegs::ecx},
                      {PcRmEax, &PcRegs::eax}};
const Narrow kNarrow[] = {{PcRmFlags, &PcRegs::flags}, {PcRmEs, &PcRegs::es}, {PcRmDs, &PcRegs::ds},
                          {PcRmFs, &PcRegs::fs}, {PcRmGs, &PcRegs::gs}};

// 0300h: the block's registers in, the interrupt, the registers out.
int RealModeInterrupt(PcRegs* regs) {
    const uint32_t at = regs->edi;
    if (!PcPointer(at, PcRmSize)) {
        PcSetError(regs, 0x8021);   // invalid value
        return 0;
    }
    PcRegs r = {};
    PcReadRealModeBlock(at, &r);
    switch (regs->ebx & 0xFF) {
    case 0x10: PcVideoBios(&r, true); break;
    case 0x21: PcDos(&r, true); break;
    case 0x33: PcMouseDriver(&r, true); break;
    case 0x16: PcBiosKeyboard(&r); break;
    default: break;   // no real-mode service: the registers come back as they went
    }
    PcWriteRealModeBlock(at, &r);
    PcClearCarry(regs);
    return 0;
}

void LockRegion(PcRegs* regs) {
    const uint32_t linear = uint32_t(Low16(regs->ebx)) << 16 | Low16(regs->ecx);
    const uint32_t size = uint32_t(Low16(regs->esi)) << 16 | Low16(regs->edi);
    if (g.failSkip > 0) {
        g.failSkip--;
    } else if (g.failCount > 0) {
        g.failCount--;
        PcSetError(regs, 0x8013);   // physical memory unavailable
        return;
    }
    if (size == 0 || !PcIsMapped(linear, size)) {
        PcSetError(regs, 0x8025);   // invalid linear address
        return;
    }
    if (g.count == int(sizeof g.locks / sizeof g.locks[0])) {
        PcSetError(regs, 0x8013);
        return;
    }
    g.locks[g.count++] = {linear, size};
    PcClearCarry(regs);
}

void UnlockRegion(PcRegs* regs) {
    const uint32_t linear = uint32_t(Low16(regs->ebx)) << 16 | Low16(regs->ecx);
    const uint32_t size = uint32_t(Low16(regs->esi)) << 16 | Low16(regs->edi);
    for (int i = g.count - 1; i >= 0; i--) {
        if (g.locks[i].linear == linear && g.locks[i].size == size) {
            g.locks[i] = g.locks[--g.count];
            PcClearCarry(regs);
            return;
        }
    }
    g.unbalanced++;
    PcSetError(regs, 0x8002);   // invalid state: nothing of that range is locked
}

}  // namespace

void PcDpmiReset() { g = Dpmi{}; }

void PcReadRealModeBlock(uint32_t linear, PcRegs* regs) {
    for (const Wide& f : kWide) regs->*f.reg = PcPeek32(linear + f.offset);
    for (const Narrow& f : kNarrow) regs->*f.reg = PcPeek16(linear + f.offset);
}

void PcWriteRealModeBlock(uint32_t linear, const PcRegs* regs) {
    for (const Wide& f : kWide) PcPoke32(linear + f.offset, regs->*f.reg);
    for (const Narrow& f : kNarrow) PcPoke16(linear + f.offset, regs->*f.reg);
}

int PcLockCount() { return g.count; }
int PcUnbalancedUnlocks() { return g.unbalanced; }
void PcFailLocks(int skip, int count) {
    g.failSkip = skip;
    g.failCount = count;
}

int PcIsLocked(uint32_t linear, uint32_t size) {
    for (int i = 0; i < g.count; i++)
        if (linear >= g.locks[i].linear && uint64_t(linear) + size <= uint64_t(g.locks[i].linear) + g.locks[i].size)
            return 1;
    return 0;
}

int PcDpmi(PcRegs* regs) {
    const uint16_t service = Low16(regs->eax);
    const int vector = regs->ebx & 0xFF;
    switch (service) {
    case 0x0100: {   // DOS memory: BX paragraphs -> AX segment, DX selector
        PcRegs dos = {};
        dos.eax = 0x4800;
        dos.ebx = Low16(regs->ebx);
        PcDos(&dos, true);
        if (dos.flags & PcCarry) {
            PcSetError(regs, 0x0008);
            SetLow16(&regs->ebx, Low16(dos.ebx));
            return 0;
        }
        SetLow16(&regs->eax, Low16(dos.eax));
        SetLow16(&regs->edx, Low16(dos.eax));   // the selector is the segment in this flat machine
        PcClearCarry(regs);
        return 0;
    }
    case 0x0101: {   // free DOS memory: DX selector
        PcRegs dos = {};
        dos.eax = 0x4900;
        dos.es = Low16(regs->edx);
        PcDos(&dos, true);
        if (dos.flags & PcCarry) PcSetError(regs, 0x8022);
        else PcClearCarry(regs);
        return 0;
    }
    case 0x0200: {
        uint16_t segment;
        const uint16_t offset = PcRealVector(vector, &segment);
        SetLow16(&regs->ecx, segment);
        SetLow16(&regs->edx, offset);
        PcClearCarry(regs);
        return 0;
    }
    case 0x0201:
        PcPoke16(uint32_t(vector) * 4, Low16(regs->edx));
        PcPoke16(uint32_t(vector) * 4 + 2, Low16(regs->ecx));
        PcClearCarry(regs);
        return 0;
    case 0x0204:
        SetLow16(&regs->ecx, 0x08);   // the code selector
        regs->edx = PcGetVector(vector);
        PcClearCarry(regs);
        return 0;
    case 0x0205:
        if (!PcCodeAt(regs->edx)) {
            PcSetError(regs, 0x8022);   // not a routine the machine knows
            return 0;
        }
        PcSetVector(vector, regs->edx);
        PcClearCarry(regs);
        return 0;
    case 0x0300: return RealModeInterrupt(regs);
    case 0x0600: LockRegion(regs); return 0;
    case 0x0601: UnlockRegion(regs); return 0;
    }
    PcSetError(regs, 0x8001);   // unsupported function
    return 0;
}

// The DPMI host's record on the PC's table.
namespace {

const PcStateRecord DpmiRecords[] = {
    PC_RECORD(g),
};

}  // namespace

const PcPartReset PcDpmiPart = PC_PART("DPMI", [](uint32_t) { PcDpmiReset(); }, DpmiRecords, 0);
