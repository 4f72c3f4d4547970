// DOS (int 21h) apart from its files: character output, vectors through
// the extender (25h/35h), the boot drive (3305h), free disk space (36h),
// memory blocks below 1 MB (48h/49h/4Ah) and the end of the program (4Ch).
#include <cstdio>

#include "dospc/pc_internal.h"
#include "dospc/pc_layouts.h"

namespace {

const int kDrives = 26;
const uint64_t kDefaultFree = 100ull << 20;
const uint32_t kBytesPerSector = 512, kSectorsPerCluster = 64;

struct Dos {
    PcArena arena;   // paragraphs of DOS memory
    uint64_t freeBytes[kDrives + 1];
    int bootDrive = 3;
};

Dos g;

void SetLow16(uint32_t* r, uint16_t v) { *r = (*r & 0xFFFF0000u) | v; }

}  // namespace

void PcDosReset() {
    g = Dos{};
    PcArenaInit(&g.arena, PcDosArenaStart / 16, (PcDosArenaEnd - PcDosArenaStart) / 16);
    for (uint64_t& bytes : g.freeBytes) bytes = kDefaultFree;
}

void PcSetFreeSpace(int drive, uint64_t bytes) {
    if (drive >= 1 && drive <= kDrives) g.freeBytes[drive] = bytes;
}

void PcSetBootDrive(int drive) { g.bootDrive = drive; }
uint32_t PcDosLargestFree() { return PcArenaLargest(&g.arena); }

int PcDos(PcRegs* regs, bool real) {
    const int service = (regs->eax >> 8) & 0xFF;
    const uint8_t al = regs->eax & 0xFF;
    switch (service) {
    case 0x02: {   // one character to standard output
        const char text[2] = {char(regs->edx & 0xFF), 0};
        PcPrint(text);
        return 0;
    }
    case 0x09: {   // a '$'-terminated text to standard output
        uint32_t at = PcRegsAddress(regs, regs->ds, regs->edx, real);
        char text[2] = {0, 0};
        for (int n = 0; n < 4096; n++, at++) {
            const uint8_t* p = PcPointer(at, 1);
            if (!p || *p == '$') break;
            text[0] = char(*p);
            PcPrint(text);
        }
        return 0;
    }
    case 0x25:     // set vector: DS:EDX a routine of the program
        if (real) {
            PcPoke16(uint32_t(al) * 4, uint16_t(regs->edx));
            PcPoke16(uint32_t(al) * 4 + 2, regs->ds);
        } else if (PcCodeAt(regs->edx)) {
            PcSetVector(al, regs->edx);
        }
        return 0;
    case 0x35:     // get vector: ES:EBX
        if (real) {
            uint16_t segment;
            SetLow16(&regs->ebx, PcRealVector(al, &segment));
            regs->es = segment;
        } else {
            regs->ebx = PcGetVector(al);
            regs->es = 0x08;
        }
        return 0;
    case 0x33:
        if (al == 0x05) {   // the boot drive in DL (1 = A)
            regs->edx = (regs->edx & 0xFFFFFF00u) | uint8_t(g.bootDrive);
            return 0;
        }
        return 0;
    case 0x36: {   // free space of drive DL (0 = current): AX sectors a cluster, BX free clusters,
                   // CX bytes a sector, DX clusters; AX = FFFFh for a drive that does not exist
        int drive = regs->edx & 0xFF;
        if (drive == 0) drive = PcCurrentDrive();
        if (drive < 1 || drive > kDrives || !PcDriveExists(drive)) {
            SetLow16(&regs->eax, 0xFFFF);
            return 0;
        }
        const uint64_t clusterBytes = uint64_t(kBytesPerSector) * kSectorsPerCluster;
        uint64_t clusters = g.freeBytes[drive] / clusterBytes;
        if (clusters > 0xFFFF) clusters = 0xFFFF;   // 65535 x 32 KB stays below 2 GB
        SetLow16(&regs->eax, kSectorsPerCluster);
        SetLow16(&regs->ebx, uint16_t(clusters));
        SetLow16(&regs->ecx, kBytesPerSector);
        SetLow16(&regs->edx, 0xFFFF);
        return 0;
    }
    case 0x48: {   // allocate BX paragraphs: AX = segment; failure: error 8, BX = largest
        const uint32_t paragraphs = uint16_t(regs->ebx);
        const uint32_t segment = PcArenaAlloc(&g.arena, paragraphs);
        if (segment == 0) {
            PcSetError(regs, 0x0008);
            SetLow16(&regs->ebx, uint16_t(PcArenaLargest(&g.arena)));
            return 0;
        }
        SetLow16(&regs->eax, uint16_t(segment));
        PcClearCarry(regs);
        return 0;
    }
    case 0x49:     // free the block at ES
        if (PcArenaFree(&g.arena, regs->es) != 0) PcSetError(regs, 0x0009);
        else PcClearCarry(regs);
        return 0;
    case 0x4C:     // end the program with status AL
        PcExit(al);
    }
    return PcDosFiles(regs, real) < 0 ? -1 : 0;
}

// The DOS's record on the PC's table.
namespace {

const PcStateRecord DosRecords[] = {
    PC_RECORD(g),
};

}  // namespace

const PcPartReset PcDosPart = PC_PART("DOS", [](uint32_t) { PcDosReset(); }, DosRecords, 0);
