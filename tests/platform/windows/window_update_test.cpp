// Screen update: covered windows are not asked to paint, windows that are
// not painted show what lies below, any split of the screen into repaints
// gives the same frame as one full repaint, and the rectangle pool is never
// lost, not even when an area splits into more pieces than it holds.
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/windows/window_test_support.h"

namespace {

using namespace wintest;

// The split rules done the plain way, on a vector: the pieces a sibling list
// makes of a list, in order, with `nodes` nodes to spare.
struct Piece {
    Window* owner;
    Rect rect;
    bool operator==(const Piece& o) const {
        return owner == o.owner && o.rect.x1 == rect.x1 && o.rect.x2 == rect.x2 && o.rect.y1 == rect.y1 &&
               o.rect.y2 == rect.y2;
    }
};

void PrintTo(const Piece& p, std::ostream* os) {
    *os << NameOf(p.owner) << " {" << p.rect.x1 << ", " << p.rect.x2 << ", " << p.rect.y1 << ", " << p.rect.y2 << "}";
}

bool Meet(const Rect& a, const Rect& b, Rect* out) {
    Rect r = {std::max(a.x1, b.x1), std::min(a.x2, b.x2), std::max(a.y1, b.y1), std::min(a.y2, b.y2)};
    if (r.x1 > r.x2 || r.y1 > r.y2) return false;
    *out = r;
    return true;
}

bool AddPart(std::vector<Piece>* list, int* nodes, Window* owner, Rect r) {
    if (r.x1 > r.x2 || r.y1 > r.y2) return true;
    if (*nodes == 0) return false;
    --*nodes;
    list->push_back(Piece{owner, r});
    return true;
}

void ReferenceWalk(Window* first, int32_t ox, int32_t oy, Rect bound, std::vector<Piece>* list, int* nodes,
                   int recurse) {
    for (Window* w = first; w; w = w->next) {
        if (!(w->flags & WfVisible)) continue;
        const Rect screen = {w->rect.x1 + ox, w->rect.x2 + ox, w->rect.y1 + oy, w->rect.y2 + oy};
        if (recurse && w->firstChild) {
            Rect childBound = bound;
            if (!w->collapsed || Meet(bound, screen, &childBound)) {
                ReferenceWalk(w->firstChild, screen.x1, screen.y1, childBound, list, nodes, recurse);
            }
        }
        Rect claim;
        if ((w->flags & WfNotPainted) || !Meet(screen, bound, &claim)) continue;
        for (size_t i = 0; i < list->size(); ++i) {
            Piece p = (*list)[i];
            Rect in;
            if (p.owner == w || (p.owner && p.owner->number <= w->number) || !Meet(p.rect, claim, &in)) continue;
            (*list)[i] = Piece{w, in};
            AddPart(list, nodes, p.owner, Rect{p.rect.x1, p.rect.x2, p.rect.y1, in.y1 - 1}) &&
                AddPart(list, nodes, p.owner, Rect{p.rect.x1, in.x1 - 1, in.y1, in.y2}) &&
                AddPart(list, nodes, p.owner, Rect{in.x2 + 1, p.rect.x2, in.y1, in.y2}) &&
                AddPart(list, nodes, p.owner, Rect{p.rect.x1, p.rect.x2, in.y2 + 1, p.rect.y2});
        }
    }
}

std::vector<Piece> PiecesOf(RectNode* list) {
    std::vector<Piece> out;
    for (RectNode* n = list; n; n = RectNodeNext(n)) out.push_back(Piece{n->owner, n->rect});
    return out;
}

// Where two piece lists first differ; empty when they are the same.
std::string Difference(const std::vector<Piece>& got, const std::vector<Piece>& want) {
    for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        if (i < got.size() && i < want.size() && got[i] == want[i]) continue;
        std::ostringstream out;
        out << "piece " << i << " of " << got.size() << " (" << want.size() << " wanted): ";
        if (i < got.size()) PrintTo(got[i], &out);
        out << " instead of ";
        if (i < want.size()) PrintTo(want[i], &out);
        return out.str();
    }
    return "";
}

// A piece list from the pool holding the given pieces.
RectNode* MakeList(const std::vector<Piece>& pieces) {
    ListNode* head = nullptr;
    for (const Piece& p : pieces) {
        RectNode* node = WnTakeNode();
        node->owner = p.owner;
        node->rect = p.rect;
        ListAppendNode(AsListNode(node), &head);
    }
    return AsRectNode(head);
}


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

TEST_F(WindowUpdateTest, PiecesFollowTheSplitRulesInOrder) {
    BuildScene();
    Window* a = DesktopWindow->firstChild;
    while (a && NameOf(a) != "A") a = a->next;
    ASSERT_NE(a, nullptr);
    const Rect screen = {0, 639, 0, 479};
    const Rect corner = {200, 520, 100, 300};
    struct Case {
        const char* name;
        Window* siblings;
        Rect area;
        std::vector<Piece> given;   // a list the call starts from, or none
        int recurse;
    };
    const std::vector<Case> cases = {
        {"whole tree", DesktopWindow->firstChild, screen, {}, 1},
        {"top windows only", DesktopWindow->firstChild, screen, {}, 0},
        {"part of the screen", DesktopWindow->firstChild, corner, {}, 1},
        {"a window's children", a->firstChild, screen, {}, 1},
        // A list whose owners lie anywhere in the stacking order.
        {"given pieces", DesktopWindow->firstChild, screen,
         {{DesktopWindow, Rect{0, 639, 0, 99}}, {a->firstChild, Rect{0, 319, 100, 479}}, {nullptr, Rect{320, 639, 100, 479}}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Piece> want = c.given.empty() ? std::vector<Piece>{{DesktopWindow, c.area}} : c.given;
        int nodes = WnPoolCount() - int(want.size());
        int32_t ox = 0, oy = 0;
        if (c.siblings->parent) WnScreenOrigin(c.siblings->parent, &ox, &oy);
        ReferenceWalk(c.siblings, ox, oy, Rect{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}, &want, &nodes, c.recurse);

        RectNode* list = WnVisiblePieces(c.siblings, &c.area, c.given.empty() ? nullptr : MakeList(c.given), c.recurse);
        EXPECT_EQ(Difference(PiecesOf(list), want), "");
        WnReturnNodes(list);
        EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
    }
}

TEST_F(WindowUpdateTest, PiecesFollowTheSplitRulesWhateverTheNumbering) {
    // Numbers that do not rise along the walk: the windows are claimed in
    // walk order while the numbers decide who wins.
    BuildScene();
    int n = 0;
    DesktopWindow->number = 1000;
    for (Window* w = DesktopWindow->firstChild; w; w = w->next) {
        w->number = 500 - 7 * n++;
        for (Window* c = w->firstChild; c; c = c->next) c->number = 100 + 3 * n++;
    }
    const Rect screen = {0, 639, 0, 479};
    std::vector<Piece> want = {{DesktopWindow, screen}};
    int nodes = WnPoolCount() - 1;
    ReferenceWalk(DesktopWindow->firstChild, 0, 0, Rect{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}, &want, &nodes, 1);
    ASSERT_GT(want.size(), 10u);
    RectNode* list = WnVisiblePieces(DesktopWindow->firstChild, &screen, nullptr, 1);
    EXPECT_EQ(Difference(PiecesOf(list), want), "");
    WnReturnNodes(list);
    WnRenumber();
}

TEST_F(WindowUpdateTest, AGivenListLongerThanThePoolIsSplitByTheSameRules) {
    // The caller's own nodes: more of them than the pool holds.
    BuildScene();
    std::vector<RectNode> own(1100);
    std::vector<Piece> given;
    ListNode* head = nullptr;
    for (size_t i = 0; i < own.size(); ++i) {
        const int32_t x = int32_t(i % 110) * 5, y = int32_t(i / 110) * 40;
        own[i] = RectNode{};
        own[i].owner = DesktopWindow;
        own[i].rect = Rect{x, x + 4, y, y + 39};
        given.push_back(Piece{own[i].owner, own[i].rect});
        ListAppendNode(AsListNode(&own[i]), &head);
    }
    std::vector<Piece> want = given;
    int nodes = WnPoolCount();
    ReferenceWalk(DesktopWindow->firstChild, 0, 0, Rect{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}, &want, &nodes, 1);
    RectNode* list = WnVisiblePieces(DesktopWindow->firstChild, nullptr, AsRectNode(head), 1);
    EXPECT_EQ(Difference(PiecesOf(list), want), "");
    // Only the pool's nodes go back to it.
    ListNode* pooled = nullptr;
    for (RectNode* n = list; n;) {
        RectNode* next = RectNodeNext(n);
        if (n < own.data() || n >= own.data() + own.size()) ListAppendNode(AsListNode(n), &pooled);
        n = next;
    }
    WnReturnNodes(AsRectNode(pooled));
    EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
}

TEST_F(WindowUpdateTest, PiecesBeyondThePoolAreDroppedAsTheRulesSay) {
    // A grid of small windows: the pool runs dry part way through a split.
    for (int j = 0; j < 30; ++j) {
        for (int i = 0; i < 40; ++i) {
            Rect r = {i * 16, i * 16 + 3, j * 16, j * 16 + 3};
            Window* w = WnCreate(nullptr, &r, LoggingProc, 0, 0);
            ASSERT_NE(w, nullptr);
            w->flags |= WfVisible;
        }
    }
    WnRenumber();
    const Rect screen = {0, 639, 0, 479};
    std::vector<Piece> want = {{DesktopWindow, screen}};
    int nodes = WnPoolCount() - 1;
    ReferenceWalk(DesktopWindow->firstChild, 0, 0, Rect{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}, &want, &nodes, 1);
    ASSERT_EQ(nodes, 0);
    RectNode* list = WnVisiblePieces(DesktopWindow->firstChild, &screen, nullptr, 1);
    EXPECT_EQ(Difference(PiecesOf(list), want), "");
    EXPECT_EQ(WnPoolCount(), 0);
    WnReturnNodes(list);
    EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
}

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

TEST_F(WindowUpdateTest, EveryRaiseAmongManyOverlappingWindowsSplitsAndPaintsByTheRules) {
    // Enough overlapping panels that a claim looks at long tables of open
    // pieces (tested several at a time, claimed ones marked and packed
    // away): after each raise or lower the split is the rules' one, piece by
    // piece, and the repaints after it, split afresh and from kept pieces,
    // paint the frame the tree says.
    Window* back = Make("back", nullptr, Rect{0, 639, 0, 479}, 20);
    Pattern(back, 1);
    std::vector<Window*> panels;
    for (int i = 0; i < 30; ++i) {
        const int x = (i * 53) % 440, y = (i * 37) % 320;
        Window* panel = Make("panel", nullptr, Rect{x, x + 199 - i % 4 * 20, y, y + 159 - i % 5 * 15}, 30 + i);
        Pattern(panel, 2 + i);
        if (i % 3 == 0) {
            Window* child = Make("child", panel, Rect{10 + i, 89 + i, 20, 59}, 70 + i);
            Pattern(child, 40 + i);
        }
        panels.push_back(panel);
    }
    WnLower(back);
    const Rect screen = {0, 639, 0, 479};
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        Window* moved = panels[size_t(step * 7 % 30)];
        if (step % 4 == 3) WnLower(moved);
        else WnRaise(moved);

        std::vector<Piece> want = {{DesktopWindow, screen}};
        int nodes = WnPoolCount() - 1;
        ReferenceWalk(DesktopWindow->firstChild, 0, 0, Rect{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}, &want, &nodes, 1);
        ASSERT_GT(want.size(), 60u);
        RectNode* list = WnVisiblePieces(DesktopWindow->firstChild, &screen, nullptr, 1);
        EXPECT_EQ(Difference(PiecesOf(list), want), "");
        WnReturnNodes(list);

        const std::vector<uint8_t> expected = OracleFrame(7);
        for (int round = 0; round < 2; ++round) {
            FillScreen(7);
            WnRedrawRect(nullptr);
            ASSERT_EQ(Frame(), expected) << (round == 0 ? "split afresh" : "from kept pieces");
        }
    }
    EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
}

TEST_F(WindowUpdateTest, DirtyRectanglesAreRepaintedInTheOrderTheyWereQueued) {
    Window* w = Make("W", nullptr, Rect{0, 399, 0, 299}, 40);
    Window* v = Make("V", nullptr, Rect{400, 639, 0, 299}, 41);
    PaintRecorded = w;
    WnSetProc(w, PaintRecordingProc);
    auto same = [](const std::vector<Rect>& got, const std::vector<Rect>& want) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < got.size(); ++i) {
            const Rect& a = got[i];
            const Rect& b = want[i];
            if (a.x1 != b.x1 || a.x2 != b.x2 || a.y1 != b.y1 || a.y2 != b.y2) return false;
        }
        return true;
    };
    // Scattered one-pixel rectangles, the other window's queued in between.
    Log().clear();
    std::vector<Rect> queued;
    for (int i = 0; i < 300; ++i) {
        const int32_t x = (i * 37) % 400, y = (i * 11) % 300;
        Rect r = {x, x, y, y};
        WnAddDirtyRect(w, &r);
        queued.push_back(r);
        Rect other = {i % 240, i % 240, 5, 5};
        WnAddDirtyRect(v, &other);
    }
    PaintedRects.clear();
    WnFlushDirty(w);
    EXPECT_TRUE(same(PaintedRects, queued));
    EXPECT_EQ(w->dirtyList, nullptr);
    EXPECT_EQ(CountOf(v, MsgPaint), 0) << "the other window's list waits";
    // Queued again after the flush: a list of its own.
    std::vector<Rect> again = {{5, 9, 5, 9}, {1, 1, 2, 2}, {300, 399, 0, 0}};
    for (Rect r : again) WnAddDirtyRect(w, &r);
    PaintedRects.clear();
    WnFlushDirty(w);
    EXPECT_TRUE(same(PaintedRects, again));
    WnFlushDirty(v);
    EXPECT_EQ(CountOf(v, MsgPaint), 300);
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
