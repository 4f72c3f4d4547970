// The resource file writer against the byte layout that the resource manager
// reads: header and index words, entry offsets counted from the end of the
// index, entry tags, types and lengths.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tools/formats/resource_file_writer.h"

namespace {

uint32_t Word(const Bytes& file, size_t at) {
    return GetU32(file.data() + at);
}

// The three entries of the sample file and where they must land.
struct ExpectedEntry {
    uint32_t id;
    uint32_t type;
    uint32_t offset;   // from the end of the index
    uint32_t length;   // L: from the type field to the end of the entry
};

class SampleFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RfwAddInline(&writer, 33, Bytes{1, 2, 3}), 0);
        ASSERT_EQ(RfwAddInline(&writer, 7, Bytes{}), 0);
        ASSERT_EQ(RfwAddRemote(&writer, 99, "sub/remote.bin"), 0);
        file = RfwBuild(writer);
    }

    ResourceFileWriter writer;
    Bytes file;
    // 3 + 24 = 27 bytes for the first entry, 24 for the empty one, then the
    // remote entry: 16 header bytes and the 15-byte name with its terminator.
    const ExpectedEntry expected[3] = {{33, 2, 0, 19}, {7, 2, 27, 16}, {99, 1, 51, 23}};
};

TEST_F(SampleFile, HeaderAndIndexFollowTheLayout) {
    const uint8_t fileTag[4] = {0x46, 0x46, 0x49, 0x4A};
    const uint8_t indexTag[4] = {0x44, 0x41, 0x45, 0x48};
    ASSERT_EQ(file.size(), 60u + 27 + 24 + 31);
    EXPECT_EQ(0, std::memcmp(file.data(), fileTag, 4));
    EXPECT_EQ(0, std::memcmp(file.data() + 8, indexTag, 4));
    EXPECT_EQ(Word(file, 4), file.size() - 8);   // the unread word: the chunk length
    EXPECT_EQ(Word(file, 16), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Word(file, 28 + 4 * i), expected[i].offset);
        EXPECT_EQ(Word(file, 48 + 4 * i), expected[i].id);   // ids at 36 + 4N
    }
}

TEST_F(SampleFile, EntriesCarryTagTypeLengthAndData) {
    const uint8_t entryTag[4] = {0x43, 0x53, 0x45, 0x52};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const size_t at = 60 + expected[i].offset;   // data area at 36 + 8N
        ASSERT_LE(at + 16, file.size());
        EXPECT_EQ(0, std::memcmp(file.data() + at, entryTag, 4));
        EXPECT_EQ(Word(file, at + 8), expected[i].type);
        EXPECT_EQ(Word(file, at + 12), expected[i].length);
    }
    EXPECT_EQ(file[60 + 24], 1);
    EXPECT_EQ(file[60 + 25], 2);
    EXPECT_EQ(file[60 + 26], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()) + 60 + 51 + 16), "sub/remote.bin");
    EXPECT_EQ(file.back(), 0);   // the name's terminator ends the file
}

TEST_F(SampleFile, LookupAsTheResourceManagerDoesFindsEveryResource) {
    // Linear scan of the ids; entry at offset[i] + 8N + 36; inline bytes at
    // +24, L - 16 of them.
    const uint32_t count = Word(file, 16);
    for (const ResourceEntry& entry : writer.entries) {
        if (entry.type != kEntryInline) continue;
        SCOPED_TRACE(entry.id);
        uint32_t at = 0;
        for (uint32_t i = 0; i < count && at == 0; ++i) {
            if (Word(file, IndexIdsAt(count) + 4 * i) == entry.id) at = Word(file, 28 + 4 * i) + 8 * count + 36;
        }
        ASSERT_NE(at, 0u);
        const uint32_t size = Word(file, at + 12) - 16;
        EXPECT_EQ(Bytes(file.begin() + at + 24, file.begin() + at + 24 + size), entry.data);
    }
}

TEST(ResourceFileWriter, RefusesDuplicateIdsAndBadRemoteNames) {
    ResourceFileWriter writer;
    ASSERT_EQ(RfwAddInline(&writer, 33, Bytes{9}), 0);
    EXPECT_EQ(RfwAddInline(&writer, 33, Bytes{8}), -1);
    EXPECT_EQ(RfwAddRemote(&writer, 33, "other"), -1);
    EXPECT_EQ(RfwAddRemote(&writer, 40, ""), -1);
    EXPECT_EQ(RfwAddRemote(&writer, 41, std::string(256, 'n')), -1);   // 257 bytes with the terminator
    EXPECT_EQ(RfwAddRemote(&writer, 42, std::string(255, 'n')), 0);    // exactly the 256-byte limit
    ASSERT_EQ(writer.entries.size(), 2u);
    EXPECT_EQ(writer.entries[0].data, Bytes{9});
}

TEST(ResourceFileWriter, EmptyFileHasAnEmptyIndex) {
    ResourceFileWriter writer;
    Bytes file = RfwBuild(writer);
    ASSERT_EQ(file.size(), 36u);
    EXPECT_EQ(Word(file, 16), 0u);
    EXPECT_EQ(Word(file, 4), 28u);
}

}  // namespace
