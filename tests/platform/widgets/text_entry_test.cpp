// Text entries driven by the player's keys and clicks: which typed
// characters are taken (and capitals forced), the 255-character limit,
// Backspace and Enter, the visible end of a long text, read-only entries,
// right clicks, and the blinking caret: who has it as windows are clicked.
#include <string>
#include <vector>

#include "tests/platform/widgets/widget_test_support.h"

namespace {

using namespace widgettest;

// kBackground, kText and kCaret are colour indices passed to TeCreate; kText and kCaret are each
// passed twice. kId is the id the entry reports in its notifications.
const int kBackground = 19, kText = 26, kCaret = 12, kId = 5;

// Entries are children of panel_, which receives MsgTeEnter and MsgTeRightClick. other_ is a
// separate window; clicking it takes the caret away from an entry.
class TextEntryTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        panel_ = Make("panel", nullptr, Rect{100, 499, 100, 299}, 40);
        other_ = Make("other", nullptr, Rect{520, 619, 100, 199}, 41);
    }
    // The default rectangle is x 10..209 and y 10..29: 200 by 20 pixels inside panel_.
    Window* MakeEntry(int32_t style, Rect rect = Rect{10, 209, 10, 29}) {
        Window* e = TeCreate(panel_, &rect, kId, kBackground, kText, kText, kCaret, kCaret, FtBuiltinFont, style);
        EXPECT_NE(e, nullptr);
        Names()[e] = "entry";
        return e;
    }
    void Type(const std::string& text) {
        HlType(text.c_str());
        Drain();
    }
    // Whether the caret's ink shows in the entry's surface.
    static bool CaretInk(Window* e) {
        // TeWordCaretX is the caret's column in the entry's own surface. The check looks for caret
        // colour in a box 20 pixels wide over rows 1 to 16, starting at that column.
        const int32_t x = int32_t(WnGetWord(e, TeWordCaretX));
        return SurfaceCount(e->surface, Rect{x, x + 19, 1, 16}, kCaret) > 0;
    }
    // The caret's look after each of `blinks` blink periods.
    std::vector<bool> Blinks(Window* e, int blinks = 6) {
        std::vector<bool> seen;
        for (int i = 0; i < blinks; ++i) {
            // Each sample waits 260 ms. Alternates therefore expects the caret to switch between
            // shown and hidden from one sample to the next, and Never expects no caret ink in any
            // sample.
            Run(260);
            seen.push_back(CaretInk(e));
        }
        return seen;
    }
    static bool Alternates(const std::vector<bool>& seen) {
        for (size_t i = 1; i < seen.size(); ++i) {
            if (seen[i] == seen[i - 1]) return false;
        }
        return true;
    }
    static bool Never(const std::vector<bool>& seen) {
        for (bool b : seen) {
            if (b) return false;
        }
        return true;
    }
    Window* panel_ = nullptr;
    Window* other_ = nullptr;
};

TEST_F(TextEntryTest, TheTypedCharacterTable) {
    for (int32_t style : {0, int32_t(TeStyleUpperCase)}) {
        Window* e = MakeEntry(style);
        ClickOn(e);
        ASSERT_EQ(WnGetFocus(), e);
        std::vector<int> characters = {1, 9, 27};
        for (int c = 32; c <= 126; ++c) characters.push_back(c);
        for (int c : characters) {
            SCOPED_TRACE(std::to_string(style) + " character " + std::to_string(c));
            // Clearing the text first means each pass checks only the single character it typed,
            // giving a length of 1 or 0.
            WnSendMessage(e, e, MsgTeSetText, 0, 0);
            Type(std::string(1, char(c)));
            // A character is taken only if it is in 32..124 and is not one of the nine listed
            // symbols. So '}', '~' and the control characters 1, 9 and 27 are all refused.
            const bool taken = c >= 32 && c <= 124 && std::string("@[{&`=]^_").find(char(c)) == std::string::npos;
            char expected = char(c);
            // With TeStyleUpperCase, a to z are stored as A to Z. Every other character is stored
            // as typed or refused as in the line above.
            if (style && c >= 'a' && c <= 'z') expected = char(c - 'a' + 'A');
            EXPECT_EQ(std::string(e->text), taken ? std::string(1, expected) : std::string());
            EXPECT_EQ(WnGetWord(e, TeWordLength), taken ? 1 : 0);
        }
        // A character from the upper half of the code page arrives negative and is ignored.
        WnSendMessage(e, e, MsgTeSetText, 0, 0);
        HlChar(0xE9);
        Drain();
        EXPECT_STREQ(e->text, "");
        WnDestroy(e);
    }
}

TEST_F(TextEntryTest, TwoHundredAndFiftyFiveCharactersAtMostAndBackspace) {
    Window* e = MakeEntry(0);
    ClickOn(e);
    // Backspace on an empty entry leaves it empty.
    HlPressKey(VkBack);   // nothing to remove
    Drain();
    EXPECT_STREQ(e->text, "");
    std::string long300;
    for (int i = 0; i < 300; ++i) long300 += char('a' + i % 26);
    // A 300-character text set by message is cut to its first 255 characters.
    WnSendMessage(e, e, MsgTeSetText, reinterpret_cast<intptr_t>(long300.c_str()), 0);
    EXPECT_EQ(std::string(e->text), long300.substr(0, 255));
    EXPECT_EQ(WnGetWord(e, TeWordLength), 255);
    Type("z");   // the 256th is ignored
    EXPECT_EQ(std::string(e->text), long300.substr(0, 255));
    HlPressKey(VkBack);
    Drain();
    EXPECT_EQ(std::string(e->text), long300.substr(0, 254));
    // After Backspace frees one place, the next typed character fits, bringing the length back to
    // 255.
    Type("Q");
    EXPECT_EQ(std::string(e->text), long300.substr(0, 254) + "Q");
    // Typed one by one, the limit holds too.
    WnSendMessage(e, e, MsgTeSetText, 0, 0);
    // Typing the 300 characters one by one stops at the same 255-character limit.
    Type(long300);
    EXPECT_EQ(std::string(e->text), long300.substr(0, 255));
}

TEST_F(TextEntryTest, EnterReportsTheEntryEvenWhenEmpty) {
    Window* e = MakeEntry(0);
    ClickOn(e);
    // Enter on an empty entry still notifies panel_. The "\n" typed after "ok" is a second Enter
    // and is not stored in the text.
    HlPressKey(VkReturn);
    Drain();
    Type("ok\n");
    std::vector<Seen> enters = Messages(MsgTeEnter);
    ASSERT_EQ(enters.size(), 2u);
    for (const Seen& s : enters) {
        EXPECT_EQ(s.window, panel_);
        EXPECT_EQ(s.p1, reinterpret_cast<intptr_t>(e));
        EXPECT_EQ(s.p2, kId);
    }
    EXPECT_STREQ(e->text, "ok");
    EXPECT_EQ(WnSendMessage(e, e, MsgTeGetId, 0, 0), kId);
}

TEST_F(TextEntryTest, ALongTextShowsItsEndWithTheCaretAfterIt) {
    Window* e = MakeEntry(0);
    const std::string text(60, 'W');
    WnSendMessage(e, e, MsgTeSetText, reinterpret_cast<intptr_t>(text.c_str()), 0);
    // The inner width is the entry's 200 pixels minus 2.
    const int32_t iw = 200 - 2;
    const int32_t caret = int32_t(WnGetWord(e, TeWordCaretX));
    FtSelectFont(FtBuiltinFont);
    const int w = FtCharWidth('W');
    // Sixty 'W's are wider than the entry. The caret lands within one 'W' width plus a few pixels
    // of the right edge, so the end of the text is what shows.
    EXPECT_LT(caret, iw - 8);
    EXPECT_GE(caret, iw - 10 - w);
    // The last character is drawn just before the caret; the first column is drawn too.
    EXPECT_GT(SurfaceCount(e->surface, Rect{caret - w - 1, caret - 1, 1, 12}, kText), 0);
    EXPECT_GT(SurfaceCount(e->surface, Rect{1, 1 + w, 1, 12}, kText), 0);
    // On screen.
    const Rect screen = ScreenRectOf(e);
    EXPECT_GT(ScreenCount(Rect{screen.x1 + caret - w - 1, screen.x1 + caret - 1, screen.y1 + 1, screen.y1 + 12}, kText), 0);
}

TEST_F(TextEntryTest, TheCaretBlinksAndShowsRightAfterTyping) {
    Window* e = MakeEntry(0);
    WnSendMessage(e, e, MsgTeSetText, reinterpret_cast<intptr_t>("abc"), 0);
    ClickOn(e);
    EXPECT_TRUE(Alternates(Blinks(e)));
    Type("d");
    // The first 260 ms sample after typing must show the caret. Typing therefore makes it visible
    // whatever the blink phase was.
    Run(260);
    EXPECT_TRUE(CaretInk(e));
    const Rect screen = ScreenRectOf(e);
    const int32_t x = int32_t(WnGetWord(e, TeWordCaretX));
    EXPECT_GT(ScreenCount(Rect{screen.x1 + x, screen.x1 + x + 8, screen.y1 + 1, screen.y1 + 16}, kCaret), 0);
}

TEST_F(TextEntryTest, ClickingAButtonKeepsTheCaretActivatingAnotherWindowTakesIt) {
    Window* e = MakeEntry(0);
    Rect place = {250, 349, 10, 29};
    Window* button = BtCreateBitmap(panel_, &place, 1, 4, TwoFrames(50, 20, 120, 121));
    WnSendMessage(e, e, MsgTeSetText, reinterpret_cast<intptr_t>("abc"), 0);
    ClickOn(e);
    // Clicking a button on the same panel leaves the caret blinking in the entry. Clicking other_
    // stops it, and clicking the entry again restores it.
    ClickOn(button);
    EXPECT_TRUE(Alternates(Blinks(e)));
    ClickOn(other_);
    EXPECT_TRUE(Never(Blinks(e)));
    // Clicking the entry again gives it back.
    ClickOn(e);
    EXPECT_TRUE(Alternates(Blinks(e)));
}

TEST_F(TextEntryTest, AnEntryWithStyleBitEightHoldsTheCaret) {
    // TeStyleKeepCaret makes the caret blink from creation, with no click, and it keeps blinking
    // after other_ is clicked.
    Window* e = MakeEntry(TeStyleKeepCaret);
    WnSendMessage(e, e, MsgTeSetText, reinterpret_cast<intptr_t>("abc"), 0);
    EXPECT_TRUE(Alternates(Blinks(e)));   // from creation, without a click
    ClickOn(e);
    ClickOn(other_);
    EXPECT_TRUE(Alternates(Blinks(e)));
}

TEST_F(TextEntryTest, OneEntryAtATimeHasTheCaret) {
    Window* a = MakeEntry(0);
    Window* b = MakeEntry(0, Rect{10, 209, 50, 69});
    WnSendMessage(a, a, MsgTeSetText, reinterpret_cast<intptr_t>("first"), 0);
    WnSendMessage(b, b, MsgTeSetText, reinterpret_cast<intptr_t>("second"), 0);
    ClickOn(a);
    ClickOn(b);
    std::vector<bool> seenA, seenB;
    for (int i = 0; i < 6; ++i) {
        Run(260);
        seenA.push_back(CaretInk(a));
        seenB.push_back(CaretInk(b));
    }
    // Only the entry clicked last has a blinking caret, and typed text goes only to that entry.
    EXPECT_TRUE(Never(seenA));
    EXPECT_TRUE(Alternates(seenB));
    Type("!");
    EXPECT_STREQ(a->text, "first");
    EXPECT_STREQ(b->text, "second!");
    // With no entry given the caret, b stops blinking too.
    TeSetFocus(nullptr);
    EXPECT_TRUE(Never(Blinks(b)));
}

TEST_F(TextEntryTest, AReadOnlyEntryTakesNoTypingAndShowsNoCaret) {
    Window* e = MakeEntry(0);
    WnSendMessage(e, e, MsgTeSetText, reinterpret_cast<intptr_t>("fixed"), 0);
    ClickOn(e);
    WnSendMessage(e, e, MsgTeSetReadOnly, 1, 0);
    Type("xyz");
    HlPressKey(VkBack);
    Drain();
    EXPECT_STREQ(e->text, "fixed");
    // When read-only, the text is drawn in colour 36 and none of it in kText. Typing, Backspace
    // and clicks change nothing, and no caret appears.
    EXPECT_GT(SurfaceCount(e->surface, Rect{1, 198, 1, 12}, 36), 0);
    EXPECT_EQ(SurfaceCount(e->surface, Rect{1, 198, 1, 12}, kText), 0);
    EXPECT_TRUE(Never(Blinks(e)));
    ClickOn(other_);
    ClickOn(e);
    EXPECT_TRUE(Never(Blinks(e)));
    WnSendMessage(e, e, MsgTeSetReadOnly, 0, 0);
    // Clearing read-only shows the caret straight away, and typing works again.
    EXPECT_TRUE(CaretInk(e));
    Type("!");
    EXPECT_STREQ(e->text, "fixed!");
}

TEST_F(TextEntryTest, RightClicksAreReportedOnlyWithStyleBitOne) {
    Window* quiet = MakeEntry(0);
    // Without TeStyleRightClicks, a right click sends nothing to panel_. With it, one
    // MsgTeRightClick arrives carrying the entry and kId.
    ClickOn(quiet, 2);
    EXPECT_TRUE(Messages(MsgTeRightClick).empty());
    Window* e = MakeEntry(TeStyleRightClicks, Rect{10, 209, 50, 69});
    ClickOn(e, 2);
    std::vector<Seen> clicks = Messages(MsgTeRightClick);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].window, panel_);
    EXPECT_EQ(clicks[0].p1, reinterpret_cast<intptr_t>(e));
    EXPECT_EQ(clicks[0].p2, kId);
}

TEST_F(TextEntryTest, CloseDestroysTheEntryAndItsCaret) {
    Window* e = MakeEntry(TeStyleKeepCaret);
    // The heap use is measured after the entry exists, so the value after the close must be lower
    // than this.
    const uint32_t before = HeapBytesUsed;
    WnSendMessage(e, e, MsgClose, 0, 0);
    EXPECT_EQ(panel_->firstChild, e);   // destroyed when the posted message comes
    Drain();
    EXPECT_EQ(panel_->firstChild, nullptr);
    EXPECT_LT(HeapBytesUsed, before);
    // The caret's blink timer keeps running for a second after the entry is gone. A new entry can
    // then still take clicks and typing.
    Run(1000);   // the blink has no entry to draw
    Window* next = MakeEntry(0);
    ClickOn(next);
    Type("ok");
    EXPECT_STREQ(next->text, "ok");
}

}  // namespace
