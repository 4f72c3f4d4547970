/*
 * Turns a FontImage into the platform's font bytes. EncodeFont checks the header values and fills
 * a zeroed header and offset table. It then appends one record per present glyph and patches that
 * code's offset, with PackPixels squeezing the pixel values into bytes. GlyphFromRows lets the
 * generators draw glyphs as rows of text.
 */
#include "tools/fonts/font_image.h"

#include <algorithm>
#include <utility>

namespace {

// Appends values of `bits` bits each, most significant bits first, with no
// padding between rows; the record ends on a byte boundary.
void PackPixels(const std::vector<uint8_t>& values, int bits, Bytes* out) {
    // Bits not yet written sit in the low `filled` bits of the accumulator. Example with 2 bits
    // and values 1, 2, 3: 01 10 11 gives 6 filled bits and no full byte, so the tail writes 011011
    // shifted left by 2, the byte 0x6C.
    uint32_t accumulator = 0;
    int filled = 0;
    for (uint8_t v : values) {
        accumulator = (accumulator << bits) | (v & ((1u << bits) - 1));
        filled += bits;
        while (filled >= 8) {
            filled -= 8;
            out->push_back(uint8_t(accumulator >> filled));
        }
    }
    if (filled > 0) out->push_back(uint8_t(accumulator << (8 - filled)));
}

bool FitsSigned8(int v) {
    return v >= -128 && v <= 127;
}

}  // namespace

int EncodeFont(const FontImage& font, Bytes* out, std::string* error) {
    const int bits = font.bitsPerPixel;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) {
        *error = "bits per pixel must be 1, 2, 4 or 8";
        return -1;
    }
    if (font.lineHeight < 1 || font.lineHeight > 255) {
        *error = "line height out of range";
        return -1;
    }
    Bytes data(kFontHeaderBytes, 0);
    for (int i = 0; i < kFontColourSlots; ++i) data[6 + i] = font.slots[i];
    data[21] = uint8_t(bits);
    data[22] = uint8_t(font.lineHeight);
    // Offsets are stored as two's-complement bytes, so -1 becomes 0xFF.
    data[23] = uint8_t(int8_t(font.emptyXOffset));
    data[24] = uint8_t(int8_t(font.emptyYOffset));

    // Stays 0 for kEmptyByOffsetZero, so every absent code points at byte 21 of the header. With a
    // shared record it lands at 1049 - 21 = 1028, right after the offset table.
    uint32_t sharedEmpty = 0;
    if (font.emptyStyle == kEmptyBySharedRecord) {
        // One pixel wide and no rows: advances by one and draws nothing.
        sharedEmpty = uint32_t(data.size() - kFontOffsetBase);
        const uint8_t record[4] = {1, 0, 0, 0};
        PutBytes(&data, record, 4);
    }
    const int maxValue = (1 << bits) - 1;
    for (int code = 0; code < kFontCodes; ++code) {
        const FontGlyph& g = font.glyphs[code];
        uint32_t offset = sharedEmpty;
        if (g.present) {
            // Width and height are unsigned bytes and the offsets signed bytes. The pixel count
            // must equal width x height, or PackPixels would write a record of the wrong length.
            if (g.width < 0 || g.width > 255 || g.height < 0 || g.height > 255 || !FitsSigned8(g.xOffset) ||
                !FitsSigned8(g.yOffset) || g.pixels.size() != size_t(g.width) * size_t(g.height)) {
                *error = "glyph " + std::to_string(code) + " does not fit the glyph record";
                return -1;
            }
            for (uint8_t v : g.pixels) {
                if (v > maxValue) {
                    *error = "glyph " + std::to_string(code) + " has a pixel value above the font's bits";
                    return -1;
                }
            }
            offset = uint32_t(data.size() - kFontOffsetBase);
            PutU8(&data, uint32_t(g.width));
            PutU8(&data, uint32_t(g.height));
            PutU8(&data, uint8_t(int8_t(g.xOffset)));
            PutU8(&data, uint8_t(int8_t(g.yOffset)));
            PackPixels(g.pixels, bits, &data);
        }
        PatchU32(&data, kFontOffsetsAt + 4 * size_t(code), offset);
    }
    *out = std::move(data);
    return 0;
}

// Width is the longest row; shorter rows keep 0 on the right, and any character other than '#' or
// a digit is 0. Example: rows "#." and "###" give width 3, height 2 and pixels 1,0,0,1,1,1.
FontGlyph GlyphFromRows(const std::vector<std::string>& rows, int xOffset, int yOffset) {
    FontGlyph g;
    g.present = true;
    g.height = int(rows.size());
    for (const std::string& row : rows) g.width = std::max(g.width, int(row.size()));
    g.xOffset = xOffset;
    g.yOffset = yOffset;
    g.pixels.assign(size_t(g.width) * size_t(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < int(rows[size_t(y)].size()); ++x) {
            const char c = rows[size_t(y)][size_t(x)];
            uint8_t v = 0;
            if (c == '#') v = 1;
            if (c >= '0' && c <= '9') v = uint8_t(c - '0');
            g.pixels[size_t(y) * size_t(g.width) + size_t(x)] = v;
        }
    }
    return g;
}
