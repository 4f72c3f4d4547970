// The LZ decoder on any bytes: it must never write past its destination or
// read past its input, and whatever the coder packs must come back exactly.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/trevlox/source/lz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The destination is exactly as large as the capacity given, so the
    // address sanitizer sees any write beyond it.
    uint32_t capacity = size > 0 ? data[0] * 32u + 1 : 1;
    std::vector<uint8_t> out(capacity);
    int32_t produced = LzDecompress(out.data(), data, static_cast<uint32_t>(size), capacity);
    if (produced > static_cast<int32_t>(capacity)) std::abort();

    if (size == 0 || size > 8192) return 0;
    std::vector<uint8_t> packed(size), back(size);
    int32_t packedSize = LzCompress(packed.data(), data, static_cast<uint32_t>(size));
    if (packedSize > static_cast<int32_t>(size)) return 0;
    if (LzDecompress(back.data(), packed.data(), static_cast<uint32_t>(packedSize),
                     static_cast<uint32_t>(size)) != static_cast<int32_t>(size) ||
        std::memcmp(back.data(), data, size) != 0)
        std::abort();
    return 0;
}
