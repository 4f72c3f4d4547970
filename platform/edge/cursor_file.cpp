/*
 * Parses an in-memory 4-bit cursor file into a CursorPicture. It checks the header, the first
 * directory entry and the bitmap information header, then builds the colour table as opaque ARGB.
 * Finally it unpacks the nibble rows, stored bottom row first, into top-row-first argb and value
 * arrays. The picture is written only after every check passes, so a false return leaves it
 * untouched.
 */
#include "platform/edge/cursor_file.h"

#include <cstddef>

#include "platform/base/byte_order.h"

namespace {

const uint32_t HeaderBytes = 6;
const uint32_t DirectoryEntryBytes = 16;
const uint32_t InfoHeaderBytes = 40;
const uint32_t MaxColours = 16;

}  // namespace

bool CursorReadFile(const uint8_t* data, uint32_t size, CursorPicture* picture) {
    // The directory entry starts at byte 6 and the information header at byte 22. The colour table
    // starts at byte 62, which is also the least size that lets every header field be read.
    const uint32_t infoAt = HeaderBytes + DirectoryEntryBytes;
    const uint32_t coloursAt = infoAt + InfoHeaderBytes;
    if (!data || !picture || size < coloursAt) return false;
    if (ReadLe16(data + 2) != 2 || ReadLe16(data + 4) < 1) return false;   // type 2: a cursor

    const uint8_t* entry = data + HeaderBytes;
    uint32_t width = entry[0], height = entry[1];
    uint32_t hotX = ReadLe16(entry + 4), hotY = ReadLe16(entry + 6);
    // Rows hold width / 2 bytes, so the width must be even.
    if (width == 0 || height == 0 || width % 2 != 0) return false;
    if (hotX >= width || hotY >= height) return false;

    const uint8_t* info = data + infoAt;
    if (ReadLe32(info) != InfoHeaderBytes) return false;
    // The bitmap must have one plane, 4 bits per pixel and no compression.
    if (ReadLe16(info + 12) != 1 || ReadLe16(info + 14) != 4 || ReadLe32(info + 16) != 0) return false;
    uint32_t colours = ReadLe32(info + 32);
    // A colour count of 0 stands for the full 16 colours.
    if (colours == 0) colours = MaxColours;
    if (colours > MaxColours) return false;

    uint32_t rowBytes = width / 2;
    uint32_t pixelsAt = coloursAt + 4 * colours;
    // The check is done in 64 bits so a large height times rowBytes cannot wrap. For example, a
    // 32x32 cursor with 16 colours needs 62 + 64 + 16*32 = 638 bytes.
    if (uint64_t(pixelsAt) + uint64_t(rowBytes) * height > size) return false;

    uint32_t argb[MaxColours] = {};   // values beyond the colour table are black
    for (uint32_t i = 0; i < MaxColours; ++i) argb[i] = 0xFF000000u;
    for (uint32_t i = 0; i < colours; ++i) {
        const uint8_t* c = data + coloursAt + 4 * i;
        // Table entries are stored B, G, R, so c[2] becomes the red byte.
        argb[i] = 0xFF000000u | uint32_t(c[2]) << 16 | uint32_t(c[1]) << 8 | c[0];
    }
    picture->width = int(width);
    picture->height = int(height);
    picture->hotX = int(hotX);
    picture->hotY = int(hotY);
    for (uint32_t i = 0; i < MaxColours; ++i) picture->colours[i] = argb[i];
    picture->argb.assign(size_t(width) * height, 0);
    picture->values.assign(size_t(width) * height, 0);
    for (uint32_t row = 0; row < height; ++row) {
        const uint8_t* in = data + pixelsAt + row * rowBytes;
        // File row 0 is the bottom row, so with a height of 32 it lands in output row 31.
        uint32_t* out = &picture->argb[size_t(height - 1 - row) * width];
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t byte = in[x / 2];
            // Even columns take the high nibble: the byte 0x3A gives 3 at x=0 and 10 at x=1.
            uint32_t value = (x % 2 == 0) ? byte >> 4 : byte & 0x0F;
            // Value 0 stays fully transparent (all zero, alpha 0) whatever colour entry 0 holds.
            out[x] = value == 0 ? 0 : argb[value];
            picture->values[size_t(height - 1 - row) * width + x] = uint8_t(value);
        }
    }
    return true;
}
