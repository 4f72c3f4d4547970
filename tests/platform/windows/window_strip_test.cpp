// Collapsible windows: strips fill rows of the parent's client area and wrap,
// restoring or hiding a strip lays the others out again, strips stay above
// pinned and ordinary siblings, the collapse button keeps the pixels it
// hides, and the button's press collapses and restores.
#include <string>
#include <vector>

#include "platform/fonts/font.h"
#include "platform/menus/menu.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_bar.h"
#include "tests/platform/windows/window_test_support.h"

namespace {

using namespace wintest;

constexpr int kHalfButton = kButtonBitmapWidth / 2;
constexpr int kEmptyStrip = 25 + kHalfButton;   // a strip without text

class WindowStripTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent_ = Make("P", nullptr, Rect{0, 299, 0, 199}, 30);
    }
    Window* Collapsible(const std::string& name, int x, int y, int colour) {
        return Make(name.c_str(), parent_, Rect{x, x + 119, y, y + 79}, colour, WfCollapsible);
    }
    std::vector<Window*> TenStrips() {
        std::vector<Window*> windows;
        for (int i = 0; i < 10; ++i) windows.push_back(Collapsible("W" + std::to_string(i), 5 * i, 5 * i, 50 + i));
        for (Window* w : windows) WnSetMinimised(w, 1);
        return windows;
    }
    static std::pair<int, int> At(Window* w) { return {w->rect.x1, w->rect.y1}; }

    Window* parent_ = nullptr;
};

TEST_F(WindowStripTest, StripsFillARowAndWrapAtTheRightEdge) {
    std::vector<Window*> w = TenStrips();
    // Eight strips of 37 pixels fit before x 299; the ninth starts a row.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(At(w[size_t(i)]), std::make_pair(kEmptyStrip * i, 0)) << i;
    EXPECT_EQ(At(w[8]), std::make_pair(0, int(WnStripHeight)));
    EXPECT_EQ(At(w[9]), std::make_pair(kEmptyStrip, int(WnStripHeight)));
    for (Window* s : w) {
        EXPECT_EQ(WnIsMinimised(s), 1);
        EXPECT_EQ(s->rect.x2 - s->rect.x1 + 1, kEmptyStrip);
        EXPECT_EQ(s->rect.y2 - s->rect.y1 + 1, WnStripHeight);
        EXPECT_TRUE(s->flags & WfTopGroup);
        EXPECT_EQ(CountOf(s, MsgMinimise), 1);
        // The button sits at the strip's right end, pressed.
        EXPECT_EQ(s->collapseButton->rect.x1, kEmptyStrip - kHalfButton);
        EXPECT_EQ(WnGetWord(s->collapseButton, BtWordState) & BtStatePressed, BtStatePressed);
        EXPECT_EQ(s->titleRect.x2, kEmptyStrip - kHalfButton - 1);
    }
    // A second collapse changes nothing.
    WnSetMinimised(w[0], 1);
    EXPECT_EQ(CountOf(w[0], MsgMinimise), 1);
    EXPECT_EQ(Frame(), OracleFrame(0));
}

TEST_F(WindowStripTest, AStripIsAsWideAsItsTitle) {
    Window* w = Collapsible("G", 10, 10, 50);
    WnSetText(w, "Graphview");
    const int width = FtTextWidth("Graphview") + kEmptyStrip;
    WnSetMinimised(w, 1);
    EXPECT_EQ(w->rect.x2 - w->rect.x1 + 1, width);
    EXPECT_EQ(w->titleRect.x1, 20);
    EXPECT_EQ(w->titleRect.x2, width - kHalfButton - 1);
    EXPECT_EQ(w->titleRect.y1, 4);
    EXPECT_EQ(w->titleRect.y2, 11);
}

TEST_F(WindowStripTest, RestoringAStripLaysTheLaterOnesOutAgain) {
    std::vector<Window*> w = TenStrips();
    const Rect before = w[1]->savedRect;
    WnSetMinimised(w[1], 0);
    EXPECT_EQ(WnIsMinimised(w[1]), 0);
    EXPECT_EQ(w[1]->rect.x1, before.x1);
    EXPECT_EQ(w[1]->rect.y2, before.y2);
    EXPECT_FALSE(w[1]->flags & WfTopGroup);
    EXPECT_EQ(CountOf(w[1], MsgMinimise), 2);
    EXPECT_EQ(w[1]->collapseButton->rect.x1, 120 - kHalfButton);
    EXPECT_EQ(WnGetWord(w[1]->collapseButton, BtWordState) & BtStatePressed, 0);

    // The later strips close the gap, in row order; the row below moves up.
    EXPECT_EQ(At(w[0]), std::make_pair(0, 0));
    for (int i = 2; i < 9; ++i) EXPECT_EQ(At(w[size_t(i)]), std::make_pair(kEmptyStrip * (i - 1), 0)) << i;
    EXPECT_EQ(At(w[9]), std::make_pair(0, int(WnStripHeight)));
    EXPECT_EQ(Frame(), OracleFrame(0));
}

TEST_F(WindowStripTest, HidingAStripLaysTheOthersOutFromItsPlace) {
    std::vector<Window*> w = TenStrips();
    WnShow(w[0], 0);
    EXPECT_EQ(WnIsMinimised(w[0]), 1);   // hidden, still collapsed
    for (int i = 1; i < 9; ++i) EXPECT_EQ(At(w[size_t(i)]), std::make_pair(kEmptyStrip * (i - 1), 0)) << i;
    EXPECT_EQ(At(w[9]), std::make_pair(0, int(WnStripHeight)));

    // Showing it again restores it whole.
    WnShow(w[0], 1);
    EXPECT_EQ(WnIsMinimised(w[0]), 0);
    EXPECT_EQ(w[0]->rect.x2 - w[0]->rect.x1 + 1, 120);
    EXPECT_TRUE(WnIsVisible(w[0]));
}

TEST_F(WindowStripTest, AStripStaysAboveRaisedPinnedAndOrdinarySiblings) {
    Window* ordinary = Make("O", parent_, Rect{0, 99, 0, 99}, 40);
    Window* pinned = Make("N", parent_, Rect{0, 99, 0, 99}, 41, WfPinned);
    Window* strip = Collapsible("S", 50, 50, 42);
    WnSetMinimised(strip, 1);
    WnRaise(pinned);
    WnRaise(ordinary);
    EXPECT_EQ(Order(parent_), (std::vector<std::string>{"S", "N", "O"}));
    EXPECT_EQ(HlPixel(1, 1), 42);
    EXPECT_EQ(Frame(), OracleFrame(0));

    // A restored pinned window goes back to the pinned group.
    Window* pinnedStrip = Make("T", parent_, Rect{0, 99, 0, 99}, 43, WfCollapsible | WfPinned);
    WnSetMinimised(pinnedStrip, 1);
    EXPECT_FALSE(pinnedStrip->flags & WfPinned);
    WnSetMinimised(pinnedStrip, 0);
    EXPECT_TRUE(pinnedStrip->flags & WfPinned);
    EXPECT_FALSE(pinnedStrip->flags & WfTopGroup);
    EXPECT_EQ(Order(parent_).front(), "S");
}

TEST_F(WindowStripTest, TheButtonKeepsThePixelsItHides) {
    Window* w = Collapsible("W", 100, 50, 60);
    const Surface* s = w->surface;
    auto pixel = [s](int x, int y) { return int(s->pixels[y * s->pitch + x]); };
    EXPECT_EQ(pixel(120 - kHalfButton, 0), kButtonNormal);
    EXPECT_EQ(pixel(119, 11), kButtonNormal);

    EXPECT_EQ(pixel(kEmptyStrip - kHalfButton, 0), 60);
    WnSetMinimised(w, 1);
    // The full place gets back what lay there when the button was made
    // (the surface was still clear; the owner drew its colour afterwards).
    EXPECT_EQ(pixel(120 - kHalfButton, 0), 0);
    EXPECT_EQ(pixel(kEmptyStrip - kHalfButton, 0), kButtonPressed);
    EXPECT_EQ(HlPixel(kEmptyStrip - 1, 0), kButtonPressed);   // on screen, at the strip's end

    WnSetMinimised(w, 0);
    EXPECT_EQ(pixel(kEmptyStrip - kHalfButton, 0), 60);
    EXPECT_EQ(pixel(120 - kHalfButton, 0), kButtonNormal);
    EXPECT_EQ(HlPixel(219, 50), kButtonNormal);
    EXPECT_EQ(Frame(), OracleFrame(0));
}

TEST_F(WindowStripTest, PressingTheCollapseButtonCollapsesAndRestores) {
    Window* w = Collapsible("W", 100, 50, 60);
    HlClick(1, 215, 55);   // on the button at the window's top right
    Settle();
    EXPECT_EQ(WnIsMinimised(w), 1);
    EXPECT_EQ(At(w), std::make_pair(0, 0));

    HlClick(1, kEmptyStrip - 3, 3);   // the button, now at the strip's end
    Settle();
    EXPECT_EQ(WnIsMinimised(w), 0);
    EXPECT_EQ(At(w), std::make_pair(100, 50));
    EXPECT_EQ(Frame(), OracleFrame(0));
}

TEST_F(WindowStripTest, AStripConfinesItsChildrenToTheStrip) {
    Window* w = Collapsible("W", 100, 50, 60);
    Window* child = Make("c", w, Rect{10, 49, 30, 69}, 61);
    EXPECT_EQ(HlPixel(120, 90), 61);
    WnSetMinimised(w, 1);
    // The child lies below the strip: neither painted nor hit there.
    EXPECT_EQ(HlPixel(20, 40), 30);
    EXPECT_EQ(WnHitTest(20, 40), parent_);
    EXPECT_EQ(WnHitTest(2, 2), w);   // the strip itself is hit
    EXPECT_EQ(Frame(), OracleFrame(0));
    WnSetMinimised(w, 0);
    EXPECT_EQ(HlPixel(120, 90), 61);
    EXPECT_EQ(WnHitTest(120, 90), child);
}

TEST_F(WindowStripTest, TheTitleIsDrawnInItsRectangle) {
    Window* w = Collapsible("W", 100, 50, 60);
    WnSetTitle(w, "Soulview", FtBuiltinFont, 26, 19);
    EXPECT_STREQ(WnGetTextBuffer(w), "Soulview");
    const Surface* s = w->surface;
    int text = 0, background = 0, outside = 0;
    for (int y = 0; y < s->height; ++y) {
        for (int x = 0; x < s->width; ++x) {
            int p = s->pixels[y * s->pitch + x];
            bool inside = x >= 20 && x <= w->titleRect.x2 && y >= 4 && y <= 11;
            if (inside) text += p == 26, background += p == 19;
            else outside += p == 26 || p == 19;
        }
    }
    EXPECT_GT(text, 0);
    EXPECT_GT(background, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(HlPixel(100 + 20, 50 + 4) == 19 || HlPixel(100 + 20, 50 + 4) == 26, true);

    // Without a collapse button the title ends 3 pixels before the right edge.
    Window* plain = Make("p", parent_, Rect{150, 249, 100, 149}, 62);
    EXPECT_EQ(plain->titleRect.x2, 100 - 4);
    WnSetTitle(plain, "A title far too long for the window it is drawn in", FtBuiltinFont, 26, 19);
    EXPECT_EQ(plain->surface->pixels[4 * plain->surface->pitch + 99], 62);
}

}  // namespace
