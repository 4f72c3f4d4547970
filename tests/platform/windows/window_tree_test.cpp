// The window tree: stacking groups under raise and lower, the depth-first
// numbering, centring, visibility under a hidden parent, the words area,
// the text buffer, and the broadcast and desktop rules of sending.
#include <string>
#include <vector>

#include "tests/platform/windows/window_test_support.h"

namespace {

using namespace wintest;

// Each test starts the whole platform on the headless host, with the collapse bitmap loaded and an
// empty message log.
class WindowTreeTest : public WindowTest {};

// One stacking scenario: top-level windows are made with these flags, the operations run in order,
// and the desktop's children, front to back, must match the expected names.
struct StackCase {
    const char* what;
    std::vector<uint32_t> flags;   // of A, B, C, ... created in that order
    // Pairs of a letter and one digit; the digit indexes the created windows, so at most ten can
    // be named, and a trailing single character is ignored.
    const char* operations;        // "R2" raises C, "L0" lowers A, ...
    std::vector<std::string> expected;
};

// Worked case "R0R2R1" with A pinned: A starts above B and C and stays on top when raised; raising
// C gives A C B, then raising B gives A B C.
const StackCase kStackCases[] = {
    {"raising an ordinary window puts it on top", {0, 0, 0}, "R2", {"C", "A", "B"}},
    {"lowering it puts it back at the bottom", {0, 0, 0}, "R2L2", {"A", "B", "C"}},
    {"a pinned window stays above ordinary ones that are raised", {WfPinned, 0, 0}, "R0R2R1", {"A", "B", "C"}},
    {"a raised pinned window goes above the other pinned ones", {WfPinned, WfPinned, 0}, "R1", {"B", "A", "C"}},
    {"a lowered pinned window stays above the ordinary ones", {WfPinned, WfPinned, 0}, "L0", {"B", "A", "C"}},
    {"a top-group window goes to the very top", {0, WfPinned, WfTopGroup}, "R2", {"C", "A", "B"}},
    {"groups hold whatever is raised", {0, WfPinned, WfTopGroup}, "R2R1R0", {"C", "B", "A"}},
    {"a lowered top-group window stays above pinned ones", {WfTopGroup, WfTopGroup, WfPinned, 0}, "L0",
     {"B", "A", "C", "D"}},
    {"lowering with nothing below its group goes to the bottom", {WfPinned, WfPinned}, "L0", {"B", "A"}},
};

TEST_F(WindowTreeTest, RaiseAndLowerKeepTheThreeGroups) {
    for (const StackCase& c : kStackCases) {
        SCOPED_TRACE(c.what);
        std::vector<Window*> windows;
        for (size_t i = 0; i < c.flags.size(); ++i) {
            std::string name(1, char('A' + i));
            // Each window is moved down and right by 10 pixels, so the windows overlap and the
            // stacking order decides which colour the frame shows.
            int x = int(i) * 10;
            windows.push_back(Make(name.c_str(), nullptr, Rect{x, x + 99, x, x + 49}, 40 + int(i), c.flags[i]));
        }
        // The loop needs both characters of a pair, so an odd-length string never reads past its
        // end.
        for (const char* op = c.operations; op[0] && op[1]; op += 2) {
            Window* w = windows[size_t(op[1] - '0')];
            if (op[0] == 'R') EXPECT_EQ(WnRaise(w), 0);
            else EXPECT_EQ(WnLower(w), 0);
        }
        EXPECT_EQ(Order(DesktopWindow), c.expected);
        // The screen follows the order: every window's visible part shows.
        FillScreen(0);
        WnRedrawRect(nullptr);
        EXPECT_EQ(Frame(), OracleFrame(0));
        // Destroying every window empties the desktop, so the next case starts with its own
        // windows only.
        for (Window* w : windows) WnDestroy(w);
        EXPECT_EQ(DesktopWindow->firstChild, nullptr);
    }
}

TEST_F(WindowTreeTest, NumbersRunDepthFirstWithTheDesktopLast) {
    Window* a = Make("A", nullptr, Rect{0, 99, 0, 99}, 40);
    Window* b = Make("B", nullptr, Rect{0, 99, 0, 99}, 41);
    Window* a1 = Make("a1", a, Rect{0, 9, 0, 9}, 42);
    Window* a2 = Make("a2", a, Rect{0, 9, 0, 9}, 43);
    // Children are numbered before their parent and siblings front to back: A lies above B, and a1
    // above a2.
    EXPECT_EQ(a1->number, 1);
    EXPECT_EQ(a2->number, 2);
    EXPECT_EQ(a->number, 3);
    EXPECT_EQ(b->number, 4);
    EXPECT_EQ(DesktopWindow->number, 5);

    // Raising B makes it first in the walk, so every number shifts; destroying A then leaves only
    // B and the desktop, numbered 1 and 2.
    WnRaise(b);
    EXPECT_EQ(b->number, 1);
    EXPECT_EQ(a1->number, 2);
    EXPECT_EQ(a->number, 4);
    WnDestroy(a);
    EXPECT_EQ(b->number, 1);
    EXPECT_EQ(DesktopWindow->number, 2);
}

TEST_F(WindowTreeTest, ACentredWindowIsPlacedInItsParent) {
    Rect rect = {0, 199, 0, 99};
    Window* w = WnCreate(nullptr, &rect, LoggingProc, WfCentred, 0);
    ASSERT_NE(w, nullptr);
    // The 200 x 100 window is centred on the 640 x 480 desktop: x1 = (640 - 200) / 2 = 220 and y1
    // = (480 - 100) / 2 = 190.
    EXPECT_EQ(w->rect.x1, 220);
    EXPECT_EQ(w->rect.x2, 419);
    EXPECT_EQ(w->rect.y1, 190);
    EXPECT_EQ(w->rect.y2, 289);
    EXPECT_EQ(rect.x1, 220);   // the caller's rectangle is adjusted too
    EXPECT_EQ(w->surface->width, 200);
    EXPECT_EQ(w->surface->height, 100);
    Rect client = w->clientRect;
    EXPECT_EQ(client.x1, 0);
    EXPECT_EQ(client.x2, 199);

    // WnCentre centres on the screen, in the parent's coordinates.
    Window* parent = Make("P", nullptr, Rect{100, 399, 50, 349}, 40);
    Window* child = Make("c", parent, Rect{0, 99, 0, 39}, 41);
    // The 100 x 40 child is centred on the screen at (270, 220); subtracting the parent's origin
    // (100, 50) gives 170 for both.
    WnCentre(child);
    EXPECT_EQ(child->rect.x1, 170);
    EXPECT_EQ(child->rect.y1, 170);
    EXPECT_EQ(child->rect.x2, 269);
}

// Moves the left edge 10 pixels right while the rectangle is being set up, before its edges are
// put in order.
intptr_t ShiftingProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgInitRect) reinterpret_cast<Rect*>(p1)->x1 += 10;
    return WnDefaultProc(window, message, p1, p2);
}

// Answers 0 to MsgCreate, which makes WnCreate fail, and logs each message so the test can see the
// order.
intptr_t RefusingProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    Log().push_back(Logged{window, message, p1, p2});
    if (message == MsgCreate) return 0;
    return WnDefaultProc(window, message, p1, p2);
}

TEST_F(WindowTreeTest, CreationLetsTheProcedureAdjustOrRefuse) {
    // Edges given in any order are put in order after MsgInitRect.
    Rect rect = {99, 0, 49, 0};
    Window* w = WnCreate(nullptr, &rect, ShiftingProc, 0, 0);
    ASSERT_NE(w, nullptr);
    // The given x1 of 99 becomes 109 in ShiftingProc; ordering the edges then gives x1 = 0 and x2
    // = 109.
    EXPECT_EQ(w->rect.x1, 0);
    EXPECT_EQ(w->rect.x2, 109);
    EXPECT_EQ(w->rect.y1, 0);
    EXPECT_EQ(w->rect.y2, 49);
    EXPECT_FALSE(WnIsVisible(w));   // every window starts hidden
    EXPECT_EQ(w->flags & WfCreated, WfCreated);

    Rect refused = {0, 9, 0, 9};
    EXPECT_EQ(WnCreate(nullptr, &refused, RefusingProc, 0, 0), nullptr);
    // ShiftingProc logs nothing, so these three entries come only from the refused window.
    ASSERT_EQ(Log().size(), 3u);
    EXPECT_EQ(Log()[0].message, MsgInitRect);
    EXPECT_EQ(Log()[1].message, MsgCreate);
    EXPECT_EQ(Log()[2].message, MsgDestroy);
    // The refused window is not left in the desktop's child list.
    EXPECT_EQ(DesktopWindow->firstChild, w);
    EXPECT_EQ(w->next, nullptr);
}

TEST_F(WindowTreeTest, ShowingUnderAHiddenParentOnlySetsTheFlag) {
    Window* parent = Make("P", nullptr, Rect{100, 299, 100, 199}, 40, 0, 0, false);
    Window* child = Make("c", parent, Rect{10, 59, 10, 59}, 41, 0, 0, false);
    const int presents = HlPresentCount();
    // Setting the flag alone sends no MsgShown, presents no frame and leaves the pixel at (120,
    // 120), inside the child, unchanged.
    EXPECT_EQ(WnShow(child, 1), 0);
    EXPECT_TRUE(child->flags & WfVisible);
    EXPECT_FALSE(WnIsVisible(child));
    EXPECT_EQ(CountOf(child, MsgShown), 0);
    EXPECT_EQ(HlPresentCount(), presents);
    EXPECT_EQ(HlPixel(120, 120), 0);

    EXPECT_EQ(WnShow(parent, 1), 0);
    // Only the parent hears MsgShown, with p1 = 1, but the child is painted as well, since it is
    // already flagged visible.
    EXPECT_EQ(Sent({MsgShown}), (std::vector<std::string>{"P:69:1:0"}));
    EXPECT_EQ(HlPixel(120, 120), 41);
    EXPECT_EQ(HlPixel(100, 100), 40);
    // Both here and when hiding below, WnShow returns the window's visibility from before the
    // call.
    EXPECT_EQ(WnShow(parent, 1), 1);   // no change: no second message
    EXPECT_EQ(CountOf(parent, MsgShown), 1);

    // Hiding repaints what was below: nothing here, so the screen keeps it;
    // a window below shows through again.
    Window* below = Make("B", nullptr, Rect{0, 639, 0, 479}, 42);
    // The full-screen window B is made after P, so P is raised to lie above it before it is
    // hidden.
    WnRaise(parent);
    EXPECT_EQ(HlPixel(120, 120), 41);
    EXPECT_EQ(WnShow(parent, 0), 1);
    EXPECT_EQ(HlPixel(120, 120), 42);
    EXPECT_EQ(Sent({MsgShown}).back(), "P:69:0:0");
    (void)below;
}

struct WordCase {
    int32_t size, offset;
    bool stored;
};

// A word is stored only at a non-negative multiple of 4 with offset + 4 no larger than the area:
// {6, 4} needs 8 bytes, and INT32_MAX - 3 is aligned, but adding 4 to it passes INT32_MAX.
const WordCase kWordCases[] = {
    {8, 0, true}, {8, 4, true}, {8, 8, false}, {8, 6, false}, {8, -4, false},
    {8, 2, false}, {0, 0, false}, {4, 0, true}, {6, 4, false}, {8, INT32_MAX - 3, false},
};

TEST_F(WindowTreeTest, WordsAreWholeSlotsInsideTheArea) {
    for (const WordCase& c : kWordCases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, offset " + std::to_string(c.offset));
        Window* w = Make("w", nullptr, Rect{0, 9, 0, 9}, 40, 0, c.size);
        WnSetWord(w, c.offset, 0x1234);
        // Reading a rejected offset also gives 0.
        EXPECT_EQ(WnGetWord(w, c.offset), c.stored ? 0x1234 : 0);
        WnDestroy(w);
    }

    // A slot holds a whole pointer; the second word is offset 4.
    Window* w = Make("w", nullptr, Rect{0, 9, 0, 9}, 40, 0, 8);
    WnSetWord(w, 0, 7);
    // A pointer written at offset 4 reads back whole, so each 4-byte offset names a slot of
    // pointer width.
    WnSetWord(w, 4, reinterpret_cast<intptr_t>(w));
    EXPECT_EQ(WnGetWord(w, 0), 7);
    EXPECT_EQ(reinterpret_cast<Window*>(WnGetWord(w, 4)), w);
    EXPECT_EQ(WnGetWord(nullptr, 0), 0);
}

TEST_F(WindowTreeTest, TextIsCutToTheBufferAndRefusedWithoutOne) {
    Window* w = Make("w", nullptr, Rect{0, 9, 0, 9}, 40);
    // The buffer holds at most 255 characters, so longer text is cut and the call still returns 0.
    EXPECT_EQ(WnSetText(w, std::string(300, 'x').c_str()), 0);
    EXPECT_EQ(std::string(WnGetTextBuffer(w)), std::string(255, 'x'));
    EXPECT_EQ(WnSetText(w, "Soulview"), 0);
    EXPECT_STREQ(WnGetTextBuffer(w), "Soulview");

    // With WfNoText the window has no buffer: reading gives null and writing fails with -1.
    Window* bare = Make("bare", nullptr, Rect{0, 9, 0, 9}, 40, WfNoText);
    EXPECT_EQ(WnGetTextBuffer(bare), nullptr);
    EXPECT_EQ(WnSetText(bare, "x"), -1);
}

TEST_F(WindowTreeTest, TheScreenSizeReachesEveryWindowChildrenFirst) {
    Window* a = Make("A", nullptr, Rect{0, 99, 0, 99}, 40);
    Make("B", nullptr, Rect{0, 99, 0, 99}, 41);
    Make("a1", a, Rect{0, 9, 0, 9}, 42);
    Make("h", nullptr, Rect{0, 9, 0, 9}, 43, 0, 0, false);   // hidden ones hear it too
    Log().clear();
    // A null target broadcasts to every window, hidden ones included but not the desktop, each
    // child before its parent and siblings front to back.
    EXPECT_EQ(WnSendMessage(nullptr, nullptr, MsgScreenSize, 800, 600), 0);
    EXPECT_EQ(Sent({}), (std::vector<std::string>{"a1:512:800:600", "A:512:800:600", "B:512:800:600",
                                                   "h:512:800:600"}));
    // A paint cannot be broadcast.
    EXPECT_EQ(WnSendMessage(nullptr, nullptr, MsgPaint, 0, 0), -1);

    Log().clear();
    // Resizing the desktop sends the same message to all four windows and sets the desktop's far
    // edges to 799 and 599.
    EXPECT_EQ(WnScreenSizeChanged(800, 600), 0);
    EXPECT_EQ(Sent({}).size(), 4u);
    EXPECT_EQ(DesktopWindow->rect.x2, 799);
    EXPECT_EQ(DesktopWindow->rect.y2, 599);
}

TEST_F(WindowTreeTest, TheDesktopTakesOnlyTheApplicationClose) {
    Window* a = Make("A", nullptr, Rect{0, 99, 0, 99}, 40);
    Make("B", nullptr, Rect{0, 99, 0, 99}, 41, 0, 0, false);
    Make("a1", a, Rect{0, 9, 0, 9}, 42);
    Log().clear();
    // Messages sent to the desktop reach no window, apart from MsgAppClose.
    EXPECT_EQ(WnSendMessage(DesktopWindow, DesktopWindow, MsgChar, 'x', 0), -1);
    EXPECT_EQ(WnSendMessage(DesktopWindow, DesktopWindow, MsgPaint, 0, 0), -1);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(WnSendMessage(DesktopWindow, DesktopWindow, MsgAppClose, 0, 0), 1);
    // The close goes to each window before its children, unlike the screen-size broadcast, and it
    // also reaches the hidden window B.
    EXPECT_EQ(Sent({}), (std::vector<std::string>{"A:1030:0:0", "a1:1030:0:0", "B:1030:0:0"}));

    // A window without a procedure answers -1.
    Window* bare = Make("bare", nullptr, Rect{0, 9, 0, 9}, 40);
    // WnSetProc returns the procedure it replaces.
    EXPECT_EQ(WnSetProc(bare, nullptr), &LoggingProc);
    EXPECT_EQ(WnSendMessage(bare, bare, MsgChar, 'x', 0), -1);
    WnSetProc(bare, LoggingProc);
}

}  // namespace
