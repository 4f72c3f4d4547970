// Dragging a window by its body: the press takes the capture and holds the
// application busy, the window follows the pointer's travel from the press,
// the release or a lost capture ends the drag, and a second press keeps it.
#include "platform/app/application.h"
#include "platform/windows/window_drag.h"
#include "tests/platform/windows/window_test_support.h"

namespace {

using namespace wintest;

WnBodyDrag Drag;
int RaiseOnPress = 0;

// A window dragged by its body, as the About box and the reports are.
intptr_t DraggedProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    switch (message) {
    case MsgLButtonDown: WnBodyDragStart(&Drag, window, int32_t(p1), int32_t(p2), RaiseOnPress); break;
    case MsgMouseMove: WnBodyDragMove(&Drag, window, int32_t(p1), int32_t(p2)); break;
    case MsgLButtonUp: WnBodyDragRelease(&Drag); break;
    case MsgCaptureLost: WnBodyDragEnd(&Drag); break;
    default: break;
    }
    return LoggingProc(window, message, p1, p2);
}

class WindowDragTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Drag = WnBodyDrag{};
        RaiseOnPress = 0;
        ModalBusy = 0;
        dragged_ = Make("D", nullptr, Rect{100, 199, 100, 199}, 40);
        WnSetProc(dragged_, DraggedProc);
        above_ = Make("A", nullptr, Rect{150, 249, 150, 249}, 41);
    }
    void TearDown() override {
        ModalBusy = 0;
        WindowTest::TearDown();
    }
    void Send(int32_t message, int32_t x, int32_t y) { WnSendMessage(dragged_, dragged_, message, x, y); }

    Window* dragged_ = nullptr;
    Window* above_ = nullptr;
};

struct DragCase {
    const char* what;
    int raise;
    std::vector<std::string> order;   // the top-level windows from the top after the press
};

const DragCase kDragCases[] = {
    {"raised on the press", 1, {"D", "A"}},
    {"left where it stands", 0, {"A", "D"}},
};

TEST_F(WindowDragTest, TheWindowFollowsThePointerFromThePressUntilTheRelease) {
    for (const DragCase& c : kDragCases) {
        SCOPED_TRACE(c.what);
        WnMoveTo(dragged_, 100, 100);
        WnRaise(above_);
        RaiseOnPress = c.raise;
        Send(MsgLButtonDown, 10, 10);
        EXPECT_EQ(WnGetCapture(), dragged_);
        EXPECT_EQ(ModalBusy, 1);
        EXPECT_EQ(Order(DesktopWindow), c.order);
        // Each move is in the window's coordinates where it stands then.
        Send(MsgMouseMove, 30, 20);
        EXPECT_EQ(dragged_->rect.x1, 120);
        EXPECT_EQ(dragged_->rect.y1, 110);
        Send(MsgMouseMove, 5, 4);
        EXPECT_EQ(dragged_->rect.x1, 115);
        EXPECT_EQ(dragged_->rect.y1, 104);
        EXPECT_EQ(dragged_->rect.x2, 214) << "the size stays";
        EXPECT_EQ(dragged_->rect.y2, 203);
        Send(MsgLButtonUp, 5, 4);
        EXPECT_EQ(WnGetCapture(), nullptr);
        EXPECT_EQ(ModalBusy, 0);
        Send(MsgMouseMove, 50, 50);
        EXPECT_EQ(dragged_->rect.x1, 115) << "no drag after the release";
    }
}

TEST_F(WindowDragTest, WithoutADragNothingMovesAndTheBusyFlagIsLeftAlone) {
    ModalBusy = 1;   // held by someone else, a message box say
    Send(MsgMouseMove, 40, 40);
    EXPECT_EQ(dragged_->rect.x1, 100);
    WnSetCapture(above_);
    EXPECT_EQ(WnBodyDragRelease(&Drag), 0);
    EXPECT_EQ(WnBodyDragEnd(&Drag), 0);
    EXPECT_EQ(WnGetCapture(), above_) << "a release without a drag keeps another window's capture";
    EXPECT_EQ(ModalBusy, 1);
    WnReleaseCapture();
}

TEST_F(WindowDragTest, ALostCaptureEndsTheDrag) {
    Send(MsgLButtonDown, 10, 10);
    WnSetCapture(above_);
    EXPECT_EQ(Drag.dragging, 0);
    EXPECT_EQ(ModalBusy, 0);
    Send(MsgMouseMove, 40, 40);
    EXPECT_EQ(dragged_->rect.x1, 100);
    Send(MsgLButtonUp, 40, 40);
    EXPECT_EQ(WnGetCapture(), above_) << "the release leaves the new holder its capture";
    WnReleaseCapture();
}

TEST_F(WindowDragTest, ASecondPressKeepsTheDragAndTheReleaseFreesTheCapture) {
    Send(MsgLButtonDown, 10, 10);
    Send(MsgLButtonDown, 20, 10);   // the release between was lost
    EXPECT_EQ(Drag.dragging, 1);
    EXPECT_EQ(ModalBusy, 1);
    Send(MsgMouseMove, 25, 12);
    EXPECT_EQ(dragged_->rect.x1, 105) << "from the second press";
    EXPECT_EQ(dragged_->rect.y1, 102);
    Send(MsgLButtonUp, 25, 12);
    EXPECT_EQ(WnGetCapture(), nullptr);
    EXPECT_EQ(ModalBusy, 0);
}

}  // namespace
