// The routines the DOS pace benchmark times, each named by taking its
// address: the symbols this file's object needs are the routines' names as
// the compiler gives them, which bench.cmake reads (timed_symbols.cmake) to
// wrap them at the benchmark's link. A routine renamed or given other
// parameters stops the build here, or leaves its symbol unfound there.
#include <cstdint>

#include "dos/display.h"
#include "dos/mouse.h"
#include "dospc/pc_internal.h"
#include "host/host.h"
#include "platform/display/display.h"

extern const void* const DosPaceTimedRoutines[];
const void* const DosPaceTimedRoutines[] = {
    reinterpret_cast<const void*>(&DiBlit),          reinterpret_cast<const void*>(&DiBlitTransparent),
    reinterpret_cast<const void*>(&VbeSetWindow),    reinterpret_cast<const void*>(&PcShowScreen),
    reinterpret_cast<const void*>(&PcTakeHostInput), reinterpret_cast<const void*>(&MsPointerClient),
    reinterpret_cast<const void*>(&HostPresent),
};
