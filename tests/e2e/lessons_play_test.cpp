// Lessons 2 to 9 on the real game, headless, each played to its end with the
// test's clock: 2..8 from the Tutorial menu, 9 through StartTutorial(9).
// Every injected press is logged with what lay under it and compared with
// the lesson's script; every line is heard in the script's order with its
// own subtitle; what the lesson built is in its world before the player's
// game comes back exactly as it was (the saved-state hash), with the box
// that says the lesson is over. Frames go to lessons-pictures/.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "advisors/anim_channels.h"
#include "advisors/helpers/helpers_window.h"
#include "advisors/tutorial/autopilot.h"
#include "advisors/tutorial/lesson_steps.h"
#include "advisors/tutorial/tutorial.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/lesson_play_support.h"
#include "view/map_view.h"
#include "windows/graphview/graphview.h"

namespace {

const char* const kPictures = "lessons-pictures";
using Step = std::function<bool()>;

// Each lesson's lines in the order its script speaks them.
struct LessonVoices {
    int lesson;
    std::vector<uint32_t> voices;
};
const LessonVoices kVoices[] = {
    {2, {65964, 69215, 65965, 69216, 65966, 65967, 69217, 69218, 65968, 65969, 69219, 65970, 65971, 69220, 65972, 69221, 65973, 65974, 65975, 69222, 65976, 69223, 65977, 69224, 65978}},
    {3, {66039, 69307, 66040, 69308, 66041, 66042, 69309, 66043, 66044, 66045, 69310, 69311, 66046, 66047, 69312, 66048, 69313, 66049, 66050, 69314, 66051, 69315, 66052, 66053, 69316, 66054, 66055, 69317, 66056, 69318, 66057, 66058, 66059, 69319, 66060, 66061, 66062, 69320, 66063}},
    {4, {69225, 65980, 69226, 65981, 69227, 69228, 65982, 69229, 69230, 69231, 69232, 65983, 65984, 65985, 69233, 65986, 69234, 69235, 69236, 65987}},
    {5, {69237, 65989, 69238, 65990, 69239, 65991, 69240, 65992, 69241, 65993, 65994, 69242, 65995, 65996, 65997, 65998, 69243, 65999, 69244, 66000, 69245, 65988, 69246, 69247, 69248, 66001, 69249, 66002, 66003, 66004, 69250, 66005, 69251, 66006, 66007, 69252, 66008, 66009, 69253, 66010, 66011, 66012, 69254}},
    {6, {69255, 66013, 69256, 69257, 69258, 69259, 66014, 69260, 69261, 69262, 66015, 69263, 69264, 69265, 69266, 66016, 69267, 69268, 69269, 66017, 69270, 69271, 69272, 69322}},
    {7, {66018, 69273, 66019, 69274, 66020, 66021, 66022, 69275, 66023, 69276, 66024, 66025, 69277, 66026, 69278, 66027, 69279, 66028, 69280, 66029, 69281, 66030}},
    {8, {69284, 69285, 69286, 69287, 69288, 69289, 69290}},
    {9, {69291, 66031, 69292, 69293, 66032, 69294, 66033, 69295, 66034, 69296, 66035, 69297, 69298, 66036, 69299, 69300, 66037, 69301, 69302, 69303, 66038, 69304, 69305, 66070, 69306}},
};

const std::vector<uint32_t>& VoicesOf(int lesson) {
    for (const LessonVoices& v : kVoices) {
        if (v.lesson == lesson) return v.voices;
    }
    static const std::vector<uint32_t> none;
    return none;
}

// What the script's presses land on, after the clicks that settle the view
// (the zoom of lessons 2 to 8 first).
std::vector<std::string> ScriptPresses(int lesson) {
    std::vector<std::string> p;
    if (lesson != 9) p = {"button 28", "button 28", "button 28"};
    std::vector<std::string> rest;
    switch (lesson) {
    case 2:
        rest = {"menu 200", "menu 11", "button 21", "button 7", "tile 3,69,66", "button 10", "tile 3,41,44",
                "menu 200", "menu 14"};
        break;
    case 3: rest = {"button 11", "chooser", "tile 1,92,88", "button 12", "tile 1,92,87"}; break;
    case 4:
        rest = {"button 27", "graphview 124", "button 14", "chooser", "tile 1,58,60", "button 13", "chooser",
                "tile 1,58,40", "button 14", "chooser", "tile 3,58,60", "button 13", "chooser", "tile 3,58,40"};
        break;
    case 5:
        rest = {"button 27", "graphview 120", "right graphview", "graphview 121", "graphview 122", "graphview 123",
                "graphview 134", "graphview 135", "right graphview", "graphview 124", "button 32"};
        for (int id = 1100; id <= 1109; ++id) rest.push_back("mapview " + std::to_string(id));
        break;
    case 6:
        rest = {"button 20", "tile 3,41,44", "tile 3,42,44", "tile 3,43,44", "menu 200", "menu 11", "button 19",
                "chooser", "tile 3,38,36"};
        break;
    case 7:
        rest = {"button 21", "tile 1,45,44", "microview 400", "button 16", "chooser", "tile 1,43,44",
                "tile 1,47,45"};
        break;
    case 8: rest = {"button 15", "chooser", "tile 1,61,78", "tile 1,55,85", "menu 200", "menu 11"}; break;
    default: break;
    }
    p.insert(p.end(), rest.begin(), rest.end());
    return p;
}

struct Seen {
    int lesson = 0;
    std::vector<std::string> presses;
    std::vector<uint32_t> voices;
    int subtitlesWrong = 0;
    uint32_t lastVoice[3] = {};
    uint64_t before = 0, atBox = 0, atFirstLine = 0, atLastLine = 0;
    uint32_t yearAtFirstLine = 0, yearAtLastLine = 0;
    std::vector<std::string> boxes;
    std::vector<std::string> built;    // what the lesson's world shows at its last line
    bool microviewAfter = false, helpersAfter = true, autopilotAfter = true;
    int pictures = 0;
};
Seen R;
std::string TestRoot;

void Picture(const std::string& name) {
    if (WriteScreenPicture(kPictures, name)) ++R.pictures;
}

void Menu(int command) { WnPostEvent(MainWindow, MenuItem(command), MsgMenuCommand, command, 0); }

void Watch(int kind, int32_t x, int32_t y) {
    if (kind == 2) R.presses.push_back(LessonPressName(x, y));
    if (kind == 3) R.presses.push_back("right " + LessonPressName(x, y).substr(0, 9));
}

int RecordBox(const char* title, const char* text, const char* labels) {
    R.boxes.push_back(std::string(title) + "|" + text);
    return DlgMessageBox(-1, -1, title, text, labels, 0);
}

// Lesson 9 has no menu item: a platform hook starts it from the game's own
// pump (as a menu command would run), once. The idle hook the test plays in
// does not recurse, so the lesson cannot run inside it.
intptr_t LessonNineOwner() { return reinterpret_cast<intptr_t>(&R); }
int StartLessonNine() {
    SysUnregisterHook(LessonNineOwner());
    StartTutorial(9);
    return 0;
}

bool Visible(int row) { return GameWindows[row] != nullptr && WnIsVisible(GameWindows[row]) != 0; }

// What each lesson leaves in its world, as names the test expects.
void NoteBuilt() {
    std::vector<std::string>& b = R.built;
    auto note = [&b](bool fact, const char* name) {
        if (fact) b.push_back(name);
    };
    switch (R.lesson) {
    case 2:
        note(LessonGenusAt(PlaneHeaven, 42, 44) == GenusRoad && LessonGenusAt(PlaneHeaven, 43, 44) == GenusRoad,
             "roads joined");
        note(LessonGenusNear(PlaneHeaven, GenusHeavenZone, 70, 67) && LessonZoneKinds(PlaneHeaven) >= 7,
             "Humility zoned");
        break;
    case 3:
        note(LessonGenusNear(PlaneHell, GenusKStation, 93, 87), "Karma Station");
        note(LessonGenusNear(PlaneKarma, GenusTrack, 88, 87) || LessonGenusNear(PlaneKarma, GenusTrack, 83, 91) ||
                 LessonGenusNear(PlaneKarma, GenusTrack, 92, 92),
             "Karma Track");
        break;
    case 4:
        note(LessonGenusNear(PlaneHell, GenusTraining, 59, 59), "Hell's Training Center");
        note(LessonGenusNear(PlaneHell, GenusTopia, 59, 39), "Hell's Topia");
        note(LessonGenusNear(PlaneHeaven, GenusTraining, 59, 59), "Heaven's Training Center");
        note(LessonGenusNear(PlaneHeaven, GenusTopia, 59, 39), "Heaven's Topia");
        break;
    case 5:
        note(Visible(GwGraphview) && Graphview.GraphMode == GraphModeLabor, "workforce graph");
        note(Visible(GwMapview), "Mapview");
        break;
    case 6:
        note(LessonGenusAt(PlaneHeaven, 41, 44) != GenusRoad && LessonGenusAt(PlaneHeaven, 42, 44) != GenusRoad &&
                 LessonGenusAt(PlaneHeaven, 43, 44) != GenusRoad,
             "road cut");
        note(LessonGenusNear(PlaneHeaven, GenusLimbo, 38, 35), "Limbo");
        break;
    case 7:
        note(Visible(GwMicroview), "Microview");
        note(LessonGenusAt(PlaneHell, 43, 44) == GenusSiphon, "Siphon west");
        note(LessonGenusAt(PlaneHell, 47, 45) == GenusSiphon, "Siphon east");
        break;
    case 8:
        note(LessonGenusNear(PlaneHell, GenusPort, 62, 77), "Port east");
        note(LessonGenusNear(PlaneHell, GenusPort, 56, 84), "Port west");
        break;
    default: break;
    }
}

std::vector<std::string> ExpectedBuilt(int lesson) {
    switch (lesson) {
    case 2: return {"roads joined", "Humility zoned"};
    case 3: return {"Karma Station", "Karma Track"};
    case 4: return {"Hell's Training Center", "Hell's Topia", "Heaven's Training Center", "Heaven's Topia"};
    case 5: return {"workforce graph", "Mapview"};
    case 6: return {"road cut", "Limbo"};
    case 7: return {"Microview", "Siphon west", "Siphon east"};
    case 8: return {"Port east", "Port west"};
    default: return {};
    }
}

// Runs at every idle while the lesson plays: the test's clock, the voices
// and their subtitles, pictures along the way. Done once the lesson's box
// is open.
Step DuringLesson() {
    return [] {
        HlAdvance(10);
        const std::vector<uint32_t>& script = VoicesOf(R.lesson);
        for (int c = 1; c <= 2; ++c) {
            const AnChannel& ch = Animation.channels[c];
            if (ch.voice != 0 && ch.voice != R.lastVoice[c] && Tutorial.running != 0) {
                R.voices.push_back(ch.voice);
                const char* text = LessonLineText(ch.voice);
                if (text == nullptr || ch.subtitle == nullptr || std::strcmp(text, ch.subtitle) != 0) ++R.subtitlesWrong;
                const size_t heard = R.voices.size();
                if (heard == 1) {
                    R.atFirstLine = LessonComparableState();
                    R.yearAtFirstLine = Scheduler.GameYear;
                }
                if (heard == script.size()) {
                    R.atLastLine = LessonComparableState();
                    R.yearAtLastLine = Scheduler.GameYear;
                    NoteBuilt();
                }
                // Four frames a lesson: a quarter, half and three quarters in, and its last line.
                const size_t n = script.size();
                if (heard == n || heard == (n + 3) / 4 || heard == (n + 1) / 2 || heard == (3 * n + 3) / 4) {
                    Picture("lesson" + std::to_string(R.lesson) + "-line-" + std::to_string(heard));
                }
            }
            R.lastVoice[c] = ch.voice;
        }
        return Tutorial.running == 0 && DlgIsOpen();
    };
}

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        UseSaveFolder(TestRoot + "/saves", TestRoot + "/vntrl.ini");
        Menu(CmdPause);
    }));
    s.push_back(Settle([] {
        R.before = LessonComparableState();
        Autopilot.watch = Watch;
        Tutorial.box = RecordBox;
        if (R.lesson <= 8) {
            Menu(CmdFirstTutorial + R.lesson - 1);
        } else {
            SysRegisterHook(LessonNineOwner(), nullptr, nullptr, nullptr, StartLessonNine);
        }
    }, 10));
    s.push_back(DuringLesson());
    s.push_back(Settle([] {
        R.atBox = LessonComparableState();
        Picture("lesson" + std::to_string(R.lesson) + "-all-done");
        AnswerOpenBox("o");
    }, 4));
    s.push_back(Settle([] {
        R.microviewAfter = Visible(GwMicroview);
        R.helpersAfter = WnIsVisible(Helpers.HelpersWindow) != 0;
        R.autopilotAfter = Autopilot.AutopilotOn != 0 || InputEnabled == 0;
        Picture("lesson" + std::to_string(R.lesson) + "-after");
        HlClose();
    }, 10));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TrappedRun Play(int lesson) {
    R = Seen{};
    R.lesson = lesson;
    return PlayLessonSteps(Steps(), &TestRoot);
}

const char* const kTitles[] = {"",       "Getting Started", "Lost SOULs", "Basic Karma",      "Your Workforce",
                               "Graphs and Maps", "Limbos",  "Rocks and Siphons", "Ports", "Basic Economics"};

class LessonsPlayTest : public ::testing::TestWithParam<int> {};

TEST_P(LessonsPlayTest, PlaysToItsEndBuildsWhatItTeachesAndGivesThePlayersGameBack) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    const int lesson = GetParam();
    const TrappedRun run = Play(lesson);
    std::printf("lesson %d: %zu presses, %zu lines, years %u..%u, %d pictures\n", lesson, R.presses.size(),
                R.voices.size(), R.yearAtFirstLine, R.yearAtLastLine, R.pictures);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    // Every line in the script's order, each with its own subtitle.
    EXPECT_EQ(R.voices, VoicesOf(lesson));
    EXPECT_EQ(R.subtitlesWrong, 0);
    // The presses: the view settled first (layers, zoom out, north), then
    // the script's, each on what the script names.
    const std::vector<std::string> script = ScriptPresses(lesson);
    ASSERT_GE(R.presses.size(), script.size());
    const size_t settle = R.presses.size() - script.size();
    for (size_t i = 0; i < settle; ++i) {
        EXPECT_TRUE(R.presses[i] == "button 23" || R.presses[i] == "button 24" || R.presses[i] == "button 25" ||
                    R.presses[i] == "button 29" || R.presses[i] == "button 33")
            << "press " << i << " on " << R.presses[i];
    }
    for (size_t i = 0; i < script.size(); ++i) EXPECT_EQ(R.presses[settle + i], script[i]) << "press " << settle + i;
    // What the lesson built or opened, in its world before the restore.
    EXPECT_EQ(R.built, ExpectedBuilt(lesson));
    if (lesson == 6) { EXPECT_GE(R.yearAtLastLine, R.yearAtFirstLine + 1); }
    if (lesson == 8) { EXPECT_GE(R.yearAtLastLine, R.yearAtFirstLine + 2); }
    // Lesson 9 only talks: its world is as it was loaded.
    if (lesson == 9) { EXPECT_EQ(R.atLastLine, R.atFirstLine); }
    // The player's game back exactly, and the lesson over.
    EXPECT_NE(R.before, 0u);
    EXPECT_EQ(R.atBox, R.before) << "the player's game is not back as it was";
    ASSERT_EQ(R.boxes.size(), 1u);
    EXPECT_EQ(R.boxes[0], "All Done!|Vantrel Tutorial #" + std::to_string(lesson) + ", '" + kTitles[lesson] +
                              "', is over.");
    EXPECT_FALSE(R.helpersAfter);
    EXPECT_FALSE(R.autopilotAfter);
    if (lesson == 7) { EXPECT_FALSE(R.microviewAfter) << "lesson 7 closes the Microview"; }
    EXPECT_GE(R.pictures, 5);
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonsPlayTest, ::testing::Range(2, 10));

}  // namespace
