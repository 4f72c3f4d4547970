/*
 * Allocates and checks heap blocks for the support library. With the module on, each block sits
 * between two guard areas that start with the same header (size, short file tag, line and flags),
 * and its address goes into a table of live blocks. Checks compare the trailer with the header to
 * catch overruns, refuse sizes outside the smallest and largest ever allocated, and test a CRC-16
 * on blocks marked read-only. Small sizes can come instead from pools: one tracked block holds,
 * for each power-of-two size, a bitmap of used slots followed by the slots. kt_MemInit must run
 * first; kt_MemShutdown reports leaks and restores the standard allocator.
 */
#include "platform/kestel/source/mem.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/kestel/source/diagn.h"
#include "platform/kestel/source/module.h"

// Off the kestel reset list: it tracks the live blocks and holds the pool's
// memory; kt_MemInit starts it and kt_MemShutdown gives the pool back.
MemoryState KtMemory;

// Off the kestel reset list: a constant table, computed once (the same each time).
static uint16_t CrcTable[256];

// Header (and identical trailer) of a tracked block.
enum { HeaderSizeField = 0, HeaderTagField = 4, HeaderLineField = 12 };
// The layout of lineAndFlags: this top bit marks read-only, bits 16 to 30 hold the allocation
// line, and the low 16 bits hold the read-only CRC. A line of 40000 is stored as 7232.
static const uint32_t ReadOnlyBit = 0x80000000u;

struct BlockHeader {
    uint32_t size;
    char tag[8];
    uint32_t lineAndFlags;
};

static uint8_t* HeaderOf(void* data) { return static_cast<uint8_t*>(data) - KtMemGuardSize; }

// Read and written byte by byte, so the header may sit at any alignment.
static BlockHeader ReadHeader(const uint8_t* at) {
    BlockHeader header;
    std::memcpy(&header.size, at + HeaderSizeField, 4);
    std::memcpy(header.tag, at + HeaderTagField, 8);
    std::memcpy(&header.lineAndFlags, at + HeaderLineField, 4);
    return header;
}

static void WriteHeader(uint8_t* at, const BlockHeader& header) {
    std::memcpy(at + HeaderSizeField, &header.size, 4);
    std::memcpy(at + HeaderTagField, header.tag, 8);
    std::memcpy(at + HeaderLineField, &header.lineAndFlags, 4);
}

static int32_t AllocationLine(const BlockHeader& header) {
    return static_cast<int32_t>((header.lineAndFlags >> 16) & 0x7FFF);
}

static void BuildCrcTable() {
    for (uint32_t value = 0; value < 256; value++) {
        uint32_t crc = value;
        // Table for the reflected polynomial 0x8005; kt_MemCrc16 starts from 0.
        for (int bit = 0; bit < 8; bit++) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
        CrcTable[value] = static_cast<uint16_t>(crc);
    }
}

uint16_t kt_MemCrc16(const void* data, uint32_t size) {
    // Entry 1 is non-zero once the table is built, so a zero there means it has not been built
    // yet.
    if (!CrcTable[1]) BuildCrcTable();
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint16_t crc = 0;
    for (uint32_t i = 0; i < size; i++) crc = static_cast<uint16_t>((crc >> 8) ^ CrcTable[(crc ^ bytes[i]) & 255]);
    return crc;
}

static int IsTagCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Takes the up to 8 tag characters just before the first '.' (after skipping leading dots) and
// uppercases them. "src/mem.cpp" gives "MEM". With 8 characters there is no terminator, which is
// why the messages print it with "%.8s".
void kt_MemShortTag(const char* path, char tag[8]) {
    std::memset(tag, 0, 8);
    if (!path) path = "";
    while (*path == '.') path++;
    const char* end = std::strchr(path, '.');
    if (!end) end = path + std::strlen(path);
    const char* start = end;
    while (start > path && end - start < 8 && IsTagCharacter(start[-1])) start--;
    if (start == end) {
        std::memcpy(tag, "UNKNOWN", 7);
        return;
    }
    for (int i = 0; start + i < end; i++) {
        char c = start[i];
        tag[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
}

static uint8_t FillByte(const void* address, int32_t blockCount) {
    // The fill comes from bits 7 to 14 of the address. When those are zero it comes from the block
    // count instead: 0 blocks gives 0xA5.
    uint8_t fill = static_cast<uint8_t>((reinterpret_cast<uintptr_t>(address) >> 7) & 255);
    if (!fill) fill = static_cast<uint8_t>(((blockCount ^ 0xA50) >> 4) & 255);
    return fill;
}

void kt_MemInit(int32_t useMemModule, KtAllocFunction alloc, KtReallocFunction realloc,
                KtFreeFunction freeFunction, int32_t memFills, int32_t readOnlyAllowed,
                int32_t memPools, int32_t mustUsePools, const int32_t poolCounts[MAX_POOL_SIZES]) {
    // Each init starts from an empty block table.
    KtMemory = MemoryState{};
    KtMemory.useMemModule = useMemModule;
    KtMemory.memAlloc = alloc;
    KtMemory.memRealloc = realloc;
    KtMemory.memFree = freeFunction;
    KtMemory.memFills = memFills;
    KtMemory.readOnlyAllowed = readOnlyAllowed;
    KtMemory.memPools = memPools;
    KtMemory.mustUsePools = mustUsePools;
    // Inverted bounds: until the first tracked allocation sets both, CheckBlock refuses every
    // size.
    KtMemory.minSize = 0x7FFFFFFF;
    KtMemory.maxSize = 0;
    BuildCrcTable();
    KT_REGISTER_MODULE("kestel:source:mem", kt_MemShutdown, kt_MemDump);
    // InitPools takes its area through kt_MemAlloc, so the pool area is itself a tracked block.
    if (useMemModule && memPools) InitPools(poolCounts);
}

static int32_t PoolForSize(uint32_t size) {
    int32_t k = 0;
    while (k < 31 && (1u << k) < size) k++;
    return k;
}

void* kt_MemAlloc(uint32_t size, const char* file, int32_t line) {
    if (!KtMemory.useMemModule) return KtMemory.memAlloc(size);
    if (size == 0) DiagAssertFailed("size>0", __FILE__, __LINE__);
    // A size whose pool has no free slot, or no slots at all, falls through to a tracked block
    // unless mustUsePools is set.
    if (KtMemory.poolsAlive && size >= KtMemory.minVal && size <= KtMemory.maxVal) {
        void* block = PoolAlloc(PoolForSize(size));
        if (block) return block;
        // If the fatal report only asks (level below 0) and the answer is to go on, the block
        // comes from the tracked path below.
        if (KtMemory.mustUsePools)
            DiagFatal("kt_MemAlloc: Pool has overflowed. (Allocated by file %s, line %d, size %u)\n",
                      file, line, size);
    }
    if (KtMemory.numAllocatedBlocks >= KtMemMaxBlocks) {
        DiagFatal("kt_MemAlloc: Too many concurrent memory blocks allocated. (%d)", KtMemMaxBlocks);
        return nullptr;
    }
    // One guard area before the data and one after.
    size_t hostSize = static_cast<size_t>(size) + 2 * KtMemGuardSize;
    uint8_t* host = static_cast<uint8_t*>(KtMemory.memAlloc(hostSize));
    if (!host) {
        // A failed allocation asks whether to terminate; if not, the caller gets null.
        DiagQuery("kt_MemAlloc: Fail on alloc of %zu bytes (%s:%d, size %u)\n", hostSize, file, line,
                  size);
        return nullptr;
    }
    // The bounds only widen; frees never narrow them, so CheckBlock's range covers every size ever
    // tracked.
    if (size < KtMemory.minSize) KtMemory.minSize = size;
    if (size > KtMemory.maxSize) KtMemory.maxSize = size;
    BlockHeader header;
    header.size = size;
    kt_MemShortTag(file, header.tag);
    // The CRC bits and the read-only bit start clear.
    header.lineAndFlags = (static_cast<uint32_t>(line) & 0x7FFF) << 16;
    uint8_t* data = host + KtMemGuardSize;
    WriteHeader(host, header);
    // Only the data is filled; the header before it and the trailer after it are written whole.
    if (KtMemory.memFills) std::memset(data, FillByte(data, KtMemory.numAllocatedBlocks), size);
    WriteHeader(data + size, header);
    // Appended at the end; kt_MemFree moves the last entry into the freed slot.
    KtMemory.blocks[KtMemory.numAllocatedBlocks++] = data;
    return data;
}

static int32_t FindBlock(const void* pointer) {
    // A linear search over the live blocks.
    for (int32_t i = 0; i < KtMemory.numAllocatedBlocks; i++)
        if (KtMemory.blocks[i] == pointer) return i;
    return -1;
}

static int InsidePools(const void* pointer) {
    const uint8_t* p = static_cast<const uint8_t*>(pointer);
    return KtMemory.memoryPoolPtr && p >= KtMemory.memoryPoolPtr &&
           p < KtMemory.memoryPoolPtr + KtMemory.memoryPoolSize;
}

void kt_MemFree(void* pointer, const char* file, int32_t line) {
    if (!KtMemory.useMemModule) {
        KtMemory.memFree(pointer);
        return;
    }
    // Pool slots are found by address range and freed without a table lookup or a guard check.
    if (KtMemory.poolsAlive && InsidePools(pointer)) {
        PoolFree(pointer);
        return;
    }
    int32_t index = FindBlock(pointer);
    if (index < 0) {
        DiagFatal("kt_MemFree: Block not found. Ptr=%p (file %s, line %d)\n", pointer, file, line);
        return;
    }
    // Checked before removal, so an overrun is reported with the caller of the free.
    CheckBlock(pointer, file, line);
    uint8_t* host = HeaderOf(pointer);
    BlockHeader header = ReadHeader(host);
    // Swap-remove: the table's order changes on each free.
    KtMemory.blocks[index] = KtMemory.blocks[--KtMemory.numAllocatedBlocks];
    KtMemory.blocks[KtMemory.numAllocatedBlocks] = nullptr;
    // Header, data and trailer are all filled. The size test keeps a damaged header that
    // CheckBlock let through, when its fatal report only asked, from driving the fill past the
    // block.
    if (KtMemory.memFills && header.size <= KtMemory.maxSize)
        std::memset(host, FillByte(host, KtMemory.numAllocatedBlocks),
                    static_cast<size_t>(header.size) + 2 * KtMemGuardSize);
    KtMemory.memFree(host);
}

void CheckBlock(void* pointer, const char* file, int32_t line) {
    uint8_t* host = HeaderOf(pointer);
    BlockHeader header = ReadHeader(host);
    int32_t allocationLine = AllocationLine(header);
    // A size outside the bounds seen means a damaged header: the trailer
    // cannot be located, so the check stops there.
    if (header.size < KtMemory.minSize) {
        DiagFatal("CheckBlock: Block too small. minSize=%u (caller: %s:%d. p=%p; size=%u; file=%.8s; "
                  "line=%d\n",
                  KtMemory.minSize, file, line, pointer, header.size, header.tag, allocationLine);
        return;
    }
    if (header.size > KtMemory.maxSize) {
        DiagFatal("CheckBlock: Block too big. maxSize=%u (caller: %s:%d. p=%p; size=%u; file=%.8s; "
                  "line=%d\n",
                  KtMemory.maxSize, file, line, pointer, header.size, header.tag, allocationLine);
        return;
    }
    uint8_t* data = static_cast<uint8_t*>(pointer);
    // The trailer is compared byte for byte with the header over the whole guard size.
    if (std::memcmp(host, data + header.size, KtMemGuardSize) != 0)
        DiagFatal("MEMORY BUFFER OVERRUN: detected at file %s, line %d\n(block allocated by file "
                  "%.8s, line %d, size=%u, ptr=%p)\n",
                  file, line, header.tag, allocationLine, header.size, pointer);
    if (header.lineAndFlags & ReadOnlyBit) {
        if (!KtMemory.readOnlyAllowed)
            DiagFatal("MEMORY ERROR: Read-only region exists when it is not allowed. Detected at file "
                      "%s, line %d\n(block allocated by file %.8s, line %d, size=%u, ptr=%p)\n",
                      file, line, header.tag, allocationLine, header.size, pointer);
        // The CRC is recomputed over the data and compared with the low 16 bits stored by
        // kt_MemSetReadOnly.
        if (kt_MemCrc16(data, header.size) != (header.lineAndFlags & 0xFFFF))
            DiagFatal("MEMORY ERROR: Read-only region was modified. Detected at file %s, line %d\n"
                      "(block allocated by file %.8s, line %d, size=%u, ptr=%p)\n",
                      file, line, header.tag, allocationLine, header.size, pointer);
    }
}

void kt_MemSetReadOnly(void* pointer) {
    // Pool slots and blocks missing from the table are ignored.
    if (!KtMemory.useMemModule || FindBlock(pointer) < 0) return;
    uint8_t* host = HeaderOf(pointer);
    BlockHeader header = ReadHeader(host);
    // Keeps the line, sets the read-only bit and stores the data's CRC. Header and trailer are
    // both rewritten so that the overrun check still matches; any later write to the data makes
    // CheckBlock report.
    header.lineAndFlags = (header.lineAndFlags & 0x7FFF0000u) | ReadOnlyBit |
                          kt_MemCrc16(pointer, header.size);
    WriteHeader(host, header);
    WriteHeader(static_cast<uint8_t*>(pointer) + header.size, header);
}

void kt_MemCheckAll(const char* file, int32_t line) {
    for (int32_t i = 0; i < KtMemory.numAllocatedBlocks; i++) CheckBlock(KtMemory.blocks[i], file, line);
}

void kt_MemForEachBlock(KtBlockCallback callback, const char* file, int32_t line) {
    // While the program is ending after a fatal report, the checks are skipped so they cannot
    // report again.
    if (!DiagTerminating()) kt_MemCheckAll(file, line);
    for (int32_t i = 0; i < KtMemory.numAllocatedBlocks; i++) {
        BlockHeader header = ReadHeader(HeaderOf(KtMemory.blocks[i]));
        callback(KtMemory.blocks[i], header.size, header.tag, AllocationLine(header));
    }
}

static void ReportLeak(void*, uint32_t size, const char* tag, int32_t line) {
    // The tag is printed with ".C" after it.
    DiagWarning("MEMORY LEAK: Unfreed memory allocated by %.8s.C, line %d (size=%u)\n", tag, line, size);
}

void kt_MemShutdown() {
    // After a fatal report, the leak reports are skipped and only the allocators are restored.
    if (!DiagTerminating()) {
        // The pool block goes back to the allocator that gave it, before the
        // standard library's allocator takes over again.
        if (KtMemory.memPools && KtMemory.memoryPoolPtr) kt_MemPoolLeakCheck();
        if (KtMemory.numAllocatedBlocks > 0) kt_MemForEachBlock(ReportLeak, __FILE__, __LINE__);
    }
    // From here on, calls with the module off go to the standard library.
    KtMemory.memAlloc = std::malloc;
    KtMemory.memRealloc = std::realloc;
    KtMemory.memFree = std::free;
}

// ---------------------------------------------------------------- pools

static uint32_t BitmapSize(uint32_t blocks) { return (blocks + 7) / 8; }

// Lays out the pool area. Each k gets an offset, even when it has no slots, so an empty pool's
// offset equals the next pool's. With 10 slots at k=4, that pool takes a 2-byte bitmap plus 160
// bytes. The entry at MAX_POOL_SIZES holds the end of the area.
void InitPools(const int32_t poolCounts[MAX_POOL_SIZES]) {
    KtMemory.poolsAlive = 0;
    std::memset(KtMemory.poolHeaders, 0, sizeof KtMemory.poolHeaders);
    KtMemory.smallestPool = -1;
    KtMemory.largestPool = -1;
    uint64_t total = 0;
    for (int32_t k = 0; k < MAX_POOL_SIZES; k++) {
        uint32_t count = poolCounts && poolCounts[k] > 0 ? static_cast<uint32_t>(poolCounts[k]) : 0;
        KtMemory.poolHeaders[k].offset = static_cast<uint32_t>(total);
        KtMemory.poolHeaders[k].size = count;
        KtMemory.poolHeaders[k].count = 0;
        if (count) {
            if (KtMemory.smallestPool < 0) KtMemory.smallestPool = k;
            KtMemory.largestPool = k;
        }
        total += BitmapSize(count) + (static_cast<uint64_t>(count) << k);
        // Stops once the running total passes 2^31 - 1; the check below then refuses.
        if (total > 0x7FFFFFFFu) break;
    }
    if (KtMemory.smallestPool < 0) {
        DiagFatal("kt_MemInit InitPools: No pool sizes defined\n");
        return;
    }
    if (total > 0x7FFFFFFFu) {
        DiagFatal("kt_MemInit InitPools: Pools too large\n");
        return;
    }
    KtMemory.poolHeaders[MAX_POOL_SIZES].offset = static_cast<uint32_t>(total);
    // Sizes from half the smallest slot plus one up to the largest slot use pools. With a smallest
    // pool 4 and a largest pool 10, that is sizes 9 to 1024.
    KtMemory.minVal = (1u << KtMemory.smallestPool) / 2 + 1;
    KtMemory.maxVal = 1u << KtMemory.largestPool;
    // poolsAlive is still 0 here, so this allocation cannot come from the pools themselves.
    KtMemory.memoryPoolPtr = static_cast<uint8_t*>(kt_MemAlloc(static_cast<uint32_t>(total), __FILE__, __LINE__));
    if (!KtMemory.memoryPoolPtr) return;
    KtMemory.memoryPoolSize = static_cast<uint32_t>(total);
    CheckBlock(KtMemory.memoryPoolPtr, __FILE__, __LINE__);
    for (int32_t k = KtMemory.smallestPool; k <= KtMemory.largestPool; k++) {
        PoolHeader& pool = KtMemory.poolHeaders[k];
        if (!pool.size) continue;
        uint8_t* bitmap = KtMemory.memoryPoolPtr + pool.offset;
        uint32_t bytes = BitmapSize(pool.size);
        std::memset(bitmap, 0, bytes);
        // Bits past the last slot are marked used so they are never handed out. With 10 slots the
        // second byte becomes 0xFC, covering slots 10 to 15.
        if (pool.size % 8) bitmap[bytes - 1] = static_cast<uint8_t>(0xFF << (pool.size % 8));
    }
    KtMemory.poolsAlive = 1;
}

void* PoolAlloc(int32_t poolNumber) {
    if (!((poolNumber >= 0) && (poolNumber < MAX_POOL_SIZES)))
        DiagAssertFailed("(poolNo>=0)&&(poolNo<MAX_POOL_SIZES)", __FILE__, __LINE__);
    PoolHeader& pool = KtMemory.poolHeaders[poolNumber];
    // A full pool, or one with no slots, yields null.
    if (pool.count >= pool.size) return nullptr;
    uint8_t* bitmap = KtMemory.memoryPoolPtr + pool.offset;
    uint32_t bytes = BitmapSize(pool.size);
    for (uint32_t i = 0; i < bytes; i++) {
        if (bitmap[i] == 255) continue;
        int bit = 0;
        while (bitmap[i] & (1 << bit)) bit++;
        bitmap[i] = static_cast<uint8_t>(bitmap[i] | (1 << bit));
        pool.count++;
        uint32_t index = i * 8 + static_cast<uint32_t>(bit);
        return bitmap + bytes + (static_cast<size_t>(index) << poolNumber);
    }
    return nullptr;
}

void PoolFree(void* pointer) {
    // r is the offset from the start of the pool area.
    uint32_t r = static_cast<uint32_t>(static_cast<uint8_t*>(pointer) - KtMemory.memoryPoolPtr);
    // The pool offsets grow with k: bisect for the last pool starting at or
    // before r.
    int32_t low = KtMemory.smallestPool, high = KtMemory.largestPool;
    // An empty pool shares its offset with the next pool; taking the last match picks the pool
    // that owns the bytes.
    while (low < high) {
        int32_t middle = (low + high + 1) / 2;
        if (KtMemory.poolHeaders[middle].offset <= r)
            low = middle;
        else
            high = middle - 1;
    }
    int32_t k = low;
    // For the largest pool, k+1 may be the entry at MAX_POOL_SIZES, which holds the area's end.
    uint32_t start = KtMemory.poolHeaders[k].offset, end = KtMemory.poolHeaders[k + 1].offset;
    if (r < start || r >= end) {
        DiagFatal("kt_MemFree:PoolFree: Mem block not found (%u,%u,%u)\n", r, start, end);
        return;
    }
    PoolHeader& pool = KtMemory.poolHeaders[k];
    // d is measured from the first slot; a valid slot starts at a multiple of 2^k.
    int64_t d = static_cast<int64_t>(r) - start - BitmapSize(pool.size);
    if (d < 0 || d % (int64_t{1} << k) != 0) {
        DiagFatal("kt_MemFree:PoolFree: Bad offset (%p x:%d t:%lld)\n", pointer, k, static_cast<long long>(d));
        return;
    }
    uint32_t index = static_cast<uint32_t>(d >> k);
    uint8_t* bitmap = KtMemory.memoryPoolPtr + start;
    bitmap[index / 8] = static_cast<uint8_t>(bitmap[index / 8] & ~(1 << (index % 8)));
    pool.count--;
}

void kt_MemPoolLeakCheck() {
    // Cleared first, so the kt_MemFree below treats the pool area as a tracked block and not as a
    // slot.
    KtMemory.poolsAlive = 0;
    if (!KtMemory.memoryPoolPtr) return;
    for (int32_t k = KtMemory.smallestPool; k >= 0 && k <= KtMemory.largestPool; k++) {
        PoolHeader& pool = KtMemory.poolHeaders[k];
        if (!pool.size) continue;
        uint8_t* bitmap = KtMemory.memoryPoolPtr + pool.offset;
        uint32_t bytes = BitmapSize(pool.size);
        // Clears the padding bits set by InitPools so they do not count as used slots.
        if (pool.size % 8) bitmap[bytes - 1] = static_cast<uint8_t>(bitmap[bytes - 1] & ~(0xFF << (pool.size % 8)));
        int leaked = 0;
        for (uint32_t i = 0; i < bytes; i++) leaked |= bitmap[i] != 0;
        if (leaked) {
            DiagWarning("Memory pool leak in pool #%d (%u bytes)\n", k, 1u << k);
            // With count zeroed here, the second warning appears only when count is non-zero but
            // the bitmap shows nothing used.
            pool.count = 0;
        }
        if (pool.count)
            DiagWarning("Alleged, but not detected, memory pool leak in pool #%d (%u bytes)\n", k, 1u << k);
    }
    kt_MemFree(KtMemory.memoryPoolPtr, __FILE__, __LINE__);
    KtMemory.memoryPoolPtr = nullptr;
    KtMemory.memoryPoolSize = 0;
}

void kt_MemDump() {
    DumpValue("useMemModule", KtMemory.useMemModule, "%d");
    DumpValue("numAllocatedBlocks", KtMemory.numAllocatedBlocks, "%d");
    DumpValue("minSize", KtMemory.minSize, "%d");
    DumpValue("maxSize", KtMemory.maxSize, "%d");
    DumpValue("memAlloc", reinterpret_cast<intptr_t>(KtMemory.memAlloc), "%p");
    DumpValue("memRealloc", reinterpret_cast<intptr_t>(KtMemory.memRealloc), "%p");
    DumpValue("memFree", reinterpret_cast<intptr_t>(KtMemory.memFree), "%p");
    DumpValue("memFills", KtMemory.memFills, "%d");
    DumpValue("memPools", KtMemory.memPools, "%d");
    DumpValue("poolsAlive", KtMemory.poolsAlive, "%d");
    DumpValue("mustUsePools", KtMemory.mustUsePools, "%d");
    DumpValue("memoryPoolPtr", reinterpret_cast<intptr_t>(KtMemory.memoryPoolPtr), "%p");
    DumpValue("memoryPoolSize", KtMemory.memoryPoolSize, "%d");
    DumpValue("minVal", KtMemory.minVal, "%d");
    DumpValue("maxVal", KtMemory.maxVal, "%d");
    DumpValue("smallestPool", KtMemory.smallestPool, "%d");
    DumpValue("largestPool", KtMemory.largestPool, "%d");
    // The pool table is dumped only when pools were asked for, and only if DumpSection accepts the
    // section.
    if (!KtMemory.memPools) return;
    if (!DumpSection("kestel:source:mem:poolHeaders[]")) return;
    for (int32_t k = 0; k < MAX_POOL_SIZES; k++) {
        DumpElement("poolHeaders", k, 0, nullptr);
        DumpElement("offset", -1, KtMemory.poolHeaders[k].offset, "0x%06x");
        DumpElement("size", -1, KtMemory.poolHeaders[k].size, "%d");
        DumpElement("count", -1, KtMemory.poolHeaders[k].count, "%d");
    }
}
