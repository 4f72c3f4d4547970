// The shell's bitmaps: the loading plate's trough is the progress bar's
// rectangle, and the balloon's three pieces close a frame around the text
// area at every size the balloon takes.
#include <gtest/gtest.h>

#include "tools/builder/resource_kind.h"
#include "tools/ui/shell_bitmaps.h"

namespace {

IndexedImage Draw(uint32_t id) {
    IndexedImage image;
    EXPECT_TRUE(DrawShellBitmap(id, &image)) << id;
    EXPECT_EQ(image.pixels.size(), size_t(image.width) * size_t(image.height));
    return image;
}

uint8_t At(const IndexedImage& image, int x, int y) { return image.pixels[size_t(y) * size_t(image.width) + size_t(x)]; }

TEST(ShellBitmaps, EveryBitmapIsAnEightBitBmpAndOtherIdsAreRefused) {
    for (uint32_t id : {581u, 1100u, 1101u, 1102u}) {
        Bytes bmp;
        ASSERT_EQ(GenerateShellBitmap(id, &bmp), 0) << id;
        EXPECT_TRUE(ResourceKindMatches(kKindBitmap, bmp.data(), bmp.size())) << id;
    }
    Bytes none;
    for (uint32_t id : {580u, 582u, 1099u, 1103u}) EXPECT_EQ(GenerateShellBitmap(id, &none), -1) << id;
}

TEST(ShellBitmaps, TheLoadingTroughIsExactlyTheBarRectangle) {
    const IndexedImage plate = Draw(kLoadingScreenBitmap);
    ASSERT_EQ(plate.width, kLoadingScreenWidth);
    ASSERT_EQ(plate.height, kLoadingScreenHeight);
    const int x1 = kLoadingBarLeft, y1 = kLoadingBarTop;
    const int x2 = plate.width - 1 - kLoadingBarRight, y2 = plate.height - 1 - kLoadingBarBottom;
    for (int y = 0; y < plate.height; ++y) {
        for (int x = 0; x < plate.width; ++x) {
            const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
            ASSERT_EQ(At(plate, x, y) == kLoadingTrough, inside) << x << "," << y;
        }
    }
    // The bar's bevel colours (34, 40, 46) and the caption's (34, 46) stand
    // out from the trough.
    for (int c : {34, 40, 46}) EXPECT_NE(kLoadingTrough, c);
}

TEST(ShellBitmaps, TheBalloonPiecesCloseAFrameAtAnySize) {
    const IndexedImage body = Draw(kBalloonBodyBitmap);
    const IndexedImage right = Draw(kBalloonRightBitmap);
    const IndexedImage bottom = Draw(kBalloonBottomBitmap);
    ASSERT_EQ(body.width, kBalloonBodyWidth);
    ASSERT_EQ(body.height, kBalloonBodyHeight);
    ASSERT_EQ(right.width, kBalloonEdge);
    ASSERT_EQ(right.height, body.height);
    ASSERT_EQ(bottom.width, body.width);
    ASSERT_EQ(bottom.height, kBalloonEdge);
    const int e = kBalloonEdge;
    // Compose balloons as the shell does: the body's top-left part, the
    // right edge after the text width T, the bottom edge below the text.
    for (int t : {20, 120, body.width - 2 * e - 8}) {
        for (int textBottom : {e + 4 + 9, 60, body.height - 4 - e}) {
            const int w = 2 * e + t + 8, h = e + textBottom + 4;
            std::vector<uint8_t> b(size_t(w) * size_t(h));
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) b[size_t(y * w + x)] = At(body, x, y);
            }
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < e; ++x) b[size_t(y * w + e + 4 + t + 4 + x)] = At(right, x, y);
            }
            for (int y = 0; y < e; ++y) {
                for (int x = 0; x < w; ++x) b[size_t((textBottom + 4 + y) * w + x)] = At(bottom, x, y);
            }
            SCOPED_TRACE(std::to_string(t) + " x " + std::to_string(textBottom));
            // The outer line runs all round; the text area is background.
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(b[size_t(x)], kUiOuterLine) << x;
                ASSERT_EQ(b[size_t((h - 1) * w + x)], kUiOuterLine) << x;
            }
            for (int y = 0; y < h - e; ++y) {
                ASSERT_EQ(b[size_t(y * w)], kUiOuterLine) << y;
                ASSERT_EQ(b[size_t(y * w + w - 1)], kUiOuterLine) << y;
            }
            for (int y = e + 4; y < textBottom; ++y) {
                for (int x = e + 4; x <= e + 4 + t; ++x) ASSERT_EQ(b[size_t(y * w + x)], kBalloonBackground);
            }
        }
    }
}

}  // namespace
