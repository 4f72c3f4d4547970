// The cursors parse back as the cursor-file layout that CursorLoad reads.
#include <gtest/gtest.h>

#include <vector>

#include "tools/cursors/cursor_art.h"
#include "tools/cursors/cursor_file.h"

namespace {

std::vector<uint32_t> AllCursorNumbers() {
    std::vector<uint32_t> numbers = {kCursorPick, kCursorArrow, kCursorPlanet, kCursorBusy};
    for (int tool = 1; tool <= kToolCursorCount; ++tool) numbers.push_back(101 + tool);
    return numbers;
}

// The pixel value at (x, y), top row first, read back from the file.
int PixelAt(const Bytes& file, int x, int y) {
    const uint8_t byte = file[kCursorDirectoryEnd + 40 + 64 + (31 - y) * 16 + x / 2];
    return x % 2 == 0 ? byte >> 4 : byte & 15;
}

bool MaskAt(const Bytes& file, int x, int y) {
    const uint8_t byte = file[kCursorDirectoryEnd + 40 + 64 + kCursorXorBytes + (31 - y) * 4 + x / 8];
    return (byte >> (7 - x % 8)) & 1;
}

TEST(Cursors, EveryCursorHasTheHeadersCursorLoadReads) {
    for (uint32_t number : AllCursorNumbers()) {
        SCOPED_TRACE(number);
        Bytes file;
        ASSERT_EQ(GenerateCursor(number, &file), 0);
        ASSERT_EQ(file.size(), kCursorFileSize);
        EXPECT_EQ(GetU16(&file[0]), 0);         // reserved
        EXPECT_EQ(GetU16(&file[2]), 2);         // type: cursor
        EXPECT_EQ(GetU16(&file[4]), 1);         // count
        EXPECT_EQ(file[6], 32);                 // width
        EXPECT_EQ(file[7], 32);                 // height
        EXPECT_EQ(file[8], 16);                 // colour count
        EXPECT_LT(GetU16(&file[10]), 32);       // hot spot inside the image
        EXPECT_LT(GetU16(&file[12]), 32);
        EXPECT_EQ(GetU32(&file[14]), kCursorFileSize - 22);
        EXPECT_EQ(GetU32(&file[18]), 22u);      // the bitmap header follows directly
        EXPECT_EQ(GetU32(&file[22]), 40u);
        EXPECT_EQ(GetU32(&file[26]), 32u);
        EXPECT_EQ(GetU32(&file[30]), 64u);      // image and AND mask
        EXPECT_EQ(GetU16(&file[34]), 1);
        EXPECT_EQ(GetU16(&file[36]), 4);        // bits per pixel
        EXPECT_EQ(GetU32(&file[38]), 0u);       // no compression
        EXPECT_EQ(GetU32(&file[54]), 16u);      // colours used
    }
}

TEST(Cursors, ImagesAreDrawnWithAnOpaqueHotSpotAreaAndAMatchingMask) {
    for (uint32_t number : AllCursorNumbers()) {
        SCOPED_TRACE(number);
        Bytes file;
        ASSERT_EQ(GenerateCursor(number, &file), 0);
        int opaque = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool clear = PixelAt(file, x, y) == 0;
                opaque += !clear;
                EXPECT_EQ(MaskAt(file, x, y), clear) << x << "," << y;
            }
        }
        EXPECT_GT(opaque, 60);
        // Something of the pointer is drawn at or right next to its hot spot.
        const int hx = GetU16(&file[10]), hy = GetU16(&file[12]);
        int near = 0;
        for (int y = hy - 1; y <= hy + 1; ++y) {
            for (int x = hx - 1; x <= hx + 1; ++x) {
                if (x >= 0 && y >= 0 && x < 32 && y < 32) near += PixelAt(file, x, y) != 0;
            }
        }
        EXPECT_GT(near, 0);
    }
}

TEST(Cursors, PixelsGoBottomRowFirstHighNibbleFirst) {
    CursorImage image;
    CursorClear(&image);
    CursorPlot(&image, 0, 0, 1);
    CursorPlot(&image, 1, 0, 2);
    CursorPlot(&image, 31, 31, 15);
    image.hotX = 3;
    image.hotY = 5;
    Bytes file = EncodeCursorFile(image, kCursorColourTable);
    const size_t pixels = kCursorDirectoryEnd + 40 + 64;
    EXPECT_EQ(file[pixels + 15], 0x0F);                  // bottom row, last byte
    EXPECT_EQ(file[pixels + 31 * 16], 0x12);             // top row, first byte
    EXPECT_EQ(GetU16(&file[10]), 3);
    EXPECT_EQ(GetU16(&file[12]), 5);
    const size_t mask = pixels + kCursorXorBytes;
    EXPECT_EQ(file[mask + 3], 0xFE);                     // bottom row: only x = 31 drawn
    EXPECT_EQ(file[mask + 31 * 4], 0x3F);                // top row: x = 0 and 1 drawn
    // The colour table is {B, G, R, 0}: 1 black outline, 2 white fill.
    EXPECT_EQ(GetU32(&file[62 + 4]), 0x00000000u);
    EXPECT_EQ(GetU32(&file[62 + 8]), 0x00FFFFFFu);
}

TEST(Cursors, TheArrowPointsWithItsTopLeftPixel) {
    CursorImage image;
    ASSERT_TRUE(DrawCursor(kCursorArrow, &image));
    EXPECT_EQ(image.hotX, 0);
    EXPECT_EQ(image.hotY, 0);
    EXPECT_EQ(image.pixels[0][0], kInkBlack);
    EXPECT_EQ(image.pixels[5][2], kInkWhite);
}

TEST(Cursors, ToolCursorsDifferFromEachOther) {
    std::vector<Bytes> files;
    for (int tool = 1; tool <= kToolCursorCount; ++tool) {
        Bytes file;
        ASSERT_EQ(GenerateCursor(101 + tool, &file), 0);
        for (const Bytes& other : files) EXPECT_NE(file, other) << "tool " << tool;
        files.push_back(file);
    }
}

TEST(Cursors, UnknownNumbersAreRefused) {
    Bytes file;
    for (uint32_t number : {0u, 101u, 126u, 130u, 133u, 6125u}) EXPECT_EQ(GenerateCursor(number, &file), -1) << number;
}

}  // namespace
