// The main window: its size and style, its procedure's activation, close,
// paint and display-change handling, and the display-mode services.
#include <string>

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/windows/window.h"
#include "tests/platform/win32/display_test_support.h"

namespace {

// One row gives the Resolution value written to the INI file. It also gives the client size, host
// style, position and outer size the main window must get; ScreenWidth and ScreenHeight must equal
// the client size.
struct WindowCase {
    const char* resolution;   // null: no key
    int clientWidth, clientHeight;
    int style, x, y, outerWidth, outerHeight;
};

// On the host's 1024x768 desktop with frames of 4 and a caption of 19.
const WindowCase kWindowCases[] = {
    {"640x480", 640, 480, HostWindowFramed, 188, 131, 648, 506},
    {"1024x768", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"800x600", 800, 600, HostWindowFramed, 108, 71, 808, 626},
    {"2000x2000", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"MAX", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {nullptr, 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"640x", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"640x480junk", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"0x480", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"-640x480", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"640x480  ", 640, 480, HostWindowFramed, 188, 131, 648, 506},
    // Below 640 x 480 the game cannot lay out its screens: the default.
    {"1x1", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"639x480", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"640x479", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    // Hostile values: numbers too large for any reading (never wrapped:
    // 4294968096 is 800 once wrapped), a capital X, sides past the largest
    // screen, signs and blanks, other number forms.
    {"99999999999999999999x480", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"640x99999999999999999999", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"4294968096x600", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"800x-4294966696", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"640X480", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"16385x480", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"640x16385", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"x", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"max", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"1e3x480", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"0x280x1e0", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"640x480x8", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"640.5x480", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
    {"  800x600", 800, 600, HostWindowFramed, 108, 71, 808, 626},
    {"+800x+600", 800, 600, HostWindowFramed, 108, 71, 808, 626},
    {"16384x16384", 1024, 768, HostWindowPopup, 0, 0, 1025, 769},
};

class MainWindowTest : public DisplayTest {};

TEST_F(MainWindowTest, ResolutionChoosesAFramedOrPopupWindow) {
    // Each case resets the host and re-arms the failure hook before starting. Any malformed value,
    // any side below 640 by 480, and any side too large falls back to the full-desktop popup.
    for (const WindowCase& c : kWindowCases) {
        SCOPED_TRACE(c.resolution ? c.resolution : "(no key)");
        HlReset();
        HlSetFailureHook(FailOnHostExpectation);
        std::vector<std::pair<std::string, std::string>> ini = {{"Window name", "Vantrel Test"}};
        if (c.resolution) ini.push_back({"Resolution", c.resolution});
        Start(ini);
        HlWindowState w = HlWindow();
        EXPECT_EQ(w.windows, 1);
        EXPECT_EQ(w.id, MainWindowHandle);
        EXPECT_EQ(w.shown, HostShowNormal);
        EXPECT_STREQ(w.title, "Vantrel Test");
        EXPECT_EQ(w.spec.clientWidth, c.clientWidth);
        EXPECT_EQ(w.spec.clientHeight, c.clientHeight);
        EXPECT_EQ(w.spec.style, c.style);
        // A framed window is centred on the desktop: for 640x480, (1024 - 648) / 2 = 188 and (768
        // - 506) / 2 = 131; for 800x600, (1024 - 808) / 2 = 108 and (768 - 626) / 2 = 71.
        EXPECT_EQ(w.spec.x, c.x);
        EXPECT_EQ(w.spec.y, c.y);
        // The popup is one pixel wider and taller than the 1024 by 768 desktop, 1025 by 769.
        EXPECT_EQ(w.spec.outerWidth, c.outerWidth);
        EXPECT_EQ(w.spec.outerHeight, c.outerHeight);
        EXPECT_EQ(ScreenWidth, c.clientWidth);
        EXPECT_EQ(ScreenHeight, c.clientHeight);
        // Stop must leave the host with no window before the next case makes another.
        Stop();
        EXPECT_EQ(HlWindow().windows, 0);
    }
}

TEST_F(MainWindowTest, AWindowLargerThanTheDesktopStartsAboveAndLeftOfIt) {
    DesktopWidth = 1024;
    DesktopHeight = 768;
    // Here SetMainWindowSize runs without Start, on a desktop size set by hand. A popup larger
    // than the desktop is still centred, so it hangs over each edge: (1024 - 1200) / 2 = -88 and
    // (768 - 900) / 2 = -66.
    SetMainWindowSize(1200, 900);
    HlWindowState w = HlWindow();
    EXPECT_EQ(w.spec.style, HostWindowPopup);
    EXPECT_EQ(w.spec.x, -88);
    EXPECT_EQ(w.spec.y, -66);
    EXPECT_EQ(w.spec.outerWidth, 1201);
    // Start never ran, so started_ is false and TearDown will not call DiShutdown; the test
    // destroys the window itself.
    HostDestroyWindow(MainWindowHandle);
}

TEST_F(MainWindowTest, RecreatingTheWindowDestroysTheOldOneAfterShowingTheNew) {
    Start({{"Resolution", "640x480"}});
    int first = MainWindowHandle;
    // Resizing makes a window with a new handle while the host still counts one window, so the old
    // one is gone; ScreenWidth follows the new client width.
    SetMainWindowSize(800, 600);
    EXPECT_NE(MainWindowHandle, first);
    EXPECT_EQ(HlWindow().windows, 1);
    EXPECT_EQ(HlWindow().id, MainWindowHandle);
    EXPECT_EQ(ScreenWidth, 800);
}

TEST_F(MainWindowTest, TheTitleIsEmptyWithoutAWindowName) {
    // With no "Window name" key the title is empty, even when other keys are present.
    Start({{"Resolution", "640x480"}, {"Heap size", "2048"}});
    EXPECT_STREQ(HlWindow().title, "");
}

int Suspends = 0, Resumes = 0;
// Each hook counts one call and returns 0 through the comma expression.
int CountSuspend() { return ++Suspends, 0; }
int CountResume() { return ++Resumes, 0; }

TEST_F(MainWindowTest, DeactivatingTwiceSuspendsOnceAndActivatingResumesOnce) {
    Start({{"Resolution", "640x480"}});
    Suspends = Resumes = 0;
    // The hook is registered under id 1 with only the suspend and resume slots filled;
    // SysUnregisterHook(1) removes it at the end.
    SysRegisterHook(1, nullptr, CountSuspend, CountResume, nullptr);
    // Each pair of activation changes is pumped twice so both messages are handled. A count of 1
    // shows that a repeated deactivation or activation changes nothing.
    HlActivate(0);
    HlActivate(0);
    PumpMessages();
    PumpMessages();
    EXPECT_EQ(Suspends, 1);
    HlActivate(1);
    HlActivate(1);
    PumpMessages();
    PumpMessages();
    EXPECT_EQ(Resumes, 1);
    EXPECT_EQ(HlWindow().topmost, -1);   // a framed window keeps its place
    SysUnregisterHook(1);
}

TEST_F(MainWindowTest, AFullScreenWindowGoesTopmostWhenActiveAndDownWhenNot) {
    Start({{"Resolution", "MAX"}});
    HlActivate(1);
    PumpMessages();
    // "MAX" gives the full-desktop popup; topmost records the host's last topmost request, 1 while
    // active and 0 after deactivation.
    EXPECT_EQ(HlWindow().topmost, 1);
    HlActivate(0);
    PumpMessages();
    EXPECT_EQ(HlWindow().topmost, 0);
}

TEST_F(MainWindowTest, MinimisingSuspendsOnceAndActivationWaitsForTheRestore) {
    Start({{"Resolution", "640x480"}});
    Suspends = Resumes = 0;
    SysRegisterHook(1, nullptr, CountSuspend, CountResume, nullptr);
    // Minimising and the deactivation that follows suspend only once between them.
    DiMinimise();
    EXPECT_EQ(HlWindow().shown, HostShowMinimised);
    HlActivate(0);
    HlActivate(1);   // activation while minimised changes nothing
    PumpMessages();
    PumpMessages();
    EXPECT_EQ(Suspends, 1);
    EXPECT_EQ(Resumes, 0);
    HostEvent restore = {};
    restore.type = HostEvRestore;
    // Only after the host's restore event does an activation resume.
    HlPushEvent(restore);
    HlActivate(1);
    PumpMessages();
    PumpMessages();
    EXPECT_EQ(Resumes, 1);
    SysUnregisterHook(1);
}

int AppCloses = 0;
// Counts MsgAppClose and passes every message on to WnDefaultProc.
intptr_t CountAppClose(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgAppClose) ++AppCloses;
    return WnDefaultProc(window, message, p1, p2);
}

TEST_F(MainWindowTest, CloseReachesTheTopLevelWindowsAndKeepsTheMainWindow) {
    Start({{"Resolution", "640x480"}});
    ASSERT_EQ(WnInitialize(), 0);
    // Rect fields run x1, x2, y1, y2, so this is a 100 by 100 window at the origin.
    Rect rect = {0, 99, 0, 99};
    ASSERT_NE(WnCreateTop(&rect, CountAppClose, 0), nullptr);
    AppCloses = 0;
    // After the close request the host still has one window, shown normal again, and the top-level
    // window got MsgAppClose exactly once.
    HostShowWindow(MainWindowHandle, HostShowMinimised);
    HlClose();
    PumpMessages();
    EXPECT_EQ(AppCloses, 1);
    EXPECT_EQ(HlWindow().windows, 1);
    EXPECT_EQ(HlWindow().shown, HostShowNormal);
    WnShutdown();
}

int32_t Takes = 0;
// Through Takes the test decides, pump by pump, whether the application accepts close requests.
const Application HoldingApplication = {.main = nullptr, .takesCloseRequests = [] { return Takes; }};

TEST_F(MainWindowTest, ACloseBeforeTheApplicationTakesOneIsHeldAndDeliveredOnce) {
    Start({{"Resolution", "640x480"}});
    ASSERT_EQ(WnInitialize(), 0);
    Rect rect = {0, 99, 0, 99};
    ASSERT_NE(WnCreateTop(&rect, CountAppClose, 0), nullptr);
    const Application* previous = AppGetApplication();
    AppSetApplication(&HoldingApplication);
    // PlatformState 1 is the running state in which a close is held. Both it and the application
    // are shared globals, so the test puts them back at the end.
    PlatformState = 1;
    AppCloses = 0;
    Takes = 0;

    HlClose();
    PumpMessages();
    PumpMessages();
    EXPECT_EQ(AppCloses, 0) << "held while the application takes none";
    // DiDeliverHeldClose returns 0 while the application takes no close request.
    EXPECT_EQ(DiDeliverHeldClose(), 0);
    HlClose();   // a second request while one is held is the same request
    PumpMessages();

    // No new host request is needed once Takes becomes 1: the next pump delivers the held close.
    Takes = 1;
    PumpMessages();
    EXPECT_EQ(AppCloses, 1) << "delivered on the first step that can";
    PumpMessages();
    EXPECT_EQ(AppCloses, 1) << "and only once";
    HlClose();
    PumpMessages();
    EXPECT_EQ(AppCloses, 2) << "later requests go through at once";

    PlatformState = 0;
    AppSetApplication(previous);
    WnShutdown();
}

TEST_F(MainWindowTest, ACloseDuringShutdownIsDroppedAndAsksNothing) {
    Start({{"Resolution", "640x480"}});
    ASSERT_EQ(WnInitialize(), 0);
    Rect rect = {0, 99, 0, 99};
    ASSERT_NE(WnCreateTop(&rect, CountAppClose, 0), nullptr);
    const Application* previous = AppGetApplication();
    AppSetApplication(&HoldingApplication);
    AppCloses = 0;

    // Held during the run, then shutdown begins: the held one is dropped.
    PlatformState = 1;
    Takes = 0;
    HlClose();
    PumpMessages();
    // PlatformState 2 marks shutdown. The held close is dropped even though the application now
    // takes requests.
    PlatformState = 2;
    Takes = 1;
    PumpMessages();
    EXPECT_EQ(AppCloses, 0);
    // One that arrives during shutdown is not held either.
    Takes = 0;
    HlClose();
    PumpMessages();
    // Back in the running state with Takes at 1, still nothing arrives, so the close made during
    // shutdown was never held. HlBoxCount of 0 shows no message box was raised.
    PlatformState = 1;
    Takes = 1;
    PumpMessages();
    EXPECT_EQ(AppCloses, 0);
    EXPECT_EQ(HlBoxCount(), 0);

    PlatformState = 0;
    AppSetApplication(previous);
    WnShutdown();
}

// The last rectangle handed to the paint hook and the number of calls.
Rect Painted;
int Paints = 0;
void RecordPaint(const Rect* rect) {
    Painted = *rect;
    ++Paints;
}

TEST_F(MainWindowTest, PaintCallsTheHookWithTheRectangle) {
    Start({{"Resolution", "640x480"}});
    Paints = 0;
    // DiSetPaintHook returns the hook it replaces: none at first, and RecordPaint when it is
    // cleared at the end.
    EXPECT_EQ(DiSetPaintHook(RecordPaint), nullptr);
    HostEvent paint = {};
    paint.type = HostEvPaint;
    // The event's x, y, x2 and y2 arrive as the rectangle's x1, y1, x2 and y2.
    paint.x = 5;
    paint.y = 6;
    paint.x2 = 70;
    paint.y2 = 80;
    HlPushEvent(paint);
    PumpMessages();
    EXPECT_EQ(Paints, 1);
    EXPECT_EQ(Painted.x1, 5);
    EXPECT_EQ(Painted.x2, 70);
    EXPECT_EQ(Painted.y1, 6);
    EXPECT_EQ(Painted.y2, 80);
    EXPECT_EQ(DiSetPaintHook(nullptr), RecordPaint);
}

int32_t NoticeWidth = 0, NoticeHeight = 0;
// MsgScreenSize carries the width in p1 and the height in p2.
intptr_t RecordScreenSize(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgScreenSize) {
        NoticeWidth = int32_t(p1);
        NoticeHeight = int32_t(p2);
    }
    return WnDefaultProc(window, message, p1, p2);
}

TEST_F(MainWindowTest, ADisplayChangeRecreatesTheWindow) {
    // Only these modes are offered; any other size except 0 by 0 is refused.
    HostDisplayMode modes[] = {{800, 600, 8}, {1280, 1024, 8}, {1024, 768, 8}};
    HlSetModes(modes, 3);
    Start({{"Resolution", "640x480"}});
    ASSERT_EQ(WnInitialize(), 0);
    Rect rect = {0, 99, 0, 99};
    ASSERT_NE(WnCreateTop(&rect, RecordScreenSize, 0), nullptr);

    // Smaller than at start: the window follows the new desktop.
    EXPECT_EQ(DiSetDisplayMode(800, 600), 1);
    // DesktopWidth changes at once. ScreenWidth, the window and the notice change only when the
    // pump handles the display change.
    EXPECT_EQ(DesktopWidth, 800);
    PumpMessages();
    EXPECT_EQ(ScreenWidth, 800);
    EXPECT_EQ(ScreenHeight, 600);
    EXPECT_EQ(HlWindow().spec.style, HostWindowPopup);
    EXPECT_EQ(NoticeWidth, 800);
    EXPECT_EQ(NoticeHeight, 600);

    // Wider than at start: the window keeps the game screen's size.
    EXPECT_EQ(DiSetDisplayMode(1280, 1024), 1);
    PumpMessages();
    EXPECT_EQ(ScreenWidth, 800);
    // An 800 by 600 screen fits inside 1280 by 1024 with room for a frame, so the window is framed
    // again.
    EXPECT_EQ(HlWindow().spec.style, HostWindowFramed);
    EXPECT_EQ(HlWindow().windows, 1);
    // The notice carries the game screen's size, not the new desktop's, so
    // the desktop window keeps covering the game screen and no more.
    EXPECT_EQ(NoticeWidth, 800);
    EXPECT_EQ(NoticeHeight, 600);
    // Rect bounds are inclusive, hence the + 1.
    EXPECT_EQ(DesktopWindow->rect.x2 - DesktopWindow->rect.x1 + 1, 800);
    EXPECT_EQ(DesktopWindow->rect.y2 - DesktopWindow->rect.y1 + 1, 600);

    EXPECT_EQ(DiSetDisplayMode(640, 400), 0);   // not offered
    // 0 by 0 returns to the desktop mode in force at start, 1024 by 768, and reports success.
    EXPECT_EQ(DiSetDisplayMode(0, 0), 1);
    EXPECT_EQ(DesktopWidth, 1024);
    EXPECT_EQ(DesktopHeight, 768);
    WnShutdown();
}

TEST_F(MainWindowTest, DisplayModeListTakesTheFirstTwentyAtTheCurrentDepth) {
    HostDisplayMode modes[30];
    // Modes with i divisible by 3 are 16 bits deep and the rest are 8.
    for (int i = 0; i < 30; ++i) modes[i] = {640 + i, 480 + i, i % 3 == 0 ? 16 : 8};
    HlSetModes(modes, 30);
    uint32_t* list = DiListDisplayModes();
    std::vector<uint32_t> expected;
    for (int i = 0; i < 20; ++i) {
        // Only the first 20 host modes are read; the 13 among them at depth 8 are kept. Each is
        // packed with the height in the high 16 bits and the width in the low 16 bits: mode 1
        // gives 481 << 16 | 641.
        if (i % 3 != 0) expected.push_back(uint32_t(480 + i) << 16 | uint32_t(640 + i));
    }
    // list[0] holds the count and the packed modes start at list[1].
    ASSERT_EQ(list[0], expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list[1 + i], expected[i]);
}

}  // namespace
