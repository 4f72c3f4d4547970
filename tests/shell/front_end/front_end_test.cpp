// The front end on the started game's main window: the input table, the
// title buttons' selection, the fades, the video speed, the opening's grid
// and copies, and the cinematic's cues and phases against a virtual clock
// with the sounds recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/heap/heap.h"
#include "platform/ini/ini.h"
#include "platform/timer/timer.h"
#include "platform/widgets/button.h"
#include "shell/flic/flic_player.h"
#include "shell/front_end/front_end.h"
#include "shell/front_end/front_end_audio.h"
#include "shell/front_end/intro_cinematic.h"
#include "shell/front_end/opening_animation.h"
#include "shell/front_end/title_menu.h"
#include "sim/seams/sound_ids.h"
#include "tests/shell/shell_test_support.h"

namespace {

using namespace shelltest;

// What the front end asked of the sounds, with the virtual time.
struct SoundEvent {
    uint32_t time;
    std::string what;
    uint32_t id;
    bool operator==(const SoundEvent& o) const { return what == o.what && id == o.id && time == o.time; }
};
struct SoundLog {
    std::vector<SoundEvent> events;
    int32_t musicPlays = 0;                 // what playCount answers
    int servicesThisPass = 0;
    std::vector<int> servicesPerPass;       // closed by each playCount question
};
SoundLog& Log() {
    static SoundLog log;
    return log;
}
void Note(const char* what, uint32_t id) { Log().events.push_back({TmGetMilliseconds(), what, id}); }

void InstallSoundLog() {
    Log() = SoundLog{};
    FrontEndAudio.stopMusic = [] { Note("stop music", 0); };
    FrontEndAudio.playMusicTrack = [](uint32_t id) { Note("music", id); };
    FrontEndAudio.playSound = [](uint32_t id, int mode) { Note(mode == 2 ? "effect" : "sound?", id); };
    FrontEndAudio.stopSound = [](uint32_t id) { Note("stop", id); };
    FrontEndAudio.loadAndLockSound = [](uint32_t id) { Note("lock", id); };
    FrontEndAudio.unloadSound = [](uint32_t id) { Note("unload", id); };
    FrontEndAudio.playStream = [](uint32_t id, int slot, int priority, int buffers) {
        Note(slot == 1 && priority == 2 && buffers == 2 ? "voice" : "stream?", id);
    };
    FrontEndAudio.stopStream = [](int slot) { Note("stop stream", uint32_t(slot)); };
    FrontEndAudio.playCount = [](uint32_t id) -> int32_t {
        Log().servicesPerPass.push_back(Log().servicesThisPass);
        Log().servicesThisPass = 0;
        return id == SndOpeningMusic ? Log().musicPlays : 0;
    };
    FrontEndAudio.service = [] { ++Log().servicesThisPass; };
}

// The idle hook: the clock moves on `step` ms, then the script may act.
struct Clock {
    uint32_t step = 5;
    std::function<void()> act;
};
Clock& TheClock() {
    static Clock clock;
    return clock;
}
void Tick(void*) {
    HlAdvance(TheClock().step);
    if (TheClock().act) TheClock().act();
}

class FrontEndTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (HasFatalFailure()) return;
        FrontEndReset();
        InstallSoundLog();
        TheClock() = Clock{};
        HlSetIdleHook(Tick, nullptr);
        savedProc_ = WnSetProc(MainWindow, FrontEndProc);
    }
    void TearDown() override {
        HlSetIdleHook(nullptr, nullptr);
        DestroyFrontEndButtons();
        HeFree(FrontEnd.palette);
        FrontEndReset();
        FrontEndAudioReset();
        if (MainWindow != nullptr && savedProc_ != nullptr) WnSetProc(MainWindow, savedProc_);
        ShellTest::TearDown();
    }
    static intptr_t Send(int32_t message, intptr_t p1, intptr_t p2 = 0) {
        return FrontEndProc(MainWindow, message, p1, p2);
    }
    // Delivers what is posted to the front end's window.
    static void Deliver() {
        for (int i = 0; i < 4; ++i) PumpMessages();
    }
    static bool Highlighted(Window* button) { return (WnGetWord(button, BtWordState) & BtStateHighlighted) != 0; }
    WindowProc savedProc_ = nullptr;
};

// ---------------------------------------------------------------- input

struct Flags {
    int state, waiting, quit, replay, mode;
};
Flags Now() {
    return {FrontEnd.state, FrontEnd.waiting, int(FrontEnd.quit), FrontEnd.replay, FrontEnd.menuMode};
}
bool operator==(const Flags& a, const Flags& b) {
    return a.state == b.state && a.waiting == b.waiting && a.quit == b.quit && a.replay == b.replay && a.mode == b.mode;
}
std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "{state " << f.state << ", waiting " << f.waiting << ", quit " << f.quit << ", replay " << f.replay
               << ", mode " << f.mode << "}";
}

TEST_F(FrontEndTest, TheInputTableSetsTheFiveFlags) {
    const struct {
        const char* name;
        uint8_t mode;
        int32_t message;
        intptr_t p1;
        int answer;        // to the quit question; the Load dialog's result
        Flags expected;    // from {state 0, waiting 1, quit 0, replay 0, mode}
    } cases[] = {
        {"click during a stage", 0, MsgLButtonUp, 0, 0, {1, 1, 0, 0, 0}},
        {"click on the menu", 1, MsgLButtonUp, 0, 0, {1, 1, 0, 0, 1}},
        {"Esc", 0, MsgKeyUp, 27, 0, {2, 1, 0, 0, 0}},
        {"Esc on the menu", 3, MsgKeyUp, 27, 0, {2, 1, 0, 0, 3}},
        {"Enter during a stage", 0, MsgKeyUp, 13, 0, {1, 1, 0, 0, 0}},
        {"Enter on the menu posts the click instead", 1, MsgKeyUp, 13, 0, {0, 1, 0, 0, 1}},
        {"another key", 0, MsgKeyUp, 'A', 0, {1, 1, 0, 0, 0}},
        {"Tab only moves", 1, MsgKeyUp, 9, 0, {0, 1, 0, 0, 1}},
        {"Left only moves", 1, MsgKeyUp, 37, 0, {0, 1, 0, 0, 1}},
        {"Start a New Game", 1, MsgButtonClicked, 2000, 0, {2, 0, 0, 1, 3}},
        {"Load a Game chosen", 1, MsgButtonClicked, 2001, 1, {0, 0, 0, 0, 1}},
        {"Load a Game cancelled", 1, MsgButtonClicked, 2001, 0, {0, 1, 0, 0, 1}},
        {"Load a Scenario chosen", 1, MsgButtonClicked, 2002, 1, {0, 0, 0, 0, 1}},
        {"Replay", 1, MsgButtonClicked, 2003, 0, {0, 0, 0, 1, 0}},
        {"Quit, Yes: the stages end as at Esc", 1, MsgButtonClicked, 2004, 1, {2, 0, 1, 0, 1}},
        {"Quit, No", 1, MsgButtonClicked, 2004, 2, {0, 1, 0, 0, 1}},
        {"Hard", 3, MsgButtonClicked, 2202, 0, {0, 0, 0, 0, 3}},
        {"Return to Main Menu", 3, MsgButtonClicked, 2203, 0, {2, 0, 0, 1, 1}},
        {"closing the window, Yes", 0, MsgAppClose, 0, 1, {2, 0, 1, 0, 0}},
        {"the title button, Yes", 3, MsgTitleButton, 0, 1, {2, 0, 1, 0, 3}},
    };
    // The Load dialogs are the real ones, played: Enter on the newest line
    // of the test's save folder (a game and a scenario there), or Escape.
    GiveSaveFolder();
    std::filesystem::copy_file(dir_.File("saves/vgame000.vnf"), dir_.File("saves/vscen000.vsc"));
    TheClock().act = [] { PlayOpenDialog(nullptr); };
    Rec().dialogs.clear();
    std::vector<int32_t> slotsChosen;   // after each Load button
    for (const auto& c : cases) {
        FrontEndReset();
        FrontEnd.menuMode = c.mode;
        Rec().answers = {c.answer};
        Rec().questions.clear();
        Rec().loadResults = {c.answer};
        StartSlot = -1;
        Send(c.message, c.p1);
        EXPECT_EQ(Now(), c.expected) << c.name;
        if (c.p1 == 2001 || c.p1 == 2002) slotsChosen.push_back(StartSlot);
        const bool asks = c.p1 == 2004 || c.message == MsgAppClose || c.message == MsgTitleButton;
        ASSERT_EQ(Rec().questions.size(), asks ? 1u : 0u) << c.name;
        if (asks) {
            EXPECT_EQ(Rec().questions[0], "|Do You Really Want To Quit?") << c.name;
        }
    }
    EXPECT_EQ(Rec().dialogs, (std::vector<std::string>{"load game", "load game", "load scenario"}));
    EXPECT_EQ(slotsChosen, (std::vector<int32_t>{0, -1, 0})) << "the slots kept for the start-up";
    StartSlot = -1;
    StartSlotIsScenario = 0;
    // The difficulty buttons set the game's difficulty.
    for (int id : {2200, 2201, 2202}) {
        Send(MsgButtonClicked, id);
        EXPECT_EQ(Difficulty, id - 2199);
    }
}

TEST_F(FrontEndTest, EnterOnTheMenuPressesReleasesAndClicksTheSelectedButton) {
    FrontEnd.menuMode = MenuModeMain;
    BuildFrontEndButtons();
    ShowMenuButtons(1);
    Send(MsgKeyUp, 39);   // Right: "Load a Game"
    Window* load = FrontEnd.menuButtons[1];
    // The real Load dialog, played: Escape.
    GiveSaveFolder();
    TheClock().act = [] { PlayOpenDialog(nullptr); };
    Rec().dialogs.clear();
    Rec().loadResults = {0};
    Send(MsgKeyDown, 13);
    EXPECT_EQ(BtGetState(load), 1);
    Send(MsgKeyUp, 13);
    EXPECT_EQ(BtGetState(load), 0);
    EXPECT_TRUE(Rec().dialogs.empty());   // the click is posted, not sent
    Deliver();
    EXPECT_EQ(Rec().dialogs, std::vector<std::string>{"load game"});
    EXPECT_EQ(FrontEnd.waiting, 1);   // cancelled: the menu keeps waiting
}

// ---------------------------------------------------------------- buttons

TEST_F(FrontEndTest, ButtonsStandWhereTheWindowsEdgesPutThem) {
    const struct {
        int32_t id, x, y;
        const char* label;
    } at640[] = {
        {2000, 22, 19, "Start a New Game"}, {2001, 246, 19, "Load a Game"},     {2002, 468, 19, "Load a Scenario"},
        {2003, 78, 416, "Replay Cheesy Intro"}, {2004, 398, 416, "Quit Vantrel"}, {2200, 22, 19, "Easy"},
        {2201, 246, 19, "Medium"},          {2202, 468, 19, "Hard"},            {2203, 246, 416, "Return to Main Menu"},
    };
    for (const auto& b : at640) {
        TitleButtonPlace place;
        ASSERT_TRUE(PlaceTitleButton(b.id, 639, 479, &place)) << b.id;
        EXPECT_EQ(place.x, b.x) << b.id;
        EXPECT_EQ(place.y, b.y) << b.id;
        EXPECT_STREQ(place.label, b.label);
    }
    TitleButtonPlace place;
    EXPECT_FALSE(PlaceTitleButton(2005, 639, 479, &place));
    EXPECT_FALSE(PlaceTitleButton(2204, 639, 479, &place));
    // The built buttons are children of the main window, 163 x 44: half of
    // the 326 x 44 strip they are made with.
    FrontEnd.menuMode = MenuModeDifficulty;
    BuildFrontEndButtons();
    for (Window* b : FrontEnd.menuButtons) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(WnWidth(b), 163);
        EXPECT_EQ(WnHeight(b), 44);
        EXPECT_FALSE(WnIsShown(b));
    }
    for (Window* b : FrontEnd.difficultyButtons) ASSERT_NE(b, nullptr);
    EXPECT_NE(FrontEnd.buttonFrame, nullptr);
}

TEST_F(FrontEndTest, SelectionWrapsAroundFiveAndFourButtons) {
    FrontEnd.menuMode = MenuModeDifficulty;
    BuildFrontEndButtons();
    const struct {
        uint8_t mode;
        int count;
    } sets[] = {{MenuModeMain, 5}, {MenuModeDifficulty, 4}};
    for (const auto& set : sets) {
        FrontEnd.menuMode = set.mode;
        Window** buttons = set.mode == MenuModeMain ? FrontEnd.menuButtons : FrontEnd.difficultyButtons;
        uint8_t& selection = set.mode == MenuModeMain ? FrontEnd.mainSelection : FrontEnd.difficultySelection;
        EXPECT_EQ(selection, 0);
        // Back from the first: the last.
        Send(MsgKeyUp, 37);
        EXPECT_EQ(selection, set.count - 1) << set.count;
        // Tab from the last: the first.
        Send(MsgKeyUp, 9);
        EXPECT_EQ(selection, 0) << set.count;
        // Shift-Tab goes back.
        ShiftHeld = 1;
        Send(MsgKeyUp, 9);
        ShiftHeld = 0;
        EXPECT_EQ(selection, set.count - 1) << set.count;
        for (int i = 0; i < set.count; ++i) EXPECT_EQ(Highlighted(buttons[i]), i == set.count - 1) << i;
        // Right all the way round comes back.
        for (int i = 0; i < set.count; ++i) Send(MsgKeyUp, 39);
        EXPECT_EQ(selection, set.count - 1);
        // A pressed button becomes the selection.
        Send(MsgButtonPressed, (set.mode == MenuModeMain ? 2000 : 2200) + 1);
        EXPECT_EQ(selection, 1);
        for (int i = 0; i < set.count; ++i) EXPECT_EQ(Highlighted(buttons[i]), i == 1) << i;
    }
    // Return to Main Menu keeps the main selection.
    FrontEnd.menuMode = MenuModeDifficulty;
    Send(MsgButtonClicked, 2203);
    EXPECT_EQ(FrontEnd.mainSelection, 1);
    // No set: nothing moves.
    FrontEnd.menuMode = MenuModeNone;
    Send(MsgKeyUp, 9);
    EXPECT_EQ(FrontEnd.mainSelection, 1);
    EXPECT_EQ(FrontEnd.difficultySelection, 1);
}

// ---------------------------------------------------------------- fades

TEST(FrontEndFade, StepCountsAddUpToTheValue) {
    for (int v : {0, 1, 31, 32, 255}) {
        int16_t a = 0;
        int sum = 0;
        for (int k = 1; k <= 32; ++k) {
            sum += FadeStepCount(&a, uint8_t(v));
            EXPECT_EQ(sum, (k * v + 31) / 32) << "v " << v << " after " << k << " steps";
        }
        EXPECT_EQ(sum, v);
        EXPECT_EQ(a, 0);
    }
}

TEST_F(FrontEndTest, AClickMidFadeFreezesThePalette) {
    ASSERT_EQ(LoadFrontEndPalette(TitlePaletteId, 1), 0);
    const PaletteEntry full = FrontEnd.palette[120];
    ASSERT_GT(full.b, 64);
    // The click comes 400 ms into the 1000 ms fade.
    const uint32_t start = TmGetMilliseconds();
    static HostRgb atClick;
    TheClock().act = [start] {
        if (FrontEnd.state == 0 && TmGetMilliseconds() - start >= 400) {
            atClick = HlPaletteEntry(120);
            Send(MsgLButtonUp, 10, 10);
        }
    };
    FadeOutPalette(1000);
    EXPECT_EQ(FrontEnd.state, FrontEndEndStage);
    const HostRgb now = HlPaletteEntry(120);
    EXPECT_EQ(now.b, atClick.b);
    EXPECT_LT(now.b, full.b);
    EXPECT_GT(now.b, 0);
    EXPECT_LT(TmGetMilliseconds() - start, 500u);
    // The next fade-out, with the stage ended, sets black at once.
    FadeOutPalette(1000);
    EXPECT_EQ(HlPaletteEntry(120).b, 0);
    // A fade-in resets the stage and rises all the way.
    const uint32_t before = TmGetMilliseconds();
    TheClock().act = nullptr;
    FadeInPalette(1000);
    EXPECT_EQ(FrontEnd.state, FrontEndRunningStage);
    EXPECT_EQ(HlPaletteEntry(120).b, full.b);
    EXPECT_GE(TmGetMilliseconds() - before, 32u * 31u);
}

TEST_F(FrontEndTest, SlowPresentAndSkippedStagesChangeThePaletteAtOnce) {
    ASSERT_EQ(LoadFrontEndPalette(TitlePaletteId, 0), 0);
    const uint8_t blue = FrontEnd.palette[120].b;
    FrontEnd.videoSpeed = VideoSlowPresent;
    uint32_t before = TmGetMilliseconds();
    FadeInPalette(1000);
    EXPECT_EQ(HlPaletteEntry(120).b, blue);
    FadeOutPalette(1000);
    EXPECT_EQ(HlPaletteEntry(120).b, 0);
    EXPECT_EQ(TmGetMilliseconds(), before);
    // Esc: the fade-in does nothing at all.
    FrontEnd.videoSpeed = 0;
    FrontEnd.state = FrontEndSkipAll;
    FadeInPalette(1000);
    EXPECT_EQ(HlPaletteEntry(120).b, 0);
    // No palette: the stages are skipped.
    FrontEnd.state = FrontEndRunningStage;
    HeFree(FrontEnd.palette);
    FrontEnd.palette = nullptr;
    FadeOutPalette(1000);
    EXPECT_EQ(FrontEnd.state, FrontEndSkipAll);
    EXPECT_EQ(LoadFrontEndPalette(4242, 1), -1);
    EXPECT_EQ(FrontEnd.palette, nullptr);
}

TEST_F(FrontEndTest, VideoSettingsFromTheIniSkipTheMeasurement) {
    const struct {
        const char* value;
        uint8_t flags;
    } cases[] = {{"0", 0},          {"3", 3},
                 {"2", 2},          {"257", 1},
                 {"-1", 255},       {"2147483647", 255},
                 {"fast", 0},       {"4294967299", 3},   // 2^32 + 3: the number's own low bits
                 {"-4294967299", 253}, {"99999999999999999999", 255}};
    for (const auto& c : cases) {
        ASSERT_EQ(IniSetString(c.value, "Video Settings"), 1);
        FrontEnd.palette = nullptr;
        EXPECT_EQ(MeasureVideoSpeed(), c.flags) << c.value;
        EXPECT_EQ(FrontEnd.palette, nullptr) << "measured although set";
    }
}

TEST_F(FrontEndTest, WithoutVideoSettingsTheSpeedIsMeasured) {
    // The INI of the fixture has no such key: the measurement runs, under
    // palette 1201; on the virtual clock neither copy nor present is slow.
    char value[80];
    ASSERT_EQ(IniGetString(value, sizeof value, "Video Settings"), nullptr);
    EXPECT_EQ(MeasureVideoSpeed(), 0);
    EXPECT_NE(FrontEnd.palette, nullptr);
}

// ---------------------------------------------------------------- the opening

TEST(OpeningGrid, TilesAreCentredAndLimitedToTheCopyTable) {
    const struct {
        int32_t w, h;
        uint8_t flags;
        OpeningGrid grid;
    } cases[] = {
        {640, 480, 0, {2, 2, 4, 0, 40}},      {640, 480, VideoSlowCopy, {1, 1, 1, 160, 140}},
        {640, 480, VideoSlowPresent, {2, 2, 4, 0, 40}},   {1024, 768, 0, {3, 3, 9, 32, 84}},
        {2560, 1440, 0, {6, 6, 36, 320, 120}}, {2000, 1000, 0, {6, 5, 30, 40, 0}},
        {300, 180, 0, {0, 0, 0, 150, 90}},   // no whole tile: the opening ends at once
    };
    for (const auto& c : cases) {
        const OpeningGrid g = OpeningGridFor(c.w, c.h, c.flags);
        EXPECT_EQ(g.columns, c.grid.columns) << c.w << "x" << c.h;
        EXPECT_EQ(g.rows, c.grid.rows) << c.w << "x" << c.h;
        EXPECT_EQ(g.count, c.grid.count) << c.w << "x" << c.h;
        EXPECT_EQ(g.x0, c.grid.x0) << c.w << "x" << c.h;
        EXPECT_EQ(g.y0, c.grid.y0) << c.w << "x" << c.h;
        EXPECT_LE(g.count, OpeningMaxCopies);
    }
}

// The frame count of the generated opening animation.
int OpeningFrames() {
    FlicHandle h;
    if (FlicOpen(&h, OpeningFlicId, FlicFromMemory) != FlicOk) return 0;
    const int frames = FlicFrameCount(&h);
    FlicCloseHandle(&h);
    return frames;
}

// Copy k decodes in passes 5k .. 5k + last - 1 (frames 1 to last of last + 1):
// the copies that decode in a pass each call the service routine once
// (batch 1).
TEST_F(FrontEndTest, EachCopyStartsFivePassesAfterTheOneBefore) {
    const int count = 4, last = OpeningFrames() - 1;
    ASSERT_GT(last, 0);
    PlayOpeningAnimation();
    std::vector<int> expected;
    for (int pass = 0; pass < 5 * (count - 1) + last; ++pass) {
        int decoding = 0;
        for (int k = 0; k < count; ++k) decoding += pass >= OpeningCopyStart(k) && pass < OpeningCopyStart(k) + last;
        expected.push_back(decoding);
    }
    EXPECT_EQ(Log().servicesPerPass, expected);
    EXPECT_EQ(OpeningCopyStart(3), 15);
    // Music 65585 played and was stopped and unloaded at the end.
    ASSERT_GE(Log().events.size(), 4u);
    EXPECT_EQ(Log().events[0].what, "stop music");
    EXPECT_EQ(Log().events[1].what + std::to_string(Log().events[1].id), "music65585");
    EXPECT_EQ(Log().events.back().what + std::to_string(Log().events.back().id), "unload65585");
}

TEST_F(FrontEndTest, TheOpeningWaitsForItsMusicAndEndsOnAClick) {
    Log().musicPlays = 1;   // the music plays on after the last copy is done
    static int questions;
    questions = 0;
    FrontEndAudio.playCount = [](uint32_t) -> int32_t {
        ++questions;
        return Log().musicPlays;
    };
    static int clickAt;
    clickAt = 5 * 3 + OpeningFrames() + 20;   // well past the passes of the copies
    TheClock().act = [] {
        if (questions == clickAt) Send(MsgLButtonUp, 5, 5);
    };
    PlayOpeningAnimation();
    EXPECT_EQ(questions, clickAt);   // the click ends the wait it comes in, and the stage
    EXPECT_EQ(FrontEnd.state, FrontEndEndStage);
    // Esc before it starts: nothing plays.
    Log().events.clear();
    FrontEnd.state = FrontEndSkipAll;
    PlayOpeningAnimation();
    EXPECT_TRUE(Log().events.empty());
}

// ---------------------------------------------------------------- the cinematic

// The expected cues: the global pass (from 1) at which each sound call comes.
struct Cue {
    int pass;
    std::string what;
    uint32_t id;
};
std::vector<Cue> ExpectedCues(int cFrames) {
    std::vector<Cue> cues;
    const int hitPasses[] = {5, 14, 24, 34, 44, 54, 63, 73, 77, 84, 93};
    const struct {
        int pass;
        uint32_t id;
        bool stop;
    } voices[] = {{11, 65650, false}, {19, 65670, true},  {35, 65651, true},  {43, 65671, true},  {59, 65652, true},
                  {67, 65672, true},  {83, 65653, true},  {91, 65673, true},  {105, 65654, true}, {113, 65674, true},
                  {133, 65655, true}, {157, 65675, true}, {173, 65656, true}, {199, 65676, true}, {207, 65657, true},
                  {227, 65677, true}, {239, 65658, true}};
    std::vector<Cue> one;
    for (int p : hitPasses) one.push_back({p, "effect", 65591});
    for (const auto& v : voices) {
        if (v.stop) one.push_back({v.pass, "stop stream", 1});
        one.push_back({v.pass, "voice", v.id});
    }
    one.push_back({95, "stop stream", 1});
    one.push_back({95, "effect", 65540});
    one.push_back({155, "effect", 65582});
    std::stable_sort(one.begin(), one.end(), [](const Cue& a, const Cue& b) { return a.pass < b.pass; });
    cues = one;
    int at = 250;   // passes played so far
    auto strike = [&](bool rewound) {
        (void)rewound;
        cues.push_back({at + 1, "effect", 65590});
        cues.push_back({at + 2, "effect", 65591});
        at += cFrames;
    };
    auto hell = [&](int length, std::vector<Cue> inner) {
        cues.push_back({at + 1, "stop", 65590});
        for (Cue c : inner) {
            c.pass += at;
            cues.push_back(c);
        }
        at += length;
    };
    strike(false);
    hell(44, {{8, "voice", 65678}, {28, "stop stream", 1}, {28, "voice", 65659}});
    strike(true);
    hell(24, {{8, "voice", 65660}});
    strike(true);
    hell(8, {});
    strike(true);
    hell(4, {});
    strike(true);
    strike(true);
    strike(true);
    hell(80, {{16, "voice", 65679}, {40, "stop stream", 1}, {40, "voice", 65661}});
    return cues;
}

// The sound calls of the passes, as {pass, what, id}, pass counted from 1
// at the cinematic's music.
std::vector<Cue> PlayedCues(size_t* cleanUpAt) {
    std::vector<Cue> played;
    uint32_t t0 = 0;
    size_t i = 0;
    const auto& events = Log().events;
    for (; i < events.size(); ++i) {
        if (events[i].what == "music" && events[i].id == 65641) {
            t0 = events[i].time;
            ++i;
            break;
        }
    }
    for (; i < events.size(); ++i) {
        // The clean-up begins with the stop of the narration after the last pass.
        if (events[i].what == "stop stream" && i + 1 < events.size() && events[i + 1].what == "stop" &&
            events[i + 1].id == 65641) {
            break;
        }
        played.push_back({int((events[i].time - t0) / 125) + 1, events[i].what, events[i].id});
    }
    *cleanUpAt = i;
    return played;
}

void ExpectCleanUp(size_t from) {
    const auto& e = Log().events;
    std::vector<std::string> rest;
    for (size_t i = from; i < e.size(); ++i) rest.push_back(e[i].what + " " + std::to_string(e[i].id));
    EXPECT_EQ(rest, (std::vector<std::string>{"stop stream 1", "stop 65641", "unload 65641", "stop 65591",
                                              "unload 65591", "stop 65590", "unload 65590"}));
}

TEST_F(FrontEndTest, TheCinematicPlaysItsCuesPassByPass) {
    ASSERT_EQ(kCinematicPhases[0].length, 250);
    // The waits between passes move the clock by their own sleeps; a pump
    // takes no time here, so every pass ends exactly at its deadline.
    TheClock().step = 0;
    PlayIntroCinematic();
    const auto& e = Log().events;
    ASSERT_GE(e.size(), 3u);
    EXPECT_EQ(e[0].what, "stop music");
    EXPECT_EQ(e[1].what + std::to_string(e[1].id), "lock65591");
    EXPECT_EQ(e[2].what + std::to_string(e[2].id), "lock65590");
    size_t cleanUp = 0;
    const std::vector<Cue> played = PlayedCues(&cleanUp);
    const std::vector<Cue> expected = ExpectedCues(10);   // C has 10 frames
    ASSERT_EQ(played.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(played[i].pass, expected[i].pass) << i << ": " << expected[i].what << " " << expected[i].id;
        EXPECT_EQ(played[i].what, expected[i].what) << i;
        EXPECT_EQ(played[i].id, expected[i].id) << i;
    }
    // 480 passes of 125 ms, then the clean-up.
    ASSERT_LT(cleanUp, e.size());
    uint32_t t0 = 0;
    for (const auto& ev : e) {
        if (ev.what == "music") t0 = ev.time;
    }
    EXPECT_EQ(e[cleanUp].time - t0, 480u * 125u);
    ExpectCleanUp(cleanUp);
    EXPECT_EQ(FrontEnd.state, FrontEndRunningStage);
}

TEST_F(FrontEndTest, AClickInPhaseFourRunsTheCleanUp) {
    // Phase 4 is passes 305..314; the click comes during pass 307. The
    // passes' own sleeps move the clock (a pump takes no time).
    TheClock().step = 0;
    static uint32_t t0;
    t0 = 0;
    FrontEndAudio.playMusicTrack = [](uint32_t id) {
        Note("music", id);
        t0 = TmGetMilliseconds();
    };
    TheClock().act = [] {
        if (t0 != 0 && FrontEnd.state == 0 && TmGetMilliseconds() - t0 >= 306 * 125 + 50) Send(MsgLButtonUp, 1, 1);
    };
    PlayIntroCinematic();
    size_t cleanUp = 0;
    const std::vector<Cue> played = PlayedCues(&cleanUp);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().pass, 306);   // pass 2 of phase 4: the hit
    EXPECT_EQ(played.back().id, 65591u);
    ExpectCleanUp(cleanUp);
    EXPECT_EQ(Log().events[cleanUp].time - t0, 307u * 125u);   // at the end of the pass
    EXPECT_EQ(FrontEnd.state, FrontEndEndStage);
}

TEST_F(FrontEndTest, EscBeforeTheCinematicSkipsIt) {
    FrontEnd.state = FrontEndSkipAll;
    PlayIntroCinematic();
    EXPECT_TRUE(Log().events.empty());
}

// ---------------------------------------------------------------- the whole run

TEST_F(FrontEndTest, QuitConfirmedDuringTheCinematicEndsItAndReturnsOnceTheButtonsShow) {
    ASSERT_EQ(IniSetString("0", "Video Settings"), 1);
    WnSetProc(MainWindow, savedProc_);   // RunFrontEnd installs its own
    static bool closed;
    closed = false;
    Rec().answers = {1};
    TheClock().step = 25;
    TheClock().act = [] {
        // Into the cinematic's phase 1 (its music plays): the window is closed.
        if (!closed) {
            for (const auto& e : Log().events) {
                if (e.what == "music" && e.id == 65641 && TmGetMilliseconds() > e.time + 2000) {
                    WnSendMessage(DesktopWindow, DesktopWindow, MsgAppClose, 0, 0);
                    closed = true;
                    break;
                }
            }
        }
    };
    EXPECT_EQ(RunFrontEnd(), 1);
    EXPECT_TRUE(closed);
    ASSERT_EQ(Rec().questions.size(), 1u);
    EXPECT_EQ(Rec().questions[0], "|Do You Really Want To Quit?");
    // Yes ended the cinematic at the end of its pass, long before its last
    // voice, and the title came at once.
    bool lastVoice = false, title = false;
    uint32_t cinematicAt = 0, titleAt = 0;
    for (const auto& e : Log().events) {
        lastVoice = lastVoice || (e.what == "voice" && e.id == 65661);
        if (e.what == "music" && e.id == 65641) cinematicAt = e.time;
        if (!title && e.what == "music" && e.id == 65580) titleAt = e.time;
        title = title || (e.what == "music" && e.id == 65580);
    }
    EXPECT_FALSE(lastVoice);
    EXPECT_TRUE(title);
    EXPECT_LT(titleAt - cinematicAt, 2000u + 2 * 125u + 100u) << "the title came one pass after Yes";
    // The title menu went on to its buttons and ended there: its music is
    // stopped and unloaded right after them (the end of the front end stops
    // the music once more, then each sound).
    const auto& e = Log().events;
    bool titleEnded = false;
    for (size_t i = 0; i + 1 < e.size(); ++i) {
        titleEnded = titleEnded || (e[i].what == "stop music" && e[i + 1].what == "unload" && e[i + 1].id == 65580);
    }
    EXPECT_TRUE(titleEnded);
    // Everything put back: the procedure, no buttons, no palette, the view on.
    EXPECT_EQ(MainWindow->procedure, savedProc_);
    for (Window* b : FrontEnd.menuButtons) EXPECT_EQ(b, nullptr);
    EXPECT_EQ(FrontEnd.palette, nullptr);
    EXPECT_EQ(GameViewActive, 1);
    EXPECT_EQ(FrontEndRunning(), 0);
    savedProc_ = nullptr;
}

TEST_F(FrontEndTest, NewGameByKeysPicksTheDifficulty) {
    ASSERT_EQ(IniSetString("0", "Video Settings"), 1);
    WnSetProc(MainWindow, savedProc_);
    static int presses;
    presses = 0;
    TheClock().act = [] {
        // Esc during the opening; then Enter on "Start a New Game", Right
        // twice and Enter on "Hard".
        if (FrontEnd.menuMode == MenuModeNone && FrontEnd.state != FrontEndSkipAll) {
            HlPressKey(27);
        } else if (FrontEnd.menuMode == MenuModeMain && presses == 0 && FrontEnd.menuButtons[0] &&
                   WnIsShown(FrontEnd.menuButtons[0])) {
            HlPressKey(13);
            ++presses;
        } else if (FrontEnd.menuMode == MenuModeDifficulty && presses == 1 && FrontEnd.difficultyButtons[0] &&
                   WnIsShown(FrontEnd.difficultyButtons[0])) {
            HlPressKey(39);
            HlPressKey(39);
            HlPressKey(13);
            ++presses;
        }
    };
    EXPECT_EQ(RunFrontEnd(), 0);
    EXPECT_EQ(Difficulty, 3);
    EXPECT_EQ(presses, 2);
    savedProc_ = nullptr;
}

}  // namespace
