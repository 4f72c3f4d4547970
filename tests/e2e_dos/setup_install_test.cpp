// The DOS setup end to end on the headless simulated PC, from the CD folder
// the build writes: the menu moved with the arrow keys, the readme shown,
// Medium installed into an empty C:\VNTRL with every file and both INI files
// checked; then the DOS game started from the install folder with its INI
// plays a year; then the installed setup reinstalls as Small; then a disk
// too small refuses Full with nothing lost. A second test installs Small and
// loads one of the CD's scenarios in the installed game. A third stops a
// Medium installation by a request to end as the data file is finished,
// copies it again in the next run and is refused when the disk cannot take
// the INI file; a fourth stops or fails first installations at each of the
// setup's own files and starts the setup left on the disk, if any; a fifth
// finds the programs' own folder no disk to install to. Frames are written
// as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dos/system.h"
#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/text_entry.h"
#include "platform/windows/window.h"
#include "setup/installer.h"
#include "setup/setup.h"
#include "shell/front_end/front_end.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_dialog.h"
#include "sim/scenario/scenario_state.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e_dos/dos_player.h"
#include "tests/file_bytes.h"
#include "tests/file_size_limit.h"
#include "tests/setup/setup_script.h"
#include "tests/xfsz_child.h"
#include "view/map_view.h"

namespace {

namespace fs = std::filesystem;
const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";
const std::string Pictures = std::string(VNTRL_BINARY_DIR) + "/e2e-pictures";
const fs::path Disk = fs::path(VNTRL_BINARY_DIR) / "setup-e2e-disk";
// The scenario test's own disk: ctest may run both tests at once.
const fs::path ScenarioDisk = fs::path(VNTRL_BINARY_DIR) / "setup-e2e-scenario-disk";

std::string ReadFile(const fs::path& path) {
    return FileBytes(path.string());
}

// A file as DOS finds it: the name matched whatever its case (the INI
// writer's copy comes back in lower case).
fs::path Dos(const fs::path& path) {
    std::error_code error;
    std::string wanted = path.filename().string();
    for (char& c : wanted) c = char(std::toupper(uint8_t(c)));
    for (const auto& e : fs::directory_iterator(path.parent_path(), error)) {
        std::string name = e.path().filename().string();
        for (char& c : name) c = char(std::toupper(uint8_t(c)));
        if (name == wanted) return e.path();
    }
    return path;
}

std::string IniValue(const fs::path& path, const std::string& key) {
    std::ifstream in(Dos(path), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(key, 0) != 0 || line.find('=') == std::string::npos) continue;
        std::string value = line.substr(line.find('=') + 1);
        while (!value.empty() && value.front() == ' ') value.erase(value.begin());
        return value;
    }
    return "";
}

std::vector<uint8_t> Frame(int* width, int* height) { return DosFrame(width, height); }

int Colours(const std::vector<uint8_t>& frame) {
    std::vector<int> seen(256, 0);
    for (uint8_t c : frame) seen[c] = 1;
    int n = 0;
    for (int s : seen) n += s;
    return n;
}

setuptest::Script player;

std::function<bool()> Press(int vk) {
    return [vk] {
        HlPressKey(vk);
        return true;
    };
}
std::function<bool()> TypeText(const char* text) {
    return [text] {
        HlType(text);
        return true;
    };
}
std::function<bool()> Wait(std::function<bool()> condition) { return condition; }
std::function<bool()> Settle(int passes) {
    auto n = std::make_shared<int>(0);
    return [n, passes] { return ++*n > passes; };
}
std::function<bool()> Picture(const char* name) {
    return [name] {
        int w = 0, h = 0;
        const std::vector<uint8_t> frame = Frame(&w, &h);
        WritePng(Pictures + "/" + name, frame, w, h);
        EXPECT_GE(Colours(frame), 8) << name;
        return true;
    };
}
void AddInstall(const char* path, int size, const char* picture) {
    player.steps.push_back(Wait([] { return WnIsShown(::Setup.menu); }));
    player.steps.push_back(TypeText("i"));
    player.steps.push_back(Wait([] { return Installer.dialog && WnIsShown(Installer.dialog); }));
    player.steps.push_back(Settle(5));
    if (picture) player.steps.push_back(Picture(picture));
    auto before = std::make_shared<int>(0);
    player.steps.push_back([path, size, before] {
        WnSendMessage(Installer.pathField, Installer.pathField, MsgTeSetText, reinterpret_cast<intptr_t>(path), 0);
        SizeRadioPick(Installer.dialog, 100 + size);
        *before = ::Setup.boxes;
        HlPressKey(13);   // Enter: Install has the focus
        return true;
    });
    // Done once the sound set-up's lines have left the PC's text screen too.
    player.steps.push_back(Wait([before] {
        return ::Setup.boxes > *before && !DlgIsOpen() && !Installer.progress && PcVideoMode() != 3;
    }));
}

// Runs the setup with the player's script; SetupMain's result. A run that
// may end through the run-time's exit (a request to end) gives its status
// in `exitStatus` (-1: it returned).
int RunSetup(const char* program, const fs::path& disk = Disk, int* exitStatus = nullptr) {
    PcReset();
    PcMapDrive('D', (Bin + "/cd").c_str(), 1);
    PcMapDrive('C', disk.c_str(), 0);
    PcSetFreeSpace(3, 1ull << 30);
    SetupReset();
    AppSetApplication(SetupApplication());
    HlSetIdleHook(setuptest::ScriptIdle, &player);
    static char path[64];
    std::snprintf(path, sizeof path, "%s", program);
    static char ini[] = "INSTALL.INI";
    static char* argv[] = {path, ini, nullptr};
    static int result;
    result = -1;
    int status = 0;
    const int exited = HlRunTrapped([](void*) { result = DosMain(2, argv); }, nullptr, &status);
    HlSetIdleHook(nullptr, nullptr);
    AppSetApplication(nullptr);
    if (exitStatus) {
        *exitStatus = exited ? status : -1;
        return result;
    }
    EXPECT_EQ(exited, 0) << status;
    EXPECT_EQ(player.next, player.steps.size());
    return result;
}

// The game from the install folder: the front end passed, a year played at
// the fastest tempo, then F8 and "n".
struct Game {
    int phase = 0, idles = 0, gameIdles = 0, boxIdles = 0;
    uint8_t enteredMode = MenuModeNone;
    uint32_t startYear = 0;
};
Game game;

void GameIdle(void*) {
    HlAdvance(10);
    if (++game.idles > 400000) {
        ADD_FAILURE() << "the game is stuck in phase " << game.phase;
        HostExit(99);
    }
    switch (game.phase) {
    case 0:
        if (DosPassFrontEnd(game.idles, &game.enteredMode)) game.phase = 1;
        return;
    case 1:   // the game settles, then runs at its fastest tempo
        if (++game.gameIdles == 300) {
            game.startYear = GameYear;
            WnPostEvent(MainWindow, MainWindow, MsgMenuCommand, CmdDemonicallyFast, 0);
        }
        if (game.gameIdles > 300 && GameYear > game.startYear) {
            int w = 0, h = 0;
            const std::vector<uint8_t> frame = Frame(&w, &h);
            WritePng(Pictures + "/setup-installed-game.png", frame, w, h);
            EXPECT_GE(Colours(frame), 16);
            HlPressKey(0x77);
            game.phase = 2;
        }
        return;
    case 2:
        if (DlgIsOpen() && ++game.boxIdles == 20) {
            HlType("n");
            game.phase = 3;
        }
        return;
    default: return;
    }
}

// The installed game as its player starts it: the CD in D:, the hard disk
// `disk` as C:, from C:\VNTRL with the INI the setup wrote, `idle` playing.
DosRun PlayInstalledGame(const fs::path& disk, const fs::path& cd, void (*idle)(void*)) {
    PcReset();
    PcMapDrive('D', cd.c_str(), 1);
    PcMapDrive('C', disk.c_str(), 0);
    if (HostChangeDir("C:\\VNTRL") != 0) {
        ADD_FAILURE() << "no install folder on " << disk;
        return DosRun{};
    }
    const DosRun run = RunDosProgram("C:\\VNTRL\\VNTRLDOS.EXE", GameApplication(), idle, nullptr, {"VNTRLRUN.INI"});
    AppSetApplication(nullptr);
    return run;
}

TEST(DosSetup, InstallsMediumPlaysFromTheInstallFolderReinstallsSmallAndRefusesAFullDisk) {
    std::error_code error;
    if (fs::file_size(Bin + "/cd/MEDIUM.000", error) == 0 || error) GTEST_SKIP() << "no CD folder";
    fs::create_directories(Pictures, error);
    fs::remove_all(Disk, error);
    fs::create_directories(Disk);
    HlReset();
    const fs::path cd = Bin + "/cd", vntrl = Disk / "VNTRL";

    // 1. From the CD: the menu, the readme, a Medium installation.
    player = setuptest::Script{};
    player.steps = {Settle(10), Picture("setup-menu.png"), Press(0x28), Press(0x28), Settle(10),
                    Wait([] { return ::Setup.focused == 4; }),   // the sound button is skipped in CD mode
                    TypeText("r"), Wait([] { return ::Setup.readme && WnIsShown(::Setup.readme); }), Settle(10),
                    Picture("setup-readme.png"), Press(27), Settle(5)};
    AddInstall("C:\\VNTRL", SizeMedium, "setup-installer.png");
    player.steps.push_back(Settle(5));
    player.steps.push_back(Picture("setup-installed-menu.png"));
    ASSERT_EQ(RunSetup("D:\\VNTRLINS.EXE"), 0);
    EXPECT_EQ(player.titles, (std::vector<std::string>{"Choose Sound Card Settings", "Install Vantrel"}));
    const char* const copied[] = {"VNTRLDOS.EXE", "VNTRLRUN.BAT", "QUAVR.EXE", "KRELDSK.EXE", "UVCONFIG.EXE",
                                  "README.TXT", "INSTALL.BAT", "VNTRLINS.EXE", "DOS4GW.EXE"};
    for (const char* name : copied) EXPECT_EQ(ReadFile(vntrl / name), ReadFile(cd / name)) << name;
    EXPECT_EQ(fs::file_size(vntrl / "VNTRL.000"), fs::file_size(cd / "MEDIUM.000"));
    EXPECT_EQ(ReadFile(vntrl / "VNTRL.000"), ReadFile(cd / "MEDIUM.000"));
    EXPECT_EQ(IniValue(vntrl / "VNTRLRUN.INI", "CD Path"), "D:\\VNTRL.000");
    EXPECT_EQ(IniValue(vntrl / "VNTRLRUN.INI", "Save games"), "C:\\VNTRL");
    EXPECT_EQ(IniValue(vntrl / "VNTRLRUN.INI", "Installation"), "Medium");
    EXPECT_EQ(IniValue(vntrl / "VNTRLRUN.INI", "Resolution"), "640x480");
    EXPECT_EQ(IniValue(vntrl / "INSTALL.INI", "CD Path"), "D:\\VNTRL.000");
    EXPECT_EQ(IniValue(vntrl / "INSTALL.INI", "Install path"), "C:\\VNTRL");

    // 2. The game from the install folder with its INI plays a year.
    game = Game{};
    const DosRun played = PlayInstalledGame(Disk, cd, GameIdle);
    EXPECT_EQ(played.exited, 0) << played.status;
    EXPECT_EQ(played.result, 0);
    EXPECT_EQ(game.phase, 3);

    // 3. The installed setup reinstalls as Small: the data goes, the programs stay.
    player = setuptest::Script{};
    AddInstall("C:\\VNTRL", SizeSmall, nullptr);
    ASSERT_EQ(RunSetup("C:\\VNTRL\\VNTRLINS.EXE"), 0);
    EXPECT_EQ(player.titles, (std::vector<std::string>{"Install Vantrel"}));
    EXPECT_FALSE(fs::exists(vntrl / "VNTRL.000"));
    EXPECT_EQ(IniValue(vntrl / "VNTRLRUN.INI", "Installation"), "Small");
    EXPECT_EQ(ReadFile(vntrl / "VNTRLDOS.EXE"), ReadFile(cd / "VNTRLDOS.EXE"));

    // 4. A disk too small for Full: refused, nothing lost.
    std::vector<std::pair<std::string, std::string>> before;
    for (const auto& e : fs::directory_iterator(vntrl)) before.push_back({e.path().filename(), ReadFile(e.path())});
    player = setuptest::Script{};
    AddInstall("C:\\VNTRL", SizeFull, nullptr);
    player.steps.insert(player.steps.begin(), [] {
        PcSetFreeSpace(3, 1u << 20);
        return true;
    });
    player.steps.push_back(Picture("setup-refused.png"));
    player.steps.push_back(Press(27));   // Back to the menu
    player.steps.push_back(Wait([] { return WnIsShown(::Setup.menu); }));
    ASSERT_EQ(RunSetup("C:\\VNTRL\\VNTRLINS.EXE"), 0);
    EXPECT_EQ(player.titles, (std::vector<std::string>{"Error Installing Vantrel"}));
    std::vector<std::pair<std::string, std::string>> after;
    for (const auto& e : fs::directory_iterator(vntrl)) after.push_back({e.path().filename(), ReadFile(e.path())});
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    PcReset();
}

// The installed game's scenarios: "Load a Scenario" from the menu, its
// list, the first one loaded with its introduction, then F8 and "n".
struct ScenarioPlay {
    int phase = 0, idles = 0, waited = 0;
    uint8_t enteredMode = MenuModeNone;
    int lines = -1;
    std::vector<std::string> names;
    std::string title;
    int32_t position = -2;
    bool introClosed = false;
};
ScenarioPlay scenario;

void SavePicture(const char* name) {
    int w = 0, h = 0;
    const std::vector<uint8_t> frame = Frame(&w, &h);
    WritePng(Pictures + "/" + name, frame, w, h);
    EXPECT_GE(Colours(frame), 16) << name;
}

void ScenarioIdle(void*) {
    HlAdvance(10);
    if (++scenario.idles > 400000) {
        ADD_FAILURE() << "the game is stuck in phase " << scenario.phase;
        HostExit(99);
    }
    ScenarioPlay& s = scenario;
    switch (s.phase) {
    case 0:
        if (DosPassFrontEnd(s.idles, &s.enteredMode)) s.phase = 1;
        return;
    case 1:   // the game settles, then the menu's "Load Scenario"
        if (++s.waited == 300) {
            WnPostEvent(MainWindow, MenuItem(CmdLoadScenario), MsgMenuCommand, CmdLoadScenario, 0);
            s.waited = 0;
            s.phase = 2;
        }
        return;
    case 2:   // "Save Game Before Loading Scenario?" No, when it is asked
        if (SaveDialogWindow() != nullptr) {
            s.phase = 3;
        } else if (DlgIsOpen() && ++s.waited % 20 == 0) {
            HlType("n");
        }
        return;
    case 3:
        if (++s.waited == 30) {
            Window* list = SaveDialogListWindow();
            s.lines = int(WnSendMessage(list, list, MsgLbGetCount, 0, 0));
            for (int i = 0; i < s.lines; i++) {
                char text[256] = {};
                WnSendMessage(list, list, MsgLbGetText, i, reinterpret_cast<intptr_t>(text));
                s.names.push_back(text);
            }
            SavePicture("dos-load-scenario.png");
            HlPressKey(13);   // Load the first
            s.waited = 0;
            s.phase = 4;
        }
        return;
    case 4:   // the introduction
        if (SaveDialogWindow() == nullptr && DlgIsOpen() && ++s.waited == 30) {
            s.title = Scenario.Title;
            s.position = ScenarioCommandPosition;
            SavePicture("dos-scenario-introduction.png");
            HlPressKey(13);
            s.waited = 0;
            s.phase = 5;
        }
        return;
    case 5:
        if (!DlgIsOpen() && PendingFileCommand == FileNone && !ModalBusy && ++s.waited == 60) {
            s.introClosed = true;
            SavePicture("dos-scenario-loaded.png");
            HlPressKey(0x77);
            s.waited = 0;
            s.phase = 6;
        }
        return;
    case 6:
        if (DlgIsOpen() && ++s.waited == 20) {
            HlType(GameModified ? "n" : "y");
            s.phase = 7;
        }
        return;
    default: return;
    }
}

TEST(DosSetup, TheInstalledGameListsAndLoadsTheScenariosOfTheCd) {
    std::error_code error;
    const fs::path cd = Bin + "/cd";
    if (fs::file_size(cd / "MEDIUM.000", error) == 0 || error) GTEST_SKIP() << "no CD folder";
    // The CD carries the builder's four scenarios, the same bytes.
    for (const char* name : {"vscen001.vsc", "vscen002.vsc", "vscen003.vsc", "vscen004.vsc"}) {
        std::string upper = name;
        for (char& c : upper) c = char(std::toupper(uint8_t(c)));
        const std::string onCd = ReadFile(cd / upper);
        EXPECT_FALSE(onCd.empty()) << upper;
        EXPECT_TRUE(onCd == ReadFile(Bin + "/" + name)) << upper;
    }
    fs::create_directories(Pictures, error);
    fs::remove_all(ScenarioDisk, error);
    fs::create_directories(ScenarioDisk);
    HlReset();

    // Small: the programs only; the game reads its data, and the
    // scenarios, from the CD.
    player = setuptest::Script{};
    AddInstall("C:\\VNTRL", SizeSmall, nullptr);
    ASSERT_EQ(RunSetup("D:\\VNTRLINS.EXE", ScenarioDisk), 0);
    EXPECT_EQ(player.titles, (std::vector<std::string>{"Choose Sound Card Settings", "Install Vantrel"}));
    const fs::path vntrl = ScenarioDisk / "VNTRL";
    for (const auto& e : fs::directory_iterator(vntrl))
        EXPECT_NE(e.path().extension().string(), ".VSC") << "the installation copies no scenario";

    scenario = ScenarioPlay{};
    const DosRun played = PlayInstalledGame(ScenarioDisk, cd, ScenarioIdle);
    PcReset();
    EXPECT_EQ(played.exited, 0) << played.status;
    EXPECT_EQ(played.result, 0);
    EXPECT_EQ(scenario.phase, 7);
    EXPECT_EQ(scenario.lines, 4) << "the four scenarios of the CD are listed";
    ASSERT_EQ(scenario.names.size(), 4u);
    for (const std::string& name : scenario.names) EXPECT_FALSE(name.empty());
    EXPECT_EQ(scenario.title, "Blue Skies, Mostly") << "the first scenario's introduction";
    EXPECT_EQ(scenario.position, 0) << "a scenario's load starts its script";
    EXPECT_TRUE(scenario.introClosed);
}

// A Medium installation from the CD stopped by a request to end (SIGTERM)
// once its data file is whole: the program ends with status 0, the data
// whole, the setup's own files after it not left (the one in progress is
// finished, then taken away with the attempt) and nothing recording the
// installation as complete; the next run from the CD copies everything
// again and completes. Then the installed setup, asked for the same size on
// a disk that cannot take the game's INI again, says the installation
// failed and leaves the INI as it was.
TEST(DosSetup, AStoppedInstallationIsCopiedAgainAndAFullDiskIsReported) {
    std::error_code error;
    const fs::path cd = Bin + "/cd", disk = fs::path(VNTRL_BINARY_DIR) / "setup-e2e-stop-disk", vntrl = disk / "VNTRL";
    if (fs::file_size(cd / "MEDIUM.000", error) == 0 || error) GTEST_SKIP() << "no CD folder";
    fs::remove_all(disk, error);
    fs::create_directories(disk);
    HlReset();

    player = setuptest::Script{};
    player.mayEndEarly = true;
    AddInstall("C:\\VNTRL", SizeMedium, nullptr);
    // Before the step that waits for the end of Install: the request comes
    // as the first file after the data opens.
    player.steps.insert(player.steps.end() - 1, [] {
        if (!Installer.progress || !Installer.source || Installer.pair < 1) return false;
        if (std::string(Installer.pairs[Installer.pair - 1].destination) != "INSTALL.BAT") return false;
        HlRequestTermination();
        return true;
    });
    int status = -1;
    RunSetup("D:\\VNTRLINS.EXE", disk, &status);
    EXPECT_EQ(status, 0) << "ended as the system asked";
    EXPECT_TRUE(player.titles.empty()) << player.titles.front();
    EXPECT_EQ(ReadFile(vntrl / "VNTRL.000"), ReadFile(cd / "MEDIUM.000"));
    // The setup's own files, the first the copy finished, go with the
    // installation that did not complete.
    for (const char* name : {"INSTALL.BAT", "VNTRLINS.EXE", "INSTALL.INI", "DOS4GW.EXE"})
        EXPECT_FALSE(fs::exists(Dos(vntrl / name))) << name;
    EXPECT_EQ(IniValue(vntrl / "VNTRLRUN.INI", "Installation"), "") << "not recorded as installed";

    HlReset();
    player = setuptest::Script{};
    AddInstall("C:\\VNTRL", SizeMedium, nullptr);
    ASSERT_EQ(RunSetup("D:\\VNTRLINS.EXE", disk), 0);
    EXPECT_EQ(player.titles, (std::vector<std::string>{"Choose Sound Card Settings", "Install Vantrel"}));
    for (const char* name : {"INSTALL.BAT", "VNTRLINS.EXE", "DOS4GW.EXE"})
        EXPECT_EQ(ReadFile(Dos(vntrl / name)), ReadFile(cd / name)) << name;
    EXPECT_EQ(IniValue(vntrl / "INSTALL.INI", "Install path"), "C:\\VNTRL");
    EXPECT_EQ(ReadFile(vntrl / "VNTRL.000"), ReadFile(cd / "MEDIUM.000"));
    EXPECT_EQ(IniValue(vntrl / "VNTRLRUN.INI", "Installation"), "Medium");

    HlReset();
    const std::string before = ReadFile(Dos(vntrl / "VNTRLRUN.INI"));
    player = setuptest::Script{};
    AddInstall("C:\\VNTRL", SizeMedium, nullptr);
    // The disk's limit is the process's file-size limit, in a child where
    // SIGXFSZ ends the process unless the setup's start set it aside.
    RunWhereXfszEndsTheProcess([&] {
        FileSizeLimit full(before.size() - 10, FileSizeLimit::LeaveSignal);
        ASSERT_EQ(RunSetup("C:\\VNTRL\\VNTRLINS.EXE", disk), 0);
        EXPECT_EQ(player.titles, (std::vector<std::string>{"Error Installing Vantrel"}));
        ASSERT_FALSE(player.texts.empty());
        EXPECT_NE(player.texts[0].find("could not be written to VNTRLRUN.INI"), std::string::npos) << player.texts[0];
    });
    EXPECT_EQ(ReadFile(Dos(vntrl / "VNTRLRUN.INI")), before);
    PcReset();
    fs::remove_all(disk, error);
}

// The setup on the disk as its player starts it from its folder (the
// folder's VNTRLINS.EXE with INSTALL.INI): whether it is there, and when it
// is, whether it reached its menu (then Quit) or stopped on the PC's text
// screen (a key answers it), the installation it took itself for, and what
// DosMain returned.
struct DiskSetupStart {
    bool there = false, menu = false, stopped = false;
    int idles = 0, installed = -1, result = -1;
    std::string installPath;
};
DiskSetupStart diskSetup;

void DiskSetupIdle(void*) {
    DiskSetupStart& s = diskSetup;
    HlAdvance(10);
    if (++s.idles > 20000) HostExit(99);
    if (PcVideoMode() == 3 && TextScreenHas(" ERROR ")) {
        if (!s.stopped) HlPressKey(13);
        s.stopped = true;
        return;
    }
    if (!s.menu && ::Setup.menu && WnIsShown(::Setup.menu) && !DlgIsOpen()) {
        s.menu = true;
        s.installPath = ::Setup.installPath;
        s.installed = ::Setup.installed;
        ::Setup.running = 0;   // the menu's Quit
    }
}

DiskSetupStart StartDiskSetup(const fs::path& disk, const fs::path& cd, const std::string& folder) {
    diskSetup = DiskSetupStart{};
    fs::path native = disk;
    for (size_t at = 3; at < folder.size();) {
        const size_t end = std::min(folder.find('\\', at), folder.size());
        native /= folder.substr(at, end - at);
        at = end + 1;
    }
    if (!fs::is_regular_file(Dos(native / "VNTRLINS.EXE"))) return diskSetup;
    diskSetup.there = true;
    HlReset();
    PcReset();
    PcMapDrive('D', cd.c_str(), 1);
    PcMapDrive('C', disk.c_str(), 0);
    SetupReset();
    const DosRun run =
        RunDosProgram(folder + "\\VNTRLINS.EXE", SetupApplication(), DiskSetupIdle, nullptr, {"INSTALL.INI"});
    AppSetApplication(nullptr);
    PcReset();
    EXPECT_EQ(run.exited, 0) << run.status;
    diskSetup.result = run.result;
    return diskSetup;
}

// A first installation from the CD that does not complete leaves no setup
// on the disk that cannot start: stopped by a request to end as each of the
// setup's own files opens (the last one completes the installation), or
// failing to write INSTALL.INI (a folder of that name stands in the way),
// the setup in the install folder is either absent or, started by its
// player, reaches its menu as the installation of that folder. So too over
// an installation the player had there before, stopped as INSTALL.INI opens.
TEST(DosSetup, AFirstInstallationNotCompleteLeavesNoSetupThatCannotStart) {
    std::error_code error;
    const fs::path cd = Bin + "/cd", disk = fs::path(VNTRL_BINARY_DIR) / "setup-e2e-first-disk";
    const fs::path folder = disk / "GAMES" / "VNTRL";
    const char* const path = "C:\\GAMES\\VNTRL";
    if (fs::file_size(cd / "MEDIUM.000", error) == 0 || error) GTEST_SKIP() << "no CD folder";
    const struct {
        const char* file;       // opens as the request to end comes, or cannot be written
        bool blocked;           // a folder of its name stands in the install folder
        bool installedBefore;   // a complete Small installation was there
        bool setupLeft;         // the setup is on the disk afterwards
    } cases[] = {
        {"INSTALL.BAT", false, false, false}, {"VNTRLINS.EXE", false, false, false},
        {"INSTALL.INI", false, false, false}, {"DOS4GW.EXE", false, false, true},
        {"INSTALL.INI", true, false, false},  {"INSTALL.INI", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.blocked ? "blocked: " : "stopped at ") + c.file +
                     (c.installedBefore ? ", over an installation" : ""));
        fs::remove_all(disk, error);
        fs::create_directories(disk);
        if (c.installedBefore) {
            HlReset();
            player = setuptest::Script{};
            AddInstall(path, SizeSmall, nullptr);
            ASSERT_EQ(RunSetup("D:\\VNTRLINS.EXE", disk), 0);
        }
        if (c.blocked) fs::create_directories(folder / c.file);
        HlReset();
        player = setuptest::Script{};
        player.mayEndEarly = !c.blocked;
        AddInstall(path, SizeSmall, nullptr);
        if (!c.blocked) {
            const std::string file = c.file;
            // Before the step that waits for the end of Install.
            player.steps.insert(player.steps.end() - 1, [file] {
                if (!Installer.progress || !Installer.source || Installer.pair < 1) return false;
                if (Installer.pairs[Installer.pair - 1].destination != file) return false;
                HlRequestTermination();
                return true;
            });
        }
        int status = -1;
        RunSetup("D:\\VNTRLINS.EXE", disk, &status);
        if (c.blocked) {
            EXPECT_EQ(status, -1) << "returned from its menu";
            EXPECT_EQ(player.titles, (std::vector<std::string>{"Vantrel file error"}));
            fs::remove(folder / c.file);
        } else {
            EXPECT_EQ(status, 0) << "ended as the system asked";
        }
        const DiskSetupStart started = StartDiskSetup(disk, cd, path);
        EXPECT_EQ(started.there, c.setupLeft);
        if (started.there) {
            EXPECT_FALSE(started.stopped) << "the setup on the disk stopped before its menu";
            EXPECT_TRUE(started.menu);
            EXPECT_EQ(started.result, 0);
            EXPECT_EQ(started.installPath, path);
            EXPECT_EQ(started.installed, 1);
        }
    }
    PcReset();
    fs::remove_all(disk, error);
}

// The programs' own folder, where the PC finds our programs to start, is
// no drive: "Z:\\" is refused with the directory box, and nothing of the
// programs' folder changes. (A folder of the test's own stands for it, its
// resource file a link to the built one, so that no fault can touch the
// build's programs.)
TEST(DosSetup, TheProgramsFolderIsNoDiskToInstallTo) {
    std::error_code error;
    const fs::path cd = Bin + "/cd", disk = fs::path(VNTRL_BINARY_DIR) / "setup-e2e-z-disk";
    static fs::path programs;
    programs = fs::path(VNTRL_BINARY_DIR) / "setup-e2e-z-programs";
    if (fs::file_size(cd / "MEDIUM.000", error) == 0 || error) GTEST_SKIP() << "no CD folder";
    for (const fs::path& folder : {disk, programs}) {
        fs::remove_all(folder, error);
        fs::create_directories(folder);
    }
    fs::create_hard_link(Bin + "/VNTRL.000", programs / "VNTRL.000", error);
    if (error) fs::copy_file(Bin + "/VNTRL.000", programs / "VNTRL.000");
    HlReset();
    for (const char* path : {"Z:\\ZZTEST", "Z:\\"}) {
        SCOPED_TRACE(path);
        player = setuptest::Script{};
        // As the program's start sets it (PcMountProgramDisks).
        player.steps.push_back([] {
            PcSetProgramFolder(programs.c_str());
            return true;
        });
        AddInstall(path, SizeMedium, nullptr);
        ASSERT_EQ(RunSetup("D:\\VNTRLINS.EXE", disk), 0);
        EXPECT_EQ(player.titles, (std::vector<std::string>{"Error Installing Vantrel"}));
        ASSERT_FALSE(player.texts.empty());
        EXPECT_EQ(player.texts[0].rfind("There was an error trying to create the directory", 0), 0u) << player.texts[0];
    }
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(programs)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{"VNTRL.000"}));
    EXPECT_EQ(fs::file_size(programs / "VNTRL.000"), fs::file_size(Bin + "/VNTRL.000"));
    EXPECT_TRUE(fs::is_empty(disk));
    PcReset();
    fs::remove_all(disk, error);
    fs::remove_all(programs, error);
}

}  // namespace
