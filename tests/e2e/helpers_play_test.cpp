// The advisors' window on the real game, headless: after a new game key H
// opens it; its five buttons name the world's ranked problems; a press on
// the first plays its talk on slot 199, line by line in the table's order,
// with each line's subtitle and the speaker's mouth moving. The treasury
// then falls deep into debt: closing and opening the window ranks again,
// and the debt's row talks about it. Frames go to helpers-pictures/.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "advisors/anim_channels.h"
#include "advisors/helpers/helpers_window.h"
#include "advisors/problems/problem_ranking.h"
#include "advisors/speech/advice_choice.h"
#include "advisors/speech/advice_lines.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/widgets/button.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/random.h"
#include "tests/e2e/e2e_support.h"
#include "view/map_view.h"

namespace {

const char* const kPictures = "helpers-pictures";
using Step = std::function<bool()>;

struct Talk {
    std::vector<uint32_t> expected;   // the table's voices for the row
    std::vector<uint32_t> heard;      // the voices the channels took, in order
    int subtitlesRight = 0, subtitlesWrong = 0;
    std::set<uint32_t> mouths[3];     // the sequences each advisor showed
    bool pictured = false;
    bool quip = false;
};

struct Seen {
    bool opened = false, reopened = false;
    int staleFaces = 0, debtStaleFaces = 0;   // faces that show another label than the button holds
    std::string clickedLabels[5];             // the face's label when each later row was clicked
    std::string clickedExpected[5];           // the label of the row's problem
    uint32_t heaven[5] = {}, hell[5] = {};
    std::string labels[5], expectedLabels[5];
    uint32_t debtHeaven[5] = {}, debtHell[5] = {};
    std::string debtLabels[5], debtExpected[5];
    int debtRow = -1;
    Talk talks[7];
    uint32_t lastVoice[3] = {};
};
Seen R;

void Menu(int command) { WnSendMessage(MainWindow, MenuItem(command), MsgMenuCommand, command, 0); }

// What a button's face shows on the screen.
std::vector<uint8_t> FaceOf(Window* b) {
    const std::vector<uint8_t> frame = ScreenFrame();
    Rect r = {0, b->rect.x2 - b->rect.x1, 0, b->rect.y2 - b->rect.y1};
    WnToScreenRect(b, &r);
    std::vector<uint8_t> out;
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) out.push_back(frame[size_t(y) * size_t(ScreenWidth) + size_t(x)]);
    }
    return out;
}

// The faces that differ from a fresh drawing of their button (with the
// label it holds), each drawn afresh then.
int StaleFaces() {
    int stale = 0;
    std::vector<std::vector<uint8_t>> before;
    for (int k = 0; k < 5; ++k) before.push_back(FaceOf(Helpers.HelpersButtons[1 + k]));
    for (int k = 0; k < 5; ++k) {
        Window* b = Helpers.HelpersButtons[1 + k];
        BtSetState(b, BtGetState(b), 1);
    }
    WnFlushDirty(Helpers.HelpersWindow);
    PumpMessages();
    for (int k = 0; k < 5; ++k) stale += FaceOf(Helpers.HelpersButtons[1 + k]) != before[size_t(k)];
    return stale;
}

void NoteLabels(uint32_t (&heaven)[5], uint32_t (&hell)[5], std::string (&labels)[5], std::string (&expected)[5]) {
    for (int k = 0; k < 5; ++k) {
        heaven[k] = HeavenProblemColumn[k], hell[k] = HellProblemColumn[k];
        char text[ProblemLabelMax];
        FormatProblemLabel(heaven[k], hell[k], text);
        expected[k] = text;
        Window* b = Helpers.HelpersButtons[1 + k];
        const char* shown = b != nullptr ? WnGetTextBuffer(b) : nullptr;
        labels[k] = shown != nullptr ? shown : "";
    }
}

// Presses problem button `row` after noting what its talk should say.
Step Ask(int index, const int* row) {
    return Settle([index, row] {
        const AdviceChoice c = ChooseAdviceForRow(*row);
        R.talks[index].expected.assign(c.talk.voices, c.talk.voices + c.talk.count);
        // A row without a problem draws its quip at the click: any one line.
        R.talks[index].quip = c.kind == AdviceQuip;
        R.lastVoice[1] = R.lastVoice[2] = 0;
        const Point p = CentreOf(Helpers.HelpersButtons[1 + *row]);
        HlMouseMove(p.x, p.y);
        HlClick(1, p.x, p.y);
    });
}

// Runs inside the talk's waits: notes each new voice on a channel, its
// subtitle and the mouths; done once the talk has ended.
Step Listen(int index, std::string picture) {
    return [index, picture, started = false]() mutable {
        Talk& t = R.talks[index];
        // The wait spins on the speech: the player's clock runs meanwhile.
        if (Helpers.talkDepth != 0) HlAdvance(10);
        for (int c = 1; c <= 2; ++c) {
            const AnChannel& ch = Animation.channels[c];
            if (ch.voice != 0 && ch.voice != R.lastVoice[c]) {
                t.heard.push_back(ch.voice);
                const AdviceLine* line = FindAdviceLine(ch.voice);
                const bool right = line != nullptr && ch.subtitle != nullptr && std::strcmp(line->text, ch.subtitle) == 0;
                (right ? t.subtitlesRight : t.subtitlesWrong) += 1;
            }
            R.lastVoice[c] = ch.voice;
            if (ch.voice != 0) {
                t.mouths[c].insert(ch.shownSequence);
                if (!t.pictured && ch.shownSequence >= 2 && ch.shownSequence <= 8) {
                    t.pictured = WriteScreenPicture(kPictures, picture);
                }
            }
        }
        if (Helpers.talkDepth != 0) started = true;
        return started && Helpers.talkDepth == 0;
    };
}

std::vector<Step> PlaySteps() {
    static int firstRow = 0;
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] { Menu(CmdPause); }));
    s.push_back(TypeStep("h"));
    s.push_back(Settle([] {
        R.opened = WnIsVisible(Helpers.HelpersWindow) && MenuChecked(CmdHelpers);
        NoteLabels(R.heaven, R.hell, R.labels, R.expectedLabels);
        R.staleFaces = StaleFaces();
        WriteScreenPicture(kPictures, "opened");
    }, 30));
    s.push_back(Ask(0, &firstRow));
    s.push_back(Listen(0, "first-row-speaking"));
    s.push_back(Settle([] {
        WriteScreenPicture(kPictures, "first-row-after");
        SetTreasury({-1, 0xFFF00000u});
    }, 10));
    s.push_back(TypeStep("h"));
    s.push_back(Settle([] {}, 6));
    s.push_back(TypeStep("h"));
    s.push_back(Settle([] {
        R.reopened = WnIsVisible(Helpers.HelpersWindow);
        NoteLabels(R.debtHeaven, R.debtHell, R.debtLabels, R.debtExpected);
        R.debtStaleFaces = StaleFaces();
        for (int k = 0; k < 5; ++k) {
            if (R.debtHeaven[k] == 135 || R.debtHell[k] == 135) R.debtRow = k;
        }
        WriteScreenPicture(kPictures, "in-debt");
    }, 30));
    s.push_back([] { return R.debtRow >= 0 || (HlClose(), true); });
    s.push_back(Ask(1, &R.debtRow));
    s.push_back(Listen(1, "debt-speaking"));
    // Every row, in an order of the player's: each talks about the problem
    // its face names.
    static const int order[5] = {3, 1, 4, 0, 2};
    for (int i = 0; i < 5; ++i) {
        s.push_back(Settle([i] {
            Window* b = Helpers.HelpersButtons[1 + order[i]];
            R.clickedLabels[i] = WnGetTextBuffer(b) != nullptr ? WnGetTextBuffer(b) : "";
            char text[ProblemLabelMax];
            FormatProblemLabel(HeavenProblemColumn[order[i]], HellProblemColumn[order[i]], text);
            R.clickedExpected[i] = text;
        }, 4));
        s.push_back(Ask(2 + i, &order[i]));
        s.push_back(Listen(2 + i, "row-" + std::to_string(order[i]) + "-speaking"));
    }
    s.push_back(Settle([] { HlClose(); }, 6));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

void ExpectTalk(const Talk& t, const char* name) {
    EXPECT_FALSE(t.expected.empty()) << name;
    EXPECT_EQ(t.heard, t.expected) << name << ": the voices on slot 199";
    EXPECT_EQ(t.subtitlesWrong, 0) << name;
    EXPECT_EQ(size_t(t.subtitlesRight), t.expected.size()) << name;
    int moving = 0;
    for (int c = 1; c <= 2; ++c) {
        int shapes = 0;
        for (uint32_t s : t.mouths[c]) shapes += s >= 2 && s <= 8;
        moving += shapes >= 2;
    }
    EXPECT_GE(moving, 1) << name << ": no advisor's mouth moved";
    EXPECT_TRUE(t.pictured) << name;
}

TEST(HelpersPlayTest, TheButtonsNameTheProblemsAndEachTalkIsHeardInOrder) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    R = Seen{};
    RandomSetSeed(21);
    ShellSeamsReset();
    ScriptedPlayer player;
    player.steps = PlaySteps();
    player.maxIdles = 400000;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    ShellSeamsReset();
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    EXPECT_TRUE(R.opened);
    // A new world has neither Gate nor Bank, in either realm, and money.
    EXPECT_EQ(R.heaven[0], 20u);
    EXPECT_EQ(R.hell[0], 20u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(R.labels[k], R.expectedLabels[k]) << "row " << k;
        EXPECT_EQ(R.debtLabels[k], R.debtExpected[k]) << "row " << k;
        EXPECT_NE(R.heaven[k], 135u);
    }
    EXPECT_NE(R.labels[0].find(ProblemLabelWord(20)), std::string::npos) << R.labels[0];
    EXPECT_EQ(R.labels[0][0], char(HellMarkChar));
    EXPECT_EQ(R.labels[0].back(), char(HeavenMarkChar));
    ExpectTalk(R.talks[0], "no Gate");
    EXPECT_TRUE(R.reopened);
    ASSERT_GE(R.debtRow, 0) << "deep in debt, no row names it";
    EXPECT_EQ(R.debtHeaven[R.debtRow], 135u);
    EXPECT_EQ(R.debtHell[R.debtRow], 135u);
    EXPECT_NE(R.debtLabels[R.debtRow].find(ProblemLabelWord(135)), std::string::npos);
    ExpectTalk(R.talks[1], "debt");
    // The faces showed the labels the talks follow, at opening and after.
    EXPECT_EQ(R.staleFaces, 0);
    EXPECT_EQ(R.debtStaleFaces, 0) << "a face shows a label older than its button's talk";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(R.clickedLabels[i], R.clickedExpected[i]) << "click " << i;
        const Talk& t = R.talks[2 + i];
        if (t.quip) {
            EXPECT_EQ(t.heard.size(), 1u) << "click " << i << " on " << R.clickedLabels[i];
        } else {
            EXPECT_EQ(t.heard, t.expected) << "click " << i << " on " << R.clickedLabels[i];
        }
        EXPECT_EQ(t.subtitlesWrong, 0) << "click " << i;
    }
}

}  // namespace
