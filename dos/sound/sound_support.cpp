// The DOS sound services' pieces that speak to the PC: the timer's engine
// rate and the support routines' memory.
#include "dos/support_library.h"
#include "dos/zib.h"
#include "dospc/pc.h"
#include "platform/sound/loaded_engine.h"

void QvProgramEngineTimer() {
    PcOut(0x43, 0x36);
    PcOut(0x40, 0xAE);
    PcOut(0x40, 0x4D);
}

void QvUseHeapForSupportMemory() { ZibSetMemory(DosHeapAllocate, DosHeapRelease); }
