// The posted-event ring and the emptying of the input queues.
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/input/keyboard.h"
#include "tests/platform/windows/window_test_support.h"

namespace {

using namespace wintest;

class WindowMessagesTest : public WindowTest {};

TEST_F(WindowMessagesTest, AFullRingKeepsTheNewest999) {
    Window* w = Make("W", nullptr, Rect{0, 9, 0, 9}, 40);
    Log().clear();
    for (int i = 0; i < 1000; ++i) WnPostEvent(w, w, MsgButtonClicked, i, 0);
    EXPECT_EQ(WnRingCount(), 999);
    // Each pump step delivers one, oldest first; the first post was dropped.
    PumpMessages();
    ASSERT_EQ(Sent({MsgButtonClicked}).size(), 1u);
    EXPECT_EQ(Sent({MsgButtonClicked})[0], "W:20:1:0");
    Pump(1200);
    std::vector<std::string> got = Sent({MsgButtonClicked});
    ASSERT_EQ(got.size(), 999u);
    EXPECT_EQ(got.back(), "W:20:999:0");
    EXPECT_EQ(WnRingCount(), 0);
}

TEST_F(WindowMessagesTest, PostsWithoutAWindowArgumentOrMessageAreIgnored) {
    Window* w = Make("W", nullptr, Rect{0, 9, 0, 9}, 40);
    Window* button = Make("b", w, Rect{0, 4, 0, 4}, 41);
    WnPostEvent(w, nullptr, MsgButtonClicked, 1, 0);
    WnPostEvent(w, w, 0, 1, 0);
    EXPECT_EQ(WnRingCount(), 0);
    // The window argument is the sender's choice: a widget's notice names the widget.
    Log().clear();
    WnPostEvent(w, button, MsgButtonClicked, 3, 0);
    PumpMessages();
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].window, button);
    EXPECT_EQ(Log()[0].p1, 3);
}

TEST_F(WindowMessagesTest, FlushingInputMakesUpNoTransitionForAHeldButton) {
    Window* w = Make("W", nullptr, Rect{0, 639, 0, 479}, 40);
    HlMouseMove(100, 100);
    Settle();
    // The press reaches the mouse queue, then everything waiting is emptied.
    HostEvent down = {};
    down.type = HostEvButtonDown;
    down.button = 1;
    DiWindowProc(down);
    KbChar('x');
    WnPostEvent(w, w, MsgButtonClicked, 1, 0);
    WnFlushInput();
    Log().clear();
    Pump(3);
    EXPECT_EQ(CountOf(w, MsgLButtonDown), 0);
    EXPECT_EQ(CountOf(w, MsgChar), 0);
    EXPECT_EQ(CountOf(w, MsgButtonClicked), 0);
    HlMouseUp(1, 100, 100);
    Settle();
    EXPECT_EQ(CountOf(w, MsgLButtonUp), 1);
}

}  // namespace
