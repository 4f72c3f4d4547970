// Demonstration of the simulated PC (test suite only, not shipped): sets
// the VESA mode 640 x 480 through DPMI's real-mode interrupt, as the DOS
// display driver does, loads a palette through the DAC ports and draws a
// pattern through the 64 KB banked window, moving the window at each bank
// boundary, then shows the screen in the host window until Escape is
// pressed or the given number of seconds has passed.
// Usage: dospc_vbe_demo [SECONDS]
#include <cstdio>
#include <cstdlib>

#include "dospc/pc.h"
#include "dospc/pc_layouts.h"
#include "host/host.h"
#include "tests/dospc/demo/vbe_pattern.h"

namespace {

const uint32_t kBlock = 0x600;     // the real-mode register block
const uint32_t kInfo = 0x20000;    // the mode information block

uint32_t RealInt10(uint32_t eax, uint32_t ebx, uint32_t ecx, uint32_t edx, uint16_t es, uint32_t edi) {
    PcRegs block = {};
    block.eax = eax;
    block.ebx = ebx;
    block.ecx = ecx;
    block.edx = edx;
    block.edi = edi;
    block.es = es;
    PcWriteRealModeBlock(kBlock, &block);
    PcRegs r = {};
    r.eax = 0x0300;
    r.ebx = 0x10;
    r.edi = kBlock;
    PcInt(0x31, &r);
    PcReadRealModeBlock(kBlock, &block);
    return block.eax & 0xFFFF;
}

int Fail(const char* what) {
    std::fprintf(stderr, "dospc_vbe_demo: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    PcReset();
    if (RealInt10(0x4F01, 0, 0x101, 0, uint16_t(kInfo >> 4), 0) != 0x004F) return Fail("no mode information");
    const uint32_t granularity = PcPeek16(kInfo + PcMiWinGranularity) * 1024u;
    const uint32_t pitch = PcPeek16(kInfo + PcMiBytesPerLine);
    const uint32_t window = uint32_t(PcPeek16(kInfo + PcMiWinASegment)) * 16;
    if (granularity == 0 || RealInt10(0x4F02, 0x101, 0, 0, 0, 0) != 0x004F) return Fail("no 640 x 480 mode");

    PcOut(0x3C8, 0);
    for (int i = 0; i < 256; i++) {
        uint8_t rgb[3];
        VbePatternColour(i, rgb);
        for (uint8_t c : rgb) PcOut(0x3C9, c);
    }
    uint8_t* memory = PcPointer(window, 0x10000);
    uint32_t bank = 0xFFFFFFFF;
    for (int y = 0; y < VbePatternHeight; y++) {
        for (int x = 0; x < VbePatternWidth; x++) {
            const uint32_t offset = uint32_t(y) * pitch + uint32_t(x);
            if (offset >> 16 != bank) {
                bank = offset >> 16;
                RealInt10(0x4F05, 0, 0, bank * (0x10000 / granularity), 0, 0);
            }
            memory[offset & 0xFFFF] = VbePatternIndex(x, y);
        }
    }
    PcPump();
    std::printf("dospc_vbe_demo: drawn in %u banks\n", bank + 1);
    std::fflush(stdout);
    for (int ms = 0; ms < seconds * 1000; ms += 50) {
        PcSleep(50);
        PcPump();
        PcRegs key = {};
        key.eax = 0x0100;
        PcInt(0x16, &key);
        if (!(key.flags & PcZero) && (key.eax & 0xFF) == 27) break;
        if (HostTerminationRequested()) break;
    }
    return 0;
}
