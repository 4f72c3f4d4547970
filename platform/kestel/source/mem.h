// Tagged memory of the support library. Every allocation names its source
// file and line; with checking on, each block carries a 16-byte header and an
// identical trailer that expose overruns, live blocks are listed for leak
// reports, and small sizes may be served from pools of power-of-two blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

enum { MAX_POOL_SIZES = 32, KtMemMaxBlocks = 1024, KtMemGuardSize = 16 };

typedef void* (*KtAllocFunction)(size_t size);
typedef void* (*KtReallocFunction)(void* pointer, size_t size);
typedef void (*KtFreeFunction)(void* pointer);
// callback(data address, size, 8-character tag (not terminated), line)
typedef void (*KtBlockCallback)(void* data, uint32_t size, const char* tag, int32_t line);

struct PoolHeader {
    uint32_t offset;   // from memoryPoolPtr
    uint32_t size;     // blocks in the pool
    uint32_t count;    // blocks in use
};

// Until kt_MemInit, calls pass straight to the standard library.
struct MemoryState {
    int32_t useMemModule{};
    KtAllocFunction memAlloc = std::malloc;
    KtReallocFunction memRealloc = std::realloc;
    KtFreeFunction memFree = std::free;
    int32_t memFills{};
    int32_t readOnlyAllowed{};
    int32_t memPools{};
    int32_t mustUsePools{};
    int32_t numAllocatedBlocks{};
    void* blocks[KtMemMaxBlocks]{};   // data addresses of the live tracked blocks
    uint32_t minSize{};
    uint32_t maxSize{};
    uint8_t* memoryPoolPtr{};
    uint32_t memoryPoolSize{};
    PoolHeader poolHeaders[MAX_POOL_SIZES + 1]{};
    int32_t smallestPool{};
    int32_t largestPool{};
    uint32_t minVal{};
    uint32_t maxVal{};
    int32_t poolsAlive{};
};
extern MemoryState KtMemory;

void kt_MemInit(int32_t useMemModule, KtAllocFunction alloc, KtReallocFunction realloc,
                KtFreeFunction freeFunction, int32_t memFills, int32_t readOnlyAllowed, int32_t memPools,
                int32_t mustUsePools, const int32_t poolCounts[MAX_POOL_SIZES]);
void* kt_MemAlloc(uint32_t size, const char* file, int32_t line);
void kt_MemFree(void* pointer, const char* file, int32_t line);
void CheckBlock(void* pointer, const char* file, int32_t line);
void kt_MemCheckAll(const char* file, int32_t line);
void kt_MemForEachBlock(KtBlockCallback callback, const char* file, int32_t line);
void kt_MemShutdown();
void kt_MemDump();
void kt_MemPoolLeakCheck();
void InitPools(const int32_t poolCounts[MAX_POOL_SIZES]);
void* PoolAlloc(int32_t poolNumber);
void PoolFree(void* pointer);

// The 8-character tag of a source path (upper case, zero-padded).
void kt_MemShortTag(const char* path, char tag[8]);
// CRC-16 (ARC form) of a byte range.
uint16_t kt_MemCrc16(const void* data, uint32_t size);
// Marks a tracked block read-only: its owner promises not to change it, and
// every later check compares the data with the CRC taken now.
void kt_MemSetReadOnly(void* pointer);

#define KT_MALLOC(size) kt_MemAlloc((size), __FILE__, __LINE__)
#define KT_FREE(pointer) kt_MemFree((pointer), __FILE__, __LINE__)
