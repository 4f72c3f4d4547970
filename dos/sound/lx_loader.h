// LX modules inside the engine container: read, checked, placed object by
// object in one block of the PC's space and relocated by their internal
// 32-bit offset fix-ups.
#pragma once

#include <cstdint>

#include "platform/sound/loaded_engine.h"

enum {
    LxHeaderBytes = 172,
    LxObjectBytes = 24,
    LxPageEntryBytes = 8,
    LxFixupBytes = 7,
    LxMaxObjects = 64,
    LxMaxPages = 4096,
    LxMaxPageFixupBytes = 4096,
    LxMaxModuleBytes = 16 << 20,
};

// The linear address of the loaded module (its entry point is the first
// byte of its first object), or 0: no such entry, not an LX module, a
// count, offset or index outside the file or the block, a fix-up of a kind
// other than an internal 32-bit offset, or no memory. A failed load frees
// what it took.
uint32_t LxLoadModule(const char* name, QvLoaderAlloc allocate, QvLoaderFree release);
