// The LZ coder behind every packing codec: a 4096-byte sliding window,
// literals and back-references, and one stream of flag bits interleaved with
// the data bytes in 16-bit little-endian words.
//
// Tokens (flag bits in the order taken, then data bytes):
//   1            c        literal c
//   0 0 h l      d        match of length 2h + l + 3 at distance 256 - d
//   0 1          b0 b1    match at distance 4096 - (b0 + 256 (b1 >> 4)),
//                         length (b1 & 15) + 3 when b1 & 15 is not 0
//   0 1          b0 b1 n  (b1 & 15 = 0) length n + 1, or the end when n = 0
// The next flag word is read as soon as the 16th bit of a word is taken.
#pragma once

#include <cstdint>

enum { LzWindowSize = 4096, LzLookahead = 18 };

// Packs size bytes. Returns the packed size, 0 for an empty source, or
// size + 1 when the packed stream would not be smaller than the source. The
// destination must hold size bytes. Not reentrant (the window is static).
int32_t LzCompress(uint8_t* destination, const uint8_t* source, uint32_t size);

// Unpacks a stream of packedSize bytes into at most capacity bytes. Returns
// the bytes produced, or -1 when the stream is malformed: it ends before its
// end token, it would produce more than capacity bytes, or a match reaches
// before the start of the output. Nothing is written beyond the capacity;
// the destination's bytes after the produced ones may change.
int32_t LzDecompress(uint8_t* destination, const uint8_t* source, uint32_t packedSize,
                     uint32_t capacity);
