// The Load dialog's refusal in the real game on the headless host. The
// save folder holds a good save and a file too long to be a saved game (a
// copy of the save, older, grown past the largest save a game writes). The
// Load dialog opens on the good one with its preview; the player selects
// the long one: no box yet, and an empty preview (none can be made). Only
// Load brings up "Uh-oh...", over the arrow pointer (not the hourglass);
// the world stays as it was. Frames go to load-refused-pictures/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/input/mouse.h"
#include "platform/widgets/list_box.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_dialog.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "tests/e2e/comparable_state.h"
#include "tests/e2e/e2e_support.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"

namespace {

using Step = std::function<bool()>;
const char* const kPictures = "load-refused-pictures";

struct Seen {
    std::vector<std::string> boxes;
    bool loadPressed = false;
    std::vector<std::string> boxesOnLoad;
    bool hourglassOnLoad = true;   // the pointer was the busy one as the box on Load came
    int lines = -1, selectedAtOpen = -1, selectedLong = -1;
    size_t boxesWhenSelected = 99;
    int inkGood = -1, inkLong = -1;
    uint64_t before = 0, after = 1;
    bool dialogClosed = false;
};
Seen R;
std::string TestRoot;

int (*gameQuestion)(const char*, const char*, const char*) = nullptr;
int WatchedQuestion(const char* title, const char* text, const char* labels) {
    R.boxes.push_back(std::string(title) + "|" + text);
    if (R.loadPressed) {
        R.boxesOnLoad.push_back(R.boxes.back());
        R.hourglassOnLoad = GameCursors.busy != 0 && CursorGet() == GameCursors.busy;
    }
    return gameQuestion(title, text, labels);
}

void Command(int id) { WnPostEvent(MainWindow, MenuItem(id), MsgMenuCommand, id, 0); }

intptr_t ListOf(int32_t message) {
    Window* list = SaveDialogListWindow();
    return list != nullptr ? WnSendMessage(list, list, message, 0, 0) : -1;
}

// The preview's pixels other than its empty colour, on the screen.
int PreviewInk() {
    Window* dialog = SaveDialogWindow();
    if (dialog == nullptr) return -1;
    Rect r = {243, 346, 22, 99};
    WnToScreenRect(dialog, &r);
    return (r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1) - CountColour(ScreenFrame(), r, 19);
}

// The good save in slot 0; slot 1 a copy of it named "Long", stamped
// older, grown past the largest save (a hole after the save's bytes).
void WriteSaves() {
    const std::string saves = TestRoot + "/saves";
    SaveFromMainView(0, "Good");
    std::filesystem::copy_file(saves + "/vgame000.vnf", saves + "/vgame001.vnf");
    std::fstream file(saves + "/vgame001.vnf", std::ios::in | std::ios::out | std::ios::binary);
    const char older[4] = {1, 0, 0, 0};
    file.seekp(9);
    file.write(older, 4);
    file.seekp(17);
    file.write("Long", 4);
    file.close();
    std::filesystem::resize_file(saves + "/vgame001.vnf", uint64_t(SaveFileLargest) + 1);
}

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        UseSaveFolder(TestRoot + "/saves", TestRoot + "/vntrl.ini");
        Command(CmdPause);
        // The pointer rests on the control panel: no tool marks a tile under
        // it (the mark is part of the saved state compared).
        const Point p = CentreOf(ControlPanel.Panel);
        HlMouseMove(p.x, p.y);
    }));
    s.push_back(Settle([] {
        WriteSaves();
        R.before = ComparableSavedState();
        gameQuestion = ShellQuestions.ask;
        ShellQuestions.ask = WatchedQuestion;
        Command(CmdLoadGame);
    }, 10));
    // "Save Game Before Loading?" when asked: No.
    s.push_back([] {
        HlAdvance(10);
        if (SaveDialogWindow() != nullptr) return true;
        AnswerOpenBox("n");
        return false;
    });
    s.push_back(Settle([] {
        R.boxes.clear();
        R.lines = int(ListOf(MsgLbGetCount));
        R.selectedAtOpen = int(ListOf(MsgLbGetSelection));
        R.inkGood = PreviewInk();
        WriteScreenPicture(kPictures, "good-save-selected");
        HlPressKey(40);   // down to the long file
    }, 10));
    s.push_back(Settle([] {
        R.selectedLong = int(ListOf(MsgLbGetSelection));
        R.boxesWhenSelected = R.boxes.size();
        R.inkLong = PreviewInk();
        WriteScreenPicture(kPictures, "long-file-selected");
        if (DlgIsOpen()) AnswerOpenBox("b");
    }, 10));
    // Load: the refusal.
    s.push_back(Settle([] {
        R.loadPressed = true;
        HlPressKey(13);
    }, 4));
    s.push_back([] {
        HlAdvance(10);
        return DlgIsOpen() && DlgPanel() != nullptr && WnIsVisible(DlgPanel());
    });
    s.push_back(Settle([] {
        WriteScreenPicture(kPictures, "load-refused");
        AnswerOpenBox("b");
    }, 4));
    s.push_back([] { return !DlgIsOpen() && PendingFileCommand == FileNone && !ModalBusy; });
    s.push_back(Settle([] {
        R.dialogClosed = SaveDialogWindow() == nullptr;
        R.after = ComparableSavedState();
        ShellQuestions.ask = gameQuestion;
        HlClose();
    }, 10));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(LoadRefusedTest, ALongFileShowsNoPreviewAndIsRefusedOnlyOnLoadOverTheArrow) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    char pattern[] = "/tmp/vntrl-load-refused-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    TestRoot = pattern;
    std::filesystem::create_directories(TestRoot + "/saves");
    R = Seen{};
    RandomSetSeed(5);
    ShellSeamsReset();
    ScriptedPlayer player;
    player.steps = Steps();
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    ShellSeamsReset();
    SaveSlotsReset();
    std::error_code ignored;
    std::filesystem::remove_all(TestRoot, ignored);

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    EXPECT_EQ(R.lines, 2) << "both files listed";
    EXPECT_EQ(R.selectedAtOpen, 0) << "the newer, good save first";
    EXPECT_GT(R.inkGood, 0) << "the good save's preview";
    EXPECT_EQ(R.selectedLong, 1);
    EXPECT_EQ(R.boxesWhenSelected, 0u) << "a box came as the long file was selected";
    EXPECT_EQ(R.inkLong, 0) << "the long file shows a preview";
    ASSERT_EQ(R.boxesOnLoad.size(), 1u);
    EXPECT_EQ(R.boxesOnLoad[0], "Uh-oh...|The game you attempted to open is not a valid Vantrel save game.");
    EXPECT_FALSE(R.hourglassOnLoad) << "the hourglass under the refusal";
    EXPECT_TRUE(R.dialogClosed);
    EXPECT_EQ(R.after, R.before) << "a refused load changed the world";
}

}  // namespace
