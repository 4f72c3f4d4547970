// Files and directories through drive paths.
#include <cstring>

#include "tests/host/fifo_unblocker.h"
#include "tests/file_size_limit.h"
#include "tests/host/temp_drive.h"

namespace {

class Files : public TempDrive {
protected:
    void SetUp() override {
        TempDrive::SetUp();
        MakeFile("a.txt", "first");
        MakeFile("b.txt", "second");
        MakeDir("Dir");
    }
};

// B.TXT matches the existing b.txt despite the difference in case, so the rename is refused and
// both files keep their text. A move into Dir under a new name then succeeds. After that move
// a.txt is gone, so renaming it once more gives -1.
TEST_F(Files, RenameNeverReplacesAnExistingTarget) {
    EXPECT_EQ(HostRenameFile("T:\\a.txt", "T:\\B.TXT"), -1);
    EXPECT_EQ(Read("a.txt"), "first");
    EXPECT_EQ(Read("b.txt"), "second");
    EXPECT_EQ(HostRenameFile("T:\\a.txt", "T:\\dir"), -1) << "a directory is an existing target too";
    EXPECT_EQ(HostRenameFile("T:\\A.TXT", "T:\\Dir\\c.txt"), 0);
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_EQ(Read("Dir/c.txt"), "first");
    EXPECT_EQ(HostRenameFile("T:\\a.txt", "T:\\d.txt"), -1) << "the source is gone";
}

// HostMakeDir gives 0 for a new directory and 1 when a directory of that name already exists in
// any case. It gives -1 when a file holds the name, when a parent is missing or when the drive is
// unmapped. "T:\\NEW" comes right after "T:\\New", so that call finds the directory just made.
TEST_F(Files, MakeDirReportsCreatedExistingOrFailed) {
    const struct {
        const char* path;
        int result;
    } cases[] = {
        {"T:\\New", 0}, {"T:\\NEW", 1}, {"T:\\dir", 1}, {"T:\\a.txt", -1}, {"T:\\No\\Deeper", -1}, {"Q:\\x", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(HostMakeDir(c.path), c.result) << c.path;
    // HostIsDirectory gives 1 only for a directory, so a file and a missing name both give 0.
    EXPECT_EQ(HostIsDirectory("t:\\new"), 1);
    EXPECT_EQ(HostIsDirectory("T:\\a.txt"), 0);
    EXPECT_EQ(HostIsDirectory("T:\\none"), 0);
}

// HostCopyFile answers 1 for success and 0 for failure, unlike the 0 and -1 of rename and
// make-dir. A copy onto an existing file replaces its content.
TEST_F(Files, CopyReplacesButNeverOntoItself) {
    EXPECT_EQ(HostCopyFile("T:\\A.txt", "T:\\b.txt"), 1);
    EXPECT_EQ(Read("b.txt"), "first");
    EXPECT_EQ(HostCopyFile("T:\\a.txt", "T:\\Dir\\new.txt"), 1);
    EXPECT_EQ(Read("Dir/new.txt"), "first");
    // A.TXT names a.txt itself. Opening the target for writing would empty the source before it
    // was read, so the copy is refused and the content is checked afterwards.
    EXPECT_EQ(HostCopyFile("T:\\a.txt", "T:\\A.TXT"), 0);
    EXPECT_EQ(Read("a.txt"), "first") << "a copy onto itself must not truncate the file";
    EXPECT_EQ(HostCopyFile("T:\\missing", "T:\\x"), 0);
    EXPECT_FALSE(Exists("x"));
    // A directory is refused as the source of a copy.
    EXPECT_EQ(HostCopyFile("T:\\Dir", "T:\\y"), 0);
}

TEST_F(Files, OpenFindsFilesByAnyCaseButNotDirectories) {
    FILE* f = HostFileOpen("T:\\A.TXT", "rb");
    ASSERT_NE(f, nullptr);
    char text[16] = {};
    // At most 15 bytes are read, so text keeps its zero terminator; the five bytes of "first" come
    // back.
    EXPECT_EQ(fread(text, 1, sizeof text - 1, f), 5u);
    fclose(f);
    EXPECT_STREQ(text, "first");
    EXPECT_EQ(HostFileOpen("T:\\dir", "rb"), nullptr);
    EXPECT_EQ(HostFileOpen("T:\\missing", "rb"), nullptr);
    EXPECT_EQ(HostFileOpen("Q:\\a.txt", "rb"), nullptr);
    f = HostFileOpen("T:\\Dir\\Made.TXT", "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_TRUE(Exists("Dir/Made.TXT")) << "a new file keeps the name as written";
}

TEST_F(Files, OnlyRegularFilesOpen) {
    // A FIFO would make a read wait for a writer that never comes.
    FifoUnblocker fifo(Native("pipe"));
    ASSERT_TRUE(fifo.made());
    for (const char* mode : {"rb", "rb+"}) {
        FILE* f = HostFileOpen("T:\\pipe", mode);
        EXPECT_EQ(f, nullptr) << mode;
        if (f) fclose(f);
    }
    // Zero releases show that the host refused the FIFO without an open that waited on it.
    EXPECT_EQ(fifo.released(), 0) << "nothing waited on the FIFO";
    // A device is no file either.
    HostMapDrive('V', "/dev");
    EXPECT_EQ(HostFileOpen("V:\\null", "rb"), nullptr);
    EXPECT_EQ(HostFileOpen("V:\\zero", "rb"), nullptr);
    // Regular files open in every mode, and a new one is made.
    for (const char* mode : {"rb", "rb+", "ab", "wb"}) {
        FILE* f = HostFileOpen("T:\\a.txt", mode);
        EXPECT_NE(f, nullptr) << mode;
        if (f) fclose(f);
    }
    // "ab" on a missing name creates the file, so the refusals above come from the kind of file
    // and not from the mode.
    FILE* f = HostFileOpen("T:\\new.txt", "ab");
    ASSERT_NE(f, nullptr);
    fputs("more", f);
    fclose(f);
    EXPECT_EQ(Read("new.txt"), "more");
}

TEST_F(Files, RemoveFilesAndDirectories) {
    // Each remove call refuses the other kind: HostRemoveFile will not take a directory and
    // HostRemoveDir will not take a file. Removing a.txt a second time shows that a missing file
    // gives -1.
    EXPECT_EQ(HostRemoveFile("T:\\DIR"), -1) << "a directory is no file";
    EXPECT_EQ(HostRemoveDir("T:\\DIR"), 0);
    EXPECT_FALSE(Exists("Dir"));
    EXPECT_EQ(HostRemoveFile("T:\\A.Txt"), 0);
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_EQ(HostRemoveFile("T:\\a.txt"), -1);
    EXPECT_EQ(HostRemoveDir("T:\\b.txt"), -1);
}

// A commit writes what the stream holds and synchronises the file; it fails
// when those bytes cannot be written. A folder's commit needs the folder.
// The headless host counts both.
TEST_F(Files, CommitsPutBytesAndNamesOnTheDiskOrSayTheyCannot) {
    FILE* file = HostFileOpen("T:\\c.txt", "wb");
    ASSERT_NE(file, nullptr);
    fputs("held", file);
    // fputs only fills the stream's buffer, so the file on disk stays empty until the commit
    // flushes it.
    EXPECT_EQ(Read("c.txt"), "") << "still in the stream";
    EXPECT_EQ(HostCommitFile(file), 0);
    EXPECT_EQ(Read("c.txt"), "held");
    fclose(file);
    EXPECT_EQ(HostCommitFolder("T:\\Dir"), 0);
    EXPECT_EQ(HostCommitFolder("T:\\"), 0);
    EXPECT_EQ(HostCommitFolder("T:\\none"), -1);
    EXPECT_EQ(HostCommitFolder("Q:\\"), -1) << "no such drive";
    // The file count is read before the second file's commit, so it counts only the first commit.
    // Four folder commits were asked for and three are counted, so one of the two failures is
    // counted too.
    EXPECT_EQ(HlFileCommits(), 1);
    EXPECT_EQ(HlFolderCommits(), 3);

    file = HostFileOpen("T:\\full.txt", "wb");
    ASSERT_NE(file, nullptr);
    fputs("more than fits", file);
    int committed = 0;
    {
        // Inside this scope the file may grow to four bytes only, so flushing the 14 buffered
        // bytes fails and the commit gives -1. fclose also runs inside the scope, under the same
        // limit, and only "more" reaches the disk.
        FileSizeLimit full(4);
        committed = HostCommitFile(file);
        fclose(file);
    }
    EXPECT_EQ(committed, -1);
    EXPECT_EQ(Read("full.txt"), "more");
    // A null stream is refused with -1.
    EXPECT_EQ(HostCommitFile(nullptr), -1);
}

}  // namespace
