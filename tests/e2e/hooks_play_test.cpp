// The hooks the simulation reaches the game by, played on the real game
// headless: a sector of the planet invents its first technology while the
// technology news are on, and the "Scientific Breakthrough!" box comes up;
// the player lets the layer buttons 23 to 26 up, chooses "N&o Bad Things"
// and then New Game, and the new world shows the four buttons pressed
// again, "N&o Bad Things" unchecked with Bad Things allowed, and a Bad
// Thing chosen from the Global menu starts. Frames are written to
// hooks-play-pictures/ in the build folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/widgets/button.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "view/map_view.h"
#include "shell/seams/shell_seams.h"
#include "sim/badthings/bad_things.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"
#include "sim/world/world_scalars.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "view/tools/control_panel.h"

namespace {

const char* const kPictures = "hooks-play-pictures";

struct Seen {
    std::vector<std::string> boxes;       // titles of the simulation's boxes
    std::vector<std::string> questions;   // the shell's questions, title|text
    bool breakthroughOpen = false;
    int layersUpBefore = 0;               // of buttons 23..26, released before the new game
    int layersPressedAfter = 0;
    int noBadThingsCheckedBefore = -1, optionBefore = -1;
    int noBadThingsCheckedAfter = -1, optionAfter = -1;
    bool birdsStarted = false;
    std::vector<std::vector<uint8_t>> panelBefore, panelAfter;   // the four layer buttons
};
Seen Result;

int (*RealMessageBox)(const char*, const char*, const char*, uint32_t) = nullptr;

// The simulation's box as the game shows it; its title noted on the way.
int NoteBox(const char* title, const char* text, const char* button, uint32_t timeoutMs) {
    Result.boxes.push_back(title != nullptr ? title : "");
    return RealMessageBox(title, text, button, timeoutMs);
}

int NoteQuestion(const char* title, const char* text, const char* labels) {
    Result.questions.push_back(std::string(title != nullptr ? title : "") + "|" + text);
    return AskWithMessageBox(title, text, labels);
}

bool BoxSeen(const std::string& title) {
    for (const std::string& t : Result.boxes) {
        if (t == title) return true;
    }
    return false;
}
bool Asked(const std::string& title) {
    for (const std::string& q : Result.questions) {
        if (q.rfind(title + "|", 0) == 0) return true;
    }
    return false;
}

void Command(int id) { WnPostEvent(MainWindow, MenuItem(id), MsgMenuCommand, id, 0); }

int LayerButtonsPressed() {
    int n = 0;
    for (int id = 23; id <= 26; ++id) n += BtGetState(PanelButton(id)) == 1;
    return n;
}

// The four layer buttons on the screen, each on its own.
std::vector<std::vector<uint8_t>> LayerButtonPixels() {
    const std::vector<uint8_t> frame = ScreenFrame();
    std::vector<std::vector<uint8_t>> out;
    for (int id = 23; id <= 26 && !frame.empty(); ++id) {
        Window* button = PanelButton(id);
        out.emplace_back();
        if (button == nullptr) continue;
        Rect r = {0, button->rect.x2 - button->rect.x1, 0, button->rect.y2 - button->rect.y1};
        WnToScreenRect(button, &r);
        for (int y = r.y1; y <= r.y2; ++y) {
            for (int x = r.x1; x <= r.x2; ++x) out.back().push_back(frame[size_t(y) * size_t(ScreenWidth) + size_t(x)]);
        }
    }
    return out;
}

using Step = std::function<bool()>;

// A few idles, then the action.
Step Then(std::function<void()> action, int idles = 4) {
    return [action, idles, count = 0]() mutable {
        if (++count < idles) return false;
        action();
        return true;
    };
}
// Waits for `done`; every other box is answered with Escape now and then.
Step Until(std::function<bool()> done) {
    return [done, count = 0]() mutable {
        if (done()) return true;
        if (++count % 50 == 0 && DlgIsOpen()) HlPressKey(27);
        return false;
    };
}
Step WhenBoxOpen(const char* keys) {
    return [keys] {
        if (!DlgIsOpen()) return false;
        HlType(keys);
        return true;
    };
}

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] {
        if (!GameRunning) return false;
        RealMessageBox = SimDialogs.messageBox;
        SimDialogs.messageBox = NoteBox;
        return true;
    });
    // The planet's one people, many and old: they invent at the next growth.
    s.push_back(Then([] {
        for (auto& column : PlanetSectors) {
            for (PlanetSector& sector : column) {
                if (sector.population != 0) sector.population = 50000000;
            }
        }
        GameYear = 2000;
        Command(CmdDemonicallyFast);
    }));
    // Within a few years; any other box is answered.
    s.push_back([count = 0]() mutable {
        if (BoxSeen("Scientific Breakthrough!")) {
            Result.breakthroughOpen = DlgIsOpen() != 0;
            WriteScreenPicture(kPictures, "breakthrough");
            HlPressKey(13);
            return true;
        }
        if (++count % 50 == 0 && DlgIsOpen()) HlPressKey(27);
        return GameYear >= 2005;
    });
    s.push_back(Then([] { Command(CmdPause); }, 10));
    // The four layer buttons let up by the player's clicks.
    for (int id = 23; id <= 26; ++id) {
        s.push_back(Then([id] {
            const Point p = CentreOf(PanelButton(id));
            HlClick(1, p.x, p.y);
        }));
    }
    s.push_back(Then([] {
        Result.layersUpBefore = 4 - LayerButtonsPressed();
        Result.panelBefore = LayerButtonPixels();
        Command(CmdNoBadThings);
    }));
    s.push_back(WhenBoxOpen("y"));   // "This will cut your SOUL Rate by 50%."
    s.push_back(Then([] {
        Result.noBadThingsCheckedBefore = MenuChecked(CmdNoBadThings);
        Result.optionBefore = BadThingsOption;
        Command(CmdNewGame);
    }));
    s.push_back(WhenBoxOpen("n"));   // save first? No
    s.push_back(WhenBoxOpen("e"));   // Easy
    s.push_back(Until([] { return !DlgIsOpen() && PendingFileCommand == FileNone; }));
    s.push_back(Then([] {
        Result.noBadThingsCheckedAfter = MenuChecked(CmdNoBadThings);
        Result.optionAfter = BadThingsOption;
        Result.layersPressedAfter = LayerButtonsPressed();
        Result.panelAfter = LayerButtonPixels();
        WriteScreenPicture(kPictures, "new-game");
        Command(CmdFirstBadThing);   // Birds of Paradise
    }, 10));
    // "Are you sure?" You Bet! (Refused, "Wait a minute!" is answered.)
    s.push_back(WhenBoxOpen("y"));
    s.push_back(Until([] { return (ActiveBadThings & 1) != 0 || (Asked("Wait a minute!") && !DlgIsOpen()); }));
    s.push_back(Then([] {
        Result.birdsStarted = (ActiveBadThings & 1) != 0;
        WriteScreenPicture(kPictures, "birds");
        HlClose();
    }, 20));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

struct Script : ScriptedPlayer {};

TEST(HooksPlayTest, BreakthroughNewWorldButtonsAndNoBadThingsFollowTheGame) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Result = {};
    RandomSetSeed(11);
    ShellSeamsReset();
    ShellQuestions.ask = NoteQuestion;
    Script script;
    script.steps = Steps();
    script.maxIdles = 400000;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &script);
    ShellSeamsReset();
    SimSeamsReset();

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    EXPECT_TRUE(Result.breakthroughOpen) << "\"Scientific Breakthrough!\" is shown";
    EXPECT_EQ(Result.layersUpBefore, 4) << "the player let the four layer buttons up";
    EXPECT_EQ(Result.noBadThingsCheckedBefore, 1);
    EXPECT_EQ(Result.optionBefore, 0);
    EXPECT_EQ(Result.layersPressedAfter, 4) << "a new world shows buttons 23 to 26 pressed";
    // And the panel on the screen shows it: each button's face, not a pixel
    // here or there.
    ASSERT_EQ(Result.panelBefore.size(), 4u);
    ASSERT_EQ(Result.panelAfter.size(), 4u);
    for (size_t b = 0; b < 4; ++b) {
        const std::vector<uint8_t>& up = Result.panelBefore[b];
        const std::vector<uint8_t>& pressed = Result.panelAfter[b];
        ASSERT_EQ(pressed.size(), up.size()) << "button " << 23 + b;
        size_t differing = 0;
        for (size_t i = 0; i < up.size(); ++i) differing += up[i] != pressed[i];
        EXPECT_GT(differing, up.size() / 4) << "button " << 23 + b << " looks as it did let up";
    }
    EXPECT_EQ(Result.noBadThingsCheckedAfter, 0) << "the new world lets Bad Things happen again";
    EXPECT_EQ(Result.optionAfter, 1);
    EXPECT_FALSE(Asked("Wait a minute!")) << "the Global menu refused the Bad Thing";
    EXPECT_TRUE(Result.birdsStarted);
}

}  // namespace
