// Text views: wrapping a text into lines, a text that fits (no thumb, no
// scrolling), scrolling to the end with the player's scroll bar, the bounds
// of the line store, owned texts and what closing or destroying frees,
// clicks passed to the parent, and resizing.
#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/widgets/widget_test_support.h"

namespace {

using namespace widgettest;

// Colour indices given to TvCreate for the background and for text; the tests count kText pixels
// on screen to tell whether a row shows text.
const int kBackground = 19, kText = 26;
// MakeView sizes views in whole multiples of this pitch, so 10 rows give a height of 90 pixels.
const int kPitch = 8 + 1;   // the built-in font's line height + 1

// Each test gets a fresh panel from SetUp as the parent of its views; the helpers read the view's
// state through its words rather than from the screen.
class TextViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        SetTestSkins();
        panel_ = Make("panel", nullptr, Rect{20, 619, 20, 459}, 40);
    }
    // The rect is inclusive and relative to the panel: with the defaults it spans x 10..309 and y
    // 10..99. A buffer of 0 leaves the line store at TvMinimumBuffer bytes, as the bounds test
    // checks.
    Window* MakeView(int32_t style, int rows = 10, int extra = 0, int32_t width = 300, int32_t buffer = 0) {
        Rect rect = {10, 10 + width - 1, 10, 10 + rows * kPitch + extra - 1};
        Window* v = TvCreate(panel_, &rect, style, 9, FtBuiltinFont, kBackground, kText, kText, buffer);
        EXPECT_NE(v, nullptr);
        Names()[v] = "view";
        return v;
    }
    // The redraw follows the text so that screen pixel counts taken right after see the new lines.
    static void SetText(Window* v, const char* text) {
        WnSendMessage(v, v, MsgTvSetText, reinterpret_cast<intptr_t>(text), 0);
        WnSendMessage(v, v, MsgTvRedraw, 0, 0);
    }
    static int32_t Count(Window* v) { return int32_t(WnGetWord(v, TvWordLineCount)); }
    static int32_t Top(Window* v) { return int32_t(WnGetWord(v, TvWordTop)); }
    // The line index word is read as an array of char pointers, so i must be below Count(v).
    static std::string Line(Window* v, int i) { return reinterpret_cast<char**>(WnGetWord(v, TvWordLineIndex))[i]; }
    static std::vector<std::string> Lines(Window* v) {
        std::vector<std::string> out;
        for (int i = 0; i < Count(v); ++i) out.push_back(Line(v, i));
        return out;
    }
    // Returns nullptr when no child has that part id; the callers dereference the result directly.
    Window* Part(Window* bar, int32_t id) {
        for (Window* c = bar->firstChild; c; c = c->next) {
            if (WnGetWord(c, SbWordPart) == id) return c;
        }
        return nullptr;
    }
    static std::string Numbered(int lines) {
        std::string text;
        for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i) + "\n";
        return text;
    }
    Window* panel_ = nullptr;
};

TEST_F(TextViewTest, ATextThatFitsHasNoThumbAndDoesNotScroll) {
    Window* v = MakeView(0);
    Window* bar = v->verticalScrollBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(WnIsVisible(bar));
    // The bar sits at the view's right edge in view coordinates: 300 - 20 = 280.
    EXPECT_EQ(bar->rect.x1, 300 - kBarWidth);
    SetText(v, "A short text.");
    EXPECT_EQ(Count(v), 1);
    EXPECT_FALSE(Part(bar, SbPartThumb)->flags & WfVisible);
    const Rect screen = ScreenRectOf(v);
    // A strip 101 pixels wide and one pitch tall at the top must hold more than 10 text pixels,
    // which shows that the text was drawn.
    EXPECT_GT(ScreenCount(Rect{screen.x1, screen.x1 + 100, screen.y1, screen.y1 + kPitch - 1}, kText), 10);
    int x, y;
    Centre(Part(bar, SbPartSecondArrow), &x, &y);
    Press(x, y);
    // The arrow is held for 150 steps of 20 ms, long enough for any repeat, and the top still
    // stays at 0.
    Run(3000);
    Release(x, y);
    EXPECT_EQ(Top(v), 0);
    EXPECT_EQ(WnGetWord(bar, SbWordPosition), 0);
}

TEST_F(TextViewTest, ScrollingToTheEndStopsWithTheLastLineInTheLastRow) {
    Window* v = MakeView(0);
    const std::string text = Numbered(50);
    SetText(v, text.c_str());
    EXPECT_EQ(Count(v), 50);
    Window* bar = v->verticalScrollBar;
    // Fifty lines minus 10 visible rows leave a maximum of 40.
    EXPECT_EQ(WnGetWord(bar, SbWordMaximum), 40);
    int x, y;
    Centre(Part(bar, SbPartSecondArrow), &x, &y);
    Press(x, y);
    Run(10000);
    Release(x, y);
    EXPECT_EQ(Top(v), 40);
    EXPECT_EQ(Line(v, Top(v) + 9), "line 49");
    EXPECT_EQ(WnGetWord(bar, SbWordPosition), 40);
    // The last row shows a line, nothing below the text area.
    const Rect screen = ScreenRectOf(v);
    // The tenth row runs from y 81 to 89 within the view.
    EXPECT_GT(ScreenCount(Rect{screen.x1, screen.x1 + 100, screen.y1 + 9 * kPitch, screen.y1 + 10 * kPitch - 1}, kText), 5);
    // Dragging the thumb back up past the top.
    Window* thumb = Part(bar, SbPartThumb);
    Centre(thumb, &x, &y);
    Press(x, y);
    // The pointer moves to y 0, above the bar, while the thumb is still held; Drain delivers the
    // move before the release.
    HlMouseMove(x, 0);
    Drain();
    Release(x, 0);
    EXPECT_EQ(Top(v), 0);
    // The up arrow at the top does nothing.
    Centre(Part(bar, SbPartFirstArrow), &x, &y);
    Click(x, y);
    EXPECT_EQ(Top(v), 0);
}

TEST_F(TextViewTest, WithStyleBitTwoThePartialRowCountsAndTheEndIsOneFurther) {
    Window* v = MakeView(TvStylePartialRow, 10, 5);
    EXPECT_EQ(v->rect.y2 - v->rect.y1 + 1, 10 * kPitch + 5);
    const std::string text = Numbered(50);
    SetText(v, text.c_str());
    // With the partial row the view's own maximum is 50 while the bar's stays at 40.
    EXPECT_EQ(WnGetWord(v, TvWordScrollMaximum), 50);
    EXPECT_EQ(WnGetWord(v->verticalScrollBar, SbWordMaximum), 40);
    // Without it the height is cut to whole rows.
    Window* cut = MakeView(0, 10, 5);
    // The same 95-pixel request is cut to 90 without the style bit.
    EXPECT_EQ(cut->rect.y2 - cut->rect.y1 + 1, 10 * kPitch);
}

TEST_F(TextViewTest, WrappingBreaksAtSpacesAndLineFeeds) {
    // The font is selected so that FtCharWidth below measures the same glyphs the view wraps with.
    FtSelectFont(FtBuiltinFont);
    Window* v = MakeView(0, 10, 0, 120);
    SetText(v, "alpha\n  beta\n\nthe souls of the wrathful travel the roads of Hell");
    const std::vector<std::string> lines = Lines(v);
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[0], "alpha");
    EXPECT_EQ(lines[1], "  beta");
    EXPECT_EQ(lines[2], "");
    // 120 - 20 - 2 = 98 pixels, and every wrapped line must measure less than that.
    const int limit = 120 - kBarWidth - 2;
    std::string joined;
    for (size_t i = 3; i < lines.size(); ++i) {
        int width = 0;
        for (char c : lines[i]) width += FtCharWidth(static_cast<unsigned char>(c));
        EXPECT_LT(width, limit) << lines[i];
        // Joining with single spaces gives back the sentence only if each break used up exactly
        // one space and no word was lost.
        joined += (joined.empty() ? "" : " ") + lines[i];
    }
    EXPECT_EQ(joined, "the souls of the wrathful travel the roads of Hell");
    // A word longer than a line goes on over several lines.
    SetText(v, "unbelievablyunbelievablyunbelievably");
    joined.clear();
    for (const std::string& line : Lines(v)) joined += line;
    EXPECT_EQ(joined, "unbelievablyunbelievablyunbelievably");
    EXPECT_GT(Count(v), 1);
}

TEST_F(TextViewTest, ALongTextIsCutAtTheLineStoresBounds) {
    Window* v = MakeView(0);
    std::string many;
    // Three thousand one-character lines are more than the store keeps, so the count stops at
    // TvMaxLines.
    for (int i = 0; i < 3000; ++i) many += "a\n";
    SetText(v, many.c_str());
    EXPECT_EQ(Count(v), TvMaxLines);
    EXPECT_EQ(WnGetWord(v, TvWordLineBufferSize), TvMinimumBuffer);
    // Long lines: their bytes fill the buffer first.
    std::string words;
    while (words.size() < 60000) words += "Limbo ";
    SetText(v, words.c_str());
    size_t stored = 0;
    // Each line is counted with one extra byte for its terminator; the total must fit the buffer
    // and come within 300 bytes of filling it.
    for (const std::string& line : Lines(v)) stored += line.size() + 1;
    EXPECT_LE(stored, size_t(TvMinimumBuffer));
    EXPECT_GT(stored, size_t(TvMinimumBuffer) - 300);
    EXPECT_LT(Count(v), TvMaxLines);
    EXPECT_EQ(Line(v, 0).substr(0, 6), "Limbo ");
    // A larger buffer holds more.
    Window* big = MakeView(0, 10, 0, 300, 128000);
    EXPECT_EQ(WnGetWord(big, TvWordLineBufferSize), 128000);
    SetText(big, words.c_str());
    EXPECT_GT(Count(big), Count(v));
}

TEST_F(TextViewTest, AnOwnedTextIsFreedWhenReplacedClosedOrDestroyed) {
    const uint32_t baseline = HeapBytesUsed;
    Window* v = MakeView(TvStyleOwnsText);
    char* first = static_cast<char*>(HeMalloc(64));
    std::strcpy(first, "first text");
    SetText(v, first);
    // The same pointer sent again is kept, not freed, so its line still reads back.
    SetText(v, first);   // the same text again stays
    EXPECT_EQ(Line(v, 0), "first text");
    const uint32_t withFirst = HeapBytesUsed;
    char* second = static_cast<char*>(HeMalloc(64));
    std::strcpy(second, "second text");
    SetText(v, second);   // the first one is freed
    // Both allocations are 64 bytes, so freeing the first while holding the second leaves the heap
    // total unchanged.
    EXPECT_EQ(HeapBytesUsed, withFirst);
    EXPECT_EQ(Line(v, 0), "second text");
    WnSendMessage(v, v, MsgClose, 0, 0);
    EXPECT_EQ(panel_->firstChild, v);   // the window stays until it is destroyed
    WnDestroy(v);
    EXPECT_EQ(HeapBytesUsed, baseline);

    // Destroyed without a close, nothing is left either.
    Window* w = MakeView(TvStyleOwnsText);
    char* text = static_cast<char*>(HeMalloc(64));
    std::strcpy(text, "owned");
    SetText(w, text);
    WnDestroy(w);
    EXPECT_EQ(HeapBytesUsed, baseline);

    // A text the view does not own is left to its owner.
    Window* u = MakeView(0);
    char* kept = static_cast<char*>(HeMalloc(64));
    std::strcpy(kept, "kept");
    SetText(u, kept);
    WnDestroy(u);
    // The text is still readable after the view is destroyed, and the test frees it itself to
    // return to the baseline.
    EXPECT_STREQ(kept, "kept");
    HeFree(kept);
    EXPECT_EQ(HeapBytesUsed, baseline);
}

TEST_F(TextViewTest, AClickGoesToTheParentInItsCoordinates) {
    Window* v = MakeView(0);
    SetText(v, "Click me.");
    const Rect screen = ScreenRectOf(v);
    Click(screen.x1 + 20, screen.y1 + 5);
    bool found = false;
    // The click at (20, 5) inside the view is offset by the view's origin (10, 10) in the panel,
    // giving 30 and 15.
    for (const Seen& s : Messages(MsgLButtonDown)) found = found || (s.window == panel_ && s.p1 == 30 && s.p2 == 15);
    EXPECT_TRUE(found);
}

TEST_F(TextViewTest, ResizingLaysTheTextOutAgain) {
    Window* v = MakeView(0);
    const std::string text = Numbered(50);
    SetText(v, text.c_str());
    Window* bar = v->verticalScrollBar;
    int x, y;
    Centre(Part(bar, SbPartSecondArrow), &x, &y);
    Click(x, y);
    EXPECT_EQ(Top(v), 1);
    // The height of 5 * 9 + 3 = 48 is cut to 45; the top goes back to 0, and the maximum becomes
    // 50 - 5 = 45.
    WnSendMessage(v, v, MsgTvResize, 0, 5 * kPitch + 3);
    EXPECT_EQ(v->rect.y2 - v->rect.y1 + 1, 5 * kPitch);
    EXPECT_EQ(bar->rect.y2 - bar->rect.y1 + 1, 5 * kPitch);
    EXPECT_EQ(Part(bar, SbPartSecondArrow)->rect.y2, 5 * kPitch - 1);
    EXPECT_EQ(Top(v), 0);
    EXPECT_EQ(WnGetWord(bar, SbWordPosition), 0);
    EXPECT_EQ(WnGetWord(bar, SbWordMaximum), 45);
    // With a width of 200 the bar moves to x 180, and the text area ends one pixel left of it at
    // 179.
    WnSendMessage(v, v, MsgTvResize, 200, 0);
    EXPECT_EQ(v->rect.x2 - v->rect.x1 + 1, 200);
    EXPECT_EQ(bar->rect.x1, 200 - kBarWidth);
    EXPECT_EQ(reinterpret_cast<Rect*>(WnGetWord(v, TvWordTextArea))->x2, 200 - kBarWidth - 1);
}

TEST_F(TextViewTest, TheBarIsShownAndHiddenWithTheView) {
    Window* v = MakeView(0);
    Window* bar = v->verticalScrollBar;
    // Hiding and showing the view carries its scroll bar child's visible flag along.
    WnShow(v, 0);
    EXPECT_FALSE(bar->flags & WfVisible);
    WnShow(v, 1);
    EXPECT_TRUE(bar->flags & WfVisible);
    EXPECT_TRUE(WnIsVisible(bar));
}

}  // namespace
