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
