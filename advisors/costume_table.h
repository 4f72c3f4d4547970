// The loaded costumes: 32 entries, slot 0 never used, slots 1..31 handed
// out in increasing order. A slot number is the costume's handle. Each slot
// keeps its costume's chunk table, parsed once when it is loaded: the frame
// steps and draws read the table, never the bytes' chunk headers again.
// Loaded costumes stay loaded until the program ends.
#pragma once

#include <cstdint>

#include "advisors/costume/costume_format.h"

enum { CostumeSlotCount = 32 };

struct CostumeTableState {
    const uint8_t* data[CostumeSlotCount] = {};   // null: the slot is free
    CostumeChunks chunks[CostumeSlotCount] = {};  // spans into data
};
extern CostumeTableState Costumes;

// Forgets every costume (program start and tests: the platform's heap,
// which holds them, starts afresh).
void CostumeTableReset();
// Parses the costume's bytes (which must outlive the slot) and keeps them
// with their chunk table in the free slot 1..31; 0, or -1 with the slot
// left as it was when the slot is 0, out of range or taken, or the bytes
// are no costume (no container, no complete header).
int CostumeTableKeep(uint32_t slot, const uint8_t* data, uint32_t size);
// The slot's chunk table; null for a free or impossible slot.
const CostumeChunks* CostumeTableChunks(uint32_t slot);
