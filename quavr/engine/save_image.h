// Field-by-field writing and reading of the engine's save image: 32-bit
// little-endian words and plain byte runs, bounded by the space given.
#pragma once

#include <cstdint>
#include <cstring>

#include "quavr/engine/quavr.h"

struct ImageWriter {
    uint8_t* at;
    int32_t left;

    bool Fits(int32_t bytes) const { return bytes <= left; }
    void Put32(uint32_t value) {
        at[0] = static_cast<uint8_t>(value);
        at[1] = static_cast<uint8_t>(value >> 8);
        at[2] = static_cast<uint8_t>(value >> 16);
        at[3] = static_cast<uint8_t>(value >> 24);
        at += 4;
        left -= 4;
    }
    void PutInt(int32_t value) { Put32(static_cast<uint32_t>(value)); }
    // A pointer-sized word: kept when it fits in 32 bits, else 0.
    void PutWord(QvWord word) {
        PutInt(word >= INT32_MIN && word <= INT32_MAX ? static_cast<int32_t>(word) : 0);
    }
    void PutBytes(const void* bytes, int32_t count) {
        std::memcpy(at, bytes, static_cast<size_t>(count));
        at += count;
        left -= count;
    }
};

struct ImageReader {
    const uint8_t* at;
    int32_t left;

    bool Has(int32_t bytes) const { return bytes <= left; }
    uint32_t Get32() {
        uint32_t value = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
        at += 4;
        left -= 4;
        return value;
    }
    int32_t GetInt() { return static_cast<int32_t>(Get32()); }
    void GetBytes(void* bytes, int32_t count) {
        std::memcpy(bytes, at, static_cast<size_t>(count));
        at += count;
        left -= count;
    }
};
