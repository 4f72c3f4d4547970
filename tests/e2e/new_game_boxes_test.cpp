// New Game in the real game on the headless host asks only its own
// questions: the old world's boxes end with it. The Bats Out Of Hell are
// out and gone from the map, their end not yet told; the player chooses
// New Game and takes his time over "Do You Really Want To Start a New
// Game?" (long enough for the flock's check to come due), answers Yes, and
// the next box is the difficulty question, not the flock's "It's over,
// bat-chum..."; the new world has no flock to end. Frames go to
// new-game-pictures/.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/world/world_scalars.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "view/map_view.h"

namespace {

using Step = std::function<bool()>;
const char* const kPictures = "new-game-pictures";

struct Seen {
    std::vector<std::string> boxes;   // every box's title, in the order shown
    bool flockOut = false, flockAfter = true;
    uint32_t yearAfter = 99;
};
Seen R;

int (*gameBox)(const char*, const char*, const char*, uint32_t) = nullptr;
int (*gameQuestion)(const char*, const char*, const char*) = nullptr;

int WatchedBox(const char* title, const char* text, const char* button, uint32_t timeoutMs) {
    R.boxes.push_back(title);
    return gameBox(title, text, button, timeoutMs);
}
int WatchedQuestion(const char* title, const char* text, const char* labels) {
    R.boxes.push_back(title);
    return gameQuestion(title, text, labels);
}

void Command(int id) { WnPostEvent(MainWindow, MenuItem(id), MsgMenuCommand, id, 0); }

// Answers each box that opens, the one titled `title` with `keys` (which
// ends the step), any other with Enter; a picture of each as it is shown.
Step AnswerUntil(const std::string& title, const char* keys) {
    return [title, keys] {
        HlAdvance(10);
        if (!DlgIsOpen() || R.boxes.empty()) return false;
        WriteScreenPicture(kPictures, "box-" + std::to_string(R.boxes.size()));
        if (R.boxes.back() != title) {
            HlPressKey(13);
            return false;
        }
        return AnswerOpenBox(keys);
    };
}

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        gameBox = SimDialogs.messageBox;
        SimDialogs.messageBox = WatchedBox;
        gameQuestion = ShellQuestions.ask;
        ShellQuestions.ask = WatchedQuestion;
        Command(CmdPause);
    }));
    // The Bats were out and have flown off the map: their end is due at the
    // flock's next check, five seconds on.
    s.push_back(Settle([] {
        GameModified = 0;
        ActiveBadThings |= BadBats;
        R.flockOut = true;
        Command(CmdNewGame);
    }, 10));
    // "Do You Really Want To Start a New Game?", read slowly, then Yes.
    s.push_back([] { return DlgIsOpen() != 0; });
    s.push_back(WaitGameTime(7000, [] { WriteScreenPicture(kPictures, "really-new-game"); }));
    s.push_back(AnswerUntil("A poignant query...", "y"));
    // The difficulty question next, answered Medium.
    s.push_back(AnswerUntil("One small bit of business...", "m"));
    s.push_back([] { return !DlgIsOpen() && PendingFileCommand == FileNone && ModalBusy == 0; });
    // The new world runs past the flock's check: nothing of the old one.
    s.push_back(WaitGameTime(7000, [] {
        R.flockAfter = (ActiveBadThings & BadBats) != 0;
        R.yearAfter = GameYear;
        WriteScreenPicture(kPictures, "new-world");
        HlClose();
    }));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(NewGameBoxesTest, NewGameAsksOnlyItsOwnQuestionsWhenTheOldWorldsFlockEndIsDue) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    R = Seen{};
    RandomSetSeed(7);
    ShellSeamsReset();
    SimSeamsReset();
    ScriptedPlayer player;
    player.steps = Steps();
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    ShellSeamsReset();
    SimSeamsReset();
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    ASSERT_TRUE(R.flockOut);
    ASSERT_GE(R.boxes.size(), 2u);
    EXPECT_EQ(R.boxes[0], "A poignant query...");
    EXPECT_EQ(R.boxes[1], "One small bit of business...") << "a box of the old world came between";
    for (const std::string& title : R.boxes) EXPECT_NE(title, "It's over, bat-chum...");
    EXPECT_FALSE(R.flockAfter) << "the new world has no flock out";
    EXPECT_EQ(R.yearAfter, 0u) << "the new game starts paused";
}

}  // namespace
