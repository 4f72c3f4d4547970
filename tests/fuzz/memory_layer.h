// A bottom file layer that serves one block of memory as the only file, for
// the fuzz targets of the compression library's readers: the input is the
// file. MemoryServe points it at the bytes and starts at position 0.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/trevlox/source/cbresfm.h"

namespace memory_layer {

inline const uint8_t* Bytes;
inline int32_t Length, Position;

inline CbHandle Open(const char*, const char*) { return 1; }
inline int32_t Close(CbHandle) { return 0; }
inline uint32_t Read(void* buffer, uint32_t size, uint32_t count, CbHandle) {
    uint64_t want = static_cast<uint64_t>(size) * count;
    uint64_t left = Position < Length ? static_cast<uint64_t>(Length - Position) : 0;
    uint64_t got = want < left ? want : left;
    if (got) std::memcpy(buffer, Bytes + Position, got);
    Position += static_cast<int32_t>(got);
    return size ? static_cast<uint32_t>(got / size) : 0;
}
inline uint32_t ReadNotify(void* buffer, uint32_t size, uint32_t count, CbHandle h, CbReadCallback) {
    return Read(buffer, size, count, h);
}
inline int32_t Seek(CbHandle, int32_t offset, int32_t origin) {
    int64_t at = origin == 0 ? offset : origin == 1 ? int64_t{Position} + offset : int64_t{Length} + offset;
    if (at < 0 || at > 0x7FFFFFFF) return -1;
    Position = static_cast<int32_t>(at);
    return 0;
}
inline int32_t Tell(CbHandle) { return Position; }
inline int32_t GetPos(CbHandle, int32_t* p) {
    *p = Position;
    return 0;
}

}  // namespace memory_layer

inline FileLayer MemoryLayer = {"Memory layer",          nullptr,           memory_layer::Open,
                                memory_layer::Close,     memory_layer::Read, memory_layer::ReadNotify,
                                memory_layer::Seek,      memory_layer::Tell, memory_layer::GetPos,
                                nullptr};

// Serves `size` bytes at `data` from position 0.
inline void MemoryServe(const uint8_t* data, size_t size) {
    memory_layer::Bytes = data;
    memory_layer::Length = static_cast<int32_t>(size);
    memory_layer::Position = 0;
}
