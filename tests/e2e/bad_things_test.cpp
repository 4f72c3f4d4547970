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
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/dialog_internal.h"
#include "platform/display/display.h"
#include "platform/menus/menu.h"
#include "platform/menus/menu_internal.h"
#include "platform/windows/window.h"
#include "quavr/engine/quavr.h"
#include "quavr/sound_services.h"
#include "shell/announcements/announcement.h"
#include "shell/announcements/announcement_state.h"
#include "shell/balloon/balloon.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/actors/actor_table.h"
#include "sim/badthings/bad_things.h"
#include "sim/badthings/doom.h"
#include "sim/seams/dialog_boxes.h"
#include "sim/seams/seams.h"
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
    WireViewAndPanelHooks();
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

// ---------------------------------------------------------------- flocks
// A flock started from the Bad Things menu of the real game (a new world
// from the front end), the player taking his time over both boxes: no end
// message while one of its birds or bats still flies; the end message once
// the last has gone.

struct FlockCase {
    int id;
    uint8_t kind;        // the flock's actors
    int lookAt;          // the plane the player looks at meanwhile
    const char* endText;
};
const FlockCase FlockCases[] = {
    {BadThingBirds, ActorBird, PlaneHeaven, "The Birds of Paradise have flown the coop!"},
    {BadThingBats, ActorBat, PlaneHell, "The Bats Out Of Hell have fluttered away!"},
    {BadThingBirds, ActorBird, PlaneHell, "The Birds of Paradise have flown the coop!"},
};

struct FlockSeenByPlayer {
    int boxes = 0;              // the simulation's boxes shown since the start
    int startedWith = 0;        // actors of the flock right after the start box
    int endTexts = 0;           // the end message shown
    int flyingAtEnd = -1;       // actors of the flock when it was shown
    uint32_t startedAt = 0, endedAt = 0, goneAt = 0;
    bool gone = false;
};
FlockSeenByPlayer FlockSeen;
const FlockCase* Flock = nullptr;
int (*GameMessageBox)(const char*, const char*, const char*, uint32_t) = nullptr;

int FlockActors(uint8_t kind) {
    int n = 0;
    for (int slot = 1; slot < ActorCount; ++slot) n += Actors[slot].kind == kind ? 1 : 0;
    return n;
}

int WatchedMessageBox(const char* title, const char* text, const char* button, uint32_t timeout) {
    ++FlockSeen.boxes;
    if (Flock != nullptr && text != nullptr && std::string(text) == Flock->endText) {
        ++FlockSeen.endTexts;
        FlockSeen.flyingAtEnd = FlockActors(Flock->kind);
        FlockSeen.endedAt = HlTime();
    }
    return GameMessageBox(title, text, button, timeout);
}

// Waits `ms` of the game's time (moved on by the player too, so that the
// wait does not hang on how the loop sleeps), then runs `then`.
Step WaitMs(uint32_t ms, std::function<void()> then = [] {}) {
    return [ms, then, start = uint32_t(0), started = false]() mutable {
        if (!started) {
            start = HlTime();
            started = true;
        }
        HlAdvance(5);
        if (HlTime() - start < ms) return false;
        then();
        return true;
    };
}

std::vector<Step> FlockSteps(const FlockCase& c) {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Then([c] {
        GameMessageBox = SimDialogs.messageBox;
        SimDialogs.messageBox = WatchedMessageBox;
        PostMenuCommand(CmdDemonicallyFast);
        Look(c.lookAt, 50, 50);
        PostMenuCommand(CmdFirstBadThing + c.id);
    }));
    // "Are you sure?", read slowly, then You Bet!
    s.push_back(Until([] { return DlgIsOpen(); }));
    s.push_back(WaitMs(7000, [] { HlType("y"); }));
    // The start box, read slowly too, then closed.
    s.push_back([] { return FlockSeen.boxes == 1 && DlgIsOpen(); });
    s.push_back(WaitMs(7000, [] { HlPressKey(13); }));
    s.push_back(Until([] { return !DlgIsOpen(); }, [c] {
        FlockSeen.startedWith = FlockActors(c.kind);
        FlockSeen.startedAt = HlTime();
    }));
    // Mid-flight the player opens another box and takes his time over it:
    // the Blues' "Are you sure?", answered Hell No.
    s.push_back(WaitMs(2000, [c] {
        Picture("flock-" + std::to_string(c.id) + "-flying-over-" + std::to_string(c.lookAt));
        PostMenuCommand(int(CmdFirstBadThing) + int(BadThingBlues));
    }));
    s.push_back([] { return DlgIsOpen() != 0; });
    s.push_back(WaitMs(9000, [] { HlPressKey(27); }));
    s.push_back([] { return DlgIsOpen() == 0; });
    // The flock flies until its last member has left the map; the end
    // message comes after that, within one check.
    s.push_back([c] {
        HlAdvance(5);
        if (FlockActors(c.kind) != 0) return false;
        FlockSeen.gone = true;
        FlockSeen.goneAt = HlTime();
        return true;
    });
    s.push_back(Until([] { return FlockSeen.endTexts > 0; }));
    s.push_back(Until([] { return !DlgIsOpen(); }));
    s.push_back(Then([c] {
        Picture("flock-" + std::to_string(c.id) + "-ended");
        SimDialogs.messageBox = GameMessageBox;
        HlClose();
    }));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(BadThingsTest, AFlockEndsWithItsEndMessageOnlyOnceItsLastMemberHasFlown) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    for (const FlockCase& c : FlockCases) {
        SCOPED_TRACE(c.endText + std::string(" looking at plane ") + std::to_string(c.lookAt));
        ASSERT_TRUE(UseGeneratedResources());
        FlockSeen = FlockSeenByPlayer{};
        Flock = &c;
        RandomSetSeed(11);
        ShellSeamsReset();
        Script script;
        script.steps = FlockSteps(c);
        script.maxIdles = 3000000;
        const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &script);
        ShellSeamsReset();
        Flock = nullptr;

        EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
        EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
        EXPECT_GE(FlockSeen.startedWith, 3) << "the flock flies in";
        EXPECT_TRUE(FlockSeen.gone);
        EXPECT_EQ(FlockSeen.endTexts, 1);
        EXPECT_EQ(FlockSeen.flyingAtEnd, 0) << "the end message came while the flock still flew";
        EXPECT_GE(FlockSeen.endedAt - FlockSeen.startedAt, 10000u) << "a flock flies for a while";
        EXPECT_LE(FlockSeen.endedAt - FlockSeen.goneAt, 12000u) << "the end follows the flock's going";
    }
}

// ---------------------------------------------------------------- the doom
// The doom's announcement, like every announcement, ends with a click: while
// its lines are spoken a click anywhere ends it (the rest are skipped); once
// they are over a click on its balloon does, a click beside it does not.
// Then the picture and the balloon go, the lines stop, the game comes back
// and the doom sweeps on.

struct DoomClick {
    const char* name;
    uint32_t afterMs;     // into the announcement
    bool onBalloon;       // else on the picture beside the balloon
    bool duringLines;     // a line is still being spoken at the click
};
const DoomClick DoomClicks[] = {
    {"picture-during-lines", 1500, false, true},
    {"balloon-during-lines", 1500, true, true},
    {"picture-after-lines", 60000, false, false},
    {"balloon-after-lines", 60000, true, false},
};

struct DoomSeenByPlayer {
    bool announced = false, speaking = false, endedByClick = false, silent = false;
    bool endedByBalloon = false, sweeping = false;
};
DoomSeenByPlayer DoomSeen;

bool AnnouncementOver() { return AnnouncementActive == 0 && ModalBusy == 0 && !WnIsShown(Balloon.window); }

void ClickAt(bool onBalloon) {
    const Rect b = Balloon.placed;
    if (onBalloon) HlClick(1, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    else HlClick(1, ScreenWidth / 2, b.y2 + 120);   // the picture, below the balloon
}

std::vector<Step> DoomClickSteps(const DoomClick& c) {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Then([] {
        PostMenuCommand(CmdDemonicallyFast);
        Pennies = {-1, 5};
        YearsInDebt = 50;
    }));
    // The year ends in debt: the doom is announced; the player listens for
    // a while, then clicks.
    s.push_back([] {
        HlAdvance(5);
        return AnnouncementActive != 0 && DoomRunning();
    });
    s.push_back(WaitMs(c.afterMs, [c] {
        DoomSeen.announced = AnnouncementActive != 0 && WnIsShown(Balloon.window);
        DoomSeen.speaking = SoGetSoundParam(AnnouncementSpeechSlot, QvParamPlayCount) > 0;
        Picture(std::string("doom-announced-") + c.name);
        ClickAt(c.onBalloon);
    }));
    s.push_back(Then([c] {
        DoomSeen.endedByClick = AnnouncementOver();
        DoomSeen.silent = SoGetSoundParam(AnnouncementSpeechSlot, QvParamPlayCount) == 0;
        Picture(std::string("doom-after-click-") + c.name);
        // A click the announcement ignored: the player clicks its balloon.
        if (!DoomSeen.endedByClick) ClickAt(true);
    }, 20));
    s.push_back(Then([] { DoomSeen.endedByBalloon = AnnouncementOver(); }, 20));
    s.push_back(WaitMs(3000, [] { DoomSeen.sweeping = DoomRunning() && AnnouncementActive == 0; }));
    s.push_back(Then([] { HlClose(); }));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(BadThingsTest, TheDoomsAnnouncementEndsWithAClick) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    for (const DoomClick& c : DoomClicks) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(UseGeneratedResources());
        DoomSeen = DoomSeenByPlayer{};
        RandomSetSeed(7);
        ShellSeamsReset();
        Script script;
        script.steps = DoomClickSteps(c);
        script.maxIdles = 3000000;
        const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &script);
        ShellSeamsReset();

        EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
        EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
        EXPECT_TRUE(DoomSeen.announced);
        EXPECT_EQ(DoomSeen.speaking, c.duringLines) << "a line is spoken at the click";
        EXPECT_EQ(DoomSeen.endedByClick, c.onBalloon || c.duringLines) << "the click ends the announcement";
        if (DoomSeen.endedByClick) { EXPECT_TRUE(DoomSeen.silent) << "no line goes on after the click"; }
        EXPECT_TRUE(DoomSeen.endedByBalloon) << "a click on the balloon ends it in any case";
        EXPECT_TRUE(DoomSeen.sweeping);
    }
}

// ---------------------------------------------------------------- after a menu command
// While the world stands still, a Bad Thing unleashed with the mouse through
// the menus (Global, Bad Things, the Bad Thing; both boxes answered with a
// click): the keys and clicks that follow go where the player points. D
// opens the Graphview and closes it, Space runs the world, and a click on
// the menu bar's Global opens its menu rather than reaching the map.

struct AfterMenuSeen {
    bool askedFirst = false, started = false;
    bool graphviewOpened = false, graphviewClosed = false;
    bool running = false, globalOpened = false, microviewOpened = false;
    bool captureFree = false, busyFree = false;
    int simBoxes = 0;   // the simulation's boxes (the start box first)
};
AfterMenuSeen AfterMenu;
int (*AfterMenuGameBox)(const char*, const char*, const char*, uint32_t) = nullptr;
int (*RecordingBox)(const char*, const char*, const char*, uint32_t) = nullptr;

int CountedBox(const char* title, const char* text, const char* button, uint32_t timeout) {
    ++AfterMenu.simBoxes;
    return AfterMenuGameBox(title, text, button, timeout);
}

enum { GlobalTitle = 200 };   // the bar's "&Global"

Window* DlgButton(int i) { return Box.buttons[i]; }

// Waits for `done` without answering anything, then runs `then`.
Step WaitFor(std::function<bool()> done, std::function<void()> then = [] {}) {
    return [done, then] {
        if (!done()) return false;
        then();
        return true;
    };
}

// The bar's title of a command (the titles are not in the menu table).
Window* BarTitle(int command) {
    if (MainWindow == nullptr || MainWindow->bar == nullptr) return nullptr;
    for (Window* t = MainWindow->bar->firstChild; t != nullptr; t = t->next) {
        if (MnIsEntry(t) && WnGetWord(t, MnWordCommand) == command) return t;
    }
    return nullptr;
}

// A press and a release as a hand makes them: the pointer moved there first.
void HandClick(Point p) {
    HlMouseMove(p.x, p.y);
    HlMouseDown(1, p.x, p.y);
    HlMouseUp(1, p.x, p.y);
}

Step HoverOver(std::function<Window*()> entry) {
    return Then([entry] {
        Window* e = entry();
        if (e == nullptr) return;
        const Point p = CentreOf(e);
        HlMouseMove(p.x, p.y);
    }, 6);
}

std::vector<Step> AfterMenuSteps(int id) {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Then([] {
        // The game's own box (the harness's world records its boxes).
        RecordingBox = SimDialogs.messageBox;
        AfterMenuGameBox = SimMessageBox;
        SimDialogs.messageBox = CountedBox;
        PostMenuCommand(CmdPause);
        Look(PlaneHell, 50, 50);
    }));
    // Global opened with a click, Bad Things under the pointer, the Bad
    // Thing clicked.
    s.push_back(Then([] { HandClick(CentreOf(BarTitle(GlobalTitle))); }, 6));
    s.push_back(HoverOver([] { return MenuItem(CmdBadThings); }));
    s.push_back(HoverOver([id] { return MenuItem(CmdFirstBadThing + id); }));
    s.push_back(Then([id] { HandClick(CentreOf(MenuItem(CmdFirstBadThing + id))); }, 6));
    // "Are you sure?": You Bet! clicked; the start box's button clicked.
    s.push_back(WaitFor([] { return DlgIsOpen(); }, [] { AfterMenu.askedFirst = true; }));
    s.push_back(Then([] { HandClick(CentreOf(DlgButton(0))); }, 6));
    s.push_back(WaitFor([] { return DlgIsOpen() && AfterMenu.simBoxes == 1; }));
    s.push_back(Then([] { HandClick(CentreOf(DlgButton(0))); }, 6));
    s.push_back(WaitFor([] { return !DlgIsOpen(); }, [id] { AfterMenu.started = Running(id); }));
    // The pointer back over the map, then the keys.
    s.push_back(Then([] {
        HlMouseMove(ScreenWidth / 2, ScreenHeight / 2);
        AfterMenu.captureFree = WnGetCapture() == nullptr;
        AfterMenu.busyFree = ModalBusy == 0;
        HlType("d");
    }, 6));
    s.push_back(Then([] {
        AfterMenu.graphviewOpened = WnIsVisible(GameWindows[GwGraphview]);
        HlType("d");
    }, 10));
    s.push_back(Then([] {
        AfterMenu.graphviewClosed = !WnIsVisible(GameWindows[GwGraphview]);
        HlType(" ");
    }, 10));
    s.push_back(Then([] {
        AfterMenu.running = GameSpeed != 0;
        HlType(" ");
        Picture("after-menu-keys");
    }, 10));
    // A click on Global: its menu opens, nothing of the map answers.
    s.push_back(Then([] { HandClick(CentreOf(BarTitle(GlobalTitle))); }, 6));
    s.push_back(Then([] {
        AfterMenu.globalOpened = WnIsVisible(MnPopupOf(BarTitle(GlobalTitle)));
        AfterMenu.microviewOpened = WnIsVisible(GameWindows[GwMicroview]);
        Picture("after-menu-global");
        HlPressKey(27);
    }, 10));
    s.push_back(Then([] {
        SimDialogs.messageBox = RecordingBox;
        HlClose();
    }, 6));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(BadThingsTest, AfterAMenuCommandTheKeysAndClicksGoWhereThePlayerPoints) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    for (int id : {int(BadThingBats), int(BadThingFreeze)}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(UseGeneratedResources());
        AfterMenu = AfterMenuSeen{};
        RandomSetSeed(9);
        ShellSeamsReset();
        SimWorld.newWorld = StandInNewWorld;
        Script script;
        script.steps = AfterMenuSteps(id);
        script.maxIdles = 400000;
        const TrappedRun run = RunTrapped(GameApplication(), PlayerIdle, &script);
        HarnessStop();
        ShellSeamsReset();
        EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
        EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
        EXPECT_TRUE(AfterMenu.askedFirst);
        EXPECT_TRUE(AfterMenu.started);
        EXPECT_TRUE(AfterMenu.captureFree) << "a window kept the mouse after the boxes";
        EXPECT_TRUE(AfterMenu.busyFree) << "the game was left held after the boxes";
        EXPECT_TRUE(AfterMenu.graphviewOpened) << "D did nothing";
        EXPECT_TRUE(AfterMenu.graphviewClosed);
        EXPECT_TRUE(AfterMenu.running) << "Space did nothing";
        EXPECT_TRUE(AfterMenu.globalOpened) << "a click on Global did not open its menu";
        EXPECT_FALSE(AfterMenu.microviewOpened) << "a click on Global reached the map";
    }
}

}  // namespace
