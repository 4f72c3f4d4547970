/*
 * Tests the compression layer, which presents block-compressed files as plain byte streams, and
 * the writer tool that packs such files. The fixture pushes the compression layer over the spy
 * layer, whose counters of opens, closes and reads show what reached the file below. Files are
 * built by hand with CompFile, which takes a block shift, the last block's size and a list of
 * blocks, each with its bytes and codec. They can also be packed with CompPack. Reads, seeks and
 * CmpRecord's fields then check the decoded view.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <random>

#include "tests/platform/trevlox/trevlox_test_support.h"
#include "tools/formats/comp_writer.h"

namespace {

class Compression : public TrevloxTest {
protected:
    void SetUp() override {
        TrevloxTest::SetUp();
        PushCompressionOverSpy();
    }
    // Two blocks of 8 bytes: "ABCDEFGH" stored, then "ABABA" packed.
    std::string TwoBlocks() {
        // Shift 3 gives 8-byte blocks and the last block holds 5, so the file reads as 13 bytes.
        // Codec 0 stores a block as it is; codec 1 decodes LzAbaba's packed bytes.
        return Write("two.cmp", CompFile(3, 5, {{BytesOf("ABCDEFGH"), 0}, {LzAbaba(), 1}}));
    }
    CbHandle Open(const std::string& path) { return CbOpen(path.c_str(), "rb"); }
};

TEST_F(Compression, InitializeStartsTheModulesInOrder) {
    EXPECT_EQ(1, cmpInitialized);
    std::vector<std::string> names;
    for (int i = 0; i < numModules; i++) names.push_back(ModuleTable[i].name);
    std::vector<std::string> expected = {"kestel:source:diagn",     "kestel:source:mem",
                                         "trevlox:source:cbresfm",  "trevlox:source:cmprsmgr",
                                         "trevlox:source:preload",  "trevlox:source:codecmgr"};
    EXPECT_EQ(expected, names);
    // Each listed id has a codec registered.
    for (int32_t id : {0, 1, 2, 3, 4, 5, 6, 10, 11, 12}) EXPECT_NE(nullptr, CodecFind(id)) << id;
}

TEST_F(Compression, HandMadeFileReadsAsPlain) {
    CbHandle handle = Open(TwoBlocks());
    ASSERT_NE(0, handle);
    CmpFile* record = CmpRecord(handle);
    ASSERT_NE(nullptr, record);
    // The size is 8 + 5 = 13 decoded bytes. The base is 0 because the file starts at the lower
    // stream's start.
    EXPECT_EQ(1, record->compressed);
    EXPECT_EQ(13u, record->size);
    EXPECT_EQ(0, record->base);
    EXPECT_EQ(0, CbTell(handle));
    EXPECT_EQ(BytesOf("ABCDEFGHABABA"), ReadRest(handle));
    EXPECT_EQ(13, CbTell(handle));
    EXPECT_EQ(0, CbClose(handle));
    // The close passes down exactly once.
    EXPECT_EQ(1, Spy.closes);
}

TEST_F(Compression, ReadAcrossABoundaryDecodesEachBlockOnceAndCachesTheLast) {
    CbHandle handle = Open(TwoBlocks());
    int readsAfterOpen = Spy.reads;
    ASSERT_EQ(0, CbSeek(handle, 6, CbSeekSet));
    char text[5] = {0};
    // Two 2-byte items from position 6 cover positions 6 to 9: GH from block 0 and AB from block
    // 1.
    EXPECT_EQ(2u, CbRead(text, 2, 2, handle));
    EXPECT_STREQ("GHAB", text);
    EXPECT_EQ(readsAfterOpen + 2, Spy.reads);   // one packed read per block
    // Only the last decoded block is kept.
    EXPECT_EQ(1, CmpRecord(handle)->cachedBlock);
    // The second block again: served from the cache.
    EXPECT_EQ(1u, CbRead(text, 3, 1, handle));
    EXPECT_EQ(0, std::memcmp(text, "ABA", 3));
    CbSeek(handle, 8, CbSeekSet);
    // Position 8 is in block 1 again, so no read goes below.
    EXPECT_EQ(1u, CbRead(text, 1, 1, handle));
    EXPECT_EQ(readsAfterOpen + 2, Spy.reads);
    // Back to the first block: decoded once more, and now it is cached.
    CbSeek(handle, 0, CbSeekSet);
    EXPECT_EQ(1u, CbRead(text, 4, 1, handle));
    EXPECT_EQ(0, std::memcmp(text, "ABCD", 4));
    // There is one cache slot. Going back to block 0 decodes it again and replaces block 1 in the
    // cache.
    EXPECT_EQ(readsAfterOpen + 3, Spy.reads);
    EXPECT_EQ(0, CmpRecord(handle)->cachedBlock);
    CbClose(handle);
}

TEST_F(Compression, SeeksFromTheEndAndPastIt) {
    CbHandle handle = Open(TwoBlocks());
    EXPECT_EQ(0, CbSeek(handle, -500, CbSeekEnd));   // the offset does not count
    EXPECT_EQ(13, CbTell(handle));
    char c;
    // At the end, a read gets nothing.
    EXPECT_EQ(0u, CbRead(&c, 1, 1, handle));
    // 13 - 3 = 10, so the last three bytes are read.
    EXPECT_EQ(0, CbSeek(handle, -3, CbSeekCurrent));
    EXPECT_EQ(BytesOf("ABA"), ReadRest(handle));
    EXPECT_EQ(0, CbSeek(handle, 5, 7));   // an unknown origin changes nothing
    EXPECT_EQ(13, CbTell(handle));
    int32_t position = 0;
    EXPECT_EQ(0, CmpGetPos(handle, &position));
    EXPECT_EQ(13, position);
    CbClose(handle);
}

TEST_F(Compression, ReadsStopAtTheUncompressedSize) {
    CbHandle handle = Open(TwoBlocks());
    CbSeek(handle, 10, CbSeekSet);
    char buffer[32];
    // Only 13 - 10 = 3 bytes remain.
    EXPECT_EQ(3u, CbRead(buffer, 1, 20, handle));
    CbSeek(handle, 10, CbSeekSet);
    // 3 bytes hold one whole 2-byte item, yet the position still moves to 13.
    EXPECT_EQ(1u, CbRead(buffer, 2, 5, handle));   // whole items only
    EXPECT_EQ(13, CbTell(handle));
    EXPECT_EQ(7u, CbRead(buffer, 0, 7, handle));   // nothing asked: all of it
    CbSeek(handle, -5, CbSeekSet);
    EXPECT_EQ(0u, CbRead(buffer, 1, 1, handle));   // a negative position reads nothing
    CbClose(handle);
}

TEST_F(Compression, FileOfOneBlockHasTheLastBlockSize) {
    // With shift 13 and a single block, the size is the last block's 5, not a full block.
    CbHandle handle = Open(Write("one.cmp", CompFile(13, 5, {{LzAbaba(), 1}})));
    ASSERT_NE(0, handle);
    EXPECT_EQ(5u, CmpRecord(handle)->size);
    EXPECT_EQ(BytesOf("ABABA"), ReadRest(handle));
    CbClose(handle);
}

TEST_F(Compression, PlainFilesPassThroughFromTheirFirstByte) {
    // A file too short for the signature, a wrong signature and an empty file all read as plain
    // data.
    for (std::string content : {std::string("CO"), std::string("COMX and more"), std::string()}) {
        CbHandle handle = Open(Write("plain.bin", BytesOf(content)));
        ASSERT_NE(0, handle);
        EXPECT_EQ(0, CmpRecord(handle)->compressed);
        EXPECT_EQ(0, CbTell(handle));
        EXPECT_EQ(BytesOf(content), ReadRest(handle));
        EXPECT_EQ(0, CbSeek(handle, 1, CbSeekSet));
        EXPECT_EQ(1, CbTell(handle));
        CbClose(handle);
    }
}

TEST_F(Compression, MissingFilesAndFullTablesGiveZero) {
    EXPECT_EQ(0, Open(Path("missing.cmp")));
    std::string path = TwoBlocks();
    std::vector<CbHandle> handles;
    // Handles run from 1 to CmpFileCount.
    for (int i = 0; i < CmpFileCount; i++) {
        handles.push_back(Open(path));
        ASSERT_EQ(i + 1, handles.back());
    }
    int closes = Spy.closes;
    // One past CmpFileCount is refused with 0.
    EXPECT_EQ(0, Open(path));
    EXPECT_EQ(closes, Spy.closes);   // the layer below was not asked to open
    for (CbHandle h : handles) CbClose(h);
    // Closing frees the slots, and the first one, handle 1, is reused.
    EXPECT_EQ(1, Open(path));
    CbClose(1);
}

// Files whose header or block table cannot be right are refused, with the
// lower file closed again.
TEST_F(Compression, MalformedFilesAreRefused) {
    ByteVector good = BytesOf("ABCDEFGH");
    ByteVector whole = CompFile(3, 8, {{good, 0}});
    // 24 bytes, which stops inside the block table.
    ByteVector cut(whole.begin(), whole.begin() + 24);
    struct {
        const char* what;
        ByteVector file;
    } cases[] = {
        {"block shift 14", CompFile(14, 5, {{LzAbaba(), 1}})},
        {"no blocks", CompFile(3, 5, {})},
        {"last block empty", CompFile(3, 0, {{good, 0}})},
        {"last block larger than a block", CompFile(3, 9, {{good, 0}})},
        {"block table larger than the file", CompFile(3, 8, {{good, 0}}, 100000)},
        {"block count that overflows the table", CompFile(3, 8, {{good, 0}}, 0x10000000)},
        {"packed size 0", CompFile(3, 8, {{good, 0, -1, 0}})},
        {"packed size above the buffer", CompFile(3, 8, {{good, 0, -1, 8705}})},
        {"offset past the end", CompFile(3, 8, {{good, 0, 100}})},
        {"offset wrapping around", CompFile(3, 8, {{good, 0, 0xFFFFFFFF}})},
        {"codec with an empty slot", CompFile(3, 8, {{good, 7}})},
        {"codec outside the table", CompFile(3, 8, {{good, 99}})},
        {"negative codec", CompFile(3, 8, {{good, -1}})},
        {"header only", {'C', 'O', 'M', 'P', 0, 0, 0, 1, 0, 0, 0, 3}},
        {"table cut short", cut},
    };
    // The overflow case asks for 0x10000000 table entries; at 16 bytes each that is 2^32, which
    // wraps to 0 in 32-bit arithmetic.
    for (const auto& c : cases) {
        Spy = SpyCounts{};
        EXPECT_EQ(0, Open(Write("bad.cmp", c.file))) << c.what;
        // Every refused open closes whatever it opened below.
        EXPECT_EQ(Spy.opens, Spy.closes) << c.what;
    }
    // No slot is left marked in use.
    for (int i = 0; i < CmpFileCount; i++) EXPECT_EQ(0, fileList[i].inUse);
}

TEST_F(Compression, BlocksThatDoNotDecodeToTheirSizeGiveAShortCount) {
    struct {
        const char* what;
        HandBlock second;
    } cases[] = {
        {"decodes to 1 byte, not 5", {LzA(), 1}},
        {"hostile LZ stream", {{0x01, 0x00, 'A', 0xFE, 0, 0, 0}, 1}},
        {"copy block of the wrong size", {BytesOf("ABCDEFG"), 0}},
        {"12-bit block of 5 bytes", {LzAbaba(), 4}},
    };
    for (const auto& c : cases) {
        // Block 0 is good in every case; block 1 is the bad one.
        CbHandle handle = Open(Write("short.cmp", CompFile(3, 5, {{BytesOf("ABCDEFGH"), 0}, c.second})));
        ASSERT_NE(0, handle) << c.what;
        char buffer[16];
        std::memset(buffer, '.', sizeof buffer);
        // Only block 0's 8 bytes arrive, and the rest of the buffer is untouched.
        EXPECT_EQ(8u, CbRead(buffer, 1, 13, handle)) << c.what;
        EXPECT_EQ(0, std::memcmp(buffer, "ABCDEFGH........", 16)) << c.what;
        EXPECT_EQ(8, CbTell(handle));
        // After the failed decode no block is cached, not even block 0.
        EXPECT_EQ(-1, CmpRecord(handle)->cachedBlock);
        CbClose(handle);
    }
}

TEST_F(Compression, AFailedReadBelowGivesAShortCount) {
    // The second block lies far behind the first, beyond what the stream
    // has buffered when the file is cut short under it.
    ByteVector image = CompFile(3, 5, {{BytesOf("ABCDEFGH"), 0}, {LzAbaba(), 1, 10000}});
    // Zero-filled up to 10000, where the second block's bytes are placed.
    image.resize(10000);
    ByteVector second = LzAbaba();
    image.insert(image.end(), second.begin(), second.end());
    std::string path = Write("far.cmp", image);
    CbHandle handle = Open(path);
    ASSERT_NE(0, handle);
    // Cuts the file under the open handle to 4 bytes past the second block's start, so the read
    // below comes back short.
    ASSERT_EQ(0, truncate(path.c_str(), 10004));
    char buffer[16];
    EXPECT_EQ(8u, CbRead(buffer, 1, 13, handle));
    CbClose(handle);
}

TEST_F(Compression, FileInsideAnotherFileUsesItsBase) {
    ByteVector outer = BytesOf("some leading bytes: ");
    ByteVector comp = CompFile(3, 5, {{BytesOf("ABCDEFGH"), 0}, {LzAbaba(), 1}});
    outer.insert(outer.end(), comp.begin(), comp.end());
    std::string path = Write("outer.bin", outer);
    // A raw stream already positioned at the inner file, as a resource is.
    CbHandle lower = CFileOpen(path.c_str(), "rb");
    ASSERT_EQ(0, CFileSeek(lower, 20, CbSeekSet));
    FileLayer positioned = CFileLayer;
    static CbHandle given;
    given = lower;
    // This open returns the already positioned handle. A captureless lambda can reach only the
    // static.
    positioned.open = [](const char*, const char*) { return given; };
    // Close does nothing, so the handle stays open until CFileClose at the end.
    positioned.close = [](CbHandle) { return 0; };
    CbInitialize();
    CFileLayer.next = nullptr;
    // The stack becomes this layer alone, with compression pushed over it.
    topLayer = &positioned;
    CbPushLayer(&CompressionLayer);
    CbHandle handle = CbOpen("inner", "rb");
    ASSERT_NE(0, handle);
    // The base is the lower stream's position at open, 20.
    EXPECT_EQ(20, CmpRecord(handle)->base);
    // Positions count from the base, so position 4 is E.
    CbSeek(handle, 4, CbSeekSet);
    EXPECT_EQ(BytesOf("EFGHABABA"), ReadRest(handle));
    CbClose(handle);
    CFileClose(lower);
}

TEST_F(Compression, WriterOutputReadsBackWithEveryCodec) {
    std::mt19937 random(9);
    std::vector<uint8_t> data(20000);
    // Values change every 7 bytes and have random low two bits, so there is something for each
    // codec to pack.
    for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<uint8_t>((i / 7) ^ (random() & 3));
    for (int32_t codec : {0, 1, 2, 3}) {
        // Shifts 9 and 13 give 512- and 8192-byte blocks, and the read positions below sit on both
        // sides of those boundaries.
        for (uint32_t shift : {9u, 13u}) {
            std::vector<uint8_t> image;
            ASSERT_EQ(0, CompPack(data.data(), static_cast<uint32_t>(data.size()), shift, {codec}, &image));
            CbHandle handle = Open(Write("w.cmp", image));
            ASSERT_NE(0, handle);
            EXPECT_EQ(data, ReadRest(handle)) << codec << " " << shift;
            // Reads of odd sizes at odd places.
            for (int32_t at : {0, 511, 512, 8191, 8192, 19990}) {
                CbSeek(handle, at, CbSeekSet);
                uint8_t piece[700];
                // Near the end fewer bytes remain: at 19990 only 10.
                uint32_t want = std::min<uint32_t>(700, static_cast<uint32_t>(data.size()) - at);
                ASSERT_EQ(want, CbRead(piece, 1, 700, handle));
                EXPECT_EQ(0, std::memcmp(piece, data.data() + at, want)) << at;
            }
            CbClose(handle);
        }
    }
}

TEST_F(Compression, WriterStoresBlocksThatDoNotPackWithTheCopyCodec) {
    std::mt19937 random(1);
    // 8192 random bytes, then 8192 zeros, then 100 more zeros: three blocks at shift 13.
    std::vector<uint8_t> data(8192 * 2 + 100);
    for (size_t i = 0; i < 8192; i++) data[i] = static_cast<uint8_t>(random());
    std::vector<uint8_t> image;
    // One codec is asked for each block: 1, 1 and 4.
    ASSERT_EQ(0, CompPack(data.data(), static_cast<uint32_t>(data.size()), 13, {1, 1, 4}, &image));
    std::vector<CompBlockInfo> blocks = CompBlocks(image);
    ASSERT_EQ(3u, blocks.size());
    EXPECT_EQ(0, blocks[0].codecId);    // random bytes
    EXPECT_EQ(8192u, blocks[0].packedSize);
    EXPECT_EQ(1, blocks[1].codecId);    // zeros
    EXPECT_EQ(0, blocks[2].codecId);    // 100 bytes: the 12-bit codec refuses the size
    // Block data starts after the header and the three table entries.
    EXPECT_EQ(16u + 3 * 16, blocks[0].offset);
    CbHandle handle = Open(Write("mixed.cmp", image));
    EXPECT_EQ(data, ReadRest(handle));
    CbClose(handle);
    std::string error;
    // Empty input, shift 14, codec 7, and three codecs for 9000 bytes are all refused. At shift
    // 13, 9000 bytes make only two blocks; a single codec, as in the test above, serves every
    // block.
    EXPECT_EQ(-1, CompPack(data.data(), 0, 13, {1}, &image, &error));
    EXPECT_EQ(-1, CompPack(data.data(), 10, 14, {1}, &image, &error));
    EXPECT_EQ(-1, CompPack(data.data(), 10, 13, {7}, &image, &error));
    EXPECT_EQ(-1, CompPack(data.data(), 9000, 13, {1, 1, 1}, &image, &error));
}

TEST_F(Compression, PassesEverythingDownWhileNotInitialised) {
    // Once terminated, the layer passes calls through, so the file reads raw, starting with its
    // COMP signature.
    CmpTerminate();
    EXPECT_EQ(0, cmpInitialized);
    std::string path = TwoBlocks();
    CbHandle handle = CbOpen(path.c_str(), "rb");
    ASSERT_NE(0, handle);
    char sig[4];
    EXPECT_EQ(4u, CbRead(sig, 1, 4, handle));
    EXPECT_EQ(0, std::memcmp(sig, "COMP", 4));
    CbClose(handle);
}

}  // namespace
