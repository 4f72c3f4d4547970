// The help balloon: kept within the main window, modal while shown, closed
// by a click on it, a right click, Escape, a lost capture or an
// announcement's deadline, with everything it turned off put back; and the
// end of an announcement when it closes.
#include "platform/input/mouse.h"
#include "shell/announcements/announcement_state.h"
#include "shell/balloon/balloon.h"
#include "tests/shell/shell_test_support.h"

namespace {

using namespace shelltest;

class BalloonTest : public ShellTest {
protected:
    static void Send(int32_t message, intptr_t p1, intptr_t p2 = 0) {
        WnSendMessage(Balloon.window, Balloon.window, message, p1, p2);
    }
    static bool Shown() { return WnIsVisible(Balloon.window) != 0; }
    static void Help(int32_t x, int32_t y) { ShowBalloon(x, y, BalloonHelpWidth, "This button does things.", 1, 1); }
};

TEST_F(BalloonTest, ItStaysWithinTheMainWindow) {
    const Rect& main = MainWindow->rect;
    const struct {
        int32_t x, y, maxWidth;
    } places[] = {{600, 470, 120}, {-50, -80, 120}, {100, 100, 120}, {639, 0, 1000}, {0, 479, 1000}};
    for (const auto& p : places) {
        ShowBalloon(p.x, p.y, p.maxWidth, "A help text long enough to take more than one line of the balloon.", 1, 0);
        const Rect& r = Balloon.placed;
        EXPECT_GE(r.x1, 0) << p.x << "," << p.y;
        EXPECT_GE(r.y1, 0) << p.x << "," << p.y;
        EXPECT_LE(r.x2, main.x2) << p.x << "," << p.y;
        EXPECT_LE(r.y2, main.y2) << p.x << "," << p.y;
        // Never wider or higher than the body it shows.
        EXPECT_LT(r.x2 - r.x1, Balloon.body->width);
        EXPECT_LT(r.y2 - r.y1, Balloon.body->height);
        EXPECT_EQ(Balloon.window->rect.x1, r.x1);
        EXPECT_EQ(Balloon.window->rect.y2, r.y2);
        if (p.x == 100) {
            EXPECT_EQ(r.x1, 100);
            EXPECT_EQ(r.x2 - r.x1, 2 * Balloon.right->width + 120 + 7);
        }
    }
    Send(MsgRButtonUp, 0, 0);
    EXPECT_FALSE(Shown());
}

TEST_F(BalloonTest, EachWayOfClosingPutsBackWhatItTookAway) {
    Command(CmdAutoScroll);
    ASSERT_TRUE(MenuChecked(CmdAutoScroll));
    Rect r = {300, 399, 300, 399};
    Window* holder = WnCreate(MainWindow, &r, WnDefaultProc, 0, 0);
    const struct {
        const char* how;
        void (*close)();
    } ways[] = {
        {"a left release on it", [] { Send(MsgLButtonUp, 5, 5); }},
        {"a right release anywhere", [] { Send(MsgRButtonUp, -300, 900); }},
        {"Escape", [] { Send(MsgKeyUp, 27); }},
        {"the capture taken away", [] { WnSetCapture(MainWindow); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        WnSetCapture(holder);
        Help(100, 100);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(ModalBusy, 1);
        EXPECT_EQ(WnGetCapture(), Balloon.window);
        EXPECT_FALSE(MenuChecked(CmdAutoScroll));
        EXPECT_EQ(Balloon.cursorHidden, 1);
        // A left release outside a help balloon does not close it.
        Send(MsgLButtonUp, -10, 5);
        ASSERT_TRUE(Shown());
        way.close();
        EXPECT_FALSE(Shown());
        EXPECT_EQ(ModalBusy, 0);
        EXPECT_TRUE(MenuChecked(CmdAutoScroll));
        EXPECT_EQ(Balloon.cursorHidden, 0);
        if (std::string(way.how) != "the capture taken away") {
            EXPECT_EQ(WnGetCapture(), holder);
        }
        WnReleaseCapture();
    }
}

TEST_F(BalloonTest, AReplacedBalloonKeepsTheAutoScrollStateAndIgnoresTheHeldButtonsRelease) {
    Command(CmdAutoScroll);
    Help(100, 100);
    HlMouseDown(2, 150, 150);
    PumpMessages();
    ASSERT_TRUE(MsGetButtons() & 2);
    Help(200, 200);   // replaced while the right button is down
    Send(MsgRButtonUp, 10, 10);
    EXPECT_TRUE(Shown()) << "the release of the held button is ignored once";
    Send(MsgRButtonUp, 10, 10);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(MenuChecked(CmdAutoScroll)) << "the state before the first balloon comes back";
}

TEST_F(BalloonTest, AHeldLeftButtonAsksForNothingAfterTheFirstBalloon) {
    HlMouseDown(1, 150, 150);
    PumpMessages();
    Help(100, 100);   // the first balloon since an announcement began shows
    EXPECT_TRUE(Shown());
    Send(MsgRButtonUp, 0, 0);
    Help(100, 100);
    EXPECT_FALSE(Shown());
    Balloon.shownSinceAnnouncement = 0;   // what an announcement's start does
    Help(100, 100);
    EXPECT_TRUE(Shown());
    Send(MsgRButtonUp, 0, 0);
}

intptr_t AnnouncementProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    return WnDefaultProc(window, message, p1, p2);
}

TEST_F(BalloonTest, AnAnnouncementsDeadlineClosesItAndPutsTheGameBack) {
    // An announcement as the announcement code leaves it: its procedure on
    // the main window, the scroll bars and menu hidden, two game windows
    // hidden (one of them collapsed), a deadline.
    Rect r = {200, 399, 100, 299};
    Window* graphs = WnCreate(MainWindow, &r, WnDefaultProc, 0x800000, 0);
    Window* maps = WnCreate(MainWindow, &r, WnDefaultProc, 0, 0);
    ASSERT_NE(graphs, nullptr);
    WindowTable[GwGraphview] = {WtHidden | WtCollapsed, graphs, 0, 0};
    WindowTable[GwMapview] = {WtHidden, maps, 0, 0};
    AnnouncementSavedProc = WnSetProc(MainWindow, AnnouncementProc);
    AnnouncementScrollBarsShown = 1;
    WnShowScrollBars(MainWindow, 3, 0);
    AnnouncementInProgress = 1;
    ShowBalloon(100, 100, 300, "THE UGLINESS ENGINE\n\nClick here to continue...", 0, 0);
    AnnouncementActive = 1;
    AnnouncementDeadline = HlTime() + 120000;
    AnnouncementMusic = 65629;
    // While it holds, a right release does nothing.
    Send(MsgRButtonUp, 0, 0);
    EXPECT_TRUE(Shown());
    HlAdvance(60000);
    PumpMessages();
    EXPECT_TRUE(Shown());
    HlAdvance(60000);
    PumpMessages();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(AnnouncementActive, 0);
    EXPECT_EQ(AnnouncementInProgress, 0u);
    EXPECT_EQ(AnnouncementDismissed, 1u);
    EXPECT_EQ(AnnouncementDeadline, 0u);
    EXPECT_EQ(AnnouncementMusic, 0u);
    EXPECT_EQ(MainWindow->procedure, &MainWindowProc);
    EXPECT_EQ(ModalBusy, 0);
    EXPECT_TRUE(WnIsVisible(MainWindow->verticalScrollBar));
    EXPECT_TRUE(WnIsVisible(graphs));
    EXPECT_TRUE(WnIsMinimised(graphs));
    EXPECT_TRUE(WnIsVisible(maps));
    EXPECT_FALSE(WnIsMinimised(maps));
    EXPECT_EQ(WindowTable[GwGraphview].flags, 0u);
    EXPECT_EQ(WindowTable[GwMapview].flags, 0u);
    EXPECT_GE(Rec().stoppedSpeech, 1);
}

}  // namespace
