// The Bad Things on the real game, headless: on the simulation harness's
// busy world (a generated world with roads, zones, gates, a Topia and a
// Training Center built in both realms) each of the eight Bad Things is
// unleashed from the Bad Things menu, confirmed, and runs to its end message.
// The Blues and the freeze hold for 25 to 75 years before they thaw; the
// script cuts the hold short once the spread is over, so the thaw comes at
// once. Then the treasury is forced into 51 years of debt: the doom starts,
// sweeps until it re-enters the other realm, and runs on until New Game
// replaces the world. Frames are written to bad-things-pictures/ in the
// build folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/main_window.h"
#include "shell/shell_routines.h"
#include "shell/shell_seams.h"
#include "sim/actors/actor_table.h"
#include "sim/badthings/bad_things.h"
#include "sim/badthings/doom.h"
#include "sim/numbers/random.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/year/passes.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "view/camera.h"
#include "view/cell_redraw.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"

namespace {

const char* const kPictures = "bad-things-pictures";

struct Seen {
    int started[BadThingIdCount] = {};
    int ended[BadThingIdCount] = {};
    bool doomStarted = false;
    int reentries = 0;
    bool doomAfterNewGame = true;
    int pictures = 0;
};
Seen Result;
SimHarness World;

void Picture(const std::string& name) {
    if (WriteScreenPicture(kPictures, name)) ++Result.pictures;
}

void InstallWorldHooks();

void StandInNewWorld() {
    const uint16_t difficulty = Difficulty;
    HarnessStartOnHost(World, 50000000);
    HarnessBuildGrowingWorld(World);
    Difficulty = difficulty;
    InstallWorldHooks();
    // Only the menu starts Bad Things here, and debt ends in the real doom.
    RandomBadThingMask = 0;
    SimPasses.startDoom = StartDoom;
}

void InstallWorldHooks() {
    MvInstallPainting();
    InstallControlPanelHooks();
    SimWorld.newWorld = StandInNewWorld;
}

struct Script : ScriptedPlayer {};

using Step = std::function<bool()>;

bool Running(int id) { return (ActiveBadThings >> id) & 1; }

void PostMenuCommand(int id) {
    if (MainWindow != nullptr) WnPostEvent(MainWindow, MenuItem(id), MsgMenuCommand, id, 0);
}

// Waits for `done`, answering every box that opens with `keys` (a lone
// button answers Escape), and calls `then` once it is done.
Step Until(std::function<bool()> done, std::function<void()> then = [] {}, const char* keys = nullptr) {
    return [done, then, keys, count = 0]() mutable {
        if (done()) {
            then();
            return true;
        }
        if (++count % 6 == 0 && DlgIsOpen()) {
            if (keys != nullptr) HlType(keys);
            else HlPressKey(27);
        }
        return false;
    };
}

// A few idles, then the action.
Step Then(std::function<void()> action, int idles = 4) {
    return [action, idles, count = 0]() mutable {
        if (++count < idles) return false;
        action();
        return true;
    };
}

// Where each Bad Thing is best seen.
struct Sight {
    int plane, x, y;
};
const Sight Sights[BadThingIdCount] = {
    {PlaneHeaven, 50, 50}, {PlaneHell, 50, 50}, {PlaneHeaven, 50, 50}, {PlaneHell, 50, 50},
    {PlaneHell, 50, 50},   {PlaneHeaven, 50, 50}, {PlaneHeaven, 50, 30}, {PlaneHell, 50, 50},
};

void Look(int plane, int x, int y) {
    CentreViewOnTile(plane, x, y);
    ViewDirty = 1;
}

void AppendBadThing(std::vector<Step>& s, int id) {
    const std::string name = "bad-thing-" + std::to_string(id);
    s.push_back(Then([id] {
        Look(Sights[id].plane, Sights[id].x, Sights[id].y);
        PostMenuCommand(CmdFirstBadThing + id);
    }));
    // "Are you sure?": You Bet!
    s.push_back(Until([] { return DlgIsOpen(); }));
    s.push_back(Then([] { HlType("y"); }));
    s.push_back(Until([id] { return Running(id); }, [id] { ++Result.started[id]; }));
    s.push_back(Then([name] { Picture(name + "-started"); }, 200));
    if (id == BadThingBlues || id == BadThingFreeze) {
        RealmRecord* realm = id == BadThingBlues ? &HeavenRealm : &HellRealm;
        s.push_back(Until([realm] { return realm->SpreadTarget == 0; }, [name, realm] {
            Picture(name + "-spread");
            realm->YearsHeld = 0;
        }));
    } else {
        s.push_back(Then([name] { Picture(name + "-running"); }, 1500));
    }
    s.push_back(Until([id] { return !Running(id); }, [id] { ++Result.ended[id]; }));
    // The end message, then the world as it was left.
    s.push_back(Until([] { return !DlgIsOpen(); }));
    s.push_back(Then([name] { Picture(name + "-ended"); }, 30));
}

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    // The control panel put away, the game at its fastest.
    s.push_back(Then([] { SendMenuCommand(CmdRemoteControl); }));
    s.push_back(Then([] { PostMenuCommand(CmdDemonicallyFast); }));
    for (int id = 0; id < BadThingIdCount; ++id) AppendBadThing(s, id);
    // 51 years of debt.
    s.push_back(Then([] {
        Pennies = {-1, 5};
        YearsInDebt = 50;
        Look(PlaneHeaven, 50, 50);
    }));
    s.push_back(Until([] { return DoomRunning(); }, [] { Result.doomStarted = true; }));
    s.push_back(Then([] {
        Look(PlaneHeaven, DoomSweeps[0].x, DoomSweeps[0].y);
        Picture("doom-started");
    }, 60));
    s.push_back(Until([] { return DoomSweeps[0].plane == PlaneHell; }, [] {
        ++Result.reentries;
        Look(PlaneHell, 50, 50);
    }));
    s.push_back(Then([] { Picture("doom-in-hell"); }, 120));
    s.push_back(Until([] { return DoomSweeps[0].plane == PlaneHeaven; }, [] { ++Result.reentries; }));
    s.push_back(Then([] {
        Look(PlaneHeaven, 50, 50);
        Picture("doom-back-in-heaven");
        PostMenuCommand(CmdNewGame);
    }, 60));
    // Save first? No. Which difficulty? Easy.
    s.push_back(Until([] { return !DoomRunning(); }, [] { Result.doomAfterNewGame = false; }, "ne"));
    s.push_back(Until([] { return !DlgIsOpen(); }));
    s.push_back(Then([] {
        Look(PlaneHeaven, 50, 50);
        Result.doomAfterNewGame = DoomRunning();
    }, 20));
    s.push_back(Then([] { Picture("new-game"); }, 30));
    s.push_back(Then([] { HlClose(); }));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

// The player's idle: 3 ms of the clock pass, then the script's step (the main
// loop never sleeps while the world runs, so the clock moves only with the
// player's time).
void PlayerIdle(void* script) {
    HlAdvance(3);
    PlayScriptStep(script);
}

TEST(BadThingsTest, EachBadThingFromTheMenuRunsToItsEndAndTheDoomRunsUntilNewGame) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Result = Seen{};
    RandomSetSeed(5);
    ShellSeamsReset();
    SimWorld.newWorld = StandInNewWorld;
    Script script;
    script.steps = Steps();
    script.maxIdles = 3000000;
    const TrappedRun run = RunTrapped(GameApplication(), PlayerIdle, &script);
    HarnessStop();
    ShellSeamsReset();

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    for (int id = 0; id < BadThingIdCount; ++id) {
        EXPECT_EQ(Result.started[id], 1) << "Bad Thing " << id << " started";
        EXPECT_EQ(Result.ended[id], 1) << "Bad Thing " << id << " ended";
    }
    EXPECT_TRUE(Result.doomStarted);
    EXPECT_EQ(Result.reentries, 2) << "the sweep went into Hell and back into Heaven";
    EXPECT_FALSE(Result.doomAfterNewGame) << "only a new world stops the doom";
    EXPECT_GE(Result.pictures, 25);
}

}  // namespace
