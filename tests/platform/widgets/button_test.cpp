// Bitmap buttons driven by the player: plain, latch and toggle buttons
// against clicks and drags off the button (what the parent is told, how the
// button ends up and looks), disabled buttons, hovering and right clicks,
// the title buttons' routing, labels and creation.
#include <string>
#include <vector>

#include "tests/platform/widgets/widget_test_support.h"

namespace {

using namespace widgettest;

const int kNormal = 120, kPressed = 121, kPanel = 40;
const int kId = 7;
const Rect kButtonRect = {40, 40 + 2 * 50 - 1, 30, 30 + 20 - 1};   // a 50 x 20 frame at (40, 30)

class ButtonTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        panel_ = Make("panel", nullptr, Rect{100, 399, 100, 299}, kPanel);
        other_ = Make("other", nullptr, Rect{450, 549, 100, 199}, 41);
    }
    Window* MakeButton(int32_t style, int32_t id = kId, Window* parent = nullptr) {
        Window* b = BtCreateBitmap(parent ? parent : panel_, &kButtonRect, id, style, TwoFrames(50, 20, kNormal, kPressed));
        EXPECT_NE(b, nullptr);
        Names()[b] = "b";
        return b;
    }
    // The colour the button shows on screen (near its top-left corner, clear of a label).
    int LookOnScreen(Window* b) {
        const Rect r = ScreenRectOf(b);
        return HlPixel(r.x1 + 2, r.y1 + 2);
    }
    std::vector<std::string> Notifications() {
        return Sent({MsgButtonPressed, MsgButtonClicked, MsgButtonRightClick, MsgButtonRightUp, MsgButtonHover,
                     MsgTitleButton, MsgMinimise});
    }
    Window* panel_ = nullptr;
    Window* other_ = nullptr;
};

enum Gesture { Click, DragOff };

struct ButtonCase {
    const char* name;
    int32_t style;
    Gesture gesture;
    int presses;
    std::vector<std::string> told;
    int heldLook;     // the look while the last press is held
    int finalState;   // BtGetState after the last release
};

const std::string P1 = "b:16:7:1", P0 = "b:16:7:0", C = "b:20:7:0";

const ButtonCase kCases[] = {
    {"plain click", 4, Click, 1, {P1, C}, kPressed, 0},
    {"plain dragged off", 4, DragOff, 1, {P1, C}, kPressed, 0},
    {"plain twice", 4, Click, 2, {P1, C, P1, C}, kPressed, 0},
    {"latch click", 36, Click, 1, {P1, C}, kPressed, 1},
    {"latch twice", 36, Click, 2, {P1, C, P1, C}, kPressed, 1},
    {"latch dragged off", 36, DragOff, 1, {P1, C}, kPressed, 1},
    {"toggle click", 132, Click, 1, {P1, C}, kPressed, 1},
    {"toggle twice", 132, Click, 2, {P1, C, P0, C}, kNormal, 0},
    {"toggle dragged off twice", 132, DragOff, 2, {P1, C, P0, C}, kNormal, 0},
};

TEST_F(ButtonTest, PressReleaseAndDragOffTellTheParentAndLeaveTheState) {
    for (const ButtonCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Log().clear();
        Window* b = MakeButton(c.style);
        Drain();
        int x, y;
        Centre(b, &x, &y);
        int held = -1;
        for (int i = 0; i < c.presses; ++i) {
            Press(x, y);
            held = LookOnScreen(b);
            const int ux = c.gesture == DragOff ? 500 : x, uy = c.gesture == DragOff ? 150 : y;
            if (c.gesture == DragOff) {
                HlMouseMove(ux, uy);
                Drain();
            }
            Release(ux, uy);
            HlAdvance(600);
        }
        EXPECT_EQ(Notifications(), c.told);
        EXPECT_EQ(held, c.heldLook);
        EXPECT_EQ(BtGetState(b), c.finalState);
        EXPECT_EQ(LookOnScreen(b), c.finalState ? kPressed : kNormal);
        EXPECT_EQ(WnGetCapture(), nullptr);
        // The drag off went to nobody else: the other window saw no press.
        EXPECT_EQ(CountOf(other_, MsgLButtonUp), 0);
        BtDestroy(b);
        Drain();
    }
}

TEST_F(ButtonTest, ALatchButtonStaysPressedUntilItsOwnerReleasesIt) {
    Window* b = MakeButton(36);
    ClickOn(b);
    ClickOn(b);
    EXPECT_EQ(BtGetState(b), 1);
    EXPECT_EQ(BtSetState(b, 0, 1), BtStatePressed);
    EXPECT_EQ(BtGetState(b), 0);
    EXPECT_EQ(LookOnScreen(b), kNormal);
    EXPECT_EQ(BtSetState(b, 0, 1), 0);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresTheMouseButtonsButReportsHovering) {
    Window* b = MakeButton(132);
    BtEnable(b, 0);
    ClickOn(b);
    ClickOn(b, 2);
    EXPECT_TRUE(Notifications().empty());
    EXPECT_EQ(BtGetState(b), 0);
    EXPECT_EQ(LookOnScreen(b), kNormal);
    // The pointer rests on it.
    int x, y;
    Centre(b, &x, &y);
    HlMouseMove(x + 3, y);
    Drain();
    Run(1600);
    Drain();
    EXPECT_EQ(Notifications(), (std::vector<std::string>{"b:42:7:0"}));
    // Enabled again, it works.
    Log().clear();
    BtEnable(b, 1);
    ClickOn(b);
    EXPECT_EQ(Notifications(), (std::vector<std::string>{P1, C}));
}

TEST_F(ButtonTest, AButtonDisabledWhileHeldLetsGoOfTheMouse) {
    Window* b = MakeButton(4);
    int x, y;
    Centre(b, &x, &y);
    Press(x, y);
    EXPECT_EQ(WnGetCapture(), b);
    // The owner disables it on the press, as a dialog does with a spent choice.
    BtEnable(b, 0);
    Release(x, y);
    EXPECT_EQ(WnGetCapture(), nullptr);
    EXPECT_EQ(Notifications(), (std::vector<std::string>{P1}));
    // The next click elsewhere reaches the window under the pointer.
    Click(500, 150);
    EXPECT_EQ(CountOf(other_, MsgLButtonDown), 1);
}

TEST_F(ButtonTest, RightClicksAreReportedWithoutChangingTheState) {
    Window* b = MakeButton(132);
    ClickOn(b, 2);
    EXPECT_EQ(Notifications(), (std::vector<std::string>{"b:17:7:0", "b:21:7:0"}));
    EXPECT_EQ(BtGetState(b), 0);
}

TEST_F(ButtonTest, TitleButtonsReachTheWindowThatOwnsTheBar) {
    Window* owner = Make("owner", nullptr, Rect{100, 399, 320, 419}, 42);
    Window* bar = Make("bar", owner, Rect{0, 299, 0, 29}, 43);
    Window* close = BtCreateBitmap(bar, &kButtonRect, WnCloseButtonBitmap, 0x404, TwoFrames(50, 20, kNormal, kPressed));
    ClickOn(close);
    const Rect left = {150, 249, 5, 24};
    Window* minimise = BtCreateBitmap(bar, &left, WnMinimiseButtonBitmap, 0x404, TwoFrames(50, 20, kNormal, kPressed));
    ClickOn(minimise);
    EXPECT_EQ(Sent({MsgTitleButton, MsgMinimise, MsgButtonClicked}),
              (std::vector<std::string>{"owner:1025:0:0", "owner:40:1:0"}));
    EXPECT_EQ(BtGetState(close), 0);
    // A latch or toggle button with those ids is an ordinary button.
    BtDestroy(close);
    BtDestroy(minimise);
    Log().clear();
    Window* latch = BtCreateBitmap(bar, &kButtonRect, WnCloseButtonBitmap, 36, TwoFrames(50, 20, kNormal, kPressed));
    Names()[latch] = "latch";
    ClickOn(latch);
    EXPECT_EQ(Sent({MsgTitleButton, MsgMinimise, MsgButtonClicked}), (std::vector<std::string>{"latch:20:560:0"}));
}

TEST_F(ButtonTest, CreationTakesHalfTheRectOrOneFrameAndNeedsTheBitmapStyle) {
    Surface* bitmap = TwoFrames(50, 30, kNormal, kPressed);
    EXPECT_EQ(BtCreateBitmap(panel_, &kButtonRect, kId, 0, bitmap), nullptr);
    EXPECT_EQ(panel_->firstChild, nullptr);
    Window* b = BtCreateBitmap(panel_, nullptr, kId, 4, bitmap);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect.x1, 0);
    EXPECT_EQ(b->rect.y1, 0);
    EXPECT_EQ(b->rect.x2, 49);
    EXPECT_EQ(b->rect.y2, 29);
    EXPECT_EQ(b->flags & ~uint32_t(WfCreated | WfVisible), BtWindowFlags & ~uint32_t(WfVisible));
    EXPECT_TRUE(WnIsVisible(b));
    EXPECT_EQ(WgGetId(b), kId);
    EXPECT_EQ(WnFindById(panel_->firstChild, kId), b);
    EXPECT_EQ(panel_->surface->pixels[5 * panel_->surface->pitch + 5], kNormal);

    Window* wide = BtCreateBitmap(panel_, &kButtonRect, 8, 4, TwoFrames(50, 20, kNormal, kPressed));
    EXPECT_EQ(wide->rect.x2, kButtonRect.x1 + 49);
    EXPECT_EQ(wide->rect.y2, kButtonRect.y2);

    // Created hidden: not drawn and not shown until its owner does so.
    Rect elsewhere = {200, 299, 150, 169};
    Window* hidden = BtCreateBitmap(panel_, &elsewhere, 9, 4, TwoFrames(50, 20, kNormal, kPressed), 0);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(WnIsVisible(hidden));
    EXPECT_EQ(SurfaceCount(panel_->surface, Rect{200, 249, 150, 169}, kNormal), 0);
    WgShow(hidden, 1);
    BtDraw(hidden, 3);
    EXPECT_EQ(SurfaceCount(panel_->surface, Rect{200, 249, 150, 169}, kNormal), 50 * 20);
    // No widget: nothing happens, nothing changes visibility or pixels.
    const Rect whole = {0, WnWidth(panel_) - 1, 0, WnHeight(panel_) - 1};
    const int normalBefore = SurfaceCount(panel_->surface, whole, kNormal);
    WgShow(nullptr, 1);
    WgShow(nullptr, 0);
    EXPECT_TRUE(WnIsVisible(hidden));
    EXPECT_TRUE(WnIsVisible(wide));
    EXPECT_EQ(SurfaceCount(panel_->surface, whole, kNormal), normalBefore);
}

TEST_F(ButtonTest, TheLabelIsCentredCutBeforeTheRightEdgeAndGreyWhenDisabled) {
    const int ink = 99;
    Window* b = MakeButton(4);
    const uint32_t colours = uint32_t(ink) << 8;   // slot 1: the built-in font's ink
    const Rect area = {kButtonRect.x1, kButtonRect.x1 + 49, kButtonRect.y1, kButtonRect.y2};
    auto inkColumns = [&](int colour, int* first, int* last) {
        *first = *last = -1;
        for (int x = area.x1; x <= area.x2; ++x) {
            if (SurfaceCount(panel_->surface, Rect{x, x, area.y1, area.y2}, colour) == 0) continue;
            if (*first < 0) *first = x;
            *last = x;
        }
    };
    BtSetText(b, "Ok", FtBuiltinFont, colours, 1);
    int first, last;
    inkColumns(ink, &first, &last);
    ASSERT_GE(first, 0);
    FtSelectFont(FtBuiltinFont);
    const int width = FtTextWidth("Ok");
    EXPECT_NEAR(first - area.x1, (50 - width) / 2, 1);
    EXPECT_EQ(LookOnScreen(b), kNormal);

    // Too wide: cut 7 pixels before the frame's edge.
    BtSetText(b, "WWWWWWWWWWWWWWWW", FtBuiltinFont, colours, 1);
    inkColumns(ink, &first, &last);
    EXPECT_EQ(first, area.x1 + 7);
    EXPECT_EQ(last, area.x1 + 50 - 8);

    // Pressed: one pixel lower and to the right. Disabled: in index 16.
    BtSetText(b, "Ok", FtBuiltinFont, colours, 0);
    BtDraw(b, BtDrawFrame | BtDrawPressed);
    int pressedFirst, pressedLast;
    inkColumns(ink, &pressedFirst, &pressedLast);
    BtDraw(b, BtDrawFrame);
    inkColumns(ink, &first, &last);
    EXPECT_EQ(pressedFirst, first + 1);
    BtDraw(b, BtDrawFrame | BtDrawDisabled);
    int greyFirst, greyLast;
    inkColumns(16, &greyFirst, &greyLast);
    EXPECT_EQ(greyFirst, first);
    inkColumns(ink, &first, &last);
    EXPECT_EQ(first, -1);

    // The highlight: a dotted frame 5 pixels in, in colour 19.
    BtSetHighlight(b, 1);
    EXPECT_GT(SurfaceCount(panel_->surface, Rect{area.x1 + 5, area.x1 + 44, area.y1 + 5, area.y1 + 5}, 19), 10);
    BtSetHighlight(b, 0);
    EXPECT_EQ(SurfaceCount(panel_->surface, Rect{area.x1 + 5, area.x1 + 44, area.y1 + 5, area.y1 + 5}, 19), 0);
}

TEST_F(ButtonTest, CloseFreesTheBitmapAndKeepsTheWindow) {
    Window* b = MakeButton(4);
    EXPECT_EQ(WnSendMessage(b, b, MsgClose, 0, 0), 0);
    EXPECT_EQ(WnGetWord(b, BtWordBitmap), 0);
    EXPECT_EQ(panel_->firstChild, b);
    BtDraw(b, 3);   // nothing to draw from, nothing breaks
    ClickOn(b);
    EXPECT_EQ(Notifications(), (std::vector<std::string>{P1, C}));
}

}  // namespace
