/*
 * Holds each loaded costume's bytes together with the chunk table parsed from them, in the global
 * Costumes; CostumeTableKeep fills a slot and CostumeTableChunks reads it.
 */
#include "advisors/costume_table.h"

#include "sim/state_record.h"

CostumeTableState Costumes;

void CostumeTableReset() { ResetRecord(Costumes); }

int CostumeTableKeep(uint32_t slot, const uint8_t* data, uint32_t size) {
    if (slot == 0 || slot >= CostumeSlotCount || Costumes.data[slot] != nullptr || data == nullptr) return -1;
    CostumeChunks chunks;
    // The parse comes before the slot is touched, so a failure leaves the slot free.
    if (CostumeParse(data, size, &chunks) != 0) return -1;
    Costumes.data[slot] = data;
    Costumes.chunks[slot] = chunks;
    return 0;
}

const CostumeChunks* CostumeTableChunks(uint32_t slot) {
    return slot != 0 && slot < CostumeSlotCount && Costumes.data[slot] != nullptr ? &Costumes.chunks[slot] : nullptr;
}
