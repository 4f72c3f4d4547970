// The Planetview on the real game, headless, as a player meets it: a world
// grown by the simulation's harness, key P opens the window over the game;
// the player goes through the five display modes, turns the globes, picks
// the start sector, and wields an influence of each kind on it at the
// shown cost; the following years show each influence at work. Dragged
// while the world runs at the fastest tempo, the window keeps the years
// going. A second
// pair of runs plays twenty years with and without the window open: the
// worlds they leave are the same. Frames go to planetview-pictures/.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/game_wiring.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/random.h"
#include "sim/planet/influences.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "view/map_view.h"
#include "view/tile_set_loading.h"
#include "tests/e2e/e2e_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "tests/sim/harness/world_hash.h"
#include "windows/planetview/influence_panel.h"
#include "windows/planetview/planetview.h"
#include "windows/shared/window_services.h"

namespace {

const char* const kPictures = "planetview-pictures";
using Step = std::function<bool()>;

SimHarness World;
int StartX = 0, StartY = 0;

// The most populous sector: the one the start settled.
void FindStartSector() {
    uint32_t best = 0;
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) {
            if (PlanetSectors[x][y].population > best) best = PlanetSectors[x][y].population, StartX = x, StartY = y;
        }
    }
}

// The harness's world stands in for a new game's; the window hears of its
// planet as the real NewWorld tells it (its start sector, then the planet).
void StandInNewWorld() {
    const uint16_t difficulty = Difficulty;
    HarnessStartOnHost(World, 5000000);
    HarnessBuildGrowingWorld(World);
    Difficulty = difficulty;
    WireViewAndPanelHooks();
    const char* const wires[] = {"SimDialogs.", "SimWindows."};
    WireGameSeamsNamed(wires, 2);
    SimWorld.newWorld = StandInNewWorld;
    FindStartSector();
    SimWindows.planetviewSelectSector(StartX, StartY);
    SimWindows.planetviewNewPlanet();
}

void Menu(int command) { WnSendMessage(MainWindow, MenuItem(command), MsgMenuCommand, command, 0); }

Rect ScreenRectOf(Window* w) {
    Rect r = {0, w->rect.x2 - w->rect.x1, 0, w->rect.y2 - w->rect.y1};
    WnToScreenRect(w, &r);
    return r;
}

// Both globes as a frame shows them.
std::vector<uint8_t> GlobesOf(const std::vector<uint8_t>& frame) {
    const Rect w = ScreenRectOf(PlanetviewWindow);
    std::vector<uint8_t> out;
    for (int y = GlobeY; y < GlobeY + GlobeSize; ++y) {
        for (int x = FrontGlobeX; x < BackGlobeX + GlobeSize; ++x) {
            const int sx = w.x1 + x, sy = w.y1 + y;
            out.push_back(sx >= 0 && sy >= 0 && sx < ScreenWidth && sy < ScreenHeight
                              ? frame[size_t(sy) * size_t(ScreenWidth) + size_t(sx)]
                              : 0);
        }
    }
    return out;
}

int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

void ClickAt(Window* w, int x, int y, int button = 1) {
    int32_t sx = x, sy = y;
    WnToScreenPoint(w, &sx, &sy);
    HlMouseMove(sx, sy);
    HlClick(button, sx, sy);
}

void Click(Window* w) {
    const Point p = CentreOf(w);
    HlClick(1, p.x, p.y);
}

struct Shot {
    std::string name;
    int mode;
    std::vector<uint8_t> globes;
};

struct Wield {
    int panel = 0;
    uint32_t cost = 0;
    int64_t before = 0, after = 0;
    std::string title, text;
};

struct Seen {
    bool opened = false;
    int windowX1 = 0, windowY1 = 0, screenW = 0;
    std::vector<Shot> shots;
    int32_t offsetBefore = 0, offsetAfter = 0;
    int rotatedDiffering = 0;
    uint32_t selectedX = 99, selectedY = 99;
    Wield wields[3];
    // The sector before and after the years.
    int techBefore = 0, techAfter = 0;
    int balanceBefore = 0, balanceAfter = 0;
    int hohoBefore = 0, hohoAfter = 0;
    int16_t sinLeft = -1, tenetLeft = -1;
    int techEntries = -1;
    uint32_t yearWielded = 0, yearAfter = 0;
    // The drag while the world runs.
    Point dragPoint = {0, 0};
    uint32_t dragYear = 0;
    int32_t dragWindowX = 0;
    int yearsDuringDrag = 0;
    bool dragHeld = true, dragFollowed = false, busyDuringDrag = false, dragEnded = false;
};
Seen Result;

// The boxes, noted and then shown by the game's own.
int (*RealBox)(const char*, const char*, const char*, uint32_t) = nullptr;
std::string LastTitle, LastText;
int NoteBox(const char* title, const char* text, const char* button, uint32_t timeout) {
    LastTitle = title != nullptr ? title : "";
    LastText = text != nullptr ? text : "";
    return RealBox(title, text, button, timeout);
}

void TakeShot(const std::string& name) {
    const std::vector<uint8_t> frame = ScreenFrame();
    Result.shots.push_back({name, PlanetviewData.PlanetviewMode, GlobesOf(frame)});
    WriteScreenPicture(kPictures, name, frame);
}

// Wields with the panel of the current mode; the box is answered later.
void WieldNow(int index) {
    Wield& w = Result.wields[index];
    w.panel = int(Influence.InfluencePanel);
    w.cost = Influence.InfluenceCostPennies;
    w.before = MoneyToInt64(Pennies);
    LastTitle.clear();
    Click(Influence.wieldButton);
}

void NoteWield(int index) {
    Wield& w = Result.wields[index];
    w.after = MoneyToInt64(Pennies);
    w.title = LastTitle;
    w.text = LastText;
}

std::vector<Step> PlaySteps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    // A dozen years for the EMBOs to spread over the planet.
    s.push_back(Settle([] { Menu(CmdDemonicallyFast); }));
    s.push_back([] { return GameYear >= 12; });
    s.push_back(Settle([] {
        Menu(CmdPause);
        RealBox = SimDialogs.messageBox;
        SimDialogs.messageBox = NoteBox;
        SetTreasury({0, 2000000000u});
    }));
    s.push_back(TypeStep("p"));
    s.push_back(Settle([] {
        Window* w = PlanetviewWindow;
        Result.opened = WnIsVisible(w) && MenuChecked(CmdPlanetview);
        if (w != nullptr) {
            const Rect r = ScreenRectOf(w);
            Result.windowX1 = r.x1, Result.windowY1 = r.y1;
        }
        Result.screenW = ScreenWidth;
        TakeShot("population");
    }, 6));
    // Dragged left by its plate until the legend and buttons are in sight.
    s.push_back(Settle([] {
        // To x 8 wherever the start-up's cascade put it, pressed on the
        // plate's left part (its right part may lie under the scroll bar).
        int32_t x = 100, y = 338;
        WnToScreenPoint(PlanetviewWindow, &x, &y);
        const int32_t left = ScreenRectOf(PlanetviewWindow).x1 - 8;
        HlMouseMove(x, y);
        HlMouseDown(1, x, y);
        HlMouseMove(x - left / 2, y);
        HlMouseMove(x - left, y);
        HlMouseUp(1, x - left, y);
    }));
    // Dragged while the world runs at the fastest tempo: held by its plate
    // for two years, the window following the pointer, the years go on.
    s.push_back(Settle([] { Menu(CmdDemonicallyFast); }));
    s.push_back(Settle([] {
        int32_t x = 100, y = 338;
        WnToScreenPoint(PlanetviewWindow, &x, &y);
        Result.dragPoint = {x, y};
        Result.dragYear = GameYear;
        Result.dragWindowX = PlanetviewWindow->rect.x1;
        HlMouseMove(x, y);
        HlMouseDown(1, x, y);
    }));
    s.push_back([count = 0]() mutable {
        // A pixel right and back, over and over: the window keeps up.
        const int32_t dx = (count & 1) != 0 ? 1 : 0;
        HlMouseMove(Result.dragPoint.x + dx, Result.dragPoint.y);
        Result.dragHeld = Result.dragHeld && PlanetviewData.drag.dragging != 0;
        Result.dragFollowed = Result.dragFollowed || PlanetviewWindow->rect.x1 == Result.dragWindowX + 1;
        Result.busyDuringDrag = Result.busyDuringDrag || ModalBusy != 0;
        ++count;
        return GameYear >= Result.dragYear + 2 || count > 200000;
    });
    s.push_back(Settle([] {
        Result.yearsDuringDrag = int(GameYear - Result.dragYear);
        HlMouseMove(Result.dragPoint.x, Result.dragPoint.y);
        HlMouseUp(1, Result.dragPoint.x, Result.dragPoint.y);
    }, 1));
    s.push_back(Settle([] {
        Menu(CmdPause);
        Result.dragEnded = PlanetviewData.drag.dragging == 0 && WnGetCapture() == nullptr;
    }));
    // The start sector under the front globe's centre, picked.
    s.push_back(Settle([] { ClickAt(PlanetviewWindow, FrontGlobeX + 85, GlobeY + 85); }));
    s.push_back(Settle([] {
        Result.selectedX = PlanetviewData.SelectedX, Result.selectedY = PlanetviewData.SelectedY;
        WriteScreenPicture(kPictures, "sector-picked");
    }, 6));
    // Population off (terrain), then the other three modes.
    const int buttons[4] = {PlanetviewPopulation, PlanetviewTechnology, PlanetviewSinVirtue, PlanetviewTenets};
    const char* const names[4] = {"terrain", "technology", "sinvirtue", "tenets"};
    for (int i = 0; i < 4; ++i) {
        s.push_back(Settle([i, buttons] { Click(PlanetviewButton(buttons[i])); }));
        // The tenet mode shows the HOHO button's shares.
        if (buttons[i] == PlanetviewTenets) {
            s.push_back(Settle([] { Click(PlanetviewButton(int(InfluenceTenetFirst) + int(TenetHohoButton))); }));
        }
        s.push_back(Settle([i, names] { TakeShot(names[i]); }, 6));
    }
    // Turning: left for a while, then stop.
    s.push_back(Settle([] {
        Result.offsetBefore = PlanetviewData.GlobeOffsetX;
        Click(PlanetviewButton(PlanetviewRotateLeft));
    }));
    s.push_back(Settle([] {
        Result.offsetAfter = PlanetviewData.GlobeOffsetX;
        TakeShot("rotated");
        Result.rotatedDiffering = Differing(Result.shots[Result.shots.size() - 2].globes, Result.shots.back().globes);
        Click(PlanetviewButton(PlanetviewRotateStop));
    }, 40));
    // Back on the start sector with a right click on it... it may have
    // turned away: centre on it from the sector the window keeps selected.
    s.push_back(Settle([] { PlanetviewCenterOnSelection(PlanetviewWindow); }));
    // The amount at its top, then each panel's wield.
    s.push_back(Settle([] { ClickAt(PlanetviewWindow, 333, 233); }));
    // Tenets (shown now, HOHO pressed).
    s.push_back(Settle([] {
        Result.hohoBefore = PlanetSectors[StartX][StartY].HOHO;
        WriteScreenPicture(kPictures, "tenet-panel");
        WieldNow(0);
    }));
    s.push_back([] { return AnswerOpenBox("\r"); });
    s.push_back(Settle([] { NoteWield(0); }));
    // Sin/Virtue: the first selector to its top (towards Contentment).
    s.push_back(Settle([] { Click(PlanetviewButton(PlanetviewSinVirtue)); }));
    s.push_back(Settle([] { ClickAt(PlanetviewWindow, 143, 232); }));
    s.push_back(Settle([] {
        Result.balanceBefore = PlanetSectors[StartX][StartY].balance[0];
        WriteScreenPicture(kPictures, "sin-panel");
        WieldNow(1);
    }));
    s.push_back([] { return AnswerOpenBox("\r"); });
    s.push_back(Settle([] { NoteWield(1); }));
    // Technology.
    s.push_back(Settle([] { Click(PlanetviewButton(PlanetviewTechnology)); }));
    s.push_back(Settle([] {
        Result.techBefore = PlanetSectors[StartX][StartY].tech;
        WriteScreenPicture(kPictures, "technology-panel");
        WieldNow(2);
    }));
    s.push_back([] { return AnswerOpenBox("\r"); });
    s.push_back(Settle([] {
        NoteWield(2);
        Result.yearWielded = GameYear;
        Menu(CmdDemonicallyFast);
    }));
    // Three years later.
    s.push_back([] { return GameYear >= Result.yearWielded + 3; });
    s.push_back(Settle([] {
        Menu(CmdPause);
        Result.yearAfter = GameYear;
        const PlanetSector& p = PlanetSectors[StartX][StartY];
        Result.techAfter = p.tech, Result.balanceAfter = p.balance[0], Result.hohoAfter = p.HOHO;
        Result.sinLeft = SinInfluenceCount > 0 ? SinInfluence[0].strength[0] : 0;
        Result.tenetLeft = TenetInfluenceCount > 0 ? TenetInfluence[0].strength[TenetHohoShare] : 0;
        Result.techEntries = TechInfluenceCount;
        WriteScreenPicture(kPictures, "three-years-later");
    }, 6));
    s.push_back(Settle([] { HlClose(); }, 6));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TrappedRun Play(std::vector<Step> steps, int seed) {
    EXPECT_TRUE(UseGeneratedResources());
    RandomSetSeed(uint32_t(seed));
    ShellSeamsReset();
    SimWorld.newWorld = StandInNewWorld;
    ScriptedPlayer player;
    player.steps = std::move(steps);
    player.maxIdles = 3000000;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    HarnessStop();
    ShellSeamsReset();
    WindowServicesReset();
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    return run;
}

TEST(PlanetviewPlayTest, FiveModesATurnAPickAndAnInfluenceOfEachKindAtItsCost) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Result = Seen{};
    const TrappedRun run = Play(PlaySteps(), 13);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_TRUE(Result.opened);
    std::printf("screen %d, window at %d, %d\n", Result.screenW, Result.windowX1, Result.windowY1);

    // Five modes, each with its own globes.
    ASSERT_EQ(Result.shots.size(), 6u);
    const int modes[5] = {PlanetModePopulation, PlanetModeTerrain, PlanetModeTechnology, PlanetModeSinVirtue,
                          PlanetModeTenets};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Result.shots[size_t(i)].mode, modes[i]) << Result.shots[size_t(i)].name;
    for (size_t i = 0; i < 5; ++i) {
        for (size_t j = i + 1; j < 5; ++j) {
            EXPECT_GT(Differing(Result.shots[i].globes, Result.shots[j].globes), 10)
                << Result.shots[i].name << " vs " << Result.shots[j].name;
        }
    }
    // The drag held the window all along and the world went on meanwhile.
    EXPECT_GE(Result.yearsDuringDrag, 2) << "the years stood still while the planet was dragged";
    EXPECT_TRUE(Result.dragHeld);
    EXPECT_TRUE(Result.dragFollowed);
    EXPECT_FALSE(Result.busyDuringDrag);
    EXPECT_TRUE(Result.dragEnded);
    // The turn moved the texture and the picture.
    EXPECT_NE(Result.offsetAfter, Result.offsetBefore);
    EXPECT_GT(Result.rotatedDiffering, 1000);
    // The click picked the start sector the globes were centred on.
    EXPECT_EQ(int(Result.selectedX), StartX);
    EXPECT_EQ(int(Result.selectedY), StartY);

    // Each wield charged exactly its shown cost and was announced.
    const int panels[3] = {PanelTenets, PanelSinVirtue, PanelTechnology};
    for (int i = 0; i < 3; ++i) {
        const Wield& w = Result.wields[i];
        EXPECT_EQ(w.panel, panels[i]);
        EXPECT_GT(w.cost, 0u) << i;
        EXPECT_EQ(w.before - w.after, int64_t(w.cost)) << i;
        EXPECT_EQ(w.title, "Demiurge Influences Planet") << i;
    }
    EXPECT_NE(Result.wields[0].text.find("HOHOism"), std::string::npos) << Result.wields[0].text;
    EXPECT_NE(Result.wields[1].text.find("You inspire the gifted "), std::string::npos) << Result.wields[1].text;
    EXPECT_NE(Result.wields[2].text.find("to invent "), std::string::npos) << Result.wields[2].text;

    // The years after: the technology wave raised the sector, the virtue and
    // the tenet pushed, and each entry halved once a year.
    const int years = int(Result.yearAfter - Result.yearWielded);
    EXPECT_GE(years, 3);
    EXPECT_GT(Result.techAfter, Result.techBefore);
    EXPECT_GT(Result.balanceAfter, Result.balanceBefore);
    EXPECT_GT(Result.hohoAfter, Result.hohoBefore);
    EXPECT_EQ(Result.sinLeft, int16_t(82 >> years));
    EXPECT_EQ(Result.tenetLeft, int16_t(82 >> years));
}

// Twenty years of a grown world, run year by year by the harness (so that
// the loop's passes cannot differ), with the Planetview shown over the main
// view or never made: its yearly redraws, blink and rotation ticks draw
// nothing from the random generator and write nothing of the world, so the
// worlds left are the same.
bool TwentyOpen = false;
uint64_t TwentyHash = 0;
int TwentyYearsRun = 0;

void TwentyFrame() {
    FrameUpdate();
    PumpMessages();
    if (TwentyOpen) PlanetviewBlinkTick();
}

int TwentyMain(int, char**) {
    if (!SetGamePalette() || !OpenMainWindow()) return -1;
    FrameUpdateReset();
    SimHarness h;
    HarnessStartOnHost(h, 50000000);
    HarnessBuildGrowingWorld(h);
    if (StartMainView() != 0) {
        HarnessStop();
        CloseMainWindow();
        return 0;
    }
    const char* const wires[] = {"SimWindows.planetview", "ShellWindows.planetview"};
    WireGameSeamsNamed(wires, 2);
    if (TwentyOpen) {
        PlanetviewToggle();   // made hidden
        PlanetviewToggle();   // shown
        FindStartSector();
        SimWindows.planetviewSelectSector(StartX, StartY);
        SimWindows.planetviewNewPlanet();
        PlanetviewData.GlobeRotation = {1, 1, 0};   // turning all the while
    }
    h.window = MainWindow;
    h.stepView = &MainView;
    h.frame = TwentyFrame;
    GameSpeed = 1;
    for (int year = 0; year < 20; ++year) {
        if (!HarnessRunYear(1)) break;
        ++TwentyYearsRun;
    }
    TwentyHash = WorldHashFieldByField();
    if (TwentyOpen) WriteScreenPicture(kPictures, "twenty-years");
    HarnessStop();
    FreeTileSets();
    CloseMainWindow();
    return 0;
}

const Application TwentyApplication = {TwentyMain};

uint64_t TwentyYears(bool open, int* years) {
    EXPECT_TRUE(UseGeneratedResources());
    RandomSetSeed(17);
    ShellSeamsReset();
    TwentyOpen = open;
    TwentyHash = 0;
    TwentyYearsRun = 0;
    const TrappedRun run = RunTrapped(&TwentyApplication);
    EXPECT_EQ(run.exited, 0);
    ShellSeamsReset();
    WindowServicesReset();
    *years = TwentyYearsRun;
    return TwentyHash;
}

TEST(PlanetviewPlayTest, TwentyYearsWithTheWindowOpenLeaveTheSameWorld) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    int yearsOpen = 0, yearsClosed = 0;
    const uint64_t withWindow = TwentyYears(true, &yearsOpen);
    const bool shown = PlanetviewData.window == nullptr;   // gone with the platform
    const uint64_t without = TwentyYears(false, &yearsClosed);
    EXPECT_TRUE(shown);
    EXPECT_EQ(yearsOpen, 20);
    EXPECT_EQ(yearsClosed, 20);
    EXPECT_NE(withWindow, 0u);
    EXPECT_EQ(withWindow, without);
}

}  // namespace
