// The installer on the simulated PC's disks: what each size copies, the
// INI files it writes, the space test, the path checks and copy errors.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/file_size_limit.h"
#include "tests/setup/setup_fixture.h"

namespace setuptest {
namespace {

const std::vector<std::string> Programs = {"VNTRLDOS.EXE", "VNTRLRUN.INI", "QUAVR.EXE", "KRELDSK.EXE",
                                           "VNTRLRUN.BAT", "UVCONFIG.EXE", "README.TXT"};
const std::vector<std::string> FirstOnly = {"INSTALL.BAT", "VNTRLINS.EXE", "INSTALL.INI", "DOS4GW.EXE"};

class Installing : public SetupTest {
public:
    // An installation as a first run left it: size, files and INI files.
    void Preinstall(const char* size, const std::string& data, const char* resolution = "640x480") {
        fs::create_directories(disk / installFolder);
        for (const std::string& name : Programs) fs::copy_file(cd / name, Installed(name.c_str()));
        WriteFile(Installed("VNTRL.000"), data);
        WriteFile(Installed("VNTRLRUN.INI"), ReadFile(cd / "VNTRLRUN.INI") + "CD Path = D:\\VNTRL.000\r\nInstallation = " +
                                                 size + "\r\nResolution = " + resolution + "\r\n");
        WriteFile(Installed("INSTALL.INI"), ReadFile(cd / "INSTALL.INI") + "Install path = C:\\" + installFolder + "\r\n");
    }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(disk / "VNTRL")) names.push_back(Upper(e.path().filename().string()));
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Installing, MediumIntoAnEmptyDriveCopiesEverythingAndWritesBothIniFiles) {
    Install("C:\\VNTRL", SizeMedium);
    EXPECT_EQ(Run(), 0);
    std::vector<std::string> expected = Programs;
    expected.insert(expected.end(), FirstOnly.begin(), FirstOnly.end());
    expected.push_back("VNTRL.000");
    expected.push_back("QUAVR.INI");   // the sound set-up the installation ends with
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(), expected);
    for (const std::string& name : Programs)
        if (name != "VNTRLRUN.INI") { EXPECT_EQ(ReadFile(Installed(name.c_str())), ReadFile(cd / name)) << name; }
    EXPECT_EQ(ReadFile(Installed("VNTRL.000")), ReadFile(cd / "MEDIUM.000"));
    const fs::path run = Installed("VNTRLRUN.INI"), ins = Installed("INSTALL.INI");
    EXPECT_EQ(IniValue(run, "CD Path"), "D:\\VNTRL.000");
    EXPECT_EQ(IniValue(run, "Save games"), "C:\\VNTRL");
    EXPECT_EQ(IniValue(run, "Installation"), "Medium");
    EXPECT_EQ(IniValue(run, "Resolution"), "640x480");
    EXPECT_EQ(IniValue(run, "Resource file"), "VNTRL.000");
    EXPECT_EQ(IniValue(ins, "CD Path"), "D:\\VNTRL.000");
    EXPECT_EQ(IniValue(ins, "Install path"), "C:\\VNTRL");
    ASSERT_EQ(script.titles.size(), 2u);
    EXPECT_EQ(script.titles[0], "Choose Sound Card Settings");
    EXPECT_EQ(script.titles[1], "Install Vantrel");
    EXPECT_EQ(::Setup.installed, 1);
    EXPECT_EQ(::Setup.cdMode, 0);
}

TEST_F(Installing, MediumOverFullFitsWhenTheOldDataCountsAsFree) {
    Preinstall("Full", std::string(FullBytes, 'f'));
    // Free: 1 MB; the programs and Medium's 3 MB fit only with Full's 5 MB counted.
    Install("C:\\VNTRL", SizeMedium);
    EXPECT_EQ(Run(1, true), 0);
    EXPECT_EQ(ReadFile(Installed("VNTRL.000")), std::string(MediumBytes, 'm'));
    EXPECT_EQ(IniValue(Installed("VNTRLRUN.INI"), "Installation"), "Medium");
    ASSERT_FALSE(script.titles.empty());
    EXPECT_EQ(script.titles.back(), "Install Vantrel");
}

TEST_F(Installing, NotEnoughSpaceIsRefusedAndNothingIsDeleted) {
    Preinstall("Small", "");
    fs::remove(Installed("VNTRL.000"));
    WriteFile(Installed("VNTRL.000"), std::string(1u << 20, 's'));   // a stray 1 MB file
    Install("C:\\VNTRL", SizeFull);   // 5 MB needed, 1 + 1 MB free
    EXPECT_EQ(Run(1, true), 0);
    ASSERT_EQ(script.titles.size(), 1u) << script.titles.back();
    EXPECT_EQ(script.titles[0], "Error Installing Vantrel");
    EXPECT_NE(script.texts[0].find("doesn't have enough free hard disk space"), std::string::npos);
    EXPECT_EQ(fs::file_size(Installed("VNTRL.000")), 1u << 20);
    EXPECT_EQ(IniValue(Installed("VNTRLRUN.INI"), "Installation"), "Small");
}

TEST_F(Installing, TheSameSizeRewritesOnlyTheResolution) {
    Preinstall("Medium", std::string(MediumBytes, 'm'), "800x600");
    fs::remove(Installed("README.TXT"));   // a copy would bring it back
    const std::string before = ReadFile(Installed("VNTRLRUN.INI"));
    Install("C:\\VNTRL", SizeMedium, 640, 480);
    EXPECT_EQ(Run(100, true), 0);
    EXPECT_FALSE(fs::exists(Installed("README.TXT")));
    std::string expected = before;
    expected.replace(expected.find("800x600\r\n"), 9, "640x480\n");   // the writer ends its line so
    EXPECT_EQ(ReadFile(Installed("VNTRLRUN.INI")), expected);
    EXPECT_EQ(script.titles, (std::vector<std::string>{"Install Vantrel"}));
}

TEST_F(Installing, TheDialogOpensOnTheInstalledResolutionAndTabMovesBetweenInstallAndBack) {
    Preinstall("Medium", std::string(MediumBytes, 'm'), "800x600");
    WaitMenu();
    Type("i");
    script.steps.push_back([] { return Installer.dialog && WnIsShown(Installer.dialog); });
    std::vector<int> focus;
    Check([&] {
        EXPECT_STREQ(Installer.resolution, "800x600");   // what is shown pressed is what Install writes
        for (int j = 0; j < Installer.modeCount; j++)
            EXPECT_EQ(BtGetState(Installer.modeRadios[j]), Installer.modes[j].width == 800) << j;
        EXPECT_EQ(BtGetState(Installer.sizeRadios[SizeMedium]), 1);
        focus.push_back(Installer.focusedInstall);
    });
    for (int vk : {9, 0x25, 0x27}) {   // Tab, Left, Right
        Key(vk);
        auto passes = std::make_shared<int>(0);
        script.steps.push_back([passes] { return ++*passes > 10; });
        Check([&] { focus.push_back(Installer.focusedInstall); });
    }
    Key(27);   // Back
    WaitMenu();
    EXPECT_EQ(Run(100, true), 0);
    EXPECT_EQ(focus, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_TRUE(script.titles.empty());
}

TEST_F(Installing, HellNoToTheResolutionWarningDoesNothing) {
    Preinstall("Medium", std::string(MediumBytes, 'm'));
    const std::string before = ReadFile(Installed("VNTRLRUN.INI"));
    script.answers = {2};   // "Hell no"
    Install("C:\\VNTRL", SizeFull, 800, 600);
    EXPECT_EQ(Run(100, true), 0);
    EXPECT_EQ(script.titles, (std::vector<std::string>{"Warning"}));
    EXPECT_EQ(ReadFile(Installed("VNTRL.000")), std::string(MediumBytes, 'm'));
    EXPECT_EQ(ReadFile(Installed("VNTRLRUN.INI")), before);
}

TEST_F(Installing, SmallOverMediumDeletesTheDataAndCopiesOnlyThePrograms) {
    Preinstall("Medium", std::string(MediumBytes, 'm'));
    for (const std::string& name : Programs) fs::remove(Installed(name.c_str()));
    WriteFile(Installed("VNTRLRUN.INI"), "Installation = Medium\r\n");
    Install("C:\\VNTRL", SizeSmall);
    EXPECT_EQ(Run(100, true), 0);
    std::vector<std::string> expected = Programs;
    expected.push_back("INSTALL.INI");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(), expected);
    EXPECT_EQ(IniValue(Installed("VNTRLRUN.INI"), "Installation"), "Small");
}

TEST_F(Installing, APathMustBeShortAbsoluteAndMadeWithItsMissingLevels) {
    const struct {
        const char* path;
        const char* text;   // the start of the refusal, or null: installed
    } cases[] = {
        {"C:\\VANTRELGAME", "The path you have specified contains sub-directories"},
        {"C:\\GAMES\\NINECHARS", "The path you have specified contains sub-directories"},
        {"VNTRL", "There was an error trying to create the directory"},
        {"\\VNTRL", "There was an error trying to create the directory"},
        {"D:\\", "There was an error trying to create the directory"},   // the CD is no hard disk
        {"D:\\VNTRL", "There was an error trying to create the directory"},   // the CD is read-only
        {"C:\\A\\B", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        script = Script{};
        Install(c.path, SizeSmall);
        EXPECT_EQ(Run(), 0);
        ASSERT_FALSE(script.texts.empty());
        for (const std::string& t : script.titles) SCOPED_TRACE(t);
        if (c.text) {
            EXPECT_EQ(script.titles.size(), 1u);
            EXPECT_EQ(script.texts[0].rfind(c.text, 0), 0u) << script.texts[0];
        } else {
            EXPECT_EQ(script.titles.back(), "Install Vantrel");
            EXPECT_TRUE(fs::exists(disk / "A" / "B" / "VNTRLDOS.EXE"));
        }
    }
    EXPECT_FALSE(fs::exists(disk / "VNTRL"));
}

// A path of 8-character names: "C:\\AAAAAAAA\\BBBBBBBB..." of at least that
// many characters.
std::string LongPath(size_t length) {
    std::string path = "C:";
    for (char c = 'A'; path.size() < length; c = c == 'Z' ? 'A' : char(c + 1)) path += "\\" + std::string(8, c);
    return path;
}

// Everything under the disk's root, as paths relative to it.
std::vector<std::string> DiskTree(const fs::path& disk) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(disk)) out.push_back(e.path().lexically_relative(disk).string());
    std::sort(out.begin(), out.end());
    return out;
}

// Paths DOS cannot name, or whose files it cannot name, are refused with the
// directory box before anything is made or copied.
TEST_F(Installing, AFolderDosCannotNameIsRefusedBeforeAnythingIsMade) {
    const char* const directoryBox = "There was an error trying to create the directory";
    const std::string longest = "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFG\\X";
    const std::string tooLong = longest + "Y";
    ASSERT_EQ(longest.size(), size_t(InstallFolderLongest));
    const struct {
        std::string path;
        const char* text;   // the start of the refusal, or null: installed
    } cases[] = {
        {"C:\\GA*M?E", directoryBox},
        {"C:\\GAME?", directoryBox},
        {"C:\\A|B", directoryBox},
        {"C:\\A<B>", directoryBox},
        {"C:\\A\"B", directoryBox},
        {"C:\\A+B=C", directoryBox},
        {"C:\\A;B,C", directoryBox},
        {"C:\\A[B]", directoryBox},
        {"C:\\A:B", directoryBox},
        {"C:\\A/B", directoryBox},
        {"C:\\MY GAME", directoryBox},
        {"C:\\TAB\tX", directoryBox},
        {"C:\\A.B.C", directoryBox},
        {"C:\\AB.CDEF", directoryBox},     // an extension of 4
        {"C:\\.GAME", directoryBox},       // no name before the dot
        {"C:\\GAME.", directoryBox},
        {"C:\\A\\\\B", directoryBox},        // an empty name inside
        {LongPath(245), directoryBox},   // its files' names would not fit the INI writer's path
        {LongPath(100), directoryBox},
        {tooLong, directoryBox},
        {LongPath(300).substr(0, 255), directoryBox},   // as long as the field holds
        {longest, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        fs::remove_all(disk);
        fs::create_directories(disk);
        script = Script{};
        Install(c.path.c_str(), SizeSmall);
        EXPECT_EQ(Run(), 0);
        ASSERT_FALSE(script.titles.empty());
        if (c.text) {
            EXPECT_EQ(script.titles, (std::vector<std::string>{"Error Installing Vantrel"}));
            EXPECT_EQ(script.texts[0].rfind(c.text, 0), 0u) << script.texts[0];
            EXPECT_EQ(DiskTree(disk), std::vector<std::string>{});
            EXPECT_EQ(::Setup.installed, 0);
        } else {
            EXPECT_EQ(script.titles.back(), "Install Vantrel");
            fs::path folder = disk;
            for (size_t at = 3; at < c.path.size();) {
                const size_t end = std::min(c.path.find('\\', at), c.path.size());
                folder /= c.path.substr(at, end - at);
                at = end + 1;
            }
            EXPECT_TRUE(fs::exists(folder / "VNTRLDOS.EXE"));
            EXPECT_EQ(IniValue(Dos(folder, "VNTRLRUN.INI"), "Save games"), c.path);
        }
    }
}

// "." and ".." are worked out as DOS does (".." at the root stays there) and
// the folder is recorded as DOS names it, where the files went.
TEST_F(Installing, TheFolderIsRecordedAsInstalled) {
    const struct {
        const char* typed;
        const char* recorded;
        const char* folder;   // under the disk's root
    } cases[] = {
        {"C:\\..\\..\\X", "C:\\X", "X"},
        {"c:\\games\\.\\vntrl\\", "C:\\GAMES\\VNTRL", "GAMES/VNTRL"},
        {"C:\\A\\B\\..\\..\\C\\..\\VNTRL", "C:\\VNTRL", "VNTRL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fs::remove_all(disk);
        fs::create_directories(disk);
        script = Script{};
        Install(c.typed, SizeSmall);
        EXPECT_EQ(Run(), 0);
        ASSERT_FALSE(script.titles.empty());
        EXPECT_EQ(script.titles.back(), "Install Vantrel");
        const fs::path folder = disk / c.folder;
        EXPECT_TRUE(fs::exists(folder / "VNTRLDOS.EXE"));
        EXPECT_EQ(IniValue(Dos(folder, "VNTRLRUN.INI"), "Save games"), c.recorded);
        EXPECT_EQ(IniValue(Dos(folder, "INSTALL.INI"), "Install path"), c.recorded);
        EXPECT_STREQ(::Setup.installPath, c.recorded);
    }
    // Nothing else was made: the last case's disk holds its one folder.
    EXPECT_EQ(DiskTree(disk).front(), "VNTRL");
}

TEST(SetupPaths, TheFolderAsDosNamesIt) {
    const struct {
        const char* typed;
        const char* folder;   // null: refused
    } cases[] = {
        {"C:\\VNTRL", "C:\\VNTRL"},
        {"c:\\vntrl\\", "C:\\VNTRL"},
        {"C:\\", "C:\\"},
        {"C:\\..", "C:\\"},
        {"C:\\.\\A\\.", "C:\\A"},
        {"C:\\A\\..\\..\\B", "C:\\B"},
        {"C:\\GAME.V1\\X", "C:\\GAME.V1\\X"},
        {"\\\\server\\share\\..\\..\\X", "\\\\SERVER\\SHARE\\X"},
        {"\\\\server", nullptr},
        {"C:VNTRL", nullptr},
        {"\\VNTRL", nullptr},
        {"", nullptr},
        {"C:\\\x01", nullptr},
        {"C:\\\x7f", nullptr},
        {"C:\\A\\\\", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        char out[SetupPathSize] = "unchanged";
        EXPECT_EQ(InstallPathNormal(c.typed, out, sizeof out), c.folder ? 1 : 0);
        if (c.folder) { EXPECT_STREQ(out, c.folder); }
    }
    char small[4];
    EXPECT_EQ(InstallPathNormal("C:\\VNTRL", small, sizeof small), 0);
}

// The game's INI and the setup's are the installation: one that cannot be
// written makes the installation fail, and the player is told so.
TEST_F(Installing, AnIniFileThatCannotBeWrittenFailsTheInstallation) {
    // The CD without its VNTRLRUN.INI: the copy skips it at the player's OK,
    // and no INI of the game is there to take the installation's keys.
    fs::rename(cd / "VNTRLRUN.INI", root / "VNTRLRUN.INI");
    Install("C:\\VNTRL", SizeSmall);
    Check([] {
        EXPECT_EQ(::Setup.installed, 0);
        EXPECT_EQ(::Setup.cdMode, 1);
        EXPECT_TRUE(WnIsShown(Installer.dialog));   // the dialog stays open
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(script.titles, (std::vector<std::string>{"Vantrel file error", "Error Installing Vantrel"}));
    ASSERT_EQ(script.texts.size(), 2u);
    EXPECT_NE(script.texts[1].find("could not be written to VNTRLRUN.INI"), std::string::npos) << script.texts[1];
    fs::rename(root / "VNTRLRUN.INI", cd / "VNTRLRUN.INI");

    // The same size again: only "Resolution" is written, into an INI that
    // is gone once the dialog has read it (a folder of its name stands there).
    fs::remove_all(disk / "VNTRL");
    script = Script{};
    Preinstall("Medium", std::string(MediumBytes, 'm'), "800x600");
    Install("C:\\VNTRL", SizeMedium, 640, 480);
    script.steps.insert(script.steps.begin() + 3, [this] {   // once the dialog stands
        fs::remove(Installed("VNTRLRUN.INI"));
        fs::create_directories(disk / "VNTRL" / "VNTRLRUN.INI");
        return true;
    });
    EXPECT_EQ(Run(100, true), 0);
    EXPECT_EQ(script.titles, (std::vector<std::string>{"Error Installing Vantrel"}));
    ASSERT_FALSE(script.texts.empty());
    EXPECT_NE(script.texts[0].find("could not be written to VNTRLRUN.INI"), std::string::npos) << script.texts[0];
}

// A refusal for space takes away the folders the attempt made, and only
// those.
TEST_F(Installing, ARefusalForSpaceLeavesTheDiskAsItWas) {
    fs::create_directories(disk / "GAMES");
    WriteFile(disk / "GAMES" / "OTHER.TXT", "another program's file");
    for (const char* path : {"C:\\VNTRL", "C:\\GAMES\\NEW\\VNTRL", "C:\\GAMES"}) {
        SCOPED_TRACE(path);
        script = Script{};
        Install(path, SizeFull);   // 5 MB needed, 1 MB free
        EXPECT_EQ(Run(1), 0);
        EXPECT_EQ(script.titles, (std::vector<std::string>{"Error Installing Vantrel"}));
        ASSERT_FALSE(script.texts.empty());
        EXPECT_NE(script.texts[0].find("doesn't have enough free hard disk space"), std::string::npos);
        EXPECT_EQ(DiskTree(disk), (std::vector<std::string>{"GAMES", "GAMES/OTHER.TXT"}));
    }
}

// A disk too small for what the installation writes (the host's own limit
// on a file's length): the file that does not fit, a program or an INI
// file, is named in a box, and the installation is never called complete.
TEST_F(Installing, ADiskTooSmallIsReportedAndTheInstallationNeverCalledComplete) {
    const uint64_t gameIni = fs::file_size(cd / "VNTRLRUN.INI");
    const struct {
        const char* what;
        bool installed;         // Medium installed: the same size writes only the resolution
        uint64_t limit;         // 0: 10 bytes short of the installed game INI
        const char* title;
        const char* named;      // in the box's text
    } cases[] = {
        {"a program", false, 10, "Vantrel file error", "The file VNTRLDOS.EXE could not be written"},
        {"the game's INI keys", false, gameIni + 4, "Error Installing Vantrel", "could not be written to VNTRLRUN.INI"},
        {"the resolution alone", true, 0, "Error Installing Vantrel", "could not be written to VNTRLRUN.INI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(disk / "VNTRL");
        script = Script{};
        std::string before;
        uint64_t limit = c.limit;
        if (c.installed) {
            Preinstall("Medium", std::string(MediumBytes, 'm'), "800x600");
            before = ReadFile(Installed("VNTRLRUN.INI"));
            limit = before.size() - 10;
        } else {
            for (const std::string& name : Programs) ASSERT_LE(fs::file_size(cd / name), gameIni) << name;
        }
        Install("C:\\VNTRL", c.installed ? SizeMedium : SizeSmall, 640, 480);
        {
            FileSizeLimit full(limit);
            EXPECT_EQ(Run(100, c.installed), 0);
        }
        EXPECT_EQ(script.titles, (std::vector<std::string>{c.title}));
        ASSERT_FALSE(script.texts.empty());
        EXPECT_NE(script.texts[0].find(c.named), std::string::npos) << script.texts[0];
        EXPECT_EQ(::Setup.installed, c.installed ? 1 : 0);
        if (c.installed) {
            EXPECT_EQ(ReadFile(Installed("VNTRLRUN.INI")), before) << "the settings as they were";
        } else {
            EXPECT_NE(IniValue(Installed("VNTRLRUN.INI"), "Installation"), "Small");
            EXPECT_FALSE(fs::exists(Installed("VNTRLDOS.EXE")) && fs::file_size(Installed("VNTRLDOS.EXE")) <= 10)
                << "no program left cut short";
        }
    }
}

// Only a hard disk takes an installation: the programs' own folder (which
// the PC keeps for starting them, no drive), the CD and a letter no disk
// answers to are refused with the directory box, and nothing is made.
TEST_F(Installing, OnlyAHardDiskTakesTheInstallation) {
    const fs::path programs = root / "programs";
    fs::create_directories(programs);
    WriteFile(programs / "VNTRL.000", "the host's own resource file");
    for (const char* path : {"Z:\\ZZTEST", "Z:\\", "D:\\", "D:\\VNTRL", "Q:\\VNTRL"}) {
        SCOPED_TRACE(path);
        script = Script{};
        script.steps.push_back([programs] {
            PcSetProgramFolder(programs.c_str());
            return true;
        });
        Install(path, SizeMedium);
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(script.titles, (std::vector<std::string>{"Error Installing Vantrel"}));
        ASSERT_FALSE(script.texts.empty());
        EXPECT_EQ(script.texts[0].rfind("There was an error trying to create the directory", 0), 0u)
            << script.texts[0];
        EXPECT_EQ(DiskTree(programs), (std::vector<std::string>{"VNTRL.000"}));
        EXPECT_EQ(ReadFile(programs / "VNTRL.000"), "the host's own resource file");
        EXPECT_EQ(DiskTree(disk), std::vector<std::string>{});
    }
}

// A request to end while the "not enough space" box is up: the folders
// this attempt made go, as they go when the box is answered.
TEST_F(Installing, ARequestToEndAtTheSpaceBoxTakesAwayTheFoldersItMade) {
    script.endAtBox = 1;
    script.mayEndEarly = true;
    mayExit = true;
    Install("C:\\NEW\\SUB", SizeFull);   // 5 MB needed, 1 MB free
    Run(1);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(exitStatus, 0);
    ASSERT_FALSE(script.texts.empty());
    EXPECT_NE(script.texts[0].find("doesn't have enough free hard disk space"), std::string::npos);
    EXPECT_EQ(DiskTree(disk), std::vector<std::string>{});
}

// In installed mode the path field is greyed: a click on it leaves Tab, Esc
// and Enter with the dialog.
TEST_F(Installing, AClickOnTheGreyedPathFieldLeavesTheKeysWithTheDialog) {
    Preinstall("Medium", std::string(MediumBytes, 'm'));
    std::vector<int> focus;
    WaitMenu();
    Type("i");
    script.steps.push_back([] { return Installer.dialog && WnIsShown(Installer.dialog) && !DlgIsOpen(); });
    Check([] {
        Window* field = Installer.pathField;
        ASSERT_NE(field, nullptr);
        EXPECT_NE(WnGetWord(field, TeWordStyle) & TeStyleReadOnly, 0);
        int32_t x = (field->rect.x1 + field->rect.x2) / 2, y = (field->rect.y1 + field->rect.y2) / 2;
        WnToScreenPoint(field->parent, &x, &y);
        // The PC's mouse counts motion, and the edge takes its first two
        // reports as where the counts start: the pointer is then pushed into
        // the screen's corner and moved from there onto the field.
        for (int i = 0; i <= 2; i++) HlMouseMove(i, 0);
        HlMouseMove(-4000, -4000);
        HlClick(1, x - 4000, y - 4000);
    });
    auto settle = [this] {
        auto passes = std::make_shared<int>(0);
        script.steps.push_back([passes] { return ++*passes > 10; });
    };
    settle();
    Check([&] {
        EXPECT_EQ(WnGetFocus(), Installer.dialog);
        focus.push_back(Installer.focusedInstall);
    });
    Key(9);   // Tab
    settle();
    Check([&] { focus.push_back(Installer.focusedInstall); });
    Key(27);   // Esc: Back
    WaitMenu();
    EXPECT_EQ(Run(100, true), 0);
    EXPECT_EQ(focus, (std::vector<int>{1, 0}));
}

TEST(SetupPaths, ComponentsAndAbsolutePaths) {
    const struct {
        const char* path;
        int shortComponents, absolute;
    } cases[] = {
        {"C:\\VNTRL", 1, 1},        {"C:\\ABCDEFGH\\X", 1, 1}, {"C:\\ABCDEFGHI", 0, 1},
        {"C:\\A\\ABCDEFGHI", 0, 1}, {"\\\\server\\x", 1, 1},   {"\\VNTRL", 1, 0},
        {"VNTRL", 1, 0},            {"C:VNTRL", 1, 0},         {"", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathComponentsShort(c.path), c.shortComponents);
        EXPECT_EQ(PathIsAbsolute(c.path), c.absolute);
    }
}

TEST_F(Installing, AMissingSourceIsSkippedOnOkAndEndsTheCopyOnCancel) {
    fs::remove(cd / "KRELDSK.EXE");
    const struct {
        int answer;
        bool readmeCopied;
    } cases[] = {{1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        fs::remove_all(disk / "VNTRL");
        script = Script{};
        script.answers = {c.answer};
        Install("C:\\VNTRL", SizeMedium);
        EXPECT_EQ(Run(), 0);
        ASSERT_FALSE(script.titles.empty());
        EXPECT_EQ(script.titles[0], "Vantrel file error");
        EXPECT_TRUE(fs::exists(Installed("QUAVR.EXE")));
        EXPECT_FALSE(fs::exists(Installed("KRELDSK.EXE")));
        EXPECT_EQ(fs::exists(Installed("README.TXT")), c.readmeCopied);
        // The installation still completes, as it always has.
        EXPECT_EQ(IniValue(Installed("VNTRLRUN.INI"), "Installation"), "Medium");
        EXPECT_EQ(script.titles.back(), "Install Vantrel");
    }
}

TEST_F(Installing, ADestinationThatCannotBeOpenedIsReportedAndLeavesTheInstallationAsItWas) {
    Preinstall("Small", "");
    fs::remove(Installed("VNTRL.000"));
    fs::remove(Installed("README.TXT"));
    fs::create_directories(Installed("README.TXT"));   // no file can be made there
    Install("C:\\VNTRL", SizeMedium);
    EXPECT_EQ(Run(100, true), 0);
    ASSERT_EQ(script.titles.size(), 1u) << script.titles.back();
    EXPECT_EQ(script.titles[0], "Vantrel file error");
    EXPECT_NE(script.texts[0].find("README.TXT could not be written"), std::string::npos);
    EXPECT_EQ(IniValue(Installed("VNTRLRUN.INI"), "Installation"), "Small");
    EXPECT_FALSE(fs::exists(Installed("VNTRL.000")));   // the copy stopped before the data
}

TEST_F(Installing, AFailedWriteDeletesThePartialFileAndLeavesTheInstallationAsItWas) {
    Preinstall("Small", "");
    fs::remove(Installed("VNTRL.000"));
    // The host refuses files above 2 MB while the setup runs: Medium's 3 MB
    // cannot be written whole.
    Install("C:\\VNTRL", SizeMedium);
    int result = -1;
    {
        FileSizeLimit full(2u << 20);
        result = Run(100, true);
    }
    EXPECT_EQ(result, 0);
    ASSERT_EQ(script.titles.size(), 1u) << script.titles.back();
    EXPECT_EQ(script.titles[0], "Vantrel file error");
    EXPECT_NE(script.texts[0].find("VNTRL.000 could not be written"), std::string::npos);
    EXPECT_FALSE(fs::exists(Installed("VNTRL.000")));
    EXPECT_EQ(IniValue(Installed("VNTRLRUN.INI"), "Installation"), "Small");
}

// The copy brings the CD's VNTRLRUN.INI (and, run from the CD, its
// INSTALL.INI) over the installed ones before it fails: the installation
// keeps its own settings, not the CD's defaults.
TEST_F(Installing, AFailedCopyLeavesTheInstalledIniFilesAsTheyWere) {
    installFolder = "VANTREL";
    const struct {
        bool fromDisk;
        const char* blocked;   // a folder where the copy wants this file, or null
        bool limitWrites;      // the host refuses files above 2 MB: Medium's data fails
        const char* failed;
    } cases[] = {
        {true, "README.TXT", false, "README.TXT"},
        {true, nullptr, true, "VNTRL.000"},
        {false, "DOS4GW.EXE", false, "DOS4GW.EXE"},   // after INSTALL.INI
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failed);
        fs::remove_all(disk / installFolder);
        script = Script{};
        Preinstall("Small", "");
        fs::remove(Installed("VNTRL.000"));
        WriteFile(Installed("VNTRLRUN.INI"),
                  "CD Path = D:\\VNTRL.000\r\nResource file = VNTRL.000\r\nHeap size = 16384\r\n"
                  "Save games = C:\\VANTREL\nInstallation = Small\nResolution = 800x600\n");
        WriteFile(Installed("INSTALL.INI"), "CD Path = D:\\VNTRL.000\r\nResource file = VNTRL.000\r\n"
                                            "Heap size = 16384\r\nInstall path = C:\\VANTREL\n");
        const std::string run = ReadFile(Installed("VNTRLRUN.INI")), ins = ReadFile(Installed("INSTALL.INI"));
        if (c.blocked) {
            fs::remove(Installed(c.blocked));
            fs::create_directories(Installed(c.blocked));   // no file can be made there
        }
        Install("C:\\VANTREL", SizeMedium, 640, 480);
        int result = -1;
        {
            FileSizeLimit full(c.limitWrites ? 2u << 20 : RLIM_INFINITY);
            result = Run(100, c.fromDisk);
        }
        EXPECT_EQ(result, 0);
        ASSERT_EQ(script.titles.size(), 1u) << script.titles.back();
        EXPECT_EQ(script.titles[0], "Vantrel file error");
        EXPECT_NE(script.texts[0].find(std::string(c.failed) + " could not be written"), std::string::npos);
        EXPECT_EQ(ReadFile(Installed("VNTRLRUN.INI")), run);
        EXPECT_EQ(ReadFile(Installed("INSTALL.INI")), ins);
    }
}

// A request to end (SIGTERM, SIGINT) while the copy runs: the file in
// progress is finished, the copy stops there and the program ends with
// status 0, the installation not recorded as complete: the installed INI
// files are as they were (none says the new size), so the next run copies
// again. When finishing fails (the CD's file cut short, so the read's
// Retry/Cancel box comes up and the program ends at its first pump; a write
// the disk refuses), the part-written file goes and the installation stays
// as it was. No file is ever left part-written.
TEST_F(Installing, ARequestToEndDuringTheCopyLeavesNoFilePartWritten) {
    enum Outcome { Finished, Failed };
    const struct {
        const char* label;
        bool installed;         // Small installed before: the setup runs from the disk
        const char* file;       // the file being copied when the request comes
        bool midway;            // half of it copied, else nothing of it yet
        bool cutSource;         // the CD's file ends where the copy stands
        bool limitWrites;       // the host refuses files above 2 MB
        Outcome outcome;
        const char* notCopied;  // a later file of the list the stopped copy leaves out
    } cases[] = {
        {"the data, midway", false, "VNTRL.000", true, false, false, Finished, "VNTRLINS.EXE"},
        {"an installed file, just opened", true, "README.TXT", false, false, false, Finished, "VNTRL.000"},
        {"the first file, just opened", false, "VNTRLDOS.EXE", false, false, false, Finished, "VNTRLRUN.INI"},
        {"the data, its source cut short", false, "VNTRL.000", true, true, false, Failed, "VNTRLINS.EXE"},
        {"the data, the disk refusing it", true, "VNTRL.000", true, false, true, Failed, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(disk / "VNTRL");
        WriteFile(cd / "MEDIUM.000", std::string(MediumBytes, 'm'));
        script = Script{};
        script.mayEndEarly = true;
        mayExit = true;
        std::string installedIni;
        if (c.installed) {
            Preinstall("Small", "");
            fs::remove(Installed("VNTRL.000"));
            WriteFile(Installed("README.TXT"), "The readme as installed before.\r\n");
            installedIni = ReadFile(Installed("VNTRLRUN.INI"));
        }
        const std::string file = c.file;
        const std::string source = file == "VNTRL.000" ? "MEDIUM.000" : file;
        const fs::path sourcePath = cd / source;
        const uint32_t length = uint32_t(fs::file_size(sourcePath));
        const bool midway = c.midway, cut = c.cutSource;
        auto requested = std::make_shared<bool>(false);
        Install("C:\\VNTRL", SizeMedium);
        // Before the step that waits for the end of Install.
        script.steps.insert(script.steps.end() - 1, [file, length, midway, cut, sourcePath, requested] {
            if (!Installer.progress || !Installer.source || Installer.pair < 1) return false;
            if (Installer.pairs[Installer.pair - 1].destination != file) return false;
            if (midway ? Installer.bytesLeft > length / 2 || Installer.bytesLeft == 0 : Installer.bytesLeft != length)
                return false;
            if (cut) fs::resize_file(sourcePath, length - Installer.bytesLeft);
            HlRequestTermination();
            *requested = true;
            return true;
        });
        {
            FileSizeLimit full(c.limitWrites ? 2u << 20 : RLIM_INFINITY);
            Run(100, c.installed);
        }
        ASSERT_TRUE(*requested) << "the request never came";
        EXPECT_EQ(exited, 1) << "the setup ends through the run-time's exit";
        EXPECT_EQ(exitStatus, 0);
        if (c.outcome == Finished) {
            EXPECT_EQ(ReadFile(Installed(c.file)), ReadFile(sourcePath)) << "the file in progress is whole";
        } else {
            EXPECT_FALSE(fs::exists(Installed(c.file))) << "the part-written file is gone";
        }
        for (const std::string& name : Programs) {
            if (name == "VNTRLRUN.INI" || !fs::exists(Installed(name.c_str()))) continue;
            EXPECT_EQ(ReadFile(Installed(name.c_str())), ReadFile(cd / name)) << name << " is whole";
        }
        // The copy stopped after the file in progress.
        if (c.notCopied) { EXPECT_FALSE(fs::exists(Installed(c.notCopied))); }
        // Stopped or failed, the installation is not recorded: the installed
        // settings are as they were, and a first installation's INI (the
        // CD's copy) names no size.
        if (c.installed) {
            EXPECT_EQ(ReadFile(Installed("VNTRLRUN.INI")), installedIni);
        } else {
            EXPECT_EQ(IniValue(Installed("VNTRLRUN.INI"), "Installation"), "");
        }
        EXPECT_TRUE(script.titles.empty()) << "no box once the player asked to end: " << script.titles.front();
    }
}

// A first installation that does not complete takes away the setup's own
// files it wrote (INSTALL.BAT, VNTRLINS.EXE, INSTALL.INI, DOS4GW.EXE), so
// that no setup is left in the folder without its INI file: stopped by a
// request to end as each file of the list opens (that file is the last it
// copies), failing to write INSTALL.INI on a full disk, or ended at the box
// of a file missing from the CD. Files of those names the player had before
// are back byte for byte (an INSTALL.INI too long to be kept in memory too),
// nothing is left under another name, and nothing records the installation.
// Stopped as its last file opens, it completes: the setup is there with its
// INI, and the player's files it replaced are gone.
TEST_F(Installing, AFirstInstallationThatDoesNotCompleteLeavesNoSetupWithoutItsIni) {
    enum How { StopAt, DiskFull, EndAtMissingFileBox };
    const char* const HowNames[] = {"stopped as it opens", "the disk full at", "ended at the missing"};
    struct Case {
        How how;
        std::string file;   // the file that opens as it stops, does not fit, or is missing
        bool playerFiles;   // the folder held files of the setup's names before
    };
    std::vector<Case> cases;
    for (const std::string& name : Programs) cases.push_back({StopAt, name, false});
    for (bool player : {false, true}) {
        for (const std::string& name : FirstOnly) cases.push_back({StopAt, name, player});
        cases.push_back({DiskFull, "INSTALL.INI", player});
        cases.push_back({EndAtMissingFileBox, "DOS4GW.EXE", player});
    }
    // The CD's INSTALL.INI, and one that a disk taking 1 KB a file cannot
    // hold (every file before it in the list is shorter).
    const std::string cdIni = ReadFile(cd / "INSTALL.INI"), extender = ReadFile(cd / "DOS4GW.EXE");
    std::string longIni = cdIni;
    while (longIni.size() < 4096) longIni += "Padding = " + std::string(60, 'p') + "\r\n";
    std::map<std::string, std::string> own;
    for (const std::string& name : FirstOnly) own[name] = "the player's own " + name + "\r\n";
    own["INSTALL.INI"] = cdIni + "Install path = C:\\VNTRL\r\n";
    while (own["INSTALL.INI"].size() < 20000) own["INSTALL.INI"] += "Note = " + std::string(60, 'n') + "\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(HowNames[c.how]) + " " + c.file + (c.playerFiles ? ", the player's files there" : ""));
        fs::remove_all(disk / "VNTRL");
        WriteFile(cd / "INSTALL.INI", c.how == DiskFull ? longIni : cdIni);
        if (c.how == EndAtMissingFileBox) fs::remove(cd / c.file);
        else WriteFile(cd / "DOS4GW.EXE", extender);
        if (c.playerFiles) {
            fs::create_directories(disk / "VNTRL");
            for (const auto& [name, bytes] : own) WriteFile(Installed(name.c_str()), bytes);
        }
        script = Script{};
        script.mayEndEarly = true;
        mayExit = true;
        script.endAtBox = c.how == EndAtMissingFileBox ? 1 : 0;
        Install("C:\\VNTRL", SizeSmall);
        auto requested = std::make_shared<bool>(c.how != StopAt);
        if (c.how == StopAt) {
            const std::string file = c.file;
            const uint32_t length = uint32_t(fs::file_size(cd / file));
            // Before the step that waits for the end of Install.
            script.steps.insert(script.steps.end() - 1, [file, length, requested] {
                if (!Installer.progress || !Installer.source || Installer.pair < 1) return false;
                if (Installer.pairs[Installer.pair - 1].destination != file || Installer.bytesLeft != length)
                    return false;
                HlRequestTermination();
                *requested = true;
                return true;
            });
        }
        {
            FileSizeLimit full(c.how == DiskFull ? 1024 : RLIM_INFINITY);
            Run();
        }
        ASSERT_TRUE(*requested) << "the request never came";
        if (c.how == DiskFull) {
            ASSERT_FALSE(script.texts.empty());
            EXPECT_NE(script.texts[0].find("INSTALL.INI could not be written"), std::string::npos) << script.texts[0];
        }
        const bool complete = c.how == StopAt && c.file == FirstOnly.back();
        EXPECT_EQ(IniValue(Installed("VNTRLRUN.INI"), "Installation"), complete ? "Small" : "");
        for (const std::string& name : FirstOnly) {
            if (complete) {
                if (name != "INSTALL.INI")
                    EXPECT_EQ(ReadFile(Installed(name.c_str())), ReadFile(cd / name)) << name;
            } else if (c.playerFiles) {
                EXPECT_TRUE(ReadFile(Installed(name.c_str())) == own[name]) << name << " is not the player's";
            } else {
                EXPECT_FALSE(fs::exists(Installed(name.c_str()))) << name << " left by an installation not complete";
            }
        }
        if (complete) { EXPECT_EQ(IniValue(Installed("INSTALL.INI"), "Install path"), "C:\\VNTRL"); }
        std::error_code error;
        for (const auto& e : fs::directory_iterator(disk / "VNTRL", error))
            EXPECT_EQ(e.path().filename().string().find('~'), std::string::npos)
                << "left under another name: " << e.path().filename();
    }
}

// A file under the name the player's setup would wait under (left by a
// program ended outright): the copy stops at the setup, saying which file,
// and neither file changes.
TEST_F(Installing, AnAsideNameTakenStopsTheCopyAndChangesNeitherFile) {
    fs::create_directories(disk / "VNTRL");
    WriteFile(Installed("VNTRLINS.EXE"), "the player's VNTRLINS.EXE\r\n");
    WriteFile(disk / "VNTRL" / "VNTRLINS.EX~", "the player's VNTRLINS.EX~\r\n");
    Install("C:\\VNTRL", SizeSmall);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(script.titles, (std::vector<std::string>{"Vantrel file error"}));
    ASSERT_FALSE(script.texts.empty());
    EXPECT_NE(script.texts[0].find("VNTRLINS.EXE could not be written"), std::string::npos) << script.texts[0];
    EXPECT_EQ(ReadFile(Installed("VNTRLINS.EXE")), "the player's VNTRLINS.EXE\r\n");
    EXPECT_EQ(ReadFile(disk / "VNTRL" / "VNTRLINS.EX~"), "the player's VNTRLINS.EX~\r\n");
    EXPECT_FALSE(fs::exists(Installed("INSTALL.BAT")));
    EXPECT_EQ(::Setup.installed, 0);
}

TEST(SetupModes, TenBiosModesGiveTheFirstEightSortedWithTheLargeOnesDisabled) {
    // height << 16 | width, in the BIOS's order.
    const uint32_t list[] = {10,
                             768u << 16 | 1024, 480u << 16 | 640, 1200u << 16 | 1600, 200u << 16 | 320,
                             600u << 16 | 800,  1024u << 16 | 1280, 400u << 16 | 640, 864u << 16 | 1152,
                             960u << 16 | 1280, 350u << 16 | 640};
    InstallerReset();
    ASSERT_EQ(InstallModesFromList(list), 8);
    const struct {
        int width, height, usable;
    } rows[] = {{320, 200, 0}, {640, 350, 0}, {640, 400, 0}, {640, 480, 1},
                {800, 600, 1}, {1024, 768, 1}, {1152, 864, 0}, {1280, 960, 0}};
    for (int j = 0; j < 8; j++) {
        SCOPED_TRACE(j);
        EXPECT_EQ(Installer.modes[j].width, rows[j].width);
        EXPECT_EQ(Installer.modes[j].height, rows[j].height);
        EXPECT_EQ(Installer.modes[j].id, 200 + j);
        EXPECT_EQ(InstallModeUsable(rows[j].width, rows[j].height), rows[j].usable);
    }
    EXPECT_EQ(InstallModesFromList(nullptr), 0);
}

}  // namespace
}  // namespace setuptest
