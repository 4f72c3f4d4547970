// The platform heap: one block reserved at start-up, handed out first-fit
// from a list of free-block descriptors drawn from a fixed pool.
//
// Blocks are aligned to 16 bytes: every block starts with a 16-byte header
// (its own address, then the caller's size) and every size is rounded up to
// a multiple of 16, so the pointer handed out is always 16-byte aligned.
#pragma once

#include <cstddef>
#include <cstdint>

enum {
    HeapHeaderSize = 16,        // bytes in front of every block handed out
    HeapAlignment = 16,
    HeapDescriptorCount = 4096, // the fixed pool of free-block descriptors
};
// Heap size when the INI file has no usable "Heap size" (in bytes), unless
// the program's smallest heap (Application::smallestHeapKilobytes) is more.
constexpr uint32_t HeapDefaultSize = 4194304;

int HeInitialize();
int HeShutdown();
int HeSuspend();
int HeResume();

void* HeMalloc(uint32_t size);
void HeFree(void* pointer);
void HeCompact();
void HeMergeFree();
int HeSortFree(int orderMode);   // 1..4; returns the previous mode

void HeMemset(void* pointer, int byte, uint32_t count);
void HeMemmove(void* destination, const void* source, uint32_t count);
uint32_t HeStrlen(const char* text);

// Bytes handed out, headers included (the loading screen's progress measure).
extern uint32_t HeapBytesUsed;

// The memory snapshot taken by HeInitialize, in bytes.
struct HeapMemorySnapshot {
    uint64_t availablePhysical, totalPhysical;
    uint64_t availablePageFile, totalPageFile;
    uint64_t totalAll, availableAll;
};
extern HeapMemorySnapshot HeapMemory;
