// The DOS game's files through DOS on the simulated PC: the file services
// (Fi*) open, write, seek, read, find, rename and delete through int 21h,
// so a read-only drive refuses what DOS refuses and a disk's device error
// meets the game's critical-error handler.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dos/fatal.h"
#include "platform/files/file.h"
#include "tests/dospc/pc_fixture.h"
#include "tests/file_size_limit.h"
#include "tests/platform/win32/platform_test_support.h"

namespace {

class DosFiles : public PcTest {
protected:
    void SetUp() override {
        PcTest::SetUp();
        FiInitialize();
        CriticalErrorInstall();
        FileIoError = 0;
        FileWriteError = 0;
    }
    void TearDown() override {
        CriticalErrorRemove();
        FiShutdown();
        PcTest::TearDown();
    }
    // D: maps the test's folder; a CD refuses every write.
    std::string OnD(const std::string& name, int readOnly = 0) {
        PcMapDrive('D', dir_.path().c_str(), readOnly);
        return "D:\\" + name;
    }
    TempDir dir_;
};

std::vector<uint8_t> Bytes(size_t n) {
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; i++) out[i] = uint8_t(i * 31 + i / 256);
    return out;
}

// A save's way: written whole (more than one transfer chunk), read back
// whole, its length found, then one word changed in place.
TEST_F(DosFiles, AFileWrittenThroughDosReadsBackAsItWasWritten) {
    const std::string path = OnD("GAME.VNF");
    const std::vector<uint8_t> bytes = Bytes(100000);
    FileHandle out = FiOpen(path.c_str(), 2);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(FiWrite(bytes.data(), uint32_t(bytes.size()), out), bytes.size());
    FiClose(out);
    EXPECT_EQ(FileWriteError, 0);

    FileHandle in = FiOpen(path.c_str(), 1);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(FiLength(in), 100000);
    std::vector<uint8_t> back(bytes.size());
    EXPECT_EQ(FiRead(back.data(), uint32_t(back.size()), in), back.size());
    EXPECT_TRUE(back == bytes);
    EXPECT_EQ(FiSeek(in, 70000, 0), 0);
    EXPECT_EQ(FiTell(in), 70000);
    EXPECT_EQ(FiRead32(in), uint32_t(bytes[70000] | bytes[70001] << 8 | bytes[70002] << 16 | uint32_t(bytes[70003]) << 24));
    FiClose(in);

    FileHandle update = FiOpen(path.c_str(), 3);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(FiSeek(update, -4, 2), 0);
    EXPECT_EQ(FiWrite32(0xDEADBEEF, update), 4u);
    FiClose(update);
    in = FiOpen(path.c_str(), 1);
    ASSERT_NE(in, nullptr);
    FiSeek(in, 99996, 0);
    EXPECT_EQ(FiRead32(in), 0xDEADBEEFu);
    FiClose(in);
    EXPECT_EQ(PcHardErrorCalls(), 0);
}

// What DOS refuses, the file services refuse: a missing file opens nothing,
// a CD takes no file, no rename and no delete.
TEST_F(DosFiles, AMissingFileAndAReadOnlyDriveAreRefusedAsDosRefusesThem) {
    EXPECT_EQ(FiOpen(OnD("MISSING.VNF").c_str(), 1), nullptr);
    dir_.Write("KEPT.TXT", "kept");
    const std::string kept = OnD("KEPT.TXT", 1);
    EXPECT_EQ(FiOpen(OnD("NEW.TXT", 1).c_str(), 2), nullptr);
    EXPECT_EQ(FiOpen(kept.c_str(), 3), nullptr);
    EXPECT_EQ(FiDeleteFile(kept.c_str()), -1);
    EXPECT_EQ(FiRenameFile(kept.c_str(), "D:\\MOVED.TXT"), -1);
    FileHandle in = FiOpen(kept.c_str(), 1);   // reading a CD is fine
    ASSERT_NE(in, nullptr);
    char text[8] = {};
    EXPECT_EQ(FiRead(text, 4, in), 4u);
    FiClose(in);
    EXPECT_STREQ(text, "kept");
    EXPECT_FALSE(std::filesystem::exists(dir_.File("NEW.TXT")));
    EXPECT_EQ(FileIoError, 0) << "no device error: the handler was not asked";
}

// A write-protected disk: DOS calls the game's critical-error handler, which
// notes the error and answers "fail"; the write fails, the save's close
// reports it, and what was on the disk stays.
TEST_F(DosFiles, AWriteProtectedDiskIsAnsweredByTheCriticalErrorHandler) {
    dir_.Write("SAVE.VNF", "old save");
    const std::string path = OnD("SAVE.VNF");
    FileHandle out = FiOpen(path.c_str(), 3);
    ASSERT_NE(out, nullptr);
    PcInjectDiskError(4, 0, 1);   // drive D: write-protected, once
    const std::vector<uint8_t> bytes = Bytes(5000);
    FiWrite(bytes.data(), uint32_t(bytes.size()), out);
    const bool flushed = std::fflush(out) == 0 && !std::ferror(out);
    FiClose(out);
    EXPECT_FALSE(flushed) << "the write failed";
    EXPECT_EQ(PcHardErrorCalls(), 1);
    EXPECT_EQ(FileIoError, 1) << "the handler noted the error";
    std::ifstream in(dir_.File("SAVE.VNF"), std::ios::binary);
    const std::string left((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(left, "old save");
    // A drive not ready on opening: the handler again, and no file.
    PcInjectDiskError(4, 2, 1);
    EXPECT_EQ(FiOpen(path.c_str(), 1), nullptr);
    EXPECT_EQ(PcHardErrorCalls(), 2);
}

// The directory search, a rename and the deletes, all through DOS: names as
// DOS gives them (upper case 8.3), directories marked.
TEST_F(DosFiles, FindRenameAndDeleteGoThroughDos) {
    dir_.Write("b.txt", "b");
    dir_.Write("a.txt", "aa");
    dir_.Write("c.dat", "c");
    std::filesystem::create_directory(dir_.File("SUB"));
    OnD("");
    ASSERT_EQ(FiFindFirst("D:\\", "*.TXT"), 1);
    std::vector<std::string> names;
    while (const char* name = FiFindNext()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "B.TXT"}));
    ASSERT_EQ(FiFindFirst("D:\\", "*.*"), 1);
    names.clear();
    while (const char* name = FiFindNext()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "B.TXT", "C.DAT", "SUB"}));
    EXPECT_EQ(FiFindFirst("D:\\", "*.XYZ"), 0);

    EXPECT_EQ(FiRenameFile("D:\\C.DAT", "D:\\D.DAT"), 0);
    EXPECT_TRUE(std::filesystem::exists(dir_.File("D.DAT")));
    EXPECT_EQ(FiRenameFile("D:\\D.DAT", "D:\\A.TXT"), -1) << "a name that is taken";
    FiDeleteFiles("D:\\", "*.TXT");
    EXPECT_FALSE(std::filesystem::exists(dir_.File("a.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("b.txt")));
    EXPECT_EQ(FiDeleteFile("D:\\D.DAT"), 0);
    EXPECT_EQ(FiDeleteFile("D:\\D.DAT"), -1);
    EXPECT_TRUE(std::filesystem::is_directory(dir_.File("SUB")));
    EXPECT_EQ(FiMakePath("D:\\SUB\\NEW"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir_.File("SUB/NEW")));
}

// A full disk under the file services: bytes a stream held until its close
// that DOS could not write make the checked close fail, and the file holds
// only what fit; a write of more than a transfer chunk comes up short at
// once. Before, DOS told every byte written and the close succeeded.
TEST_F(DosFiles, AFullDiskFailsTheCheckedCloseAndTheShortWrite) {
    const struct {
        const char* name;
        size_t bytes;
        bool shortAtOnce;   // FiWrite itself tells fewer bytes
    } cases[] = {{"SMALL.INI", 300, false}, {"LARGE.000", 100000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = OnD(c.name);
        const std::vector<uint8_t> bytes = Bytes(c.bytes);
        FileWriteError = 0;
        int closed = 0;
        uint32_t written = 0;
        {
            FileSizeLimit full(200);
            FileHandle out = FiOpen(path.c_str(), 2);
            ASSERT_NE(out, nullptr);
            written = FiWrite(bytes.data(), uint32_t(bytes.size()), out);
            closed = FiCloseChecked(out);
        }
        EXPECT_EQ(written < bytes.size(), c.shortAtOnce);
        EXPECT_EQ(FileWriteError, c.shortAtOnce ? 1 : 0);
        EXPECT_EQ(closed, -1);
        EXPECT_EQ(std::filesystem::file_size(dir_.File(c.name)), 200u);
    }
}

// A commit ends in DOS's commit of the handle and the host's: the file's
// bytes, buffered until then, are in the file; a device error fails it. The
// folder's commit is DOS's disk reset. A stream DOS did not open is never
// said to be on the disk.
TEST_F(DosFiles, ACommitPutsTheStreamOnTheDiskThroughDos) {
    const std::string path = OnD("SAVE.TMP");
    FileHandle out = FiOpen(path.c_str(), 2);
    ASSERT_NE(out, nullptr);
    const std::vector<uint8_t> bytes = Bytes(1000);
    EXPECT_EQ(FiWrite(bytes.data(), uint32_t(bytes.size()), out), 1000u);
    const int files = HlFileCommits(), folders = HlFolderCommits();
    EXPECT_EQ(FiCommit(out), 0);
    EXPECT_EQ(HlFileCommits(), files + 1);
    EXPECT_EQ(std::filesystem::file_size(dir_.File("SAVE.TMP")), 1000u);
    PcInjectDiskError(4, 0x0C, 1);
    EXPECT_EQ(FiCommit(out), -1);
    EXPECT_EQ(PcHardErrorCalls(), 1);
    EXPECT_EQ(FiCloseChecked(out), 0);
    EXPECT_EQ(FiCommitFolder("D:\\"), 0);
    EXPECT_EQ(HlFolderCommits(), folders + 1) << "the folder the file was made in";

    std::FILE* other = std::tmpfile();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(FiCommit(other), -1);
    std::fclose(other);
}

}  // namespace
