// Scroll bars driven by the player: the thumb at both ends of the range, a
// range whose ends are equal, a held arrow (repeating after a delay, and
// stopping at an owner that clamps), track clicks, thumb drags past the end,
// horizontal bars, the window manager's own bars, and a bar or owner that
// goes away while the player holds an arrow.
#include <vector>

#include "tests/platform/widgets/widget_test_support.h"

namespace {

using namespace widgettest;

class ScrollBarTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        SetTestSkins();
        owner_ = MakeOwner("owner", Rect{100, 299, 50, 349}, 0);
        bar_ = SbCreate(owner_, nullptr, 7, SbStyleVertical | SbStyleShown);
        ASSERT_NE(bar_, nullptr);
        Names()[bar_] = "bar";
        Drain();
        Log().clear();
    }
    Window* MakeOwner(const char* name, Rect rect, uint32_t flags) {
        Window* w = WnCreate(nullptr, &rect, ClampingProc, flags, 0);
        EXPECT_NE(w, nullptr);
        Names()[w] = name;
        GrFillRect(w->surface, 0, 0, w->surface->width, w->surface->height, 40);
        WnShow(w, 1);
        return w;
    }
    Window* Part(Window* bar, int32_t id) {
        for (Window* c = bar->firstChild; c; c = c->next) {
            if (WnGetWord(c, SbWordPart) == id) return c;
        }
        return nullptr;
    }
    int32_t Position(Window* bar) { return int32_t(WnGetWord(bar, SbWordPosition)); }
    std::vector<intptr_t> Wanted(int32_t message) {
        std::vector<intptr_t> out;
        for (const Seen& s : Messages(message)) out.push_back(s.p1);
        return out;
    }
    Window* owner_ = nullptr;
    Window* bar_ = nullptr;
};

TEST_F(ScrollBarTest, ABarAlongTheOwnersEdgeWithItsPartsInOrder) {
    EXPECT_EQ(bar_->rect.x1, 180);
    EXPECT_EQ(bar_->rect.x2, 199);
    EXPECT_EQ(bar_->rect.y1, 0);
    EXPECT_EQ(bar_->rect.y2, 299);
    EXPECT_EQ(owner_->clientRect.x2, 179);
    EXPECT_EQ(bar_->flags & ~uint32_t(WfCreated | WfVisible), SbBarFlags);
    std::vector<intptr_t> order;
    for (Window* c = bar_->firstChild; c; c = c->next) order.push_back(WnGetWord(c, SbWordPart));
    EXPECT_EQ(order, (std::vector<intptr_t>{SbPartSecondArrow, SbPartFirstArrow, SbPartThumb}));
    Window* thumb = Part(bar_, SbPartThumb);
    EXPECT_EQ(thumb->rect.x1, (kBarWidth - kThumbSize) / 2);
    EXPECT_EQ(thumb->rect.y1, kArrowLength);
    EXPECT_EQ(Part(bar_, SbPartSecondArrow)->rect.y1, 300 - kArrowLength);
    EXPECT_EQ(WnGetWord(bar_, SbWordMinimum), 0);
    EXPECT_EQ(WnGetWord(bar_, SbWordMaximum), 99);
    // Drawn from the skins: arrows, thumb and track.
    const Rect screen = ScreenRectOf(bar_);
    EXPECT_EQ(HlPixel(screen.x1 + 2, screen.y1 + 2), UpNormal);
    EXPECT_EQ(HlPixel(screen.x1 + 2, screen.y2 - 2), DownNormal);
    EXPECT_EQ(HlPixel(screen.x1 + 8, screen.y1 + kArrowLength + 2), ThumbNormal);
    EXPECT_EQ(HlPixel(screen.x1 + 8, screen.y1 + 150), VTrack);
}

TEST_F(ScrollBarTest, TheThumbLiesAgainstEachArrowAtTheEndsOfTheRange) {
    Window* thumb = Part(bar_, SbPartThumb);
    const Rect screen = ScreenRectOf(bar_);
    SbSetPosition(bar_, 99);
    EXPECT_EQ(thumb->rect.y2, Part(bar_, SbPartSecondArrow)->rect.y1 - 1);
    EXPECT_EQ(ScreenCount(Rect{screen.x1 + 4, screen.x1 + 15, screen.y1 + thumb->rect.y1, screen.y1 + thumb->rect.y2},
                          ThumbNormal),
              kThumbSize * kThumbSize);
    EXPECT_EQ(HlPixel(screen.x1 + 8, screen.y1 + kArrowLength + 2), VTrack);
    SbSetPosition(bar_, 0);
    EXPECT_EQ(thumb->rect.y1, Part(bar_, SbPartFirstArrow)->rect.y2 + 1);
    EXPECT_EQ(HlPixel(screen.x1 + 8, screen.y1 + kArrowLength + 2), ThumbNormal);
    // Beyond the range it is clamped.
    SbSetPosition(bar_, 500);
    EXPECT_EQ(Position(bar_), 99);
    SbSetPosition(bar_, -500);
    EXPECT_EQ(Position(bar_), 0);
    // A range of negative numbers.
    SbSetRange(bar_, -50, -10);
    SbSetPosition(bar_, -10);
    EXPECT_EQ(thumb->rect.y2, Part(bar_, SbPartSecondArrow)->rect.y1 - 1);
}

TEST_F(ScrollBarTest, ARangeWithEqualEndsHidesTheThumb) {
    Window* thumb = Part(bar_, SbPartThumb);
    const Rect screen = ScreenRectOf(bar_);
    SbSetRange(bar_, 5, 5);
    EXPECT_FALSE(thumb->flags & WfVisible);
    EXPECT_EQ(WnGetWord(bar_, SbWordMinimum), 5);
    EXPECT_EQ(WnGetWord(bar_, SbWordMaximum), 6);
    EXPECT_EQ(ScreenCount(ScreenRectOf(thumb), ThumbNormal), 0);
    SbSetPosition(bar_, 9);
    EXPECT_EQ(Position(bar_), 6);
    SbSetPosition(bar_, -3);
    EXPECT_EQ(Position(bar_), 5);
    // A hidden thumb cannot be grabbed: the press lands on the track.
    Click(screen.x1 + 8, screen.y1 + kArrowLength + 3);
    EXPECT_EQ(WnGetCapture(), nullptr);
    SbSetRange(bar_, 0, 10);
    EXPECT_TRUE(thumb->flags & WfVisible);
    EXPECT_GT(ScreenCount(ScreenRectOf(thumb), ThumbNormal), 0);
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsAfterADelayAndStopsAtAClampingOwner) {
    SbSetRange(bar_, 0, 10);
    SbSetPosition(bar_, 3);
    Window* down = Part(bar_, SbPartSecondArrow);
    int x, y;
    Centre(down, &x, &y);
    Press(x, y);
    EXPECT_EQ(Wanted(MsgVScrollStep), (std::vector<intptr_t>{4}));
    EXPECT_EQ(Messages(MsgVScrollStep)[0].window, bar_);
    EXPECT_EQ(Messages(MsgVScrollStep)[0].p2, 1);
    EXPECT_EQ(HlPixel(x, y), DownPressed);
    // About half a second before it repeats.
    Run(500);
    EXPECT_EQ(Wanted(MsgVScrollStep).size(), 1u);
    Run(1500);
    // Each repeat asks for one more than where the owner put the thumb, up
    // to one step beyond the end; then the bar waits for the owner.
    EXPECT_EQ(Wanted(MsgVScrollStep), (std::vector<intptr_t>{4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Position(bar_), 10);
    Run(2000);
    EXPECT_EQ(Wanted(MsgVScrollStep).size(), 8u);
    Release(x, y);
    EXPECT_EQ(HlPixel(x, y), DownNormal);
    EXPECT_EQ(WnGetCapture(), nullptr);
    Run(1000);
    EXPECT_EQ(Wanted(MsgVScrollStep).size(), 8u);

    // The up arrow steps the other way.
    Log().clear();
    Window* up = Part(bar_, SbPartFirstArrow);
    Centre(up, &x, &y);
    Press(x, y);
    Release(x, y);
    EXPECT_EQ(Wanted(MsgVScrollStep), (std::vector<intptr_t>{9}));
    EXPECT_EQ(Messages(MsgVScrollStep)[0].p2, -1);
}

TEST_F(ScrollBarTest, ClickingTheTrackAsksForThatPlaceAndStartsNoDrag) {
    const Rect screen = ScreenRectOf(bar_);
    const int middle = screen.y1 + (kArrowLength + (300 - kArrowLength - 1)) / 2;
    Press(screen.x1 + 8, middle);
    ASSERT_EQ(Messages(MsgVScroll).size(), 1u);
    const intptr_t wanted = Messages(MsgVScroll)[0].p1;
    EXPECT_NEAR(double(wanted), 49.5, 2.0);
    EXPECT_EQ(Messages(MsgVScroll)[0].p2, -wanted);
    // The owner moved the thumb under the pointer.
    EXPECT_EQ(Position(bar_), wanted);
    EXPECT_TRUE(RectContains(&Part(bar_, SbPartThumb)->rect, 8, middle - screen.y1));
    // Moving with the button held does not drag.
    HlMouseMove(screen.x1 + 8, middle + 40);
    Drain();
    Release(screen.x1 + 8, middle + 40);
    EXPECT_EQ(Messages(MsgVScroll).size(), 1u);
    EXPECT_EQ(WnGetCapture(), nullptr);
}

TEST_F(ScrollBarTest, DraggingTheThumbPastEitherEndReportsTheEndOfTheRange) {
    Window* thumb = Part(bar_, SbPartThumb);
    int x, y;
    Centre(thumb, &x, &y);
    Press(x, y);
    EXPECT_EQ(WnGetCapture(), thumb);
    EXPECT_EQ(HlPixel(x, y), ThumbPressed);
    for (int step = 1; step <= 5; ++step) HlMouseMove(x, y + step * 100);   // well below the bar
    Drain();
    std::vector<intptr_t> wanted = Wanted(MsgVScroll);
    ASSERT_FALSE(wanted.empty());
    for (intptr_t w : wanted) {
        EXPECT_GE(w, 0);
        EXPECT_LE(w, 99);
    }
    EXPECT_EQ(wanted.back(), 99);
    EXPECT_EQ(Position(bar_), 99);
    // The grab point stays under the pointer: back up past the top.
    Log().clear();
    HlMouseMove(x, 10);
    Drain();
    EXPECT_EQ(Wanted(MsgVScroll).back(), 0);
    Release(x, 10);
    EXPECT_EQ(WnGetCapture(), nullptr);
    EXPECT_EQ(ScreenCount(ScreenRectOf(thumb), ThumbPressed), 0);
    // Moving after the release reports nothing.
    Log().clear();
    HlMouseMove(x, 200);
    Drain();
    EXPECT_TRUE(Wanted(MsgVScroll).empty());
}

TEST_F(ScrollBarTest, TheWindowManagersBarsAndAHorizontalBar) {
    Window* w = MakeOwner("framed", Rect{320, 619, 40, 239}, WfVScrollBar | WfHScrollBar);
    Window* h = w->horizontalScrollBar;
    Window* v = w->verticalScrollBar;
    ASSERT_NE(h, nullptr);
    ASSERT_NE(v, nullptr);
    Names()[h] = "h";
    EXPECT_EQ(h->rect.y1, 200 - kBarWidth);
    EXPECT_EQ(h->rect.x2, 299);
    EXPECT_EQ(v->rect.x1, 300 - kBarWidth);
    EXPECT_EQ(v->rect.y2, h->rect.y1 - 1);
    EXPECT_EQ(w->clientRect.x2, v->rect.x1 - 1);
    EXPECT_EQ(w->clientRect.y2, h->rect.y1 - 1);
    EXPECT_FALSE(WnIsVisible(h));
    WnShowScrollBars(w, 3, 1);
    EXPECT_TRUE(WnIsVisible(h));
    EXPECT_TRUE(WnIsVisible(v));

    Window* thumb = Part(h, SbPartThumb);
    EXPECT_EQ(thumb->rect.y1, (kBarWidth - kThumbSize) / 2);
    EXPECT_EQ(thumb->rect.x1, kArrowLength);
    SbSetPosition(h, 99);
    EXPECT_EQ(thumb->rect.x2, Part(h, SbPartSecondArrow)->rect.x1 - 1);
    int x, y;
    Centre(Part(h, SbPartFirstArrow), &x, &y);
    EXPECT_EQ(HlPixel(x, y), LeftNormal);
    Click(x, y);
    Centre(Part(h, SbPartSecondArrow), &x, &y);
    Click(x, y);
    std::vector<Seen> steps = Messages(MsgHScrollStep);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].p1, 98);
    EXPECT_EQ(steps[0].p2, -1);
    EXPECT_EQ(steps[1].p1, 99);
    EXPECT_EQ(steps[1].p2, 1);
    EXPECT_TRUE(Messages(MsgVScrollStep).empty());

    // Resized, the bar keeps its arrows at its ends.
    WnResize(h, 200, kBarWidth);
    EXPECT_EQ(Part(h, SbPartSecondArrow)->rect.x2, 199);
    EXPECT_EQ(Part(h, SbPartFirstArrow)->rect.x1, 0);
}

TEST_F(ScrollBarTest, AnOwnerClosedWhileItsArrowIsHeldIsForgotten) {
    int x, y;
    Centre(Part(bar_, SbPartSecondArrow), &x, &y);
    Press(x, y);
    EXPECT_EQ(Messages(MsgVScrollStep).size(), 1u);
    WnDestroy(owner_);
    Log().clear();
    Run(2000);
    Release(x, y);
    EXPECT_TRUE(Log().empty());
    // The mouse works as before.
    Window* other = Make("other", nullptr, Rect{400, 499, 300, 399}, 41);
    Click(450, 350);
    EXPECT_EQ(CountOf(other, MsgLButtonDown), 1);
}

TEST_F(ScrollBarTest, AWindowTakingTheMouseEndsAHeldArrow) {
    int x, y;
    Centre(Part(bar_, SbPartSecondArrow), &x, &y);
    Press(x, y);
    // A message box opens over everything and takes the mouse.
    Window* box = Make("box", nullptr, Rect{400, 499, 300, 399}, 41);
    WnSetCapture(box);
    EXPECT_EQ(HlPixel(x, y), DownNormal);
    Run(2000);
    EXPECT_EQ(Messages(MsgVScrollStep).size(), 1u);
    WnReleaseCapture();
}

TEST_F(ScrollBarTest, BarsMadeBeforeANewSkinKeepDrawing) {
    Window* old = SbCreate(owner_, nullptr, 8, SbStyleVertical | SbStyleShown);
    SetTestSkins();   // the game changes skins; the old bitmaps stay while bars use them
    SbSetPosition(old, 50);
    SbSetPosition(bar_, 50);
    EXPECT_GT(ScreenCount(ScreenRectOf(Part(old, SbPartThumb)), ThumbNormal), 0);
    // A bar made without any skin lays itself out with 24-pixel parts.
    WgInitialize();
    Window* bare = SbCreate(owner_, nullptr, 9, SbStyleVertical);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->rect.x2 - bare->rect.x1 + 1, SbMissingBitmapSize);
    EXPECT_EQ(Part(bare, SbPartFirstArrow)->rect.y2, SbMissingBitmapSize - 1);
    EXPECT_EQ(Part(bare, SbPartThumb)->rect.x2 - Part(bare, SbPartThumb)->rect.x1 + 1, SbMissingBitmapSize / 2);
    SbSetPosition(bare, 40);
}

}  // namespace
