// The support libraries' DOS configuration: the Zib routines in front of the
// platform heap, and the bundle and compression library reaching memory,
// traces, errors and fatal reports through them.
#include "dos/support_library.h"

#include <cstdint>

#include "dos/zib.h"
#include "platform/heap/heap.h"
#include "platform/kestel/source/module.h"
#include "platform/trevlox/source/trevlox_config.h"

namespace {

void* LibraryAllocate(uint32_t size, const char*, int32_t) { return ZibMalloc(size); }
void LibraryRelease(void* block, const char*, int32_t) { ZibFree(block); }
void LibraryTrace(const char* text) { ZibTrace("%s", text); }
void LibraryError(const char* text) { ZibError("%s", text); }
void LibraryFatal(const char* text) { ZibFatal("%s", text); }

const TrevloxHost DosLibraryHost = {1, LibraryAllocate, LibraryRelease, LibraryTrace, LibraryError, LibraryFatal};

}  // namespace

void* DosHeapAllocate(size_t size) { return size <= 0xFFFFFFFFu ? HeMalloc(static_cast<uint32_t>(size)) : nullptr; }

// Given back to the heap: a release that kept the block would leak every
// stream's buffers until the heap ran out.
void DosHeapRelease(void* block) {
    if (block) HeFree(block);
}

void DosEndSupportLibraryLayers() { ModuleShutdownAll("trevlox:"); }

void DosLibraryExitHandler() {
    DosEndSupportLibraryLayers();
    ZibProf_Stop();   // nothing when no measurement runs
}

void DosConfigureSupportLibrary() {
    ZibReset();   // the program's start: no handler, registration or table of an earlier run
    ZibInitialize(nullptr);
    ZibSetMemory(DosHeapAllocate, DosHeapRelease);
    TrevloxConfigure(&DosLibraryHost);
    ZibAtExit(DosLibraryExitHandler);
}
