// The game's modal waits left alone while nothing moves, in the real game on
// the headless host: the Load dialog opened from the title menu, the Save
// dialog and a question box over the paused game, an announcement's voice
// lines and the advisors' talk. While a wait is counted the player's idle
// leaves the clock alone, so only the wait's own sleeps move it. Over its
// span each wait passes (pumps) no more often than its frames are due: a
// pass at least every SysIdleFrameMs for the pointer and the keys, plus one
// for each step of what moves (the palette's cycling, the text caret's
// blink, the talking heads' frames), and it gives the processor away at
// nearly every pass. A wait that spins never moves the clock: the count
// gives up after many passes, and the player's clock takes over from then.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "advisors/anim_channels.h"
#include "advisors/helpers/helpers_window.h"
#include "host/headless.h"
#include "platform/app/idle_pump.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/palette_effects.h"
#include "platform/windows/window.h"
#include "quavr/sound_services.h"
#include "shell/announcements/announcement_state.h"
#include "shell/balloon/balloon.h"
#include "shell/front_end/front_end.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_dialog.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/world/realm.h"
#include "sim/world/world_scalars.h"
#include "tests/e2e/e2e_support.h"

namespace {

using Step = std::function<bool()>;
const char* const kPictures = "idle-waits-pictures";
constexpr uint32_t kSpanMs = 10000;   // how long a wait that lasts is left alone
constexpr int kGiveUp = 20000;        // passes without the clock reaching the span: the wait spins

// What moves in a wait besides the pointer, each with its period.
enum Moving : unsigned { Cycling = 1, Caret = 2, Heads = 4 };

struct WaitCase {
    const char* name;
    unsigned moving;
    uint32_t leastSpanMs;   // the wait lasts at least this long on its own clock
};

struct Counted {
    uint32_t start = 0, end = 0;
    int passes = 0, sleeps = 0;
    bool counting = false, ended = false;
};
Counted C;
const WaitCase* Case = nullptr;

void Picture(const std::string& name) { WriteScreenPicture(kPictures, std::string(Case->name) + "-" + name); }
void Command(int id) { WnPostEvent(MainWindow, MenuItem(id), MsgMenuCommand, id, 0); }

// Counts the wait's passes while `waiting` holds, up to kSpanMs of the clock
// (the idle hook runs once a pump step). Done once the span has passed, the
// wait ended, or the count gave up.
Step CountIdle(std::function<bool()> waiting) {
    return [waiting] {
        if (!C.counting) {
            if (!waiting()) return false;
            C.counting = true;
            C.start = HlTime();
            C.sleeps = HlSleepCount();
            Picture("waiting");
            return false;
        }
        const bool still = waiting();
        if (still) ++C.passes;
        if (still && HlTime() - C.start < kSpanMs && C.passes < kGiveUp) return false;
        C.end = HlTime();
        C.sleeps = HlSleepCount() - C.sleeps;
        C.ended = !still;
        return true;
    };
}

// The player's clock again, 10 ms an idle, until `done`.
Step ClockUntil(std::function<bool()> done) {
    return [done] {
        if (done()) return true;
        HlAdvance(10);
        return false;
    };
}

bool MainMenuShown() {
    Window* first = FrontEnd.menuButtons[0];
    return FrontEnd.menuMode == MenuModeMain && FrontEnd.waiting && first != nullptr && WnIsShown(first);
}
bool SaveDialogOpen() { return SaveDialogWindow() != nullptr; }
bool SpeechPlaying() { return SoGetSoundParam(AnSpeechSlot, 0x100) >= 1; }
bool LinesSpoken() { return AnnouncementInProgress != 0 && Balloon.mode == 0; }

// The steps of each case, from the game's start to its end.
std::vector<Step> LoadAtTheTitle() {
    return {
        [] {
            if (MainMenuShown()) return true;
            if (FrontEndRunning() && FrontEnd.menuMode == MenuModeNone && FrontEnd.state != FrontEndSkipAll) {
                HlPressKey(27);
            }
            return false;
        },
        [] {
            HlPressKey(39);   // "Load a Game"
            HlPressKey(13);
            return true;
        },
        CountIdle(SaveDialogOpen),
        [] {
            HlPressKey(27);
            return true;
        },
        [] { return !SaveDialogOpen() && MainMenuShown(); },
        [] {
            HlPressKey(37);   // from "Load a Game" back past the first button: "Quit Vantrel"
            HlPressKey(37);
            HlPressKey(13);
            return true;
        },
        [] { return AnswerOpenBox("y"); },
    };
}

Step InGame() { return [] { return GameRunning != 0 && GameSpeed == 0; }; }
Step Quit() {
    return Settle([] { HlClose(); }, 4);
}

std::vector<Step> SaveInTheGame() {
    return {
        InGame(),
        Settle([] { Command(CmdSaveGame); }),
        CountIdle(SaveDialogOpen),
        [] {
            HlPressKey(27);
            return true;
        },
        [] { return !SaveDialogOpen(); },
        Quit(),
        [] { return ConfirmQuit(); },
    };
}

std::vector<Step> QuestionInTheGame() {
    return {
        InGame(),
        Settle([] { HlClose(); }),
        CountIdle([] { return DlgIsOpen() != 0; }),
        [] { return ConfirmQuit(); },
    };
}

std::vector<Step> AnnouncementLines() {
    return {
        InGame(),
        Settle([] {
            // Hell's souls pass the first milestone: the world running, its
            // announcement comes with four lines.
            HellRealm.TotalSouls = 60000;
            MilestoneFlags &= ~(1u << 5);
            Command(CmdDemonicallyFast);
        }),
        ClockUntil([] { return LinesSpoken() && SpeechPlaying(); }),
        CountIdle(LinesSpoken),
        ClockUntil([] { return !LinesSpoken(); }),
        ClockUntil([] {
            if (AnnouncementActive == 0) return true;
            const Rect b = Balloon.placed;
            if (Balloon.mode == 1) HlClick(1, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
            return false;
        }),
        Settle([] { Command(CmdPause); }),
        Quit(),
        [] { return ConfirmQuit(); },
    };
}

std::vector<Step> AdvisorsTalk() {
    return {
        InGame(),
        Settle([] { HlType("h"); }),
        Settle(
            [] {
                const Point p = CentreOf(Helpers.HelpersButtons[1]);
                HlMouseMove(p.x, p.y);
                HlClick(1, p.x, p.y);
            },
            30),
        ClockUntil([] { return Helpers.talkDepth != 0; }),
        CountIdle([] { return Helpers.talkDepth != 0; }),
        ClockUntil([] { return Helpers.talkDepth == 0; }),
        Quit(),
        [] { return ConfirmQuit(); },
    };
}

struct Played {
    WaitCase c;
    std::vector<Step> (*steps)();
    bool atTitle;
};
const Played kCases[] = {
    {{"load-dialog-at-the-title", Cycling | Caret, kSpanMs}, LoadAtTheTitle, true},
    {{"save-dialog-in-the-game", Cycling | Caret, kSpanMs}, SaveInTheGame, false},
    {{"question-box-in-the-game", Cycling, kSpanMs}, QuestionInTheGame, false},
    {{"announcement-lines", Cycling, 1000}, AnnouncementLines, false},
    {{"advisors-talk", Cycling | Heads, 1000}, AdvisorsTalk, false},
};

// The frames due over `span`: a pass at least every SysIdleFrameMs, and
// one for each step of what moves (the two advisors' frames each at their
// own 125 ms, their mouth markers a few a second).
int FramesDue(uint32_t span, unsigned moving) {
    int due = int(span / SysIdleFrameMs);
    if (moving & Cycling) due += int(span / (PfStepMs + 1));
    if (moving & Caret) due += int(span / 251);
    if (moving & Heads) due += 2 * int(span / 125) + int(span / 100);
    return due + 8;   // the wait's first passes, a hover, a line's start
}

class IdleWaitsTest : public ::testing::TestWithParam<Played> {};

TEST_P(IdleWaitsTest, AWaitLeftAlonePassesOnlyAsOftenAsItsFramesAreDue) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    const Played& p = GetParam();
    Case = &p.c;
    C = Counted{};
    RandomSetSeed(12);
    ShellSeamsReset();
    if (p.atTitle) PlayFrontEndYourself();
    ScriptedPlayer player;
    player.steps = p.steps();
    player.maxIdles = 400000;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    ShellSeamsReset();
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    ASSERT_TRUE(C.counting) << "the wait never came";
    const uint32_t span = C.end - C.start;
    std::printf("%s: %u ms, %d passes, %d sleeps\n", p.c.name, span, C.passes, C.sleeps);
    ASSERT_LT(C.passes, kGiveUp) << "the wait spun: " << C.passes << " passes with the clock at " << span << " ms";
    EXPECT_GE(span, p.c.leastSpanMs) << "the wait ended early";
    EXPECT_LE(C.passes, FramesDue(span, p.c.moving)) << "over " << span << " ms";
    EXPECT_GE(C.sleeps, C.passes * 3 / 4) << "an idle pass gives the processor away";
}

INSTANTIATE_TEST_SUITE_P(Waits, IdleWaitsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Played>& info) {
                             std::string name = info.param.c.name;
                             for (char& ch : name) {
                                 if (ch == '-') ch = '_';
                             }
                             return name;
                         });

}  // namespace
