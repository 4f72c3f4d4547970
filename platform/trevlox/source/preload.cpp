/*
 * Keeps a fixed directory of compact block maps for compressed files, so that a file's block table
 * can be rebuilt later without reading its header again. PreloadFile opens a file through the
 * compression layer and EncodeMap packs each block into one 16-bit word: packed size minus one in
 * the low 13 bits, and a 2-bit codec code above it, with one codec class for the whole file.
 * PreloadFind looks names up case-insensitively, and PreloadFill turns an entry back into a
 * CmpFile with a newly allocated block table and cache. ReleaseEntries frees every entry and
 * UnloadFile frees one.
 */
#include "platform/trevlox/source/preload.h"

#include <cstring>
#include <strings.h>

#include "platform/kestel/source/module.h"
#include "platform/trevlox/source/cmprsmgr.h"
#include "platform/trevlox/source/trevlox_config.h"

// Off the trevlox reset list: the entries hold the preloaded files' memory;
// PreloadInitialize and PreloadTerminate free it.
PreloadEntry preloadDirectory[PreloadEntryCount];

// Rows are classes and columns are codes, and code 0 is codec 0 in every row; for example, class 1
// with code 2 gives codec 5.
static const int32_t CodecByClass[3][4] = {{0, 1, 2, 3}, {0, 4, 5, 6}, {0, 10, 11, 12}};

// The inverse of CodecByClass within a family: codec 5 gives 2. Codec 0 and unknown ids give 0,
// which maps back to codec 0 in any class.
uint32_t PreloadCodecCode(int32_t codecId) {
    switch (codecId) {
    case 1: case 4: case 10: return 1;
    case 2: case 5: case 11: return 2;
    case 3: case 6: case 12: return 3;
    default: return 0;
    }
}

// Returns -1 outside the table; PreloadFill always passes a 2-bit code.
int32_t PreloadCodecId(uint32_t codecClass, uint32_t code) {
    if (codecClass > 2 || code > 3) return -1;
    return CodecByClass[codecClass][code];
}

// The class of a codec id: 0 for 1-3, 1 for 4-6, 2 for 10-12, -1 otherwise.
static int32_t ClassOf(int32_t codecId) {
    if (codecId >= 1 && codecId <= 3) return 0;
    if (codecId >= 4 && codecId <= 6) return 1;
    if (codecId >= 10 && codecId <= 12) return 2;
    return -1;
}

// Only named entries own their data; the memset then nulls every pointer and name, so the whole
// directory is free again.
static void ReleaseEntries() {
    for (PreloadEntry& entry : preloadDirectory)
        if (entry.filename[0] && entry.data) TV_FREE(entry.data);
    std::memset(preloadDirectory, 0, sizeof preloadDirectory);
}

static void PreloadDump() {
    if (!DumpSection("trevlox:source:preload:preloadDirectory[]")) return;
    for (int32_t i = 0; i < PreloadEntryCount; i++) {
        const PreloadEntry& entry = preloadDirectory[i];
        // One byte longer than the field, so a name that fills the field still gets a terminator.
        char name[PreloadNameSize + 1] = {0};
        std::memcpy(name, entry.filename, PreloadNameSize);
        DumpElement("preloadDirectory", i, 0, nullptr);
        DumpElement("filename", -1, reinterpret_cast<intptr_t>(name), "%s");
        DumpElement("zero", -1, entry.zero, "%d");
        DumpElement("numSectors", -1, entry.numSectors, "%d");
        DumpElement("sectorSize", -1, entry.sectorSize, "%d");
        DumpElement("sectorShift", -1, entry.sectorShift, "%d");
        DumpElement("lastSectorSize", -1, entry.lastSectorSize, "%d");
        DumpElement("class", -1, entry.codecClass, "%d");
        DumpElement("data", -1, reinterpret_cast<intptr_t>(entry.data), "%p");
    }
}

int32_t PreloadInitialize() {
    TrevloxTrace("PreloadInitialize...\n");
    // Frees entries left from an earlier initialize before the module registers again.
    ReleaseEntries();
    TrevloxTrace("PreloadInitialize done...\n");
    return KT_REGISTER_MODULE("trevlox:source:preload", PreloadTerminate, PreloadDump);
}

void PreloadTerminate() {
    TrevloxTrace("PreloadTerminate...\n");
    ReleaseEntries();
    TrevloxTrace("PreloadTerminate done...\n");
}

// Compares only the name's length, then requires the field to end or hold a zero there: "AB"
// matches a field holding "ab" but not one holding "abc". An empty name, or one longer than the
// field, never matches.
static bool NameMatches(const PreloadEntry& entry, const char* name) {
    size_t length = std::strlen(name);
    if (length == 0 || length > PreloadNameSize) return false;
    if (strncasecmp(entry.filename, name, length) != 0) return false;
    return length == PreloadNameSize || entry.filename[length] == 0;
}

int32_t PreloadFind(const char* name) {
    if (!name) return -1;
    for (int32_t i = 0; i < PreloadEntryCount; i++)
        if (preloadDirectory[i].filename[0] && NameMatches(preloadDirectory[i], name)) return i;
    return -1;
}

int32_t PreloadFill(int32_t entryNumber, CmpFile* record) {
    // entryNumber is not range-checked; it is expected to come from PreloadFind.
    const PreloadEntry& entry = preloadDirectory[entryNumber];
    uint32_t blocks = entry.numSectors;
    if (blocks == 0 || !entry.data) return -1;
    CmpBlock* table = static_cast<CmpBlock*>(TV_ALLOC(blocks * static_cast<uint32_t>(sizeof(CmpBlock))));
    uint8_t* cache = static_cast<uint8_t*>(TV_ALLOC(1u << CmpMaxShift));
    // On a failed allocation, frees whichever allocation succeeded before returning -1.
    if (!table || !cache) {
        if (table) TV_FREE(table);
        if (cache) TV_FREE(cache);
        return -1;
    }
    // Offsets start after a header of CmpHeaderSize bytes per block plus one. Word 0x4FFF gives
    // packed size 0x0FFF + 1 = 4096 and code 2.
    uint32_t offset = CmpHeaderSize * (blocks + 1);
    for (uint32_t i = 0; i < blocks; i++) {
        uint16_t word = entry.data[i];
        table[i].offset = offset;
        table[i].packedSize = (word & 0x1FFFu) + 1;
        table[i].codecId = PreloadCodecId(entry.codecClass, (word >> 13) & 3u);
        offset += table[i].packedSize;
    }
    record->blockCount = blocks;
    record->blockSize = entry.sectorSize;
    record->blockShift = entry.sectorShift;
    record->lastBlockSize = entry.lastSectorSize;
    record->blockTable = table;
    // -1 marks the cache as holding no block yet.
    record->cachedBlock = -1;
    // Three blocks of 4096 with a last block of 100 give 2 * 4096 + 100 = 8292.
    record->size = (blocks - 1) * entry.sectorSize + entry.lastSectorSize;
    record->cache = cache;
    return 0;
}

// Returns 1 when the map is stored; on every failure, the name's first byte is cleared so the slot
// stays free and 0 is returned.
int32_t EncodeMap(PreloadEntry* entry, const char* name, const CmpFile* record) {
    // The name field holds up to its size in characters, padded with zeros,
    // with no terminator when the name fills it.
    std::memset(entry->filename, 0, PreloadNameSize);
    std::memcpy(entry->filename, name, strnlen(name, PreloadNameSize));
    entry->zero = 0;
    entry->numSectors = record->blockCount;
    entry->sectorSize = record->blockSize;
    entry->sectorShift = record->blockShift;
    entry->lastSectorSize = record->lastBlockSize;
    if (record->blockCount == 0) {
        entry->filename[0] = 0;
        return 0;
    }

    // One class per file: the map keeps two bits of codec per block, so the
    // blocks' codecs must all come from one family (or be the copy codec).
    int32_t codecClass = -1;
    for (uint32_t i = record->blockCount; i-- > 0;) {
        int32_t id = record->blockTable[i].codecId;
        if (id == 0) continue;
        int32_t blockClass = ClassOf(id);
        if (blockClass < 0) {
            entry->filename[0] = 0;
            TrevloxFatal("EncodeMap: Unknown class type %d\n", id);
            return 0;
        }
        if (codecClass < 0) {
            codecClass = blockClass;
        } else if (blockClass != codecClass) {
            entry->filename[0] = 0;
            TrevloxError("EncodeMap: %s mixes codec families\n", name);
            return 0;
        }
    }
    if (codecClass >= 0) entry->codecClass = static_cast<uint8_t>(codecClass);

    // The map keeps sizes of 1 to 8192 bytes and rebuilds the offsets by
    // adding them up from the end of the block table.
    uint32_t offset = CmpHeaderSize * (record->blockCount + 1);
    for (uint32_t i = 0; i < record->blockCount; i++) {
        const CmpBlock& block = record->blockTable[i];
        // PreloadFill recomputes offsets from sizes alone, so the blocks must lie back to back;
        // 8192 is the largest size that 13 bits can hold as size minus one.
        if (block.packedSize < 1 || block.packedSize > 8192 || block.offset != offset) {
            entry->filename[0] = 0;
            TrevloxError("EncodeMap: %s has a block the map cannot hold\n", name);
            return 0;
        }
        offset += block.packedSize;
    }

    uint16_t* words = static_cast<uint16_t*>(TV_ALLOC(record->blockCount * 2));
    if (!words) {
        entry->filename[0] = 0;
        return 0;
    }
    for (uint32_t i = 0; i < record->blockCount; i++) {
        const CmpBlock& block = record->blockTable[i];
        // Packed size 300 with codec 5 gives 299 | (2 << 13) = 0x412B.
        words[i] = static_cast<uint16_t>((block.packedSize - 1) | (PreloadCodecCode(block.codecId) << 13));
    }
    entry->data = words;
    return 1;
}

int32_t PreloadFile(const char* name) {
    TrevloxTrace("Preloading (%s)...\n", name);
    // A name that is already loaded, or a full directory, still counts as success.
    if (PreloadFind(name) >= 0) return 1;
    int32_t free = 0;
    while (free < PreloadEntryCount && preloadDirectory[free].filename[0]) free++;
    if (free == PreloadEntryCount) return 1;
    CbHandle handle = CbOpen(name, "rb");
    if (!handle) return 0;
    // A record is read only when the compression layer is on top; otherwise the file is not mapped
    // and 0 is returned.
    CmpFile* record = topLayer == &CompressionLayer ? CmpRecord(handle) : nullptr;
    int32_t result = 0;
    // The map keeps its own words, so the handle can be closed right after encoding.
    if (record && record->compressed) result = EncodeMap(&preloadDirectory[free], name, record);
    CbClose(handle);
    return result;
}

int32_t UnloadFile(const char* name) {
    TrevloxTrace("Unloading (%s)...\n", name);
    int32_t entry = PreloadFind(name);
    if (entry < 0) return 0;
    // Clearing the name's first byte makes the slot free for PreloadFile again.
    if (preloadDirectory[entry].data) TV_FREE(preloadDirectory[entry].data);
    preloadDirectory[entry].data = nullptr;
    preloadDirectory[entry].filename[0] = 0;
    return 1;
}
