// The builder's scenarios played in the real game on the headless host.
//
// From the menu: "Load Scenario" lists the scenario files of the CD folder
// (the builder's vscen001.vsc, copied into a folder of the test's own so
// nothing beside the resource file changes), Enter loads the first; its
// introduction box shows its title, description and one button, and a
// click on the button closes it. The game, paused by the load, is set
// going; the script "PD3W3D1" keeps the first year end quiet and starts My
// Blue Heaven at the second (GameYear 1 as it ends), and the Blues spread
// over the scenario's Heaven town. Frames go to scenario-play-pictures/.
//
// From the command line: a scenario file named there is opened as slot
// 50000, which reads it as a saved game: the script's position is the one
// the file holds. The builder's files hold the script at its start (0), so
// the introduction shows at start-up and the script runs; the same file
// with the position -1 stored opens with no introduction and no script.
// Each builder scenario, opened so, plays its whole script: its Bad Things
// and The Flood come in the years their commands fall on.
//
// From the title: the front end's "Load a Scenario" chooses a slot that the
// start-up loads as a scenario (not as the saved game of that number).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/ini/ini.h"
#include "platform/widgets/list_box.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/front_end/front_end.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_dialog.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/badthings/bad_things.h"
#include "sim/numbers/random.h"
#include "sim/scenario/scenario_state.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/year/scheduler.h"
#include "tests/drive_path.h"
#include "tests/e2e/e2e_support.h"
#include "tests/file_bytes.h"
#include "view/camera.h"
#include "view/map_view.h"

namespace {

const char* const kPictures = "scenario-play-pictures";

// The builder's first scenario and what it holds.
const char* const kFirstScenario = "vscen001.vsc";
const char* const kFirstTitle = "Blue Skies, Mostly";
const char* const kFirstButton = "&Chin up!";
const char* const kFirstScript = "PD3W3D1";

std::string TestRoot;

std::string BuiltScenario(const char* name) { return GeneratedBin() + "/" + name; }

std::vector<uint8_t> ReadBytes(const std::string& path) {
    return FileByteVector(path);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// The scenarios come from the test's own CD folder and the save folder is
// the test's own, empty: the game reads them from a copy of its INI (the
// start-up has read what it needs), so the generated INI stays as it is.
void UseOwnFolders() {
    const std::string copy = TestRoot + "/vntrl.ini";
    std::ifstream in(IniPath);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Save games", 0) != 0 && line.rfind("CD Path", 0) != 0) text += line + "\n";
    }
    text += "CD Path = " + TestRoot + "/cd/VNTRL.000\n";
    text += "Save games = " + TestRoot + "/saves\n";
    std::ofstream(copy) << text;
    std::snprintf(IniPath, sizeof IniPath, "%s", copy.c_str());
    SaveSlotsReset();
}

void Command(int id) { WnPostEvent(MainWindow, MenuItem(id), MsgMenuCommand, id, 0); }

// The open message box's first button, and a left click at its middle.
Window* BoxButton() {
    Window* panel = DlgPanel();
    return panel != nullptr ? reinterpret_cast<Window*>(WnGetWord(panel, DlgWordButtons)) : nullptr;
}
void ClickAt(Window* control) {
    if (control == nullptr) return;
    int32_t x = (control->rect.x1 + control->rect.x2) / 2, y = (control->rect.y1 + control->rect.y2) / 2;
    WnToScreenPoint(control->parent, &x, &y);
    HlClick(1, x, y);
}

// What the open box shows: its title, text and labels are the world's
// scenario texts when it was opened for the introduction.
struct BoxSeen {
    bool open = false;
    int buttons = -1;
    std::string title, label;
    Rect panel = {};
};
BoxSeen LookAtBox() {
    BoxSeen b;
    b.open = DlgIsOpen() && DlgPanel() != nullptr && WnIsVisible(DlgPanel());
    if (!b.open) return b;
    b.buttons = int(WnGetWord(DlgPanel(), DlgWordCount));
    b.title = Scenario.Title;
    if (Window* button = BoxButton()) b.label = WnGetTextBuffer(button);
    b.panel = {0, DlgPanel()->rect.x2 - DlgPanel()->rect.x1, 0, DlgPanel()->rect.y2 - DlgPanel()->rect.y1};
    WnToScreenRect(DlgPanel(), &b.panel);
    return b;
}

// The first road tile of Heaven: the scenario's town.
bool HeavenTown(int* x, int* y) {
    for (int i = 0; i < MapTiles; ++i) {
        if (GenusOf(HeavenCells[i]) != GenusRoad) continue;
        *x = i % MapSize;
        *y = i / MapSize;
        return true;
    }
    return false;
}

// Pixels of the main view's client area in the blue ramp the Blues draw.
int BlueInView() {
    const std::vector<uint8_t> frame = ScreenFrame();
    Rect r = MainWindow->clientRect;
    WnToScreenRect(MainWindow, &r);
    int n = 0;
    for (int c = 120; c <= 127; ++c) n += CountColour(frame, r, c);
    return n;
}

// ---------------------------------------------------------------- from the menu

struct MenuSeen {
    int lines = -1;
    BoxSeen intro;
    bool introClosed = false;
    int32_t positionAfterLoad = -2;
    int speedAfterLoad = -1;
    std::string scriptAfterLoad;
    int blueBefore = -1, blueAfter = -1;
    uint32_t bluesYear = 0;
    int32_t bluesPosition = -2;
    bool bluesBox = false, bluesRunning = false;
    int frozenCells = 0;
    int pictures = 0;
};
MenuSeen Menu;
int TownX = 0, TownY = 0;

// The simulation's boxes, watched: the Blues' start box comes before its
// bit is set, with the year and the script's position of its cue.
int (*ShowSimBox)(const char*, const char*, const char*, uint32_t) = nullptr;
int WatchedSimBox(const char* title, const char* text, const char* button, uint32_t timeoutMs) {
    if (title != nullptr && std::strcmp(title, "Heaven's got a Problem!") == 0 && !Menu.bluesBox) {
        Menu.bluesBox = true;
        Menu.bluesYear = GameYear;
        Menu.bluesPosition = ScenarioCommandPosition;
    }
    return ShowSimBox(title, text, button, timeoutMs);
}

void Picture(const std::string& name, int* count) {
    if (WriteScreenPicture(kPictures, name)) ++*count;
}

using Step = std::function<bool()>;

void LookAtTown() {
    CentreViewOnTile(PlaneHeaven, TownX + 8, TownY);
    ViewDirty = 1;
}

std::vector<Step> MenuSteps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        UseOwnFolders();
        Command(CmdLoadScenario);
    }));
    // "Save Game Before Loading Scenario?" No, when it is asked.
    s.push_back(AnswerBoxesUntil("n", [] { return SaveDialogWindow() != nullptr; }));
    s.push_back(Settle([] {
        Menu.lines = int(WnSendMessage(SaveDialogListWindow(), SaveDialogListWindow(), MsgLbGetCount, 0, 0));
        Picture("load-scenario-dialog", &Menu.pictures);
        HlPressKey(13);
    }, 10));
    // The introduction.
    s.push_back([] { return LookAtBox().open; });
    s.push_back(Settle([] {
        Menu.intro = LookAtBox();
        Menu.positionAfterLoad = ScenarioCommandPosition;
        Menu.speedAfterLoad = int(GameSpeed);
        Menu.scriptAfterLoad = ScenarioCommands;
        Picture("introduction", &Menu.pictures);
        ClickAt(BoxButton());
    }, 10));
    s.push_back([] { return !DlgIsOpen() && PendingFileCommand == FileNone && !ModalBusy; });
    s.push_back(Settle([] {
        Menu.introClosed = true;
        HeavenTown(&TownX, &TownY);
        // Full size, where the town's lots can be told apart.
        ZoomIn();
        ZoomIn();
        LookAtTown();
    }, 4));
    s.push_back(Settle([] {
        Menu.blueBefore = BlueInView();
        Picture("heaven-town-before", &Menu.pictures);
        ShowSimBox = SimDialogs.messageBox;
        SimDialogs.messageBox = WatchedSimBox;
        Command(CmdDemonicallyFast);
    }, 10));
    // The Blues' start box, on its cue: "&Darn!" answers it.
    s.push_back([] { return Menu.bluesBox && DlgIsOpen(); });
    s.push_back(Settle([] { Picture("blues-start-box", &Menu.pictures); }, 10));
    s.push_back(AnswerBoxesUntil("d", [] { return !DlgIsOpen(); }));
    s.push_back([] {
        Menu.bluesRunning = (ActiveBadThings & (1u << BadThingBlues)) != 0;
        return true;
    });
    // The spread, seen on the map once it has taken a good number of steps.
    s.push_back([] { return HeavenRealm.SpreadSteps >= 8 || HeavenRealm.SpreadTarget == 0; });
    s.push_back(Settle([] {
        Command(CmdPause);
        LookAtTown();
    }, 4));
    s.push_back(Settle([] {
        for (int i = 0; i < MapTiles; ++i) Menu.frozenCells += (HeavenCells[i] & CellFrozen) != 0;
        Menu.blueAfter = BlueInView();
        Picture("blues-in-heaven", &Menu.pictures);
        HlClose();
    }, 20));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

class ScenarioPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
        char pattern[] = "/tmp/vntrl-scenario-play-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        TestRoot = pattern;
        std::filesystem::create_directories(TestRoot + "/cd");
        std::filesystem::create_directories(TestRoot + "/saves");
        RandomSetSeed(7);
        ShellSeamsReset();
    }
    void TearDown() override {
        if (ShowSimBox != nullptr) SimDialogs.messageBox = ShowSimBox;
        ShowSimBox = nullptr;
        ShellSeamsReset();
        SaveSlotsReset();
        std::error_code ignored;
        std::filesystem::remove_all(TestRoot, ignored);
    }
};

TEST_F(ScenarioPlayTest, LoadScenarioShowsTheIntroductionAndTheScriptStartsItsBadThingOnCue) {
    std::error_code error;
    std::filesystem::copy_file(BuiltScenario(kFirstScenario), TestRoot + "/cd/" + kFirstScenario, error);
    ASSERT_FALSE(error) << "no " << BuiltScenario(kFirstScenario);
    Menu = MenuSeen{};
    ScriptedPlayer player;
    player.steps = MenuSteps();
    player.maxIdles = 1000000;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    EXPECT_EQ(Menu.lines, 1) << "the one scenario of the CD folder is listed";
    EXPECT_TRUE(Menu.intro.open);
    EXPECT_EQ(Menu.intro.title, kFirstTitle);
    EXPECT_EQ(Menu.intro.buttons, 1);
    EXPECT_EQ(Menu.intro.label, kFirstButton);
    EXPECT_LE(Menu.intro.panel.x2 - Menu.intro.panel.x1 + 1, 450);
    EXPECT_LE(Menu.intro.panel.y2 - Menu.intro.panel.y1 + 1, 270);
    EXPECT_EQ(Menu.positionAfterLoad, 0) << "a scenario's load starts its script";
    EXPECT_EQ(Menu.speedAfterLoad, 0) << "a load leaves the game paused";
    EXPECT_EQ(Menu.scriptAfterLoad, kFirstScript);
    EXPECT_TRUE(Menu.introClosed);
    EXPECT_TRUE(Menu.bluesBox) << "My Blue Heaven announced its start";
    EXPECT_EQ(Menu.bluesYear, 1u) << "\"P\" at the first year end, \"D3\" at the second (year 1 ending)";
    EXPECT_EQ(Menu.bluesPosition, 3) << "the script stands after \"PD3\"";
    EXPECT_TRUE(Menu.bluesRunning);
    EXPECT_GT(Menu.frozenCells, 4) << "the Blues spread over Heaven's town";
    EXPECT_GT(Menu.blueAfter, Menu.blueBefore + 200) << "the blue town shows on the map";
    EXPECT_EQ(Menu.pictures, 5);
}

// ---------------------------------------------------------------- from the command line

struct StartSeen {
    BoxSeen intro;
    int32_t positionAtStart = -2;
    std::string script;
    uint32_t year = 99;
    bool running = false;
    int pictures = 0;
};
StartSeen Start;

std::vector<Step> StartSteps(bool expectIntro) {
    std::vector<Step> s;
    // The introduction comes as the last step of the start-up, before the
    // loop runs.
    s.push_back(Settle([] {
        Start.intro = LookAtBox();
        Start.positionAtStart = ScenarioCommandPosition;
        Start.script = ScenarioCommands;
        Start.year = GameYear;
        if (Start.intro.open) Picture("introduction-at-start-up", &Start.pictures);
        if (Start.intro.open) HlPressKey(13);
    }, 20));
    if (expectIntro) s.push_back([] { return !DlgIsOpen(); });
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        Start.running = true;
        HlClose();
    }, 10));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

// The file's stored script position: the four bytes after the script's
// text and its NUL (the script is the scenario block's last text).
bool StorePosition(std::vector<uint8_t>* bytes, const char* script, int32_t position) {
    const std::string text = std::string(script) + '\0';
    for (size_t i = 0; i + text.size() + 4 <= bytes->size(); ++i) {
        if (std::memcmp(bytes->data() + i, text.data(), text.size()) != 0) continue;
        const uint32_t v = uint32_t(position);
        for (int b = 0; b < 4; ++b) (*bytes)[i + text.size() + size_t(b)] = uint8_t(v >> (8 * b));
        return true;
    }
    return false;
}

TEST_F(ScenarioPlayTest, AScenarioNamedOnTheCommandLineKeepsTheScriptPositionItsFileHolds) {
    const std::vector<uint8_t> built = ReadBytes(BuiltScenario("vscen002.vsc"));
    ASSERT_FALSE(built.empty()) << "no " << BuiltScenario("vscen002.vsc");
    const char* const script = "W2FPD2";
    const struct {
        const char* name;
        int32_t stored;
        bool intro;
    } cases[] = {{"the builder's file", 0, true}, {"a file whose script is not running", -1, false}};
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = built;
        ASSERT_TRUE(StorePosition(&bytes, script, c.stored)) << c.name;
        const std::string file = TestRoot + "/vscen002.vsc";
        ASSERT_TRUE(WriteBytes(file, bytes));
        ASSERT_TRUE(UseGeneratedResources());
        HlSetCommandLine(DrivePathOf(TestRoot + "/vscen002.vsc").c_str());
        ShellSeamsReset();
        Start = StartSeen{};
        ScriptedPlayer player;
        player.steps = StartSteps(c.intro);
        const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);

        EXPECT_EQ(run.exited, 0) << c.name << ": ended through HostExit with " << run.status;
        EXPECT_EQ(run.result, 0) << c.name;
        EXPECT_EQ(player.next, player.steps.size()) << c.name << ": the script stopped at step " << player.next;
        EXPECT_EQ(Start.script, script) << c.name << ": the scenario's world was loaded";
        EXPECT_EQ(Start.year, 0u) << c.name;
        EXPECT_EQ(Start.positionAtStart, c.stored) << c.name << ": the load kept the file's position";
        EXPECT_EQ(Start.intro.open, c.intro) << c.name;
        if (c.intro) {
            EXPECT_EQ(Start.intro.title, "After Us, the Deluge");
            EXPECT_EQ(Start.intro.label, "&Wade in!");
            EXPECT_EQ(Start.pictures, 1);
        }
        EXPECT_TRUE(Start.running) << c.name;
    }
}

// ---------------------------------------------------------------- from the title

// The title's "Load a Scenario": the slot chosen in its Load dialog is
// loaded once the game has started, as the scenario it is (from the CD
// folder, its script started), so its introduction shows at start-up.
struct TitleSeen {
    int lines = -1;
    BoxSeen firstBox;
    std::string script;
    int32_t position = -2;
    bool ran = false;
    int pictures = 0;
};
TitleSeen Title;

bool TitleMenuShown() {
    return FrontEnd.menuMode == MenuModeMain && FrontEnd.waiting && FrontEnd.menuButtons[0] != nullptr &&
           WnIsShown(FrontEnd.menuButtons[0]);
}

void TitlePlayer(void* player) {
    HlAdvance(10);
    PlayScriptStep(player);
}

std::vector<Step> TitleSteps() {
    std::vector<Step> s;
    s.push_back([] {
        UseOwnFolders();
        return true;
    });
    s.push_back([] {
        if (TitleMenuShown()) return true;
        if (FrontEndRunning() && FrontEnd.menuMode == MenuModeNone && FrontEnd.state != FrontEndSkipAll) {
            HlPressKey(27);
        }
        return false;
    });
    s.push_back(Settle([] {
        HlPressKey(39);   // "Load a Game"
        HlPressKey(39);   // "Load a Scenario"
        HlPressKey(13);
    }));
    s.push_back([] { return SaveDialogWindow() != nullptr; });
    s.push_back(Settle([] {
        Title.lines = int(WnSendMessage(SaveDialogListWindow(), SaveDialogListWindow(), MsgLbGetCount, 0, 0));
        HlPressKey(13);
    }, 10));
    // The first box after the title: the scenario's introduction.
    s.push_back([] { return DlgIsOpen(); });
    s.push_back(Settle([] {
        Title.firstBox = LookAtBox();
        Title.script = ScenarioCommands;
        Title.position = ScenarioCommandPosition;
        Picture("introduction-after-the-title", &Title.pictures);
        HlPressKey(13);
    }, 10));
    s.push_back([] { return GameRunning != 0 && !DlgIsOpen(); });
    s.push_back(Settle([] {
        Title.ran = true;
        HlClose();
    }, 10));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST_F(ScenarioPlayTest, LoadAScenarioFromTheTitleStartsTheGameWithIt) {
    std::error_code error;
    std::filesystem::copy_file(BuiltScenario(kFirstScenario), TestRoot + "/cd/" + kFirstScenario, error);
    ASSERT_FALSE(error) << "no " << BuiltScenario(kFirstScenario);
    Title = TitleSeen{};
    ScriptedPlayer player;
    player.steps = TitleSteps();
    PlayFrontEndYourself();
    const TrappedRun run = RunTrapped(GameApplication(), TitlePlayer, &player);

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    EXPECT_EQ(Title.lines, 1) << "the one scenario of the CD folder is listed";
    EXPECT_TRUE(Title.firstBox.open);
    EXPECT_EQ(Title.firstBox.title, kFirstTitle) << "the scenario's world, not a saved game of its number";
    EXPECT_EQ(Title.firstBox.label, kFirstButton);
    EXPECT_EQ(Title.script, kFirstScript);
    EXPECT_EQ(Title.position, 0);
    EXPECT_EQ(Title.pictures, 1);
    EXPECT_TRUE(Title.ran);
}

// ---------------------------------------------------------------- every script

// Each of the builder's scenarios, opened from the command line (its script
// at its start), plays its whole script at the fastest tempo: its Bad
// Things and The Flood announce themselves in the years their commands
// fall on, and the script ends. Every box is answered with Enter.
struct Cue {
    const char* title;    // the box the command opens
    uint32_t year;        // GameYear as that year ends
};
struct ScriptRun {
    const char* file;
    std::vector<Cue> cues;
};
struct BoxAtYear {
    std::string title;
    uint32_t year;
};
std::vector<BoxAtYear> SimBoxes;
int RecordSimBox(const char* title, const char* text, const char* button, uint32_t timeoutMs) {
    SimBoxes.push_back({title != nullptr ? title : "", GameYear});
    return ShowSimBox(title, text, button, timeoutMs);
}
bool ScriptEnded = false;

std::vector<Step> WholeScriptSteps() {
    std::vector<Step> s;
    // The introduction at start-up.
    s.push_back(Settle([] { HlPressKey(13); }, 10));
    s.push_back([] { return GameRunning != 0 && !DlgIsOpen(); });
    s.push_back(Settle([] {
        ShowSimBox = SimDialogs.messageBox;
        SimDialogs.messageBox = RecordSimBox;
        Command(CmdDemonicallyFast);
    }));
    s.push_back([count = 0]() mutable {
        if (ScenarioCommandPosition < 0 && !DlgIsOpen()) return true;
        if (DlgIsOpen() && ++count % 4 == 0) HlPressKey(13);
        return false;
    });
    s.push_back(Settle([] {
        ScriptEnded = true;
        SimDialogs.messageBox = ShowSimBox;
        ShowSimBox = nullptr;
        HlClose();
    }));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST_F(ScenarioPlayTest, EachScenarioPlaysItsWholeScript) {
    const ScriptRun runs[] = {
        {"vscen001.vsc", {{"Heaven's got a Problem!", 1}, {"Trouble in Paradise!", 6}}},
        {"vscen002.vsc", {{"Here it comes!", 3}, {"Hellzapoppin!", 5}}},
        {"vscen003.vsc", {{"Brrrrrr!", 0}, {"Burn Baby, Burn...", 6}}},
        {"vscen004.vsc", {{"Snake Eyes...", 2}, {"Proboscis Problems", 9}}},
    };
    for (const ScriptRun& r : runs) {
        std::error_code error;
        const std::string file = TestRoot + "/" + r.file;
        std::filesystem::copy_file(BuiltScenario(r.file), file, std::filesystem::copy_options::overwrite_existing,
                                   error);
        ASSERT_FALSE(error) << "no " << BuiltScenario(r.file);
        ASSERT_TRUE(UseGeneratedResources());
        HlSetCommandLine(DrivePathOf(TestRoot + "/" + r.file).c_str());
        ShellSeamsReset();
        SimBoxes.clear();
        ScriptEnded = false;
        ScriptedPlayer player;
        player.steps = WholeScriptSteps();
        player.maxIdles = 2000000;
        const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);

        EXPECT_EQ(run.exited, 0) << r.file << ": ended through HostExit with " << run.status;
        EXPECT_EQ(run.result, 0) << r.file;
        EXPECT_EQ(player.next, player.steps.size()) << r.file << ": the script stopped at step " << player.next;
        EXPECT_TRUE(ScriptEnded) << r.file;
        // The cues in their order, each in its year, whatever else the
        // years bring (random Bad Things, their ends).
        size_t at = 0;
        for (const Cue& cue : r.cues) {
            while (at < SimBoxes.size() && SimBoxes[at].title != cue.title) ++at;
            ASSERT_LT(at, SimBoxes.size()) << r.file << ": no \"" << cue.title << "\" in its order";
            EXPECT_EQ(SimBoxes[at].year, cue.year) << r.file << ": \"" << cue.title << "\"";
            ++at;
        }
    }
}

}  // namespace
