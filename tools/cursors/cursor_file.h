// The cursor-file layout that the programs' CursorLoad reads: a 6-byte header
// (reserved 0, type 2, count 1), one 16-byte directory entry, a 40-byte bitmap
// information header of height 64 (image and AND mask), 16 colours {B, G, R, 0},
// the 4-bit image bottom row first, high nibble first, then the 1-bit AND mask.
#pragma once

#include "tools/cursors/cursor_image.h"
#include "tools/formats/le_bytes.h"
#include "tools/palette/palette_plan.h"

constexpr int kCursorColours = 16;
constexpr uint32_t kCursorDirectoryEnd = 6 + 16;            // where the bitmap header starts
constexpr uint32_t kCursorXorBytes = kCursorSide * kCursorSide / 2;
constexpr uint32_t kCursorAndBytes = kCursorSide * 4;       // 1-bit rows padded to 4 bytes
constexpr uint32_t kCursorFileSize =
    kCursorDirectoryEnd + 40 + 4 * kCursorColours + kCursorXorBytes + kCursorAndBytes;

Bytes EncodeCursorFile(const CursorImage& image, const Rgb colours[kCursorColours]);
