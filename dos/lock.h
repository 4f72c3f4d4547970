// Memory locking for code and data that interrupt-time routines reach: the
// extender must never page out what a handler touches.
#pragma once

#include <cstdint>

// Locks linear [address, address + size) (DPMI 0600h). Returns 0, or the
// DPMI error code when the service failed.
int McLock(uint32_t address, uint32_t size);
// Unlocks a range locked before (DPMI 0601h): 0, or the DPMI error code.
int McUnlock(uint32_t address, uint32_t size);

// The same for program data and routines outside the linear space: the
// data's alias, or a routine as the 4096-byte span from its start.
int McLockData(const void* data, uint32_t size);
int McUnlockData(const void* data, uint32_t size);
