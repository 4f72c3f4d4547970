// Byte layouts of the records the machine's services read and write in
// linear memory: the DPMI real-mode register block, the VESA information
// blocks and the DOS find record (disk transfer area). Every field is
// little-endian; callers read and write them field by field with these
// offsets.
#pragma once

#include <cstdint>

// DPMI 0300h: the 50-byte real-mode register block.
enum PcRealModeBlock : uint32_t {
    PcRmEdi = 0, PcRmEsi = 4, PcRmEbp = 8, PcRmReserved = 12, PcRmEbx = 16, PcRmEdx = 20,
    PcRmEcx = 24, PcRmEax = 28, PcRmFlags = 32, PcRmEs = 34, PcRmDs = 36, PcRmFs = 38,
    PcRmGs = 40, PcRmIp = 42, PcRmCs = 44, PcRmSp = 46, PcRmSs = 48, PcRmSize = 50,
};

// The block's registers to and from PcRegs, field by field (its IP, CS, SP
// and SS have no counterpart and are left alone).
struct PcRegs;
void PcReadRealModeBlock(uint32_t linear, PcRegs* regs);
void PcWriteRealModeBlock(uint32_t linear, const PcRegs* regs);

// VBE 4F00h: the 256-byte controller information block.
enum PcVbeInfo : uint32_t {
    PcViSignature = 0,      // "VESA"
    PcViVersion = 4,        // u16, 0200h
    PcViOemString = 6,      // u32 far pointer (offset, segment)
    PcViCapabilities = 10,  // u32
    PcViModeList = 14,      // u32 far pointer to u16 mode numbers ending FFFFh
    PcViTotalMemory = 18,   // u16, 64 KB units
    PcViSize = 256,
};

// VBE 4F01h: the 256-byte mode information block.
enum PcVbeModeInfo : uint32_t {
    PcMiAttributes = 0,     // u16
    PcMiWinAAttributes = 2, // u8: bit 0 exists, bit 1 readable, bit 2 writable
    PcMiWinBAttributes = 3, // u8
    PcMiWinGranularity = 4, // u16, KB
    PcMiWinSize = 6,        // u16, KB
    PcMiWinASegment = 8,    // u16
    PcMiWinBSegment = 10,   // u16
    PcMiWinFunction = 12,   // u32 far pointer (0: use 4F05h)
    PcMiBytesPerLine = 16,  // u16
    PcMiXResolution = 18,   // u16
    PcMiYResolution = 20,   // u16
    PcMiXCharSize = 22,     // u8
    PcMiYCharSize = 23,     // u8
    PcMiPlanes = 24,        // u8
    PcMiBitsPerPixel = 25,  // u8
    PcMiBanks = 26,         // u8
    PcMiMemoryModel = 27,   // u8, 4 = packed pixel
    PcMiSize = 256,
};
enum PcWindowAttribute : uint8_t { PcWinExists = 1, PcWinReadable = 2, PcWinWritable = 4 };

// DOS 4Eh/4Fh: the find record in the disk transfer area (43 bytes).
enum PcFindRecord : uint32_t {
    PcFrSearch = 0,         // 21 bytes the machine keeps its search in
    PcFrAttribute = 21,     // u8
    PcFrTime = 22,          // u16
    PcFrDate = 24,          // u16
    PcFrSize = 26,          // u32
    PcFrName = 30,          // 13 bytes, NUL-terminated "NAME.EXT"
    PcFrLength = 43,
};
enum PcFileAttribute : uint8_t {
    PcAttrReadOnly = 0x01, PcAttrHidden = 0x02, PcAttrSystem = 0x04, PcAttrDirectory = 0x10,
    PcAttrArchive = 0x20,
};

// Little-endian fields in linear memory (nothing happens outside the space).
uint16_t PcPeek16(uint32_t linear);
uint32_t PcPeek32(uint32_t linear);
void PcPoke16(uint32_t linear, uint16_t value);
void PcPoke32(uint32_t linear, uint32_t value);
