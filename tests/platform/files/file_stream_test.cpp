// File streams: modes, the retry box of a short read, byte order of the word
// reads and writes, the write-error flag, the checked close and the commits
// of files and folders.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/files/file.h"
#include "host/headless.h"
#include "tests/file_size_limit.h"
#include "tests/platform/core_test_support.h"

namespace {

using FileStreamTest = CoreTest;

struct OpenCase {
    const char* path;
    int mode;
    bool opens;
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << (c.path ? c.path : "null") << " mode " << c.mode;
}

class FileOpenTest : public CoreTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(FileOpenTest, OpensOnlyTheThreeModes) {
    Write("there.bin", "abc");
    const OpenCase& c = GetParam();
    FileHandle file = FiOpen(c.path, c.mode);
    EXPECT_EQ(file != nullptr, c.opens);
    FiClose(file);
    // Nothing but mode 2 creates a file.
    EXPECT_EQ(Exists("new.bin"), c.opens && c.mode == 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, FileOpenTest,
                         ::testing::Values(OpenCase{"T:\\there.bin", 1, true},
                                           OpenCase{"T:\\new.bin", 2, true},
                                           OpenCase{"T:\\there.bin", 3, true},
                                           OpenCase{"T:\\new.bin", 1, false},
                                           OpenCase{"T:\\new.bin", 3, false},
                                           OpenCase{"T:\\new.bin", 4, false},
                                           OpenCase{"T:\\new.bin", 0, false},
                                           OpenCase{nullptr, 1, false}));

TEST_F(FileStreamTest, ReadsWholeRequestsWithoutAsking) {
    Write("data.bin", "0123456789");
    FileHandle file = FiOpen("data.bin", 1);
    ASSERT_NE(file, nullptr);
    char buffer[8] = {};
    EXPECT_EQ(FiRead(buffer, 0, file), 0u);
    EXPECT_EQ(FiRead(buffer, 4, file), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(FiTell(file), 4);
    EXPECT_EQ(FiLength(file), 10);
    EXPECT_EQ(FiTell(file), 4);   // the length leaves the position where it was
    EXPECT_EQ(FiSeek(file, -2, 2), 0);
    EXPECT_EQ(FiGetc(file), '8');
    EXPECT_EQ(FiSeek(file, -3, 1), 0);
    EXPECT_EQ(FiGetc(file), '6');
    FiClose(file);
    EXPECT_EQ(HlBoxCount(), 0);
}

int unansweredBoxes;
void CountUnanswered(const char*) { unansweredBoxes++; }

// A length the 32-bit result cannot hold is refused (-1), never cut to its
// low bits: a file of 4 GB and 621,767 bytes must not read as one of
// 621,767. The files are sparse: cheap on any disk.
TEST_F(FileStreamTest, ALengthPastTheResultIsRefusedNotCut) {
    const uint64_t GB = 1ull << 30;
    const struct {
        uint64_t size;
        int32_t length;
    } cases[] = {
        {0, 0}, {621767, 621767}, {2 * GB - 1, INT32_MAX}, {2 * GB, -1}, {3 * GB, -1}, {4 * GB, -1},
        {4 * GB + 621767, -1}, {8 * GB + 10, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Write("long.bin", "abc");
        std::filesystem::resize_file(Native("long.bin"), c.size);
        FileHandle file = FiOpen("T:\\long.bin", 1);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(FiLength(file), c.length);
        EXPECT_EQ(FiTell(file), 0) << "the position is kept";
        if (c.size > 2 * GB) {
            ASSERT_EQ(std::fseek(file, long(c.size - 2), SEEK_SET), 0);
            EXPECT_EQ(FiTell(file), -1) << "a position past the result is refused too";
        }
        FiClose(file);
    }
    std::filesystem::remove(Native("long.bin"));
}

TEST_F(FileStreamTest, ARetryReadsAgainFromWhereTheFailedReadBegan) {
    std::string bytes;
    for (int i = 0; i < 80; i++)
        bytes += char('A' + i % 26);
    Write("short.bin", bytes);
    FileHandle file = FiOpen("T:\\short.bin", 1);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(FiSeek(file, 20, 0), 0);   // 60 bytes left

    HlScriptBox(HostAnswerRetry);
    unansweredBoxes = 0;
    HlSetFailureHook(CountUnanswered);   // the second box goes unanswered
    char buffer[100];
    std::memset(buffer, 0, sizeof buffer);
    uint32_t count = FiRead(buffer, 100, file);

    ASSERT_EQ(HlBoxCount(), 2);
    EXPECT_EQ(unansweredBoxes, 1);
    for (int i = 0; i < 2; i++) {
        HlBoxRecord box = HlBox(i);
        EXPECT_STREQ(box.title, "File I/O Error");
        EXPECT_STREQ(box.text,
                     "An error occurred while trying to read a file\nWould you like to retry or "
                     "cancel the operation?");
        EXPECT_EQ(box.style, HostBoxRetryCancel);
    }
    // The retry read the same 60 bytes again, not the nothing after them.
    EXPECT_EQ(count, 60u);
    EXPECT_EQ(std::string(buffer, 60), bytes.substr(20));
    EXPECT_EQ(FiTell(file), 80);
    FiClose(file);
}

TEST_F(FileStreamTest, CancelEndsTheProgramThroughTheFatalBox) {
    Write("short.bin", std::string(60, 'x'));
    FileHandle file = FiOpen("short.bin", 1);
    ASSERT_NE(file, nullptr);
    HlScriptBox(HostAnswerRetry);
    HlScriptBox(HostAnswerCancel);
    ExpectFatal(
        [file] {
            char buffer[100];
            FiRead(buffer, 100, file);
        },
        "File I/O Error", "An error occurred while trying to read from a file.\n");
    EXPECT_EQ(HlBoxCount(), 3);
    FiClose(file);
}

TEST_F(FileStreamTest, WordsAreLittleEndian) {
    Write("words.bin", std::string("\x01\x02\x03\x04\xAA\xBB", 6));
    FileHandle file = FiOpen("words.bin", 1);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FiRead32(file), 0x04030201u);
    EXPECT_EQ(FiRead16(file), 0xBBAAu);
    FiClose(file);

    file = FiOpen("out.bin", 2);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FiWrite32(0x11223344u, file), 4u);
    EXPECT_EQ(FiWrite16(0xA1B2u, file), 2u);
    EXPECT_EQ(FiPutc('z', file), 'z');
    FiClose(file);
    EXPECT_EQ(Read("out.bin"), std::string("\x44\x33\x22\x11\xB2\xA1z", 7));
}

TEST_F(FileStreamTest, AShortWriteSetsTheWriteErrorFlag) {
    Write("read-only.bin", "abc");
    FileWriteError = 0;
    FileHandle file = FiOpen("read-only.bin", 1);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FiWrite("xyz", 3, file), 0u);
    EXPECT_EQ(FileWriteError, 1);
    FiClose(file);

    file = FiOpen("fine.bin", 2);
    EXPECT_EQ(FiWrite("xyz", 3, file), 3u);
    EXPECT_EQ(FileWriteError, 1);   // never cleared here
    FiClose(file);
}

// Bytes a stream holds until its close that the disk cannot take fail the
// checked close (the file keeps what fit); a commit puts the stream's bytes
// and a folder's names on the disk through the host, and fails when the
// bytes cannot be written.
TEST_F(FileStreamTest, TheCheckedCloseAndTheCommitsSayWhenBytesAreNotOnTheDisk) {
    const int files = HlFileCommits(), folders = HlFolderCommits();
    FileHandle file = FiOpen("whole.bin", 2);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FiWrite("0123456789", 10, file), 10u);
    EXPECT_EQ(FiCommit(file), 0);
    EXPECT_EQ(Read("whole.bin"), "0123456789") << "committed before the close";
    EXPECT_EQ(FiCloseChecked(file), 0);
    EXPECT_EQ(FiCommitFolder("T:\\"), 0);
    EXPECT_EQ(HlFileCommits(), files + 1);
    EXPECT_EQ(HlFolderCommits(), folders + 1);
    EXPECT_EQ(FiCommitFolder("T:\\missing"), -1);
    EXPECT_EQ(FiCloseChecked(nullptr), -1);

    int committed = 0, closed = 0;
    {
        FileSizeLimit full(4);
        FileHandle first = FiOpen("first.bin", 2), second = FiOpen("second.bin", 2);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(FiWrite("0123456789", 10, first), 10u) << "held in the stream";
        EXPECT_EQ(FiWrite("0123456789", 10, second), 10u);
        committed = FiCommit(first);
        FiClose(first);
        closed = FiCloseChecked(second);
    }
    EXPECT_EQ(committed, -1);
    EXPECT_EQ(closed, -1);
    EXPECT_EQ(Read("first.bin"), "0123");
    EXPECT_EQ(Read("second.bin"), "0123");
}

TEST_F(FileStreamTest, GetsReadsOneLineWithItsEnd) {
    Write("lines.txt", "one\r\ntwo\nthree");
    FileHandle file = FiOpen("lines.txt", 1);
    char line[32];
    EXPECT_STREQ(FiGets(line, sizeof line, file), "one\r\n");
    EXPECT_STREQ(FiGets(line, sizeof line, file), "two\n");
    EXPECT_STREQ(FiGets(line, sizeof line, file), "three");
    EXPECT_EQ(FiGets(line, sizeof line, file), nullptr);
    FiClose(file);
}

}  // namespace
