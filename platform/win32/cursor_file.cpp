/*
 * Turns a cursor file held in memory into a top-down array of ARGB pixels with its size and hot
 * spot. Only a fixed layout is accepted: a 6-byte header, then the first 16-byte directory entry,
 * then a 40-byte info header for one plane of uncompressed 4-bit pixels, up to 16 colours, then
 * the rows. The directory's offset and size fields are not read. A failed check returns false
 * before the picture is written.
 */
#include "platform/win32/cursor_file.h"

#include <cstddef>

namespace {

const uint32_t HeaderBytes = 6;
const uint32_t DirectoryEntryBytes = 16;
const uint32_t InfoHeaderBytes = 40;
const uint32_t MaxColours = 16;

uint32_t Read16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Read32(const uint8_t* p) { return Read16(p) | Read16(p + 2) << 16; }

}  // namespace

bool CursorReadFile(const uint8_t* data, uint32_t size, CursorPicture* picture) {
    // The info header starts at 22 and the colour table at 62.
    const uint32_t infoAt = HeaderBytes + DirectoryEntryBytes;
    const uint32_t coloursAt = infoAt + InfoHeaderBytes;
    if (!data || !picture || size < coloursAt) return false;
    if (Read16(data + 2) != 2 || Read16(data + 4) < 1) return false;   // type 2: a cursor

    const uint8_t* entry = data + HeaderBytes;
    // Width and height are single bytes, so each is at most 255.
    uint32_t width = entry[0], height = entry[1];
    uint32_t hotX = Read16(entry + 4), hotY = Read16(entry + 6);
    // Rows hold width / 2 bytes, so the width must be even.
    if (width == 0 || height == 0 || width % 2 != 0) return false;
    if (hotX >= width || hotY >= height) return false;

    const uint8_t* info = data + infoAt;
    if (Read32(info) != InfoHeaderBytes) return false;
    if (Read16(info + 12) != 1 || Read16(info + 14) != 4 || Read32(info + 16) != 0) return false;
    uint32_t colours = Read32(info + 32);
    if (colours == 0) colours = MaxColours;
    if (colours > MaxColours) return false;

    uint32_t rowBytes = width / 2;
    uint32_t pixelsAt = coloursAt + 4 * colours;
    // Rows are width / 2 bytes with no padding, and the sum is taken in 64 bits: 32 x 32 with 16
    // colours needs 126 + 512 = 638 bytes.
    if (uint64_t(pixelsAt) + uint64_t(rowBytes) * height > size) return false;

    uint32_t argb[MaxColours] = {};   // values beyond the colour table are black
    for (uint32_t i = 0; i < MaxColours; ++i) argb[i] = 0xFF000000u;
    for (uint32_t i = 0; i < colours; ++i) {
        const uint8_t* c = data + coloursAt + 4 * i;
        argb[i] = 0xFF000000u | uint32_t(c[2]) << 16 | uint32_t(c[1]) << 8 | c[0];
    }
    picture->width = int(width);
    picture->height = int(height);
    picture->hotX = int(hotX);
    picture->hotY = int(hotY);
    picture->argb.assign(size_t(width) * height, 0);
    for (uint32_t row = 0; row < height; ++row) {
        const uint8_t* in = data + pixelsAt + row * rowBytes;
        // Rows are stored bottom-up.
        uint32_t* out = &picture->argb[size_t(height - 1 - row) * width];
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t byte = in[x / 2];
            uint32_t value = (x % 2 == 0) ? byte >> 4 : byte & 0x0F;
            // Index 0 is fully transparent, whatever its table colour.
            out[x] = value == 0 ? 0 : argb[value];
        }
    }
    return true;
}
