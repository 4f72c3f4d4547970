// The platform heap: one block reserved at start-up, handed out first-fit
// from a list of free-block descriptors drawn from a fixed pool.
#pragma once

#include <cstddef>
#include <cstdint>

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
