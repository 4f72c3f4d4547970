// List boxes: the page and arrow keys, deleting the current, the last and the
// only line, an empty list box and index arguments that name no line, adding
// lines past the limits, word-wrapping a text into lines, and the player's
// clicks, drags, double clicks and scroll bar.
#include <string>
#include <vector>

#include "tests/platform/widgets/widget_test_support.h"

namespace {

using namespace widgettest;

// kBackground and kText are the colour indices given to LbCreate, and kId and kBarId are the ids
// of the list and of its scroll bar. The click test expects the current row's background to show
// kText and other rows to show kBackground.
const int kBackground = 19, kText = 26, kId = 3, kBarId = 4;
// Rows are exactly kPitch pixels apart. MakeList sizes lists in whole rows of kPitch, RowPoint
// aims into them, and MsgLbGetLineRect reports a row from row * kPitch to row * kPitch + 9.
const int kPitch = 8 + 2;   // the built-in font's line height + 2

// Every list is a child of panel_. Its notifications (MsgLbSelChanged, MsgLbDoubleClick, key-ups
// and characters that are passed on) arrive at panel_ with the list in p1, so the tests read them
// from the message log.
class ListBoxTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        SetTestSkins();
        panel_ = Make("panel", nullptr, Rect{20, 619, 20, 459}, 40);
    }
    // Ten rows of the built-in font, 200 pixels wide (unless told otherwise).
    Window* MakeList(int32_t style, int32_t width = 200, int rows = 10) {
        // Rect is {x1, x2, y1, y2} with both ends inclusive. With the defaults this gives x
        // 10..209 and y 10..109: 200 pixels wide and 10 * kPitch = 100 pixels tall.
        Rect rect = {10, 10 + width - 1, 10, 10 + rows * kPitch - 1};
        Window* list = LbCreate(panel_, &rect, style, kId, kBarId, FtBuiltinFont, kBackground, kText);
        EXPECT_NE(list, nullptr);
        Names()[list] = "list";
        return list;
    }
    // The list is both the target and the sender. The handler's result is returned, so counts,
    // indices and data words can be read directly.
    static intptr_t Send(Window* list, int32_t message, intptr_t p1 = 0, intptr_t p2 = 0) {
        return WnSendMessage(list, list, message, p1, p2);
    }
    // Line i gets the text "line i" and the data word i * 10. The delete test depends on this to
    // find each remaining line's data from its text.
    static void AddLines(Window* list, int count, int from = 0) {
        for (int i = from; i < from + count; ++i) {
            const std::string text = "line " + std::to_string(i);
            // The string is destroyed at the end of each loop pass. Later reads that still return
            // "line i" therefore show that the list keeps its own copy of the characters.
            Send(list, MsgLbAddLine, reinterpret_cast<intptr_t>(text.c_str()), i * 10);
        }
    }
    static std::string Text(Window* list, intptr_t index) {
        // The buffer starts as "junk". A read of a missing line that gives "" therefore proves the
        // list writes an empty string rather than leaving the buffer alone.
        char buffer[LbLineCapacity] = "junk";
        Send(list, MsgLbGetText, index, reinterpret_cast<intptr_t>(buffer));
        return buffer;
    }
    static std::vector<std::string> Lines(Window* list) {
        std::vector<std::string> out;
        // The count is sent again on every pass, so the loop stops at the list's current number of
        // lines.
        for (intptr_t i = 0; i < Send(list, MsgLbGetCount); ++i) out.push_back(Text(list, i));
        return out;
    }
    // The word returned by WgGetId is the address of the list's ListBox record. Tests use it to
    // check visible, scrollBar, lines and data directly.
    static ListBox* Record(Window* list) { return reinterpret_cast<ListBox*>(WgGetId(list)); }
    void Key(Window* list, int vk) {
        WnSetFocus(list);   // the dialog that owns the list hands it the keys
        HlPressKey(vk);
        // Drain handles the queued messages the key press produced, so the selection and
        // notifications are up to date before the checks.
        Drain();
    }
    // The screen point in the middle of a row's text.
    void RowPoint(Window* list, int row, int* x, int* y) {
        // The point is 20 pixels in from the left edge, at the vertical middle of the row. For
        // example, row 3 gives y1 + 3 * 10 + 5 = y1 + 35.
        const Rect r = ScreenRectOf(list);
        *x = r.x1 + 20;
        *y = r.y1 + row * kPitch + kPitch / 2;
    }
    Window* panel_ = nullptr;
};

TEST_F(ListBoxTest, PageDownFromTheTopMakesTheLastVisibleRowCurrent) {
    Window* list = MakeList(0);
    AddLines(list, 25);
    EXPECT_EQ(Record(list)->visible, 10);
    Key(list, VkNext);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 10);
    EXPECT_EQ(Send(list, MsgLbGetTop), 1);
    // The notification names panel_ as its window. p1 is the list and p2 is the new current index.
    std::vector<Seen> changes = Messages(MsgLbSelChanged);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().window, panel_);
    EXPECT_EQ(changes.back().p1, reinterpret_cast<intptr_t>(list));
    EXPECT_EQ(changes.back().p2, 10);
    // The scroll bar's position follows the current line (10), not the top row (1).
    EXPECT_EQ(WnGetWord(Record(list)->scrollBar, SbWordPosition), 10);
    Key(list, VkNext);
    Key(list, VkNext);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 24);
    EXPECT_EQ(Send(list, MsgLbGetTop), 15);
    Key(list, VkPrior);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 14);
    EXPECT_EQ(Send(list, MsgLbGetTop), 14);
    Key(list, VkHome);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 0);
    EXPECT_EQ(Send(list, MsgLbGetTop), 0);
    Key(list, VkDown);
    Key(list, VkDown);
    Key(list, VkUp);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 1);
    Key(list, VkEnd);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 24);
    Key(list, VkUp);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 23);
}

// With LbStyleEndRow, End selects index 5, which equals the count. At that index, index -1 (the
// current line) names no line: reading its text writes "" and returns -1, and so does reading into
// a null buffer. The data read also returns -1. The scroll bar's maximum becomes the count instead
// of count - 1.
TEST_F(ListBoxTest, WithStyleBitOneTheEmptyRowAfterTheLastLineCanBeChosen) {
    Window* list = MakeList(LbStyleEndRow);
    AddLines(list, 5);
    Key(list, VkEnd);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 5);
    EXPECT_EQ(Text(list, -1), "");
    EXPECT_EQ(Send(list, MsgLbGetText, -1, 0), -1);
    EXPECT_EQ(Send(list, MsgLbGetData, -1), -1);
    EXPECT_EQ(WnGetWord(Record(list)->scrollBar, SbWordMaximum), 5);
    int x, y;
    RowPoint(list, 2, &x, &y);
    Click(x, y);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 2);
    RowPoint(list, 5, &x, &y);
    Click(x, y);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 5);
    RowPoint(list, 7, &x, &y);   // no line and not the row after the last
    Click(x, y);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 5);
}

// Fields of each case: how many lines to add, which line to make current, the index to delete (-1
// means the current line), the expected return (1 if a line went, 0 if not), the texts left, and
// the current index afterwards.
struct DeleteCase {
    const char* name;
    int lines;
    int current;
    intptr_t index;
    intptr_t removed;
    std::vector<std::string> left;
    intptr_t currentAfter;
};

TEST_F(ListBoxTest, DeletingTheCurrentTheLastAndTheOnlyLine) {
    const DeleteCase cases[] = {
        {"the current line in the middle", 4, 1, -1, 1, {"line 0", "line 2", "line 3"}, 1},
        {"the current line, the last", 4, 3, -1, 1, {"line 0", "line 1", "line 2"}, 2},
        {"another line by index", 4, 3, 0, 1, {"line 1", "line 2", "line 3"}, 2},
        {"the last line by index", 4, 0, 3, 1, {"line 0", "line 1", "line 2"}, 0},
        {"the only line", 1, 0, -1, 1, {}, 0},
        {"an index past the lines", 4, 1, 4, 0, {"line 0", "line 1", "line 2", "line 3"}, 1},
        {"a negative index other than -1", 4, 1, -2, 0, {"line 0", "line 1", "line 2", "line 3"}, 1},
        {"the current line of an empty list", 0, 0, -1, 0, {}, 0},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Window* list = MakeList(0);
        AddLines(list, c.lines);
        // The selection is set before the delete, because an index of -1 deletes whatever is
        // current at that moment.
        Send(list, MsgLbSelect, c.current);
        EXPECT_EQ(Send(list, MsgLbDeleteLine, c.index), c.removed);
        EXPECT_EQ(Lines(list), c.left);
        EXPECT_EQ(Send(list, MsgLbGetSelection), c.currentAfter);
        // The data words moved with their lines, and the freed line is empty.
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(Send(list, MsgLbGetData, intptr_t(i)), std::stoi(c.left[i].substr(5)) * 10);
        }
        ListBox* lb = Record(list);
        // The slot just past the remaining lines must have an empty text and a zero data word
        // after the lines below it have shifted up.
        EXPECT_EQ(lb->lines[c.left.size()][0], 0);
        EXPECT_EQ(lb->data[c.left.size()], 0);
        // The expected scroll bar maximum is count - 1, but never less than 1. Three lines left
        // give 2; one or zero lines left give 0 or -1, both raised to 1.
        int32_t maximum = int32_t(c.left.size()) - 1;
        EXPECT_EQ(WnGetWord(lb->scrollBar, SbWordMaximum), maximum > 0 ? maximum : 1);
        // Each case makes a new list, so the old one is destroyed to keep panel_ holding only one
        // list.
        WnDestroy(list);
    }
}

// An empty list answers every line query with -1, but still accepts select, key and set-data
// messages. Its current index stays 0 throughout.
TEST_F(ListBoxTest, AnEmptyListNamesNoLineAndKeepsItsCurrentLineAtZero) {
    Window* list = MakeList(0);
    char buffer[LbLineCapacity] = "junk";
    EXPECT_EQ(Send(list, MsgLbGetText, -1, reinterpret_cast<intptr_t>(buffer)), -1);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(Send(list, MsgLbGetTextLength, -1), -1);
    EXPECT_EQ(Send(list, MsgLbGetData, -1), -1);
    EXPECT_EQ(Send(list, MsgLbGetData, 0), -1);
    EXPECT_EQ(Send(list, MsgLbDeleteLine, -1), 0);
    // Selecting 5 with no lines leaves the current index at 0, and End and Up then have nowhere to
    // go.
    Send(list, MsgLbSelect, 5);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 0);
    Key(list, VkEnd);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 0);
    Key(list, VkUp);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 0);
    Send(list, MsgLbSetData, -1, 77);   // the word of line 0, which a new line sets again
    Send(list, MsgLbAddLine, reinterpret_cast<intptr_t>("first"), 5);
    EXPECT_EQ(Send(list, MsgLbGetData, -1), 5);
    EXPECT_EQ(Send(list, MsgLbGetCount), 1);
    EXPECT_EQ(Send(list, MsgLbGetId), kId);
    // The text length of "first" is 5, read through index -1, the current line.
    EXPECT_EQ(Send(list, MsgLbGetTextLength, -1), 5);
    // Cleared, it is empty again.
    Send(list, MsgLbClear, 1);
    EXPECT_EQ(Send(list, MsgLbGetCount), 0);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 0);
    // After the clear, index 0 names no line, so the read returns -1.
    EXPECT_EQ(Send(list, MsgLbGetText, 0, reinterpret_cast<intptr_t>(buffer)), -1);
}

// The list takes at most 101 lines. A 102nd add returns 0 and changes nothing, and the scroll
// bar's maximum is then 100, the count minus one.
TEST_F(ListBoxTest, LinesBeyondTheLimitsAreCut) {
    Window* list = MakeList(0);
    AddLines(list, 101);
    EXPECT_EQ(Send(list, MsgLbAddLine, reinterpret_cast<intptr_t>("one more"), 0), 0);
    EXPECT_EQ(Send(list, MsgLbGetCount), 101);
    EXPECT_EQ(Text(list, 100), "line 100");
    EXPECT_EQ(WnGetWord(Record(list)->scrollBar, SbWordMaximum), 100);
    Send(list, MsgLbClear, 0);
    // A 300-character text is stored as its first 255 characters.
    const std::string long300(300, 'x');
    Send(list, MsgLbAddLine, reinterpret_cast<intptr_t>(long300.c_str()), 1);
    EXPECT_EQ(Text(list, 0), long300.substr(0, 255));
    // A null text pointer adds no line and returns 0.
    EXPECT_EQ(Send(list, MsgLbAddLine, 0, 0), 0);
    EXPECT_EQ(Send(list, MsgLbGetCount), 1);
    Send(list, MsgLbSetData, 0, 42);
    EXPECT_EQ(Send(list, MsgLbGetData, 0), 42);
    Send(list, MsgLbSetData, 101, 42);   // no such slot: ignored
    EXPECT_EQ(Send(list, MsgLbGetData, 0), 42);
    // Slot 101 does not exist, so reading it returns -1 even though the set in the line above was
    // ignored.
    EXPECT_EQ(Send(list, MsgLbGetData, 101), -1);
    EXPECT_EQ(Send(list, MsgLbGetCount), 1);
    EXPECT_EQ(Text(list, 0), long300.substr(0, 255));
}

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;
};

// The cases cover these rules: spaces at the start of a line after a line feed are dropped, an
// empty line between two line feeds is kept, a final line feed does not make an extra empty line,
// and empty text makes no lines at all.
TEST_F(ListBoxTest, WrappingATextIntoLines) {
    FtSelectFont(FtBuiltinFont);
    const WrapCase cases[] = {
        {"a line feed", "one two\nthree", 200, {"one two", "three"}},
        {"spaces after a line feed", "one\n   two", 200, {"one", "two"}},
        {"an empty line", "one\n\ntwo", 200, {"one", "", "two"}},
        {"a final line feed", "one\n", 200, {"one"}},
        {"nothing", "", 200, {}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Window* list = MakeList(0, c.width);
        Send(list, MsgLbSetWrappedText, reinterpret_cast<intptr_t>(c.text.c_str()));
        EXPECT_EQ(Lines(list), c.lines);
        WnDestroy(list);
    }
}

TEST_F(ListBoxTest, WrappedLinesFitTheWidthAndKeepEveryWord) {
    // The built-in font is selected so that FtCharWidth below measures the same glyphs the list
    // draws.
    FtSelectFont(FtBuiltinFont);
    Window* list = MakeList(0, 120);
    const std::string text = "the souls of the wrathful travel the roads of Hell to the zones that take them in";
    Send(list, MsgLbSetWrappedText, reinterpret_cast<intptr_t>(text.c_str()));
    // The usable text width is the list's width minus the scroll bar and 2 more pixels. For a
    // 120-pixel list this is 118 - LbScrollBarWidth.
    const int limit = 120 - LbScrollBarWidth - 2;
    std::string joined;
    const std::vector<std::string> lines = Lines(list);
    EXPECT_GT(lines.size(), 2u);
    for (const std::string& line : lines) {
        int width = 0;
        for (size_t i = 0; i + 1 < line.size(); ++i) width += FtCharWidth(static_cast<unsigned char>(line[i]));
        EXPECT_LT(width, limit) << line;   // it reached the limit only with its last character
        EXPECT_NE(line.front(), ' ');
        // Joining the lines with single spaces must rebuild the text exactly. This means every
        // break falls at a single space and each break removes that space.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
}

TEST_F(ListBoxTest, AWordLongerThanALineIsCutWithoutLosingAnything) {
    // The narrowest printable character, so that a wide list holds more than
    // 255 of them in a line.
    FtSelectFont(FtBuiltinFont);
    // The search covers the printable characters 33 to 126. It keeps the one with the smallest
    // non-zero width, starting from 'i'.
    char narrow = 'i';
    for (int c = 33; c < 127; ++c) {
        if (FtCharWidth(c) > 0 && FtCharWidth(c) < FtCharWidth(narrow)) narrow = char(c);
    }
    const int limit = 590 - LbScrollBarWidth - 2;
    // More than 256 of these characters fit in the width. Any cut in the 600-character word must
    // therefore come from the 255-character line limit, not from the width.
    ASSERT_GT(limit, 256 * FtCharWidth(narrow));
    Window* list = MakeList(0, 590);
    const std::string word(600, narrow);
    Send(list, MsgLbSetWrappedText, reinterpret_cast<intptr_t>(word.c_str()));
    std::string joined;
    // The pieces are joined with no separator. Getting the word back exactly shows that no
    // character is lost or added where the word is cut.
    for (const std::string& line : Lines(list)) {
        EXPECT_LE(line.size(), 255u);
        joined += line;
    }
    EXPECT_EQ(joined, word);
    // In a narrow list a long word goes on over several lines.
    Window* small = MakeList(0, 60);
    Send(small, MsgLbSetWrappedText, reinterpret_cast<intptr_t>("unbelievably"));
    joined.clear();
    for (const std::string& line : Lines(small)) joined += line;
    EXPECT_EQ(joined, "unbelievably");
    EXPECT_GT(Send(small, MsgLbGetCount), 1);
    // More lines than a list holds: the first 101.
    std::string many;
    // This builds 150 lines, "x0" to "x149". The list keeps 101 of them, so the last one kept is
    // "x100".
    for (int i = 0; i < 150; ++i) many += "x" + std::to_string(i) + "\n";
    Send(small, MsgLbSetWrappedText, reinterpret_cast<intptr_t>(many.c_str()));
    EXPECT_EQ(Send(small, MsgLbGetCount), 101);
    EXPECT_EQ(Text(small, 100), "x100");
}

// A click on a row that has a line makes it current and notifies panel_. A click below the last
// line is ignored.
TEST_F(ListBoxTest, ThePlayerClicksDragsAndDoubleClicksRows) {
    Window* list = MakeList(0);
    AddLines(list, 5);
    int x, y;
    RowPoint(list, 3, &x, &y);
    Click(x, y);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 3);
    EXPECT_EQ(Messages(MsgLbSelChanged).back().p2, 3);
    // The current row is drawn inverted: its background shows the text colour.
    const Rect screen = ScreenRectOf(list);
    // Both samples are at x 150, one pixel below the top of the row. Row 3 is current and row 1 is
    // not.
    EXPECT_EQ(HlPixel(screen.x1 + 150, screen.y1 + 3 * kPitch + 1), kText);
    EXPECT_EQ(HlPixel(screen.x1 + 150, screen.y1 + 1 * kPitch + 1), kBackground);
    // A row without a line is not chosen.
    RowPoint(list, 8, &x, &y);
    Click(x, y);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 3);
    // Dragging with the button held moves the current line along.
    RowPoint(list, 0, &x, &y);
    // The button goes down on row 0 and the pointer moves two rows down while it is held. The
    // current line follows the pointer to 2.
    Press(x, y);
    HlMouseMove(x, y + 2 * kPitch);
    Drain();
    EXPECT_EQ(Send(list, MsgLbGetSelection), 2);
    Release(x, y + 2 * kPitch);
    HlMouseMove(x, y + 4 * kPitch);   // without the button: nothing
    Drain();
    EXPECT_EQ(Send(list, MsgLbGetSelection), 2);
    // A double click.
    Log().clear();
    RowPoint(list, 1, &x, &y);
    // Two quick clicks on the same row must produce exactly one MsgLbDoubleClick at panel_,
    // carrying that row's index.
    HlClick(1, x, y);
    HlClick(1, x, y);
    Drain();
    std::vector<Seen> doubles = Messages(MsgLbDoubleClick);
    ASSERT_EQ(doubles.size(), 1u);
    EXPECT_EQ(doubles[0].window, panel_);
    EXPECT_EQ(doubles[0].p1, reinterpret_cast<intptr_t>(list));
    EXPECT_EQ(doubles[0].p2, 1);
}

TEST_F(ListBoxTest, TheScrollBarMovesTheCurrentLine) {
    Window* list = MakeList(0);
    AddLines(list, 25);
    Window* bar = Record(list)->scrollBar;
    Window* down = nullptr;
    // The scroll bar's parts are its child windows. Each one's SbWordPart word identifies it, and
    // SbPartSecondArrow is the down arrow.
    for (Window* c = bar->firstChild; c; c = c->next) {
        if (WnGetWord(c, SbWordPart) == SbPartSecondArrow) down = c;
    }
    ASSERT_NE(down, nullptr);
    ClickOn(down);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 1);
    // Holding it runs to the last line and stops there.
    int x, y;
    Centre(down, &x, &y);
    Press(x, y);
    Run(6000);
    Release(x, y);
    EXPECT_EQ(Send(list, MsgLbGetSelection), 24);
    EXPECT_EQ(Send(list, MsgLbGetTop), 15);
    // The track near its top asks for a line near the top.
    const Rect track = ScreenRectOf(bar);
    // The point is 3 pixels below the up arrow, at the top end of the track. The track maps it to
    // a line near 0.
    Click(track.x1 + 4, track.y1 + kArrowLength + 3);
    EXPECT_LT(Send(list, MsgLbGetSelection), 3);
}

TEST_F(ListBoxTest, KeysAndCharactersGoOnToTheParentWithStyleBitTwo) {
    // Without LbStyleForwardKeys, a typed 'A' sends neither a key-up nor a character to panel_.
    Window* quiet = MakeList(0);
    Key(quiet, 'A');
    EXPECT_TRUE(Messages(MsgChar).empty());
    EXPECT_TRUE(Messages(MsgKeyUp).empty());
    Window* list = MakeList(LbStyleForwardKeys);
    AddLines(list, 3);
    Key(list, VkDown);
    // With LbStyleForwardKeys, both key-ups reach panel_. The character arrives as lowercase 'a'.
    // The Down key still moves the current line, so passing keys on does not replace the list's
    // own handling.
    Key(list, 'A');
    std::vector<Seen> ups = Messages(MsgKeyUp);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0].window, panel_);
    EXPECT_EQ(ups[0].p1, VkDown);
    std::vector<Seen> chars = Messages(MsgChar);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].p1, 'a');
    EXPECT_EQ(Send(list, MsgLbGetSelection), 1);
}

TEST_F(ListBoxTest, RowsAndTheirRectangles) {
    Window* list = MakeList(0);
    AddLines(list, 3);
    Send(list, MsgLbSelect, 2);
    Rect r = {};
    // p1 points at the rectangle to fill and p2 = -1 asks for the current line. The result is in
    // the list's own coordinates: x from 0 to just before the scroll bar, and y covering the row's
    // full kPitch.
    Send(list, MsgLbGetLineRect, reinterpret_cast<intptr_t>(&r), -1);
    EXPECT_EQ(r.x1, 0);
    EXPECT_EQ(r.x2, 200 - LbScrollBarWidth - 1);
    EXPECT_EQ(r.y1, 2 * kPitch);
    EXPECT_EQ(r.y2, 2 * kPitch + 8 + 1);
    // A list whose height is not a whole number of rows is cut to whole rows,
    // or with style bit 8 keeps its height and counts the partial row.
    Rect rect = {300, 499, 10, 10 + 3 * kPitch + 4};
    Window* cut = LbCreate(panel_, &rect, 0, 1, 2, FtBuiltinFont, kBackground, kText);
    EXPECT_EQ(cut->rect.y2 - cut->rect.y1 + 1, 3 * kPitch);
    EXPECT_EQ(Record(cut)->visible, 3);
    Window* partial = LbCreate(panel_, &rect, LbStylePartialRow, 1, 2, FtBuiltinFont, kBackground, kText);
    EXPECT_EQ(partial->rect.y2 - partial->rect.y1 + 1, 3 * kPitch + 5);
    EXPECT_EQ(Record(partial)->visible, 4);
}

// HeapBytesUsed must return to its starting value after MsgClose and Drain. This shows the list's
// record and its lines are freed, not just the window.
TEST_F(ListBoxTest, CloseFreesTheRecordAndTheLines) {
    const uint32_t before = HeapBytesUsed;
    Window* list = MakeList(0);
    AddLines(list, 10);
    EXPECT_GT(HeapBytesUsed, before);
    Send(list, MsgClose);
    Drain();
    // The panel has no children left, so the list's window is gone as well.
    EXPECT_EQ(panel_->firstChild, nullptr);
    EXPECT_EQ(HeapBytesUsed, before);
}

}  // namespace
