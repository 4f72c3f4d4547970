// The real game on the headless host, played by mouse only, as a player
// would: the view brought to a free part of Heaven with a right click and
// the panel's magnify button; a road dragged; two rectangles zoned (Envy and
// generic); a gate and a bank picked from the chooser and placed; a karma
// station picked and placed and karma track dragged from it to the portal;
// a Limbo demolished with the nuke; then the tempo resumed from the menu
// until 20 years have passed. After every paid action the treasury has gone
// down by the cost the status panel showed. The new world is the simulation
// harness's busy world: a generated world (NewWorld) with a building site
// cleared in both realms, a road spine with zones, gates and a portal, on
// whose free land south of the spine the player builds; it keeps souls coming
// so that lots grow within the twenty years. Frames are written to
// panel-play-pictures/ in the build folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/menus/menu.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/random.h"
#include "sim/seams/dialog_boxes.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "sim/zones/zone_growth.h"
#include "tests/e2e/e2e_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "view/camera.h"
#include "view/cell_redraw.h"
#include "view/map_view.h"
#include "view/tile_blit.h"
#include "view/tools/chooser.h"
#include "view/tools/control_panel.h"
#include "view/tools/status_panel.h"
#include "view/tools/tool_state.h"

namespace {

const char* const kPictures = "panel-play-pictures";

// One paid action: what the panel showed before the release or pick, and
// what the treasury lost.
struct Paid {
    std::string what;
    int64_t shown = -1;
    int64_t before = 0, after = 0;
};

struct Played {
    std::vector<Paid> paid;
    uint32_t zoomAfterMagnify = 99;
    int roadTiles = 0;
    int envyLots = 0, genericLots = 0;
    bool gate = false, bank = false, station = false, anchor = false;
    int trackTiles = 0;
    bool limboBefore = false, limboAfter = true;
    int moneyTextPixels = 0;
    uint32_t yearsSeen = 0;
    int grownLots = 0;
    int pictures = 0;
    int offScreen = 0;   // tiles pointed at that were out of sight
};
Played Result;
SimHarness World;

int64_t Treasury() { return MoneyToInt64(Pennies); }

void Picture(const std::string& name) {
    if (WriteScreenPicture(kPictures, name)) ++Result.pictures;
}

// ---------------------------------------------------------------- where things are

// A tile the player points at: it must be in sight.
Point Target(int x, int y);

// The middle of a chooser entry's slot.
Point ChooserSlot(int entry) {
    Window* c = ControlPanel.Chooser;
    const int slotW = ControlPanel.ChooserWidth / 5, slotH = ControlPanel.ChooserHeight / 2;
    const int across = entry / Chooser.Down, down = entry % Chooser.Down;
    Point p = {across * slotW + slotW / 2, down * slotH + slotH / 3};
    WnToScreenPoint(c, &p.x, &p.y);
    return p;
}

// Clear of the control panel and the window's edges.
bool OnScreen(Point p) {
    const Rect& c = MainWindow->clientRect;
    return p.x > 140 && p.x < c.x2 - 20 && p.y > c.y1 + 10 && p.y < c.y2 - 10;
}

Point Target(int x, int y) {
    const Point p = HeavenTile(x, y);
    if (!OnScreen(p)) ++Result.offScreen;
    return p;
}

// Runs f with Heaven selected, then the caller's plane again.
template <typename F>
auto InHeaven(F f) {
    const PlaneScope scope(nullptr, PlaneHeaven);
    return f();
}

int CountTiles(int x1, int y1, int x2, int y2, bool (*is)(int, int)) {
    return InHeaven([&] {
        int n = 0;
        for (int x = x1; x <= x2; ++x) {
            for (int y = y1; y <= y2; ++y) n += is(x, y) ? 1 : 0;
        }
        return n;
    });
}

bool IsRoadTile(int x, int y) { return GetGenus(x, y) == GenusRoad; }
bool IsEnvyLot(int x, int y) { return GetGenus(x, y) == GenusHeavenZone && GetSpecies(x, y) == 0; }
bool IsGenericLot(int x, int y) { return GetGenus(x, y) == GenusHeavenZone && GetSpecies(x, y) == 91; }
// A zone lot that a building has grown on (or a piece of one).
bool IsGrown(int x, int y) {
    const int g = GetGenus(x, y);
    if (g == GenusPart) return IsZoneGenus(GetOwnerGenus(x, y));
    return g == GenusHeavenZone && !IsEmptyLot(GetSpecies(x, y));
}

// ---------------------------------------------------------------- the stand-in world

void InstallWorldHooks();

void StandInNewWorld() {
    const uint16_t difficulty = Difficulty;
    HarnessStartOnHost(World, 5000000);
    HarnessBuildGrowingWorld(World);
    Difficulty = difficulty;
    InstallWorldHooks();
}

// The simulation's reset drops what the game installed behind its seams.
void InstallWorldHooks() {
    WireViewAndPanelHooks();
    SimWorld.newWorld = StandInNewWorld;
}

// ---------------------------------------------------------------- the player

struct Script {
    int idles = 0;
    size_t next = 0;
    std::vector<std::function<bool()>> steps;
};

void Player(void* user) {
    Script& s = *static_cast<Script*>(user);
    ++s.idles;
    if (s.next < s.steps.size() && s.steps[s.next]()) ++s.next;
    if (s.idles > 3000000) HostExit(99);
}

using Step = std::function<bool()>;

// A few idles for the loop to settle, then the action.
Step ClickPanel(int id) {
    return Settle([id] {
        const Point p = CentreOf(PanelButton(id));
        HlClick(1, p.x, p.y);
    });
}

void Pay(const std::string& what, int64_t shown) {
    Result.paid.push_back(Paid{what, shown, Treasury(), Treasury()});
}
Step NotePaid(std::function<void()> after = [] {}) {
    return Settle([after] {
        Result.paid.back().after = Treasury();
        after();
    });
}

// A drag over Heaven tiles, pointer step by step, the cost shown before the
// release kept.
void AppendDrag(std::vector<Step>& steps, const std::string& what, std::vector<Point> tiles) {
    steps.push_back(Settle([tiles] {
        const Point p = Target(tiles.front().x, tiles.front().y);
        HlMouseMove(p.x, p.y);
        HlMouseDown(1, p.x, p.y);
    }));
    for (size_t i = 1; i < tiles.size(); ++i) {
        steps.push_back(Settle([tiles, i] {
            const Point p = Target(tiles[i].x, tiles[i].y);
            HlMouseMove(p.x, p.y);
        }, 2));
    }
    steps.push_back(Settle([what, tiles] {
        Pay(what, ShownCost);
        const Point p = Target(tiles.back().x, tiles.back().y);
        HlMouseUp(1, p.x, p.y);
    }));
}

std::vector<Point> Line(Point from, Point to) {
    std::vector<Point> out;
    Point p = from;
    out.push_back(p);
    while (p.x != to.x || p.y != to.y) {
        p.x += p.x < to.x ? 1 : p.x > to.x ? -1 : 0;
        p.y += p.y < to.y ? 1 : p.y > to.y ? -1 : 0;
        out.push_back(p);
    }
    return out;
}

// Picks chooser entry `entry` for a tool's button, then clicks a tile.
void AppendChooserBuild(std::vector<Step>& steps, const std::string& what, int button, int entry, Point tile) {
    steps.push_back(ClickPanel(button));
    steps.push_back(Settle([] { Picture("chooser"); }));
    steps.push_back(Settle([entry] {
        const Point p = ChooserSlot(entry);
        HlClick(1, p.x, p.y);
    }));
    steps.push_back(Settle([what, tile] {
        Pay(what, ShownCost);
        const Point p = Target(tile.x, tile.y);
        HlClick(1, p.x, p.y);
    }));
    steps.push_back(NotePaid());
}

Step RightClickOn(Point tile) {
    return Settle([tile] {
        const Point p = Target(tile.x, tile.y);
        HlClick(2, p.x, p.y);
    });
}

// Right clicks toward a tile until it lies near the middle of the view: each
// click brings the point clicked to the middle.
Step Bring(Point tile) {
    return [tile, count = 0]() mutable {
        if (++count % 4 != 0) return false;
        const Rect& c = MainWindow->clientRect;
        const Point middle = {(c.x1 + c.x2) / 2 + 60, (c.y1 + c.y2) / 2};
        const Point p = HeavenTile(tile.x, tile.y);
        const int dx = p.x - middle.x, dy = p.y - middle.y;
        if (dx > -80 && dx < 80 && dy > -60 && dy < 60) return true;
        const Point q = {middle.x + (dx > 150 ? 150 : dx < -150 ? -150 : dx),
                         middle.y + (dy > 120 ? 120 : dy < -120 ? -120 : dy)};
        HlClick(2, q.x, q.y);
        return false;
    };
}

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    // Heaven's free land south of the spine, brought to the centre, then
    // magnified to full size.
    s.push_back(RightClickOn({58, 74}));
    s.push_back(ClickPanel(ButtonZoomIn));
    s.push_back(ClickPanel(ButtonZoomIn));
    s.push_back(Bring({62, 71}));
    s.push_back(Settle([] {
        Result.zoomAfterMagnify = MainView.zoomShift;
        Picture("magnified");
    }));
    // A road down from the end of the spine's branch.
    s.push_back(ClickPanel(ToolRoads));
    AppendDrag(s, "road", Line({63, 63}, {63, 79}));
    s.push_back(NotePaid([] { Result.roadTiles = CountTiles(63, 63, 63, 79, IsRoadTile); }));
    // Envy lots on its left, generic lots on its right.
    s.push_back(ClickPanel(1));
    AppendDrag(s, "envy lots", Line({60, 66}, {62, 72}));
    s.push_back(NotePaid([] { Result.envyLots = CountTiles(60, 66, 62, 72, IsEnvyLot); }));
    s.push_back(ClickPanel(8));
    AppendDrag(s, "generic lots", Line({64, 66}, {66, 72}));
    s.push_back(NotePaid([] { Result.genericLots = CountTiles(64, 66, 66, 72, IsGenericLot); }));
    // A gate beside the road and a bank across it.
    AppendChooserBuild(s, "gate", ToolGates, 0, {60, 78});
    s.push_back(Settle([] { Result.gate = InHeaven([] { return GetGenus(60, 78) == GenusGate; }); }));
    AppendChooserBuild(s, "bank", ToolSiphonsBanks, 2, {65, 76});
    s.push_back(Settle([] {
        Result.bank = InHeaven([] { return GetGenus(65, 76) == GenusBank; });
        Picture("built");
    }));
    // Over to the portal, by right clicks.
    s.push_back(Bring({61, 53}));
    AppendChooserBuild(s, "station", ToolStations, 0, {62, 56});
    s.push_back(Settle([] { Result.station = InHeaven([] { return GetGenus(62, 56) == GenusKStation; }); }));
    // Track from the station's corner to the portal.
    s.push_back(ClickPanel(ToolTrack));
    AppendDrag(s, "track", [] {
        std::vector<Point> path = Line({62, 54}, {59, 51});
        path.push_back({59, 50});
        path.push_back({59, 49});
        return path;
    }());
    s.push_back(NotePaid([] {
        Result.anchor = InHeaven([] { return GetGenus(59, 51) == GenusTrack; });
        const PlaneScope scope(nullptr, PlaneKarma);
        for (Point t : {Point{62, 53}, Point{61, 53}, Point{61, 52}, Point{60, 52}, Point{60, 51}, Point{59, 51},
                        Point{59, 50}}) {
            Result.trackTiles += GetGenus(t.x, t.y) == GenusTrack ? 1 : 0;
        }
        Picture("track");
    }));
    // The nuke on the Limbo by the road.
    s.push_back(Bring({70, 50}));
    s.push_back(Settle([] { Result.limboBefore = InHeaven([] { return GetGenus(72, 49) == GenusLimbo; }); }));
    s.push_back(ClickPanel(ToolNuke));
    s.push_back(Settle([] {
        const Point p = Target(72, 49);
        HlClick(1, p.x, p.y);
    }));
    s.push_back(Settle([] {
        Result.limboAfter = InHeaven([] { return GetOwnerGenus(72, 49) == GenusLimbo || GetOwnerGenus(73, 48) == GenusLimbo; });
        // The treasury's row of the status panel shows its text.
        const std::vector<uint8_t> frame = ScreenFrame();
        Rect money = {18, 18 + 94, 18, 18 + 9};
        WnToScreenRect(ControlPanel.Panel, &money);
        Result.moneyTextPixels = CountColour(frame, money, StatusGood) + CountColour(frame, money, StatusBad);
    }));
    // Back to the lots for the years to come.
    s.push_back(Bring({62, 71}));
    s.push_back(Settle([] { Picture("year-0"); }));
    // The tempo from the menu: Global, Tempo, Demonically Fast.
    s.push_back(Settle([] {
        for (Window* w = MainWindow->bar->firstChild; w != nullptr; w = w->next) {
            if (MnIsEntry(w) && WnGetWord(w, MnWordCommand) == 200) {
                const Point p = CentreOf(w);
                HlClick(1, p.x, p.y);
            }
        }
    }));
    s.push_back(Settle([] {
        const Point p = CentreOf(MenuItem(CmdTempo));
        HlMouseMove(p.x, p.y);
    }));
    s.push_back(Settle([] {
        const Point p = CentreOf(MenuItem(CmdDemonicallyFast));
        HlClick(1, p.x, p.y);
    }));
    s.push_back([] { return GameYear >= 20; });
    s.push_back(Settle([] {
        Result.yearsSeen = GameYear;
        Result.grownLots = CountTiles(60, 66, 62, 72, IsGrown) + CountTiles(64, 66, 66, 72, IsGrown);
        Picture("year-20");
        HlClose();
    }));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(PanelPlayTest, APlayerBuildsANewWorldByMouseAndItGrowsForTwentyYears) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Result = Played{};
    RandomSetSeed(7);
    ShellSeamsReset();
    SimWorld.newWorld = StandInNewWorld;
    Script script;
    script.steps = Steps();
    const TrappedRun run = RunTrapped(GameApplication(), Player, &script);
    HarnessStop();
    ShellSeamsReset();

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;

    EXPECT_EQ(Result.offScreen, 0) << "every tile the player pointed at was in sight";
    EXPECT_EQ(Result.zoomAfterMagnify, 0u);
    EXPECT_EQ(Result.roadTiles, 17);
    EXPECT_EQ(Result.envyLots, 21);
    EXPECT_EQ(Result.genericLots, 21);
    EXPECT_TRUE(Result.gate);
    EXPECT_TRUE(Result.bank);
    EXPECT_TRUE(Result.station);
    EXPECT_TRUE(Result.anchor) << "the track's elbow on a lot became an anchor";
    EXPECT_EQ(Result.trackTiles, 7);
    EXPECT_TRUE(Result.limboBefore);
    EXPECT_FALSE(Result.limboAfter) << "the nuke took the Limbo";
    EXPECT_GT(Result.moneyTextPixels, 20) << "the treasury's text on the panel";

    const std::vector<std::pair<std::string, int64_t>> expected = {
        {"road", 1700},   {"envy lots", 52500}, {"generic lots", 21000}, {"gate", 50000},
        {"bank", 100000}, {"station", 10000},   {"track", 3500},
    };
    ASSERT_EQ(Result.paid.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Paid& p = Result.paid[i];
        EXPECT_EQ(p.what, expected[i].first);
        EXPECT_EQ(p.shown, expected[i].second) << p.what << ": the cost the panel showed";
        EXPECT_EQ(p.before - p.after, p.shown) << p.what << ": the treasury went down by the cost shown";
    }

    EXPECT_GE(Result.yearsSeen, 20u);
    EXPECT_GE(Result.grownLots, 1) << "a building on one of the lots zoned";
    EXPECT_GE(Result.pictures, 6);
    EXPECT_EQ(PlatformState, 2);
}

}  // namespace
