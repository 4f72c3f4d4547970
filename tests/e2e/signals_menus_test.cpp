// The real game on the headless host, asked to end by the system (SIGTERM,
// or a terminal's SIGINT) wherever it waits: during the opening, at the
// title, in the quit question at the title and in the game, in the main
// loop and in a dialog. Each time the program ends at the next pump step
// with status 0 and without a box. The main loop's pace: it never gives the
// processor away while the world runs, only while it is paused. And keys
// while a menu is open: they are the menu's (Escape does nothing there, Alt
// leaves it, an underlined letter chooses), never the game's.
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/menus/menu.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/front_end/front_end.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_dialog.h"
#include "sim/year/scheduler.h"
#include "shell/seams/shell_seams.h"
#include "sim/seams/seams.h"
#include "tests/e2e/e2e_support.h"
#include "view/map_view.h"

namespace {

// ---------------------------------------------------------------- termination

struct Ending {
    bool requested = false;
    int idlesAfter = 0;   // idles the game still waited after the request
};
Ending Ended;

struct Script : ScriptedPlayer {};

// The idle of the run: the clock moves on 10 ms, then the script's step;
// after the request every idle is counted (there should be none).
void Player(void* script) {
    if (Ended.requested) ++Ended.idlesAfter;
    HlAdvance(10);
    PlayScriptStep(script);
}

std::function<bool()> When(std::function<bool()> ready, std::function<void()> then) {
    return [ready, then] {
        if (!ready()) return false;
        then();
        return true;
    };
}

void RequestTermination() {
    Ended.requested = true;
    HlRequestTermination();
}

// Waits forever once the request is made: the run must end without it.
std::function<bool()> WaitForTheEnd() {
    return [] { return false; };
}

bool InOpening() { return FrontEndRunning() && FrontEnd.menuMode == MenuModeNone && HlTime() > 600; }
bool MainMenuShown() {
    return FrontEndRunning() && FrontEnd.menuMode == MenuModeMain && FrontEnd.waiting &&
           FrontEnd.menuButtons[0] != nullptr && WnIsShown(FrontEnd.menuButtons[0]);
}
// Esc through the opening's stages to the title menu.
std::function<bool()> SkipToTheMenu() {
    return [] {
        if (MainMenuShown()) return true;
        if (FrontEndRunning() && FrontEnd.menuMode == MenuModeNone && FrontEnd.state != FrontEndSkipAll) HlPressKey(27);
        return false;
    };
}
bool InGame() { return GameRunning != 0 && !DlgIsOpen(); }

struct TerminationCase {
    const char* where;
    bool playsFrontEnd;   // the script plays the front end itself
    std::vector<std::function<bool()>> steps;
};

std::vector<TerminationCase> TerminationCases() {
    return {
        {"during the opening", true, {When(InOpening, RequestTermination)}},
        {"at the title", true, {SkipToTheMenu(), When(MainMenuShown, RequestTermination)}},
        {"in the quit question at the title",
         true,
         {SkipToTheMenu(), When(MainMenuShown, [] { HlClose(); }), When(DlgIsOpen, RequestTermination)}},
        {"in the main loop", false, {Settle([] {}, 10), When(InGame, RequestTermination)}},
        {"in the quit question of the game",
         false,
         {When(InGame, [] { HlClose(); }), When(DlgIsOpen, RequestTermination)}},
        {"in the Save dialog",
         false,
         {When(InGame, [] { HlPressKey(116); }),   // F5
          When([] { return SaveDialogWindow() != nullptr; }, RequestTermination)}},
    };
}

class TerminationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
        ShellSeamsReset();
        SimSeamsReset();
        Ended = Ending{};
    }
    void TearDown() override {
        ShellSeamsReset();
        SimSeamsReset();
    }
};

TEST_F(TerminationTest, ARequestEndsTheGameAtOnceWithStatusZeroWhereverItArrives) {
#if defined(__SANITIZE_ADDRESS__)
    // The request ends the process from inside the game (the platform shut
    // down, then the exit the test traps): what the game still holds then
    // is what the system takes back at a real exit, not a leak.
    __lsan::ScopedDisabler endedByTheSystem;
#endif
    for (TerminationCase& c : TerminationCases()) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(UseGeneratedResources());
        Ended = Ending{};
        Script script;
        script.steps = c.steps;
        script.steps.push_back(WaitForTheEnd());
        script.maxIdles = 20000;
        if (c.playsFrontEnd) PlayFrontEndYourself();
        const TrappedRun run = RunTrapped(GameApplication(), Player, &script);
        EXPECT_TRUE(Ended.requested) << "the script stopped at step " << script.next;
        EXPECT_EQ(run.exited, 1) << "returned " << run.result;
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(Ended.idlesAfter, 0) << "the game went on waiting after the request";
        EXPECT_EQ(HlBoxCount(), 0) << "a system box: " << HlBox(0).title;
        EXPECT_NE(PlatformState, 1) << "the platform was not shut down";
        if (PlatformState == 1) SysShutdown();   // a run the script had to end: the next one starts afresh
    }
}

// ---------------------------------------------------------------- the main loop's pace

struct Pace {
    int sleepsAtStart = 0, sleepsRunning = -1, sleepsPaused = -1;
    int speedRunning = -1;
    uint32_t yearAtStart = 0, yearsRunning = 0;
};
Pace Paced;

class MainLoopPaceTest : public TerminationTest {};

TEST_F(MainLoopPaceTest, TheLoopNeverSleepsWhileTheWorldRunsAndSleepsWhileItIsPaused) {
    const int idles = 400;   // 4 s of play
    Script script;
    script.steps = {
        When(InGame, [] { HlPressKey(' '); }),   // the game starts paused: Space runs it
        When([] { return GameSpeed != 0; },
             [] {
                 Paced.speedRunning = GameSpeed;
                 Paced.sleepsAtStart = HlSleepCount();
                 Paced.yearAtStart = GameYear;
             }),
        Settle(
            [] {
                Paced.sleepsRunning = HlSleepCount() - Paced.sleepsAtStart;
                Paced.yearsRunning = GameYear - Paced.yearAtStart;
                HlPressKey(' ');
            },
            idles),
        When([] { return GameSpeed == 0; }, [] { Paced.sleepsAtStart = HlSleepCount(); }),
        Settle(
            [] {
                Paced.sleepsPaused = HlSleepCount() - Paced.sleepsAtStart;
                HlClose();
            },
            idles),
        [] { return ConfirmQuit(); },
    };
    Paced = Pace{};
    const TrappedRun run = RunTrapped(GameApplication(), Player, &script);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    EXPECT_EQ(Paced.speedRunning, 1) << "Space runs the world at the fastest tempo";
    EXPECT_GT(Paced.yearsRunning, 0u) << "the world ran";
    EXPECT_EQ(Paced.sleepsRunning, 0) << "the loop slept while simulation steps were due";
    EXPECT_GT(Paced.sleepsPaused, idles / 4) << "the paused loop gives the processor away";
}

// ---------------------------------------------------------------- keys while a menu is open

struct MenuSeen {
    bool openedByClick = false, openAfterEscape = false, openAfterSpace = false, openAfterTool = false;
    int speedAfterSpace = -1;
    bool badThingsOpenedByLetter = false, askedByLetter = false, noBadThingsToggled = false, closedByLetter = false;
    bool reopened = false, closedByAlt = false;
    int checkedBefore = -1;
};
MenuSeen Menu;

Window* TitleOnBar(int id) {
    for (Window* w = MainWindow->bar->firstChild; w != nullptr; w = w->next)
        if (MnIsEntry(w) && WnGetWord(w, MnWordCommand) == id) return w;
    return nullptr;
}
bool PopupOpen() { return MnOpenPopupMenu() != nullptr && WnIsVisible(MnOpenPopupMenu()); }

class MenuKeysTest : public TerminationTest {};

TEST_F(MenuKeysTest, KeysTypedWhileAMenuIsOpenAreTheMenusAndNeverTheGames) {
    Script script;
    const auto settle = [](std::function<void()> then) { return Settle(then, 4); };
    script.steps = {
        When(InGame, [] {
            const Point p = CentreOf(TitleOnBar(200));   // "&Global"
            HlClick(1, p.x, p.y);
        }),
        settle([] {
            Menu.openedByClick = PopupOpen();
            HlPressKey(27);
        }),
        settle([] {
            Menu.openAfterEscape = PopupOpen();
            HlType(" ");   // the game's pause key
        }),
        settle([] {
            Menu.openAfterSpace = PopupOpen();
            Menu.speedAfterSpace = GameSpeed;
            HlType("x");   // no entry of the bar has it
        }),
        settle([] {
            Menu.openAfterTool = PopupOpen();
            // Onto "&Audio Settings": its menu's letters count now.
            const Point p = CentreOf(MenuItem(CmdAudioSettings));
            HlMouseMove(p.x, p.y);
            Menu.checkedBefore = MnIsChecked(MenuItem(CmdNoBadThings));
        }),
        settle([] { HlType("b"); }),   // "&Bad Things" opens its popup
        settle([] {
            Menu.badThingsOpenedByLetter = WnIsVisible(MenuItem(CmdNoBadThings)) != 0;
            HlType("o");   // "N&o Bad Things" is chosen and the menu ends
        }),
        settle([] {
            // The command asks before it cuts the soul rate: Yes.
            Menu.closedByLetter = !PopupOpen() && MnHotEntry() == nullptr;
            Menu.askedByLetter = DlgIsOpen() != 0;
            AnswerOpenBox("y");
        }),
        settle([] {
            Menu.noBadThingsToggled = MnIsChecked(MenuItem(CmdNoBadThings)) != Menu.checkedBefore;
            const Point p = CentreOf(TitleOnBar(100));   // "&File"
            HlClick(1, p.x, p.y);
        }),
        settle([] {
            Menu.reopened = PopupOpen();
            HlPressKey(18);   // Alt leaves the menu
        }),
        settle([] {
            Menu.closedByAlt = !PopupOpen() && MnHotEntry() == nullptr;
            HlClose();
        }),
        [] { return ConfirmQuit(); },
    };
    Menu = MenuSeen{};
    const TrappedRun run = RunTrapped(GameApplication(), Player, &script);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    EXPECT_TRUE(Menu.openedByClick);
    EXPECT_TRUE(Menu.openAfterEscape) << "Escape does nothing in a menu";
    EXPECT_TRUE(Menu.openAfterSpace);
    EXPECT_EQ(Menu.speedAfterSpace, 0) << "Space went past the open menu to the game";
    EXPECT_TRUE(Menu.openAfterTool);
    EXPECT_TRUE(Menu.badThingsOpenedByLetter) << "an underlined letter opens its entry's popup";
    EXPECT_TRUE(Menu.askedByLetter) << "an underlined letter chooses its entry";
    EXPECT_TRUE(Menu.noBadThingsToggled);
    EXPECT_TRUE(Menu.closedByLetter);
    EXPECT_TRUE(Menu.reopened);
    EXPECT_TRUE(Menu.closedByAlt) << "Alt leaves the menu";
}

}  // namespace
