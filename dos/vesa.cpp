// The VESA BIOS calls, DOS memory and the choice of a display mode.
#include <cstring>

#include "dos/display.h"
#include "dospc/pc.h"
#include "dospc/pc_layouts.h"

// Off the platform's reset list: scratch, written in full before each call.
// The register block of every real-mode call: the program's own, so that a
// bank switch from the pointer's timer client (at interrupt time, where DOS
// cannot be entered) is one DPMI call and nothing else. The display locks it.
uint8_t VbeRegisterBlock[PcRmSize];

namespace {

// The block's linear address: the same one on every call, made again after
// the machine was reset (an extender's flat address of program data).
uint32_t RegisterBlockAddress() { return PcDataAddress(VbeRegisterBlock, sizeof VbeRegisterBlock); }

// A real-mode int 10h with `regs` as its registers (DPMI 0300h).
int RealInt10(PcRegs* regs) {
    const uint32_t block = RegisterBlockAddress();
    if (block == PcNoAddress) return -1;
    PcWriteRealModeBlock(block, regs);
    PcRegs r = {};
    r.eax = 0x0300;
    r.ebx = 0x10;
    r.edi = block;
    PcInt(0x31, &r);
    PcReadRealModeBlock(block, regs);
    return (r.flags & PcCarry) ? -1 : 0;
}

// 4F00h / 4F01h: the 256-byte answer through a DOS block.
int GetBlock(uint16_t service, int mode, uint8_t out[VbeBlockBytes]) {
    uint32_t at;
    if (DosAllocMemory(&at, VbeBlockBytes) != 0) return -1;
    PcRegs r = {};
    r.eax = service;
    r.ecx = uint32_t(mode) & 0xFFFF;
    r.es = uint16_t((at >> 4) & 0xF000);
    r.edi = at & 0xFFFF;
    const int called = RealInt10(&r);
    const uint8_t* p = PcPointer(at, VbeBlockBytes);
    const bool ok = called == 0 && (r.eax & 0xFFFF) == 0x004F && p;
    if (ok) std::memcpy(out, p, VbeBlockBytes);
    DosFreeMemory(at);
    return ok ? 0 : -1;
}

uint16_t U16(const uint8_t* p, uint32_t at) { return uint16_t(p[at] | p[at + 1] << 8); }

// The linear address of the controller block's mode list (segment:offset).
uint32_t ModeList(const uint8_t* info) {
    return uint32_t(U16(info, PcViModeList + 2)) * 16 + U16(info, PcViModeList);
}

bool Fits(const uint8_t* mode, int width, int height) {
    return mode[PcMiPlanes] == 1 && mode[PcMiBitsPerPixel] == 8 && U16(mode, PcMiXResolution) == width &&
           U16(mode, PcMiYResolution) == height && DiIsUsableResolution(width, height);
}

}  // namespace

int DosAllocMemory(uint32_t* linear, uint32_t bytes) {
    PcRegs r = {};
    r.eax = 0x4800;
    r.ebx = (bytes + 15) / 16;
    PcInt(0x21, &r);
    if (r.flags & PcCarry) return -1;
    *linear = (r.eax & 0xFFFF) << 4;
    return 0;
}

int DosFreeMemory(uint32_t linear) {
    PcRegs r = {};
    r.eax = 0x4900;
    r.es = uint16_t(linear >> 4);
    PcInt(0x21, &r);
    return (r.flags & PcCarry) ? -1 : 0;
}

int VbeGetInfo(uint8_t out[VbeBlockBytes]) { return GetBlock(0x4F00, 0, out); }
int VbeGetModeInfo(uint8_t out[VbeBlockBytes], int mode) { return GetBlock(0x4F01, mode, out); }

int VbeSetMode(int mode) {
    PcRegs r = {};
    r.eax = 0x4F02;
    r.ebx = uint32_t(mode) & 0xFFFF;
    return RealInt10(&r) == 0 && (r.eax & 0xFFFF) == 0x004F ? 0 : -1;
}

int VbeGetMode() {
    PcRegs r = {};
    r.eax = 0x4F03;
    if (RealInt10(&r) != 0 || (r.eax & 0xFF) != 0x4F) return -1;
    return int(r.ebx & 0xFFFF);
}

int VbeSetWindow(int window, int position) {
    PcRegs r = {};
    r.eax = 0x4F05;
    r.ebx = uint32_t(window) & 1;
    r.edx = uint32_t(position) & 0xFFFF;
    return RealInt10(&r) == 0 && (r.eax & 0xFFFF) == 0x004F ? 0 : -1;
}

int VbeGetWindow(int window) {
    PcRegs r = {};
    r.eax = 0x4F05;
    r.ebx = 0x0100 | (uint32_t(window) & 1);
    return RealInt10(&r) == 0 && (r.eax & 0xFFFF) == 0x004F ? int(r.edx & 0xFFFF) : -1;
}

int DiIsUsableResolution(int width, int height) {
    return height == width * 480 / 640 && width >= 640 && height >= 480 ? 1 : 0;
}

int DiFindVesaMode(int width, int height) {
    if (width == 320 && height == 200) return 0x13;
    uint8_t info[VbeBlockBytes], mode[VbeBlockBytes];
    if (VbeGetInfo(info) != 0) return -1;
    uint32_t at = ModeList(info);
    for (;;) {
        const uint16_t number = PcPointer(at, 2) ? U16(PcPointer(at, 2), 0) : 0xFFFF;
        if (number == 0xFFFF) return -1;
        if (VbeGetModeInfo(mode, number) != 0) return -1;
        if (Fits(mode, width, height)) return number;
        at += 2;
    }
}

uint32_t* DiListDisplayModes() {
    static uint32_t list[1 + VbeModeListRoom];
    uint8_t info[VbeBlockBytes], mode[VbeBlockBytes];
    if (VbeGetInfo(info) != 0) return nullptr;
    if (U16(info, PcViModeList) == 0 && U16(info, PcViModeList + 2) == 0) return nullptr;
    uint32_t count = 0;
    for (uint32_t at = ModeList(info);; at += 2) {
        const uint8_t* p = PcPointer(at, 2);
        const uint16_t number = p ? U16(p, 0) : 0xFFFF;
        if (number == 0xFFFF) break;
        if (VbeGetModeInfo(mode, number) != 0) return nullptr;
        const int width = U16(mode, PcMiXResolution), height = U16(mode, PcMiYResolution);
        if (count < VbeModeListRoom && Fits(mode, width, height)) list[1 + count++] = uint32_t(height) << 16 | uint32_t(width);
    }
    list[0] = count;
    return list;
}
