// Where the information windows open on the real game, headless, on the
// 640 x 480 screen of the generated INI: the Macromanager (key U) opens
// whole inside the map's area, above the lower scroll bar, wherever the
// start-up's cascade put it; the Planetview (key P), wider than that area,
// opens with its left edge at the area's, so its globes, legend, buttons and
// title bar are in sight. Frames go to window-places-pictures/.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/headless.h"
#include "platform/display/display.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "tests/e2e/e2e_support.h"
#include "view/map_view.h"
#include "windows/mapview/macromanager.h"
#include "windows/planetview/planetview.h"

namespace {

const char* const kPictures = "window-places-pictures";

struct Placed {
    bool shown = false;
    Rect rect = {};     // in the main window's coordinates
    Rect client = {};   // the main window's client area
};

struct Seen {
    int screenW = 0, screenH = 0;
    Placed macromanager, planetview;
};
Seen R;

Placed Note(Window* w) {
    Placed p;
    p.shown = w != nullptr && WnIsVisible(w);
    if (w != nullptr) p.rect = w->rect;
    if (MainWindow != nullptr) p.client = MainWindow->clientRect;
    return p;
}

std::vector<std::function<bool()>> PlaySteps() {
    std::vector<std::function<bool()>> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        R.screenW = ScreenWidth, R.screenH = ScreenHeight;
    }));
    s.push_back(TypeStep("u"));
    s.push_back(Settle([] {
        R.macromanager = Note(Macromanager.window);
        WriteScreenPicture(kPictures, "macromanager");
    }, 6));
    s.push_back(TypeStep("u"));
    s.push_back(TypeStep("p"));
    s.push_back(Settle([] {
        R.planetview = Note(PlanetviewWindow);
        WriteScreenPicture(kPictures, "planetview");
    }, 6));
    s.push_back(TypeStep("p"));
    s.push_back(Settle([] { HlClose(); }, 4));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(WindowPlacesPlayTest, TheMacromanagerAndThePlanetviewOpenWhereTheyShow) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    R = Seen{};
    RandomSetSeed(5);
    ShellSeamsReset();
    ScriptedPlayer player;
    player.steps = PlaySteps();
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    ShellSeamsReset();
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    ASSERT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    EXPECT_EQ(R.screenW, 640);
    EXPECT_EQ(R.screenH, 480);

    // The Macromanager fits: all of it inside the map's area.
    const Placed& m = R.macromanager;
    ASSERT_TRUE(m.shown);
    EXPECT_GE(m.rect.x1, m.client.x1);
    EXPECT_GE(m.rect.y1, m.client.y1);
    EXPECT_LE(m.rect.x2, m.client.x2);
    EXPECT_LE(m.rect.y2, m.client.y2) << "its bottom under the lower scroll bar";

    // The Planetview is wider than the area: its left edge at the area's,
    // its bottom above the scroll bar.
    const Placed& p = R.planetview;
    ASSERT_TRUE(p.shown);
    EXPECT_GT(p.rect.x2 - p.rect.x1, p.client.x2 - p.client.x1) << "the window's size makes it wider";
    EXPECT_EQ(p.rect.x1, p.client.x1);
    EXPECT_GE(p.rect.y1, p.client.y1);
    EXPECT_LE(p.rect.y2, p.client.y2);
}

}  // namespace
