// The real game on the headless host, played: the start-up with its loading
// screen, the menu bar opened by keys and by the mouse, the tempo changed
// from the menu until a simulated year has passed, the view scrolled, zoomed
// and turned with keys, a new game with its difficulty, and the desktop
// window closed with "Save Game Before Quitting?" answered No, ending with
// status 0. Until the new-world generator exists, the test's new world is
// the simulation harness's growing world, so that the view shows a world.
// Frames are written as PNG files to shell-play-pictures/ in the build
// folder.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/menus/menu.h"
#include "platform/windows/window.h"
#include "shell/loading/loading_screen.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/world/realm.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "view/cell_redraw.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"

namespace {

const char* const kPictures = "shell-play-pictures";

struct Played {
    // The loading screen as the start-up showed it.
    bool loadingSeen = false;
    Rect loadingRect = {};
    int loadingPlate = 0, loadingBar = 0;
    int newWorlds = 0;
    std::vector<std::string> questions;
    // What the player saw.
    int startColours = 0;
    bool menuOpenedByKeys = false, menuClosedByKeys = false;
    bool tempoPopupOpened = false;
    int speedAfterMenu = -1;
    uint32_t yearsSeen = 0;
    int scrolled = 0, zoomed = 0, turned = 0;   // pixels that changed
    int32_t scrollDelta = 0;
    uint32_t zoomAfter = 0;
    int xSignAfter = 0, ySignAfter = 0;
    int difficultyAfter = 0, speedAfterNewGame = -1, pausedChecked = 0;
    int pictures = 0;
};
Played Result;
SimHarness World;

void Picture(const std::string& name, const std::vector<uint8_t>& frame) {
    if (WriteScreenPicture(kPictures, name, frame)) ++Result.pictures;
}

int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

// The map's part of the screen: the main window's client area.
int ColoursInView(const std::vector<uint8_t>& frame) {
    std::set<uint8_t> colours;
    const Rect& c = MainWindow->clientRect;
    for (int y = c.y1; y <= c.y2; ++y) {
        for (int x = c.x1; x <= c.x2; ++x) colours.insert(frame[size_t(y) * size_t(ScreenWidth) + size_t(x)]);
    }
    return int(colours.size());
}

Rect ScreenRectOf(Window* w) {
    Rect r = {0, w->rect.x2 - w->rect.x1, 0, w->rect.y2 - w->rect.y1};
    WnToScreenRect(w, &r);
    return r;
}
void ClickOn(Window* w) {
    const Rect r = ScreenRectOf(w);
    HlClick(1, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
}
void MoveOnto(Window* w) {
    const Rect r = ScreenRectOf(w);
    HlMouseMove((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
}

Window* BarTitle(int id) {
    for (Window* w = MainWindow->bar->firstChild; w != nullptr; w = w->next) {
        if (MnIsEntry(w) && WnGetWord(w, MnWordCommand) == id) return w;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the game's stand-ins

// Step 9 of the start-up makes the Soulview first: the loading screen is up.
Window* SeeTheLoadingScreen() {
    const std::vector<uint8_t> frame = ScreenFrame();
    if (Loading.window != nullptr && WnIsVisible(Loading.window) && !frame.empty()) {
        Result.loadingSeen = true;
        Result.loadingRect = ScreenRectOf(Loading.window);
        Result.loadingPlate = CountColour(frame, Result.loadingRect, 102);
        Result.loadingBar = CountColour(frame, Result.loadingRect, 40);
        Picture("loading", frame);
    }
    return nullptr;
}

// The harness's growing world in place of the new-world generator, made for
// the difficulty chosen; the simulation's reset drops the game's painting,
// so it goes back in.
void StandInNewWorld() {
    ++Result.newWorlds;
    const uint16_t difficulty = Difficulty;
    HarnessStartOnHost(World, 50000000);
    HarnessBuildGrowingWorld(World);
    Difficulty = difficulty;
    WireViewAndPanelHooks();
    SimWorld.newWorld = StandInNewWorld;
}

int RecordQuestion(const char* title, const char* text, const char* labels) {
    Result.questions.push_back(std::string(title ? title : "") + "|" + text);
    return AskWithMessageBox(title, text, labels);
}

// ---------------------------------------------------------------- the player

struct Script : ScriptedPlayer {
    std::vector<uint8_t> before;
};

std::vector<std::function<bool()>> Steps(Script& s) {
    const auto press = PressStep;
    const auto type = TypeStep;
    // Waits a few idles for the loop to settle, then keeps the screen.
    auto settleThen = [&s](int idles, std::function<void()> then) {
        return [&s, idles, then, count = 0]() mutable {
            if (++count < idles) return false;
            then();
            return true;
        };
    };
    return {
        // The game is up: its first frame.
        [&s] {
            if (!GameRunning) return false;
            s.before = ScreenFrame();
            Result.startColours = ColoursInView(s.before);
            Picture("start", s.before);
            return true;
        },
        // The menu bar by keys: Alt, then Down opens "File"; Alt again leaves.
        press(18),
        press(40),
        [] {
            Result.menuOpenedByKeys = MnOpenPopupMenu() != nullptr && WnIsVisible(MnOpenPopupMenu());
            Picture("menu-by-keys", ScreenFrame());
            HlPressKey(18);
            return true;
        },
        [] {
            Result.menuClosedByKeys = MnOpenPopupMenu() == nullptr && MnHotEntry() == nullptr;
            return true;
        },
        // By the mouse: "Global", onto "Tempo", then "Demonically Fast".
        [] {
            ClickOn(BarTitle(200));
            return true;
        },
        [] {
            MoveOnto(MenuItem(CmdTempo));
            return true;
        },
        [] {
            Result.tempoPopupOpened = WnIsVisible(MenuItem(CmdDemonicallyFast)) != 0;
            Picture("menu-by-mouse", ScreenFrame());
            ClickOn(MenuItem(CmdDemonicallyFast));
            return true;
        },
        [] {
            Result.speedAfterMenu = GameSpeed;
            return true;
        },
        // A simulated year passes; then the space bar pauses.
        [] { return GameYear >= 1; },
        [] {
            Result.yearsSeen = GameYear;
            HlType(" ");
            return true;
        },
        // Scroll with the right arrow key.
        settleThen(4, [&s] {
            s.before = ScreenFrame();
            Result.scrollDelta = ScrollX;
            HlPressKey(39);
        }),
        settleThen(4, [&s] {
            const std::vector<uint8_t> now = ScreenFrame();
            Result.scrolled = Differing(s.before, now);
            Result.scrollDelta = ScrollX - Result.scrollDelta;
            Picture("scrolled", now);
            s.before = now;
        }),
        // Zoom in.
        type("+"),
        settleThen(4, [&s] {
            const std::vector<uint8_t> now = ScreenFrame();
            Result.zoomed = Differing(s.before, now);
            Result.zoomAfter = MainView.zoomShift;
            Picture("zoomed", now);
            s.before = now;
        }),
        // Turn the view to the east.
        type("]"),
        settleThen(4, [&s] {
            const std::vector<uint8_t> now = ScreenFrame();
            Result.turned = Differing(s.before, now);
            Result.xSignAfter = MainView.xSign;
            Result.ySignAfter = MainView.ySign;
            Picture("turned", now);
        }),
        // A new game: not saving first, Medium.
        press(121),
        [] {
            if (!DlgIsOpen()) return false;
            Picture("new-game-question", ScreenFrame());
            HlType("n");
            return true;
        },
        [] {
            if (!DlgIsOpen()) return false;
            Picture("difficulty", ScreenFrame());
            HlType("m");
            return true;
        },
        settleThen(4, [] {
            Result.difficultyAfter = Difficulty;
            Result.speedAfterNewGame = GameSpeed;
            Result.pausedChecked = MenuChecked(CmdPause);
            Picture("new-game", ScreenFrame());
            HlType(" ");   // running again, so the world is modified
        }),
        [] { return GameModified != 0; },
        // The desktop window closed: "Save Game Before Quitting?" No.
        [] {
            HlClose();
            return true;
        },
        [] {
            if (!DlgIsOpen()) return false;
            Picture("quit-question", ScreenFrame());
            HlType("n");
            return true;
        },
    };
}

TEST(ShellPlayTest, APlayerStartsPlaysStartsANewGameAndQuits) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Result = Played{};
    RandomSetSeed(1);   // the loading screen's jokes draw from it
    ShellSeamsReset();
    ShellMakers.soulview = SeeTheLoadingScreen;
    ShellQuestions.ask = RecordQuestion;
    SimWorld.newWorld = StandInNewWorld;
    Script script;
    script.steps = Steps(script);
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &script);
    HarnessStop();
    ShellSeamsReset();

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;

    EXPECT_TRUE(Result.loadingSeen);
    EXPECT_GT(Result.loadingPlate, 1000) << "the plate around the bar";
    EXPECT_GT(Result.loadingBar, 1000) << "the bar, filled by the tile sets";
    EXPECT_EQ(Result.loadingRect.x2 - Result.loadingRect.x1 + 1, 400);
    EXPECT_EQ((Result.loadingRect.x1 + Result.loadingRect.x2) / 2, 319) << "centred";

    EXPECT_GT(Result.startColours, 20) << "the world shows in the view";
    EXPECT_TRUE(Result.menuOpenedByKeys);
    EXPECT_TRUE(Result.menuClosedByKeys);
    EXPECT_TRUE(Result.tempoPopupOpened);
    EXPECT_EQ(Result.speedAfterMenu, 1);
    EXPECT_GE(Result.yearsSeen, 1u);

    EXPECT_EQ(Result.scrollDelta, -50);
    EXPECT_GT(Result.scrolled, 1000);
    EXPECT_EQ(Result.zoomAfter, 1u);
    EXPECT_GT(Result.zoomed, 1000);
    EXPECT_EQ(Result.xSignAfter, 1);
    EXPECT_EQ(Result.ySignAfter, -1);
    EXPECT_GT(Result.turned, 1000);

    EXPECT_EQ(Result.newWorlds, 2);
    EXPECT_EQ(Result.difficultyAfter, DifficultyMedium);
    EXPECT_EQ(Result.speedAfterNewGame, 0);
    EXPECT_EQ(Result.pausedChecked, 1);
    EXPECT_EQ(Result.questions,
              (std::vector<std::string>{"Giving up, eh?|Save Game Before Starting a New One?",
                                        "One small bit of business...|What Difficulty Level Would You Like?",
                                        "Hey, Bub!|Save Game Before Quitting?"}));
    EXPECT_GE(Result.pictures, 10);
    EXPECT_EQ(PlatformState, 2);
    EXPECT_EQ(HlBoxCount(), 0);
}

}  // namespace
