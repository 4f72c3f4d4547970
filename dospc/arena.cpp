// A first-fit allocator in 16-byte units: DOS memory blocks below 1 MB and
// the extended memory above it. The block list covers the whole range in
// address order; freeing merges a block with its free neighbours.
#include "dospc/pc_internal.h"

void PcArenaInit(PcArena* arena, uint32_t startUnit, uint32_t units) {
    arena->count = 1;
    arena->blocks[0] = {startUnit, units, false};
}

uint32_t PcArenaAlloc(PcArena* arena, uint32_t units) {
    if (units == 0) return 0;
    for (int i = 0; i < arena->count; i++) {
        PcArena::Block& b = arena->blocks[i];
        if (b.used || b.units < units) continue;
        if (b.units > units) {
            // The rest stays free behind the new block; a full table refuses.
            const int capacity = sizeof arena->blocks / sizeof arena->blocks[0];
            if (arena->count == capacity) return 0;
            for (int j = arena->count; j > i + 1; j--) arena->blocks[j] = arena->blocks[j - 1];
            arena->blocks[i + 1] = {b.start + units, b.units - units, false};
            arena->count++;
            b.units = units;
        }
        b.used = true;
        return b.start;
    }
    return 0;
}

int PcArenaFree(PcArena* arena, uint32_t startUnit) {
    int i = 0;
    while (i < arena->count && !(arena->blocks[i].used && arena->blocks[i].start == startUnit)) i++;
    if (i == arena->count) return -1;
    arena->blocks[i].used = false;
    auto mergeWithNext = [arena](int at) {
        if (at < 0 || at + 1 >= arena->count) return;
        if (arena->blocks[at].used || arena->blocks[at + 1].used) return;
        arena->blocks[at].units += arena->blocks[at + 1].units;
        for (int j = at + 1; j + 1 < arena->count; j++) arena->blocks[j] = arena->blocks[j + 1];
        arena->count--;
    };
    mergeWithNext(i);
    mergeWithNext(i - 1);
    return 0;
}

uint32_t PcArenaLargest(const PcArena* arena) {
    uint32_t largest = 0;
    for (int i = 0; i < arena->count; i++)
        if (!arena->blocks[i].used && arena->blocks[i].units > largest) largest = arena->blocks[i].units;
    return largest;
}
