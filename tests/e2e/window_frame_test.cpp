// The window manager end to end: a small application started by the real
// platform start-up on the headless host, with the generated resource file
// (fonts 500 and 501, the collapse button 552). It opens overlapping windows
// with text in both fonts; the player drags one by its background and
// collapses the other with its button; every presented frame is checked
// against the window tree. Then the real game is closed through the host
// window, which reaches it as the application-close message.
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "tests/e2e/e2e_support.h"
#include "tests/platform/windows/window_test_support.h"
#include "view/map_view.h"

namespace {

using wintest::OracleFrame;

const int kBackground = 19, kPanel = 102, kText = 26, kNote = 12;

// ---------------------------------------------------------------- the application

struct Demo {
    int running = 0;
    int closes = 0;
    Window* back = nullptr;
    Window* titled = nullptr;    // collapsible, its title in font 500
    Window* dragged = nullptr;   // dragged by its background, text in font 501
};
Demo App;

intptr_t BackProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgAppClose) {
        ++App.closes;
        App.running = 0;
        return 1;
    }
    return WnDefaultProc(window, message, p1, p2);
}

intptr_t PanelProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    return WnDefaultProc(window, message, p1, p2);
}

// Text in a font, coloured through slot 1, the slots put back afterwards.
void DrawLine(Window* window, int x, int y, uint32_t font, int colour, const char* text) {
    uint32_t previous = FtSelectFont(font);
    uint8_t saved[FtColourSlots];
    FtGetColours(0, FtColourSlots, saved);
    FtSetColours(0, 1, 1, colour);
    FtDrawText(window, x, y, nullptr, nullptr, text, FtPlainSpaces);
    FtSetColourSlots(0, FtColourSlots, saved);
    FtSelectFont(previous);
}

int DemoMain(int, char**) {
    if (FtLoadFont(500) != 0 || FtLoadFont(501) != 0) return -1;
    Rect screen = {0, ScreenWidth - 1, 0, ScreenHeight - 1};
    App.back = WnCreateTop(&screen, BackProc, 0);
    GrFillRect(App.back->surface, 0, 0, ScreenWidth, ScreenHeight, kBackground);
    DrawLine(App.back, 300, 440, 501, kText, "Vantrel window manager");

    Rect titled = {60, 339, 60, 259};
    App.titled = WnCreateTop(&titled, PanelProc, WfCollapsible);
    GrFillRect(App.titled->surface, 0, 0, 280, 200, kPanel);
    WnSetTitle(App.titled, "Graphview", 500, kText, kPanel);
    DrawLine(App.titled, 20, 40, 500, kText, "Souls judged: 1,234");

    Rect dragged = {200, 479, 150, 329};
    App.dragged = WnCreateTop(&dragged, PanelProc, WfDragged);
    GrFillRect(App.dragged->surface, 0, 0, 280, 180, kNote);
    DrawLine(App.dragged, 150, 10, 501, kText, "&File  &Global  &Window");

    WnShow(App.back, 1);
    WnShow(App.titled, 1);
    WnShow(App.dragged, 1);
    WnLower(App.back);

    App.running = 1;
    while (App.running) {
        if (!PumpMessages()) HostSleep(5);
    }
    WnDestroy(App.dragged);
    WnDestroy(App.titled);
    WnDestroy(App.back);
    return 0;
}

const Application DemoApplication = {DemoMain};

// ---------------------------------------------------------------- the player

struct Seen {
    int idles = 0;
    bool frameMatched[3] = {false, false, false};
    int titleInk = 0, titleStripInk = 0, menuFontInk = 0;
    Rect draggedAfter = {}, titledAfter = {};
    int collapsedAfter = -1;
};

void Player(void* user) {
    Seen& seen = *static_cast<Seen*>(user);
    const int step = seen.idles++;
    if (step >= 1 && step <= 3) {
        const std::vector<uint8_t> frame = wintest::ScreenFrame();
        seen.frameMatched[step - 1] = frame == OracleFrame(0);
        if (step == 1) {
            seen.titleInk = CountColour(frame, Rect{80, 160, 64, 71}, kText);
            seen.menuFontInk = CountColour(frame, Rect{350, 479, 160, 175}, kText);
        }
        if (step == 3) seen.titleStripInk = CountColour(frame, Rect{20, 80, 4, 11}, kText);
    }
    switch (step) {
    case 1:
        // Drag the note by its background: from (400, 300) to (480, 350).
        HlMouseMove(400, 300);
        HlMouseDown(1, 400, 300);
        HlMouseMove(440, 325);
        HlMouseMove(480, 350);
        HlMouseUp(1, 480, 350);
        break;
    case 2:
        seen.draggedAfter = App.dragged->rect;
        // The collapse button at the Graphview's top right corner.
        HlClick(1, 335, 65);
        break;
    case 3:
        seen.titledAfter = App.titled->rect;
        seen.collapsedAfter = WnIsMinimised(App.titled);
        HlClose();
        break;
    default:
        break;
    }
    if (seen.idles > 1000) HostExit(99);
}

TEST(WindowFrameTest, OverlappingWindowsMoveAndCollapseAsTheFrameShows) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    App = Demo{};
    Seen seen;
    TrappedRun run = RunTrapped(&DemoApplication, Player, &seen);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(App.closes, 1);

    EXPECT_TRUE(seen.frameMatched[0]) << "the windows as opened";
    EXPECT_TRUE(seen.frameMatched[1]) << "after the drag";
    EXPECT_TRUE(seen.frameMatched[2]) << "after the collapse";
    EXPECT_GT(seen.titleInk, 10) << "the title in font 500";
    EXPECT_GT(seen.menuFontInk, 10) << "the labels in font 501";
    EXPECT_GT(seen.titleStripInk, 10) << "the title in the strip";

    EXPECT_EQ(seen.draggedAfter.x1, 280);
    EXPECT_EQ(seen.draggedAfter.y1, 200);
    EXPECT_EQ(seen.collapsedAfter, 1);
    EXPECT_EQ(seen.titledAfter.x1, 0);
    EXPECT_EQ(seen.titledAfter.y1, 0);
    EXPECT_EQ(seen.titledAfter.y2, WnStripHeight - 1);
    EXPECT_EQ(PlatformState, 2);
    EXPECT_EQ(HlBoxCount(), 0);
}

struct GameSeen {
    int idles = 0;
    bool mainWindowCoversTheScreen = false;
};

void CloseTheGame(void* user) {
    GameSeen& seen = *static_cast<GameSeen*>(user);
    if (seen.idles++ == 0) {
        seen.mainWindowCoversTheScreen = MainWindow && WnIsVisible(MainWindow) && MainWindow->rect.x2 == ScreenWidth - 1 &&
                                         MainWindow->rect.y2 == ScreenHeight - 1;
        HlClose();
        return;
    }
    // Asked whether to quit, the player says yes.
    ConfirmQuit();
    if (seen.idles > 1000) HostExit(99);
}

TEST(WindowFrameTest, TheRealGameLeavesThroughTheApplicationClose) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    const Application& Game = *GameApplication();
    GameSeen seen;
    TrappedRun run = RunTrapped(&Game, CloseTheGame, &seen);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(seen.mainWindowCoversTheScreen);
    EXPECT_LT(seen.idles, 10);   // the first close, confirmed, ended the loop
    EXPECT_EQ(MainWindow, nullptr);
    EXPECT_EQ(HlWindow().windows, 0);
}

}  // namespace
