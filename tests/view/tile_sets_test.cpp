// The tile-set store: loading hand-made TILE blocks, refusing bad ones
// without touching the slot, the accessors, freeing, and the start-up tables.
#include <cstring>

#include "tests/view/view_test_support.h"
#include "view/tile_images.h"

namespace {

TileSpec SimpleTile(int v, const char* name = "", const char* text = "") {
    TileSpec t;
    t.height = 16;
    t.anchor = 16;
    t.colourMap = IdentityMap();
    t.slices = {Diamond(v)};
    t.name = name;
    t.text = text;
    return t;
}

class TileSetsTest : public TileSetTest {
protected:
    // Starts the resource manager on (id, bytes) resources and the store.
    void StartWith(const std::vector<TestEntry>& entries) {
        Start(entries);
        ASSERT_EQ(TsInitialize(), 0);
    }
};

TEST_F(TileSetsTest, LoadsABlockAndFindsItsEntriesAndTexts) {
    StartWith({Inline(3, TileResourceBytes(TileBlock({SimpleTile(40, "Heaven Rock", "A rock."), SimpleTile(41, "Lava")})))});
    ASSERT_EQ(TsLoadTileSet(3, 2), 0);
    EXPECT_NE(TileSetSlots[2].block, nullptr);
    EXPECT_EQ(TileSetSlots[2].table, TileSetSlots[2].block + 8);
    EXPECT_EQ(TileSetSlots[2].count, 2u);
    EXPECT_EQ(TsGetTileHeight(2, 0), 16);
    EXPECT_STREQ(TsGetTileName(2, 0), "Heaven Rock");
    EXPECT_STREQ(TsGetTileText(2, 0), "A rock.");
    EXPECT_STREQ(TsGetTileName(2, 1), "Lava");
    EXPECT_STREQ(TsGetTileText(2, 1), "");

    TileEntryInfo info;
    ASSERT_TRUE(TsGetEntry(2, 2, &info));   // tile numbers count from 1
    EXPECT_EQ(info.height, 16);
    EXPECT_EQ(info.anchor, 16);
    EXPECT_EQ(info.format, 1);
    EXPECT_EQ(info.sliceCount, 1);
    EXPECT_EQ(info.side, 1);
    EXPECT_EQ(info.colourMap[41], 41);
    EXPECT_NE(TsSliceData(info, 1), nullptr);
    EXPECT_EQ(TsSliceData(info, 2), nullptr);
    EXPECT_FALSE(TsGetEntry(2, 3, &info));
    EXPECT_FALSE(TsGetEntry(2, 0, &info));
}

TEST_F(TileSetsTest, MissingSlotsEntriesAndSetZeroGiveNothing) {
    StartWith({Inline(1, TileResourceBytes(TileBlock({SimpleTile(40, "Zero")})))});
    ASSERT_EQ(TsLoadTileSet(1, 0), 0);
    EXPECT_EQ(TsGetTileHeight(0, 0), 0);   // set 0 never answers, even when loaded
    EXPECT_STREQ(TsGetTileName(0, 0), "");
    EXPECT_EQ(TsGetTileHeight(5, 0), 0);   // empty slot
    EXPECT_STREQ(TsGetTileName(5, 0), "");
    EXPECT_STREQ(TsGetTileText(5, 3), "");
    EXPECT_EQ(TsGetTileHeight(300, 0), 0);
    EXPECT_STREQ(TsGetTileName(-1, 0), "");
    EXPECT_STREQ(TsGetTileName(0, 7), "");
}

TEST_F(TileSetsTest, ASetWithoutTilesIsRefused) {
    StartWith({Inline(4, TileResourceBytes(TileBlock({})))});
    const uint32_t before = HeapBytesUsed;
    EXPECT_EQ(TsLoadTileSet(4, 3), -1);
    EXPECT_EQ(TileSetSlots[3].block, nullptr);
    EXPECT_EQ(HeapBytesUsed, before);
}

// A block whose entry table points `entries` times at one entry of
// `slices` slices of `rows` rows; slice s starts at data offset
// (s - 1) * step, over rows of one length byte each (empty rows).
std::string SharedRowsBlock(int entries, int slices, int rows, int step) {
    std::string b;
    Put16(b, uint32_t(entries));
    b += std::string(6, '\0');
    for (int i = 0; i < entries; ++i) Put32(b, 0);
    b += std::string(20, '\0');                     // not read, then four text offsets
    Put16(b, uint32_t(rows));                        // height
    Put16(b, 0);                                     // anchor
    b += char(1);                                    // format 1
    b += char(slices);
    b += char(1);                                    // side 1
    b += char(0);
    for (int s = 0; s < slices; ++s) Put32(b, uint32_t(s * step));
    b += std::string(size_t(rows + (slices - 1) * step), '\0');
    return b;
}

// N entries at offsets 0, 1, 2 ...: headers that overlap each other.
std::string OverlappingEntriesBlock(int entries) {
    std::string b;
    Put16(b, uint32_t(entries));
    b += std::string(6, '\0');
    for (int i = 0; i < entries; ++i) Put32(b, uint32_t(i));
    b += std::string(size_t(entries + 28), '\0');
    return b;
}

TEST_F(TileSetsTest, EntriesAndSlicesThatShareBytesAreDecodedOnce) {
    // 100 entries naming one entry whose 255 slices all start at the same
    // 65,535 rows: 67 KB standing for 6.7 GB of rows if each were decoded.
    const std::string block = SharedRowsBlock(100, 255, 65535, 0);
    ASSERT_LT(block.size(), 68000u);
    StartWith({Inline(2, TileResourceBytes(block))});
    ASSERT_EQ(TsLoadTileSet(2, 1), 0);
    const TileImage* first = TsImage(1, 1);
    const TileImage* last = TsImage(1, 100);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(first->slices, last->slices);
    EXPECT_EQ(first->slices[0].rows, first->slices[254].rows);
    EXPECT_EQ(first->slices[0].height, 65535);
    EXPECT_EQ(first->slices[0].width, TileFullWidth);   // slice 1 of side 1
    EXPECT_EQ(first->slices[1].width, TileHalfWidth);
    EXPECT_EQ(TsFreeTileSet(1), 0);
}

struct Amplifier {
    const char* what;
    std::string block;
};

void PrintTo(const Amplifier& a, std::ostream* os) { *os << a.what; }

class TileSetAmplifierTest : public TileSetsTest, public ::testing::WithParamInterface<Amplifier> {};

TEST_P(TileSetAmplifierTest, ABlockThatDescribesMoreThanItHoldsIsRefused) {
    StartWith({Inline(2, TileResourceBytes(GetParam().block))});
    const uint32_t before = HeapBytesUsed;
    EXPECT_EQ(TsLoadTileSet(2, 1), -1);
    EXPECT_EQ(TileSetSlots[1].block, nullptr);
    EXPECT_EQ(TsImage(1, 1), nullptr);
    EXPECT_EQ(HeapBytesUsed, before);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, TileSetAmplifierTest,
    ::testing::Values(
        // 255 slices starting one byte apart: each a different slice over
        // nearly the same 65,535 rows.
        Amplifier{"slices over overlapping rows", SharedRowsBlock(1, 255, 65535, 1)},
        // Two slices at different places of the same rows already read the
        // rows' bytes twice.
        Amplifier{"two slices sharing most rows", SharedRowsBlock(1, 2, 1000, 1)},
        // 5000 entry headers packed into 5 KB.
        Amplifier{"entries overlapping each other", OverlappingEntriesBlock(5000)}));

TEST_F(TileSetsTest, AnOccupiedSlotIsRefusedAndKeepsItsSet) {
    StartWith({Inline(2, TileResourceBytes(TileBlock({SimpleTile(40, "First")}))),
               Inline(3, TileResourceBytes(TileBlock({SimpleTile(41, "Second")})))});
    ASSERT_EQ(TsLoadTileSet(2, 1), 0);
    const uint8_t* block = TileSetSlots[1].block;
    EXPECT_NE(TsLoadTileSet(3, 1), 0);
    EXPECT_EQ(TileSetSlots[1].block, block);
    EXPECT_STREQ(TsGetTileName(1, 0), "First");
    EXPECT_EQ(TsLoadTileSet(2, 256), -1);
    EXPECT_EQ(TsLoadTileSet(2, -1), -1);
}

TEST_F(TileSetsTest, FreeingEmptiesTheSlotAndASecondFreeDoesNothing) {
    StartWith({Inline(2, TileResourceBytes(TileBlock({SimpleTile(40)})))});
    const uint32_t before = HeapBytesUsed;
    ASSERT_EQ(TsLoadTileSet(2, 1), 0);
    EXPECT_GT(HeapBytesUsed, before);
    EXPECT_EQ(TsFreeTileSet(1), 0);
    EXPECT_EQ(TileSetSlots[1].block, nullptr);
    EXPECT_EQ(TileSetSlots[1].table, nullptr);
    EXPECT_EQ(HeapBytesUsed, before);
    EXPECT_EQ(TsFreeTileSet(1), 0);
    EXPECT_EQ(TsFreeTileSet(9), 0);
    ASSERT_EQ(TsLoadTileSet(2, 1), 0);   // the slot takes a set again
    TsShutdown();
    EXPECT_EQ(TileSetSlots[1].block, nullptr);
    EXPECT_EQ(HeapBytesUsed, before);
}

// Every refusal leaves the slot empty and the heap as it was.
struct Refusal {
    const char* what;
    std::string bytes;
    int expected;   // 0: any non-zero result
};

std::string Patched(std::string bytes, size_t at, const std::string& with) {
    bytes.replace(at, with.size(), with);
    return bytes;
}

std::vector<Refusal> Refusals() {
    const std::string good = TileResourceBytes(TileBlock({SimpleTile(40, "Rock")}));
    const std::string block = TileBlock({SimpleTile(40, "Rock")});
    std::vector<Refusal> out;
    out.push_back({"TSET", TileResourceBytes(block, "TSET"), -1});
    out.push_back({"four zero bytes", TileResourceBytes(block, std::string(4, '\0').c_str()), -1});
    {
        std::string foreign = TileResourceBytes(block, "ABCD");
        out.push_back({"foreign signature", foreign, 0x44434241});
    }
    out.push_back({"too short for a signature", std::string("TI"), -1});
    out.push_back({"size beyond the resource", Patched(good, 4, std::string("\xFF\xFF\x00\x00", 4)), -1});
    out.push_back({"size below a block header", Patched(good, 4, std::string("\x04\x00\x00\x00", 4)), -1});
    // Count 200: the offset table runs past the block.
    out.push_back({"count beyond the block", Patched(good, 8, std::string("\xC8\x00", 2)), -1});
    // The first entry offset far past the block.
    out.push_back({"entry offset outside", Patched(good, 16, std::string("\x00\x10\x00\x00", 4)), -1});
    {
        // Slice offset (entry offset 28, block offset 12, resource offset 8).
        const size_t sliceOffset = 8 + 12 + 28;
        out.push_back({"slice offset outside", Patched(good, sliceOffset, std::string("\x00\x40\x00\x00", 4)), -1});
    }
    {
        // A row whose length byte runs past the block: the last row of the
        // slice claims 200 bytes.
        TileSpec t = SimpleTile(40);
        t.slices = {SliceRows{{40, 40}}};
        t.height = 1;
        std::string b = TileBlock({t});
        const size_t row = 12 + 28 + 4 + 256;   // count+pad+offset, header, slice offset, colour map
        b[row] = char(200);
        out.push_back({"row past the block", TileResourceBytes(b), -1});
    }
    {
        // A row of 17 pixels in a half-width slice (slice 1 of a side-2 entry).
        TileSpec t;
        t.height = 1;
        t.anchor = 1;
        t.side = 2;
        t.colourMap = IdentityMap();
        t.slices = {SliceRows{std::vector<int>(17, 40)}, SliceRows{std::vector<int>(32, 40)},
                    SliceRows{std::vector<int>(16, 40)}};
        out.push_back({"row wider than its slice", TileResourceBytes(TileBlock({t})), -1});
    }
    {
        // A full-width row of 33 pixels in the middle slice.
        TileSpec t = SimpleTile(40);
        t.height = 1;
        t.slices = {SliceRows{std::vector<int>(33, 40)}};
        out.push_back({"row wider than the full tile", TileResourceBytes(TileBlock({t})), -1});
    }
    {
        // A literal run whose pixels run past the row's length byte.
        TileSpec t = SimpleTile(40);
        t.height = 1;
        t.slices = {SliceRows{{40, 41}}};
        std::string b = TileBlock({t});
        const size_t row = 12 + 28 + 4 + 256;
        b[row] = char(2);   // L = 2, but the code 66 wants two pixel bytes after it
        out.push_back({"literal past its row", TileResourceBytes(b), -1});
    }
    {
        // Run kind 192 does not exist.
        TileSpec t = SimpleTile(40);
        t.height = 1;
        t.slices = {SliceRows{{-1, -1}}};
        std::string b = TileBlock({t});
        b[12 + 28 + 4 + 256 + 1] = char(192 | 2);
        out.push_back({"unknown run kind", TileResourceBytes(b), -1});
    }
    {
        // A pixel byte beyond the end of the block seen through the colour map:
        // a 2-entry colour map with pixel value 250 at the block's end.
        TileSpec t;
        t.height = 1;
        t.anchor = 1;
        t.colourMap = {0, 40};
        t.slices = {SliceRows{{250}}};
        out.push_back({"pixel beyond the colour map", TileResourceBytes(TileBlock({t})), -1});
    }
    return out;
}

TEST_F(TileSetsTest, BadBlocksAreRefusedWithoutChangingAnything) {
    const std::vector<Refusal> cases = Refusals();
    std::vector<TestEntry> entries;
    for (size_t i = 0; i < cases.size(); ++i) entries.push_back(Inline(uint32_t(100 + i), cases[i].bytes));
    StartWith(entries);
    const uint32_t before = HeapBytesUsed;
    for (size_t i = 0; i < cases.size(); ++i) {
        const int result = TsLoadTileSet(uint32_t(100 + i), 5);
        if (cases[i].expected != 0) {
            EXPECT_EQ(result, cases[i].expected) << cases[i].what;
        } else {
            EXPECT_NE(result, 0) << cases[i].what;
        }
        EXPECT_EQ(TileSetSlots[5].block, nullptr) << cases[i].what;
        EXPECT_EQ(HeapBytesUsed, before) << cases[i].what;
    }
}

TEST_F(TileSetsTest, AMissingResourceIsRefusedWithoutABox) {
    StartWith({Inline(2, TileResourceBytes(TileBlock({SimpleTile(40)})))});
    EXPECT_EQ(TsLoadTileSet(77, 5), -1);
    EXPECT_EQ(TileSetSlots[5].block, nullptr);
    EXPECT_EQ(HlBoxCount(), 0);
}

TEST_F(TileSetsTest, ATextThatLeavesTheBlockReadsEmpty) {
    std::string block = TileBlock({SimpleTile(40, "Name", "Text")});
    // Description offset (entry offset 8, block offset 12 + 8) far beyond the block.
    block.replace(12 + 8, 4, std::string("\x00\x00\x01\x00", 4));
    StartWith({Inline(2, TileResourceBytes(block))});
    ASSERT_EQ(TsLoadTileSet(2, 1), 0);
    EXPECT_STREQ(TsGetTileName(1, 0), "Name");
    EXPECT_STREQ(TsGetTileText(1, 0), "");
}

TEST_F(TileSetsTest, EntriesOfOtherFormatsLoadButAreNotDecoded) {
    TileSpec t = SimpleTile(40, "Old");
    t.format = 2;
    std::string block = TileBlock({t});
    StartWith({Inline(2, TileResourceBytes(block))});
    ASSERT_EQ(TsLoadTileSet(2, 1), 0);
    TileEntryInfo info;
    ASSERT_TRUE(TsGetEntry(1, 1, &info));
    EXPECT_EQ(info.format, 2);
}

// A second start in one process: the sets of the first were never freed
// and the heap their blocks came from has started again, the resources with
// it. The load's start frees the old pictures and empties the slots, so the
// set loads again.
TEST_F(TileSetsTest, ASecondStartBeginsWithEveryOldSetGone) {
    const std::vector<TestEntry> entries = {Inline(3, TileResourceBytes(TileBlock({SimpleTile(40, "Rock")})))};
    StartWith(entries);
    ASSERT_EQ(TsLoadTileSet(3, 2), 0);
    ASSERT_NE(TsImage(2, 1), nullptr);
    RcShutdown();
    ASSERT_EQ(HeInitialize(), 0);
    StartWith(entries);   // the resources again, then the load's start
    EXPECT_EQ(TileSetSlots[2].block, nullptr);
    EXPECT_EQ(TileSetSlots[2].count, 0u);
    EXPECT_EQ(TsImage(2, 1), nullptr);
    ASSERT_EQ(TsLoadTileSet(3, 2), 0);
    ASSERT_NE(TsImage(2, 1), nullptr);
    EXPECT_EQ(TsImage(2, 1)->height, 16);
}

TEST(TileSetTables, ColourShiftsWrapInTheBandAndUndoEachOther) {
    RandomSetSeed(1);
    ASSERT_EQ(TsInitialize(), 0);
    EXPECT_EQ(ColourShiftUp[32], 42);
    EXPECT_EQ(ColourShiftUp[165], 175);
    EXPECT_EQ(ColourShiftUp[166], 32);
    EXPECT_EQ(ColourShiftUp[175], 41);
    EXPECT_EQ(ColourShiftDown[41], 175);
    EXPECT_EQ(ColourShiftDown[42], 32);
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(ColourShiftDown[ColourShiftUp[c]], c) << c;
        if (c < 32 || c > 175) {
            EXPECT_EQ(ColourShiftUp[c], c) << c;
        }
    }
}

TEST(TileSetTables, StippleWordsComeFromTheGeneratorInPairs) {
    RandomSetSeed(7);
    std::vector<uint32_t> expected;
    for (int i = 0; i < StippleWordCount; ++i) {
        const uint32_t high = uint32_t(RandomRange(1, 32767));
        const uint32_t low = uint32_t(RandomRange(1, 32767));
        expected.push_back((high << 16) + low);
    }
    RandomSetSeed(7);
    StippleCursor = 9;
    ASSERT_EQ(TsInitialize(), 0);
    EXPECT_EQ(StippleCursor, 1u);
    for (int i = 0; i < StippleWordCount; ++i) {
        EXPECT_EQ(StippleWords[i], expected[size_t(i)]);
        EXPECT_NE(StippleWords[i] >> 16, 0u);
        EXPECT_NE(StippleWords[i] & 0xFFFF, 0u);
    }
}

}  // namespace
