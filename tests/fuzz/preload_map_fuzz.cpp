// The preload map on any compressed file. The input's first byte says
// whether the file stays the same after it was preloaded, the next two where
// the second file begins. The map is made from the first file's header and
// block table, then the file is opened through the map and read and sought
// in pieces: with the same file the bytes are exactly those read through its
// header; with another file in its place nothing faults.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/trevlox/source/cbresfm.h"
#include "platform/trevlox/source/cmprsmgr.h"
#include "platform/trevlox/source/preload.h"
#include "platform/trevlox/source/trevlox_config.h"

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

void Serve(const uint8_t* data, size_t size) {
    Bytes = data;
    Length = static_cast<int32_t>(size);
    Position = 0;
}

// Everything the compression layer yields for the file, in pieces of
// changing sizes, then a few seeks and reads.
std::vector<uint8_t> ReadThrough(const char* name) {
    std::vector<uint8_t> out;
    CbHandle handle = CbOpen(name, "rb");
    if (!handle) return out;
    static uint8_t buffer[20000];
    for (uint32_t piece = 1; out.size() < (1u << 22); piece = piece % 9000 * 3 + 1) {
        uint32_t got = CbRead(buffer, 1, piece, handle);
        out.insert(out.end(), buffer, buffer + got);
        if (got < piece) break;
    }
    CbSeek(handle, -5, CbSeekEnd);
    CbRead(buffer, 1, 50, handle);
    CbSeek(handle, static_cast<int32_t>(out.size() / 3), CbSeekSet);
    CbRead(buffer, 2, 4000, handle);
    CbSeek(handle, -70000, CbSeekCurrent);
    CbRead(buffer, 1, 16, handle);
    CbClose(handle);
    return out;
}

void* Allocate(uint32_t size, const char*, int32_t) { return std::malloc(size ? size : 1); }
void Release(void* pointer, const char*, int32_t) { std::free(pointer); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        // Memory from the system heap, so the sanitizer sees every block's
        // edges; the library's reports are silent.
        static const TrevloxHost host = {0, Allocate, Release, nullptr, nullptr, nullptr};
        TrevloxConfigure(&host);
        CbInitialize();
        topLayer = &MemoryLayer;
        CbPushLayer(&CompressionLayer);
        ready = true;
    }
    if (size < 3) return 0;
    const bool same = (data[0] & 1) == 0;
    size_t split = 3 + (size_t(data[1]) | size_t(data[2]) << 8);
    if (split > size) split = size;
    const uint8_t* first = data + 3;
    const size_t firstSize = same ? size - 3 : split - 3;
    const char* name = "INPUT.CMP";

    Serve(first, firstSize);
    const std::vector<uint8_t> throughHeader = ReadThrough(name);
    Serve(first, firstSize);
    const int32_t preloaded = PreloadFile(name);
    if (preloaded && PreloadFind(name) < 0) std::abort();

    if (same) {
        Serve(first, firstSize);
    } else {
        Serve(data + split, size - split);
    }
    const std::vector<uint8_t> throughMap = ReadThrough(name);
    if (same && preloaded && throughMap != throughHeader) std::abort();
    UnloadFile(name);
    return 0;
}
