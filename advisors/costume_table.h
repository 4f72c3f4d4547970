// The loaded costumes: 32 entries, slot 0 never used, slots 1..31 handed
// out in increasing order. A slot number is the costume's handle. Loaded
// costumes stay loaded until the program ends.
#pragma once

#include <cstdint>

enum { CostumeSlotCount = 32 };

struct CostumeTableState {
    const uint8_t* data[CostumeSlotCount] = {};
    uint32_t size[CostumeSlotCount] = {};
};
extern CostumeTableState Costumes;

// Forgets every costume (program start and tests: the platform's heap,
// which holds them, starts afresh).
void CostumeTableReset();
