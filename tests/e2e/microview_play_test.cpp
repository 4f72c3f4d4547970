// The Microview on the real game, headless, as a player meets it: a world
// grown by the simulation's harness. Key M takes the Microview tool; a click
// on the map opens the Microview on that tile. The player looks at a zone, a
// road, a structure of each realm and an empty tile on every page they
// offer; takes a loan at a bank and repays it, upgrades a Topia and moves a
// training centre's slider and switch. The picture page differs between the
// tiles, the description lines name each tile's genus, and the census of
// the realms holds after the commands. Frames are written to
// microview-pictures/ in the build folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/game_wiring.h"
#include "shell/seams/shell_seams.h"
#include "sim/actions/tile_controls.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/structures/build_structure.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/year/passes.h"
#include "tests/e2e/e2e_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_blit.h"
#include "windows/microview/microview.h"
#include "windows/shared/window_services.h"

namespace {

const char* const kPictures = "microview-pictures";
using Step = std::function<bool()>;

SimHarness World;

void StandInNewWorld() {
    const uint16_t difficulty = Difficulty;
    HarnessStartOnHost(World, 5000000);
    HarnessBuildGrowingWorld(World);
    Difficulty = difficulty;
    WireViewAndPanelHooks();
    const char* const wires[] = {"SimDialogs.", "SimWindows."};
    WireGameSeamsNamed(wires, 2);
    SimWorld.newWorld = StandInNewWorld;
}

// The screen point of a tile's diamond centre on its plane.
Point TilePoint(int plane, int x, int y) {
    const int32_t hw = ViewScale(&MainView, 16), hh = ViewScale(&MainView, 8);
    int vx = 0, vy = 0;
    MapToViewOrder(&MainView, x, y, &vx, &vy);
    const int32_t top = plane == PlaneHell ? PlaneTopHell : PlaneTopHeaven;
    Point p = {ScrollX + MainWindow->clientRect.x1 + hw * (100 + vx - vy), ViewScale(&MainView, top) + ScrollY + hh * (vx + vy) + hh};
    WnToScreenPoint(MainWindow, &p.x, &p.y);
    return p;
}

void ClickAt(Window* w, int x, int y, int button = 1) {
    int32_t sx = x, sy = y;
    WnToScreenPoint(w, &sx, &sy);
    HlMouseMove(sx, sy);
    HlClick(button, sx, sy);
}

void Click(Window* w) {
    if (w == nullptr) return;
    const Point p = CentreOf(w);
    HlClick(1, p.x, p.y);
}

struct Target {
    std::string name;
    int plane, x, y;
    int genus = -1;
};

struct PageShot {
    std::string name;
    int genus, page;
    std::vector<uint8_t> area;
    std::string line;
};

struct Seen {
    std::vector<Target> targets;
    std::vector<PageShot> shots;
    int opened = 0;
    int ownerX = -1, ownerY = -1;
    int64_t penniesBeforeLoan = 0, penniesWithLoan = 0, penniesAfterRepay = 0;
    int loansBefore = -1, loansWith = -1, loansAfter = -1;
    uint32_t loanField = 0;
    int topiaSpeciesAfter = -1;
    int acceptance = -1, minimum = -1, inactiveAfterOff = -1, acceptanceAfterOff = -1, inactiveAfterDrag = -1;
    bool censusBefore = false, censusAfter = false;
    std::string census;
    // The top-level Bank of Hell: its texts' ink beside their boxes.
    Target topBank;
    bool topBankShown = false;
    int inkInUpgradeRecess = -1, clearBesideLoanBox = -1, faceInLoanRecess = -1, offerInk = -1;
};
Seen Result;

uint8_t MicroviewPixel(int x, int y) {
    const Surface* s = Microview.window->surface;
    return s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)];
}

// What the top-level Bank's page shows where it must not: the refusal's
// ink (colour 19) in the UPGRADE button's recess (x 27..94 of the upgrade
// panel at (24, 66)), the loan box's clear colour (100) beside its frame
// (x 226..230, the page's own background), the text buttons' face colours
// in the LOAN button's recess.
void NoteTopBank() {
    Result.inkInUpgradeRecess = Result.clearBesideLoanBox = Result.faceInLoanRecess = Result.offerInk = 0;
    for (int y = 69; y <= 128; ++y) {
        for (int x = 27; x <= 94; ++x) Result.inkInUpgradeRecess += MicroviewPixel(x, y) == 19;
        for (int x = 99; x <= 221; ++x) Result.offerInk += MicroviewPixel(x, y) == 19;
    }
    for (int y = 160; y <= 209; ++y) {
        for (int x = 226; x <= 230; ++x) Result.clearBesideLoanBox += MicroviewPixel(x, y) == 100;
    }
    const Surface* panel = Microview.pages[2];
    for (int y = 159; y <= 218; ++y) {
        for (int x = 27; x <= 94; ++x) {
            const uint8_t art = panel->pixels[size_t(y - 156) * size_t(panel->pitch) + size_t(x - 24)];
            Result.faceInLoanRecess += MicroviewPixel(x, y) != art;
        }
    }
}

// The page area of the Microview on the screen.
std::vector<uint8_t> PageArea() {
    const std::vector<uint8_t> frame = ScreenFrame();
    Window* w = Microview.window;
    Rect r = {0, 0, 0, 0};
    WnToScreenRect(w, &r);
    std::vector<uint8_t> area;
    const int h = Microview.pictureRows * 8 + 176;
    for (int y = 56; y < 56 + h - 4; ++y) {
        for (int x = 14; x <= 240; ++x) area.push_back(frame[size_t(r.y1 + y) * size_t(ScreenWidth) + size_t(r.x1 + x)]);
    }
    return area;
}

// The first owner tile of a genus in a realm (near the site's centre first).
bool FindOwner(int plane, int genus, int* ox, int* oy) {
    PlaneScope scope(&MainView, plane);
    for (int x = 8; x <= 82; ++x) {
        for (int y = 36; y <= 64; ++y) {
            if (GetGenus(x, y) == genus) {
                *ox = x, *oy = y;
                return true;
            }
        }
    }
    return false;
}

// The tile in the main view's centre, the Microview moved aside so that
// the click reaches the map.
void ShowTile(const Target& t) {
    CentreViewOnTile(t.plane, t.x, t.y);
    if (Microview.window != nullptr) WnMoveTo(Microview.window, 0, 20);
    if (Window* panel = GameWindows[GwControlPanel]) WnMoveTo(panel, 516, 20);
}

void AddPageSteps(std::vector<Step>* s, size_t target) {
    for (int page = MicroviewPicture; page <= MicroviewThingsToChange; ++page) {
        s->push_back(Settle([page] {
            Window* b = MicroviewButton(page);
            if (b != nullptr && WnIsVisible(b)) Click(b);
        }));
        s->push_back(Settle([page, target] {
            if (Microview.page != page) return;   // no such page for this tile
            const Target& t = Result.targets[target];
            MicroviewLines lines;
            {
                PlaneScope scope(&MainView, Microview.realm);
                ComposeMicroviewLines(Microview.lastGenus, Microview.lastSpecies, Microview.tileX, Microview.tileY,
                                      Microview.realm == PlaneHell, &lines);
            }
            Result.shots.push_back({t.name, Microview.lastGenus, page, PageArea(), lines.text[0]});
            WriteScreenPicture(kPictures, t.name + "-" + std::to_string(page));
        }, 6));
    }
}

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        WnSendMessage(MainWindow, MenuItem(CmdPause), MsgMenuCommand, CmdPause, 0);
        std::string where;
        Result.censusBefore = HarnessZoneSoulsConsistent(&where);
        int x = 0, y = 0;
        auto add = [&](const char* name, int plane, int genus) {
            if (FindOwner(plane, genus, &x, &y)) Result.targets.push_back({name, plane, x, y, genus});
        };
        add("heaven-zone", PlaneHeaven, GenusHeavenZone);
        add("heaven-road", PlaneHeaven, GenusRoad);
        add("heaven-topia", PlaneHeaven, GenusTopia);
        add("hell-training", PlaneHell, GenusTraining);
        add("heaven-land", PlaneHeaven, GenusLand);
        // A bank to borrow from, built as the tools build.
        {
            PlaneScope scope(&MainView, PlaneHeaven);
            BuildStructure(MainWindow, &MainView, GenusBank, 0, 2, 76, 60, false, true);
        }
        add("heaven-bank", PlaneHeaven, GenusBank);
    }));
    s.push_back(TypeStep("m"));
    for (size_t i = 0; i < 6; ++i) {
        s.push_back(Settle([i] {
            if (i >= Result.targets.size()) return;
            ShowTile(Result.targets[i]);
        }));
        s.push_back(Settle([i] {
            if (i >= Result.targets.size()) return;
            const Target& t = Result.targets[i];
            const Point p = TilePoint(t.plane, t.x, t.y);
            HlMouseMove(p.x, p.y);
            HlClick(1, p.x, p.y);
        }));
        s.push_back(Settle([i] {
            if (i >= Result.targets.size()) return;
            const Target& t = Result.targets[i];
            Result.opened += WnIsVisible(Microview.window) && Microview.realm == t.plane && Microview.lastGenus == t.genus;
        }, 6));
        AddPageSteps(&s, i);
    }
    // The bank (the last target, shown on page 403): borrow, then repay.
    s.push_back(Settle([] {
        Result.penniesBeforeLoan = MoneyToInt64(Pennies);
        Result.loansBefore = HeavenRealm.OpenLoans;
        Click(MicroviewButton(MicroviewLoan));
    }));
    s.push_back([] { return AnswerOpenBox("y"); });
    s.push_back(Settle([] {
        Result.penniesWithLoan = MoneyToInt64(Pennies);
        Result.loansWith = HeavenRealm.OpenLoans;
        PlaneScope scope(&MainView, PlaneHeaven);
        Result.loanField = TileRead32(TileAt(Microview.tileX, Microview.tileY), BankLoanField);
        WriteScreenPicture(kPictures, "heaven-bank-borrowed");
        Click(MicroviewButton(MicroviewLoan));
    }, 6));
    s.push_back(Settle([] {
        Result.penniesAfterRepay = MoneyToInt64(Pennies);
        Result.loansAfter = HeavenRealm.OpenLoans;
        WriteScreenPicture(kPictures, "heaven-bank-repaid");
    }, 6));
    // A Bank of Hell's top level whose loan was forfeited: no upgrade, no
    // loan; both texts stay inside their boxes, the LOAN button's recess
    // shows empty.
    s.push_back(Settle([] {
        PlaneScope scope(&MainView, PlaneHell);
        // Hell's big bank: the chooser's species + 1 in Hell (species 2 is Heaven's).
        BuildStructure(MainWindow, &MainView, GenusBank, 3, BankRows[3].side, 70, 70, false, true);
        TileRecord* t = TileAt(70, 70);
        TileWrite32(t, BankLoanField, 123456);
        t->bytes[BankYearsField] = 0;
        Result.topBank = {"hell-bank-top", PlaneHell, 70, 70, GenusBank};
        ShowTile(Result.topBank);
    }));
    s.push_back(Settle([] {
        const Point p = TilePoint(PlaneHell, 70, 70);
        HlClick(1, p.x, p.y);
    }));
    s.push_back(Settle([] { Click(MicroviewButton(MicroviewThingsToChange)); }, 6));
    s.push_back(Settle([] {
        Result.topBankShown = Microview.page == MicroviewThingsToChange && Microview.lastGenus == GenusBank;
        NoteTopBank();
        WriteScreenPicture(kPictures, "hell-bank-top-403");
    }, 6));
    // The training centre in Hell: the slider dragged to its left end, the
    // switch turned off, the slider moved again.
    s.push_back(Settle([] {
        const Target& t = Result.targets[3];
        ShowTile(t);
    }));
    s.push_back(Settle([] {
        const Target& t = Result.targets[3];
        const Point p = TilePoint(t.plane, t.x, t.y);
        HlClick(1, p.x, p.y);
    }));
    s.push_back(Settle([] { Click(MicroviewButton(MicroviewThingsToChange)); }));
    s.push_back(Settle([] { ClickAt(Microview.window, 40, 170); }, 6));
    s.push_back(Settle([] {
        PlaneScope scope(&MainView, PlaneHell);
        Result.acceptance = TileAt(Microview.tileX, Microview.tileY)->bytes[TrainingEmpFactor] & 0x7F;
        Result.minimum = TrainingMinimum(GetSpecies(Microview.tileX, Microview.tileY));
        Click(MicroviewButton(MicroviewOnOff));
    }, 6));
    s.push_back(Settle([] {
        PlaneScope scope(&MainView, PlaneHell);
        const uint8_t b = TileAt(Microview.tileX, Microview.tileY)->bytes[TrainingEmpFactor];
        Result.inactiveAfterOff = (b & 0x80) != 0;
        Result.acceptanceAfterOff = b & 0x7F;
        ClickAt(Microview.window, 200, 170);
    }, 6));
    s.push_back(Settle([] {
        PlaneScope scope(&MainView, PlaneHell);
        Result.inactiveAfterDrag = (TileAt(Microview.tileX, Microview.tileY)->bytes[TrainingEmpFactor] & 0x80) != 0;
        WriteScreenPicture(kPictures, "hell-training-slid");
    }, 6));
    // The Topia in Heaven: upgraded one level.
    s.push_back(Settle([] { ShowTile(Result.targets[2]); }));
    s.push_back(Settle([] {
        const Target& t = Result.targets[2];
        const Point p = TilePoint(t.plane, t.x, t.y);
        HlClick(1, p.x, p.y);
    }));
    s.push_back(Settle([] {
        SetTreasury({0, 50000000});
        Click(MicroviewButton(MicroviewThingsToChange));
    }));
    s.push_back(Settle([] { Click(MicroviewButton(MicroviewUpgradeButton)); }, 6));
    s.push_back([] { return AnswerOpenBox("y"); });
    s.push_back(Settle([] {
        int x = 0, y = 0;
        if (FindOwner(PlaneHeaven, GenusTopia, &x, &y)) {
            PlaneScope scope(&MainView, PlaneHeaven);
            Result.topiaSpeciesAfter = GetSpecies(x, y);
        }
        WriteScreenPicture(kPictures, "heaven-topia-upgraded");
        std::string where;
        Result.censusAfter = HarnessZoneSoulsConsistent(&where);
        Result.census = where;
    }, 6));
    s.push_back(Settle([] { HlClose(); }, 6));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n + int(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

const PageShot* ShotOf(const std::string& name, int page) {
    for (const PageShot& s : Result.shots) {
        if (s.name == name && s.page == page) return &s;
    }
    return nullptr;
}

TEST(MicroviewPlayTest, TilesPagesLoansUpgradesAndSliders) {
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
    ASSERT_EQ(Result.targets.size(), 6u);
    EXPECT_EQ(Result.opened, 6) << "each click opened the Microview on its tile";

    // The picture differs between a zone, a road and an empty tile.
    const PageShot* zone = ShotOf("heaven-zone", MicroviewPicture);
    const PageShot* road = ShotOf("heaven-road", MicroviewPicture);
    const PageShot* land = ShotOf("heaven-land", MicroviewPicture);
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(road, nullptr);
    ASSERT_NE(land, nullptr);
    EXPECT_GT(Differing(zone->area, road->area), 200);
    EXPECT_GT(Differing(zone->area, land->area), 200);
    EXPECT_GT(Differing(road->area, land->area), 50);
    // The description lines name each genus.
    EXPECT_EQ(zone->line.rfind("A Reward for ", 0), 0u) << zone->line;
    EXPECT_EQ(road->line, "A Road in Heaven");
    EXPECT_EQ(land->line, "Undeveloped Astral Territory");
    const PageShot* training = ShotOf("hell-training", MicroviewPicture);
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->line, "A Demonic Boot Camp");
    // Pages 401..403 each show something of their own; a road has no page 403.
    const PageShot* zoneKnow = ShotOf("heaven-zone", MicroviewThingsToKnow);
    const PageShot* zoneChange = ShotOf("heaven-zone", MicroviewThingsToChange);
    ASSERT_NE(zoneKnow, nullptr);
    ASSERT_NE(zoneChange, nullptr);
    EXPECT_GT(Differing(zoneKnow->area, zoneChange->area), 200);
    EXPECT_EQ(ShotOf("heaven-road", MicroviewThingsToChange), nullptr);
    EXPECT_NE(ShotOf("heaven-bank", MicroviewThingsToChange), nullptr);

    // Borrowing and repaying leave the treasury and the loan count as they were.
    EXPECT_EQ(Result.loansWith, Result.loansBefore + 1);
    EXPECT_GT(Result.loanField, 0u);
    EXPECT_EQ(Result.penniesWithLoan - Result.penniesBeforeLoan, int64_t(Result.loanField));
    EXPECT_EQ(Result.penniesAfterRepay, Result.penniesBeforeLoan);
    EXPECT_EQ(Result.loansAfter, Result.loansBefore);

    // The training centre's slider stops at its minimum; the switch's bit
    // survives a drag.
    EXPECT_EQ(Result.acceptance, Result.minimum);
    EXPECT_EQ(Result.inactiveAfterOff, 1);
    EXPECT_EQ(Result.inactiveAfterDrag, 1);

    // The Topia went up one level.
    EXPECT_EQ(Result.topiaSpeciesAfter, 2);

    EXPECT_TRUE(Result.censusBefore);
    EXPECT_TRUE(Result.censusAfter) << Result.census;
    // The top-level Bank of Hell: "You can't upgrade this structure." beside
    // the empty recess, the forfeited loan's lines inside their box.
    ASSERT_TRUE(Result.topBankShown);
    EXPECT_GT(Result.offerInk, 50) << "the refusal is written in the text box";
    EXPECT_EQ(Result.inkInUpgradeRecess, 0) << "the refusal runs into the button's recess";
    EXPECT_EQ(Result.clearBesideLoanBox, 0) << "the loan box is cleared past its frame";
    EXPECT_EQ(Result.faceInLoanRecess, 0) << "the hidden LOAN button's face is left in its recess";
}

}  // namespace
