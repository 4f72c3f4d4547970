/*
 * Tests the preload directory of compressed files. It covers lookup by name, the mapping between
 * codec ids and per-class codes, filling a file record's block table from packed sector words, and
 * encoding a record's table into those words. It also checks that a preloaded name opens without
 * its header being read. The fixture stacks the compression layer over a spy layer, so a test can
 * count the reads that reach the file below. Several tests write straight into preloadDirectory
 * and clear the entry's name or data before they end.
 */
#include <gtest/gtest.h>

#include "tests/platform/trevlox/trevlox_test_support.h"
#include "tools/formats/comp_writer.h"

namespace {

class Preload : public TrevloxTest {
protected:
    void SetUp() override {
        TrevloxTest::SetUp();
        // Pushing the layers resets the spy counts, so the counts start at zero when each test
        // body begins.
        PushCompressionOverSpy();
    }
    // A file of three 8-byte blocks with the given codecs and packed bytes.
    std::string ThreeBlocks(const std::string& name, int32_t second, int32_t third) {
        // A shift of 3 gives 8-byte blocks, and a last size of 5 matches the five bytes that
        // LzAbaba unpacks to.
        return Write(name, CompFile(3, 5,
                                    {{BytesOf("ABCDEFGH"), 0},
                                     {BytesOf("12345678"), second},
                                     {LzAbaba(), third}}));
    }
};

TEST_F(Preload, EmptyDirectoryFindsNothingAndOpeningReadsTheHeader) {
    EXPECT_EQ(-1, PreloadFind("ANY.CMP"));
    EXPECT_EQ(-1, PreloadFind(""));
    CbHandle handle = CbOpen(ThreeBlocks("a.cmp", 0, 1).c_str(), "rb");
    ASSERT_NE(0, handle);
    EXPECT_EQ(3u, Spy.reads);   // signature, header, block table
    CbClose(handle);
}

TEST_F(Preload, CodecCodesAndIdsByClass) {
    const int32_t ids[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12};
    const uint32_t codes[] = {0, 1, 2, 3, 1, 2, 3, 1, 2, 3};
    // Ids 0 to 3 keep their own number as the code. Ids 4, 5 and 6 map to codes 1, 2 and 3, and so
    // do ids 10, 11 and 12.
    for (int i = 0; i < 10; i++) EXPECT_EQ(codes[i], PreloadCodecCode(ids[i])) << ids[i];
    // The reverse lookup needs the class: class 1 turns code 3 into id 6, class 2 turns code 2
    // into 11, and code 0 gives id 0. Class 3 has no ids, so it gives -1.
    EXPECT_EQ(6, PreloadCodecId(1, 3));
    EXPECT_EQ(0, PreloadCodecId(2, 0));
    EXPECT_EQ(11, PreloadCodecId(2, 2));
    EXPECT_EQ(-1, PreloadCodecId(3, 1));
}

TEST_F(Preload, FillBuildsTheBlockTableFromSectorWords) {
    PreloadEntry& entry = preloadDirectory[4];
    std::memcpy(entry.filename, "SOUNDS12.CMP", 12);
    entry.numSectors = 3;
    entry.sectorSize = 8192;
    entry.sectorShift = 13;
    entry.lastSectorSize = 100;
    entry.codecClass = 1;
    // Bits 13 and up hold the code, and the low 13 bits hold the packed size minus one. So 0x1FFF
    // is 8192 bytes with code 0, 0x6000|9 is 10 bytes with code 3 (id 6 in class 1), and 0x2000|41
    // is 42 bytes with code 1 (id 4).
    static uint16_t words[3] = {0x1FFF, 0x6000 | 9, 0x2000 | 41};
    entry.data = words;
    CmpFile record{};
    ASSERT_EQ(0, PreloadFill(4, &record));
    EXPECT_EQ(3u, record.blockCount);
    // The size is every sector but the last at full size, plus the last one: 2 * 8192 + 100.
    EXPECT_EQ(2u * 8192 + 100, record.size);
    EXPECT_EQ(-1, record.cachedBlock);
    // The first block starts after the 16-byte header and three 16-byte table rows: 16 + 48 = 64.
    EXPECT_EQ(64u, record.blockTable[0].offset);
    EXPECT_EQ(8192u, record.blockTable[0].packedSize);
    EXPECT_EQ(0, record.blockTable[0].codecId);
    EXPECT_EQ(64u + 8192, record.blockTable[1].offset);
    EXPECT_EQ(10u, record.blockTable[1].packedSize);
    EXPECT_EQ(6, record.blockTable[1].codecId);
    EXPECT_EQ(64u + 8192 + 10, record.blockTable[2].offset);
    EXPECT_EQ(42u, record.blockTable[2].packedSize);
    EXPECT_EQ(4, record.blockTable[2].codecId);
    TV_FREE(record.blockTable);
    TV_FREE(record.cache);
    entry.data = nullptr;
    // A twelve-character name is found whatever its case; a longer one is not.
    EXPECT_EQ(4, PreloadFind("sounds12.cmp"));
    EXPECT_EQ(-1, PreloadFind("sounds12.cmpx"));
    EXPECT_EQ(-1, PreloadFind("sounds12.cm"));
    entry.filename[0] = 0;
}

TEST_F(Preload, EncodeMapEqualsTheHeadersBlockTable) {
    std::vector<uint8_t> data(30000);
    // 30000 bytes in 8192-byte blocks make four blocks, one for each codec in the list.
    for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<uint8_t>((i * 3) / 11);
    std::vector<uint8_t> image;
    ASSERT_EQ(0, CompPack(data.data(), static_cast<uint32_t>(data.size()), 13, {5, 0, 6, 4}, &image));
    std::string path = Write("Mixed.Cmp", image);
    CbHandle handle = CbOpen(path.c_str(), "rb");
    CmpFile* record = CmpRecord(handle);
    PreloadEntry entry{};
    ASSERT_EQ(1, EncodeMap(&entry, "MIXED.CMP", record));
    EXPECT_EQ(1, entry.codecClass);
    EXPECT_STREQ("MIXED.CMP", entry.filename);
    EXPECT_EQ(0u, entry.zero);
    // The entry built from the record is filled back into a record, so both tables must match row
    // by row.
    preloadDirectory[0] = entry;
    CmpFile filled{};
    ASSERT_EQ(0, PreloadFill(0, &filled));
    EXPECT_EQ(record->size, filled.size);
    EXPECT_EQ(record->blockShift, filled.blockShift);
    ASSERT_EQ(record->blockCount, filled.blockCount);
    for (uint32_t i = 0; i < filled.blockCount; i++) {
        EXPECT_EQ(record->blockTable[i].offset, filled.blockTable[i].offset) << i;
        EXPECT_EQ(record->blockTable[i].packedSize, filled.blockTable[i].packedSize) << i;
        EXPECT_EQ(record->blockTable[i].codecId, filled.blockTable[i].codecId) << i;
    }
    TV_FREE(filled.blockTable);
    TV_FREE(filled.cache);
    CbClose(handle);
}

TEST_F(Preload, OpeningAPreloadedNameSkipsTheHeader) {
    std::vector<uint8_t> data(20000, 7);
    std::vector<uint8_t> image;
    ASSERT_EQ(0, CompPack(data.data(), static_cast<uint32_t>(data.size()), 13, {2}, &image));
    Write("P.CMP", image);
    // The directory keeps names as they are given to open: short ones.
    HostMapDrive('T', dir_.path().c_str());
    ASSERT_EQ(0, HostChangeDir("T:\\"));
    // 20000 bytes in 8192-byte blocks make three blocks, which accounts for the three reads
    // further down.
    ASSERT_EQ(1, PreloadFile("P.CMP"));
    ASSERT_GE(PreloadFind("p.cmp"), 0);
    Spy = SpyCounts{};
    CbHandle handle = CbOpen("p.cmp", "rb");
    ASSERT_NE(0, handle);
    // The header and block table come from the directory, so nothing reaches the file at open.
    EXPECT_EQ(0, Spy.reads);
    EXPECT_EQ(data, ReadRest(handle));
    EXPECT_EQ(3, Spy.reads);   // one read per block
    CbClose(handle);
    // Unloading matches the name whatever its case. A second unload finds nothing and returns 0.
    EXPECT_EQ(1, UnloadFile("P.cmp"));
    EXPECT_EQ(-1, PreloadFind("p.cmp"));
    EXPECT_EQ(0, UnloadFile("P.cmp"));
}

TEST_F(Preload, CodecsZeroAndFiveGiveClassOneWithCodesZeroAndTwo) {
    CbHandle handle = CbOpen(ThreeBlocks("c.cmp", 0, 5).c_str(), "rb");
    ASSERT_NE(0, handle);
    PreloadEntry entry{};
    ASSERT_EQ(1, EncodeMap(&entry, "c.cmp", CmpRecord(handle)));
    EXPECT_EQ(1, entry.codecClass);
    // Each size is stored minus one, so an 8-byte block is 7. Codec 5 sits in bits 13 and up as
    // code 2.
    EXPECT_EQ(7u, entry.data[0]);                  // 8 bytes, code 0
    EXPECT_EQ(7u, entry.data[1]);
    EXPECT_EQ((2u << 13) | 7u, entry.data[2]);     // 8 bytes, code 2
    TV_FREE(entry.data);
    CbClose(handle);
}

TEST_F(Preload, AllCopyBlocksKeepTheEntrysClass) {
    CbHandle handle = CbOpen(ThreeBlocks("z.cmp", 0, 0).c_str(), "rb");
    PreloadEntry entry{};
    // Codec 0 is code 0 in any class, so a map made only of code-0 blocks leaves the class the
    // entry already had.
    entry.codecClass = 2;
    // The third block is "ABABA" packed but named as stored: its size still maps.
    ASSERT_EQ(1, EncodeMap(&entry, "z.cmp", CmpRecord(handle)));
    EXPECT_EQ(2, entry.codecClass);
    TV_FREE(entry.data);
    CbClose(handle);
}

TEST_F(Preload, APackedBlockOf8192BytesIsStoredAs1FFF) {
    CmpFile record{};
    CmpBlock table[2] = {{48, 8192, 1}, {48 + 8192, 30, 2}};
    record.blockCount = 2;
    record.blockTable = table;
    PreloadEntry entry{};
    ASSERT_EQ(1, EncodeMap(&entry, "BIG.CMP", &record));
    // 8192 bytes fit in 13 bits only as 8191 (0x1FFF). Codecs 1 and 2 keep codes 1 and 2.
    EXPECT_EQ(0x1FFFu | (1u << 13), entry.data[0]);
    EXPECT_EQ(29u | (2u << 13), entry.data[1]);
    TV_FREE(entry.data);
}

TEST_F(Preload, MapsThatCannotHoldAFileAreRefused) {
    struct {
        const char* what;
        std::vector<CmpBlock> blocks;
    } cases[] = {
        {"codec families mixed", {{48, 10, 5}, {58, 10, 2}}},
        {"packed size above 8192", {{48, 8193, 1}, {48 + 8193, 10, 1}}},
        {"blocks not one after the other", {{48, 10, 1}, {70, 10, 1}}},
    };
    // A refused map returns 0 and leaves the entry with no name and no data.
    for (const auto& c : cases) {
        CmpFile record{};
        std::vector<CmpBlock> table = c.blocks;
        record.blockCount = static_cast<uint32_t>(table.size());
        record.blockTable = table.data();
        PreloadEntry entry{};
        EXPECT_EQ(0, EncodeMap(&entry, "X.CMP", &record)) << c.what;
        EXPECT_EQ(0, entry.filename[0]) << c.what;
        EXPECT_EQ(nullptr, entry.data) << c.what;
    }
}

TEST_F(Preload, UnlistedCodecClassIsFatal) {
    CmpFile record{};
    CmpBlock table[1] = {{32, 10, 8}};
    record.blockCount = 1;
    record.blockTable = table;
    PreloadEntry entry{};
    // Codec 8 is in no class, so encoding ends the process with status 255 and the message below.
    EXPECT_EQ(255, RunExpectingExit([&] { EncodeMap(&entry, "X.CMP", &record); }));
    EXPECT_STREQ("EncodeMap: Unknown class type 8\n", Diagnostics.diagnosticMessage);
}

TEST_F(Preload, PlainFileIsNotPreloaded) {
    std::string path = Write("plain.txt", BytesOf("not compressed"));
    EXPECT_EQ(0, PreloadFile(path.c_str()));
    for (const PreloadEntry& e : preloadDirectory) EXPECT_EQ(0, e.filename[0]);
    // A missing file is refused the same way as a file that is not compressed.
    EXPECT_EQ(0, PreloadFile(Path("missing").c_str()));
}

TEST_F(Preload, DosBuildTracesItsWork) {
    // The vector is static so that the lambda, which captures nothing, can still push traces into
    // it.
    static std::vector<std::string> traces;
    traces.clear();
    TrevloxHost dos = {1, nullptr, nullptr, [](const char* t) { traces.push_back(t); }, nullptr, nullptr};
    TrevloxConfigure(&dos);
    PreloadInitialize();
    std::string path = Write("d.cmp", CompFile(3, 5, {{LzAbaba(), 1}}));
    HostMapDrive('T', dir_.path().c_str());
    HostChangeDir("T:\\");
    PreloadFile("d.cmp");
    // Opening and closing the preloaded file sits between preloading and unloading, and the
    // expected list below fixes the order of their traces.
    CbClose(CbOpen("d.cmp", "rb"));
    UnloadFile("d.cmp");
    PreloadTerminate();
    std::vector<std::string> expected = {"PreloadInitialize...\n",       "PreloadInitialize done...\n",
                                         "Preloading (d.cmp)...\n",      "File d.cmp is preloaded...\n",
                                         "File d.cmp is finished preloaded...\n", "Unloading (d.cmp)...\n",
                                         "PreloadTerminate...\n",        "PreloadTerminate done...\n"};
    EXPECT_EQ(expected, traces);
    // Passing nullptr puts back the default host settings, so later tests run without these
    // traces.
    TrevloxConfigure(nullptr);
}

}  // namespace
