// The profiler: the clock chip's periodic interrupt (IRQ 8, vector 70h)
// counts into a record in DOS memory while a measurement runs.
#include <cstring>

#include "dos/zib.h"
#include "dospc/pc.h"

namespace {

enum { BlockBytes = 128, RecordAt = 16 };   // routine at the block's start, record after it
enum { Stopped = 0, Counting = 1, Paused = 2 };

// Off the platform's reset list: a count may run across a start of the
// platform, and the stop frees the block it holds.
struct Profiler {
    uint32_t record;        // linear address of {state, running, paused}, or 0
    int rateCode = 8;
    uint8_t savedA, savedB;
    uint32_t savedVector;   // protected-mode vector 70h
    uint32_t savedReal;     // real-mode vector 70h, segment << 16 | offset
};
Profiler g;

// The real-mode routine copied into the block: an IRET. The counting is
// the protected-mode handler's, whichever mode the interrupt arrives in.
const uint8_t kRealModeRoutine[RecordAt] = {0xCF};

uint32_t* Word(int index) {
    return reinterpret_cast<uint32_t*>(PcPointer(g.record + RecordAt + uint32_t(index) * 4, 4));
}

uint8_t ReadRtc(uint8_t index) {
    PcCli();
    PcOut(0x70, index);
    const uint8_t value = PcIn(0x71);
    PcSti();
    return value;
}

void WriteRtc(uint8_t index, uint8_t value) {
    PcCli();
    PcOut(0x70, index);
    PcOut(0x71, value);
    PcSti();
}

void Irq8(PcRegs*) {
    PcOut(0x70, 0x0C);
    const uint8_t flags = PcIn(0x71);
    if (g.record && (flags & 0x40)) {
        const uint32_t state = *Word(0);
        if (state == Counting) ++*Word(1);
        else if (state == Paused) ++*Word(2);
    }
    PcOut(0xA0, 0x20);
    PcOut(0x20, 0x20);
}

void SetVectors(uint32_t protectedCode, uint32_t real) {
    PcRegs r = {};
    r.eax = 0x2570;
    r.edx = protectedCode;
    PcInt(0x21, &r);
    r = {};
    r.eax = 0x0201;
    r.ebx = 0x70;
    r.ecx = real >> 16;
    r.edx = real & 0xFFFF;
    PcInt(0x31, &r);
}

int RateCode(int resolution) {
    static const int kCodes[] = {8, 7, 6, 4, 1};
    return resolution >= 0 && resolution <= 4 ? kCodes[resolution] : 0;
}

}  // namespace

int ZibProf_Start(int resolution) {
    if (g.record) {
        ZibError("ZibProf_Start: Error, clock in use.\n");
        return 0;
    }
    const int code = RateCode(resolution);
    if (code) g.rateCode = code;
    else ZibError("ZibProf_Start: Bad resolution.\n");

    PcRegs r = {};
    r.eax = 0x3570;
    PcInt(0x21, &r);
    g.savedVector = r.ebx;
    r = {};
    r.eax = 0x0200;
    r.ebx = 0x70;
    PcInt(0x31, &r);
    g.savedReal = (r.ecx & 0xFFFF) << 16 | (r.edx & 0xFFFF);

    r = {};
    r.eax = 0x0100;
    r.ebx = (BlockBytes + 15) / 16;
    PcInt(0x31, &r);
    if (r.flags & PcCarry) {
        PcPrintWrapped("Couldn't get low memory!\n");
        PcExit(1);
    }
    const uint32_t block = (r.eax & 0xFFFF) << 4;
    uint8_t* host = PcPointer(block, BlockBytes);
    const uint32_t irq8 = PcCodeAddress(Irq8);
    if (!host || irq8 == PcNoAddress) {
        ZibError("Rtc not available.\n");
        return 0;
    }
    std::memset(host, 0, BlockBytes);
    std::memcpy(host, kRealModeRoutine, sizeof kRealModeRoutine);
    g.record = block;
    SetVectors(irq8, (block >> 4) << 16 | (block & 0x0F));

    g.savedA = ReadRtc(0x0A);
    WriteRtc(0x0A, uint8_t(g.rateCode | (g.savedA & 0xF0)));
    g.savedB = ReadRtc(0x0B);
    WriteRtc(0x0B, uint8_t(g.savedB | 0x40));
    PcOut(0xA1, uint8_t(PcIn(0xA1) & ~1));
    ReadRtc(0x0C);
    *Word(0) = Counting;
    return 1;
}

void ZibProf_Pause() {
    if (g.record) *Word(0) = Paused;
}

void ZibProf_Resume() {
    if (g.record) *Word(0) = Counting;
}

uint32_t ZibProf_Stop() {
    if (!g.record) return 0;
    const uint64_t ticks = uint64_t(*Word(1)) + *Word(2);
    *Word(0) = Stopped;
    WriteRtc(0x0A, g.savedA);
    WriteRtc(0x0B, g.savedB);
    PcOut(0xA1, uint8_t(PcIn(0xA1) | 1));
    SetVectors(g.savedVector, g.savedReal);
    g.record = 0;   // the DOS block stays allocated
    if (g.rateCode < 1 || g.rateCode > 15) return 0;
    return uint32_t(ticks * 2000 * (uint64_t(1) << (g.rateCode - 1)));
}

int ZibProfRateCode() { return g.rateCode; }
