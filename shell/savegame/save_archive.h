// One description of the file for both directions: each block is written
// once as a routine over an archive that either appends the fields of the
// records it is given (SaveWriter) or takes
// them from a file image into the records (SaveReader, at the file's
// version). A field gated at g is visited only when Has(g); the game's
// writer is at the current version and so has every gate (a test writes
// older files with an older one).
#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/world/stored_bytes.h"
#include "sim/world/world_model.h"

struct SaveWriter {
    static constexpr bool Reading = false;
    ByteSink out;
    uint16_t version = 7300;

    bool Has(uint16_t gate) const { return version >= gate; }
    bool Ok() const { return true; }
    void Fail() {}
    void U8(uint8_t& v) { out.U8(v); }
    void S8(int8_t& v) { out.U8(static_cast<uint8_t>(v)); }
    void U16(uint16_t& v) { out.U16(v); }
    void S16(int16_t& v) { out.U16(static_cast<uint16_t>(v)); }
    void U32(uint32_t& v) { out.U32(v); }
    void S32(int32_t& v) { out.U32(static_cast<uint32_t>(v)); }
    void Bytes(const void* p, size_t n) { out.Bytes(p, n); }
};

struct SaveReader {
    static constexpr bool Reading = true;
    ByteCursor in;
    uint16_t version;

    bool Has(uint16_t gate) const { return version >= gate; }
    bool Ok() const { return in.ok(); }
    // The file holds a value that the world cannot use: the load fails.
    void Fail() { in.Fail(); }
    void U8(uint8_t& v) { v = in.U8(); }
    void S8(int8_t& v) { v = static_cast<int8_t>(in.U8()); }
    void U16(uint16_t& v) { v = in.U16(); }
    void S16(int16_t& v) { v = static_cast<int16_t>(in.U16()); }
    void U32(uint32_t& v) { v = in.U32(); }
    void S32(int32_t& v) { v = static_cast<int32_t>(in.U32()); }
    void Bytes(void* p, size_t n) { in.Bytes(p, n); }
};

template <typename A, typename T, int N>
void U32s(A& a, T (&values)[N]) {
    for (T& v : values) a.U32(v);
}
template <typename A, int N>
void Positions(A& a, TilePos (&positions)[N]) {
    for (TilePos& p : positions) {
        a.U8(p.x);
        a.U8(p.y);
    }
}
