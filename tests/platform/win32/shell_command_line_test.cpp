// The command line: splitting into words, the help switch, the INI argument,
// the document to open and the default INI path.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "tests/platform/win32/platform_test_support.h"

namespace {

struct Scan {
    int count = 0;
    char* vector[ShellArgumentCapacity] = {};
    std::vector<char> line;
    int exited = 0;
    int status = -1;
};

// Splits and scans a command line as WinMain does; a help switch is caught.
void SplitAndScan(Scan& scan, const std::string& commandLine) {
    scan.line.assign(commandLine.begin(), commandLine.end());
    scan.line.push_back(0);
    SplitCommandLine(&scan.count, scan.vector, scan.line.data());
    auto run = [](void* user) {
        Scan& s = *static_cast<Scan*>(user);
        ScanArguments(s.count, s.vector);
        SetDefaultIniPath();
    };
    scan.exited = HlRunTrapped(run, &scan, &scan.status);
}

class CommandLineTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::strcpy(ProgramPath, "D:\\GAMES\\VNTRL.EXE");
        IniPath[0] = 0;
        DocumentPath[0] = 0;
        // Files that exist, in the folder that is current as the words are
        // read (start-up makes it the program's).
        std::filesystem::create_directories(dir_.File("my games"));
        dir_.Write("my games/the save.vnf", "x");
        dir_.Write("saved.vnf", "x");
        dir_.Write("-?odd.vnf", "x");
        ASSERT_EQ(HostChangeDir(dir_.DrivePath().c_str()), 0);
    }
    // `text` with every '@' replaced by the test folder's native path.
    std::string Here(const std::string& text) const {
        std::string out;
        for (char c : text) out += c == '@' ? dir_.path() : std::string(1, c);
        return out;
    }
    TempDir dir_;
};

struct Case {
    const char* commandLine;   // '@' is the test folder's native path
    bool ends;
    const char* iniPath;       // when it does not end
    const char* documentPath;
};

const Case kCases[] = {
    {"game.vnf x.ini /?", true, "", ""},
    {"-?", true, "", ""},
    {"/h -x", false, "VNTRL.ini", ""},
    {"save.vnf scen.vsc", false, "VNTRL.ini", "scen.vsc"},
    {"my.ini.bak noext", false, "VNTRL.ini", ""},
    {"C:\\Games\\x.Ini", false, "C:\\Games\\x.Ini", ""},
    {"", false, "VNTRL.ini", ""},
    {"  a.vnf\t\t b.ini  ", false, "b.ini", "a.vnf"},
    {"first.ini second.ini", false, "second.ini", ""},
    {"/?/my.ini", true, "", ""},
    // The extension is read in any case; the name is kept as typed.
    {"Save.VnF Other.INI x.Vsc", false, "Other.INI", "x.Vsc"},
    // Native absolute paths start with '/': they are files, whether or not
    // they exist (a missing one is reported when it is opened). Only the
    // help switch is a switch.
    {"/home/me/my.ini", false, "/home/me/my.ini", ""},
    {"/home/me/MY.Ini /opt/save.vnf", false, "/home/me/MY.Ini", "/opt/save.vnf"},
    {"@/saved.vnf", false, "VNTRL.ini", "@/saved.vnf"},
    {"-x.ini /x.vsc /x.init", false, "-x.ini", "/x.vsc"},
    // A file that exists is a file even when it looks like the help switch.
    {"-?odd.vnf", false, "VNTRL.ini", "-?odd.vnf"},
    {"-?other.vnf", true, "", ""},
    // Double quotes keep blanks inside a word and are dropped.
    {"\"@/my games/the save.vnf\"", false, "VNTRL.ini", "@/my games/the save.vnf"},
    {"\"C:\\My Games\\a b.vnf\" \"my x.ini\"", false, "my x.ini", "C:\\My Games\\a b.vnf"},
    {"\"\" a\"b c\"d.vnf", false, "VNTRL.ini", "ab cd.vnf"},
    {"\"open to the end.vsc", false, "VNTRL.ini", "open to the end.vsc"},
};

TEST_F(CommandLineTest, CasesFromTheCommandLine) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.commandLine);
        IniPath[0] = 0;
        Scan scan;
        SplitAndScan(scan, Here(c.commandLine));
        EXPECT_EQ(scan.exited, c.ends ? 1 : 0);
        if (c.ends) {
            EXPECT_EQ(scan.status, 0);
            EXPECT_STREQ(IniPath, "");   // ended before the INI file was chosen
            continue;
        }
        EXPECT_EQ(std::string(IniPath), Here(c.iniPath));
        EXPECT_EQ(std::string(DocumentPath), Here(c.documentPath));
    }
}

TEST_F(CommandLineTest, SplitKeepsProgramPathFirstAndCutsInPlace) {
    Scan scan;
    SplitAndScan(scan, " one\ttwo  three ");
    ASSERT_EQ(scan.count, 4);
    EXPECT_EQ(scan.vector[0], ProgramPath);
    EXPECT_STREQ(scan.vector[1], "one");
    EXPECT_STREQ(scan.vector[2], "two");
    EXPECT_STREQ(scan.vector[3], "three");
    EXPECT_GE(scan.vector[1], scan.line.data());   // the words point into the line
    EXPECT_LT(scan.vector[3], scan.line.data() + scan.line.size());

    Scan quoted;
    SplitAndScan(quoted, "\"one two\"\t\"\" \"three\"four");
    ASSERT_EQ(quoted.count, 4);
    EXPECT_STREQ(quoted.vector[1], "one two");
    EXPECT_STREQ(quoted.vector[2], "");   // an empty quoted word is a word
    EXPECT_STREQ(quoted.vector[3], "threefour");
    EXPECT_GE(quoted.vector[1], quoted.line.data());
    EXPECT_LT(quoted.vector[3], quoted.line.data() + quoted.line.size());
}

TEST_F(CommandLineTest, WordsBeyondTheVectorAreIgnored) {
    std::string line;
    for (int i = 0; i < 300; ++i) line += "w" + std::to_string(i) + " ";
    line += "late.vnf";
    Scan scan;
    SplitAndScan(scan, line);
    EXPECT_EQ(scan.count, ShellArgumentCapacity);
    EXPECT_STREQ(scan.vector[255], "w254");
    EXPECT_STREQ(DocumentPath, "");   // the 301st word never reached the scan
}

// A name too long for its buffer is refused whole (a cut name could name
// another file), and a box says why, with the name's start and end.
TEST_F(CommandLineTest, WordsLongerThanTheirBuffersAreRefusedWhole) {
    std::string longIni = std::string(300, 'i') + ".ini";
    std::string longDocument = std::string(1100, 'd') + ".vnf";
    std::string hugeDocument = "/home/me/" + std::string(4987, 'h') + ".vnf";   // 5000 characters
    std::string fittingIni = std::string(251, 'k') + ".ini";   // 255 characters
    std::string fittingDocument = std::string(1019, 'f') + ".vsc";   // 1023 characters

    Scan refused;
    HlScriptBox(HostAnswerOk);
    HlScriptBox(HostAnswerOk);
    SplitAndScan(refused, longIni + " " + longDocument);
    EXPECT_EQ(refused.exited, 0);
    EXPECT_STREQ(IniPath, "VNTRL.ini");
    EXPECT_STREQ(DocumentPath, "");
    ASSERT_EQ(HlBoxCount(), 2) << "each refusal says why";
    EXPECT_STREQ(HlBox(0).title, "Vantrel");
    EXPECT_EQ(HlBox(0).style, HostBoxOk);
    EXPECT_EQ(std::string(HlBox(0).text),
              "A file name on the command line is too long: 304 characters, where at most 255 are taken.\n  " +
                  std::string(40, 'i') + "..." + std::string(12, 'i') + ".ini\nThe game reads its own INI file instead.\n");
    EXPECT_EQ(std::string(HlBox(1).text),
              "A file name on the command line is too long: 1104 characters, where at most 1023 are taken.\n  " +
                  std::string(40, 'd') + "..." + std::string(12, 'd') + ".vnf\nThe game starts without opening it.\n");

    Scan huge;
    HlScriptBox(HostAnswerOk);
    SplitAndScan(huge, hugeDocument);
    EXPECT_STREQ(DocumentPath, "");
    ASSERT_EQ(HlBoxCount(), 3);
    const std::string text = HlBox(2).text;
    EXPECT_NE(text.find("too long: 5000 characters"), std::string::npos) << text;
    EXPECT_NE(text.find("  /home/me/hhh"), std::string::npos) << text;
    EXPECT_NE(text.find("hhh.vnf\n"), std::string::npos) << text;

    Scan kept;
    HlScriptBox(HostAnswerOk);
    HlScriptBox(HostAnswerOk);
    SplitAndScan(kept, "keep.vnf " + longDocument + " " + longIni);
    EXPECT_STREQ(DocumentPath, "keep.vnf");   // an earlier word stays
    EXPECT_EQ(HlBoxCount(), 5);
    EXPECT_EQ(HlScriptedBoxesLeft(), 0);

    Scan fitting;
    SplitAndScan(fitting, fittingIni + " " + fittingDocument);
    EXPECT_EQ(std::string(IniPath), std::string(251, 'k') + ".ini");
    EXPECT_EQ(std::string(DocumentPath), std::string(1019, 'f') + ".vsc");
    EXPECT_EQ(HlBoxCount(), 5) << "no box for names that fit";
}

TEST_F(CommandLineTest, DefaultIniPathUsesTheBaseNameWithoutExtension) {
    std::strcpy(ProgramPath, "C:\\work\\bin\\vntrl");
    Scan scan;
    SplitAndScan(scan, "");
    EXPECT_STREQ(IniPath, "vntrl.ini");
}

}  // namespace
