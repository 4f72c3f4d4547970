// Drive-letter path resolution and the host's own current directory.
#include <unistd.h>

#include <climits>

#include "host/common/host_common.h"
#include "tests/host/temp_drive.h"

namespace {

// Each test has Save/Games/slot1.vnf, README.txt and Data on T: and starts in T:\Save, which the
// relative cases rely on.
class Paths : public TempDrive {
protected:
    void SetUp() override {
        TempDrive::SetUp();
        MakeDir("Save");
        MakeDir("Save/Games");
        MakeFile("Save/Games/slot1.vnf");
        MakeFile("README.txt");
        MakeDir("Data");
        ASSERT_EQ(HostChangeDir("T:\\Save"), 0);
    }
    // Resolve gives the native path, or "<fail>" when HostNativePath returns a negative value.
    std::string Resolve(const char* path) {
        char out[PATH_MAX];
        return HostNativePath(path, out, sizeof out) < 0 ? "<fail>" : out;
    }
};

struct PathCase {
    const char* path;
    const char* below;   // expected native path below the temporary root
};

// Path parts that exist take the case on disk, and parts not found keep the case given. ".." at
// the drive root stays at the root. "T:" without a separator starts at T:'s own current directory,
// and the empty path is the current directory.
TEST_F(Paths, ResolvesDriveRelativeAndCaseInsensitiveNames) {
    const PathCase cases[] = {
        {"T:\\save\\games\\SLOT1.VNF", "Save/Games/slot1.vnf"},   // existing names keep their case
        {"t:/SAVE/games", "Save/Games"},                          // slashes and a lower-case drive
        {"T:\\Save\\..\\readme.TXT", "README.txt"},
        {"T:\\..\\..\\README.txt", "README.txt"},                 // ".." stops at the root
        {"games\\slot1.vnf", "Save/Games/slot1.vnf"},              // relative to T:\Save
        {"..\\data\\New.bin", "Data/New.bin"},                     // a new name keeps its case
        {"\\data", "Data"},                                        // root of the current drive
        {"T:new.txt", "Save/new.txt"},                             // the drive's own directory
        {"T:\\Save\\NewDir\\File.TXT", "Save/NewDir/File.TXT"},
        {".\\.\\games\\", "Save/Games"},
        {"T:\\", ""},
        {"", "Save"},
    };
    for (const PathCase& c : cases) EXPECT_EQ(Resolve(c.path), Native(c.below)) << c.path;
}

// A native absolute path gets the same case folding and "." and ".." handling, and "/" stays "/".
TEST_F(Paths, NativeAbsolutePathsAreAccepted) {
    EXPECT_EQ(Resolve((root_ + "/save/GAMES").c_str()), Native("Save/Games"));
    EXPECT_EQ(Resolve((root_ + "/Save/./x/../Games").c_str()), Native("Save/Games"));
    EXPECT_EQ(Resolve("/"), "/");
}

// The temporary root, written upper-case with backslashes after "C:", still finds Save, so C:
// spans the whole native tree.
TEST_F(Paths, DriveCIsTheNativeRoot) {
    std::string upper = "C:";
    for (char c : root_) upper += c == '/' ? '\\' : static_cast<char>(toupper(c));
    EXPECT_EQ(Resolve((upper + "\\SAVE").c_str()), Native("Save"));
    EXPECT_EQ(Resolve("C:\\"), "/");
}

// An 8-byte buffer cannot hold the long native path, so the call fails. "/" fits in two bytes with
// its terminator and succeeds with 1. Once T: is unmapped, its paths fail.
TEST_F(Paths, UnknownDriveAndShortBufferFail) {
    char out[8];
    EXPECT_EQ(HostNativePath("Q:\\x", out, sizeof out), -1);
    EXPECT_EQ(HostNativePath("T:\\Save\\Games", out, sizeof out), -1);
    EXPECT_EQ(HostNativePath("C:\\", out, 2), 1);
    EXPECT_STREQ(out, "/");
    HostMapDrive('T', nullptr);
    EXPECT_EQ(HostNativePath("T:\\Save", out, sizeof out), -1);
    EXPECT_EQ(HostCurrentDrive(), 3) << "losing the current drive falls back to C:";
}

// Each step checks the result, then the current directory, which is written with the case on disk;
// a failed change leaves the directory as it was.
TEST_F(Paths, CurrentDirectoryFollowsChangesWithExistingCase) {
    char cwd[PATH_MAX];
    struct Step {
        const char* path;
        int result;
        const char* after;
    };
    const Step steps[] = {
        {"games", 0, "T:\\Save\\Games"},
        {"..\\..", 0, "T:\\"},
        {"SAVE\\GAMES", 0, "T:\\Save\\Games"},
        {"\\nowhere", -1, "T:\\Save\\Games"},
        {"T:\\README.txt", -1, "T:\\Save\\Games"},   // a file is no directory
        {"T:\\", 0, "T:\\"},
        {"Q:\\", -1, "T:\\"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(HostChangeDir(s.path), s.result) << s.path;
        ASSERT_GT(HostGetCurrentDir(cwd, sizeof cwd), 0);
        EXPECT_STREQ(cwd, s.after) << s.path;
    }
    // A buffer one byte too small is refused rather than cut short.
    EXPECT_EQ(HostGetCurrentDir(cwd, 3), -1) << "\"T:\\\" needs 4 bytes";
}

// Drives are numbered from A as 1, so C: is 3, Q: is 17 and T: is 20, while 0 and 27 lie outside A
// to Z. Moving to C: leaves T:'s own directory at Save.
TEST_F(Paths, EachDriveKeepsItsDirectory) {
    char cwd[PATH_MAX];
    ASSERT_EQ(HostChangeDir("C:\\"), 0);
    EXPECT_EQ(HostCurrentDrive(), 3);
    HostGetCurrentDir(cwd, sizeof cwd);
    EXPECT_STREQ(cwd, "C:\\");
    EXPECT_EQ(Resolve("T:games"), Native("Save/Games")) << "T: still stands in Save";
    EXPECT_EQ(HostChangeDrive(20), 0);
    HostGetCurrentDir(cwd, sizeof cwd);
    EXPECT_STREQ(cwd, "T:\\Save");
    EXPECT_EQ(HostChangeDrive(17), -1);   // Q: is not mapped
    EXPECT_EQ(HostChangeDrive(0), -1);
    EXPECT_EQ(HostChangeDrive(27), -1);
    EXPECT_EQ(HostCurrentDrive(), 20);
}

// The reset's current directory is "C:" followed by the process's working directory with
// backslashes; a working directory at the root gives "C:\" rather than a bare "C:".
TEST(PathsReset, StartsInTheProcessDirectoryOnC) {
    HlReset();
    char native[PATH_MAX], cwd[PATH_MAX];
    ASSERT_NE(getcwd(native, sizeof native), nullptr);
    std::string expected = "C:";
    for (const char* p = native; *p; p++) expected += *p == '/' ? '\\' : *p;
    if (expected == "C:") expected = "C:\\";
    ASSERT_GT(HostGetCurrentDir(cwd, sizeof cwd), 0);
    EXPECT_EQ(cwd, expected);
    EXPECT_EQ(HostCurrentDrive(), 3);
    // The process moves to "/" before the second reset. The original directory is restored at the
    // end so that later tests run where they began.
    EXPECT_EQ(chdir("/"), 0);
    EXPECT_EQ(HostChangeDir("C:\\"), 0);
    HlReset();
    ASSERT_GT(HostGetCurrentDir(cwd, sizeof cwd), 0);
    EXPECT_STREQ(cwd, "C:\\") << "the reset takes the working directory of the moment";
    EXPECT_EQ(chdir(native), 0);
}

TEST_F(Paths, NativePathsTurnIntoDrivePaths) {
    char out[PATH_MAX];
    ASSERT_GT(HostNativeToDrivePath(Native("Save/Games").c_str(), out, sizeof out), 0);
    EXPECT_STREQ(out, "T:\\Save\\Games") << "the mapped drive holding the path wins over C:";
    // Native paths below no mapped drive fall to C:, and a relative native path gives -1.
    ASSERT_GT(HostNativeToDrivePath("/usr/bin", out, sizeof out), 0);
    EXPECT_STREQ(out, "C:\\usr\\bin");
    EXPECT_EQ(HostNativeToDrivePath("relative", out, sizeof out), -1);
}

}  // namespace
