// The Mapview and the Macromanager on the real game, headless, as a player
// meets them: a world grown by the simulation's harness, with zones in both
// realms. Key F opens the Mapview; the player steps through its eight modes
// and both realms, then clicks the map: it zooms in and the main view
// centres on the tile clicked, a right click zooms out again. Each mode's
// map differs from the others, and the main view's outline shows where the
// camera looks. Key U opens the Macromanager; the player picks one Heaven
// category, locks it and balances it by hand; the treasury drops by exactly
// the price the status showed, and a saved-and-loaded game keeps the change.
// Frames are written to overview-pictures/ in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_game.h"
#include "shell/seams/game_wiring.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/actions/macro_apply.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "windows/mapview/macromanager.h"
#include "windows/mapview/mapview.h"
#include "windows/shared/window_services.h"

namespace {

const char* const kPictures = "overview-pictures";
using Step = std::function<bool()>;

SimHarness World;

void StandInNewWorld() {
    const uint16_t difficulty = Difficulty;
    HarnessStartOnHost(World, 5000000);
    HarnessBuildGrowingWorld(World);
    Difficulty = difficulty;
    WireViewAndPanelHooks();
    // The simulation's reset dropped the game's boxes and window refreshes.
    const char* const wires[] = {"SimDialogs.", "SimWindows."};
    WireGameSeamsNamed(wires, 2);
    SimWorld.newWorld = StandInNewWorld;
}

Rect ScreenRectOf(Window* w) {
    Rect r = {0, w->rect.x2 - w->rect.x1, 0, w->rect.y2 - w->rect.y1};
    WnToScreenRect(w, &r);
    return r;
}

// The map area of the Mapview as a frame shows it.
std::vector<uint8_t> MapOf(const std::vector<uint8_t>& frame) {
    const Rect w = ScreenRectOf(Mapview.window);
    std::vector<uint8_t> map;
    for (int y = MapAreaY; y < MapAreaY + MapAreaSize; ++y) {
        for (int x = MapAreaX; x < MapAreaX + MapAreaSize; ++x) {
            map.push_back(frame[size_t(w.y1 + y) * size_t(ScreenWidth) + size_t(w.x1 + x)]);
        }
    }
    return map;
}

int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

struct Shot {
    std::string name;
    std::vector<uint8_t> map;
};

// The box of the outline's colour in a map (map-area coordinates), and the
// tile the main view's centre shows.
struct OutlineSeen {
    int x1 = 1000, y1 = 1000, x2 = -1, y2 = -1;
    int pixels = 0;
    int centreX = -1, centreY = -1, centrePlane = 0;
};

struct Seen {
    bool mapviewOpened = false, macroOpened = false;
    std::vector<Shot> shots;
    OutlineSeen outline;
    int clickedX = -1, clickedY = -1;
    int zoomAfterClick = -1, originX = -1, originY = -1, zoomAfterRight = -1;
    int centrePlane = 0, centreX = -1, centreY = -1;
    int32_t scrollBefore[2] = {0, 0}, scrollAfter[2] = {0, 0};
    int category = -1;
    uint32_t tiles = 0;
    uint64_t shownPrice = 0;
    int64_t penniesBefore = 0, penniesAfter = 0;
    int lockedAfter = 0, lockedAfterLoad = 0, manualAfterLoad = 0, counted = 0;
    int saved = 0, loaded = 0;
    uint8_t focus = 0;
};
Seen Result;

void Click(Window* w, int button = 1) {
    const Point p = CentreOf(w);
    HlClick(button, p.x, p.y);
}

// A point of a window, clicked on the screen.
void ClickAt(Window* w, int x, int y, int button = 1) {
    int32_t sx = x, sy = y;
    WnToScreenPoint(w, &sx, &sy);
    HlMouseMove(sx, sy);
    HlClick(button, sx, sy);
}

void TakeShot(const std::string& name) {
    const std::vector<uint8_t> frame = ScreenFrame();
    Result.shots.push_back({name, MapOf(frame)});
    WriteScreenPicture(kPictures, name, frame);
}

// The category of the first Heaven zone tile, and how many tiles it has.
int HeavenCategory(uint32_t* count) {
    PlaneScope scope(&MainView, PlaneHeaven);
    int category = -1;
    *count = 0;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) != GenusHeavenZone) continue;
            const int k = MacroCategoryOf(GetSpecies(x, y));
            if (category < 0) category = k;
            if (k == category) ++*count;
        }
    }
    return category;
}

// Tiles of the category that are locked and hold the manual shares.
void CountChanged(int* locked, int* manual) {
    PlaneScope scope(&MainView, PlaneHeaven);
    *locked = *manual = 0;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) != GenusHeavenZone || MacroCategoryOf(GetSpecies(x, y)) != Result.category) continue;
            const TileRecord* t = TileAt(x, y);
            *locked += (t->bytes[TileLockByte] & TileLocked) != 0;
            *manual += t->bytes[16] == Result.focus && t->bytes[ZoneRnDFactor] == 255 - Result.focus;
        }
    }
}

// The tile at the centre of the main view's client area.
void CentreTile(int* plane, int* x, int* y) {
    const Rect c = MainWindow->clientRect;
    ScreenToTile(c.x1 + ((c.x2 - c.x1 + 1) >> 1), (c.y2 - c.y1 + 1) >> 1, plane, x, y);
}

void NoteOutline() {
    const std::vector<uint8_t>& map = Result.shots.back().map;
    OutlineSeen o;
    for (int y = 0; y < MapAreaSize; ++y) {
        for (int x = 0; x < MapAreaSize; ++x) {
            if (map[size_t(y * MapAreaSize + x)] != MapviewOutlineColour) continue;
            ++o.pixels;
            o.x1 = std::min(o.x1, x), o.y1 = std::min(o.y1, y);
            o.x2 = std::max(o.x2, x), o.y2 = std::max(o.y2, y);
        }
    }
    CentreTile(&o.centrePlane, &o.centreX, &o.centreY);
    Result.outline = o;
}

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] { WnSendMessage(MainWindow, MenuItem(CmdPause), MsgMenuCommand, CmdPause, 0); }));
    s.push_back(Settle([] { CentreViewOnTile(PlaneHeaven, 40, 40); }));
    s.push_back(TypeStep("f"));
    s.push_back(Settle([] { Result.mapviewOpened = WnIsVisible(Mapview.window) && MenuChecked(CmdMapview); }, 6));
    // Heaven in every mode, then Hell in Zoning.
    const char* const names[8] = {"ratio", "efficiency", "vibes", "capacity", "zoning", "traffic", "karma", "infinitum"};
    for (int m = 0; m < 8; ++m) {
        s.push_back(Settle([m] { Click(MapviewButton(MapviewModeFirst + m)); }));
        s.push_back(Settle([m, names] { TakeShot(std::string("heaven-") + names[m]); }, 6));
        if (MapviewModeFirst + m == MapviewTraffic) s.push_back(Settle([] { NoteOutline(); }));
    }
    s.push_back(Settle([] { Click(MapviewButton(MapviewZoning)); }));
    s.push_back(Settle([] { Click(MapviewButton(MapviewHell)); }));
    s.push_back(Settle([] { TakeShot("hell-zoning"); }, 6));
    s.push_back(Settle([] { Click(MapviewButton(MapviewHeaven)); }));
    // A click on the map: zoom in there and centre the main view on it.
    s.push_back(Settle([] {
        Result.scrollBefore[0] = ScrollX, Result.scrollBefore[1] = ScrollY;
        Result.clickedX = 50, Result.clickedY = 55;
        int px = 0, py = 0;
        TileToMapviewPixel(Result.clickedX, Result.clickedY, &px, &py);
        ClickAt(Mapview.window, px + 1, py + 1);
    }));
    s.push_back(Settle([] {
        Result.zoomAfterClick = Mapview.frame.zoom;
        Result.originX = Mapview.frame.originX, Result.originY = Mapview.frame.originY;
        Result.scrollAfter[0] = ScrollX, Result.scrollAfter[1] = ScrollY;
        CentreTile(&Result.centrePlane, &Result.centreX, &Result.centreY);
        TakeShot("heaven-zoning-zoomed");
    }, 6));
    s.push_back(Settle([] {
        int px = 0, py = 0;
        TileToMapviewPixel(Result.clickedX, Result.clickedY, &px, &py);
        ClickAt(Mapview.window, px + 1, py + 1, 2);
    }));
    s.push_back(Settle([] { Result.zoomAfterRight = Mapview.frame.zoom; }, 6));
    // The Macromanager: one Heaven category, locked and balanced by hand.
    s.push_back(TypeStep("u"));
    s.push_back(Settle([] {
        Result.macroOpened = WnIsVisible(Macromanager.window) && MenuChecked(CmdMacromanager);
        Result.category = HeavenCategory(&Result.tiles);
        SetTreasury({0, 5000000});
    }, 6));
    s.push_back(Settle([] { Click(MacroButton(MacroHeavenFirst + (Result.category < 0 ? 0 : Result.category))); }));
    s.push_back(Settle([] { Click(MacroButton(MacroLock)); }));
    s.push_back(Settle([] {
        // The slider a quarter of the way towards Production.
        ClickAt(Macromanager.window, 65 + 217 * 3 / 4, 38);
    }));
    s.push_back(Settle([] {
        Result.shownPrice = Macromanager.MacroCost;
        Result.focus = Macromanager.setting.focus;
        Result.penniesBefore = MoneyToInt64(Pennies);
        WriteScreenPicture(kPictures, "macromanager-set");
        Click(MacroButton(MacroApply));
    }, 6));
    // The price is asked about while the treasury's high word is 0.
    s.push_back([] { return AnswerOpenBox("y"); });
    s.push_back(Settle([] {
        Result.penniesAfter = MoneyToInt64(Pennies);
        CountChanged(&Result.lockedAfter, &Result.counted);
        WriteScreenPicture(kPictures, "macromanager-done");
        Result.saved = SaveFromMainView(0, "Macro");
        // Undo the change by hand: the load must bring it back.
        PlaneScope scope(&MainView, PlaneHeaven);
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y)
                if (GetGenus(x, y) == GenusHeavenZone) TileAt(x, y)->bytes[TileLockByte] = 0;
    }, 6));
    s.push_back(Settle([] {
        Result.loaded = LoadIntoMainView(0);
        CountChanged(&Result.lockedAfterLoad, &Result.manualAfterLoad);
    }, 6));
    s.push_back(Settle([] { HlClose(); }, 6));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(OverviewPlayTest, TheMapviewsModesAndZoomAndAMacromanagerSweep) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Result = Seen{};
    RandomSetSeed(7);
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
    ASSERT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    EXPECT_TRUE(Result.mapviewOpened);
    EXPECT_TRUE(Result.macroOpened);

    // Every mode paints its own map.
    ASSERT_EQ(Result.shots.size(), 10u);
    for (size_t i = 0; i < 9; ++i) {
        for (size_t j = i + 1; j < 9; ++j) {
            EXPECT_GT(Differing(Result.shots[i].map, Result.shots[j].map), 20)
                << Result.shots[i].name << " vs " << Result.shots[j].name;
        }
    }
    // The outline (Traffic paints no colour 11 of its own) surrounds the
    // tile at the main view's centre.
    const OutlineSeen& o = Result.outline;
    EXPECT_GT(o.pixels, 20);
    EXPECT_EQ(o.centrePlane, PlaneHeaven);
    const int cx = MapAreaX + 2 * o.centreX - MapAreaX, cy = 2 * o.centreY;
    EXPECT_GE(cx, o.x1 - 2) << "outline box " << o.x1 << ".." << o.x2;
    EXPECT_LE(cx, o.x2 + 2);
    EXPECT_GE(cy, o.y1 - 2) << "outline box " << o.y1 << ".." << o.y2;
    EXPECT_LE(cy, o.y2 + 2);

    // The click zoomed in about (50, 55) and moved the camera there.
    EXPECT_EQ(Result.zoomAfterClick, 1);
    EXPECT_EQ(Result.originX, 25);
    EXPECT_EQ(Result.originY, 30);
    EXPECT_TRUE(Result.scrollAfter[0] != Result.scrollBefore[0] || Result.scrollAfter[1] != Result.scrollBefore[1]);
    EXPECT_EQ(Result.centrePlane, PlaneHeaven);
    EXPECT_NEAR(Result.centreX, Result.clickedX, 1);
    EXPECT_NEAR(Result.centreY, Result.clickedY, 1);
    EXPECT_EQ(Result.zoomAfterRight, 0);

    // The sweep: the price shown was taken, every tile of the category changed.
    ASSERT_GE(Result.category, 0) << "the world has Heaven zones";
    ASSERT_GT(Result.tiles, 0u);
    EXPECT_EQ(Result.shownPrice, uint64_t(Result.tiles) * (uint64_t(SoulRate) + 1));
    EXPECT_EQ(Result.penniesBefore - Result.penniesAfter, int64_t(Result.shownPrice));
    EXPECT_EQ(uint32_t(Result.lockedAfter), Result.tiles);
    EXPECT_EQ(uint32_t(Result.counted), Result.tiles);
    EXPECT_EQ(Result.saved, 1);
    EXPECT_EQ(Result.loaded, 1);
    EXPECT_EQ(uint32_t(Result.lockedAfterLoad), Result.tiles);
    EXPECT_EQ(uint32_t(Result.manualAfterLoad), Result.tiles);
}

}  // namespace
