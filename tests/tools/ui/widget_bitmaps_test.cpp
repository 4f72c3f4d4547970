// The scroll bars' skins: sizes that fill the bars the platform lays out,
// two frames that differ where the pressed look says, arrows pointing their
// way, colours of the game's own palette entries, and each BMP as the
// resource manager reads it.
#include <gtest/gtest.h>

#include <set>

#include "tools/formats/bmp_writer.h"
#include "tools/palette/palette_plan.h"
#include "tools/ui/widget_bitmaps.h"

namespace {

// One bitmap id with the width and height its drawing must have.
struct Expected {
    uint32_t id;
    int width, height;
};

// Arrows and the thumb hold two frames side by side, the normal one then the pressed one, so their
// rows are twice a frame wide: an up arrow is 2 × thickness by arrow length, and a left arrow is 2
// × arrow length by thickness. Track tiles hold one frame.
const Expected kSizes[] = {
    {kScrollUpBitmap, 2 * kScrollBarThickness, kScrollArrowLength},
    {kScrollDownBitmap, 2 * kScrollBarThickness, kScrollArrowLength},
    {kScrollLeftBitmap, 2 * kScrollArrowLength, kScrollBarThickness},
    {kScrollRightBitmap, 2 * kScrollArrowLength, kScrollBarThickness},
    {kScrollVTrackBitmap, kScrollBarThickness, kScrollTrackTile},
    {kScrollHTrackBitmap, kScrollTrackTile, kScrollBarThickness},
    {kScrollThumbBitmap, 2 * kScrollThumbSize, kScrollThumbSize},
};

// Pixels are stored row by row, so (x, y) is at y × width + x. Nothing checks the bounds, so
// callers keep x below the width and y below the height.
uint8_t At(const IndexedImage& image, int x, int y) { return image.pixels[size_t(y) * size_t(image.width) + size_t(x)]; }

TEST(ScrollBarBitmaps, SizesFillTheBarsAndColoursAreTheGamesOwn) {
    for (const Expected& e : kSizes) {
        SCOPED_TRACE(e.id);
        IndexedImage image;
        // After the drawing's size and palette range, the BMP's headers are read at their standard
        // offsets: 'B' first, the width at byte 18, the height at 22 and the bit count at 28. The
        // height is compared as the positive row count.
        ASSERT_TRUE(DrawScrollBarBitmap(e.id, &image));
        EXPECT_EQ(image.width, e.width);
        EXPECT_EQ(image.height, e.height);
        for (uint8_t c : image.pixels) {
            EXPECT_GE(c, kProgramFirst);
            EXPECT_LE(c, kProgramLast);
        }
        Bytes bmp;
        ASSERT_EQ(GenerateScrollBarBitmap(e.id, &bmp), 0);
        ASSERT_GE(bmp.size(), kBmpHeadersSize);
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(GetU32(&bmp[18]), uint32_t(e.width));
        EXPECT_EQ(GetU32(&bmp[22]), uint32_t(e.height));
        EXPECT_EQ(GetU16(&bmp[28]), 8u);
    }
    // The thumb is centred across the bar with room on both sides.
    EXPECT_LT(kScrollThumbSize, kScrollBarThickness);
    // Ids outside the set are refused: drawing returns false, and generating returns -1 with no
    // BMP.
    IndexedImage none;
    EXPECT_FALSE(DrawScrollBarBitmap(16391, &none));
    Bytes out;
    EXPECT_EQ(GenerateScrollBarBitmap(552, &out), -1);
}

TEST(ScrollBarBitmaps, PressedFramesDifferAndArrowsPointTheirWay) {
    for (uint32_t id : {kScrollUpBitmap, kScrollDownBitmap, kScrollLeftBitmap, kScrollRightBitmap, kScrollThumbBitmap}) {
        SCOPED_TRACE(id);
        IndexedImage image;
        ASSERT_TRUE(DrawScrollBarBitmap(id, &image));
        // The normal frame is x in [0, frame) and the pressed one is x in [frame, 2 × frame). More
        // pixels must differ than one row of a frame holds.
        const int frame = image.width / 2;
        int differ = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < frame; ++x) differ += At(image, x, y) != At(image, frame + x, y);
        }
        EXPECT_GT(differ, frame) << "the pressed frame looks pressed";
    }
    // The white symbol's extent, first and last row or column of the normal frame.
    const uint8_t white = 31;
    // Counts white pixels along one line of the normal frame. With rows set, it runs across row
    // `line` for the frame's width; otherwise it runs down column `line` for the image's height.
    auto span = [&](const IndexedImage& image, bool rows, int line) {
        int n = 0;
        const int frame = image.width / 2;
        for (int i = 0; i < (rows ? frame : image.height); ++i) n += At(image, rows ? i : line, rows ? line : i) == white;
        return n;
    };
    // Finds the first and last line with any white. If there is none, first stays -1 and last is
    // left unwritten, which is why the caller seeds both.
    auto extent = [&](const IndexedImage& image, bool rows, int* first, int* last) {
        *first = -1;
        const int lines = rows ? image.height : image.width / 2;
        for (int line = 0; line < lines; ++line) {
            if (span(image, rows, line) == 0) continue;
            if (*first < 0) *first = line;
            *last = line;
        }
    };
    for (uint32_t id : {kScrollUpBitmap, kScrollDownBitmap, kScrollLeftBitmap, kScrollRightBitmap}) {
        SCOPED_TRACE(id);
        IndexedImage image;
        ASSERT_TRUE(DrawScrollBarBitmap(id, &image));
        // Up and down arrows are scanned row by row, and left and right arrows column by column.
        const bool vertical = id == kScrollUpBitmap || id == kScrollDownBitmap;
        int first = -1, last = -1;
        extent(image, vertical, &first, &last);
        ASSERT_GE(first, 0);
        // An arrow narrows toward its tip. An up arrow's first white row, which is its tip, holds
        // fewer white pixels than its last row, which is its base; a down arrow is the reverse.
        const bool pointsToStart = id == kScrollUpBitmap || id == kScrollLeftBitmap;
        const int narrow = span(image, vertical, pointsToStart ? first : last);
        const int wide = span(image, vertical, pointsToStart ? last : first);
        EXPECT_LT(narrow, wide);
    }
}

}  // namespace
