// Cold Day in Hell on the real game, headless: the scenario named on the
// command line, its first year ends with Hell Freezing Over, the player
// stops the world and lets the hold run out, so Hell thaws while the world
// stands still. Meanwhile the player unleashes the Bats out of Hell through
// Global > Bad Things, answers both boxes, closes a menu with a click on the
// map, then presses D, Space and clicks Global. Every key and click goes
// where the player points, and the thaw ends with its box.
//
// The player clicks quickly: the press and the release of a click wait
// together while the game reads a file (the thaw's sound from the resource
// file: each read of the file services takes one waiting host event), so
// both reach the mouse queue before the input service sees the press. Hand
// clicks (press and release a pump step apart) and the keyboard's way
// through the menus are played too. Frames are written to
// quick-clicks-pictures/ in the build folder.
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
#include "platform/resources/resource.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_seams.h"
#include "sim/badthings/bad_things.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "tests/drive_path.h"
#include "tests/e2e/e2e_support.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "windows/microview/microview.h"

namespace {

const char* const kPictures = "quick-clicks-pictures";
const char* const kScenario = "vscen003.vsc";   // Cold Day in Hell
const char* const kFreezingText = "Hell is Freezing Over!";
const char* const kThawedText = "Hell has thawed out!";

enum class Hand { Quick, Slow, Keyboard };

struct ClickCase {
    const char* name;
    Hand hand;
};
const ClickCase kCases[] = {
    {"quick-clicks", Hand::Quick},
    {"hand-clicks", Hand::Slow},
    {"keyboard", Hand::Keyboard},
};

struct Seen {
    bool introduced = false, frozen = false, paused = false, thawing = false;
    bool allTakenIn = true;   // every quick click waited whole behind a file read
    bool globalOpened = false, askedFirst = false, batsStarted = false;
    bool menuClosedByMap = false, captureFree = false, busyFree = false;
    bool graphviewOpened = false, graphviewClosed = false, ran = false, pausedAgain = false;
    bool globalOpenedAfter = false, microviewStayed = false, thawedBox = false, thawedPaused = false;
    int microviewX = -2, microviewY = -2;
    std::vector<std::string> boxes;   // the simulation's box texts
};
Seen Result;
const ClickCase* Case = nullptr;
int (*GameBox)(const char*, const char*, const char*, uint32_t) = nullptr;

int WatchedBox(const char* title, const char* text, const char* button, uint32_t timeout) {
    Result.boxes.push_back(text != nullptr ? text : "");
    if (text != nullptr && std::string(text) == kThawedText) Result.thawedPaused = GameSpeed == 0;
    return GameBox(title, text, button, timeout);
}

using Step = std::function<bool()>;

bool Running(int id) { return (ActiveBadThings >> id) & 1; }

void PostMenuCommand(int id) {
    if (MainWindow != nullptr) WnPostEvent(MainWindow, MenuItem(id), MsgMenuCommand, id, 0);
}

void Picture(const std::string& name) { WriteScreenPicture(kPictures, std::string(Case->name) + "-" + name); }

// A few idles, then the action.
Step Then(std::function<void()> action, int idles = 4) {
    return [action, idles, count = 0]() mutable {
        if (++count < idles) return false;
        action();
        return true;
    };
}

// Waits for `done`, the clock moved on `ms` a step besides the idle's own,
// then runs `then`; after `limit` steps it runs `then` all the same.
Step Until(std::function<bool()> done, std::function<void()> then = [] {}, uint32_t ms = 0, int limit = 200000) {
    return [done, then, ms, limit, count = 0]() mutable {
        if (ms != 0) HlAdvance(ms);
        if (!done() && ++count < limit) return false;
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
enum { GlobalTitle = 200 };

// The player looks at Hell's frozen cells (the first one found, x outer).
void LookAtTheFreeze() {
    int fx = 50, fy = 50;
    {
        PlaneScope scope(SelectedView(), PlaneHell);
        for (int x = 0, found = 0; x < MapSize && !found; ++x) {
            for (int y = 0; y < MapSize && !found; ++y) {
                if (*CellAt(x, y) & CellFrozen) fx = x, fy = y, found = 1;
            }
        }
    }
    CentreViewOnTile(PlaneHell, fx, fy);
    ViewDirty = 1;
}

bool PopupOpen(Window* entry) {
    Window* popup = entry != nullptr ? MnPopupOf(entry) : nullptr;
    return popup != nullptr && WnIsVisible(popup);
}

Window* BoxButton(int i) { return DlgIsOpen() ? Box.buttons[i] : nullptr; }

// The player's click at a window's middle, or at a point: the pointer goes
// there first; then press and release. A quick click's press and release
// wait together while the game reads the thaw's sound from its resource
// file; a hand's release comes a few pump steps after its press.
void AppendClick(std::vector<Step>& s, std::function<Point()> where) {
    s.push_back(Then([where] {
        const Point p = where();
        HlMouseMove(p.x, p.y);
    }, 4));
    if (Case->hand == Hand::Quick) {
        s.push_back(Then([where] {
            const Point p = where();
            HlMouseDown(1, p.x, p.y);
            HlMouseUp(1, p.x, p.y);
            for (int read = 0; read < 8 && HlQueueLength() > 0; ++read) RcGetResourceSize(SoundFreezeThaw);
            if (HlQueueLength() != 0) Result.allTakenIn = false;
        }, 4));
    } else {
        s.push_back(Then([where] {
            const Point p = where();
            HlMouseDown(1, p.x, p.y);
        }, 4));
        s.push_back(Then([where] {
            const Point p = where();
            HlMouseUp(1, p.x, p.y);
        }, 4));
    }
}
void AppendClick(std::vector<Step>& s, std::function<Window*()> control) {
    AppendClick(s, std::function<Point()>([control] {
        Window* w = control();
        return w != nullptr ? CentreOf(w) : Point{ScreenWidth / 2, ScreenHeight / 2};
    }));
}

void AppendHover(std::vector<Step>& s, std::function<Window*()> entry) {
    s.push_back(Then([entry] {
        if (Window* e = entry()) {
            const Point p = CentreOf(e);
            HlMouseMove(p.x, p.y);
        }
    }, 6));
}

// Global > Bad Things > Bats out of Hell, "Are you sure?" You Bet!, and the
// start box's one button.
void AppendUnleashBats(std::vector<Step>& s) {
    if (Case->hand == Hand::Keyboard) {
        // Alt opens the bar; the underlined letters lead on.
        s.push_back(Then([] { HlPressKey(VkMenu); }));
        s.push_back(Then([] { HlType("g"); }));
        s.push_back(Then([] { Result.globalOpened = PopupOpen(BarTitle(GlobalTitle)); }, 6));
        s.push_back(Then([] { HlType("b"); }));
        s.push_back(Then([] { HlType("a"); }));
        s.push_back(Until([] { return DlgIsOpen() != 0; }, [] { Result.askedFirst = DlgIsOpen() != 0; }, 0, 300));
        s.push_back(Then([] { HlType("y"); }, 6));
        s.push_back(Until([] { return DlgIsOpen() && Running(BadThingBats); }, [] {}, 0, 300));
        s.push_back(Then([] { HlType("a"); }, 6));
        return;
    }
    AppendClick(s, std::function<Window*()>([] { return BarTitle(GlobalTitle); }));
    s.push_back(Then([] { Result.globalOpened = PopupOpen(BarTitle(GlobalTitle)); }, 6));
    AppendHover(s, [] { return MenuItem(CmdBadThings); });
    AppendHover(s, [] { return MenuItem(int(CmdFirstBadThing) + int(BadThingBats)); });
    AppendClick(s, std::function<Window*()>([] { return MenuItem(int(CmdFirstBadThing) + int(BadThingBats)); }));
    s.push_back(Until([] { return DlgIsOpen() != 0; }, [] { Result.askedFirst = DlgIsOpen() != 0; }, 0, 300));
    AppendClick(s, std::function<Window*()>([] { return BoxButton(0); }));
    s.push_back(Until([] { return DlgIsOpen() && Running(BadThingBats); }, [] {}, 0, 300));
    AppendClick(s, std::function<Window*()>([] { return BoxButton(0); }));
}

std::vector<Step> Steps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0 && DlgIsOpen() != 0; });
    // The scenario's introduction, then the world at its fastest.
    s.push_back(Then([] {
        Result.introduced = true;
        GameBox = SimDialogs.messageBox;
        SimDialogs.messageBox = WatchedBox;
        HlPressKey(VkReturn);
    }));
    s.push_back(Until([] { return DlgIsOpen() == 0; }, [] { PostMenuCommand(CmdDemonicallyFast); }));
    // The first year ends with Hell Freezing Over: its box answered, the
    // world stopped at once.
    s.push_back(Until([] { return DlgIsOpen() && !Result.boxes.empty() && Result.boxes.back() == kFreezingText; }, [] {
        Result.frozen = true;
        HlPressKey(VkReturn);
    }));
    s.push_back(Until([] { return DlgIsOpen() == 0; }, [] { PostMenuCommand(CmdPause); }));
    s.push_back(Then([] {
        Result.paused = GameSpeed == 0;
        // The hold runs out as if its years had passed: once the spread is
        // over, Hell thaws while the world stands still.
        HellRealm.YearsHeld = 0;
    }));
    s.push_back(Until([] { return HellRealm.SpreadTarget == 0 && HellRealm.SpreadSteps != 0; },
                      [] {
                          Result.thawing = Running(BadThingFreeze) && GameSpeed == 0;
                          LookAtTheFreeze();
                      }, 20));
    s.push_back(Then([] { Picture("thawing"); }, 10));

    AppendUnleashBats(s);
    s.push_back(Until([] { return DlgIsOpen() == 0; }, [] {
        Result.batsStarted = Running(BadThingBats);
        Picture("bats-unleashed");
    }, 0, 300));

    // Global opened again, then closed with a click on the map beside it
    // (which, as any click on the map, also shows the Microview's tile).
    s.push_back(Then([] {
        // A menu still open is left with Alt first.
        if (Window* title = BarTitle(GlobalTitle); title != nullptr && PopupOpen(title)) HlPressKey(VkMenu);
    }));
    AppendClick(s, std::function<Window*()>([] { return BarTitle(GlobalTitle); }));
    AppendClick(s, std::function<Point()>([] { return Point{ScreenWidth * 3 / 4, ScreenHeight * 3 / 4}; }));
    s.push_back(Then([] {
        Result.menuClosedByMap = !PopupOpen(BarTitle(GlobalTitle));
        Result.captureFree = WnGetCapture() == nullptr;
        Result.busyFree = ModalBusy == 0;
        Result.microviewX = Microview.tileX;
        Result.microviewY = Microview.tileY;
        HlType("d");
    }, 10));
    s.push_back(Then([] {
        Result.graphviewOpened = WnIsVisible(GameWindows[GwGraphview]);
        HlType("d");
    }, 10));
    s.push_back(Then([] {
        Result.graphviewClosed = !WnIsVisible(GameWindows[GwGraphview]);
        HlType(" ");
    }, 10));
    s.push_back(Then([] {
        Result.ran = GameSpeed != 0;
        HlType(" ");
    }, 10));
    s.push_back(Then([] {
        Result.pausedAgain = GameSpeed == 0;
        Picture("after-keys");
    }, 10));
    // A click on Global opens its menu and shows no tile of the map.
    AppendClick(s, std::function<Window*()>([] { return BarTitle(GlobalTitle); }));
    s.push_back(Then([] {
        Result.globalOpenedAfter = PopupOpen(BarTitle(GlobalTitle));
        Result.microviewStayed = Microview.tileX == Result.microviewX && Microview.tileY == Result.microviewY;
        Picture("global-after");
        HlPressKey(VkMenu);
    }, 10));
    // The thaw goes on while the world stands still and ends with its box.
    s.push_back(Until([] { return DlgIsOpen() != 0 || !Running(BadThingFreeze); }, [] {}, 20, 40000));
    s.push_back(Then([] {
        Result.thawedBox = DlgIsOpen() && !Result.boxes.empty() && Result.boxes.back() == kThawedText;
        Picture("thawed");
        if (DlgIsOpen()) HlPressKey(VkReturn);
    }, 10));
    s.push_back(Until([] { return DlgIsOpen() == 0; }, [] {
        SimDialogs.messageBox = GameBox;
        HlClose();
    }, 0, 300));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

// The player's idle: 3 ms of the clock pass, then the script's step.
void PlayerIdle(void* script) {
    HlAdvance(3);
    PlayScriptStep(script);
}

TEST(QuickClicksTest, WhileHellThawsInAStillWorldEveryKeyAndClickGoesWhereThePlayerPoints) {
    for (const ClickCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
        HlSetCommandLine(DrivePathOf(GeneratedBin() + "/" + kScenario).c_str());
        Result = Seen{};
        Case = &c;
        RandomSetSeed(3);
        ShellSeamsReset();
        ScriptedPlayer script;
        script.steps = Steps();
        script.maxIdles = 400000;
        const TrappedRun run = RunTrapped(GameApplication(), PlayerIdle, &script);
        if (GameBox != nullptr) SimDialogs.messageBox = GameBox;
        GameBox = nullptr;
        ShellSeamsReset();
        Case = nullptr;

        EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
        EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
        EXPECT_TRUE(Result.introduced);
        EXPECT_TRUE(Result.frozen) << "the scenario's first year froze Hell";
        EXPECT_TRUE(Result.paused);
        EXPECT_TRUE(Result.thawing) << "Hell thawed while the world stood still";
        EXPECT_TRUE(Result.allTakenIn) << "a quick click did not wait whole behind the read";
        EXPECT_TRUE(Result.globalOpened) << "Global did not open";
        EXPECT_TRUE(Result.askedFirst) << "the click on Bats out of Hell was lost";
        EXPECT_TRUE(Result.batsStarted);
        EXPECT_TRUE(Result.menuClosedByMap);
        EXPECT_TRUE(Result.captureFree) << "the map kept the mouse after its click";
        EXPECT_TRUE(Result.busyFree) << "the map's click left the game held";
        EXPECT_TRUE(Result.graphviewOpened) << "D did nothing";
        EXPECT_TRUE(Result.graphviewClosed);
        EXPECT_TRUE(Result.ran) << "Space did nothing";
        EXPECT_TRUE(Result.pausedAgain);
        EXPECT_TRUE(Result.globalOpenedAfter) << "a click on Global did not open its menu";
        EXPECT_TRUE(Result.microviewStayed) << "a click on Global showed a tile of the map in the Microview";
        EXPECT_TRUE(Result.thawedBox) << "the thaw did not end with its box";
        EXPECT_TRUE(Result.thawedPaused) << "the thaw ended only once the world ran";
    }
}

}  // namespace
