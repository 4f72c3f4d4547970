// McLock / McUnlock over the extender's lock services.
#include "dos/lock.h"

#include "dospc/pc.h"

namespace {

// DPMI takes the linear address in BX:CX and the size in SI:DI as 16-bit halves; 0x12345678 gives
// BX 0x1234 and CX 0x5678. When carry is set, AX's error code is returned.
int LockCall(uint16_t service, uint32_t address, uint32_t size) {
    PcRegs r = {};
    r.eax = service;
    r.ebx = address >> 16;
    r.ecx = address & 0xFFFF;
    r.esi = size >> 16;
    r.edi = size & 0xFFFF;
    PcInt(0x31, &r);
    return (r.flags & PcCarry) ? int(r.eax & 0xFFFF) : 0;
}

}  // namespace

int McLock(uint32_t address, uint32_t size) { return LockCall(0x0600, address, size); }
int McUnlock(uint32_t address, uint32_t size) { return LockCall(0x0601, address, size); }

// PcNoAddress means the data has no linear address. The -1 returned then can't be confused with
// LockCall's results, which are never negative.
int McLockData(const void* data, uint32_t size) {
    const uint32_t at = PcDataAddress(data, size);
    return at == PcNoAddress ? -1 : McLock(at, size);
}

int McUnlockData(const void* data, uint32_t size) {
    const uint32_t at = PcDataAddress(data, size);
    return at == PcNoAddress ? -1 : McUnlock(at, size);
}
