// A quick click whose press and release both reach the mouse queue before the
// input service runs (a file read takes a host event between two pump steps,
// as FiRead does): the press that activates its window empties the queues,
// and the window still gets the release, once.
#include <string>
#include <vector>

#include "platform/input/mouse.h"
#include "tests/platform/windows/window_test_support.h"

namespace {

using namespace wintest;

struct QuickClickCase {
    const char* what;
    bool onFocusWindow;      // else on a window that the press activates
    bool takenTogether;      // press and release both taken in before the service
};

const QuickClickCase kQuickClicks[] = {
    {"press and release taken in together, the window activated by the press", false, true},
    {"press and release taken in together, on the focus window", true, true},
    {"press and release a pump step apart, the window activated by the press", false, false},
};

class WindowQuickClickTest : public WindowTest {};

TEST_F(WindowQuickClickTest, AQuickClickKeepsItsReleaseWhenThePressActivatesTheWindow) {
    Window* a = Make("A", nullptr, Rect{0, 199, 0, 199}, 40);
    Window* b = Make("B", nullptr, Rect{300, 499, 100, 299}, 41);
    for (const QuickClickCase& c : kQuickClicks) {
        SCOPED_TRACE(c.what);
        // B has the keys; the click is on B, or on A, which it activates.
        Window* target = c.onFocusWindow ? b : a;
        WnSetFocus(b);
        const int x = c.onFocusWindow ? 400 : 100, y = c.onFocusWindow ? 200 : 100;
        HlMouseMove(x, y);
        Settle();
        Log().clear();
        HlMouseDown(1, x, y);
        HlMouseUp(1, x, y);
        if (c.takenTogether) {
            // A read of the file services between two pump steps takes the
            // waiting host events, one per read.
            ASSERT_EQ(DiDispatchOneEvent(), 1);
            ASSERT_EQ(DiDispatchOneEvent(), 1);
        }
        Settle();
        EXPECT_EQ(CountOf(target, MsgLButtonDown), 1);
        EXPECT_EQ(CountOf(target, MsgLButtonUp), 1) << "the release was lost";
        EXPECT_EQ(CountOf(target, MsgActivate), c.onFocusWindow ? 0 : 1);
        EXPECT_EQ(WnGetFocus(), target);
        EXPECT_EQ(MsGetButtons(), 0u);
        // Nothing more comes: the release is not made up a second time.
        Log().clear();
        Pump(5);
        EXPECT_EQ(CountOf(target, MsgLButtonUp), 0);
        EXPECT_EQ(CountOf(target, MsgLButtonDown), 0);
    }
}

// A button held across the activation is not pressed again, and its later
// release comes once (the activation's emptying of the queues as before).
TEST_F(WindowQuickClickTest, AButtonHeldAcrossTheActivationIsReleasedOnce) {
    Window* a = Make("A", nullptr, Rect{0, 199, 0, 199}, 40);
    Make("B", nullptr, Rect{300, 499, 100, 299}, 41);
    HlMouseMove(100, 100);
    Settle();
    Log().clear();
    HlMouseDown(1, 100, 100);
    Settle();
    EXPECT_EQ(CountOf(a, MsgActivate), 1);
    EXPECT_EQ(CountOf(a, MsgLButtonDown), 1);
    EXPECT_EQ(CountOf(a, MsgLButtonUp), 0);
    Pump(5);
    EXPECT_EQ(CountOf(a, MsgLButtonDown), 1);
    HlMouseUp(1, 100, 100);
    Settle();
    EXPECT_EQ(CountOf(a, MsgLButtonUp), 1);
}

}  // namespace
