// The cursor-file layout our cursors are stored in: a header (u16 reserved,
// u16 type 2, u16 count), the first directory entry (width, height, colour
// count, reserved, hot spot x and y, size, offset), the 40-byte bitmap
// information header, up to 16 colours {B, G, R, reserved}, then 4-bit pixel
// rows, bottom row first, high nibble first; the AND mask that follows is
// not needed (pixel value 0 is transparent).
#pragma once

#include <cstdint>
#include <vector>

struct CursorPicture {
    int width, height, hotX, hotY;
    std::vector<uint32_t> argb;   // top row first; alpha 0 where transparent
    std::vector<uint8_t> values;  // the 4-bit pixel values, top row first
    uint32_t colours[16];         // 0xFFRRGGBB of each value (black beyond the table)
};

// Reads a cursor file of `size` bytes. Every field is checked: false for
// anything malformed or cut short.
bool CursorReadFile(const uint8_t* data, uint32_t size, CursorPicture* picture);
