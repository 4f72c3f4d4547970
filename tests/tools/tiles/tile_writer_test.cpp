// The TILE encoder against a set worked out by hand, and the reader that the
// builder's own checks rely on: what it accepts and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/tiles/tile_reader.h"
#include "tools/tiles/tile_writer.h"

namespace {

TilePicture Picture(int side, int height, const std::vector<uint8_t>& pixels) {
    TilePicture picture;
    picture.side = side;
    picture.width = 32 * side;
    picture.height = height;
    picture.anchor = height;
    picture.pixels = pixels;
    return picture;
}

// Two entries: a 1 x 1 picture of two rows, and a 2 x 2 picture of one row
// (three slices: 16, 32 and 16 pixels wide).
std::vector<TileEntryInput> FixtureEntries() {
    std::vector<uint8_t> narrow(64, 0);
    narrow[10] = 50;
    narrow[11] = 51;
    for (int x = 12; x < 17; ++x) narrow[size_t(x)] = 60;
    std::vector<uint8_t> wide(64, 0);
    for (int x = 0; x < 16; ++x) wide[size_t(x)] = 70;
    wide[48] = 70;
    wide[49] = 71;
    wide[50] = 70;
    std::vector<TileEntryInput> entries(2);
    entries[0].picture = Picture(1, 2, narrow);
    entries[0].name = "A";
    entries[0].description = "B";
    entries[1].picture = Picture(2, 1, wide);
    entries[1].name = "Wide";
    entries[1].description = "x";
    entries[1].third = "feat";
    return entries;
}

const std::vector<uint8_t> kFixtureBytes = {
    'T', 'I', 'L', 'E', 136, 0, 0, 0,   // signature, block size
    // Block: count 2, six unread bytes, offsets 0 and 52 (from block offset 16).
    2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 52, 0, 0, 0,
    // Entry 1 (block offset 16): texts at 18, 20, 22, 23 after the header.
    0, 0, 0, 0, 18, 0, 0, 0, 20, 0, 0, 0, 22, 0, 0, 0, 23, 0, 0, 0,
    2, 0, 2, 0,     // height 2, anchor 2
    1, 1, 1, 0,     // format 1, one slice, side 1
    4, 0, 0, 0,     // slice 1 after the 4-byte colour map
    0, 50, 51, 60,  // colour map
    7, 0x0A, 0x42, 1, 2, 0x85, 3, 0x0F,   // row 0: skip 10, literal 2, fill 5, skip 15
    1, 0x20,                              // row 1: skip 32
    'A', 0, 'B', 0, 0, 0,                 // texts; 52 bytes in all
    // Entry 2 (block offset 68): texts at 26, 31, 33, 38.
    0, 0, 0, 0, 26, 0, 0, 0, 31, 0, 0, 0, 33, 0, 0, 0, 38, 0, 0, 0,
    1, 0, 1, 0,     // height 1, anchor 1
    1, 3, 2, 0,     // format 1, three slices, side 2
    3, 0, 0, 0, 6, 0, 0, 0, 8, 0, 0, 0,   // slices after the 3-byte colour map
    0, 70, 71,
    2, 0x90, 1,                  // slice 1: fill 16
    1, 0x20,                     // slice 2: skip 32
    5, 0x43, 1, 2, 1, 0x0D,      // slice 3: literal 3, skip 13
    'W', 'i', 'd', 'e', 0, 'x', 0, 'f', 'e', 'a', 't', 0, 0,
    0,                           // padding to a multiple of 4
};

TEST(TileWriter, EncodesTheHandCheckedSetByteForByte) {
    Bytes out;
    std::string error;
    ASSERT_EQ(EncodeTileSet(FixtureEntries(), &out, &error), 0) << error;
    EXPECT_EQ(out, kFixtureBytes);
}

TEST(TileWriter, SlicesTileThePictureWidth) {
    for (int side = 1; side <= kTileMaxSide; ++side) {
        int expectX = 0;
        for (int s = 1; s <= TileSliceCount(side); ++s) {
            int x = 0, width = 0;
            TileSliceColumns(side, s, &x, &width);
            EXPECT_EQ(x, expectX) << "side " << side << " slice " << s;
            EXPECT_EQ(width, s == side ? 32 : 16);
            expectX = x + width;
        }
        EXPECT_EQ(expectX, 32 * side);
    }
}

TEST(TileWriter, EveryPictureReadsBackUnchanged) {
    // Pictures of every side mixing transparency, runs of equal pixels of
    // every length and single pixels, so that every kind of run code occurs.
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    std::vector<TileEntryInput> entries;
    for (int side = 1; side <= kTileMaxSide; ++side) {
        TileEntryInput entry;
        entry.picture = MakeTilePicture(side, 16 * side + 20);
        entry.name = "side " + std::to_string(side);
        for (size_t i = 0; i < entry.picture.pixels.size();) {
            const size_t run = 1 + next() % 40;
            const uint8_t colour = next() % 4 == 0 ? 0 : uint8_t(32 + next() % 200);
            const bool single = next() % 3 == 0;
            for (size_t k = 0; k < run && i < entry.picture.pixels.size(); ++k, ++i) {
                entry.picture.pixels[i] = single ? uint8_t(32 + next() % 200) : colour;
            }
        }
        entries.push_back(entry);
    }
    Bytes out;
    std::string error;
    ASSERT_EQ(EncodeTileSet(entries, &out, &error), 0) << error;
    ParsedTileSet set;
    ASSERT_EQ(ParseTileSet(out.data(), out.size(), &set, &error), 0) << error;
    ASSERT_EQ(set.entries.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(set.entries[i].name, entries[i].name);
        EXPECT_EQ(set.entries[i].height, entries[i].picture.height);
        EXPECT_EQ(set.entries[i].anchor, entries[i].picture.anchor);
        EXPECT_EQ(set.entries[i].colourMap[0], 0) << "entry 0 of every colour map is transparent";
        EXPECT_EQ(set.entries[i].pixelValues[0], 0) << "transparency is never written as a pixel";
        EXPECT_EQ(AssembleTilePicture(set.entries[i]), entries[i].picture.pixels) << entries[i].name;
    }
}

TEST(TileWriter, RefusesPicturesTheRendererCannotDraw) {
    const struct {
        int side, width, height, anchor;
        size_t pixels;
        const char* what;
    } cases[] = {
        {0, 0, 16, 16, 0, "side 0"},
        {8, 256, 16, 16, 256 * 16, "side 8"},
        {2, 32, 32, 32, 32 * 32, "width not 32 n"},
        {1, 32, 0, 0, 0, "no rows"},
        {1, 32, 16, 16, 10, "pixel count"},
        {1, 32, 16, 70000, 32 * 16, "anchor"},
    };
    for (const auto& c : cases) {
        std::vector<TileEntryInput> entries(1);
        entries[0].picture.side = c.side;
        entries[0].picture.width = c.width;
        entries[0].picture.height = c.height;
        entries[0].picture.anchor = c.anchor;
        entries[0].picture.pixels.assign(c.pixels, 0);
        Bytes out;
        std::string error;
        EXPECT_EQ(EncodeTileSet(entries, &out, &error), -1) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(TileReader, ReadsTheFixtureBack) {
    ParsedTileSet set;
    std::string error;
    ASSERT_EQ(ParseTileSet(kFixtureBytes.data(), kFixtureBytes.size(), &set, &error), 0) << error;
    ASSERT_EQ(set.entries.size(), 2u);
    const ParsedTileEntry& wide = set.entries[1];
    EXPECT_EQ(wide.name, "Wide");
    EXPECT_EQ(wide.description, "x");
    EXPECT_EQ(wide.third, "feat");
    EXPECT_EQ(wide.fourth, "");
    EXPECT_EQ(wide.side, 2);
    EXPECT_EQ(wide.colourMap, (std::vector<uint8_t>{0, 70, 71}));
    ASSERT_EQ(wide.slices.size(), 3u);
    EXPECT_EQ(wide.firstRowColours[0][0], 70);
    EXPECT_EQ(wide.firstRowColours[1][0], -1);
    EXPECT_EQ(AssembleTilePicture(set.entries[0]), FixtureEntries()[0].picture.pixels);
    EXPECT_EQ(AssembleTilePicture(wide), FixtureEntries()[1].picture.pixels);
}

TEST(TileReader, RefusesDamagedSets) {
    const struct {
        size_t at;        // file offset of the byte to change (or the size to cut to, with cut set)
        uint8_t value;
        bool cut;
        const char* what;
    } cases[] = {
        {0, 'X', false, "signature"},
        {4, 137, false, "block size larger than the data"},
        {8, 3, false, "count beyond the offset table"},
        {24, 0, true, "entry header cut short"},
        {20, 200, false, "entry offset outside the block"},
        {28, 250, false, "name outside the block"},
        {50, 0, false, "side 0"},
        {60, 8, false, "row longer than its codes"},
        {61, 0x0B, false, "row covering 33 pixels"},
        {63, 9, false, "pixel value beyond the colour map"},
        {65, 0xC5, false, "run code of kind 192"},
        {120, 0x91, false, "fill past the slice's 16 pixels"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = kFixtureBytes;
        if (c.cut) {
            bytes.resize(c.at);
            bytes[4] = uint8_t(bytes.size() - 8);
        } else {
            bytes[c.at] = c.value;
        }
        ParsedTileSet set;
        std::string error;
        EXPECT_EQ(ParseTileSet(bytes.data(), bytes.size(), &set, &error), -1) << c.what;
        EXPECT_TRUE(set.entries.empty()) << c.what;
    }
}

TEST(TileReader, AnEmptySetIsValid) {
    const std::vector<uint8_t> empty = {'T', 'I', 'L', 'E', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ParsedTileSet set;
    std::string error;
    EXPECT_EQ(ParseTileSet(empty.data(), empty.size(), &set, &error), 0) << error;
    EXPECT_TRUE(set.entries.empty());
    Bytes out;
    ASSERT_EQ(EncodeTileSet({}, &out, &error), 0);
    EXPECT_EQ(out, empty);
}

}  // namespace
