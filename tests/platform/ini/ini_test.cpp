// The INI reader's spellings and the writer.
#include <filesystem>
#include <string>

#include "platform/ini/ini.h"
#include "tests/platform/core_test_support.h"

namespace {

using IniTest = CoreTest;

// Each case writes its file text to test.ini, then calls IniGetString with its key and buffer
// size. The cases show that a line matches only when it begins with the key exactly, with case and
// leading blanks counting, and that the first such line decides.
struct ReadCase {
    const char* name;
    const char* file;
    const char* key;
    // The file is read in pieces of size minus one characters, so 8 reads 7 at a time and 1 leaves
    // no room to move.
    int size;              // buffer size
    const char* value;     // null: no value
};

// Lets gtest name a failing case rather than dump its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class IniReadTest : public CoreTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IniReadTest, FindsTheValueOfTheFirstMatchingLine) {
    const ReadCase& c = GetParam();
    Write("test.ini", c.file);
    char buffer[512];
    // Filling with '#' makes a value left without its terminator show up as trailing '#' in the
    // string comparison.
    std::memset(buffer, '#', sizeof buffer);
    char* value = IniGetString(buffer, c.size, c.key);
    if (!c.value) {
        EXPECT_EQ(value, nullptr);
        return;
    }
    // A found value is written into the caller's buffer, and that same pointer is returned.
    ASSERT_EQ(value, buffer);
    EXPECT_EQ(std::string(value), c.value);
}

// The lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Spellings, IniReadTest,
    ::testing::Values(
        ReadCase{"Plain", "CD Path = D:\\VNTRL.000\r\n", "CD Path", 512, "D:\\VNTRL.000"},
        ReadCase{"CaseMatters", "cd path = D:\\\r\n", "CD Path", 512, nullptr},
        ReadCase{"LeadingBlankMatchesNothing", " CD Path = D:\\\r\n", "CD Path", 512, nullptr},
        ReadCase{"NoBlanks", "Sound=ON\r\n", "Sound", 512, "ON"},
        ReadCase{"ManyBlanks", "Sound    =     ON\r\n", "Sound", 512, "ON"},
        ReadCase{"TrailingBlanksKept", "Sound = ON  \r\n", "Sound", 512, "ON  "},
        ReadCase{"LfOnly", "A = 1\nSound = OFF\n", "Sound", 512, "OFF"},
        ReadCase{"LastLineWithoutEnd", "A = 1\nSound = OFF", "Sound", 512, "OFF"},
        ReadCase{"TabsAreNotSkipped", "Sound =\tON\n", "Sound", 512, "\tON"},
        ReadCase{"ValueHoldsEquals", "Window name = a=b\r\n", "Window name", 512, "a=b"},
        ReadCase{"CutAtFirstCr", "Sound = ON\rX\n", "Sound", 512, "ON"},
        ReadCase{"EmptyValue", "Sound =\r\n", "Sound", 512, ""},
        ReadCase{"PrefixMatchDecides", "Sounds = NONE\r\nSound = ON\r\n", "Sound", 512, "NONE"},
        ReadCase{"WordBetweenKeyAndEquals", "Heap sizes = 8192\r\n", "Heap size", 512, "8192"},
        ReadCase{"FirstLineDecidesWithoutEquals", "Sound\r\nSound = ON\r\n", "Sound", 512, nullptr},
        ReadCase{"Missing", "A = 1\r\n", "Sound", 512, nullptr},
        ReadCase{"Empty", "", "Sound", 512, nullptr},
        // Read in pieces of 7 characters: the second piece of the long line
        // begins with the key and is examined as a line.
        ReadCase{"LongLineInPieces", "1234567Key = v\r\n", "Key", 8, "v"},
        ReadCase{"ValueCutAtPiece", "Key = abcdefgh\r\n", "Key", 8, "a"},
        ReadCase{"TooSmallToMove", "Key = 1\r\n", "Key", 1, nullptr}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// IniGetString returns null for a null key or when test.ini does not exist.
TEST_F(IniTest, NullKeyOrMissingFileGivesNull) {
    char buffer[64];
    EXPECT_EQ(IniGetString(buffer, sizeof buffer, "Sound"), nullptr);   // no file yet
    Write("test.ini", "Sound = ON\r\n");
    EXPECT_EQ(IniGetString(buffer, sizeof buffer, nullptr), nullptr);
    EXPECT_NE(IniGetString(buffer, sizeof buffer, "Sound"), nullptr);
}

// With a null buffer every call returns the same shared buffer, so a later read overwrites the
// earlier value; sizes 0 and 9999 still read values whole.
TEST_F(IniTest, WithoutABufferTheSharedOneIsOverwritten) {
    Write("test.ini", "A = first\r\nB = second\r\n");
    char* a = IniGetString(nullptr, 0, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a, "first");
    char* b = IniGetString(nullptr, 9999, "B");
    EXPECT_EQ(b, a);
    EXPECT_STREQ(a, "second");
    // A size between 1 and 256 is kept: pieces of 3 characters.
    EXPECT_STREQ(IniGetString(nullptr, 4, "A"), "");
}

// Every line beginning with the key is rewritten, including "Sounds" and "Sound=", but the bare
// "Sound" line without '=' is left alone. The text up to '=' is kept, then " NONE" and a lone LF,
// while untouched lines keep their CRLF.
TEST_F(IniTest, WriterRewritesEveryMatchingLine) {
    Write("test.ini", "Sound = A\r\nOther = x\r\nSounds = B\r\nSound\r\nSound=C\r\n");
    EXPECT_EQ(IniSetString("NONE", "Sound"), 1);
    EXPECT_EQ(Read("test.ini"), "Sound = NONE\nOther = x\r\nSounds = NONE\nSound\r\nSound= NONE\n");
    char buffer[64];
    EXPECT_STREQ(IniGetString(buffer, sizeof buffer, "Sound"), "NONE");
}

// A missing key is appended after an empty line as "key = value" with a lone LF.
TEST_F(IniTest, WriterAppendsAMissingKey) {
    Write("test.ini", "A = 1\r\n");
    EXPECT_EQ(IniSetString("D:\\SAVES", "Save games"), 1);
    EXPECT_EQ(Read("test.ini"), "A = 1\r\n\nSave games = D:\\SAVES\n");
    char buffer[64];
    EXPECT_STREQ(IniGetString(buffer, sizeof buffer, "Save games"), "D:\\SAVES");
}

// When test.ini is absent, IniSetString returns 0 and writes nothing.
TEST_F(IniTest, WriterNeverCreatesTheFile) {
    EXPECT_EQ(IniSetString("1", "A"), 0);
    EXPECT_FALSE(Exists("test.ini"));
}

// The rewrite goes through a temporary file, and afterwards test.ini is the only file in the
// directory.
TEST_F(IniTest, WriterLeavesNoTemporaryFilesBehind) {
    Write("test.ini", "A = 1\r\n");
    ASSERT_EQ(IniSetString("2", "A"), 1);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        (void)entry;
        files++;
    }
    EXPECT_EQ(files, 1);
}

// An existing tempname.000 is skipped and kept as it was, and no later temporary name is left
// behind.
TEST_F(IniTest, WriterSkipsATemporaryNameThatExists) {
    Write("test.ini", "A = 1\r\n");
    Write("tempname.000", "somebody's file");
    EXPECT_EQ(IniSetString("2", "A"), 1);
    EXPECT_EQ(Read("tempname.000"), "somebody's file");
    EXPECT_EQ(Read("test.ini"), "A = 2\n");
    EXPECT_FALSE(Exists("tempname.001"));
    EXPECT_FALSE(Exists("tempname.002"));
}

TEST_F(IniTest, WriterWorksWithARelativeIniPath) {
    MakeDir("game");
    Write("game/vntrl.ini", "A = 1\r\n");
    ASSERT_EQ(HostChangeDir("T:\\game"), 0);
    // IniPath is a writable global array; a relative name is resolved against the current
    // directory, where the temporary file is also made and then removed.
    std::strcpy(IniPath, "vntrl.ini");
    EXPECT_EQ(IniSetString("2", "A"), 1);
    EXPECT_EQ(Read("game/vntrl.ini"), "A = 2\n");
    EXPECT_FALSE(Exists("game/tempname.000"));
}

// With tempname.000 to tempname.998 all taken, IniSetString returns 0 and leaves the file as it
// was.
TEST_F(IniTest, WriterKeepsTheFileWhenNoTemporaryNameIsFree) {
    Write("test.ini", "A = 1\r\n");
    char name[32];
    for (int n = 0; n < 999; n++) {
        std::snprintf(name, sizeof name, "tempname.%03d", n);
        Write(name, "");
    }
    EXPECT_EQ(IniSetString("2", "A"), 0);
    EXPECT_EQ(Read("test.ini"), "A = 1\r\n");
}

// With a single free name the write still fails, and the name it tried is removed again.
TEST_F(IniTest, WriterKeepsTheFileWhenNoNameIsLeftToSetItAside) {
    Write("test.ini", "A = 1\r\n");
    char name[32];
    for (int n = 0; n < 998; n++) {   // only tempname.998 is free
        std::snprintf(name, sizeof name, "tempname.%03d", n);
        Write(name, "");
    }
    EXPECT_EQ(IniSetString("2", "A"), 0);
    EXPECT_EQ(Read("test.ini"), "A = 1\r\n");
    EXPECT_FALSE(Exists("tempname.998"));
}

// A 3000-character value is replaced as a whole, leaving none of its pieces behind as extra lines.
TEST_F(IniTest, WriterReplacesTheWholeOfALongLine) {
    std::string longValue(3000, 'v');
    Write("test.ini", "A = " + longValue + "\r\nB = 2\r\n");
    EXPECT_EQ(IniSetString("short", "A"), 1);
    EXPECT_EQ(Read("test.ini"), "A = short\nB = 2\r\n");
}

// IniSetString takes the value first, then the key; the second lookup shows the value was not
// written as a key.
TEST_F(IniTest, WriterTakesValueThenKey) {
    Write("test.ini", "Resolution = 640x480\r\n");
    EXPECT_EQ(IniSetString("800x600", "Resolution"), 1);
    char buffer[64];
    EXPECT_STREQ(IniGetString(buffer, sizeof buffer, "Resolution"), "800x600");
    EXPECT_EQ(IniGetString(buffer, sizeof buffer, "800x600"), nullptr);
}

}  // namespace
