// The compressed-file reader on any file: the input is the whole file, read
// through the compression layer over a layer that serves it from memory.
// Opening, reading in pieces and seeking must never fault; a file that opens
// never yields more than its uncompressed size.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/trevlox/source/cbresfm.h"
#include "platform/trevlox/source/cmprsmgr.h"
#include "tests/fuzz/memory_layer.h"

namespace {

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        CbInitialize();
        topLayer = &MemoryLayer;
        CbPushLayer(&CompressionLayer);
        ready = true;
    }
    MemoryServe(data, size);
    CbHandle handle = CbOpen("input", "rb");
    if (!handle) return 0;
    CmpFile* record = CmpRecord(handle);
    uint32_t limit = record && record->compressed ? record->size : 0x7FFFFFFF;
    static uint8_t buffer[20000];
    uint64_t total = 0;
    // Pieces of changing sizes, then a few seeks and reads near the end.
    for (uint32_t piece = 1; piece < sizeof buffer; piece = piece * 3 + 1) {
        uint32_t got = CbRead(buffer, 1, piece, handle);
        total += got;
        if (got < piece) break;
    }
    if (record && record->compressed && total > limit) std::abort();
    CbSeek(handle, -7, CbSeekEnd);
    CbRead(buffer, 3, 5, handle);
    CbSeek(handle, static_cast<int32_t>(limit / 2), CbSeekSet);
    CbRead(buffer, 1, 9000, handle);
    CbSeek(handle, -100000, CbSeekCurrent);
    CbRead(buffer, 1, 16, handle);
    CbClose(handle);
    return 0;
}
