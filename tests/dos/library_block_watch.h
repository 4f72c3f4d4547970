// The bundle and compression library's memory as a test sees it: the
// memory routines its host configured (the platform heap, on DOS) wrapped,
// the same routines behind them, every block counted. A block given back is
// taken back by a running heap (its bytes in use fall) or by none: the heap
// stopped first, and its free of a block it no longer has returns quietly,
// so only the count shows that order.
#pragma once

#include <cstdint>

#include "platform/heap/heap.h"
#include "platform/trevlox/source/trevlox_config.h"

struct LibraryBlockCounts {
    int handedOut;      // blocks the host gave the library
    int takenBack;      // blocks given back to a heap still running
    int notTakenBack;   // blocks given back after the heap had stopped
};
inline LibraryBlockCounts LibraryBlocks;

// The host's routines, called by the wrapping.
inline TrevloxHost WatchedLibraryHost;

// After the library's host is configured (DosConfigureSupportLibrary); a
// later TrevloxConfigure ends the watch.
inline void WatchLibraryBlocks() {
    LibraryBlocks = {};
    WatchedLibraryHost = TrevloxConfig;
    TrevloxConfig.allocate = [](uint32_t size, const char* file, int32_t line) -> void* {
        void* block = WatchedLibraryHost.allocate(size, file, line);
        if (block) LibraryBlocks.handedOut++;
        return block;
    };
    TrevloxConfig.release = [](void* block, const char* file, int32_t line) {
        const uint32_t before = HeapBytesUsed;
        WatchedLibraryHost.release(block, file, line);
        if (!block) return;
        if (HeapBytesUsed < before) LibraryBlocks.takenBack++;
        else LibraryBlocks.notTakenBack++;
    };
}
