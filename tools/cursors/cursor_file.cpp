/*
 * Serialises a CursorImage into a single-image cursor file in the layout of cursor_file.h:
 * headers, colour table, 4-bit image, then AND mask.
 */
#include "tools/cursors/cursor_file.h"

Bytes EncodeCursorFile(const CursorImage& image, const Rgb colours[kCursorColours]) {
    // Counts everything after the directory: 40 + 64 + 512 + 128 = 744 bytes for a 32-pixel side.
    const uint32_t bitmapSize = kCursorFileSize - kCursorDirectoryEnd;
    Bytes out;
    PutU16(&out, 0);                     // reserved
    PutU16(&out, 2);                     // type: cursor
    PutU16(&out, 1);                     // one image
    PutU8(&out, kCursorSide);            // directory entry: width, height, colours, reserved
    PutU8(&out, kCursorSide);
    PutU8(&out, kCursorColours);
    PutU8(&out, 0);
    // In a cursor's directory entry, these two fields hold the hot spot.
    PutU16(&out, static_cast<uint32_t>(image.hotX));
    PutU16(&out, static_cast<uint32_t>(image.hotY));
    PutU32(&out, bitmapSize);
    PutU32(&out, kCursorDirectoryEnd);
    PutU32(&out, 40);                    // bitmap information header
    PutU32(&out, kCursorSide);
    PutU32(&out, 2 * kCursorSide);       // image and mask
    PutU16(&out, 1);
    PutU16(&out, 4);
    PutU32(&out, 0);
    // Image size: 512 colour bytes plus 128 mask bytes.
    PutU32(&out, kCursorXorBytes + kCursorAndBytes);
    PutU32(&out, 0);
    PutU32(&out, 0);
    PutU32(&out, kCursorColours);
    PutU32(&out, 0);
    for (int i = 0; i < kCursorColours; ++i) {
        PutU8(&out, colours[i].b);
        PutU8(&out, colours[i].g);
        PutU8(&out, colours[i].r);
        PutU8(&out, 0);
    }
    // Rows are written bottom first. Each 32-pixel row packs two pixels per byte, the left one in
    // the high nibble, for 16 bytes.
    for (int y = kCursorSide - 1; y >= 0; --y) {
        for (int x = 0; x < kCursorSide; x += 2) {
            PutU8(&out, static_cast<uint32_t>((image.pixels[y][x] & 15) << 4 | (image.pixels[y][x + 1] & 15)));
        }
    }
    // AND mask: a set bit leaves the screen pixel, so clear pixels are set.
    for (int y = kCursorSide - 1; y >= 0; --y) {
        // A row is 32 bits, four bytes, already a multiple of four, so no padding is written; the
        // leftmost pixel is the byte's top bit.
        for (int x = 0; x < kCursorSide; x += 8) {
            uint32_t bits = 0;
            for (int b = 0; b < 8; ++b) {
                if (image.pixels[y][x + b] == kInkClear) bits |= 0x80u >> b;
            }
            PutU8(&out, bits);
        }
    }
    return out;
}
