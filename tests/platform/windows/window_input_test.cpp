// The input service, driven by the headless host's injected events and the
// real pump: double clicks, hover, capture, activation before a press, the
// autopilot's gate, keys, enter and leave, dragging.
#include <string>
#include <vector>

#include "platform/input/mouse.h"
#include "tests/platform/windows/window_test_support.h"

namespace {

using namespace wintest;

std::string Ptr(Window* w) { return std::to_string(reinterpret_cast<intptr_t>(w)); }

class WindowInputTest : public WindowTest {
protected:
    // Lets the clock run in steps, pumping after each.
    void Wait(uint32_t ms) {
        for (uint32_t passed = 0; passed < ms; passed += 50) {
            HlAdvance(50);
            PumpMessages();
        }
    }
    void Click(int button, int x, int y) {
        HlClick(button, x, y);
        Settle();
    }
};

struct Release {
    int button, x, y;
    uint32_t afterMs;   // clock advance before this click
};

struct DoubleClickCase {
    const char* what;
    std::vector<Release> clicks;
    std::vector<int32_t> expected;   // up and double-click messages, in order
};

const DoubleClickCase kDoubleClickCases[] = {
    {"400 ms apart within 3 pixels", {{1, 150, 150, 0}, {1, 153, 147, 400}}, {12, 43, 12}},
    {"600 ms apart", {{1, 150, 150, 0}, {1, 150, 150, 600}}, {12, 12}},
    {"4 pixels apart", {{1, 150, 150, 0}, {1, 154, 150, 400}}, {12, 12}},
    {"the right button in between", {{1, 150, 150, 0}, {2, 150, 150, 100}, {1, 150, 150, 100}}, {12, 13, 12}},
    {"right button", {{2, 150, 150, 0}, {2, 151, 151, 300}}, {13, 44, 13}},
    {"middle button at 499 ms", {{4, 150, 150, 0}, {4, 150, 150, 499}}, {14, 45, 14}},
    {"exactly 500 ms", {{1, 150, 150, 0}, {1, 150, 150, 500}}, {12, 12}},
    {"a third quick release doubles again", {{1, 150, 150, 0}, {1, 150, 150, 200}, {1, 150, 150, 200}},
     {12, 43, 12, 43, 12}},
};

TEST_F(WindowInputTest, DoubleClicksComeBeforeTheSecondRelease) {
    Window* w = Make("W", nullptr, Rect{100, 299, 100, 299}, 40);
    for (const DoubleClickCase& c : kDoubleClickCases) {
        SCOPED_TRACE(c.what);
        Wait(1000);   // nothing left of the previous case
        Log().clear();
        for (const Release& r : c.clicks) {
            if (r.afterMs) HlAdvance(r.afterMs);
            Click(r.button, r.x, r.y);
        }
        std::vector<int32_t> got;
        for (const Logged& l : Log()) {
            if ((l.message >= 12 && l.message <= 14) || (l.message >= 43 && l.message <= 45)) got.push_back(l.message);
        }
        EXPECT_EQ(got, c.expected);
        // Window coordinates, the double click at the second release's point.
        for (const Logged& l : Log()) {
            if (l.message >= 43 && l.message <= 45) {
                EXPECT_EQ(l.window, w);
                EXPECT_EQ(l.p1, c.clicks[1].x - 100);
                EXPECT_EQ(l.p2, c.clicks[1].y - 100);
            }
        }
    }
}

struct HoverStep {
    int x, y;         // pointer position for this step
    uint32_t waitMs;  // then the clock runs this long
    int press;        // 1: a left click before waiting
};

struct HoverCase {
    const char* what;
    std::vector<HoverStep> steps;
    std::vector<std::string> expected;   // MsgHover in window coordinates
};

const HoverCase kHoverCases[] = {
    {"resting 1.6 s gives one hover", {{150, 150, 1600, 0}, {150, 150, 3000, 0}}, {"W:41:50:50"}},
    {"resting 1.4 s gives none", {{150, 150, 1400, 0}}, {}},
    {"a 1-pixel move keeps the wait", {{150, 150, 1000, 0}, {151, 149, 600, 0}}, {"W:41:50:50"}},
    {"a 2-pixel move starts it again", {{150, 150, 1000, 0}, {152, 150, 600, 0}}, {}},
    {"the new wait ends 1.5 s after the move", {{150, 150, 1000, 0}, {150, 152, 1600, 0}}, {"W:41:50:52"}},
    {"a press while waiting ends the wait without a hover", {{150, 150, 500, 1}, {150, 150, 3000, 0}}, {}},
};

TEST_F(WindowInputTest, HoverFollowsTheRestingPointer) {
    Window* w = Make("W", nullptr, Rect{100, 299, 100, 299}, 40);
    for (const HoverCase& c : kHoverCases) {
        SCOPED_TRACE(c.what);
        HlMouseMove(400, 400);   // away from the window, so each case starts a wait
        Settle();
        Log().clear();
        for (const HoverStep& s : c.steps) {
            HlMouseMove(s.x, s.y);
            PumpMessages();
            if (s.press) Click(1, s.x, s.y);
            Wait(s.waitMs);
        }
        EXPECT_EQ(Sent({MsgHover}), c.expected);
    }
    (void)w;
}

TEST_F(WindowInputTest, ACaptureTakesEveryPressInItsOwnCoordinates) {
    Window* other = Make("B", nullptr, Rect{0, 639, 0, 479}, 40);
    Window* capture = Make("C", nullptr, Rect{200, 299, 200, 299}, 41);
    Window* child = Make("c", capture, Rect{0, 49, 0, 49}, 42);
    EXPECT_EQ(WnSetCapture(capture), nullptr);
    EXPECT_EQ(WnGetCapture(), capture);
    Click(1, 150, 160);
    EXPECT_EQ(Sent({MsgLButtonDown, MsgLButtonUp}),
              (std::vector<std::string>{"C:9:-50:-40", "C:12:-50:-40"}));
    EXPECT_EQ(CountOf(other, MsgLButtonDown), 0);

    // Its children are hit only with WfCaptureChildren.
    Log().clear();
    Click(1, 210, 210);
    EXPECT_EQ(Sent({MsgLButtonDown}), (std::vector<std::string>{"C:9:10:10"}));
    capture->flags |= WfCaptureChildren;
    Log().clear();
    Click(1, 210, 210);
    Click(1, 150, 160);
    EXPECT_EQ(Sent({MsgLButtonDown}), (std::vector<std::string>{"c:9:10:10", "C:9:-50:-40"}));

    // A new capture tells the previous holder.
    Log().clear();
    EXPECT_EQ(WnSetCapture(child), capture);
    EXPECT_EQ(Sent({MsgCaptureLost}), (std::vector<std::string>{"C:71:" + Ptr(child) + ":0"}));
    WnReleaseCapture();
    EXPECT_EQ(WnGetCapture(), nullptr);
    Log().clear();
    Click(1, 150, 160);
    EXPECT_EQ(Sent({MsgLButtonDown}), (std::vector<std::string>{"B:9:150:160"}));
}

TEST_F(WindowInputTest, AHoldingParentKeepsTheCapturedMouseInside) {
    Window* parent = Make("P", nullptr, Rect{100, 299, 100, 299}, 40, WfHoldMouse);
    Window* child = Make("c", parent, Rect{10, 59, 10, 59}, 41);
    WnSetCapture(child);
    HlMouseMove(50, 40);
    Settle();
    // Held at the parent's client rectangle: screen (100, 100) = child (-10, -10).
    EXPECT_EQ(Sent({MsgMouseMove}).back(), "c:8:-10:-10");
    WnReleaseCapture();
    HlMouseMove(50, 41);
    Settle();
    int32_t x = 0, y = 0;
    MsGetState(&x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 41);
}

TEST_F(WindowInputTest, APressOnAnotherWindowActivatesItFirst) {
    Window* a = Make("A", nullptr, Rect{0, 199, 0, 199}, 40);
    Window* b = Make("B", nullptr, Rect{100, 299, 100, 299}, 41);
    Click(1, 10, 10);
    EXPECT_EQ(WnGetFocus(), a);

    Log().clear();
    HlMouseMove(250, 250);
    Settle();
    Log().clear();
    WnPostEvent(a, a, MsgButtonClicked, 5, 0);   // emptied by the activation
    HlMouseDown(1, 250, 250);
    Settle();
    EXPECT_EQ(Sent({MsgActivate, MsgLButtonDown, MsgButtonClicked}),
              (std::vector<std::string>{"B:6:1:0", "A:6:0:" + Ptr(b), "B:9:150:150"}));
    EXPECT_EQ(WnGetFocus(), b);
    EXPECT_EQ(Order(DesktopWindow), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(HlPixel(150, 150), 41);   // raised and repainted
    HlMouseUp(1, 250, 250);
    Settle();
    EXPECT_EQ(CountOf(b, MsgLButtonUp), 1);   // the buttons already down were not made up again

    // A press on the focus window activates nothing.
    Log().clear();
    Click(1, 250, 250);
    EXPECT_EQ(CountOf(b, MsgActivate), 0);

    // A window that takes no focus is raised on every press but never focused;
    // one that is not raised keeps its place.
    Window* panel = Make("N", nullptr, Rect{400, 499, 400, 479}, 42, WfNoFocus | WfPinned);
    Window* flat = Make("F", nullptr, Rect{500, 599, 0, 99}, 43, WfNotRaised);
    Log().clear();
    Click(1, 450, 450);
    Click(1, 450, 450);
    EXPECT_EQ(CountOf(panel, MsgActivate), 2);
    EXPECT_EQ(WnGetFocus(), b);
    Click(1, 550, 50);
    EXPECT_EQ(WnGetFocus(), flat);
    EXPECT_EQ(Order(DesktopWindow).back(), "F");
}

const Application* SavedApplication = nullptr;
std::vector<int> AutopilotCalls;
// As the game's switch does when it stops: input back, queues emptied.
void RecordAutopilot(int32_t on) {
    AutopilotCalls.push_back(on);
    InputEnabled = 1;
    WnFlushInput();
}
const Application AutopilotGame = {nullptr, RecordAutopilot};
const Application PlainGame = {nullptr};

TEST_F(WindowInputTest, WhileTheAutopilotDrivesOnlyItsGateKeysPass) {
    SavedApplication = AppGetApplication();
    AppSetApplication(&AutopilotGame);
    AutopilotCalls.clear();
    Window* w = Make("W", nullptr, Rect{0, 639, 0, 479}, 40);
    WnSetFocus(w);
    InputEnabled = 0;

    HlType("a.b");
    HlMouseMove(300, 300);
    Settle();
    EXPECT_EQ(Sent({MsgChar, MsgKeyDown, MsgKeyUp, MsgMouseMove}), (std::vector<std::string>{"W:30:46:0"}));
    EXPECT_TRUE(AutopilotCalls.empty());

    WnPostEvent(w, w, MsgButtonClicked, 7, 0);   // posted events still arrive
    PumpMessages();
    EXPECT_EQ(CountOf(w, MsgButtonClicked), 1);

    HlMouseDown(1, 300, 300);
    Settle();
    EXPECT_EQ(AutopilotCalls, (std::vector<int>{0}));
    EXPECT_EQ(InputEnabled, 1);
    EXPECT_EQ(CountOf(w, MsgLButtonDown), 0);   // the press that stopped it is not made up
    HlMouseUp(1, 300, 300);
    Settle();
    EXPECT_EQ(CountOf(w, MsgLButtonUp), 1);

    InputEnabled = 0;
    HlPressKey(VkEscape);
    Settle();
    EXPECT_EQ(AutopilotCalls, (std::vector<int>{0, 0}));
    EXPECT_EQ(CountOf(w, MsgChar), 1);

    // Without the application's hook the window manager gives input back itself.
    AppSetApplication(&PlainGame);
    InputEnabled = 0;
    HlMouseDown(1, 300, 300);
    Settle();
    EXPECT_EQ(InputEnabled, 1);
    HlMouseUp(1, 300, 300);
    Settle();
    HlClick(1, 310, 300);
    Settle();
    EXPECT_EQ(CountOf(w, MsgLButtonDown), 1);
    AppSetApplication(SavedApplication);
}

TEST_F(WindowInputTest, KeysGoToTheFocusWindowOnePerStep) {
    Window* w = Make("W", nullptr, Rect{0, 99, 0, 99}, 40);
    WnSetFocus(w);
    HlKeyDown(VkShift);
    PumpMessages();
    PumpMessages();
    EXPECT_EQ(ShiftHeld, 1);
    HlPressKey('A');
    HlKeyUp(VkShift);
    HlChar(200);
    Settle();
    EXPECT_EQ(ShiftHeld, 0);
    EXPECT_EQ(Sent({MsgChar, MsgKeyDown, MsgKeyUp}),
              (std::vector<std::string>{"W:31:16:16", "W:31:65:65", "W:30:65:0", "W:32:65:65", "W:32:16:16",
                                        "W:30:-56:0"}));
}

// A key's release acts in the window that took its press, and only while
// that window still has the focus; otherwise nowhere. The typed character
// that moves the focus (as a dialog's 'q' shows the menu again) never has
// its release act a second time in the window it moved to, nor does the
// key's auto-repeat make the stroke the new window's; a focus change empties
// the queue, and a key held through it belongs nowhere.
Window* FocusOnQ = nullptr;   // where a typed 'q' moves the focus

intptr_t MovesFocusOnQ(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    Log().push_back(Logged{window, message, p1, p2});
    if (message == MsgChar && p1 == 'q' && FocusOnQ) WnActivate(FocusOnQ);
    return WnDefaultProc(window, message, p1, p2);
}

struct ReleaseCase {
    const char* what;
    void (*act)(Window* a, Window* b);       // what happens between the press and the release
    int releasesInA, releasesInB;
};

const ReleaseCase kReleaseCases[] = {
    {"press and release in one window", [](Window*, Window*) {}, 1, 0},
    {"the press's character moves the focus",
     [](Window*, Window*) {
         HlChar('q');
     },
     0, 0},
    {"the focus moves by a click in between",
     [](Window*, Window*) {
         HlClick(1, 150, 50);
     },
     0, 0},
    {"the key held on while the focus moves: its auto-repeat reaches the other window",
     [](Window*, Window*) {
         HlChar('q');
         HlKeyDown('Q');
         HlKeyDown('Q');
     },
     0, 0},
    {"the focus goes away and comes back", [](Window* a, Window* b) {
         WnActivate(b);
         WnActivate(a);
     },
     0, 0},
};

TEST_F(WindowInputTest, AKeysReleaseActsOnlyInTheWindowThatTookItsPress) {
    Rect ra = {0, 99, 0, 99}, rb = {100, 199, 0, 99};
    Window* a = WnCreate(nullptr, &ra, MovesFocusOnQ, 0, 0);
    ASSERT_NE(a, nullptr);
    Names()[a] = "A";
    WnShow(a, 1);
    Window* b = Make("B", nullptr, rb, 41);
    FocusOnQ = b;
    for (const ReleaseCase& c : kReleaseCases) {
        SCOPED_TRACE(c.what);
        WnActivate(a);
        Settle();
        Log().clear();
        HlKeyDown('Q');
        Settle();   // the press is taken before anything else happens
        ASSERT_EQ(CountOf(a, MsgKeyDown), 1);
        c.act(a, b);
        Settle();
        HlKeyUp('Q');
        Settle();
        EXPECT_EQ(CountOf(a, MsgKeyUp), c.releasesInA);
        EXPECT_EQ(CountOf(b, MsgKeyUp), c.releasesInB);
    }

    // Tapped at once, the key's release is emptied from the queue with the
    // focus change; the next stroke in the new window acts there.
    WnActivate(a);
    Settle();
    Log().clear();
    HlPressKey('Q');
    Settle();
    EXPECT_EQ(FocusWindow, b);
    EXPECT_EQ(CountOf(b, MsgKeyUp), 0);
    HlKeyDown('Q');
    Settle();
    HlKeyUp('Q');
    Settle();
    EXPECT_EQ(CountOf(b, MsgKeyUp), 1);
    FocusOnQ = nullptr;

    // A release whose press was never taken acts nowhere; auto-repeat's
    // presses end in one release, in the window that took the last press.
    WnActivate(b);
    Settle();
    Log().clear();
    HlKeyUp('Z');
    Settle();
    EXPECT_EQ(CountOf(b, MsgKeyUp), 0);
    HlKeyDown('R');
    HlKeyDown('R');
    HlKeyDown('R');
    HlKeyUp('R');
    Settle();
    EXPECT_EQ(CountOf(b, MsgKeyDown), 3);
    EXPECT_EQ(CountOf(b, MsgKeyUp), 1);

    // A window destroyed while its key is held takes nothing with it: the
    // window made next, which may take its place, hears no release.
    HlKeyDown('D');
    Settle();
    WnDestroy(b);
    Window* c = Make("C", nullptr, rb, 42);
    WnActivate(c);
    Settle();
    Log().clear();
    HlKeyUp('D');
    Settle();
    EXPECT_EQ(CountOf(c, MsgKeyUp), 0);
    WnDestroy(a);
}

TEST_F(WindowInputTest, ThePointerEntersOneWindowAndLeavesTheOther) {
    Window* a = Make("A", nullptr, Rect{0, 99, 0, 99}, 40);
    Window* b = Make("B", nullptr, Rect{100, 199, 0, 99}, 41);
    HlMouseMove(50, 50);
    Settle();
    Log().clear();
    HlMouseMove(150, 50);
    Settle();
    EXPECT_EQ(Sent({MsgMouseEnterLeave, MsgMouseMove}),
              (std::vector<std::string>{"B:64:1:" + Ptr(a), "A:64:0:" + Ptr(b), "B:8:50:50"}));
    // No move is delivered while the pointer stays put.
    Log().clear();
    Pump(5);
    EXPECT_EQ(CountOf(b, MsgMouseMove), 0);
}

TEST_F(WindowInputTest, ADraggedWindowFollowsThePointer) {
    Window* w = Make("W", nullptr, Rect{100, 199, 100, 199}, 40, WfDragged);
    Make("B", nullptr, Rect{0, 639, 0, 479}, 30);
    HlMouseMove(110, 110);
    HlMouseDown(1, 110, 110);
    Settle();
    EXPECT_EQ(WnGetCapture(), w);
    HlMouseMove(130, 120);
    Settle();
    HlMouseMove(150, 130);
    Settle();
    HlMouseUp(1, 150, 130);
    Settle();
    EXPECT_EQ(WnGetCapture(), nullptr);
    EXPECT_EQ(w->rect.x1, 140);
    EXPECT_EQ(w->rect.y1, 120);
    EXPECT_EQ(w->rect.x2, 239);
    EXPECT_EQ(HlPixel(235, 215), 40);
    EXPECT_EQ(HlPixel(105, 105), 30);   // where it was, the window below shows again
}

TEST_F(WindowInputTest, ACollapsedStripHearsNoMovesOrHovers) {
    Window* parent = Make("P", nullptr, Rect{0, 639, 0, 479}, 30);
    Window* w = Make("W", parent, Rect{100, 219, 100, 179}, 40, WfCollapsible);
    WnSetMinimised(w, 1);
    Log().clear();
    HlMouseMove(5, 5);
    Settle();
    Wait(2000);
    EXPECT_EQ(CountOf(w, MsgMouseEnterLeave), 1);
    EXPECT_EQ(CountOf(w, MsgMouseMove), 0);
    EXPECT_EQ(CountOf(w, MsgHover), 0);
    Click(1, 5, 5);
    EXPECT_EQ(CountOf(w, MsgLButtonDown), 1);
}

}  // namespace
