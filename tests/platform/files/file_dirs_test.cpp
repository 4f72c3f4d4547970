// Files and directories on drive-letter paths: making paths, renaming across
// directories, deleting by pattern, removing chains, the directory search and
// the current directory, and that nothing is touched when a change into a
// directory fails.
#include <algorithm>
#include <set>
#include <string>

#include "platform/files/file.h"
#include "tests/platform/core_test_support.h"

namespace {

using FileDirsTest = CoreTest;

// One path for FiMakePath, with the expected result and a directory to check afterwards.
struct MakePathCase {
    const char* path;
    int result;
    const char* made;   // a native directory that must exist afterwards, or null
};

// Lets gtest print each case as its quoted path in failure output.
void PrintTo(const MakePathCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class FileMakePathTest : public CoreTest, public ::testing::WithParamInterface<MakePathCase> {};

TEST_P(FileMakePathTest, CreatesEveryDirectoryAlongThePath) {
    // A file named file.txt in the root makes T:\file.txt\sub find a file where a directory must
    // go, so that case fails.
    Write("file.txt", "x");
    const MakePathCase& c = GetParam();
    // The result is 1 when every directory exists afterwards and 0 otherwise. A doubled or
    // trailing backslash, or the root alone, still gives 1.
    EXPECT_EQ(FiMakePath(c.path), c.result);
    if (c.made) {
        EXPECT_TRUE(std::filesystem::is_directory(Native(c.made)));
    }
    EXPECT_EQ(FiMakePath(c.path), c.result);   // again: what exists counts as made
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FileMakePathTest,
    ::testing::Values(MakePathCase{"T:\\SAVE\\GAMES", 1, "SAVE/GAMES"},
                      MakePathCase{"T:\\SAVE\\GAMES\\", 1, "SAVE/GAMES"},
                      MakePathCase{"T:\\A\\\\B", 1, "A/B"},
                      MakePathCase{"T:\\", 1, nullptr},
                      MakePathCase{"", 0, nullptr},
                      MakePathCase{"REL\\SUB", 1, "REL/SUB"},     // from the current directory
                      MakePathCase{"T:\\file.txt\\sub", 0, nullptr},
                      MakePathCase{"Q:\\nowhere", 0, nullptr}));  // no such drive

TEST_F(FileDirsTest, RenameWorksInTheNewPathsDirectory) {
    MakeDir("dir");
    Write("dir/a.tmp", "contents");
    // Only the file name of the old path is used, and it is looked up in the new path's directory.
    // So X\a.tmp names dir\a.tmp here, although X does not exist.
    EXPECT_EQ(FiRenameFile("X\\a.tmp", "T:\\dir\\b.ini"), 0);
    EXPECT_FALSE(Exists("dir/a.tmp"));
    EXPECT_EQ(Read("dir/b.ini"), "contents");
    // The current directory is back at the root after the rename.
    EXPECT_EQ(CurrentDir(), "T:\\");
    EXPECT_EQ(FiRenameFile("a.tmp", nullptr), -1);
    EXPECT_EQ(FiRenameFile("T:\\dir\\b.ini", "T:\\dir\\b.ini"), -1);   // never replaces
}

TEST_F(FileDirsTest, DeleteRemovesTheFileAndComesBack) {
    MakeDir("dir");
    MakeDir("work");
    Write("dir/old.txt", "x");
    // Deleting from another current directory shows that the path is resolved on its own and the
    // current directory is restored.
    ASSERT_EQ(HostChangeDir("T:\\work"), 0);
    EXPECT_EQ(FiDeleteFile("T:\\dir\\old.txt"), 0);
    EXPECT_FALSE(Exists("dir/old.txt"));
    EXPECT_EQ(FiDeleteFile("T:\\dir\\old.txt"), -1);
    EXPECT_EQ(FiDeleteFile(nullptr), -1);
    EXPECT_EQ(CurrentDir(), "T:\\work");
}

// Each routine gets a path into a missing directory, while a file or
// directory of the same name waits in the current one.
struct UntouchedCase {
    // name labels the generated case; act calls one routine with a path through nodir, which does
    // not exist.
    const char* name;
    void (*act)();
};

void PrintTo(const UntouchedCase& c, std::ostream* os) { *os << c.name; }

class FileUntouchedTest : public CoreTest, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(FileUntouchedTest, AFailedChangeIntoTheDirectoryTouchesNothing) {
    MakeDir("work/x");
    Write("work/a.txt", "keep");
    Write("work/b.tmp", "keep");
    MakeDir("x");   // the parent's neighbour that a blind "..", "x" would remove
    // The current directory passes through work\x and ends at T:\work, where a.txt, b.tmp and x
    // are the names at risk.
    ASSERT_EQ(HostChangeDir("T:\\work\\x"), 0);
    ASSERT_EQ(HostChangeDir("T:\\work"), 0);
    GetParam().act();
    EXPECT_EQ(Read("work/a.txt"), "keep");
    EXPECT_TRUE(Exists("work/b.tmp"));
    EXPECT_TRUE(Exists("work/x"));
    EXPECT_TRUE(Exists("x"));
    // c.txt is the rename's target name; it must not turn up in the current directory either.
    EXPECT_FALSE(Exists("work/c.txt"));
    // Each routine must also leave the current directory where it found it.
    EXPECT_EQ(CurrentDir(), "T:\\work");
}

INSTANTIATE_TEST_SUITE_P(
    Routines, FileUntouchedTest,
    ::testing::Values(
        UntouchedCase{"Delete", [] { EXPECT_EQ(FiDeleteFile("T:\\nodir\\a.txt"), -1); }},
        UntouchedCase{"Rename", [] { EXPECT_EQ(FiRenameFile("a.txt", "T:\\nodir\\c.txt"), -1); }},
        UntouchedCase{"DeleteFiles", [] { FiDeleteFiles("T:\\nodir", "*.*"); }},
        UntouchedCase{"RemoveChain", [] { EXPECT_EQ(FiRemoveDirectoryChain("T:\\nodir\\x"), 0); }},
        UntouchedCase{"RemoveChainOtherDrive",
                      [] { EXPECT_EQ(FiRemoveDirectoryChain("Q:\\work\\x"), 0); }}),
    [](const ::testing::TestParamInfo<UntouchedCase>& info) { return std::string(info.param.name); });

TEST_F(FileDirsTest, DeleteFilesRemovesMatchingFilesOnly) {
    MakeDir("dir/sub.tmp");
    Write("dir/a.tmp", "x");
    Write("dir/B.TMP", "x");
    Write("dir/keep.txt", "x");
    // Matching ignores case, so B.TMP goes too.
    FiDeleteFiles("T:\\dir", "*.tmp");
    EXPECT_FALSE(Exists("dir/a.tmp"));
    EXPECT_FALSE(Exists("dir/B.TMP"));
    EXPECT_TRUE(Exists("dir/keep.txt"));
    EXPECT_TRUE(Exists("dir/sub.tmp"));   // a directory is skipped
    EXPECT_EQ(CurrentDir(), "T:\\");
}

TEST_F(FileDirsTest, RemoveDirectoryChainRemovesFromTheDeepestUp) {
    MakeDir("A/B");
    // B goes first, then A, and the call reports 1.
    EXPECT_EQ(FiRemoveDirectoryChain("T:\\A\\B"), 1);
    EXPECT_FALSE(Exists("A"));
    EXPECT_EQ(CurrentDir(), "T:\\");   // left at the top of the path
}

TEST_F(FileDirsTest, RemoveDirectoryChainStopsAtADirectoryThatIsNotEmpty) {
    MakeDir("A/B");
    Write("A/note.txt", "x");
    // A trailing backslash is accepted. A keeps note.txt, so only B goes, and the result is still
    // 1.
    EXPECT_EQ(FiRemoveDirectoryChain("T:\\A\\B\\"), 1);
    EXPECT_FALSE(Exists("A/B"));
    EXPECT_TRUE(Exists("A/note.txt"));
}

TEST_F(FileDirsTest, CopyAndRemoveDirectory) {
    MakeDir("empty");
    Write("src.bin", "payload");
    Write("dst.bin", "old");
    // FiCopyFile overwrites an existing target and returns nonzero on success, or 0 when the
    // source is absent.
    EXPECT_NE(FiCopyFile("T:\\src.bin", "T:\\dst.bin"), 0);
    EXPECT_EQ(Read("dst.bin"), "payload");
    EXPECT_EQ(FiCopyFile("T:\\none.bin", "T:\\dst.bin"), 0);
    // FiRemoveDirectory likewise returns nonzero on success and 0 once the directory is gone.
    EXPECT_NE(FiRemoveDirectory("T:\\empty"), 0);
    EXPECT_FALSE(Exists("empty"));
    EXPECT_EQ(FiRemoveDirectory("T:\\empty"), 0);
}

// FiFindFirst only reports whether there is a match. Every name, the first included, comes from
// FiFindNext until it returns null.
std::set<std::string> FindAll(const char* directory, const char* pattern) {
    std::set<std::string> names;
    if (!FiFindFirst(directory, pattern))
        return names;
    while (char* name = FiFindNext())
        names.insert(name);
    return names;
}

TEST_F(FileDirsTest, FindReturnsEveryMatchThenNothing) {
    MakeDir("saves");
    Write("saves/game1.vnf", "x");
    Write("saves/GAME2.VNF", "x");
    Write("saves/notes.txt", "x");
    ASSERT_EQ(HostChangeDir("T:\\"), 0);
    // Pattern matching ignores case, and notes.txt is left out.
    EXPECT_EQ(FindAll("T:\\saves", "*.vnf"), (std::set<std::string>{"game1.vnf", "GAME2.VNF"}));
    EXPECT_EQ(FiFindNext(), nullptr);   // the finished search is forgotten
    EXPECT_EQ(CurrentDir(), "T:\\");
}

TEST_F(FileDirsTest, FindWithNoMatchGivesNothing) {
    MakeDir("saves");
    Write("saves/notes.txt", "x");
    EXPECT_EQ(FiFindFirst("T:\\saves", "*.vsc"), 0);
    EXPECT_EQ(FiFindNext(), nullptr);
    // A missing directory simply gives 0, like a search with no match.
    EXPECT_EQ(FiFindFirst("T:\\missing", "*.*"), 0);
    EXPECT_EQ(FiFindNext(), nullptr);
}

TEST_F(FileDirsTest, FindCloseForgetsTheSearch) {
    Write("one.txt", "x");
    ASSERT_EQ(FiFindFirst("T:\\", "*.txt"), 1);
    // Closing drops the open search, so the match one.txt is never handed out.
    FiFindClose();
    EXPECT_EQ(FiFindNext(), nullptr);
}

TEST_F(FileDirsTest, CurrentDirectoryHasNoFinalBackslash) {
    MakeDir("Sub");
    char buffer[256];
    FiGetCurrentDir(buffer, sizeof buffer);
    // The root of T: is given as T: with no backslash.
    EXPECT_STREQ(buffer, "T:");
    EXPECT_EQ(FiChangeDir("T:\\sub"), 0);
    FiGetCurrentDir(buffer, sizeof buffer);
    // sub matches Sub and is reported in the directory's own case.
    EXPECT_STREQ(buffer, "T:\\Sub");
    // A 4-byte buffer holds three characters and the terminator.
    FiGetCurrentDir(buffer, 4);   // cut to fit
    EXPECT_STREQ(buffer, "T:\\");

    ASSERT_EQ(HostChangeDir("C:\\"), 0);
    FiGetCurrentDir(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "C:");
}

TEST_F(FileDirsTest, ChangeDriveAndDirectory) {
    MakeDir("Sub");
    // Drives count from A as 1: C is 3, Q is 17 and T is 20. 27 and -1 lie outside that range, and
    // Q is unmapped.
    EXPECT_EQ(FiChangeDrive(27), -1);
    EXPECT_EQ(FiChangeDrive(-1), -1);
    EXPECT_EQ(FiChangeDrive(17), -1);   // Q: is not mapped
    EXPECT_EQ(FiChangeDrive(3), 0);
    EXPECT_EQ(HostCurrentDrive(), 3);
    // A bare drive letter switches the current drive to T:, which reports 20.
    EXPECT_EQ(FiChangeDir("T:"), 0);      // the drive alone
    EXPECT_EQ(HostCurrentDrive(), 20);
    // A relative name is taken from the current directory, T:\.
    EXPECT_EQ(FiChangeDir("sub"), 0);
    EXPECT_EQ(CurrentDir(), "T:\\Sub");
    EXPECT_EQ(FiChangeDir("Q:\\x"), -1);
    EXPECT_EQ(FiChangeDir("T:\\none"), -1);
    EXPECT_EQ(FiChangeDir(nullptr), -1);
    // None of the failed changes moved the current directory.
    EXPECT_EQ(CurrentDir(), "T:\\Sub");
}

}  // namespace
