// The DOS sound services' pieces that speak to the PC: the timer's engine
// rate and the support routines' memory.
#include "dos/zib.h"
#include "dospc/pc.h"
#include "platform/heap/heap.h"
#include "platform/sound/loaded_engine.h"

namespace {

void* HeapAllocate(size_t size) { return size <= 0xFFFFFFFFu ? HeMalloc(static_cast<uint32_t>(size)) : nullptr; }

// Given back to the heap: a release that kept the block would leak every
// stream's buffers until the heap ran out.
void HeapRelease(void* block) {
    if (block) HeFree(block);
}

}  // namespace

void QvProgramEngineTimer() {
    PcOut(0x43, 0x36);
    PcOut(0x40, 0xAE);
    PcOut(0x40, 0x4D);
}

void QvUseHeapForSupportMemory() { ZibSetMemory(HeapAllocate, HeapRelease); }
