// The Graphview on the real game, headless, as a player meets it: a world
// built by the simulation's growing-world harness runs for 30 years at the
// fastest tempo; at year 10 and again at year 30 the player opens the
// Graphview from the Window menu, steps through its seven modes with the
// mouse, shows each realm alone in the Population graph and right-clicks a
// pie for its explanation. Every mode draws inside the plot, the modes'
// pictures differ from one another and from those ten years earlier, and
// nothing outside the window changes while the modes change. Frames are
// written to graphview-pictures/ in the build folder.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/widgets/button.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/menus/menu.h"
#include "platform/windows/window.h"
#include "shell/balloon/balloon.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/history/history_state.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "view/cell_redraw.h"
#include "view/tools/control_panel.h"
#include "windows/graphview/graphview.h"
#include "windows/shared/window_services.h"

namespace {

const char* const kPictures = "graphview-pictures";
using Step = std::function<bool()>;

SimHarness World;

void InstallWorldHooks();
void StandInNewWorld() {
    const uint16_t difficulty = Difficulty;
    HarnessStartOnHost(World, 5000000);
    HarnessBuildGrowingWorld(World);
    Difficulty = difficulty;
    InstallWorldHooks();
}
// The harness checks the books where the snapshot is taken: both run.
void (*HarnessYearCheck)() = nullptr;
void CheckAndSnapshot() {
    if (HarnessYearCheck != nullptr) HarnessYearCheck();
    TakeGraphSnapshot();
}
// The simulation's reset drops what the game installed behind its seams.
void InstallWorldHooks() {
    if (SimWindows.takeGraphSnapshot != CheckAndSnapshot) HarnessYearCheck = SimWindows.takeGraphSnapshot;
    SimWindows.takeGraphSnapshot = CheckAndSnapshot;
    WireViewAndPanelHooks();
    SimWindows.drawGraphview = GraphviewDrawFromSimulation;
    SimWorld.newWorld = StandInNewWorld;
}

// The screen rectangle of a window.
Rect ScreenRectOf(Window* w) {
    Rect r = {0, w->rect.x2 - w->rect.x1, 0, w->rect.y2 - w->rect.y1};
    WnToScreenRect(w, &r);
    return r;
}

// What a frame shows of the plot, row by row.
std::vector<uint8_t> PlotOf(const std::vector<uint8_t>& frame, const Rect& window) {
    std::vector<uint8_t> plot;
    for (int y = GraphPlotY; y <= GraphPlotBottom; ++y) {
        for (int x = GraphPlotX; x <= GraphPlotRight; ++x) {
            const int sx = window.x1 + x, sy = window.y1 + y;
            plot.push_back(sx >= 0 && sy >= 0 && sx < ScreenWidth && sy < ScreenHeight
                               ? frame[size_t(sy) * size_t(ScreenWidth) + size_t(sx)]
                               : 0);
        }
    }
    return plot;
}

int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

// Screen pixels outside the window that differ between two frames.
int DifferingOutside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const Rect& window) {
    int n = 0;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            if (x >= window.x1 && x <= window.x2 && y >= window.y1 && y <= window.y2) continue;
            const size_t i = size_t(y) * size_t(ScreenWidth) + size_t(x);
            n += a[i] != b[i];
        }
    }
    return n;
}

struct Shot {
    std::string name;
    int mode;
    std::vector<uint8_t> plot;
    int drawn;              // GraphDrawn after the mode was drawn
    int ink;                // plot pixels that are not the background
    int outsideChanged;     // screen pixels outside the window changed since the previous shot
};

struct Seen {
    bool openedFromMenu = false, closedFromMenu = false;
    std::vector<Shot> shots;
    std::vector<uint8_t> lastFrame;
    std::string title;
    bool balloonShown = false, balloonClosed = false;
    std::string balloonText;
    uint32_t yearFirst = 0, yearLast = 0;
};
Seen Result;

// The balloons the Graphview asks for, passed on to the real one.
void (*RealBalloon)(int32_t, int32_t, int32_t, const char*, int, int) = nullptr;
void NoteBalloon(int32_t x, int32_t y, int32_t width, const char* text, int own, int hide) {
    Result.balloonText = text != nullptr ? text : "";
    RealBalloon(x, y, width, text, own, hide);
}

void Click(Window* w, int button = 1) {
    const Point p = CentreOf(w);
    HlClick(button, p.x, p.y);
}

// The Window menu's title, then its Graphview item.
Step OpenWindowMenu() {
    return Settle([] {
        for (Window* w = MainWindow->bar->firstChild; w != nullptr; w = w->next) {
            if (MnIsEntry(w) && WnGetWord(w, MnWordCommand) == 300) Click(w);
        }
    });
}
Step ChooseGraphviewItem() { return Settle([] { Click(MenuItem(CmdGraphview)); }); }

void TakeShot(const std::string& name) {
    const std::vector<uint8_t> frame = ScreenFrame();
    const Rect window = ScreenRectOf(Graphview.window);
    Shot shot;
    shot.name = name;
    shot.mode = Graphview.GraphMode;
    shot.plot = PlotOf(frame, window);
    shot.drawn = int(Graphview.GraphDrawn);
    shot.ink = 0;
    for (uint8_t c : shot.plot) shot.ink += c != GraphBackground;
    shot.outsideChanged = Result.lastFrame.empty() ? 0 : DifferingOutside(frame, Result.lastFrame, window);
    Result.lastFrame = frame;
    Result.shots.push_back(shot);
    WriteScreenPicture(kPictures, name, frame);
}

// Steps through the seven modes by their buttons, then each realm alone.
void AppendModes(std::vector<Step>& s, const std::string& prefix) {
    s.push_back(Settle([] { Result.lastFrame = ScreenFrame(); }));
    const int order[GraphModeCount] = {GraphModePopulation, GraphModeTenet, GraphModeStructures, GraphModeHistory,
                                       GraphModeLabor,      GraphModeBelief, GraphModeBudget};
    const char* const names[GraphModeCount] = {"tenet", "population", "structures", "history",
                                               "labor", "belief",     "budget"};
    for (int mode : order) {
        s.push_back(Settle([mode] { Click(GraphButton(GraphModeFirst + mode)); }));
        s.push_back(Settle([prefix, mode, names] { TakeShot(prefix + "-" + names[mode]); }, 6));
    }
    // Population with Hell alone, then Heaven alone.
    s.push_back(Settle([] { Click(GraphButton(int(GraphModeFirst) + int(GraphModePopulation))); }));
    s.push_back(Settle([] { Click(GraphButton(GraphHeavenButton)); }));
    s.push_back(Settle([prefix] { TakeShot(prefix + "-population-hell"); }, 6));
    s.push_back(Settle([] { Click(GraphButton(GraphHeavenButton)); }));
    s.push_back(Settle([] { Click(GraphButton(GraphHellButton)); }));
    s.push_back(Settle([prefix] { TakeShot(prefix + "-population-heaven"); }, 6));
    s.push_back(Settle([] { Click(GraphButton(GraphHellButton)); }));
}

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        RealBalloon = WindowServices.showBalloon;
        WindowServices.showBalloon = NoteBalloon;
        WnSendMessage(MainWindow, MenuItem(CmdDemonicallyFast), MsgMenuCommand, CmdDemonicallyFast, 0);
    }));
    s.push_back([] { return GameYear >= 10; });
    s.push_back(Settle([] { WnSendMessage(MainWindow, MenuItem(CmdPause), MsgMenuCommand, CmdPause, 0); }));
    s.push_back(OpenWindowMenu());
    s.push_back(ChooseGraphviewItem());
    s.push_back(Settle([] {
        Result.yearFirst = GameYear;
        Result.openedFromMenu = WnIsVisible(Graphview.window) && MenuChecked(CmdGraphview);
    }, 6));
    AppendModes(s, "year10");
    // On to year 30 with the graph in sight.
    s.push_back(Settle([] { WnSendMessage(MainWindow, MenuItem(CmdDemonicallyFast), MsgMenuCommand, CmdDemonicallyFast, 0); }));
    s.push_back([] { return GameYear >= 30; });
    s.push_back(Settle([] { WnSendMessage(MainWindow, MenuItem(CmdPause), MsgMenuCommand, CmdPause, 0); }));
    s.push_back(Settle([] { Result.yearLast = GameYear; }, 6));
    AppendModes(s, "year30");
    // The Tenet graph's first pie, right-clicked: its sentence in a balloon.
    s.push_back(Settle([] { Click(GraphButton(int(GraphModeFirst) + int(GraphModeTenet))); }));
    s.push_back(Settle([] {
        int32_t x = 74, y = 76;
        WnToScreenPoint(Graphview.window, &x, &y);
        HlMouseMove(x, y);
        HlMouseDown(2, x, y);
    }));
    // The balloon is up while the button is held; its release closes it.
    s.push_back(Settle([] {
        Result.balloonShown = WnIsVisible(Balloon.window) != 0;
        WriteScreenPicture(kPictures, "year30-tenet-explained");
        int32_t x = 74, y = 76;
        WnToScreenPoint(Graphview.window, &x, &y);
        HlMouseUp(2, x, y);
    }, 6));
    s.push_back(Settle([] { Result.balloonClosed = !WnIsVisible(Balloon.window); }, 6));
    s.push_back(Settle([] { Result.title = WnGetTextBuffer(Graphview.window); }));
    // Closed again from the menu.
    s.push_back(OpenWindowMenu());
    s.push_back(ChooseGraphviewItem());
    s.push_back(Settle([] {
        Result.closedFromMenu = !WnIsVisible(Graphview.window) && !MenuChecked(CmdGraphview);
        HlClose();
    }, 6));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(GraphviewPlayTest, ThirtyYearsOfAWorldInEveryGraph) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Result = Seen{};
    RandomSetSeed(11);
    ShellSeamsReset();
    SimWorld.newWorld = StandInNewWorld;
    ScriptedPlayer player;
    player.steps = Steps();
    player.maxIdles = 3000000;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    HarnessStop();
    ShellSeamsReset();
    WindowServicesReset();

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    EXPECT_TRUE(Result.openedFromMenu);
    EXPECT_TRUE(Result.closedFromMenu);
    EXPECT_GE(Result.yearFirst, 10u);
    EXPECT_GE(Result.yearLast, 30u);

    std::map<std::string, const Shot*> byName;
    for (const Shot& shot : Result.shots) byName[shot.name] = &shot;
    ASSERT_EQ(Result.shots.size(), 2u * 9u);
    for (const Shot& shot : Result.shots) {
        SCOPED_TRACE(shot.name);
        EXPECT_EQ(shot.drawn, 1) << "the mode drew its graph";
        EXPECT_GT(shot.ink, 400) << "the plot shows more than an empty background";
        EXPECT_EQ(shot.outsideChanged, 0) << "nothing outside the window changed";
    }
    // Each year's seven modes and two realms differ from one another.
    for (const char* year : {"year10", "year30"}) {
        std::vector<const Shot*> shots;
        for (const Shot& shot : Result.shots) {
            if (shot.name.rfind(year, 0) == 0) shots.push_back(&shot);
        }
        for (size_t i = 0; i < shots.size(); ++i) {
            for (size_t j = i + 1; j < shots.size(); ++j) {
                EXPECT_GT(Differing(shots[i]->plot, shots[j]->plot), 50) << shots[i]->name << " vs " << shots[j]->name;
            }
        }
    }
    // Twenty years later the world's graphs are not what they were.
    for (const char* mode : {"population", "history", "labor", "budget", "structures"}) {
        const Shot* early = byName[std::string("year10-") + mode];
        const Shot* late = byName[std::string("year30-") + mode];
        ASSERT_NE(early, nullptr);
        ASSERT_NE(late, nullptr);
        EXPECT_GT(Differing(early->plot, late->plot), 20) << mode;
    }
    EXPECT_TRUE(Result.balloonShown);
    EXPECT_TRUE(Result.balloonClosed);
    EXPECT_NE(Result.balloonText.find("This graph shows the percentage of HAHA, HOHO, OPRA and OCRA SOULS."),
              std::string::npos)
        << Result.balloonText;
    EXPECT_EQ(Result.title, "Graphview - Tenet Graph");
}

}  // namespace
