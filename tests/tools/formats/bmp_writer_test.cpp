// The BMP writer in the layout the resource manager's BMP loader reads.
#include <gtest/gtest.h>

#include "tools/formats/bmp_writer.h"

namespace {

// Width 3 leaves each row one byte short of a multiple of four, so each stored row is 3 pixels
// plus 1 zero pad: 2 rows give 8 image bytes, and the pixels start after 14 + 40 header bytes and
// 2 × 4 palette bytes, at 62.
TEST(BmpWriter, WidthThreePadsRowsToFourBytesBottomRowFirst) {
    const uint8_t pixels[] = {1, 2, 3,    // top row
                              4, 5, 6};   // bottom row
    const Rgb colours[] = {{10, 20, 30}, {40, 50, 60}};
    Bytes file;
    ASSERT_EQ(BmpEncode(pixels, 3, 2, colours, 2, &file), 0);
    ASSERT_EQ(file.size(), 14u + 40 + 8 + 8);
    EXPECT_EQ(GetU16(&file[0]), 0x4D42);             // "BM"
    EXPECT_EQ(GetU32(&file[2]), file.size());
    EXPECT_EQ(GetU32(&file[10]), 62u);              // pixel data offset
    EXPECT_EQ(GetU32(&file[14]), 40u);
    EXPECT_EQ(GetU32(&file[18]), 3u);               // width
    EXPECT_EQ(GetU32(&file[22]), 2u);               // height
    EXPECT_EQ(GetU16(&file[26]), 1);
    EXPECT_EQ(GetU16(&file[28]), 8);                // bits per pixel
    EXPECT_EQ(GetU32(&file[30]), 0u);
    EXPECT_EQ(GetU32(&file[34]), 8u);               // image bytes: two padded rows
    EXPECT_EQ(GetU32(&file[46]), 2u);               // colours used
    const Bytes palette(file.begin() + 54, file.begin() + 62);
    // Each palette entry is stored blue, green, red, then a zero byte, so {10, 20, 30} becomes 30,
    // 20, 10, 0.
    EXPECT_EQ(palette, (Bytes{30, 20, 10, 0, 60, 50, 40, 0}));
    const Bytes rows(file.begin() + 62, file.end());
    EXPECT_EQ(rows, (Bytes{4, 5, 6, 0, 1, 2, 3, 0}));
}

// Width 4 needs no padding, and 256 colours fill a 1024-byte palette, so the pixels start at 54 +
// 1024 = 1078.
TEST(BmpWriter, FullPaletteAndAlignedRows) {
    Rgb colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = {static_cast<uint8_t>(i), 0, static_cast<uint8_t>(255 - i)};
    const uint8_t pixels[8] = {0, 1, 2, 3, 252, 253, 254, 255};
    Bytes file;
    ASSERT_EQ(BmpEncode(pixels, 4, 2, colours, 256, &file), 0);
    EXPECT_EQ(GetU32(&file[10]), 54u + 1024);
    EXPECT_EQ(GetU32(&file[46]), 256u);
    EXPECT_EQ(file.size(), 54u + 1024 + 8);
    // Colour 255 is {255, 0, 0}, and red is the third stored byte of its entry.
    EXPECT_EQ(file[54 + 4 * 255 + 2], 255);          // red of colour 255
    EXPECT_EQ(file[54 + 1024], 252);                 // the bottom row comes first
}

TEST(BmpWriter, RefusesSizesTheLoaderCannotTake) {
    const uint8_t pixel = 0;
    const Rgb colour = {0, 0, 0};
    Bytes file;
    // Each row holds a width, a height and a colour count: a zero or negative size, no colours, or
    // one colour past 256.
    const int bad[][3] = {{0, 1, 1}, {1, 0, 1}, {-1, 1, 1}, {1, 1, 0}, {1, 1, 257}};
    for (const auto& c : bad) {
        EXPECT_EQ(BmpEncode(&pixel, c[0], c[1], &colour, c[2], &file), -1) << c[0] << " " << c[1] << " " << c[2];
    }
}

}  // namespace
