// The advisors' window on the started platform with the generated resource
// file: markers to mouths, collapse and expand, the close button's command
// 27, the help texts, and the talks with a fake speech (each spoken line is
// recorded; a scripted wait plays the player's clicks and keys).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "advisors/advisors_reset.h"
#include "advisors/anim_channels.h"
#include "advisors/helpers/helpers_window.h"
#include "advisors/problems/problem_ranking.h"
#include "advisors/speech/advice_talks.h"
#include "platform/app/application.h"
#include "platform/widgets/button.h"
#include "platform/windows/window.h"
#include "quavr/sound_services.h"
#include "sim/numbers/random.h"
#include "sim/sim_reset.h"
#include "tests/advisors/generated_cd.h"
#include "tests/platform/win32/platform_test_support.h"
#include "view/map_view.h"

namespace {

// Holds the p1 of each MsgMenuCommand the main window receives, in order. SetUp clears it, so a
// test sees only the commands it caused.
std::vector<intptr_t> MenuCommands;

// Records menu commands, then passes every message, those included, to WnDefaultProc, so the main
// window otherwise behaves as a default one.
intptr_t MainProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgMenuCommand) MenuCommands.push_back(p1);
    return WnDefaultProc(window, message, p1, p2);
}

// One call of the speech hook as recorded. The box is kept as a pointer so a test can check that
// it is the address of the speaking advisor's own box.
struct Spoken {
    int channel;
    uint32_t voice;
    const Rect* box;
};
// Holds every line spoken since SetUp, in order. Its size minus one is the line number that
// FakeWait passes to DuringWait.
std::vector<Spoken> Lines;
// Runs inside the wait of the line with that number (0 first), once.
std::function<void(int)> DuringWait;
// Counts the nesting of FakeWait calls. A talk started from inside another line's wait would reach
// its own wait at Depth 2, so a MaxDepth of 1 shows that talks never nest.
int Depth = 0, MaxDepth = 0;

// Installed as Helpers.speak. It checks that each line has text and gets 19 as its last argument,
// records the line, and reports success with 0.
int FakeSpeak(int channel, const Rect* box, const char* text, uint32_t voice, int32_t last) {
    EXPECT_NE(text, nullptr);
    EXPECT_EQ(last, 19);
    Lines.push_back({channel, voice, box});
    return 0;
}

// Installed as Helpers.waitSpeech. It tracks the nesting around the scripted callback and returns
// 0 without waiting. If no line has been spoken yet, the callback receives -1.
int FakeWait(int) {
    ++Depth;
    MaxDepth = std::max(MaxDepth, Depth);
    if (DuringWait) DuringWait(int(Lines.size()) - 1);
    --Depth;
    return 0;
}

// Returns the voice numbers of the recorded lines in speaking order, ready to compare with
// TalkVoices.
std::vector<uint32_t> Voices() {
    std::vector<uint32_t> v;
    for (const Spoken& s : Lines) v.push_back(s.voice);
    return v;
}

// Returns the talk's first count voices: the full order the talk plays when nothing cuts it short.
std::vector<uint32_t> TalkVoices(const AdviceTalk& t) { return {t.voices, t.voices + t.count}; }

// Each test gets a started platform on the generated CD, a 640x480 main window, the hidden helpers
// window, and speech hooks that record lines instead of playing them.
class HelpersWindowTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // This must come before SysInitialize, because it writes the INI the platform starts from.
        // The local file holds one unrelated entry, so the costumes, bitmaps and fonts come from
        // the generated file. The test fails with a message when that file does not exist.
        ASSERT_TRUE(UseGeneratedCd(dir_, ResourceFileBytes({{99999, "unused"}}))) << "no generated resource file";
        AdvisorsReset();
        // The ranking reads a world with no Gate in either realm, whatever an
        // earlier test of the process left.
        SimReset();
        ASSERT_EQ(SysInitialize(), 0);
        ASSERT_EQ(AnInitialize(), 0);
        // These are inclusive bounds for the 640x480 resolution written into the INI; the tests
        // compute widths as x2 - x1 + 1.
        Rect r = {0, 639, 0, 479};
        MainWindow = WnCreate(DesktopWindow, &r, MainProc, 0, 0);
        ASSERT_NE(MainWindow, nullptr);
        // These globals live for the whole process, so each test starts them empty.
        MenuCommands.clear();
        Lines.clear();
        DuringWait = nullptr;
        Depth = MaxDepth = 0;
        window = CreateHelpersWindow();
        ASSERT_NE(window, nullptr);
        // These are set after the window exists; from here on each line goes to FakeSpeak and each
        // wait to FakeWait.
        Helpers.speak = FakeSpeak;
        Helpers.waitSpeech = FakeWait;
    }
    void TearDown() override {
        // Scripted callbacks capture test locals by reference. Clearing the callback first stops a
        // wait during shutdown from calling into a finished test's frame.
        DuringWait = nullptr;
        AnShutdown();
        SysShutdown();
        AdvisorsReset();
        MainWindow = nullptr;
        HeadlessTest::TearDown();
    }
    // Writes one row of both columns: the Heaven and Hell codes that the row's button talks about.
    // 220 means no problem in that realm.
    static void SetRow(int row, uint32_t heaven, uint32_t hell) {
        HeavenProblemColumn[row] = heaven;
        HellProblemColumn[row] = hell;
    }
    // Channel 1 is Morgrub and channel 2 is Ilvane, as the marker test shows.
    static uint32_t SequenceOf(int channel) { return Animation.channels[channel].sequence; }
    TempDir dir_;
    Window* window = nullptr;
};

// The window's top is the client bottom minus 239; with a client bottom of 479 the top is 240.
// Button 0 is the close button, and buttons 1 to 5 are the problem rows, 14 pixels apart, so row 2
// starts at y 173.
TEST_F(HelpersWindowTest, TheWindowStandsAtX16AboveTheBottomWithItsButtons) {
    EXPECT_EQ(window->rect.x1, 16);
    EXPECT_EQ(window->rect.x2 - window->rect.x1 + 1, 320);
    EXPECT_EQ(window->rect.y2 - window->rect.y1 + 1, 215);
    EXPECT_EQ(window->rect.y1, MainWindow->clientRect.y2 - 215 - 24);
    EXPECT_FALSE(WnIsVisible(window));
    for (Window* b : Helpers.HelpersButtons) ASSERT_NE(b, nullptr);
    EXPECT_EQ(window->closeButton, Helpers.HelpersButtons[0]);
    for (int k = 0; k < 5; ++k) {
        const Rect& b = Helpers.HelpersButtons[1 + k]->rect;
        EXPECT_EQ(b.x1, 14);
        EXPECT_EQ(b.y1, 145 + 14 * k);
        EXPECT_LT(b.x2, 111) << "a problem button under the speech boxes";
        // One frame of bitmap 852 wide: all of its face takes a click.
        const Surface* skin = reinterpret_cast<const Surface*>(WnGetWord(Helpers.HelpersButtons[1 + k], BtWordBitmap));
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(b.x2 - b.x1 + 1, skin->width / 2);
    }
    EXPECT_NE(Helpers.DemonCostume, 0u);
    EXPECT_NE(Helpers.AngelCostume, 0u);
    EXPECT_EQ(Animation.subtitleFont, 500u);
}

TEST_F(HelpersWindowTest, MarkersChooseTheAdvisorAndTheMouth) {
    ShowHelpers(1);
    const struct {
        int32_t marker;
        uint32_t morgrub, ilvane;   // the sequences after it (3: unchanged)
    } cases[] = {
        {5, 6, 3},     // Morgrub, sequence marker + 1
        {0, 1, 3},
        {62, 63, 3},   // the last of Morgrub's
        {63, 3, 3},    // 64: only re-armed
        {64, 3, 1},    // Ilvane's first
        {70, 3, 7},    // Ilvane, marker - 63
        {126, 3, 63},
        {127, 3, 3},   // 64: only re-armed
        {300, 3, 3},
        {-5, 3, 3},
    };
    for (const auto& k : cases) {
        // Both mouths are re-armed at sequence 3 before each case, so a 3 afterwards means the
        // channel was not changed.
        AnPlaySequence(1, 3);
        AnPlaySequence(2, 3);
        // p2 carries the marker. Tracing 70: it is past Morgrub's range, so channel 2 plays 70 -
        // 63 = 7 and channel 1 stays at 3.
        WnSendMessage(window, window, MsgAnimMarker, 1, k.marker);
        EXPECT_EQ(SequenceOf(1), k.morgrub) << "marker " << k.marker;
        EXPECT_EQ(SequenceOf(2), k.ilvane) << "marker " << k.marker;
    }
}

TEST_F(HelpersWindowTest, IdleGesturesComeOneTimeInSixAndOnlyTheirOwn) {
    ShowHelpers(1);
    // The fixed seed makes the draws repeatable. Each round resets both channels to sequence 1 and
    // sends one idle message; any other sequence afterwards counts as a gesture.
    RandomSetSeed(12345);
    int gestures[2] = {0, 0};
    const int rounds = 600;
    for (int i = 0; i < rounds; ++i) {
        for (int channel = 1; channel <= 2; ++channel) {
            AnPlaySequence(channel, 1);
            WnSendMessage(window, window, MsgAnimIdle, channel, 0);
            const uint32_t s = SequenceOf(channel);
            if (s == 1) continue;
            ++gestures[channel - 1];
            if (channel == 1) EXPECT_TRUE(s == 41 || s == 44) << s;
            else EXPECT_TRUE(s == 45 || s == 61) << s;
        }
    }
    // One in six of 600 rounds is 100, and any count strictly between 50 and 200 passes.
    for (int g : gestures) {
        EXPECT_GT(g, rounds / 6 / 2);
        EXPECT_LT(g, rounds / 6 * 2);
    }
}

TEST_F(HelpersWindowTest, CollapseStopsTheAdvisorsAndExpandStartsThemWithFreshLabels) {
    ShowHelpers(1);
    WnShow(window, 1);
    ASSERT_EQ(Animation.channels[1].window, window);
    ASSERT_EQ(Animation.channels[2].window, window);
    EXPECT_EQ(Animation.channels[1].x, 80);
    EXPECT_EQ(Animation.channels[2].x, 235);
    EXPECT_EQ(Animation.channels[1].textColour, 12);
    EXPECT_EQ(Animation.channels[2].textColour, 14);
    EXPECT_EQ(Helpers.DemonSpeechBox.x1, 111);
    EXPECT_EQ(Helpers.AngelSpeechBox.y2, 210);

    // p1 of MsgMinimise is 1 to collapse and 0 to expand.
    WnSendMessage(window, window, MsgMinimise, 1, 0);
    EXPECT_EQ(Animation.channels[1].window, nullptr);
    EXPECT_EQ(Animation.channels[2].window, nullptr);
    EXPECT_EQ(Helpers.AdvisorStopFlag, 1u);

    for (uint32_t& v : HeavenProblemColumn) v = 5;   // stale labels
    WnSendMessage(window, window, MsgMinimise, 0, 0);
    EXPECT_EQ(Animation.channels[1].window, window);
    EXPECT_EQ(Animation.channels[2].window, window);
    EXPECT_EQ(SequenceOf(1), 1u);
    EXPECT_EQ(SequenceOf(2), 1u);
    EXPECT_EQ(Helpers.AdvisorStopFlag, 0u);
    // The stale 5 in row 4 is replaced, so expanding must have run the ranking again.
    EXPECT_NE(HeavenProblemColumn[4], 5u) << "expanding ranks again";
}

// What a button's face shows in the window's surface.
std::vector<uint8_t> FaceOf(Window* button) {
    // Reads the button's rectangle out of its parent's surface, one byte per pixel, with rows
    // pitch bytes apart. The button's rect is used as coordinates in that surface.
    const Surface* s = button->parent->surface;
    std::vector<uint8_t> out;
    for (int32_t y = button->rect.y1; y <= button->rect.y2; ++y) {
        for (int32_t x = button->rect.x1; x <= button->rect.x2; ++x) {
            out.push_back(s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)]);
        }
    }
    return out;
}

// Labels given while the window is hidden (the year's ranking) and the
// ranking made at opening: each face shows the label its talk follows, as a
// fresh drawing of the button shows it.
TEST_F(HelpersWindowTest, EachFaceShowsTheLabelItsTalkFollows) {
    // The year's ranking, the window hidden: losses first.
    const uint32_t yearly[5][2] = {{35, 220}, {220, 65}, {75, 75}, {80, 220}, {220, 110}};
    // The yearly labels are given while the window is still hidden.
    for (int k = 0; k < 5; ++k) SetRow(k, yearly[k][0], yearly[k][1]);
    LabelProblemButtons();
    // Opening ranks this world again (no Gate in either realm).
    ShowHelpers(1);
    // After SimReset the world has no Gate in either realm, so opening puts code 20 first and
    // replaces the yearly labels.
    ASSERT_EQ(HeavenProblemColumn[0], 20u);
    for (int k = 0; k < 5; ++k) {
        Window* b = Helpers.HelpersButtons[1 + k];
        char label[ProblemLabelMax];
        FormatProblemLabel(HeavenProblemColumn[k], HellProblemColumn[k], label);
        EXPECT_STREQ(WnGetTextBuffer(b), label) << "row " << k;
        const std::vector<uint8_t> shown = FaceOf(b);
        // Setting the button's own state again, with 1 as the last argument, draws it afresh. An
        // equal face before and after means the label was already on the face, not only in the
        // text buffer.
        BtSetState(b, BtGetState(b), 1);
        EXPECT_EQ(shown, FaceOf(b)) << "row " << k << " shows an older label than " << label;
    }
    // The year's labels, given while the window shows, are drawn too.
    for (int k = 0; k < 5; ++k) SetRow(k, yearly[k][0], yearly[k][1]);
    LabelProblemButtons();
    Window* first = Helpers.HelpersButtons[1];
    const std::vector<uint8_t> shown = FaceOf(first);
    BtSetState(first, BtGetState(first), 1);
    EXPECT_EQ(shown, FaceOf(first));
}

// The window goes with the platform: its handles go with it, and a window
// made afterwards is a new one with buttons of its own.
TEST_F(HelpersWindowTest, ADestroyedWindowLeavesNoHandles) {
    // Destroying the window must clear Helpers.HelpersWindow and each button handle.
    // LabelProblemButtons must then cope with no buttons, and a new window must label its own
    // buttons on ShowHelpers.
    WnDestroy(window);
    ASSERT_EQ(Helpers.HelpersWindow, nullptr);
    for (Window* b : Helpers.HelpersButtons) ASSERT_EQ(b, nullptr);
    LabelProblemButtons();   // the year's ranking finds no buttons to label
    window = CreateHelpersWindow();
    ASSERT_NE(window, nullptr);
    for (Window* b : Helpers.HelpersButtons) EXPECT_NE(b, nullptr);
    ShowHelpers(1);
    char label[ProblemLabelMax];
    FormatProblemLabel(HeavenProblemColumn[0], HellProblemColumn[0], label);
    EXPECT_STREQ(WnGetTextBuffer(Helpers.HelpersButtons[1]), label);
}

TEST_F(HelpersWindowTest, TheCloseButtonSilencesAndSendsCommand27) {
    ShowHelpers(1);
    // The click is sent as if from button 0, with HelpersClose as p1. The procedure sets the stop
    // flag and sends menu command 27 to MainProc once.
    WnSendMessage(window, Helpers.HelpersButtons[0], MsgButtonClicked, HelpersClose, 0);
    ASSERT_EQ(MenuCommands.size(), 1u);
    EXPECT_EQ(MenuCommands[0], 27);
    EXPECT_EQ(Helpers.AdvisorStopFlag, 1u);
}

TEST_F(HelpersWindowTest, TheHelpTextsByButton) {
    const struct {
        int id, collapsed;
        const char* start;
    } cases[] = {
        {1, 0, "This button MINIMIZES the window"},
        {1, 1, "This button MAXIMIZES the window"},
        {1000, 0, "This button CLOSES the Helper Window."},
        {1001, 0, "This button will prompt Ilvane and Morgrub to advise you on the MOST IMPORTANT"},
        {1003, 0, "This button will prompt Ilvane and Morgrub to advise you on the 3rd MOST IMPORTANT"},
        {1005, 0, "This button will prompt Ilvane and Morgrub to advise you on the 5th MOST IMPORTANT"},
        {1006, 0, "I have no idea what this button does."},
    };
    for (const auto& k : cases) {
        // The text is chosen by control id and the collapsed flag. Id 1 changes with the collapsed
        // state, 1000 is the close button, 1001 to 1005 are the five rows, and 1006, past the
        // rows, gets the fallback.
        const char* text = HelpersHelpText(k.id, k.collapsed);
        // Only a prefix is compared, as long as the expected start.
        EXPECT_EQ(std::strncmp(text, k.start, std::strlen(k.start)), 0) << k.id << ": " << text;
    }
}

TEST_F(HelpersWindowTest, ARowPlaysItsTalkInOrderWithTheSpeakersBoxes) {
    // This row has a problem in Hell alone, so its button plays the Hell table's talk for 130 in
    // full. Voices from 69001 up belong to channel 1 with the demon box; the rest belong to
    // channel 2 with the angel box.
    SetRow(0, 220, 130);   // Hell only
    WnSendMessage(window, Helpers.HelpersButtons[1], MsgButtonClicked, 1001, 0);
    EXPECT_EQ(Voices(), TalkVoices(FindAdviceTalk(AdviceTableHell, 130)));
    for (const Spoken& s : Lines) {
        EXPECT_EQ(s.box, s.channel == 1 ? &Helpers.DemonSpeechBox : &Helpers.AngelSpeechBox);
        EXPECT_EQ(s.channel, s.voice >= 69001 ? 1 : 2);
    }
}

TEST_F(HelpersWindowTest, ARowWithoutProblemsGivesOneQuip) {
    SetRow(2, 220, 220);
    RandomSetSeed(7);
    // Drawing once with seed 7 and then seeding again gives the test the number AdviseOnProblem
    // will draw. For example, a draw of 4 picks AdviceQuips[3].
    const int32_t draw = RandomRange(1, 13);
    RandomSetSeed(7);
    AdviseOnProblem(2);
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0].voice, AdviceQuips[draw - 1]);
}

TEST_F(HelpersWindowTest, Code190InBothColumnsSaysNothingButEndsTheRunningTalk) {
    SetRow(0, 20, 20);
    SetRow(1, 190, 190);
    DuringWait = [](int line) {
        if (line == 0) AdviseOnProblem(1);
    };
    AdviseOnProblem(0);
    // Row 0's talk has at least two lines, so one recorded line proves that the silent 190/190 row
    // cut it short after its first wait.
    ASSERT_GE(TalkVoices(FindAdviceTalk(AdviceTableBoth, 20)).size(), 2u);
    ASSERT_EQ(Lines.size(), 1u) << "the talk of row 0 went on";
    EXPECT_EQ(Helpers.talkDepth, 0);
}

TEST_F(HelpersWindowTest, AClickDuringATalkSilencesItAndPlaysTheNewOneAtDepthOne) {
    SetRow(0, 220, 130);
    SetRow(2, 80, 220);
    const uint32_t frozen = HlTime();
    int clicks = 0;
    DuringWait = [&](int line) {
        // Time is frozen in each wait so the click comes within the same millisecond, and the
        // clicks counter makes it fire once.
        HlSetTime(frozen);   // the click comes within the same millisecond
        if (line == 0 && clicks++ == 0) {
            WnSendMessage(window, Helpers.HelpersButtons[3], MsgButtonClicked, 1003, 0);
        }
    };
    WnSendMessage(window, Helpers.HelpersButtons[1], MsgButtonClicked, 1001, 0);
    // Expected: the first line of the Hell talk for 130, then every line of row 2's Heaven talk
    // for 80. MaxDepth of 1 shows the second talk ran outside the first one's wait.
    std::vector<uint32_t> expected = {FindAdviceTalk(AdviceTableHell, 130).voices[0]};
    for (uint32_t v : TalkVoices(FindAdviceTalk(AdviceTableHeaven, 80))) expected.push_back(v);
    EXPECT_EQ(Voices(), expected);
    EXPECT_EQ(MaxDepth, 1) << "a talk played inside another's wait";
    EXPECT_EQ(Helpers.talkDepth, 0);
}

TEST_F(HelpersWindowTest, TheFullStopEndsOneLineOnly) {
    ShowHelpers(1);
    SetRow(0, 220, 130);
    const std::vector<uint32_t> talk = TalkVoices(FindAdviceTalk(AdviceTableHell, 130));
    ASSERT_GE(talk.size(), 2u);
    DuringWait = [&](int line) {
        if (line != 0) return;
        // What the main window does with '.': the voice stops, the advisors rest.
        SoStopStream(199);
        WnSendMessage(window, window, MsgAnimStop, 0, 0);
        EXPECT_EQ(SequenceOf(1), 6u);
        EXPECT_EQ(SequenceOf(2), 6u);
    };
    AdviseOnProblem(0);
    EXPECT_EQ(Voices(), talk);
}

TEST_F(HelpersWindowTest, TheStopFlagSkipsTheRestUntilSpeechIsAllowed) {
    SetRow(0, 220, 130);
    DuringWait = [](int line) {
        // Stopping in the first wait ends the talk after one line. The flag then silences a whole
        // later talk until AllowAdvisorSpeech clears it.
        if (line == 0) StopAdvisorSpeech();
    };
    AdviseOnProblem(0);
    EXPECT_EQ(Lines.size(), 1u);
    DuringWait = nullptr;
    Lines.clear();
    AdviseOnProblem(0);
    EXPECT_TRUE(Lines.empty());
    AllowAdvisorSpeech();
    AdviseOnProblem(0);
    EXPECT_EQ(Voices(), TalkVoices(FindAdviceTalk(AdviceTableHell, 130)));
}

TEST_F(HelpersWindowTest, TheLessonProcedureOnlyMovesTheMouthsAndFreezesTheLabels) {
    ShowHelpers(1);
    WnSetProc(window, LessonHelpersProc);
    // The flag the ranking checks is cleared as well. Under LessonHelpersProc the marker still
    // moves Ilvane's mouth, the close button sends no command, and RankProblems keeps the stale 5s
    // until ShowHelpers restores HelpersProc and ranks again.
    ProblemRanking.HelpersProcInstalled = 0;
    WnSendMessage(window, window, MsgAnimMarker, 1, 70);
    EXPECT_EQ(SequenceOf(2), 7u);
    WnSendMessage(window, Helpers.HelpersButtons[0], MsgButtonClicked, HelpersClose, 0);
    EXPECT_TRUE(MenuCommands.empty());
    for (uint32_t& v : HeavenProblemColumn) v = 5;
    RankProblems();
    EXPECT_EQ(HeavenProblemColumn[4], 5u);
    ShowHelpers(1);
    EXPECT_EQ(window->procedure, HelpersProc);
    EXPECT_NE(HeavenProblemColumn[4], 5u);
}

}  // namespace
