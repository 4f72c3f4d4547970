// The VESA BIOS Extensions (int 10h, AH = 4Fh): controller and mode
// information, mode set and query, and the 64 KB banked windows. Window A
// lies at A0000h; in a split mode A only writes and window B, at B0000h,
// only reads. A window is host memory that holds a copy of its bank of
// video memory: moving a window (or showing the screen) first writes what
// the program wrote through window A back to video memory, then loads the
// moved window from it.
#include <algorithm>
#include <cstring>

#include "dospc/pc_internal.h"
#include "dospc/pc_layouts.h"
#include "dospc/video_state.h"

namespace {

const int kModeMax = 32;
const PcVbeMode kDefaultModes[] = {
    {0x153, 320, 200, 8, 1, 320, 64, 0},    {0x100, 640, 400, 8, 1, 640, 64, 0},
    {0x101, 640, 480, 8, 1, 640, 64, 0},    {0x103, 800, 600, 8, 1, 800, 64, 0},
    {0x105, 1024, 768, 8, 1, 1024, 64, 0},  {0x107, 1280, 1024, 8, 1, 1280, 64, 0},
};

struct Vbe {
    PcVbeMode modes[kModeMax];
    int count = 0;
    bool present = true;
    bool uniVbe = false;
    int uniVbeResult = 0;
    int current = -1;   // index of the VESA mode set, -1 for a BIOS mode
};

Vbe g;

void Answer(PcRegs* regs, bool ok) { regs->eax = (regs->eax & 0xFFFF0000u) | (ok ? 0x004F : 0x014F); }

int Find(uint16_t number) {
    for (int i = 0; i < g.count; i++)
        if (g.modes[i].number == number) return i;
    return -1;
}

void Copy(uint32_t vramOffset, uint32_t window, bool toVram) {
    uint8_t* memory = PcPointer(window, PcWindowBytes);
    if (vramOffset >= PcVramBytesTotal) return;
    const uint32_t bytes = std::min(PcWindowBytes, PcVramBytesTotal - vramOffset);
    if (toVram) PcVramWriteBack(vramOffset, memory, bytes);
    else std::memcpy(memory, PcVram() + vramOffset, bytes);
}

void WriteModeInfo(uint32_t at, const PcVbeMode& m) {
    uint8_t* block = PcPointer(at, PcMiSize);
    std::memset(block, 0, PcMiSize);
    PcPoke16(at + PcMiAttributes, 0x1B);   // supported, colour, graphics
    block[PcMiWinAAttributes] = m.split ? PcWinExists | PcWinWritable : PcWinExists | PcWinReadable | PcWinWritable;
    block[PcMiWinBAttributes] = m.split ? PcWinExists | PcWinReadable : 0;
    PcPoke16(at + PcMiWinGranularity, m.granularityKb);
    PcPoke16(at + PcMiWinSize, 64);
    PcPoke16(at + PcMiWinASegment, uint16_t(PcWindowA >> 4));
    PcPoke16(at + PcMiWinBSegment, m.split ? uint16_t(PcWindowB >> 4) : 0);
    PcPoke16(at + PcMiBytesPerLine, m.bytesPerLine);
    PcPoke16(at + PcMiXResolution, m.width);
    PcPoke16(at + PcMiYResolution, m.height);
    block[PcMiXCharSize] = 8;
    block[PcMiYCharSize] = 16;
    block[PcMiPlanes] = m.planes;
    block[PcMiBitsPerPixel] = m.bitsPerPixel;
    block[PcMiBanks] = 1;
    block[PcMiMemoryModel] = 4;
}

void WriteInfo(uint32_t at) {
    uint8_t* block = PcPointer(at, PcViSize);
    std::memset(block, 0, PcViSize);
    std::memcpy(block, "VESA", 4);
    PcPoke16(at + PcViVersion, 0x0200);
    // The OEM text and the mode list live in the ROM tables at C000:0000.
    const char oem[] = "Vantrel PC";
    std::memcpy(PcPointer(PcRomTables, sizeof oem), oem, sizeof oem);
    PcPoke32(at + PcViOemString, uint32_t(PcRomTables >> 4) << 16);
    const uint32_t list = PcRomTables + 0x100;
    for (int i = 0; i < g.count; i++) PcPoke16(list + uint32_t(i) * 2, g.modes[i].number);
    PcPoke16(list + uint32_t(g.count) * 2, 0xFFFF);
    PcPoke32(at + PcViModeList, uint32_t(PcRomTables >> 4) << 16 | 0x100);
    PcPoke16(at + PcViTotalMemory, uint16_t(PcVramBytesTotal >> 16));
}

// A buffer of 256 bytes at ES:DI / ES:EDI that lies in memory, or PcNoAddress.
uint32_t Buffer(const PcRegs* regs, bool real) {
    const uint32_t at = PcRegsAddress(regs, regs->es, regs->edi, real);
    return PcPointer(at, 256) ? at : PcNoAddress;
}

}  // namespace

void PcVbeReset() {
    g = Vbe{};
    PcSetVbeModes(kDefaultModes, int(sizeof kDefaultModes / sizeof kDefaultModes[0]));
}

void PcSetVbeModes(const PcVbeMode* modes, int count) {
    if (count < 0) count = 0;
    if (count > kModeMax) count = kModeMax;
    for (int i = 0; i < count; i++) g.modes[i] = modes[i];
    g.count = count;
}

void PcSetVbePresent(int present) { g.present = present != 0; }
void PcSetUniVbeResult(int result) { g.uniVbeResult = result; }
int PcUniVbeInstalled() { return g.uniVbe ? 1 : 0; }

int PcUniVbeInstall(const char*, int, int) {
    if (g.uniVbeResult >= 0 && g.uniVbeResult <= 4) g.uniVbe = true;
    return g.uniVbeResult;
}

void PcUniVbeUninstall() { g.uniVbe = false; }

const PcVbeMode* PcCurrentVbeMode() {
    PcVideo& v = PcVideoState();
    return g.current >= 0 && v.mode == g.modes[g.current].number ? &g.modes[g.current] : nullptr;
}

void PcVbeFlushWindows() {
    PcVideo& v = PcVideoState();
    if (!v.graphics) return;
    Copy(v.offsetA, PcWindowA, true);
    if (v.split) Copy(v.offsetB, PcWindowB, false);
}

int PcVbe(PcRegs* regs, bool real) {
    if (!g.present && !g.uniVbe) return 0;   // no VESA BIOS: AL stays as it was, not 4Fh
    PcVideo& v = PcVideoState();
    switch (regs->eax & 0xFF) {
    case 0x00: {
        const uint32_t at = Buffer(regs, real);
        if (at != PcNoAddress) WriteInfo(at);
        Answer(regs, at != PcNoAddress);
        return 0;
    }
    case 0x01: {
        const int i = Find(uint16_t(regs->ecx));
        const uint32_t at = Buffer(regs, real);
        if (i >= 0 && at != PcNoAddress) WriteModeInfo(at, g.modes[i]);
        Answer(regs, i >= 0 && at != PcNoAddress);
        return 0;
    }
    case 0x02: {
        const uint16_t bx = uint16_t(regs->ebx);
        const bool clear = !(bx & 0x8000);
        const uint16_t number = bx & 0x1FF;
        if (number < 0x100) {   // a BIOS mode through the VESA call
            PcRegs set = {};
            set.eax = uint32_t(number & 0x7F) | (clear ? 0 : 0x80);
            PcVideoBios(&set, real);
            g.current = -1;
            Answer(regs, number == 0x03 || number == 0x13);
            return 0;
        }
        const int i = Find(number);
        if (i < 0 || g.modes[i].bitsPerPixel != 8) {
            Answer(regs, false);
            return 0;
        }
        const PcVbeMode& m = g.modes[i];
        g.current = i;
        PcSetGraphicsMode(m.number, m.width, m.height, m.bytesPerLine, m.split != 0,
                          uint32_t(m.granularityKb ? m.granularityKb : 64) * 1024, clear);
        Answer(regs, true);
        return 0;
    }
    case 0x03:
        regs->ebx = (regs->ebx & 0xFFFF0000u) | uint16_t(v.mode);
        Answer(regs, true);
        return 0;
    case 0x05: {
        const int window = regs->ebx & 0xFF;
        const bool get = ((regs->ebx >> 8) & 0xFF) == 1;
        const bool exists = v.graphics && (window == 0 || (window == 1 && v.split));
        if (!exists) {
            Answer(regs, false);
            return 0;
        }
        if (get) {
            const uint32_t offset = window == 0 ? v.offsetA : v.offsetB;
            regs->edx = (regs->edx & 0xFFFF0000u) | uint16_t(offset / v.granularity);
            Answer(regs, true);
            return 0;
        }
        const uint32_t offset = uint32_t(uint16_t(regs->edx)) * v.granularity;
        if (offset >= PcVramBytesTotal) {
            Answer(regs, false);
            return 0;
        }
        // A window set where it stands stays as it is: on a card the window
        // is the bank itself, so nothing is copied.
        if (offset == (window == 0 ? v.offsetA : v.offsetB)) {
            Answer(regs, true);
            return 0;
        }
        Copy(v.offsetA, PcWindowA, true);   // what was written through A
        if (window == 0) {
            v.offsetA = offset;
            Copy(v.offsetA, PcWindowA, false);
        } else {
            v.offsetB = offset;
        }
        if (v.split) Copy(v.offsetB, PcWindowB, false);
        Answer(regs, true);
        return 0;
    }
    }
    Answer(regs, false);
    return 0;
}

// The VBE's record on the PC's table: the video's reset puts it at power-on.
namespace {

const PcStateRecord VbeRecords[] = {
    PC_RECORD(g),
};

}  // namespace

const PcPartReset PcVbePart = PC_PART("VBE", nullptr, VbeRecords, 0);
