// A freed window leaves nothing behind: no capture, no posted event naming
// it, no dirty node out of the pool, no focus; its area shows what lies
// below; and the modules subscribed to the notice hear of it once.
#include <string>
#include <vector>

#include "platform/input/mouse.h"
#include "tests/platform/windows/window_test_support.h"

namespace {

using namespace wintest;

std::vector<Window*> Freed;
void RecordFreed(Window* window) { Freed.push_back(window); }
void AlsoRecordFreed(Window* window) { Freed.push_back(window); }

class WindowFreedTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Freed.clear();
    }
};

TEST_F(WindowFreedTest, AFreedWindowLeavesNothingBehind) {
    Window* back = Make("back", nullptr, Rect{0, 639, 0, 479}, 30);
    Window* parent = Make("P", nullptr, Rect{100, 299, 100, 299}, 40, WfHoldMouse);
    Window* w = Make("W", parent, Rect{10, 109, 10, 109}, 41);
    Window* child = Make("c", w, Rect{0, 9, 0, 9}, 42);
    WnLower(back);
    ASSERT_EQ(WnSubscribeFreed(RecordFreed), 0);

    // The pointer over it, the focus, the capture with a narrowed clip.
    HlMouseMove(150, 150);
    Settle();
    WnSetFocus(w);
    WnSetCapture(w);
    // Posted events to it, carrying it, and one for another window.
    WnPostEvent(w, w, MsgButtonClicked, 1, 0);
    WnPostEvent(back, w, MsgButtonClicked, 2, 0);
    WnPostEvent(back, back, MsgButtonClicked, 3, 0);
    WnPostEvent(w, child, MsgButtonClicked, 4, 0);
    // Dirty rectangles queued and never flushed.
    for (int i = 0; i < 3; ++i) {
        Rect r = {i, i + 5, 0, 5};
        WnAddDirtyRect(w, &r);
        WnAddDirtyRect(child, &r);
    }
    EXPECT_EQ(WnPoolCount(), WnRectNodeCount - 6);

    EXPECT_EQ(WnDestroy(w), 1);
    EXPECT_EQ(Freed, (std::vector<Window*>{child, w}));
    EXPECT_EQ(WnGetCapture(), nullptr);
    EXPECT_EQ(WnGetFocus(), nullptr);
    EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
    EXPECT_EQ(WnRingCount(), 1);
    EXPECT_EQ(parent->firstChild, nullptr);
    EXPECT_EQ(HlPixel(150, 150), 40);   // its area shows its parent again

    // The clip narrowed for the capture is back: the pointer leaves the parent.
    Log().clear();
    HlMouseMove(20, 20);
    Settle();
    int32_t x = 0, y = 0;
    MsGetState(&x, &y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 20);

    // The remaining event arrived; input runs on without the window.
    EXPECT_EQ(Sent({MsgButtonClicked}), (std::vector<std::string>{"back:20:3:0"}));
    HlClick(1, 150, 150);
    Settle();
    EXPECT_EQ(CountOf(parent, MsgLButtonDown), 1);
    WnUnsubscribeFreed(RecordFreed);
}

TEST_F(WindowFreedTest, TheNoticeTableHoldsAFixedNumberOfSubscribers) {
    EXPECT_EQ(WnSubscribeFreed(nullptr), -1);
    EXPECT_EQ(WnSubscribeFreed(RecordFreed), 0);
    EXPECT_EQ(WnSubscribeFreed(RecordFreed), 0);   // once only
    EXPECT_EQ(WnSubscribeFreed(AlsoRecordFreed), 0);
    Window* w = Make("W", nullptr, Rect{0, 9, 0, 9}, 40);
    WnDestroy(w);
    EXPECT_EQ(Freed, (std::vector<Window*>{w, w}));
    WnUnsubscribeFreed(AlsoRecordFreed);
    Freed.clear();
    w = Make("W", nullptr, Rect{0, 9, 0, 9}, 40);
    WnDestroy(w);
    EXPECT_EQ(Freed, (std::vector<Window*>{w}));

    // Distinct subscribers fill the table up to its count.
    struct Filler {
        static void F0(Window*) {}
        static void F1(Window*) {}
        static void F2(Window*) {}
        static void F3(Window*) {}
        static void F4(Window*) {}
        static void F5(Window*) {}
        static void F6(Window*) {}
    };
    WindowFreedFn fillers[] = {Filler::F0, Filler::F1, Filler::F2, Filler::F3, Filler::F4, Filler::F5, Filler::F6};
    int taken = 1;   // RecordFreed
    for (WindowFreedFn fn : fillers) taken += WnSubscribeFreed(fn) == 0;
    EXPECT_EQ(taken, WnFreedSubscriberCount);
}

TEST_F(WindowFreedTest, ShutdownFreesEveryWindowAndTellsItsOwner) {
    Window* a = Make("A", nullptr, Rect{0, 99, 0, 99}, 40);
    Make("a1", a, Rect{0, 9, 0, 9}, 41);
    Make("B", nullptr, Rect{0, 99, 0, 99}, 42, 0, 0, false);
    Log().clear();
    WnShutdown();
    EXPECT_EQ(DesktopWindow, nullptr);
    EXPECT_EQ(Sent({MsgDestroy}), (std::vector<std::string>{"A:2:0:0", "a1:2:0:0", "B:2:0:0"}));
}

}  // namespace
