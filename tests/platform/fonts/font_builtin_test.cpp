// The font built into the program: its format, sizes and special glyphs as
// the platform fixes them, and its colour slots put back by FtInitialize.
#include <gtest/gtest.h>

#include "platform/fonts/font.h"
#include "platform/fonts/font_builtin.h"
#include "platform/fonts/font_surface.h"
#include "tests/platform/draw/draw_test_support.h"

namespace {

// Holds a glyph record's size and signed offsets, plus whether any of its pixel bytes is nonzero.
struct Glyph {
    int width, height, xOffset, yOffset;
    bool ink;
};

// Reads the raw font bytes directly. A table of 4-byte little-endian offsets starts at byte 25,
// one entry per code, and each offset counts from byte 21. For example, code 'A' (65) reads its
// offset from bytes 285..288.
Glyph GlyphOf(int code) {
    const uint8_t* font = FtBuiltinFontData;
    const uint8_t* o = font + 25 + 4 * code;
    const uint32_t offset = uint32_t(o[0]) | (uint32_t(o[1]) << 8) | (uint32_t(o[2]) << 16) | (uint32_t(o[3]) << 24);
    const uint8_t* r = font + 21 + offset;
    bool ink = false;
    // The pixel data is width × height × bits per pixel, rounded up to whole bytes. For example, a
    // 5×7 glyph at 1 bit needs 35 bits, so (35 + 7) / 8 = 5 bytes.
    const uint32_t bytes = (uint32_t(r[0]) * r[1] * font[21] + 7) / 8;
    for (uint32_t i = 0; i < bytes; ++i) ink = ink || r[4 + i] != 0;
    return Glyph{r[0], r[1], int8_t(r[2]), int8_t(r[3]), ink};
}

TEST(BuiltinFont, HasTheFixedFormatAndSizes) {
    // 25 + 4 × 256 = 1049 bytes: the data must at least hold the whole offset table for codes
    // 0..255.
    ASSERT_GE(FtBuiltinFontSize, 1049u);
    EXPECT_EQ(FtBuiltinFontData[21], 1) << "bits per pixel";
    EXPECT_EQ(FtBuiltinFontData[22], 8) << "line height";
    // The 15 colour slots sit at bytes 6..20, just before the bits-per-pixel byte.
    const int slots[15] = {7, 2, 3, 4, 5, 6, 1, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(FtBuiltinFontData[6 + i], slots[i]) << "slot " << i;

    EXPECT_EQ(GlyphOf(' ').width, 4);
    // Width plus x offset is the pen advance, so all ten digits advance the same 6 pixels.
    for (int digit = '0'; digit <= '9'; ++digit) EXPECT_EQ(GlyphOf(digit).width + GlyphOf(digit).xOffset, 6) << char(digit);
    int widest = 0;
    for (int code = 33; code <= 126; ++code) {
        const Glyph g = GlyphOf(code);
        EXPECT_TRUE(g.ink) << char(code);
        widest = std::max(widest, g.width + g.xOffset);
        EXPECT_GE(g.yOffset, 0) << char(code);
        EXPECT_LE(g.yOffset + g.height, 8) << char(code) << " stays within the line";
    }
    EXPECT_LE(widest, 9);

    struct Special {
        int code, width, height, yOffset;
    };
    // These codes may exceed the 8-pixel line. Codes 24 and 25 have negative y offsets, so they
    // rise above it.
    const Special specials[] = {{1, 11, 16, 0},   {2, 11, 16, 0},   {5, 7, 8, 0},     {6, 7, 8, 0},
                                {24, 10, 16, -5}, {25, 10, 16, -3}, {8, 13, 13, 0},   {11, 13, 13, 0},
                                {12, 13, 13, 0},  {15, 13, 13, 0},  {16, 13, 13, 0},  {129, 13, 13, 0},
                                {130, 13, 13, 0}, {136, 13, 13, 0}, {142, 13, 13, 0}};
    for (const Special& s : specials) {
        SCOPED_TRACE(s.code);
        const Glyph g = GlyphOf(s.code);
        EXPECT_EQ(g.width, s.width);
        EXPECT_EQ(g.height, s.height);
        EXPECT_EQ(g.yOffset, s.yOffset);
        EXPECT_TRUE(g.ink);
    }
    // Every other code has the format's empty glyph: one blank column.
    for (int code : {0, 3, 4, 7, 9, 10, 13, 31, 128, 200, 255}) {
        const Glyph g = GlyphOf(code);
        EXPECT_EQ(g.width, 1) << code;
        EXPECT_EQ(g.xOffset, 0) << code;
        EXPECT_EQ(g.yOffset, 1) << code;
        EXPECT_FALSE(g.ink) << code;
    }
}

TEST(BuiltinFont, DrawsInPaletteIndexTwoAndStartsAfreshEachTime) {
    ASSERT_EQ(FtInitialize(), 0);
    GuardedSurface s(20, 10);
    FtDrawCharOn(s.get(), 'H', 0, 0, nullptr, 0);
    EXPECT_FALSE(s.PixelsOf(2).empty());
    // The pixels of index 2 and those counted for index 0 add up to all pitch × 10 bytes.
    EXPECT_EQ(s.PixelsOf(2).size() + s.PixelsOf(0, true).size(), size_t(s.get()->pitch * 10));
    // Slot 1 is changed to 99 so that the second FtInitialize has something to restore.
    FtSetColours(FtBuiltinFont, 1, 1, 99);
    ASSERT_EQ(FtInitialize(), 0);
    uint8_t slots[1];
    FtGetColours(FtBuiltinFont, 1, slots);
    EXPECT_EQ(slots[0], 7);
    GuardedSurface t(20, 10);
    FtDrawCharOn(t.get(), 'H', 0, 0, nullptr, 0);
    EXPECT_EQ(t.PixelsOf(2), s.PixelsOf(2)) << "slot 1 is put back to index 2";
    FtShutdown();
}

}  // namespace
