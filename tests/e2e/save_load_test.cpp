// The real game on the headless host saves, loads and deletes through its
// dialogs: a busy world plays a few years at full tempo, is paused, saved
// through the Save dialog (the name typed into its field, the Save button
// clicked), replaced by a New Game, loaded again through the Load dialog
// (Enter on the newest save) and then deleted through the Delete dialog
// (the Delete key, "Yes"). The saved state (a hash over what the file holds)
// and, the game being paused and the view not moved, the frame on the
// screen are the same as before the save. The saves go to a folder of the
// test's own. Frames, the Save dialog over the game among them, are written
// to save-load-pictures/ in the build folder. A second run loads a scenario
// put beside the resource file through "Load Scenario"; a third is refused a
// save of a later version than the game writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/ini/ini.h"
#include "platform/menus/menu.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "platform/widgets/button.h"
#include "platform/widgets/list_box.h"
#include "shell/savegame/save_dialog.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/scenario/scenario_state.h"
#include "sim/seams/seams.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/trains.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/comparable_state.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/growing_world.h"
#include "tests/file_bytes.h"
#include "tests/shell/savegame/save_test_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "view/cell_redraw.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"

namespace {

const char* const kPictures = "save-load-pictures";

struct Seen {
    uint64_t savedHash = 0, newWorldHash = 0, loadedHash = 0;
    std::vector<uint8_t> savedFrame, loadedFrame;
    uint32_t savedYear = 0, newYear = 99, loadedYear = 0;
    bool fileWritten = false, fileDeleted = false;
    int pictures = 0;
    std::string typedName, savedName;   // the name typed, the name in the file written
    int saveLines = -1, loadLines = -1, deleteLines = -1, deleteLinesAfter = -1;
    int previewInk = 0;
};
Seen Result;
std::string TestRoot, SaveFolder;

void Picture(const std::string& name) {
    if (WriteScreenPicture(kPictures, name)) ++Result.pictures;
}

// ---------------------------------------------------------------- the world and the folders

// The game's INI with "Save games" naming the test's folder, read from here
// on (the start-up has read what it needs).
void UseOwnSaveFolder() { UseSaveFolder(SaveFolder, TestRoot + "/vntrl.ini"); }

// A menu command, posted as the menu posts it: the boxes it opens run their
// own loops, which the player's next idle answers.
uint64_t ComparableState() { return ComparableSavedState(); }

// The screen but for the control panel, whose status texts keep their own
// memory of the year's trend.
std::vector<uint8_t> MapFrame() {
    std::vector<uint8_t> frame = ScreenFrame();
    if (Window* panel = ControlPanel.Panel) {
        Rect r = {0, panel->rect.x2 - panel->rect.x1, 0, panel->rect.y2 - panel->rect.y1};
        WnToScreenRect(panel, &r);
        for (int y = r.y1 < 0 ? 0 : r.y1; y <= r.y2 && y < ScreenHeight; ++y) {
            for (int x = r.x1 < 0 ? 0 : r.x1; x <= r.x2 && x < ScreenWidth; ++x) frame[size_t(y) * size_t(ScreenWidth) + size_t(x)] = 0;
        }
    }
    return frame;
}

void Command(int id) { WnPostEvent(MainWindow, MenuItem(id), MsgMenuCommand, id, 0); }

// The name a save file holds: after the mark, the header byte, the time
// stamp and the year.
std::string NameInSave(const std::string& path) {
    const std::string bytes = FileBytes(path);
    const size_t at = 8 + 1 + 4 + 4;
    return bytes.size() > at ? std::string(bytes.c_str() + at) : std::string();
}

// Frames saved and loaded that differ are written as a picture, the
// differing pixels in white over the loaded frame.
void MarkDifferences() {
    if (Result.loadedFrame.size() != Result.savedFrame.size() || Result.loadedFrame == Result.savedFrame) return;
    std::vector<uint8_t> marked = Result.loadedFrame;
    for (size_t i = 0; i < marked.size(); ++i) {
        if (marked[i] != Result.savedFrame[i]) marked[i] = 31;   // white
    }
    WriteScreenPicture(kPictures, "saved-and-loaded-differ", marked);
}

// ---------------------------------------------------------------- the dialogs

intptr_t ListOf(Window* list, int32_t message) {
    return list != nullptr ? WnSendMessage(list, list, message, 0, 0) : -1;
}

Window* ButtonOf(int32_t id) {
    Window* dialog = SaveDialogWindow();
    for (Window* c = dialog != nullptr ? dialog->firstChild : nullptr; c != nullptr; c = c->next) {
        if (c->procedure == BtProc && WnGetWord(c, BtWordId) == id) return c;
    }
    return nullptr;
}

// A left click at the middle of a control.
void ClickAt(Window* control) {
    if (control == nullptr) return;
    int32_t x = (control->rect.x1 + control->rect.x2) / 2, y = (control->rect.y1 + control->rect.y2) / 2;
    WnToScreenPoint(control->parent, &x, &y);
    HlClick(1, x, y);
}

// The preview's pixels other than its empty colour, on the screen.
int PreviewInk() {
    Window* dialog = SaveDialogWindow();
    if (dialog == nullptr) return 0;
    Rect r = {243, 346, 22, 99};
    WnToScreenRect(dialog, &r);
    const std::vector<uint8_t> frame = ScreenFrame();
    return (r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1) - CountColour(frame, r, 19);
}

// ---------------------------------------------------------------- the player

using Step = std::function<bool()>;

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        UseOwnSaveFolder();
        Command(CmdDemonicallyFast);
    }));
    s.push_back([] { return GameYear >= 3; });
    // Paused, the track's networks traced afresh as a load traces them (a
    // load starts the trains' networks anew: they show idle), and the view
    // repainted whole as a load repaints it: while the game runs the screen
    // may lag the world a little (the yearly re-tiling of the roads by their
    // traffic repaints about one changed road in eleven at once; a
    // construction's fade steps after the tick drew it and shows at its next
    // move).
    s.push_back(Settle([] {
        Command(CmdPause);
        TrackDirty = 1;
        SelectPlane(&MainView, PlaneHell);
        WnSendMessage(MainWindow, MainWindow, MsgRedrawMainView, 0, 0);
    }));
    s.push_back(Settle([] {
        Result.savedYear = GameYear;
        Result.savedHash = ComparableState();
        Picture("before-save");
        Command(CmdSaveGame);
    }, 20));
    // The Save dialog over the game: the name typed into its field, then
    // the Save button clicked.
    s.push_back([] { return SaveDialogWindow() != nullptr; });
    s.push_back(Settle([] {
        Picture("save-dialog");
        Result.saveLines = int(ListOf(SaveDialogListWindow(), MsgLbGetCount));
        Result.previewInk = PreviewInk();
        ClickAt(SaveDialogEntryWindow());
        HlType("Three busy years");
    }, 10));
    s.push_back(Settle([] {
        Result.typedName = WnGetTextBuffer(SaveDialogEntryWindow());
        ClickAt(ButtonOf(1002));
    }, 10));
    s.push_back([] { return SaveDialogWindow() == nullptr && PendingFileCommand == FileNone && !ModalBusy; });
    // The frame as the player sees it once the save is made (the dialog
    // gone), and the file the save wrote.
    s.push_back(Settle([] {
        WnFlushDirty(MainWindow);
        Result.savedFrame = MapFrame();
        Result.fileWritten = std::filesystem::exists(SaveFolder + "/vgame000.vnf");
        Result.savedName = NameInSave(SaveFolder + "/vgame000.vnf");
        Command(CmdNewGame);
    }));
    // "Do You Really Want To Start a New Game?" Yes; the difficulty: Medium.
    s.push_back(AnswerBoxesUntil("ym", [] { return GameYear == 0 && !ModalBusy && PendingFileCommand == FileNone; }));
    s.push_back(Settle([] {
        Result.newYear = GameYear;
        Result.newWorldHash = ComparableState();
        Picture("new-world");
        Command(CmdLoadGame);
    }, 20));
    // "Save Game Before Loading?" No; in the Load dialog, Enter on the newest save.
    s.push_back(AnswerBoxesUntil("n", [] { return SaveDialogWindow() != nullptr; }));
    s.push_back(Settle([] {
        Result.loadLines = int(ListOf(SaveDialogListWindow(), MsgLbGetCount));
        HlPressKey(13);
    }, 10));
    s.push_back([] { return SaveDialogWindow() == nullptr && PendingFileCommand == FileNone && !ModalBusy; });
    // The first frame drawn after the load.
    s.push_back(Settle([] {
        Result.loadedYear = GameYear;
        Result.loadedHash = ComparableState();
        WnFlushDirty(MainWindow);
        Result.loadedFrame = MapFrame();
        MarkDifferences();
        Picture("after-load");
        Command(CmdDeleteGame);
    }, 20));
    // The Delete dialog: the Delete key on the save, "Yes", then Escape.
    s.push_back([] { return SaveDialogWindow() != nullptr; });
    s.push_back(Settle([] {
        Result.deleteLines = int(ListOf(SaveDialogListWindow(), MsgLbGetCount));
        HlPressKey(46);
    }, 10));
    s.push_back(AnswerBoxesUntil("y", [] { return !std::filesystem::exists(SaveFolder + "/vgame000.vnf"); }));
    s.push_back(Settle([] {
        Result.fileDeleted = true;
        Result.deleteLinesAfter = int(ListOf(SaveDialogListWindow(), MsgLbGetCount));
        HlPressKey(27);
    }, 10));
    s.push_back([] { return SaveDialogWindow() == nullptr && !ModalBusy && PendingFileCommand == FileNone; });
    s.push_back(Settle([] { HlClose(); }));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(SaveLoadTest, AGameSavedAndLoadedAfterANewGameComesBackAsItWas) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    TestRoot = StartOnGrowingWorld("save-load", 11);
    ASSERT_FALSE(TestRoot.empty());
    SaveFolder = TestRoot + "/user/saves";
    Result = Seen{};
    ScriptedPlayer player;
    player.steps = Steps();
    const TrappedRun run = PlayOnGrowingWorld(&player, TestRoot);

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    EXPECT_GE(Result.savedYear, 3u);
    EXPECT_TRUE(Result.fileWritten) << "the save folder was made with its whole path";
    EXPECT_EQ(Result.newYear, 0u);
    EXPECT_NE(Result.newWorldHash, Result.savedHash);
    EXPECT_EQ(Result.loadedYear, Result.savedYear);
    EXPECT_EQ(Result.loadedHash, Result.savedHash);
    ASSERT_EQ(Result.loadedFrame.size(), Result.savedFrame.size());
    size_t differ = 0;
    int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
    for (size_t i = 0; i < Result.savedFrame.size(); ++i) {
        if (Result.savedFrame[i] == Result.loadedFrame[i]) continue;
        ++differ;
        const int x = int(i % 640), y = int(i / 640);
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
    // Every pixel comes back, the cross-faded construction sites of both
    // realms among them.
    EXPECT_EQ(differ, 0u) << "pixels that differ between the frame saved and the frame loaded, within (" << x1 << ","
                          << y1 << ")-(" << x2 << "," << y2 << "); see saved-and-loaded-differ.png";
    EXPECT_EQ(Result.pictures, 4);
    EXPECT_EQ(Result.saveLines, 0) << "no saves yet: only the empty position";
    EXPECT_GT(Result.previewInk, 500) << "the preview shows the game";
    EXPECT_EQ(Result.typedName, "Three busy years");
    EXPECT_EQ(Result.savedName, "Three busy years") << "the name in slot 0's file";
    EXPECT_EQ(Result.loadLines, 1);
    EXPECT_EQ(Result.deleteLines, 1);
    EXPECT_TRUE(Result.fileDeleted);
    EXPECT_EQ(Result.deleteLinesAfter, 0);
}

// ---------------------------------------------------------------- a scenario

// "Load Scenario" finds the scenarios in the folder of the resource file
// ("CD Path"): one written there with the game's own writer is listed, and
// Enter loads it as a scenario: its script starts and its introduction box
// shows its title.
struct ScenarioSeen {
    int lines = -1;
    int introductions = 0;
    int32_t positionAtIntroduction = -2;   // the script's, when the box came up
    uint32_t writtenYear = 0, loadedYear = 99;
};
ScenarioSeen ScenarioRun;
std::string CdFolder;

const char ScenarioTitle[] = "A Trial of Souls";

// The questions asked, watched: the scenario's introduction by its title.
int WatchedIntroduction(const char* title, const char* text, const char* labels) {
    if (std::strcmp(title, ScenarioTitle) == 0) {
        ++ScenarioRun.introductions;
        ScenarioRun.positionAtIntroduction = ScenarioPosition();
    }
    return AskWithMessageBox(title, text, labels);
}

std::vector<Step> ScenarioSteps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] { Command(CmdDemonicallyFast); }));
    s.push_back([] { return GameYear >= 2; });
    s.push_back(Settle([] {
        Command(CmdPause);
        // The scenario: this world, written by the game's writer as a save,
        // then put beside the resource file under a scenario's name.
        UseOwnSaveFolder();
        std::filesystem::create_directories(CdFolder);
        IniSetString((CdFolder + "/VNTRL.000").c_str(), "CD Path");
        SaveSlotsReset();
        ScenarioRun.writtenYear = GameYear;
        std::snprintf(Scenario.Title, sizeof Scenario.Title, "%s", ScenarioTitle);
        std::snprintf(Scenario.ButtonLabel, sizeof Scenario.ButtonLabel, "&Begin");
        SaveFromMainView(0, "A Trial of Souls");
        std::error_code ignored;
        std::filesystem::rename(SaveFolder + "/vgame000.vnf", CdFolder + "/vscen003.vsc", ignored);
        Command(CmdNewGame);
    }, 10));
    s.push_back(AnswerBoxesUntil("ym", [] { return GameYear == 0 && !ModalBusy && PendingFileCommand == FileNone; }));
    s.push_back(Settle([] { Command(CmdLoadScenario); }, 10));
    s.push_back(AnswerBoxesUntil("n", [] { return SaveDialogWindow() != nullptr; }));
    s.push_back(Settle([] {
        ScenarioRun.lines = int(ListOf(SaveDialogListWindow(), MsgLbGetCount));
        Picture("load-scenario-dialog");
        HlPressKey(13);
    }, 10));
    // The introduction, answered with its button's letter.
    s.push_back(AnswerBoxesUntil("b", [] {
        return ScenarioRun.introductions > 0 && !DlgIsOpen() && PendingFileCommand == FileNone && !ModalBusy;
    }));
    s.push_back(Settle([] {
        ScenarioRun.loadedYear = GameYear;
        HlClose();
    }, 10));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(SaveLoadTest, LoadScenarioListsAScenarioBesideTheResourceFileAndLoadsIt) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    TestRoot = StartOnGrowingWorld("scenario", 11);
    ASSERT_FALSE(TestRoot.empty());
    SaveFolder = TestRoot + "/user/saves";
    CdFolder = TestRoot + "/cd";
    Result = Seen{};
    ScenarioRun = ScenarioSeen{};
    ShellQuestions.ask = WatchedIntroduction;
    ScriptedPlayer player;
    player.steps = ScenarioSteps();
    const TrappedRun run = PlayOnGrowingWorld(&player, TestRoot);

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    EXPECT_EQ(ScenarioRun.lines, 1) << "the scenario beside the resource file is listed";
    EXPECT_EQ(ScenarioRun.introductions, 1) << "a loaded scenario shows its introduction";
    EXPECT_EQ(ScenarioRun.positionAtIntroduction, 0) << "loaded as a scenario: its script at its start";
    EXPECT_EQ(ScenarioRun.loadedYear, ScenarioRun.writtenYear) << "the scenario's world replaced the new one";
}

// ---------------------------------------------------------------- a later version

// A save whose version is newer than this game writes (a copy of one of its
// own with the version's digits raised) is listed by the Load dialog, and
// Enter on it brings up the "not a valid save" box; the world stays as it
// was.
struct NewerSeen {
    int lines = -1;
    uint64_t hashBefore = 0, hashAfter = 1;
    uint32_t yearBefore = 99, yearAfter = 0;
    std::string title, text, button;
    bool boxShown = false, picture = false;
    const char* version = "";
};
NewerSeen Newer;

// The saved state but for the tile the tool's preview highlights, which
// follows the pointer over the view.
uint64_t StateButHighlights() {
    const auto world = std::make_unique<WorldModelState>(WorldModel);   // too large for the stack
    for (MapCell* cells : {WorldModel.HellCells, WorldModel.KarmaCells, WorldModel.HeavenCells}) {
        for (int i = 0; i < MapTiles; ++i) cells[i] &= ~uint32_t(CellHighlight);
    }
    const uint64_t hash = ComparableState();
    WorldModel = *world;
    return hash;
}

int WatchedQuestion(const char* title, const char* text, const char* labels) {
    if (std::strcmp(title, "Uh-oh...") == 0) {
        Newer.title = title;
        Newer.text = text;
    }
    return AskWithMessageBox(title, text, labels);
}

std::vector<Step> NewerSteps(const char* version) {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] { Command(CmdPause); }));
    s.push_back(Settle([version] {
        UseOwnSaveFolder();
        SaveFromMainView(0, "From a later game");
        const std::string path = SaveFolder + "/vgame000.vnf";
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(4);
        file.write(version, 4);
        file.close();
        Newer.yearBefore = GameYear;
        Newer.hashBefore = StateButHighlights();
        Command(CmdLoadGame);
    }, 10));
    s.push_back(AnswerBoxesUntil("n", [] { return SaveDialogWindow() != nullptr; }));
    s.push_back(Settle([] {
        Newer.lines = int(ListOf(SaveDialogListWindow(), MsgLbGetCount));
        HlPressKey(13);
    }, 10));
    // The box, as the player sees it; answered with its button's letter.
    s.push_back([] { return DlgIsOpen() && DlgPanel() != nullptr && WnIsVisible(DlgPanel()); });
    s.push_back(Settle([] {
        Newer.boxShown = true;
        Window* button = reinterpret_cast<Window*>(WnGetWord(DlgPanel(), DlgWordButtons));
        if (button != nullptr) Newer.button = WnGetTextBuffer(button);
        Newer.picture = WriteScreenPicture(kPictures, std::string("version-") + Newer.version + "-refused");
        HlType("b");
    }, 4));
    s.push_back([] { return !DlgIsOpen() && PendingFileCommand == FileNone && !ModalBusy; });
    s.push_back(Settle([] {
        Newer.yearAfter = GameYear;
        Newer.hashAfter = StateButHighlights();
        HlClose();
    }, 10));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(SaveLoadTest, ASaveFromALaterVersionIsRefusedWithTheNotAValidSaveBox) {
    for (const char* version : {"7301", "9999"}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
        TestRoot = StartOnGrowingWorld("newer-save", 11);
        ASSERT_FALSE(TestRoot.empty());
        SaveFolder = TestRoot + "/user/saves";
        Newer = NewerSeen{};
        Newer.version = version;
        ShellQuestions.ask = WatchedQuestion;
        ScriptedPlayer player;
        player.steps = NewerSteps(version);
        const TrappedRun run = PlayOnGrowingWorld(&player, TestRoot);

        EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
        EXPECT_EQ(Newer.lines, 1) << "the save is listed";
        EXPECT_TRUE(Newer.boxShown);
        EXPECT_TRUE(Newer.picture);
        EXPECT_EQ(Newer.title, "Uh-oh...");
        EXPECT_EQ(Newer.text, "The game you attempted to open is not a valid Vantrel save game.");
        EXPECT_EQ(Newer.button, "&Bummer");
        EXPECT_EQ(Newer.yearAfter, Newer.yearBefore);
        EXPECT_EQ(Newer.hashAfter, Newer.hashBefore) << "the world in memory is the one before the load";
    }
}

}  // namespace
