// The dialogs' and menus' skins: the sizes the layouts need, a nine-part
// panel whose stretched strips join without seams, button frames that differ
// only where a press shows, and menu frame pieces that meet.
#include <gtest/gtest.h>

#include <set>

#include "tools/builder/resource_kind.h"
#include "tools/formats/bmp_writer.h"
#include "tools/ui/dialog_menu_bitmaps.h"

namespace {

IndexedImage Draw(uint32_t id) {
    IndexedImage image;
    EXPECT_TRUE(DrawDialogMenuBitmap(id, &image)) << id;
    EXPECT_EQ(image.pixels.size(), size_t(image.width) * size_t(image.height));
    return image;
}

uint8_t At(const IndexedImage& image, int x, int y) { return image.pixels[size_t(y) * size_t(image.width) + size_t(x)]; }

TEST(DialogMenuBitmaps, EveryBitmapIsAnEightBitBmpAndOtherIdsAreRefused) {
    for (uint32_t id : {551u, 608u, 16400u, 16404u, 16408u}) {
        Bytes bmp;
        ASSERT_EQ(GenerateDialogMenuBitmap(id, &bmp), 0) << id;
        EXPECT_TRUE(ResourceKindMatches(kKindBitmap, bmp.data(), bmp.size())) << id;
    }
    Bytes none;
    IndexedImage image;
    for (uint32_t id : {550u, 552u, 607u, 16399u, 16409u}) {
        EXPECT_EQ(GenerateDialogMenuBitmap(id, &none), -1) << id;
        EXPECT_FALSE(DrawDialogMenuBitmap(id, &image)) << id;
    }
}

TEST(DialogMenuBitmaps, TheButtonHasTwoFramesThatDifferInTheirFaceAndFitTheLabels) {
    const IndexedImage button = Draw(kDialogButtonBitmap);
    ASSERT_EQ(button.width, 2 * kDialogButtonFrameWidth);
    ASSERT_EQ(button.height, kDialogButtonFrameHeight);
    // The button row of the box is 35 pixels high.
    EXPECT_LE(button.height, 35);
    int differing = 0;
    for (int y = 0; y < button.height; ++y) {
        for (int x = 0; x < kDialogButtonFrameWidth; ++x) {
            differing += At(button, x, y) != At(button, x + kDialogButtonFrameWidth, y);
        }
    }
    EXPECT_GT(differing, kDialogButtonFrameWidth * button.height / 2) << "the pressed face looks like the normal one";
    // Black labels (index 0) and the focus frame (19) stand out on the face.
    const uint8_t face = At(button, kDialogButtonFrameWidth / 2, button.height / 2);
    EXPECT_NE(face, 0);
    EXPECT_NE(face, 19);
    // Four buttons with their gaps fit the widest panel: n bw + 10 (n - 1) + 34
    // wide at most 450 - (221 - 173).
    EXPECT_LE(4 * kDialogButtonFrameWidth + 30 + 34, 450 - (kMessageBoxFrameWidth - 173));
}

TEST(DialogMenuBitmaps, ThePanelStretchesWithoutSeamsAndKeepsTheTextOnItsBackground) {
    const IndexedImage panel = Draw(kMessageBoxFrameBitmap);
    ASSERT_EQ(panel.width, kMessageBoxFrameWidth);
    ASSERT_EQ(panel.height, kMessageBoxFrameHeight);
    const int hw = panel.width >> 1, hh = panel.height >> 1;
    // The columns repeated into the top and bottom edges, and the rows
    // repeated into the left and right edges, are uniform along the stretch,
    // and the stretched centre shows the fill colour 19.
    for (int y = 0; y < panel.height; ++y) {
        for (int x = hw - 9; x <= hw; ++x) EXPECT_EQ(At(panel, x, y), At(panel, hw - 9, y)) << x << "," << y;
    }
    for (int x = 0; x < panel.width; ++x) {
        for (int y = hh; y <= hh + 9; ++y) EXPECT_EQ(At(panel, x, y), At(panel, x, hh)) << x << "," << y;
    }
    EXPECT_EQ(At(panel, hw, hh), kMessageBoxBackground);
    // The title area (5, 4)..(218, 12) takes text 26 on the band; the text
    // area, the button row and the input box's entry lie on the background.
    for (int x = 5; x <= 216; ++x) {
        for (int y = 4; y <= 12; ++y) ASSERT_EQ(At(panel, x, y), kMessageBoxTitleBand) << x << "," << y;
    }
    for (int y = 24; y <= 124; ++y) {
        for (int x = 15; x <= 206; ++x) ASSERT_EQ(At(panel, x, y), kMessageBoxBackground) << x << "," << y;
    }
    // An outer line all round.
    for (int x = 0; x < panel.width; ++x) {
        EXPECT_EQ(At(panel, x, 0), 17);
        EXPECT_EQ(At(panel, x, panel.height - 1), 17);
    }
    for (int y = 0; y < panel.height; ++y) {
        EXPECT_EQ(At(panel, 0, y), 17);
        EXPECT_EQ(At(panel, panel.width - 1, y), 17);
    }
}

TEST(DialogMenuBitmaps, MenuFramePiecesMeetAtTheirEdgesAroundOneBackground) {
    IndexedImage piece[9];
    for (int i = 0; i < 9; ++i) piece[i] = Draw(kMenuFrameFirstBitmap + uint32_t(i));
    const int t = kMenuFrameThickness;
    // Corners are t x t; the top and bottom edges t high, the sides t wide.
    for (int corner : {0, 2, 4, 6}) {
        EXPECT_EQ(piece[corner].width, t);
        EXPECT_EQ(piece[corner].height, t);
    }
    EXPECT_EQ(piece[1].height, t);
    EXPECT_EQ(piece[5].height, t);
    EXPECT_EQ(piece[3].width, t);
    EXPECT_EQ(piece[7].width, t);
    // The background tile is one colour, and the inner side of every edge
    // meets it with the same colour all along.
    std::set<uint8_t> background(piece[8].pixels.begin(), piece[8].pixels.end());
    ASSERT_EQ(background.size(), 1u);
    EXPECT_EQ(*background.begin(), kMenuBackground);
    // Each edge tile repeats along its length without a seam.
    for (int x = 0; x < piece[1].width; ++x) {
        for (int y = 0; y < t; ++y) {
            EXPECT_EQ(At(piece[1], x, y), At(piece[1], 0, y));
            EXPECT_EQ(At(piece[5], x, y), At(piece[5], 0, y));
        }
    }
    for (int y = 0; y < piece[3].height; ++y) {
        for (int x = 0; x < t; ++x) {
            EXPECT_EQ(At(piece[3], x, y), At(piece[3], x, 0));
            EXPECT_EQ(At(piece[7], x, y), At(piece[7], x, 0));
        }
    }
    // A corner's row next to the top edge continues it, and so on round.
    for (int y = 0; y < t; ++y) {
        EXPECT_EQ(At(piece[0], t - 1, y), At(piece[1], 0, y)) << "top-left into the top edge";
        EXPECT_EQ(At(piece[2], 0, y), At(piece[1], 0, y)) << "top edge into the top-right corner";
        EXPECT_EQ(At(piece[6], t - 1, y), At(piece[5], 0, y)) << "bottom-left into the bottom edge";
        EXPECT_EQ(At(piece[4], 0, y), At(piece[5], 0, y)) << "bottom edge into the bottom-right corner";
    }
    for (int x = 0; x < t; ++x) {
        EXPECT_EQ(At(piece[0], x, t - 1), At(piece[7], x, 0)) << "top-left onto the left edge";
        EXPECT_EQ(At(piece[6], x, 0), At(piece[7], x, 0)) << "left edge onto the bottom-left corner";
        EXPECT_EQ(At(piece[2], x, t - 1), At(piece[3], x, 0)) << "top-right onto the right edge";
        EXPECT_EQ(At(piece[4], x, 0), At(piece[3], x, 0)) << "right edge onto the bottom-right corner";
    }
    // The outer line is the frame line 17 on every outer side.
    EXPECT_EQ(At(piece[1], 0, 0), 17);
    EXPECT_EQ(At(piece[5], 0, t - 1), 17);
    EXPECT_EQ(At(piece[7], 0, 0), 17);
    EXPECT_EQ(At(piece[3], t - 1, 0), 17);
}

}  // namespace
