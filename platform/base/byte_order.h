// Little-endian words in byte buffers: every file the platform reads stores
// its fields in that order, whatever the machine's own.
#pragma once

#include <cstdint>

inline uint32_t ReadLe16(const uint8_t* bytes) { return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8; }

inline uint32_t ReadLe32(const uint8_t* bytes) {
    return ReadLe16(bytes) | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}
