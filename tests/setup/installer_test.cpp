// The installer on the simulated PC's disks: what each size copies, the
// INI files it writes, the space test, the path checks and copy errors.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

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
        {"D:\\", "The path you have chosen is the directory Vantrel is installed from"},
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
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    limit.rlim_cur = 2u << 20;
    Install("C:\\VNTRL", SizeMedium);
    setrlimit(RLIMIT_FSIZE, &limit);
    const int result = Run(100, true);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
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
        struct rlimit saved;
        getrlimit(RLIMIT_FSIZE, &saved);
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = saved;
        limit.rlim_cur = 2u << 20;
        Install("C:\\VANTREL", SizeMedium, 640, 480);
        if (c.limitWrites) setrlimit(RLIMIT_FSIZE, &limit);
        const int result = Run(100, c.fromDisk);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(result, 0);
        ASSERT_EQ(script.titles.size(), 1u) << script.titles.back();
        EXPECT_EQ(script.titles[0], "Vantrel file error");
        EXPECT_NE(script.texts[0].find(std::string(c.failed) + " could not be written"), std::string::npos);
        EXPECT_EQ(ReadFile(Installed("VNTRLRUN.INI")), run);
        EXPECT_EQ(ReadFile(Installed("INSTALL.INI")), ins);
    }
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
