// Menus and the message box end to end: a small application started by the
// real platform start-up on the headless host, with the generated resource
// file (fonts 500 and 501, palette 33, the menu frame 16400..16408, the
// message box's panel 608 and button 551). It opens a menu bar on its main
// window; the player picks an entry with the mouse, another with the
// keyboard, checks an option, and answers the quit question twice with keys
// (No, then Yes), which ends the program. The screen is checked against the
// window tree while the menus and the box are up.
#include <functional>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/menus/menu.h"
#include "platform/resources/resource.h"
#include "platform/windows/window.h"
#include "tests/e2e/e2e_support.h"
#include "tests/platform/windows/window_test_support.h"

namespace {

enum Command { kSave = 1, kLoad = 2, kExit = 6, kTimeout = 34, kFileMenu = 100, kOptionsMenu = 200 };

// ---------------------------------------------------------------- the application

struct Demo {
    int running = 0;
    int quitAsked = 0;       // set by the Exit command, answered by the main loop
    std::vector<int> commands;
    std::vector<int> answers;
    Window* main = nullptr;
    Window* file = nullptr;
    Window* filePopup = nullptr;
    Window* load = nullptr;
    Window* options = nullptr;
    Window* timeout = nullptr;
    Surface* frame[9] = {};
};
Demo App;

intptr_t MainProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgMenuCommand) {
        App.commands.push_back(int(p1));
        // Commands only set what the main loop does, outside the menus' own
        // message handling.
        if (p1 == kExit) App.quitAsked = 1;
        if (p1 == kTimeout) MnSetChecked(App.timeout, !MnIsChecked(App.timeout));
    }
    if (message == MsgAppClose) App.running = 0;
    return WnDefaultProc(window, message, p1, p2);
}

Window* TimeoutItem() { return App.timeout; }

Window* Add(Window* menu, uint32_t flags, int32_t id, const char* text) {
    return MnCreateItem(menu, flags, id, text, 501);
}

int DemoMain(int, char**) {
    if (FtLoadFont(500) != 0 || FtLoadFont(501) != 0 || !SetGamePalette()) return -1;
    for (int i = 0; i < 9; ++i) App.frame[i] = RcLoadBitmap(uint32_t(16400 + i), nullptr);
    UiSetFrameBitmaps(App.frame[0], App.frame[1], App.frame[2], App.frame[3], App.frame[4], App.frame[5], App.frame[6],
                      App.frame[7], App.frame[8]);
    UiSetFont(501);
    UiBuildHighlightRemap();

    Rect screen = {0, ScreenWidth - 1, 0, ScreenHeight - 1};
    App.main = WnCreateTop(&screen, MainProc, WfMenuBar);
    if (!App.main || !App.main->bar) return -1;
    GrFillRect(App.main->surface, 0, 0, ScreenWidth, ScreenHeight, 19);
    Window* bar = App.main->bar;
    App.file = Add(bar, MnItemText, kFileMenu, "&File");
    App.options = Add(bar, MnItemText, kOptionsMenu, "&Options");
    App.filePopup = MnCreate(App.file, nullptr, 0);
    Add(App.filePopup, MnItemText, kSave, "&Save Game\tF5");
    App.load = Add(App.filePopup, MnItemText, kLoad, "&Load Game\tF2");
    Add(App.filePopup, MnItemSeparator, 666, "DEVIDER");
    Add(App.filePopup, MnItemText, kExit, "E&xit Game\tF8");
    Window* optionsPopup = MnCreate(App.options, nullptr, 0);
    App.timeout = Add(optionsPopup, MnItemText | MnItemCheckable, kTimeout, "&Message Box Timeout");
    MnOpenPopup(bar, 1);
    WnShow(App.main, 1);
    WnActivate(App.main);
    if (!DlgPreparePanel()) return -1;

    App.running = 1;
    while (App.running) {
        if (App.quitAsked) {
            App.quitAsked = 0;
            const int answer = DlgMessageBox(-1, -1, "Quitters never win...", "Do You Really Want To Quit?",
                                             "&Yes\0~&No\0", 120000);
            App.answers.push_back(answer);
            if (answer == 1) App.running = 0;
        }
        if (!PumpMessages()) HostSleep(5);
    }
    WnDestroy(App.main);
    // The menus never free their skin: its owner does.
    for (Surface*& piece : App.frame) {
        DiFreeSurface(piece);
        piece = nullptr;
    }
    return 0;
}

// ---------------------------------------------------------------- the player

// Each step runs when the program waits for input; a step that returns
// false is tried again at the next wait (it waits for something to show).
struct Seen : ScriptedPlayer {
    Seen() { maxIdles = 3000; }
    bool menuFrameMatched = false, boxFrameMatched = false;
    int boxBusy = -1, boxCentredX = -1;
    bool popupOpenedByClick = false, popupOpenedByKey = false;
};

int CentreX(Window* w) {
    Rect r = {0, w->rect.x2 - w->rect.x1, 0, w->rect.y2 - w->rect.y1};
    WnToScreenRect(w, &r);
    return (r.x1 + r.x2) / 2;
}
int CentreY(Window* w) {
    Rect r = {0, w->rect.x2 - w->rect.x1, 0, w->rect.y2 - w->rect.y1};
    WnToScreenRect(w, &r);
    return (r.y1 + r.y2) / 2;
}

std::vector<std::function<bool()>> Script(Seen& seen) {
    const auto press = PressStep;
    const auto type = TypeStep;
    return {
        // The mouse: open File, then choose Load Game.
        [] {
            HlClick(1, CentreX(App.file), CentreY(App.file));
            return true;
        },
        [&seen] {
            seen.popupOpenedByClick = WnIsVisible(App.filePopup);
            seen.menuFrameMatched = wintest::ScreenFrame() == wintest::OracleFrame(0);
            HlClick(1, CentreX(App.load), CentreY(App.load));
            return true;
        },
        // The keyboard: Alt, Down opens File, Enter chooses Save Game.
        press(VkMenu),
        press(VkDown),
        [&seen] {
            seen.popupOpenedByKey = WnIsVisible(App.filePopup);
            HlPressKey(VkReturn);
            return true;
        },
        // Options by its letter, and the check mark's entry by its letter.
        press(VkMenu),
        type("om"),
        // Exit by letters: the quit question comes up; No by its hot key.
        press(VkMenu),
        type("fx"),
        [&seen] {
            if (!DlgIsOpen()) return false;
            seen.boxBusy = ModalBusy;
            const Rect& box = DlgPanel()->rect;
            seen.boxCentredX = box.x1 == (ScreenWidth - (box.x2 - box.x1 + 1)) / 2;
            seen.boxFrameMatched = wintest::ScreenFrame() == wintest::OracleFrame(0);
            HlType("n");
            return true;
        },
        // Again, answered Yes with Enter on the first button.
        [] {
            if (DlgIsOpen()) return false;
            HlPressKey(VkMenu);
            return true;
        },
        type("fx"),
        [] {
            if (!DlgIsOpen()) return false;
            HlPressKey(VkReturn);
            return true;
        },
    };
}

TEST(MenusDialogsTest, APlayerPicksFromTheMenusByMouseAndKeysAndAnswersTheQuitQuestion) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    App = Demo{};
    Application application = {DemoMain};
    application.messageBoxTimeoutItem = TimeoutItem;
    Seen seen;
    seen.steps = Script(seen);
    const TrappedRun run = RunTrapped(&application, PlayScriptStep, &seen);

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(seen.next, seen.steps.size()) << "the script ran to its end";
    // Bar titles reach the owner too (it ignores them); then Load by the
    // mouse, Save by the keys, the check mark, and Exit twice.
    EXPECT_EQ(App.commands, (std::vector<int>{kFileMenu, kLoad, kSave, kTimeout, kExit, kExit}));
    EXPECT_EQ(App.answers, (std::vector<int>{2, 1}));
    EXPECT_TRUE(seen.popupOpenedByClick);
    EXPECT_TRUE(seen.popupOpenedByKey);
    EXPECT_TRUE(seen.menuFrameMatched) << "the open menu on the screen is the window tree";
    EXPECT_TRUE(seen.boxFrameMatched) << "the open box on the screen is the window tree";
    EXPECT_EQ(seen.boxBusy, 1);
    EXPECT_EQ(seen.boxCentredX, 1);
    EXPECT_EQ(ModalBusy, 0);
    EXPECT_EQ(PlatformState, 2);
    EXPECT_EQ(HlBoxCount(), 0);
}

}  // namespace
