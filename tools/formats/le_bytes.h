// Little-endian byte building for the files the resource builder writes.
// Every record is written field by field, never by copying a struct.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

typedef std::vector<uint8_t> Bytes;

inline void PutU8(Bytes* out, uint32_t value) {
    out->push_back(static_cast<uint8_t>(value));
}

inline void PutU16(Bytes* out, uint32_t value) {
    out->push_back(static_cast<uint8_t>(value));
    out->push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutU32(Bytes* out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

inline void PutBytes(Bytes* out, const uint8_t* data, size_t size) {
    if (size > 0) out->insert(out->end(), data, data + size);
}

// Overwrites a 32-bit field that was reserved earlier (a length known only later).
inline void PatchU32(Bytes* out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) (*out)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint16_t GetU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// A chunk tag as the resource formats compare it: the four characters packed
// first-character-highest ("JIFF" is 0x4A494646) and stored little-endian.
constexpr uint32_t ChunkTag(const char (&text)[5]) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(text[3]));
}
