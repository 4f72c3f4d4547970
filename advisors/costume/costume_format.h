// The costume resource: one container chunk holding the costume's chunks.
// A chunk is a four-character tag and a big-endian length that counts its
// own 8 header bytes; the fields inside the chunks are little-endian.
//
//   CXHD  header: +2 flags (bit 0: always draw left to right), +4 number of
//         sequence entries, +8 codec (1 = run-length; any other draws nothing)
//   CXPL  one palette index per costume colour (N = data size, at most 256)
//   RGBS  N colours {R, G, B}; found after CXPL
//   CXCH  per sequence entry (sequence x 4 + facing) a 16-bit offset into
//         CXCH (0 = none); there a limb mask (bit 15 = limb 0) and per set
//         bit a type byte, with a 16-bit start and length for types other
//         than 1, 4 and 5. The length reaches the stream's last value: a
//         limb's end is the position of its last value.
//   CXSQ  the limbs' command streams (values big-endian, 1 or 2 bytes)
//   CXOF  per cel 6 bytes: 32-bit offset into CXCD, 16-bit offset into CXCI
//   CXCI  per cel 12 bytes: width, height, x offset, y offset, x move, y move
//   CXCD  run-length pixel data
//   CXFO  optional 16-bit positions in CXSQ (command 0xC088)
//
// Every reader here is given the bytes it may read: a length, offset or
// index that leaves them makes the chunk, cel or record absent.
#pragma once

#include <cstdint>

uint32_t ReadBE32(const uint8_t* p);
inline uint16_t ReadLE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline int16_t ReadLE16Signed(const uint8_t* p) { return int16_t(ReadLE16(p)); }
inline uint32_t ReadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The one chunk search in progress: where the next chunk starts and where
// the container ends.
struct ChunkSearchState {
    const uint8_t* next = nullptr;
    const uint8_t* end = nullptr;
};
extern ChunkSearchState ChunkSearch;
void ChunkSearchReset();

// With a container (and the bytes readable from it), a new search from its
// first inner chunk, bounded by the container's length; with null, the
// search goes on after the chunk found last. The chunk's header, or null at
// the end, at a length below 8, or at a chunk that runs past the container.
const uint8_t* ChunkFind(const char* tag, const uint8_t* container, uint32_t available = 0);
// ChunkFind from the container's start: the chunk's data (and its size).
const uint8_t* ChunkData(const char* tag, const uint8_t* container, uint32_t available, uint32_t* size);

struct ChunkSpan {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
};

// A costume's chunks, found once per use.
struct CostumeChunks {
    ChunkSpan header, palette, colours, sequences, streams, offsets, records, pixels, jumps;
    uint32_t entryCount = 0;    // CXHD +4
    uint32_t flags = 0;         // CXHD +2
    uint32_t codec = 0;         // CXHD +8
    uint32_t colourCount = 0;   // N: CXPL entries, 0 when CXPL is missing or holds more than 256
    bool hasColours = false;    // RGBS holds 3N bytes
};
enum { CostumeCodecRle = 1, CostumeMaxColours = 256, CostumeHeaderSize = 10 };

// 0 and the chunks found; -1 (and nothing) without a container or a
// complete CXHD.
int CostumeParse(const uint8_t* costume, uint32_t size, CostumeChunks* out);

// A cel's record and pixel data, found through CXOF.
struct CelRecord {
    const uint8_t* data;   // run-length pixels
    uint32_t size;         // bytes from data to the end of CXCD
    int32_t width, height;
    int32_t xOffset, yOffset, xMove, yMove;
};
// 0 and the record; -1 when the cel number, its CXOF entry, the record or the
// pixel offset lies outside its chunk.
int CelLookup(const CostumeChunks& chunks, uint32_t cel, CelRecord* out);
