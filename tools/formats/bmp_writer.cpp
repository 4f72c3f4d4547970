/*
 * Encodes an 8-bit paletted BMP. It works out the sizes first, then writes both headers, the
 * palette and the rows bottom-first with zero padding.
 */
#include "tools/formats/bmp_writer.h"

int BmpEncode(const uint8_t* pixels, int width, int height, const Rgb* colours, int colourCount, Bytes* out) {
    // The 32768 limits keep pitch x height within 32 bits: 32768 x 32768 is 2^30.
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768 || colourCount < 1 || colourCount > 256) {
        return -1;
    }
    // Width 5 gives a pitch of 8, so each row gets 3 zero bytes.
    const uint32_t pitch = BmpRowPitch(width);
    const uint32_t paletteBytes = 4 * static_cast<uint32_t>(colourCount);
    const uint32_t imageBytes = pitch * static_cast<uint32_t>(height);
    // Example: 256 colours put the rows at 54 + 1024 = 1078.
    const uint32_t dataAt = kBmpHeadersSize + paletteBytes;
    out->clear();
    out->reserve(dataAt + imageBytes);
    PutU16(out, 0x4D42);                  // "BM"
    PutU32(out, dataAt + imageBytes);     // file size
    PutU32(out, 0);                       // reserved
    PutU32(out, dataAt);                  // where the rows start
    PutU32(out, 40);                      // information header
    PutU32(out, static_cast<uint32_t>(width));
    PutU32(out, static_cast<uint32_t>(height));   // positive: bottom row first
    PutU16(out, 1);                       // planes
    PutU16(out, 8);                       // bits per pixel
    PutU32(out, 0);                       // no compression
    PutU32(out, imageBytes);
    PutU32(out, 2835);                    // 72 dots per inch
    PutU32(out, 2835);
    // Colours used; the word after it, important colours, is 0.
    PutU32(out, static_cast<uint32_t>(colourCount));
    PutU32(out, 0);
    for (int i = 0; i < colourCount; ++i) {
        PutU8(out, colours[i].b);
        PutU8(out, colours[i].g);
        PutU8(out, colours[i].r);
        PutU8(out, 0);
    }
    // Walks the top-first input from its last row, since a positive height means the file stores
    // the bottom row first.
    for (int y = height - 1; y >= 0; --y) {
        PutBytes(out, pixels + static_cast<size_t>(y) * width, static_cast<size_t>(width));
        for (uint32_t pad = static_cast<uint32_t>(width); pad < pitch; ++pad) PutU8(out, 0);
    }
    return 0;
}
