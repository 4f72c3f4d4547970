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

namespace {

const uint8_t* Bytes;
int32_t Length, Position;

CbHandle MemOpen(const char*, const char*) { return 1; }
int32_t MemClose(CbHandle) { return 0; }
uint32_t MemRead(void* buffer, uint32_t size, uint32_t count, CbHandle) {
    uint64_t want = static_cast<uint64_t>(size) * count;
    uint64_t left = Position < Length ? static_cast<uint64_t>(Length - Position) : 0;
    uint64_t got = want < left ? want : left;
    if (got) std::memcpy(buffer, Bytes + Position, got);
    Position += static_cast<int32_t>(got);
    return size ? static_cast<uint32_t>(got / size) : 0;
}
uint32_t MemReadNotify(void* buffer, uint32_t size, uint32_t count, CbHandle h, CbReadCallback) {
    return MemRead(buffer, size, count, h);
}
int32_t MemSeek(CbHandle, int32_t offset, int32_t origin) {
    int64_t at = origin == 0 ? offset : origin == 1 ? int64_t{Position} + offset : int64_t{Length} + offset;
    if (at < 0 || at > 0x7FFFFFFF) return -1;
    Position = static_cast<int32_t>(at);
    return 0;
}
int32_t MemTell(CbHandle) { return Position; }
int32_t MemGetPos(CbHandle, int32_t* p) {
    *p = Position;
    return 0;
}

FileLayer MemoryLayer = {"Memory layer", nullptr, MemOpen, MemClose, MemRead,
                         MemReadNotify,  MemSeek, MemTell, MemGetPos, nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        CbInitialize();
        topLayer = &MemoryLayer;
        CbPushLayer(&CompressionLayer);
        ready = true;
    }
    Bytes = data;
    Length = static_cast<int32_t>(size);
    Position = 0;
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
