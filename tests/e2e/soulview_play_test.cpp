// The Soulview on the real game, headless, as a player meets it: a busy
// world from the growing-world harness; with the Soulview tool (key I) the
// player picks souls in zone buildings of Heaven and of Hell, one slot each,
// looks at the portraits and a biography, bulldozes one picked building so
// that its soul has to leave, and lets the game run for some years while the
// souls walk (their markers move along the roads). The census of the zone
// tiles holds every year, a game saved while a soul walks loads back with
// the same tracked souls, portraits of different souls differ and every
// biography fits its buffer. Frames are written to soulview-pictures/.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_game.h"
#include "shell/seams/game_wiring.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/seams/seams.h"
#include "sim/tracked/tracked_souls.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_blit.h"
#include "windows/soulview/soulview.h"
#include "windows/shared/window_services.h"

namespace {

const char* const kPictures = "soulview-pictures";
using Step = std::function<bool()>;

SimHarness World;

void InstallWorldHooks() {
    WireViewAndPanelHooks();
    const char* const tracked[] = {"SimTracked", "TrackedView"};
    WireGameSeamsNamed(tracked, 2);
    SimWorld.newWorld = [] {
        const uint16_t difficulty = Difficulty;
        HarnessStartOnHost(World, 50000000);
        HarnessBuildGrowingWorld(World);
        Difficulty = difficulty;
        InstallWorldHooks();
    };
}

struct Target {
    int plane, x, y;
};

struct Seen {
    std::vector<Target> targets;
    int picked = 0;
    std::vector<std::vector<uint8_t>> portraits;   // page pixels by picked slot
    std::vector<size_t> biographies;               // text lengths
    std::vector<std::string> statusTitles;
    bool nuked = false;
    std::vector<std::vector<TilePos>> markersByYear;
    int markerMoves = 0;
    int walkingSeen = 0;
    bool savedWhileWalking = false, loaded = false, sameAfterLoad = false;
    uint32_t yearFirst = 0, yearLast = 0;
};
Seen Result;

// The screen point of a tile of Hell or Heaven.
Point PlaneTile(int plane, int x, int y) {
    const int32_t hw = ViewScale(&MainView, 16), hh = ViewScale(&MainView, 8);
    int vx = 0, vy = 0;
    MapToViewOrder(&MainView, x, y, &vx, &vy);
    Point p = {ScrollX + MainWindow->clientRect.x1 + hw * (100 + vx - vy),
               ViewScale(&MainView, plane == PlaneHell ? PlaneTopHell : PlaneTopHeaven) + ScrollY + hh * (vx + vy) + hh};
    WnToScreenPoint(MainWindow, &p.x, &p.y);
    return p;
}

bool Inside(const Rect& r, Point p) { return p.x >= r.x1 && p.x <= r.x2 && p.y >= r.y1 && p.y <= r.y2; }

// Centres the main view near the tile (as the Mapview's and the Soulview's
// centring do) so that the tile shows clear of the Soulview and the panel.
std::function<bool()> Bring(Target t) {
    return [t] {
        const int offsets[][2] = {{-5, 5}, {5, -5}, {-5, -5}, {5, 5}, {-8, 8}, {8, -8}, {0, 0}};
        for (const auto& o : offsets) {
            const int x = t.x + o[0], y = t.y + o[1];
            if (!OnMap(x, y)) continue;
            CentreViewOnTile(t.plane, x, y);
            const Point p = PlaneTile(t.plane, t.x, t.y);
            Rect soulview = {0, Soulview.window->rect.x2 - Soulview.window->rect.x1, 0,
                             Soulview.window->rect.y2 - Soulview.window->rect.y1};
            WnToScreenRect(Soulview.window, &soulview);
            Rect panel = {0, 0, 0, 0};
            if (Window* w = GameWindows[GwControlPanel]) {
                panel = {0, w->rect.x2 - w->rect.x1, 0, w->rect.y2 - w->rect.y1};
                WnToScreenRect(w, &panel);
            }
            const Rect& c = MainWindow->clientRect;
            const bool clear = !(WnIsVisible(Soulview.window) && Inside(soulview, p)) && !Inside(panel, p) &&
                               p.x > c.x1 + 10 && p.x < c.x2 - 30 && p.y > c.y1 + 30 && p.y < c.y2 - 30;
            if (clear) return true;
        }
        return true;
    };
}

void Click(Window* w) {
    const Point p = CentreOf(w);
    HlClick(1, p.x, p.y);
}

// Populated zone buildings (their owner tiles) by a road: two in each realm.
void FindTargets() {
    for (int plane : {PlaneHeaven, PlaneHell}) {
        PlaneScope scope(&MainView, plane);
        int found = 0;
        for (int y = 36; y <= 64 && found < 2; ++y) {
            for (int x = 8; x <= 82 && found < 2; ++x) {
                const int g = GetGenus(x, y);
                if (g != GenusHellZone && g != GenusHeavenZone) continue;
                if (GetSpecies(x, y) == 0 || GetBuildingPop(x, y) < 3) continue;
                if (!IsRoadFound(FindNearestRoad(x, y, StructureSize(x, y), StructureRoadGap))) continue;
                Result.targets.push_back({plane, x, y});
                ++found;
                x += 6;   // not two neighbours
            }
        }
    }
}

std::vector<uint8_t> PagePixels() {
    const Surface* s = Soulview.window->surface;
    std::vector<uint8_t> out;
    for (int y = SoulviewPageY1; y <= SoulviewPageY2; ++y) {
        const uint8_t* row = s->pixels + size_t(y) * size_t(s->pitch);
        out.insert(out.end(), row + SoulviewPageX1, row + SoulviewPageX2 + 1);
    }
    return out;
}

void NoteMarkers() {
    std::vector<TilePos> now;
    for (const TrackedSoulSlot& s : TrackedSouls.Slots) now.push_back({s.markerX, s.markerY});
    if (!Result.markersByYear.empty()) {
        const std::vector<TilePos>& before = Result.markersByYear.back();
        for (size_t i = 0; i < now.size(); ++i) {
            Result.markerMoves += now[i].x != before[i].x || now[i].y != before[i].y;
        }
    }
    Result.markersByYear.push_back(now);
    Result.walkingSeen += TrackedSouls.WalkingSlots;
}

bool SameSlots(const TrackedSoulsState& a, const TrackedSoulsState& b) {
    if (a.ShownSlot != b.ShownSlot || a.UsedSlots != b.UsedSlots || a.WalkingSlots != b.WalkingSlots) return false;
    for (int i = 0; i < TrackedSoulSlotCount; ++i) {
        const TrackedSoulSlot& x = a.Slots[i];
        const TrackedSoulSlot& y = b.Slots[i];
        if (x.state != y.state || x.seed != y.seed || x.segment != y.segment || x.walkKind != y.walkKind ||
            x.markerX != y.markerX || x.markerY != y.markerY || x.stay != y.stay || x.group != y.group) {
            return false;
        }
    }
    return true;
}

void Command(int id) { WnSendMessage(MainWindow, MenuItem(id), MsgMenuCommand, id, 0); }

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    // A few years for the buildings to fill.
    s.push_back(Settle([] { Command(CmdDemonicallyFast); }));
    s.push_back([] { return GameYear >= 4; });
    s.push_back(Settle([] {
        Command(CmdPause);
        FindTargets();
    }));
    // The tool opens the Soulview (over the middle of the map).
    s.push_back(TypeStep("i"));
    for (int i = 0; i < 4; ++i) {
        s.push_back(Settle([i] {
            if (size_t(i) < Result.targets.size()) Bring(Result.targets[size_t(i)])();
        }));
        s.push_back(Settle([i] {
            if (size_t(i) >= Result.targets.size()) return;
            const Target& t = Result.targets[size_t(i)];
            const Point p = PlaneTile(t.plane, t.x, t.y);
            HlClick(1, p.x, p.y);
        }));
        s.push_back(Settle([i] {
            if (size_t(i) >= Result.targets.size()) return;
            const TrackedSoulSlot& slot = TrackedSouls.Slots[TrackedSouls.ShownSlot];
            if (slot.state != TrackedFree) ++Result.picked;
            Result.portraits.push_back(PagePixels());
            Result.statusTitles.push_back(WnGetTextBuffer(Soulview.window));
            WriteScreenPicture(kPictures, "pick" + std::to_string(i) + "-portrait");
            Click(SoulviewButton(SoulviewBiographyPage));
        }, 6));
        s.push_back(Settle([i] {
            if (size_t(i) >= Result.targets.size()) return;
            Result.biographies.push_back(std::strlen(Soulview.biography));
            WriteScreenPicture(kPictures, "pick" + std::to_string(i) + "-biography");
            Click(SoulviewButton(SoulviewPortraitPage));
        }, 6));
        s.push_back(Settle([] { Click(SoulviewButton(SoulviewNext)); }));
    }
    // Back to the first slot (on from #5 through #10): the years show it.
    for (int i = 0; i < 6; ++i) s.push_back(Settle([] { Click(SoulviewButton(SoulviewNext)); }, 2));
    // The first Heaven building is bulldozed: its soul must leave.
    s.push_back(Settle([] {
        if (!Result.targets.empty()) Bring(Result.targets[0])();
    }));
    s.push_back(TypeStep("x"));
    s.push_back(Settle([] {
        if (Result.targets.empty()) return;
        const Target& t = Result.targets[0];
        const Point p = PlaneTile(t.plane, t.x, t.y);
        HlClick(1, p.x, p.y);
    }));
    s.push_back(Settle([] {
        if (Result.targets.empty()) return;
        PlaneScope scope(&MainView, Result.targets[0].plane);
        Result.nuked = GetOwnerGenus(Result.targets[0].x, Result.targets[0].y) != GenusHeavenZone;
        Result.yearFirst = GameYear;
        NoteMarkers();
        Command(CmdDemonicallyFast);
    }));
    // Years go by; each one the markers are noted and a picture taken.
    for (int year = 1; year <= 6; ++year) {
        s.push_back([year] { return GameYear >= Result.yearFirst + uint32_t(year); });
        s.push_back([year] {
            NoteMarkers();
            WriteScreenPicture(kPictures, "year" + std::to_string(year));
            // A save while a soul walks, read straight back.
            if (!Result.savedWhileWalking && TrackedSouls.WalkingSlots > 0) {
                const TrackedSoulsState before = TrackedSouls;
                Result.savedWhileWalking = SaveFromMainView(0, "Walking Souls") == 1;
                Result.loaded = LoadIntoMainView(0) == 1;
                Result.sameAfterLoad = SameSlots(before, TrackedSouls);
                Command(CmdDemonicallyFast);   // a load leaves the game paused
            }
            return true;
        });
    }
    s.push_back(Settle([] {
        Command(CmdPause);
        Result.yearLast = GameYear;
        // Show a walking (or the first) soul at the end.
        for (int i = 0; i < TrackedSoulSlotCount; ++i) {
            if (TrackedSouls.Slots[i].state == TrackedWalking) TrackedSoulsShowSlot(i);
        }
        SoulviewRedraw();
    }));
    s.push_back(Settle([] {
        WriteScreenPicture(kPictures, "end-portrait");
        Click(SoulviewButton(SoulviewBiographyPage));
    }, 6));
    s.push_back(Settle([] {
        WriteScreenPicture(kPictures, "end-biography");
        HlClose();
    }, 6));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(SoulviewPlayTest, SoulsPickedInBothRealmsWalkTheRoadsForYears) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Result = Seen{};
    World = SimHarness{};
    RandomSetSeed(5);
    ShellSeamsReset();
    InstallWorldHooks();
    ScriptedPlayer player;
    player.steps = Steps();
    player.maxIdles = 3000000;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    const int failedYears = World.failedYearEnds;
    std::string censusProblem;
    for (const HarnessYearEnd& e : World.yearEnds) {
        if (!e.soulsConsistent && censusProblem.empty()) censusProblem = e.soulsInconsistency;
    }
    HarnessStop();
    ShellSeamsReset();
    WindowServicesReset();

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    ASSERT_EQ(Result.targets.size(), 4u) << "two buildings in each realm";
    EXPECT_EQ(Result.picked, 4);
    for (const std::string& title : Result.statusTitles) {
        EXPECT_EQ(title.rfind("Soulview - ", 0), 0u) << title;
        EXPECT_EQ(title.find("No Soul"), std::string::npos) << title;
    }
    for (size_t i = 0; i < Result.portraits.size(); ++i) {
        for (size_t j = i + 1; j < Result.portraits.size(); ++j) {
            int differ = 0;
            for (size_t k = 0; k < Result.portraits[i].size(); ++k) differ += Result.portraits[i][k] != Result.portraits[j][k];
            EXPECT_GT(differ, 200) << "portraits " << i << " and " << j;
        }
    }
    for (size_t n : Result.biographies) {
        EXPECT_GT(n, 40u);
        EXPECT_LT(n, size_t(SoulBiographyBytes));
    }
    EXPECT_TRUE(Result.nuked);
    EXPECT_GE(Result.yearLast, Result.yearFirst + 6);
    EXPECT_GT(Result.walkingSeen, 0) << "a soul walked";
    EXPECT_GT(Result.markerMoves, 0) << "markers moved between years";
    EXPECT_TRUE(Result.savedWhileWalking);
    EXPECT_TRUE(Result.loaded);
    EXPECT_TRUE(Result.sameAfterLoad);
    EXPECT_EQ(failedYears, 0) << "the census and the books hold every year: " << censusProblem;
}

}  // namespace
