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
#include "tests/fuzz/memory_layer.h"

namespace {

void Serve(const uint8_t* data, size_t size) { MemoryServe(data, size); }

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
