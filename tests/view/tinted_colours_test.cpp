// The kept tintings of slices' colours: made from the table's contents, made
// again when those change, refused when a colour comes out 0, and forgotten
// whenever the tile images change (a new slice may take an old one's place).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "view/tile_images.h"
#include "view/tinted_colours.h"

namespace {

class TintedColoursTest : public ::testing::Test {
protected:
    void SetUp() override {
        TintedColoursForget();
        for (int c = 0; c < 256; ++c) table_[c] = uint8_t(c + 1);
        slice_.pieces = &piece_;
        slice_.ownColours = colours_.data();
        slice_.ownMirrored = mirrored_.data();
        slice_.colourCount = uint32_t(colours_.size());
    }
    void TearDown() override { TintedColoursForget(); }
    // The tinting as it comes, colours then mirrored ones; empty when refused.
    std::vector<int> Tinted() {
        const uint8_t* t = TintedColours(slice_, table_);
        if (t == nullptr) return {};
        return std::vector<int>(t, t + 2 * slice_.colourCount);
    }
    std::vector<uint8_t> colours_ = {10, 20, 30};
    std::vector<uint8_t> mirrored_ = {30, 20, 10};
    CopyPiece piece_ = {};
    SliceImage slice_ = {};
    uint8_t table_[256];
};

TEST_F(TintedColoursTest, FollowsTheTablesContents) {
    EXPECT_EQ(Tinted(), (std::vector<int>{11, 21, 31, 31, 21, 11}));
    for (int c = 0; c < 256; ++c) table_[c] = uint8_t(c + 5);   // same table, other contents
    EXPECT_EQ(Tinted(), (std::vector<int>{15, 25, 35, 35, 25, 15}));
}

TEST_F(TintedColoursTest, IsRefusedWhenAColourComesOutZeroOrThereAreNoPieces) {
    table_[20] = 0;
    EXPECT_TRUE(Tinted().empty());
    table_[20] = 21;
    EXPECT_EQ(Tinted().size(), 6u);
    slice_.pieces = nullptr;
    EXPECT_TRUE(Tinted().empty());
}

// The slices of one large tinted structure are all kept from one repaint to
// the next: asked again after their colours changed in place (which only a
// new tinting would show), each comes as first made.
TEST_F(TintedColoursTest, EverySliceOfALargeStructureIsKept) {
    // The slices' colours at uneven places of one block, as a loaded set has them.
    constexpr int slices = 13;
    std::vector<uint8_t> block(8192);
    std::vector<SliceImage> images(slices);
    std::vector<size_t> at(slices);
    for (int i = 0; i < slices; ++i) {
        at[size_t(i)] = size_t(i * 600 + (i * i * 37) % 97);
        for (size_t k = 0; k < 64; ++k) block[at[size_t(i)] + k] = uint8_t(10 + i + k);
        SliceImage& image = images[size_t(i)];
        image.pieces = &piece_;
        image.ownColours = block.data() + at[size_t(i)];
        image.ownMirrored = block.data() + at[size_t(i)] + 32;
        image.colourCount = 32;
    }
    for (const SliceImage& image : images) ASSERT_NE(TintedColours(image, table_), nullptr);
    for (size_t a : at) block[a] = 200;
    for (int i = 0; i < slices; ++i) {
        const uint8_t* t = TintedColours(images[size_t(i)], table_);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t[0], 11 + i) << "slice " << i << " was made again";
    }
}

TEST_F(TintedColoursTest, IsForgottenWhenTheTileImagesChange) {
    EXPECT_EQ(Tinted()[0], 11);
    // Other colours at the same place, as a slice built after a free may have.
    colours_[0] = 40;
    mirrored_[2] = 40;
    TileImagesFree(0);
    EXPECT_EQ(Tinted(), (std::vector<int>{41, 21, 31, 31, 21, 41}));
    colours_[0] = 50;
    mirrored_[2] = 50;
    TileImagesBuild(0);   // an empty slot builds nothing, and forgets all the same
    EXPECT_EQ(Tinted(), (std::vector<int>{51, 21, 31, 31, 21, 51}));
}

}  // namespace
