// The linear space: one block of host memory for the low megabyte and the
// extended memory, plus alias areas that give program data and code outside
// the block 32-bit addresses of their own.
#include <cstdlib>
#include <cstring>

#include "dospc/pc_internal.h"
#include "dospc/pc_layouts.h"

namespace {

const uint32_t kDefaultSpace = 32u << 20;
const uint32_t kDataAliasBase = 0xC0000000u;   // program data, page by page
const uint32_t kCodeAliasBase = 0xF0000000u;   // routines, 4096 bytes each
const uint32_t kCodeSpan = 4096;
const int kAliasMax = 256;

struct DataAlias {
    uint32_t linear, size;
    uint8_t* host;
};

struct Memory {
    uint8_t* space = nullptr;
    uint32_t size = 0;
    DataAlias data[kAliasMax];
    int dataCount = 0;
    uint32_t nextData = kDataAliasBase;
    PcCode code[kAliasMax];
    int codeCount = 0;
    PcArena extended;
};

Memory g;

}  // namespace

void PcMemoryReset(uint32_t bytes) {
    if (bytes == 0) bytes = kDefaultSpace;
    if (bytes < 2 * PcExtendedStart) bytes = 2 * PcExtendedStart;
    if (g.space == nullptr || g.size != bytes) {
        std::free(g.space);
        g.space = static_cast<uint8_t*>(std::calloc(bytes, 1));
        if (g.space == nullptr) std::abort();   // the machine cannot exist without its memory
        g.size = bytes;
    } else {
        std::memset(g.space, 0, bytes);
    }
    g.dataCount = 0;
    g.nextData = kDataAliasBase;
    g.codeCount = 0;
    PcArenaInit(&g.extended, PcExtendedStart / 16, (bytes - PcExtendedStart) / 16);
}

uint32_t PcSpaceSize() { return g.size; }

uint8_t* PcPointer(uint32_t linear, uint32_t size) {
    if (linear < g.size && size <= g.size - linear) return g.space + linear;
    for (int i = 0; i < g.dataCount; i++) {
        const DataAlias& a = g.data[i];
        if (linear >= a.linear && linear - a.linear < a.size && size <= a.size - (linear - a.linear))
            return a.host + (linear - a.linear);
    }
    return nullptr;
}

uint32_t PcLinear(const void* host) {
    const uint8_t* p = static_cast<const uint8_t*>(host);
    if (g.space && p >= g.space && p < g.space + g.size) return uint32_t(p - g.space);
    for (int i = 0; i < g.dataCount; i++) {
        const DataAlias& a = g.data[i];
        if (p >= a.host && p < a.host + a.size) return a.linear + uint32_t(p - a.host);
    }
    return PcNoAddress;
}

uint32_t PcDataAddress(const void* host, uint32_t size) {
    if (size == 0) return PcNoAddress;
    const uint32_t inSpace = PcLinear(host);
    if (inSpace != PcNoAddress && PcPointer(inSpace, size)) return inSpace;
    // The same data keeps its alias: a lock and its unlock name one range.
    for (int i = 0; i < g.dataCount; i++)
        if (g.data[i].host == host && g.data[i].size >= size) return g.data[i].linear;
    if (g.dataCount == kAliasMax) return PcNoAddress;
    const uint32_t pages = (size + 4095) / 4096;
    if (pages > (kCodeAliasBase - g.nextData) / 4096) return PcNoAddress;
    DataAlias& a = g.data[g.dataCount++];
    a = {g.nextData, size, static_cast<uint8_t*>(const_cast<void*>(host))};
    g.nextData += pages * 4096;
    return a.linear;
}

uint32_t PcCodeAddress(PcCode code) {
    if (code == nullptr) return PcNoAddress;
    for (int i = 0; i < g.codeCount; i++)
        if (g.code[i] == code) return kCodeAliasBase + uint32_t(i) * kCodeSpan;
    if (g.codeCount == kAliasMax) return PcNoAddress;
    g.code[g.codeCount] = code;
    return kCodeAliasBase + uint32_t(g.codeCount++) * kCodeSpan;
}

PcCode PcCodeAt(uint32_t linear) {
    if (linear < kCodeAliasBase || (linear - kCodeAliasBase) % kCodeSpan != 0) return nullptr;
    const uint32_t index = (linear - kCodeAliasBase) / kCodeSpan;
    return index < uint32_t(g.codeCount) ? g.code[index] : nullptr;
}

// A range that locks may name: the space, a data alias, or routines.
int PcIsMapped(uint32_t linear, uint32_t size) {
    if (PcPointer(linear, size)) return 1;
    if (linear < kCodeAliasBase) return 0;
    const uint64_t end = uint64_t(linear) + size;
    return end <= kCodeAliasBase + uint64_t(g.codeCount) * kCodeSpan ? 1 : 0;
}

uint32_t PcExtendedAlloc(uint32_t bytes) {
    if (bytes == 0 || bytes > g.size) return 0;
    return PcArenaAlloc(&g.extended, (bytes + 15) / 16) * 16;
}

int PcExtendedFree(uint32_t linear) {
    if (linear % 16 != 0) return -1;
    return PcArenaFree(&g.extended, linear / 16);
}

uint16_t PcPeek16(uint32_t linear) {
    const uint8_t* p = PcPointer(linear, 2);
    return p ? uint16_t(p[0] | p[1] << 8) : 0;
}

uint32_t PcPeek32(uint32_t linear) {
    const uint8_t* p = PcPointer(linear, 4);
    return p ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24 : 0;
}

void PcPoke16(uint32_t linear, uint16_t value) {
    uint8_t* p = PcPointer(linear, 2);
    if (!p) return;
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}

void PcPoke32(uint32_t linear, uint32_t value) {
    uint8_t* p = PcPointer(linear, 4);
    if (!p) return;
    for (int i = 0; i < 4; i++) p[i] = uint8_t(value >> (8 * i));
}

// The memory's record on the PC's table: its block is kept (cleared) when the size is the same.
namespace {

const PcStateRecord MemoryRecords[] = {
    PC_RECORD(g),
};

}  // namespace

const PcPartReset PcMemoryPart = PC_PART("memory", PcMemoryReset, MemoryRecords, 1);
