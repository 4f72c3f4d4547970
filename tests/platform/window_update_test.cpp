// Screen update: covered windows are not asked to paint, windows that are
// not painted show what lies below, any split of the screen into repaints
// gives the same frame as one full repaint, and the rectangle pool is never
// lost, not even when an area splits into more pieces than it holds.
#include <string>
#include <vector>

#include "tests/platform/window_test_support.h"

namespace {

using namespace wintest;

std::vector<Rect> PaintedRects;
Window* PaintRecorded = nullptr;

intptr_t PaintRecordingProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgPaint && window == PaintRecorded) PaintedRects.push_back(*reinterpret_cast<const Rect*>(p1));
    return LoggingProc(window, message, p1, p2);
}

class WindowUpdateTest : public WindowTest {
protected:
    // A surface pattern that shows any offset error.
    static void Pattern(Window* w, int seed) {
        Surface* s = w->surface;
        for (int y = 0; y < s->height; ++y) {
            for (int x = 0; x < s->width; ++x) s->pixels[y * s->pitch + x] = uint8_t(10 + (x * 7 + y * 13 + seed * 31) % 230);
        }
    }

    // Overlapping windows of every kind the repaint treats differently.
    void BuildScene() {
        Window* back = Make("back", nullptr, Rect{0, 639, 0, 479}, 20);
        Pattern(back, 1);
        Window* a = Make("A", nullptr, Rect{40, 339, 30, 259}, 21);
        Pattern(a, 2);
        Window* a1 = Make("a1", a, Rect{-25, 60, 200, 290}, 22);   // reaches beyond its parent
        Pattern(a1, 3);
        Window* a2 = Make("a2", a, Rect{100, 160, 10, 70}, 23, WfNotPainted);
        Pattern(a2, 4);
        Window* b = Make("B", nullptr, Rect{250, 599, 150, 449}, 24, WfPinned);
        Pattern(b, 5);
        Window* b1 = Make("b1", b, Rect{10, 109, 10, 109}, 25);
        Pattern(b1, 6);
        Window* c = Make("C", nullptr, Rect{500, 630, 20, 120}, 26, WfCollapsible);
        Pattern(c, 7);
        Window* c1 = Make("c1", c, Rect{5, 100, 20, 90}, 27);
        Pattern(c1, 8);
        WnSetMinimised(c, 1);
        Window* hidden = Make("H", nullptr, Rect{0, 639, 0, 479}, 28, 0, 0, false);
        Pattern(hidden, 9);
        WnRaise(b);
        WnRaise(a);
    }
};

TEST_F(WindowUpdateTest, AWhollyCoveredWindowIsNotAskedToPaint) {
    Window* below = Make("B", nullptr, Rect{100, 199, 100, 199}, 41);
    Window* above = Make("A", nullptr, Rect{50, 249, 50, 249}, 40);
    PaintRecorded = above;
    PaintedRects.clear();
    WnSetProc(above, PaintRecordingProc);
    WnRaise(above);
    Log().clear();
    PaintedRects.clear();
    WnInvalidate(below, nullptr);
    EXPECT_EQ(CountOf(below, MsgPaint), 0);
    ASSERT_EQ(PaintedRects.size(), 1u);
    EXPECT_EQ(PaintedRects[0].x1, 50);   // the covered area, in the upper window's coordinates
    EXPECT_EQ(PaintedRects[0].x2, 149);
    EXPECT_EQ(PaintedRects[0].y1, 50);
    EXPECT_EQ(PaintedRects[0].y2, 149);
    EXPECT_EQ(HlPixel(150, 150), 40);

    // A window part of the screen given in the window's coordinates.
    Log().clear();
    Rect part = {10, 19, 20, 29};
    WnInvalidate(below, &part);
    EXPECT_EQ(CountOf(below, MsgPaint), 0);
    EXPECT_EQ(CountOf(above, MsgPaint), 1);
    EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
}

TEST_F(WindowUpdateTest, AWindowThatIsNotPaintedShowsTheOneBelow) {
    Window* lower = Make("L", nullptr, Rect{0, 299, 0, 299}, 40);
    Window* upper = Make("U", nullptr, Rect{100, 199, 100, 199}, 41, WfNotPainted);
    WnRaise(upper);
    Log().clear();
    WnInvalidate(upper, nullptr);
    EXPECT_EQ(CountOf(upper, MsgPaint), 0);
    EXPECT_EQ(CountOf(lower, MsgPaint), 1);
    EXPECT_EQ(HlPixel(150, 150), 40);
    // It is still hit by the mouse.
    EXPECT_EQ(WnHitTest(150, 150), upper);
}

TEST_F(WindowUpdateTest, AChildBeyondItsParentPaintsOutsideIt) {
    Window* parent = Make("P", nullptr, Rect{100, 199, 100, 199}, 40);
    Make("c", parent, Rect{-30, 9, -30, 9}, 41);
    EXPECT_EQ(HlPixel(75, 75), 41);
    EXPECT_EQ(HlPixel(105, 105), 41);
    EXPECT_EQ(HlPixel(115, 115), 40);
}

TEST_F(WindowUpdateTest, AnySplitOfTheScreenPaintsTheSameFrame) {
    BuildScene();
    const std::vector<uint8_t> expected = OracleFrame(7);

    FillScreen(7);
    WnRedrawRect(nullptr);
    EXPECT_EQ(Frame(), expected) << "full repaint";

    // Tiles of odd sizes, each repainted alone.
    FillScreen(7);
    for (int y = 0; y < 480; y += 23) {
        for (int x = 0; x < 640; x += 37) {
            Rect tile = {x, x + 36, y, y + 22};
            WnRedrawRect(&tile);
        }
    }
    EXPECT_EQ(Frame(), expected) << "tiles";

    // Every window invalidated on its own, bottom window last.
    FillScreen(7);
    std::vector<Window*> all;
    for (Window* w = DesktopWindow->firstChild; w; w = w->next) {
        all.push_back(w);
        for (Window* c = w->firstChild; c; c = c->next) all.push_back(c);
    }
    for (Window* w : all) WnInvalidate(w, nullptr);
    EXPECT_EQ(Frame(), expected) << "windows";

    // Dirty rectangles queued in a window and flushed together.
    FillScreen(7);
    Window* back = DesktopWindow->firstChild;
    while (back->next) back = back->next;
    for (int y = 0; y < 480; y += 61) {
        Rect band = {0, 639, y, y + 60};
        WnAddDirtyRect(back, &band);
    }
    EXPECT_EQ(Frame(), std::vector<uint8_t>(expected.size(), 7)) << "queueing draws nothing";
    WnFlushDirty(back);
    EXPECT_EQ(Frame(), expected) << "dirty rectangles";
    EXPECT_EQ(back->dirtyList, nullptr);
    EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
}

TEST_F(WindowUpdateTest, AnAreaOfTooManyPiecesLeavesTheRestUnpaintedAndLosesNoNode) {
    // A 40 x 30 grid of 4 x 4 windows with gaps: far more than 1000 pieces.
    std::vector<Window*> grid;
    for (int j = 0; j < 30; ++j) {
        for (int i = 0; i < 40; ++i) {
            std::string name = "g";
            Rect r = {i * 16, i * 16 + 3, j * 16, j * 16 + 3};
            Window* w = WnCreate(nullptr, &r, LoggingProc, 0, 0);
            ASSERT_NE(w, nullptr);
            GrFillRect(w->surface, 0, 0, 4, 4, 50);
            w->flags |= WfVisible;   // shown without a repaint each
            grid.push_back(w);
        }
    }
    WnRenumber();
    FillScreen(7);
    WnRedrawRect(nullptr);
    EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
    int painted = 0;
    for (int j = 0; j < 30; ++j) {
        for (int i = 0; i < 40; ++i) painted += HlPixel(i * 16, j * 16) == 50;
    }
    EXPECT_GT(painted, 0);
    EXPECT_LT(painted, 1200);   // the surplus stays unpainted

    // Dirty rectangles beyond the pool are skipped, not lost.
    for (int i = 0; i < WnRectNodeCount + 10; ++i) {
        Rect r = {0, 0, 0, 0};
        WnAddDirtyRect(grid[0], &r);
    }
    EXPECT_EQ(WnPoolCount(), 0);
    WnFlushDirty(grid[0]);
    EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
}

}  // namespace
