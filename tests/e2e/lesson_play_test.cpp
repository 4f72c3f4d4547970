// Lesson 1 on the real game, headless, from the Tutorial menu: the
// autopilot glides and clicks through the whole script with the test's
// clock; every injected press is logged with what lay under it and
// compared with the script; the lesson world holds the Gates and the seven
// zones of each realm before the player's game comes back exactly as it
// was (the saved-state hash), with the box that says the lesson is over.
// A second run presses Escape in the middle of the lesson; another starts
// it with the Soulview, the Microview and the advisors' window opened
// before, and checks the screen against the main window. Frames go to
// lesson-pictures/.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "advisors/anim_channels.h"
#include "advisors/helpers/helpers_window.h"
#include "advisors/tutorial/autopilot.h"
#include "advisors/tutorial/lesson_steps.h"
#include "advisors/tutorial/tutorial.h"
#include "host/headless.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/input/mouse.h"
#include "platform/menus/menu.h"
#include "platform/resources/resource.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/trains.h"
#include "sim/world/world_model.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/lesson_play_support.h"
#include "tests/shell/savegame/save_test_support.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"
#include "windows/microview/microview.h"

namespace {

const char* const kPictures = "lesson-pictures";
using Step = std::function<bool()>;

// Lesson 1's lines in the order it speaks them.
const uint32_t kLessonOneVoices[] = {
    69191, 69192, 69193, 69194, 65953, 69195, 65954, 69196, 65955, 69197, 65956, 69198,
    69199, 69200, 69201, 69202, 69203, 65957, 69204, 69205, 69206, 69207, 69208, 69209,
    69210, 69211, 69212, 69213, 65958, 65959, 69214, 65960, 65961, 65962, 65963,
};

// What lesson 1's presses land on, after the clicks that settle the view.
std::vector<std::string> LessonOnePresses() {
    std::vector<std::string> p = {"button 28", "button 28", "button 28", "button 9", "chooser", "tile 1,39,63",
                                  "button 10", "tile 1,41,64", "button 1", "tile 1,32,65", "button 2",
                                  "tile 1,35,65"};
    const int hell[][3] = {{3, 29, 65}, {4, 36, 63}, {5, 37, 65}, {6, 39, 65}, {7, 25, 65}};
    for (const auto& z : hell) {
        p.push_back("button " + std::to_string(z[0]));
        p.push_back("tile 1," + std::to_string(z[1]) + "," + std::to_string(z[2]));
    }
    for (const char* s : {"button 9", "chooser", "tile 3,31,71", "button 10", "tile 3,34,70", "tile 3,42,70"}) {
        p.push_back(s);
    }
    const int heaven[][3] = {{7, 35, 69}, {6, 39, 69}, {5, 40, 65}, {4, 43, 63}, {3, 43, 59}, {2, 40, 61}, {1, 44, 65}};
    for (const auto& z : heaven) {
        p.push_back("button " + std::to_string(z[0]));
        p.push_back("tile 3," + std::to_string(z[1]) + "," + std::to_string(z[2]));
    }
    p.push_back("menu 200");
    p.push_back("menu 11");
    return p;
}

// The player's view and the places of the windows a lesson moves.
struct ViewNote {
    uint32_t zoomShift = 99, magnify = 99;
    int32_t scrollX = 0, scrollY = 0;
    int32_t panelX = -1, panelY = -1, helpersX = -1, helpersY = -1;
};

ViewNote NoteView() {
    ViewNote v;
    v.zoomShift = MainView.zoomShift, v.magnify = MainView.magnify;
    v.scrollX = ScrollX, v.scrollY = ScrollY;
    if (Window* panel = ControlPanel.Panel) v.panelX = panel->rect.x1, v.panelY = panel->rect.y1;
    if (Window* w = Helpers.HelpersWindow) v.helpersX = w->rect.x1, v.helpersY = w->rect.y1;
    return v;
}

struct Seen {
    ViewNote viewBefore, viewAfter;
    int frameDiffering = -1;   // the advisors' frame beside the strip, during the lesson
    std::vector<std::string> presses;
    std::vector<uint32_t> voices;
    int subtitlesWrong = 0;
    uint32_t lastVoice[3] = {};
    uint64_t before = 0, atBox = 0, afterEscape = 0;
    LessonTile centreBefore = {}, centreAfter = {};
    std::vector<std::string> boxes;
    bool graphviewBefore = false, graphviewAfter = false, helpersAfter = true, autopilotAfter = true;
    bool worldChecked = false, hellGate = false, heavenGate = false;
    int hellZoneKinds = 0, heavenZoneKinds = 0;
    int pictures = 0;
    bool escaped = false, closeInstead = false, silent = false;
    uint64_t atQuestion = 0;
    uint32_t lessonYearStart = 0, lessonYearEnd = 0;
};
Seen R;
std::string TestRoot;

void Picture(const std::string& name) {
    if (WriteScreenPicture(kPictures, (R.silent ? "silent-" : "") + name)) ++R.pictures;
}

void Menu(int command) { WnPostEvent(MainWindow, MenuItem(command), MsgMenuCommand, command, 0); }

void Watch(int kind, int32_t x, int32_t y) {
    if (kind == 2 || kind == 3) R.presses.push_back(LessonPressName(x, y));
}

int RecordBox(const char* title, const char* text, const char* labels) {
    R.boxes.push_back(std::string(title) + "|" + text);
    return DlgMessageBox(-1, -1, title, text, labels, 0);
}

uint64_t ComparableState() { return LessonComparableState(); }

void CheckLessonWorld() {
    R.worldChecked = true;
    R.hellGate = LessonGenusNear(PlaneHell, GenusGate, 39, 63);
    R.heavenGate = LessonGenusNear(PlaneHeaven, GenusGate, 31, 71);
    R.hellZoneKinds = LessonZoneKinds(PlaneHell);
    R.heavenZoneKinds = LessonZoneKinds(PlaneHeaven);
}

// A line of the lesson as it starts: its subtitle, pictures at moments of
// the script, the lesson world at its last line, and (maybe) the player's
// Escape.
// The advisors' window during the lesson: its face's pixels right of the
// speech strip (its frame, x 296..319 on the strip's rows) as bitmap 850
// has them.
int FrameDiffering() {
    Window* w = Helpers.HelpersWindow;
    if (w == nullptr || w->surface == nullptr || RcGetResourceSize(HelpersFaceBitmap) == 0) return -1;
    Surface* face = RcLoadBMPResource(HelpersFaceBitmap, nullptr);
    if (face == nullptr) return -1;
    int n = 0;
    for (int y = HelpersSpeechStrip.y1; y <= HelpersSpeechStrip.y2 && y < face->height; ++y) {
        for (int x = HelpersSpeechStrip.x2 + 1; x < face->width; ++x) {
            n += w->surface->pixels[size_t(y) * size_t(w->surface->pitch) + size_t(x)] !=
                 face->pixels[size_t(y) * size_t(face->pitch) + size_t(x)];
        }
    }
    DiFreeSurface(face);
    return n;
}

void HeardLine(const AnChannel& ch, uint32_t escapeAt) {
    if (R.frameDiffering < 0) R.frameDiffering = FrameDiffering();
    R.voices.push_back(ch.voice);
    const char* text = LessonLineText(ch.voice);
    if (text == nullptr || ch.subtitle == nullptr || std::strcmp(text, ch.subtitle) != 0) ++R.subtitlesWrong;
    if (ch.voice == 69199) Picture("lesson1-hell-gate-line");
    if (ch.voice == 65958) Picture("lesson1-hell-zoned");
    if (ch.voice == 65962) {
        R.lessonYearStart = Scheduler.GameYear;
        Picture("lesson1-heaven-zoned");
    }
    if (ch.voice == 65963) {
        CheckLessonWorld();
        R.lessonYearEnd = Scheduler.GameYear;
        Picture("lesson1-four-years-on");
    }
    if (ch.voice == escapeAt && !R.escaped) {
        R.escaped = true;
        if (R.closeInstead) {
            HlClose();
        } else {
            HlChar(27);
        }
    }
}

// Without a sound device a line ends as it starts, before an idle could see
// it: the lines are heard where they are spoken.
int SpeakAndHear(int channel, const Rect* box, const char* text, uint32_t voice, int32_t last) {
    const int result = AnSpeak(channel, box, text, voice, last);
    if (Tutorial.running != 0 && channel >= 1 && channel <= 2) HeardLine(Animation.channels[channel], 0);
    return result;
}

// Runs at every idle while the lesson plays: the test's clock and the
// voices the channels hold. Done once the lesson's box is open.
Step DuringLesson(uint32_t escapeAt) {
    return [escapeAt]() {
        HlAdvance(10);
        for (int c = 1; c <= 2 && !R.silent; ++c) {
            const AnChannel& ch = Animation.channels[c];
            if (ch.voice != 0 && ch.voice != R.lastVoice[c] && Tutorial.running != 0) HeardLine(ch, escapeAt);
            R.lastVoice[c] = ch.voice;
        }
        if (R.escaped && R.afterEscape == 0 && Autopilot.AutopilotOn == 0) {
            R.afterEscape = ComparableState();
            Picture("escape-player-game-back");
        }
        if (R.closeInstead) return R.escaped && DlgIsOpen();
        return Tutorial.running == 0 && DlgIsOpen();
    };
}

std::vector<Step> Steps(uint32_t escapeAt) {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        UseSaveFolder(TestRoot + "/saves", TestRoot + "/vntrl.ini");
        Menu(CmdPause);
        Menu(CmdGraphview);
    }));
    // The player's own view: a zoom closer than the lessons', a scroll of
    // his own, the control panel and the advisors' window where he left
    // them.
    s.push_back(Settle([] {
        ZoomIn();
        // Set as the scroll bars set it (a scroll through the main view
        // would move the tools' hover mark, which the saved state holds).
        ScrollX += 26, ScrollY -= 14;
        ClampScroll(&ScrollX, &ScrollY);
        SetViewScrollBars();
        ViewDirty = 1;
        if (Window* panel = ControlPanel.Panel) WnMoveTo(panel, panel->rect.x1 + 7, panel->rect.y1 + 9);
        if (Window* w = Helpers.HelpersWindow) WnMoveTo(w, w->rect.x1 + 40, w->rect.y1 - 30);
    }));
    s.push_back(Settle([] {
        R.viewBefore = NoteView();
        R.graphviewBefore = WnIsVisible(GameWindows[GwGraphview]) != 0;
        R.before = ComparableState();
        R.centreBefore = LessonCentreTile();
        Picture("before-lesson");
        Autopilot.watch = Watch;
        Tutorial.box = RecordBox;
        if (R.silent) Helpers.speak = SpeakAndHear;
        Menu(CmdFirstTutorial);
    }, 10));
    s.push_back(DuringLesson(escapeAt));
    s.push_back(Settle([escapeAt] {
        R.atBox = ComparableState();
        Picture(escapeAt != 0 ? "escape-all-done" : "lesson1-all-done");
        AnswerOpenBox("o");
    }, 4));
    s.push_back(Settle([escapeAt] {
        R.graphviewAfter = WnIsVisible(GameWindows[GwGraphview]) != 0;
        R.helpersAfter = WnIsVisible(Helpers.HelpersWindow) != 0;
        R.autopilotAfter = Autopilot.AutopilotOn != 0 || InputEnabled == 0;
        R.centreAfter = LessonCentreTile();
        R.viewAfter = NoteView();
        Picture(escapeAt != 0 ? "escape-after" : "lesson1-after");
        HlClose();
    }, 10));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

// The player closes the window in the middle of the lesson: the question
// that follows is about the player's own game, which is back already.
std::vector<Step> CloseSteps(uint32_t closeAt) {
    std::vector<Step> s = Steps(closeAt);
    s.resize(5);   // up to the lesson's wait
    s.push_back(Settle([] {
        R.atQuestion = ComparableState();
        R.autopilotAfter = Autopilot.AutopilotOn != 0 || InputEnabled == 0;
        Picture("close-question");
        AnswerOpenBox("n");
    }, 4));
    return s;
}

// The game played with the steps in a fresh save folder.
TrappedRun PlaySteps(std::vector<Step> steps) { return PlayLessonSteps(std::move(steps), &TestRoot); }

TrappedRun Play(uint32_t escapeAt, bool close = false, bool silent = false) {
    R = Seen{};
    R.closeInstead = close;
    R.silent = silent;
    return PlaySteps(close ? CloseSteps(escapeAt) : Steps(escapeAt));
}

void ExpectPlayersGameBack() {
    EXPECT_NE(R.before, 0u);
    EXPECT_EQ(R.atBox, R.before) << "the player's game is not back as it was";
    // The view centred again on the tile it showed (the scroll's rounding
    // may leave the neighbour at the very centre).
    EXPECT_EQ(R.centreAfter.plane, R.centreBefore.plane);
    EXPECT_LE(std::abs(int(R.centreAfter.x) - int(R.centreBefore.x)), 1);
    EXPECT_LE(std::abs(int(R.centreAfter.y) - int(R.centreBefore.y)), 1);
    // The lesson cleared the speech strip, not the window's frame beside it.
    EXPECT_EQ(R.frameDiffering, 0);
    // The view and the windows exactly as the player had them.
    EXPECT_EQ(R.viewAfter.zoomShift, R.viewBefore.zoomShift) << "the lesson's zoom stayed";
    EXPECT_EQ(R.viewAfter.magnify, R.viewBefore.magnify);
    EXPECT_EQ(R.viewAfter.scrollX, R.viewBefore.scrollX);
    EXPECT_EQ(R.viewAfter.scrollY, R.viewBefore.scrollY);
    EXPECT_EQ(R.viewAfter.panelX, R.viewBefore.panelX) << "the control panel stayed where the lesson put it";
    EXPECT_EQ(R.viewAfter.panelY, R.viewBefore.panelY);
    EXPECT_EQ(R.viewAfter.helpersX, R.viewBefore.helpersX);
    EXPECT_EQ(R.viewAfter.helpersY, R.viewBefore.helpersY);
    ASSERT_EQ(R.boxes.size(), 1u);
    EXPECT_EQ(R.boxes[0], "All Done!|Vantrel Tutorial #1, 'Getting Started', is over.");
    EXPECT_TRUE(R.graphviewBefore);
    EXPECT_TRUE(R.graphviewAfter) << "the Graphview open before the lesson is open again";
    EXPECT_FALSE(R.helpersAfter);
    EXPECT_FALSE(R.autopilotAfter);
}

// Lesson 1 played to its end: its lines, its presses on what the script
// names, both realms built, the player's game back.
void PlayLessonOneToItsEnd(bool silent) {
    const TrappedRun run = Play(0, false, silent);
    std::printf("lesson 1%s: %zu presses, %zu lines, years %u..%u, zones %d/%d, %d pictures\n",
                silent ? " without sound" : "", R.presses.size(), R.voices.size(), R.lessonYearStart, R.lessonYearEnd,
                R.hellZoneKinds, R.heavenZoneKinds, R.pictures);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    // Every line in the script's order, each with its own subtitle.
    EXPECT_EQ(R.voices, std::vector<uint32_t>(std::begin(kLessonOneVoices), std::end(kLessonOneVoices)));
    EXPECT_EQ(R.subtitlesWrong, 0);
    // The presses: the view settled first (layers, zoom out, north), then
    // the script's, each on what the script names.
    const std::vector<std::string> script = LessonOnePresses();
    ASSERT_GE(R.presses.size(), script.size());
    const size_t settle = R.presses.size() - script.size();
    for (size_t i = 0; i < settle; ++i) {
        EXPECT_TRUE(R.presses[i] == "button 23" || R.presses[i] == "button 24" || R.presses[i] == "button 25" ||
                    R.presses[i] == "button 29" || R.presses[i] == "button 33")
            << "press " << i << " on " << R.presses[i];
    }
    for (size_t i = 0; i < script.size(); ++i) {
        EXPECT_EQ(R.presses[settle + i], script[i]) << "press " << settle + i;
    }
    // The lesson world before the player's game came back.
    ASSERT_TRUE(R.worldChecked);
    EXPECT_TRUE(R.hellGate) << "no Gate at (1, 39, 63)";
    EXPECT_TRUE(R.heavenGate) << "no Gate at (3, 31, 71)";
    EXPECT_GE(R.hellZoneKinds, 7);
    EXPECT_GE(R.heavenZoneKinds, 7);
    ExpectPlayersGameBack();
    EXPECT_GE(R.pictures, 6);
}

TEST(LessonPlayTest, LessonOneFromTheMenuBuildsBothRealmsAndGivesThePlayersGameBack) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    PlayLessonOneToItsEnd(false);
}

// Without a sound device every line ends as it starts, so no step waits on
// a line: the lesson must still aim at what it has opened (the Gate chooser
// opens a frame after its button's click) and play the same script.
TEST(LessonPlayTest, LessonOneWithoutASoundDevicePlaysTheSameScript) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    HlSetAudioDevice(0, 0);
    PlayLessonOneToItsEnd(true);
}

TEST(LessonPlayTest, EscapeInTheMiddleOfLessonOneBringsThePlayersGameBackAtOnce) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    const TrappedRun run = Play(69205);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    ASSERT_TRUE(R.escaped);
    EXPECT_EQ(R.afterEscape, R.before) << "the player's game was not back at once";
    // Nothing more was said, and nothing was pressed after the Escape.
    ASSERT_FALSE(R.voices.empty());
    EXPECT_EQ(R.voices.back(), 69205u);
    EXPECT_FALSE(R.worldChecked);
    ExpectPlayersGameBack();
}

}  // namespace

namespace {

TEST(LessonPlayTest, ClosingTheWindowDuringALessonAsksAboutThePlayersOwnGame) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    const TrappedRun run = Play(69207, true);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    ASSERT_TRUE(R.escaped);
    EXPECT_EQ(R.atQuestion, R.before) << "the question would save the lesson's world";
    EXPECT_FALSE(R.autopilotAfter);
    EXPECT_TRUE(R.boxes.empty()) << "no lesson box while the game quits";
}

}  // namespace

namespace {

struct OpenedBefore {
    bool microview = false, helpers = false, helpersHidden = false;
    int staleBefore = -1, staleInLesson = -1;
};
OpenedBefore Before;

// The player had the Microview open and the advisors' window shown and
// hidden again (key H twice) before starting lesson 1: once the lesson
// talks, no pixel of a window it hid stays on the map.
std::vector<Step> WindowsOpenSteps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        UseSaveFolder(TestRoot + "/saves", TestRoot + "/vntrl.ini");
        Menu(CmdPause);
    }));
    s.push_back(Settle([] {
        HlMouseMove(470, 130);
        HlType("i");
    }));
    s.push_back(Settle([] {
        HlMouseMove(260, 300);
        HlClick(1, 260, 300);
        HlMouseMove(470, 130);
    }));
    s.push_back(Settle([] { HlChar(27); }));
    s.push_back(TypeStep("m"));
    s.push_back(Settle([] {
        const Rect& c = MainWindow->clientRect;
        int32_t x = c.x1 + (c.x2 - c.x1) * 5 / 8, y = (c.y1 + c.y2) / 2;
        WnToScreenPoint(MainWindow, &x, &y);
        HlMouseMove(x, y);
        HlClick(1, x, y);
    }));
    s.push_back(Settle([] {
        Before.microview = WnIsVisible(Microview.window) != 0;
        HlChar(27);
    }));
    s.push_back(TypeStep("h"));
    s.push_back(Settle([] {
        Before.helpers = WnIsVisible(Helpers.HelpersWindow) != 0;
        HlType("h");
    }));
    s.push_back(Settle([] {
        Before.helpersHidden = WnIsVisible(Helpers.HelpersWindow) == 0;
        Before.staleBefore = LessonStalePixels();
        Picture("windows-before-lesson");
        Tutorial.box = RecordBox;
        HlMouseMove(263, 11);
        HlClick(1, 263, 11);
    }, 10));
    s.push_back(Settle([] {
        HlMouseMove(285, 34);
        HlClick(1, 285, 34);
    }, 4));
    s.push_back([] {
        HlAdvance(10);
        // Checked whenever a line starts, to the lesson's last line.
        static uint32_t last = 0;
        const uint32_t voice = Animation.channels[1].voice | Animation.channels[2].voice;
        if (voice == last || Tutorial.running == 0) return false;
        last = voice;
        const int stale = LessonStalePixels();
        if (stale > Before.staleInLesson) Before.staleInLesson = stale;
        if (voice != 65963) return false;
        Picture("windows-hidden-in-lesson");
        HlChar(27);
        return true;
    });
    s.push_back([] {
        HlAdvance(10);
        return Tutorial.running == 0 && DlgIsOpen();
    });
    s.push_back(Settle([] { AnswerOpenBox("o"); }, 4));
    s.push_back(Settle([] { HlClose(); }, 4));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(LessonPlayTest, WindowsHiddenForTheLessonLeaveNoPixelsOnTheMap) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    R = Seen{};
    Before = OpenedBefore{};
    const TrappedRun run = PlaySteps(WindowsOpenSteps());
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_TRUE(Before.microview);
    EXPECT_TRUE(Before.helpers);
    EXPECT_TRUE(Before.helpersHidden);
    EXPECT_EQ(Before.staleBefore, 0);
    EXPECT_EQ(Before.staleInLesson, 0) << "pixels of a hidden window stay on the map";
}

}  // namespace
