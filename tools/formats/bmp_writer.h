// 8-bit BMP files in the layout the resource manager reads: a 14-byte file
// header ("BM"), a 40-byte information header with bit count 8 and the number
// of colours used, the colours {B, G, R, 0}, then the rows bottom-up, each
// padded to a multiple of 4 bytes.
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/palette/palette_plan.h"

constexpr uint32_t kBmpHeadersSize = 14 + 40;

inline uint32_t BmpRowPitch(int width) {
    return (static_cast<uint32_t>(width) + 3) & ~3u;
}

// pixels: width x height palette indices, top row first, rows `width` apart.
// colours: colourCount entries (1..256). 0 on success, -1 for bad sizes.
int BmpEncode(const uint8_t* pixels, int width, int height, const Rgb* colours, int colourCount, Bytes* out);
