// Path utilities: split, join, strip and cut.
#include <cstring>
#include <string>

#include "platform/files/file.h"
#include "tests/platform/core_test_support.h"

namespace {

struct SplitCase {
    const char* path;
    const char* drive;
    const char* directory;
    const char* name;
    const char* extension;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class FileSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FileSplitTest, SplitsIntoDriveDirectoryNameAndExtension) {
    const SplitCase& c = GetParam();
    // The buffers take the sizes the Fi limits set, since FiSplitPath is given no lengths and
    // writes each part into its buffer.
    char drive[FiMaxDrive], directory[FiMaxDir], name[FiMaxName], extension[FiMaxExt];
    FiSplitPath(c.path, drive, directory, name, extension);
    EXPECT_STREQ(drive, c.drive);
    EXPECT_STREQ(directory, c.directory);
    EXPECT_STREQ(name, c.name);
    EXPECT_STREQ(extension, c.extension);

    // Joined again, the parts give the path back.
    char joined[FiMaxPath];
    // Each case also checks the round trip: FiMakePathName must rebuild the exact path from the
    // four parts that were split out. So every row below must be a path that joins back unchanged.
    FiMakePathName(joined, drive, directory, name, extension);
    EXPECT_STREQ(joined, c.path);
}

// The rows cover several edge cases. "C:name" has a drive but no directory. "my.ini.bak" splits at
// the last dot. In "C:\\a.b\\file" the dot belongs to a directory, so there is no extension.
// "/tmp/x/save.vnf" shows that forward slashes count as separators. An empty path gives four empty
// parts.
INSTANTIATE_TEST_SUITE_P(
    Paths, FileSplitTest,
    ::testing::Values(SplitCase{"C:\\GAMES\\VNTRL.EXE", "C:", "\\GAMES\\", "VNTRL", ".EXE"},
                      SplitCase{"D:\\dir\\b.ini", "D:", "\\dir\\", "b", ".ini"},
                      SplitCase{"X\\a.tmp", "", "X\\", "a", ".tmp"},
                      SplitCase{"vntrl.ini", "", "", "vntrl", ".ini"},
                      SplitCase{"C:\\", "C:", "\\", "", ""},
                      SplitCase{"C:name", "C:", "", "name", ""},
                      SplitCase{"my.ini.bak", "", "", "my.ini", ".bak"},
                      SplitCase{"C:\\a.b\\file", "C:", "\\a.b\\", "file", ""},
                      SplitCase{"/tmp/x/save.vnf", "", "/tmp/x/", "save", ".vnf"},
                      SplitCase{"", "", "", "", ""}));

TEST(FileSplitPath, TakesNullOutParts) {
    char directory[FiMaxDir];
    // A null pointer for a part means that part is not written, and the other parts still come
    // out.
    FiSplitPath("C:\\a\\b.c", nullptr, directory, nullptr, nullptr);
    EXPECT_STREQ(directory, "\\a\\");
}

TEST(FileSplitPath, CutsPartsToTheirBuffers) {
    std::string longName(400, 'n');
    char name[FiMaxName], extension[FiMaxExt];
    // The 400-character name is longer than its buffer, and the extension follows after it.
    FiSplitPath(("C:\\" + longName + ".ext").c_str(), nullptr, nullptr, name, extension);
    // The name is cut to FiMaxName - 1 characters, leaving room for its terminator, while the
    // extension still arrives whole.
    EXPECT_EQ(std::strlen(name), size_t(FiMaxName - 1));
    EXPECT_STREQ(extension, ".ext");
}

struct JoinCase {
    const char* drive;
    const char* directory;
    const char* name;
    const char* extension;
    const char* path;
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class FileJoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(FileJoinTest, JoinsThePartsGiven) {
    const JoinCase& c = GetParam();
    char path[FiMaxPath];
    FiMakePathName(path, c.drive, c.directory, c.name, c.extension);
    EXPECT_STREQ(path, c.path);
}

// FiMakePathName supplies missing separators. Drive "C" gets a colon, directory "\\dir" gets a
// backslash, and extension "txt" gets a dot. Parts that are null or empty are left out. A
// directory that ends in '/' still gets a backslash added, as in "a/b\\c".
INSTANTIATE_TEST_SUITE_P(
    Parts, FileJoinTest,
    ::testing::Values(JoinCase{"C", "\\dir", "file", "txt", "C:\\dir\\file.txt"},
                      JoinCase{"D:", "\\dir\\", nullptr, nullptr, "D:\\dir\\"},
                      JoinCase{nullptr, nullptr, "tempname", ".000", "tempname.000"},
                      JoinCase{"", "", "", "", ""},
                      JoinCase{nullptr, "a/b", "c", nullptr, "a/b\\c"}));

struct CutCase {
    const char* path;
    const char* directory;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class FileCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(FileCutTest, CutsAfterTheLastDirectory) {
    char path[FiMaxPath];
    std::strcpy(path, GetParam().path);
    // FiCutToDirectory cuts the buffer in place at its last separator. It returns a pointer to the
    // new terminator, which the next check compares against path + strlen.
    char* cut = FiCutToDirectory(path);
    EXPECT_STREQ(path, GetParam().directory);
    EXPECT_EQ(cut, path + std::strlen(GetParam().directory));
}

// A separator that is also a root is kept: "C:\\X" becomes "C:\\" and "\\\\server" becomes "\\\\".
// Other separators are dropped, so "C:\\A\\B\\" loses only its final backslash.
INSTANTIATE_TEST_SUITE_P(Paths, FileCutTest,
                         ::testing::Values(CutCase{"C:\\X", "C:\\"}, CutCase{"C:\\A\\B", "C:\\A"},
                                           CutCase{"C:\\A\\B\\", "C:\\A\\B"},
                                           CutCase{"C:\\", "C:\\"},
                                           CutCase{"\\\\server\\share", "\\\\server"},
                                           CutCase{"\\\\server", "\\\\"}));

TEST(FileStripTrailingSlash, RemovesOneFinalBackslash) {
    char path[16];
    std::strcpy(path, "C:\\dir\\");
    FiStripTrailingSlash(path);
    EXPECT_STREQ(path, "C:\\dir");
    // The second call finds no trailing backslash and leaves the path alone, so only one separator
    // is removed per call.
    FiStripTrailingSlash(path);
    EXPECT_STREQ(path, "C:\\dir");
    std::strcpy(path, "");
    FiStripTrailingSlash(path);
    EXPECT_STREQ(path, "");
}

}  // namespace
