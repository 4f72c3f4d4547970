// The mouse state, its clip rectangle and its ring of button changes, fed
// through the real main window procedure.
#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/input/mouse.h"
#include "tests/platform/win32/platform_test_support.h"

namespace {

class MouseTest : public HeadlessTest {
protected:
    // The screen size must be set before MsInitialize, which clips to it and centres the pointer
    // at 320, 240.
    void SetUp() override {
        HeadlessTest::SetUp();
        ScreenWidth = 640;
        ScreenHeight = 480;
        MsInitialize();
    }
    // Pumps until the host queue is empty so every queued mouse message reaches the window
    // procedure.
    void PumpAll() {
        while (HlQueueLength() > 0) PumpMessages();
    }
};

TEST_F(MouseTest, InitialiseClipsToTheWholeScreenAndCentresThePointer) {
    Rect clip;
    // With a null new rectangle, MsSetClipRect only reports the clip in force.
    MsSetClipRect(&clip, nullptr);   // the previous one: nothing set before
    Rect previous;
    Rect all = {-50, 10000, -50, 10000};
    MsSetClipRect(&previous, &all);
    EXPECT_EQ(previous.x1, 0);
    EXPECT_EQ(previous.x2, 639);
    EXPECT_EQ(previous.y1, 0);
    EXPECT_EQ(previous.y2, 479);
    EXPECT_EQ(HlPointer().warpX, 320);
    EXPECT_EQ(HlPointer().warpY, 240);
}

TEST_F(MouseTest, MovesAreClampedToTheClipAndReportedOneShortOfItsEdges) {
    HlMouseMove(700, -5);
    PumpAll();
    int32_t x = -1, y = -1;
    EXPECT_EQ(MsGetState(&x, &y), 0u);
    // 700 is clamped to 638 and, later, 900 to 478: one less than the inclusive edges 639 and 479.
    // -5 becomes 0.
    EXPECT_EQ(x, 638);
    EXPECT_EQ(y, 0);
    HlMouseMove(100, 900);
    PumpAll();
    MsGetState(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 478);
    EXPECT_EQ(MsGetState(nullptr, nullptr), 0u);   // null outs are allowed
}

TEST_F(MouseTest, APressAndReleaseBetweenTwoStepsComeOutOnConsecutiveSteps) {
    HlMouseMove(10, 20);
    HlMouseDown(1, 10, 20);
    HlMouseUp(1, 10, 20);
    PumpAll();
    int32_t x = 0, y = 0;
    // The press shows on the first read as bit 1 and the release on the next read; MsGetButtons,
    // the live state, is already 0.
    EXPECT_EQ(MsGetState(&x, &y), 1u);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(MsGetState(&x, &y), 0u);
    EXPECT_EQ(MsGetButtons(), 0u);
}

TEST_F(MouseTest, TheRingKeepsThirtyOneEventsAndDropsTheRest) {
    for (int i = 0; i < 32; ++i) {
        // Thirty-two moves, each followed by a right press or release. Each read takes one ring
        // entry with its x position, the right button being bit 2.
        MsMove(i, 0);
        if (i % 2 == 0) MsRightDown();
        else MsRightUp();
    }
    int32_t x = -1;
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(MsGetState(&x, nullptr), i % 2 == 0 ? 2u : 0u) << i;
        EXPECT_EQ(x, i);
    }
    // The 32nd was dropped: the current state comes back now.
    MsMove(200, 0);
    EXPECT_EQ(MsGetState(&x, nullptr), 0u);
    EXPECT_EQ(x, 200);
}

TEST_F(MouseTest, FlushEmptiesTheRing) {
    MsLeftDown();
    MsLeftUp();
    MsFlush();
    MsMiddleDown();
    // Middle is bit 4; with the ring empty every read returns the current state, so both reads
    // give 4.
    EXPECT_EQ(MsGetState(nullptr, nullptr), 4u);
    EXPECT_EQ(MsGetState(nullptr, nullptr), 4u);   // the current state
}

TEST_F(MouseTest, ButtonsCaptureThePointerWhileHeld) {
    HlMouseDown(2, 5, 5);
    PumpMessages();
    // While the button is held the pointer is captured, so the move outside the window still
    // arrives: -40 clamps to 0 and 2000 to 478.
    EXPECT_EQ(HlPointer().captured, 1);
    EXPECT_EQ(MsGetButtons(), 2u);
    HlMouseMove(-40, 2000);   // outside the window while captured
    PumpMessages();
    HlMouseUp(2, -40, 2000);
    PumpMessages();
    EXPECT_EQ(HlPointer().captured, 0);
    int32_t x = 0, y = 0;
    EXPECT_EQ(MsGetState(&x, &y), 2u);
    EXPECT_EQ(MsGetState(&x, &y), 0u);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 478);
}

TEST_F(MouseTest, ClipRectRemembersThePreviousOne) {
    Rect a = {10, 100, 20, 200};
    Rect b = {0, 50, 0, 60};
    Rect out;
    MsSetClipRect(&out, &a);
    // MsSetClipRect returns its out pointer, filled with the clip in force before the call.
    EXPECT_EQ(MsSetClipRect(&out, &b), &out);
    EXPECT_EQ(out.x1, 10);
    EXPECT_EQ(out.x2, 100);
    Rect again = {};
    MsSetClipRect(&again, nullptr);
    EXPECT_EQ(again.x1, 10);
    EXPECT_EQ(again.y2, 200);
    MsMove(500, 500);
    int32_t x = 0, y = 0;
    MsGetState(&x, &y);
    // The move to 500, 500 is clamped to the new clip 0..50 by 0..60 and reported one short of its
    // edges: 49, 59.
    EXPECT_EQ(x, 49);
    EXPECT_EQ(y, 59);
}

TEST_F(MouseTest, ForceShowLeavesTheCountAtExactlyZeroOrMinusOne) {
    // Each start value is reached by stepping the host's show count with HostShowCursor, which
    // returns the new count. From any of these, CursorForceShow lands on exactly -1 when hiding
    // and 0 when showing.
    for (int start : {-3, -1, 0, 2}) {
        SCOPED_TRACE(start);
        HlReset();
        int count = 0;
        while (count < start) count = HostShowCursor(1);
        while (count > start) count = HostShowCursor(0);
        EXPECT_EQ(CursorForceShow(0), -1);
        EXPECT_EQ(HlPointer().showCount, -1);
        EXPECT_EQ(CursorForceShow(1), 0);
        EXPECT_EQ(HlPointer().showCount, 0);
    }
}

TEST_F(MouseTest, WarpMovesThePointerAndTheMouseState) {
    // CursorWarp returns nonzero here and moves both the host pointer and the mouse state.
    EXPECT_NE(CursorWarp(33, 44), 0);
    EXPECT_EQ(HlPointer().warpX, 33);
    EXPECT_EQ(HlPointer().warpY, 44);
    int32_t x = 0, y = 0;
    MsGetState(&x, &y);
    EXPECT_EQ(x, 33);
    EXPECT_EQ(y, 44);
}

}  // namespace
