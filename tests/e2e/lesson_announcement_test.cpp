// A lesson that ends while an event announcement of its world is on, in
// the real game on the headless host. Lesson 1 starts from the Tutorial
// menu on the player's paused game with the Graphview open; in the lesson's
// last years Hell's souls pass the first milestone and "THE UGLINESS
// ENGINE" is announced over the lesson's world. The lesson then ends with
// the announcement still waiting: played to its end (the announcement
// comes in its last seconds), or stopped by the player's Escape while the
// picture is up. The announcement ends with the lesson's world: the
// player's game comes back clean under "All Done!" (the map exactly as the
// player left it, the control panel over it, the game's own window
// procedure, paused as before, the Graphview the box covers drawn whole
// before the box: its pixels then are those it shows once the box is gone), no tutorial window stays, nothing of the
// announcement comes back later, and an announcement of the player's own
// world afterwards plays and ends as it should. The lesson's kept game,
// vgame200.vnf, stays in the save folder and is not listed by Load. An
// Escape while the announcement's voice lines are still spoken ends the
// lesson at once: the line is cut and no other line starts.
// Frames go to lesson-announcement-pictures/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "advisors/advisors_seams.h"
#include "advisors/anim_channels.h"
#include "advisors/helpers/helpers_window.h"
#include "advisors/tutorial/autopilot.h"
#include "advisors/tutorial/tutorial.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/input/mouse.h"
#include "platform/widgets/list_box.h"
#include "platform/windows/window.h"
#include "shell/announcements/announcement_state.h"
#include "shell/balloon/balloon.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_dialog.h"
#include "shell/seams/shell_seams.h"
#include "sim/world/realm.h"
#include "sim/world/world_scalars.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/lesson_play_support.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"
#include "windows/graphview/graphview.h"

namespace {

using Step = std::function<bool()>;
const char* const kPictures = "lesson-announcement-pictures";
const int kUglinessBit = 5;   // "THE UGLINESS ENGINE", Hell's first milestone at 50,000 souls

// When the player presses Escape: never, once the announcement waits for
// its balloon, or while its first voice line is spoken.
enum Escape { NoEscape, EscapeWhileItWaits, EscapeWhileItSpeaks };
struct LessonCase {
    const char* name;
    uint32_t milestoneAtLine;   // the lesson line at which Hell's souls pass the milestone
    Escape escape;
};
const LessonCase kCases[] = {
    {"played-to-its-end", 65963, NoEscape},
    {"escape-during-announcement", 65962, EscapeWhileItWaits},
    {"escape-while-it-speaks", 65962, EscapeWhileItSpeaks},
};
constexpr uint32_t kUglinessLines = 4;
constexpr uint32_t kIntoTheLineMs = 300;   // how far into its first line the Escape comes

struct Seen {
    const LessonCase* c = nullptr;
    std::vector<uint8_t> mapBefore, panelBefore;
    uint64_t stateBefore = 0, stateAfter = 1;
    bool announcedInLesson = false, escaped = false;
    // The announcement's voice lines: how many started, how many after the
    // Escape; the clock at the Escape and at "All Done!".
    uint32_t lines = 0, linesAfterEscape = 0, firstLineAt = 0, escapedAt = 0, boxAt = 0;
    int announcedAtReturn = -1;        // an announcement on when the player's game was loaded back
    std::vector<std::string> boxes;
    // At "All Done!".
    bool onAtBox = true, ownProcedureAtBox = false, panelAtBox = false, helpersAtBox = true, balloonAtBox = true;
    int mapDiffering = -1, panelDiffering = -1, stalePixels = -1;
    std::vector<uint8_t> graphAtBox;   // the Graphview's surface
    int graphScreenStale = -1;         // its pixels beside the box that the screen does not show
    // After it.
    std::vector<uint8_t> graphAfter;
    int speedAfter = -1;
    bool onLater = true, helpersLater = true;
    // The player's own announcement afterwards.
    bool playerAnnounced = false, playerEnded = false, helpersAfterPlayers = true, panelAfterPlayers = false,
         ownProcedureAfterPlayers = false, windowsMarked = true;
    // The lesson's kept game.
    bool keptGameStays = false;
    int loadLines = -1;
};
Seen R;
std::string TestRoot;

void Picture(const std::string& name) { WriteScreenPicture(kPictures, std::string(R.c->name) + "-" + name); }
void Command(int id) { WnPostEvent(MainWindow, MenuItem(id), MsgMenuCommand, id, 0); }

int (*gameLoad)(int32_t) = nullptr;
int WatchedLoad(int32_t slot) {
    if (slot == LessonTempSlot) R.announcedAtReturn = AnnouncementActive;
    return gameLoad(slot);
}

void (*gamePlaySpeech)(uint32_t) = nullptr;
void CountLine(uint32_t line) {
    if (R.lines++ == 0) R.firstLineAt = HlTime();
    if (R.escaped) ++R.linesAfterEscape;
    gamePlaySpeech(line);
}

int RecordBox(const char* title, const char* text, const char* labels) {
    R.boxes.push_back(std::string(title) + "|" + text);
    R.boxAt = HlTime();
    return DlgMessageBox(-1, -1, title, text, labels, 0);
}

int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// The control panel's surface, row by row, but for the sin-weight bars at
// its top right, whose highlight steps on with the game's ticks.
std::vector<uint8_t> PanelPixels() {
    std::vector<uint8_t> pixels;
    Window* w = ControlPanel.Panel;
    if (w == nullptr || w->surface == nullptr) return pixels;
    const Rect bars = {95, 110, 7, 22};
    const Surface* s = w->surface;
    for (int32_t y = 0; y < s->height; ++y) {
        for (int32_t x = 0; x < s->width; ++x) {
            const bool inBars = x >= bars.x1 && x <= bars.x2 && y >= bars.y1 && y <= bars.y2;
            pixels.push_back(inBars ? 0 : s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)]);
        }
    }
    return pixels;
}

std::vector<uint8_t> SurfacePixels(const Window* w) {
    std::vector<uint8_t> pixels;
    if (w == nullptr || w->surface == nullptr) return pixels;
    const Surface* s = w->surface;
    for (int32_t y = 0; y < s->height; ++y) {
        const uint8_t* row = s->pixels + size_t(y) * size_t(s->pitch);
        pixels.insert(pixels.end(), row, row + s->width);
    }
    return pixels;
}

// The pixels of a window beside the message box (and away from the pointer)
// where the screen does not show the window's surface; -1 without either.
int StaleBesideTheBox(Window* w) {
    const std::vector<uint8_t> frame = ScreenFrame();
    Window* box = DlgPanel();
    if (frame.empty() || w == nullptr || w->surface == nullptr || box == nullptr) return -1;
    int32_t wx = 0, wy = 0, bx = 0, by = 0, px = 0, py = 0;
    WnToScreenPoint(w, &wx, &wy);
    WnToScreenPoint(box, &bx, &by);
    MsGetPosition(&px, &py);
    const int32_t bw = WnWidth(box), bh = WnHeight(box);
    const Surface* s = w->surface;
    int stale = 0;
    for (int32_t y = 0; y < s->height; ++y) {
        for (int32_t x = 0; x < s->width; ++x) {
            const int32_t sx = wx + x, sy = wy + y;
            if (sx < 0 || sy < 0 || sx >= ScreenWidth || sy >= ScreenHeight) continue;
            if (sx >= bx && sx < bx + bw && sy >= by && sy < by + bh) continue;
            if (sx >= px - 32 && sx <= px + 32 && sy >= py - 32 && sy <= py + 32) continue;
            stale += frame[size_t(sy) * size_t(ScreenWidth) + size_t(sx)] != s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)];
        }
    }
    return stale;
}

// Hell's souls in the world shown pass the milestone, not yet announced.
void PassHellsMilestone() {
    HellRealm.TotalSouls = 60000;
    MilestoneFlags &= ~(1u << kUglinessBit);
}

bool AnnouncementWaits() { return AnnouncementActive != 0 && Balloon.mode == 1; }

// The lesson as it plays: the milestone at its line, the announcement seen,
// the player's Escape while it waits. Done once the lesson's box is open.
Step DuringLesson() {
    return [milestoneSet = false]() mutable {
        HlAdvance(10);
        const uint32_t line = Animation.channels[1].voice | Animation.channels[2].voice;
        if (!milestoneSet && Tutorial.running != 0 && line == R.c->milestoneAtLine) {
            milestoneSet = true;
            PassHellsMilestone();
        }
        if (Tutorial.running != 0 && AnnouncementActive != 0 && !R.announcedInLesson) {
            R.announcedInLesson = true;
            Picture("announced-in-lesson");
        }
        const bool speaking = AnnouncementInProgress != 0 && Balloon.mode == 0 && R.lines == 1 &&
                              HlTime() - R.firstLineAt >= kIntoTheLineMs;
        const bool now = (R.c->escape == EscapeWhileItWaits && AnnouncementWaits()) ||
                         (R.c->escape == EscapeWhileItSpeaks && speaking);
        if (!R.escaped && Tutorial.running != 0 && now) {
            R.escaped = true;
            R.escapedAt = HlTime();
            HlChar(27);
        }
        return Tutorial.running == 0 && DlgIsOpen();
    };
}

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        UseSaveFolder(TestRoot + "/saves", TestRoot + "/vntrl.ini");
        Command(CmdPause);
        Command(CmdGraphview);
    }));
    s.push_back(Settle([] {
        R.mapBefore = MainClientPixels();
        R.panelBefore = PanelPixels();
        R.stateBefore = LessonComparableState();
        Picture("before-lesson");
        gameLoad = AdvisorsHooks.loadGame;
        AdvisorsHooks.loadGame = WatchedLoad;
        Tutorial.box = RecordBox;
        gamePlaySpeech = ShellGame.playSpeech;
        ShellGame.playSpeech = CountLine;
        Command(CmdFirstTutorial);
    }, 10));
    s.push_back(DuringLesson());
    // "All Done!" over the player's game.
    s.push_back(Settle([] {
        R.onAtBox = AnnouncementActive != 0 || AnnouncementInProgress != 0;
        R.ownProcedureAtBox = MainWindow->procedure == &MainWindowProc;
        R.panelAtBox = WnIsVisible(ControlPanel.Panel) != 0;
        R.helpersAtBox = WnIsVisible(Helpers.HelpersWindow) != 0;
        R.balloonAtBox = WnIsVisible(Balloon.window) != 0;
        R.mapDiffering = Differing(MainClientPixels(), R.mapBefore);
        R.panelDiffering = Differing(PanelPixels(), R.panelBefore);
        R.stalePixels = LessonStalePixels();
        R.graphAtBox = SurfacePixels(Graphview.window);
        R.graphScreenStale = StaleBesideTheBox(Graphview.window);
        Picture("all-done");
        AnswerOpenBox("o");
    }, 4));
    s.push_back(Settle([] {
        R.speedAfter = GameSpeed;
        R.stateAfter = LessonComparableState();
        R.graphAfter = SurfacePixels(Graphview.window);
        AdvisorsHooks.loadGame = gameLoad;
        ShellGame.playSpeech = gamePlaySpeech;
    }, 4));
    // The lesson's announcement does not come back: three seconds of play.
    s.push_back(Settle([] { Command(CmdDemonicallyFast); }));
    s.push_back(WaitGameTime(3000, [] {
        R.onLater = AnnouncementActive != 0;
        R.helpersLater = WnIsVisible(Helpers.HelpersWindow) != 0;
        Picture("playing-on");
        PassHellsMilestone();
    }));
    // The player's own milestone is announced; a click on the balloon ends
    // it.
    s.push_back([] {
        HlAdvance(10);
        if (!AnnouncementWaits()) return false;
        R.playerAnnounced = true;
        Picture("players-own-announcement");
        const Rect b = Balloon.placed;
        HlClick(1, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
        return true;
    });
    s.push_back([] { return AnnouncementActive == 0; });
    s.push_back(Settle([] {
        R.playerEnded = true;
        R.helpersAfterPlayers = WnIsVisible(Helpers.HelpersWindow) != 0;
        R.panelAfterPlayers = WnIsVisible(ControlPanel.Panel) != 0;
        R.ownProcedureAfterPlayers = MainWindow->procedure == &MainWindowProc;
        R.windowsMarked = false;
        for (const WindowTableEntry& e : WindowTable) R.windowsMarked |= (e.flags & WtHidden) != 0;
        Picture("after-players-own-announcement");
        Command(CmdPause);
    }, 10));
    // Load lists the player's saves: the lesson's kept game is not one.
    s.push_back(Settle([] {
        R.keptGameStays = std::filesystem::exists(TestRoot + "/saves/vgame200.vnf");
        Command(CmdLoadGame);
    }, 4));
    s.push_back([] {
        HlAdvance(10);
        if (SaveDialogWindow() != nullptr) return true;
        AnswerOpenBox("n");   // "Save Game Before Loading?"
        return false;
    });
    s.push_back(Settle([] {
        Window* list = SaveDialogListWindow();
        R.loadLines = list != nullptr ? int(WnSendMessage(list, list, MsgLbGetCount, 0, 0)) : -1;
        HlPressKey(27);
    }, 6));
    s.push_back([] { return SaveDialogWindow() == nullptr; });
    s.push_back(Settle([] { HlClose(); }, 4));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

class LessonAnnouncementTest : public ::testing::TestWithParam<LessonCase> {};

TEST_P(LessonAnnouncementTest, TheAnnouncementEndsWithTheLessonsWorldAndThePlayersGameComesBackClean) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    R = Seen{};
    R.c = &GetParam();
    const TrappedRun run = PlayLessonSteps(Steps(), &TestRoot);
    AdvisorsHooks.loadGame = gameLoad != nullptr ? gameLoad : AdvisorsHooks.loadGame;
    ShellGame.playSpeech = gamePlaySpeech != nullptr ? gamePlaySpeech : ShellGame.playSpeech;
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    // The lesson ended with the announcement on.
    ASSERT_TRUE(R.announcedInLesson) << "no announcement in the lesson";
    EXPECT_EQ(R.escaped, R.c->escape != NoEscape);
    if (R.c->escape == EscapeWhileItSpeaks) {
        // The lesson ends at once: the line is cut, no other starts, and
        // "All Done!" comes before the rest could have been spoken.
        EXPECT_EQ(R.lines, 1u);
        EXPECT_EQ(R.linesAfterEscape, 0u) << "lines spoken after the player's Escape";
        EXPECT_LT(R.boxAt - R.escapedAt, kIntoTheLineMs)
            << "the lesson ended " << R.boxAt - R.escapedAt << " ms after the Escape";
    } else {
        EXPECT_EQ(R.lines, kUglinessLines);
    }
    ASSERT_EQ(R.announcedAtReturn, 1) << "the lesson ended before its announcement came";
    ASSERT_EQ(R.boxes.size(), 1u);
    EXPECT_EQ(R.boxes[0], "All Done!|Vantrel Tutorial #1, 'Getting Started', is over.");
    // Under "All Done!": the player's own map, clean, with the control panel.
    EXPECT_FALSE(R.onAtBox) << "the lesson's announcement outlived its world";
    EXPECT_TRUE(R.ownProcedureAtBox) << "the main window kept the announcement's procedure";
    EXPECT_EQ(R.mapDiffering, 0) << "the map is not the player's as he left it";
    EXPECT_EQ(R.panelDiffering, 0) << "the control panel does not show the player's tool and figures";
    EXPECT_EQ(R.stalePixels, 0) << "the screen does not show the main window's own pixels";
    EXPECT_TRUE(R.panelAtBox);
    EXPECT_FALSE(R.helpersAtBox);
    EXPECT_FALSE(R.balloonAtBox);
    // The Graphview under the box is drawn whole before it, and shown.
    EXPECT_FALSE(R.graphAtBox.empty());
    EXPECT_EQ(R.graphAtBox, R.graphAfter) << "the Graphview was drawn only after the box";
    EXPECT_EQ(R.graphScreenStale, 0);
    // The player's game as it was, paused as he left it.
    EXPECT_EQ(R.speedAfter, 0);
    EXPECT_EQ(R.stateAfter, R.stateBefore);
    // Nothing of the lesson's announcement later; the player's own plays
    // and ends, and no tutorial window comes with its end.
    EXPECT_FALSE(R.onLater);
    EXPECT_FALSE(R.helpersLater);
    EXPECT_TRUE(R.playerAnnounced);
    EXPECT_TRUE(R.playerEnded);
    EXPECT_FALSE(R.helpersAfterPlayers) << "the advisors' window came back with the lesson's title";
    EXPECT_TRUE(R.panelAfterPlayers);
    EXPECT_TRUE(R.ownProcedureAfterPlayers);
    EXPECT_FALSE(R.windowsMarked) << "a window is still marked hidden by an announcement";
    // The kept game stays, unlisted.
    EXPECT_TRUE(R.keptGameStays);
    EXPECT_EQ(R.loadLines, 0) << "Load lists the lesson's kept game";
}

INSTANTIATE_TEST_SUITE_P(Lesson1, LessonAnnouncementTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LessonCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (ch == '-') ch = '_';
                             }
                             return name;
                         });

}  // namespace
