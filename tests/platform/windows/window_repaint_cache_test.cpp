// A repaint of one of the last areas repainted, over an unchanged tree,
// gives out the kept pieces instead of splitting again. These tests change
// the tree in every way a window can change, through the window manager and
// by writing a window's fields directly, and check that the next repaint
// splits afresh and sends the same paints, in the same order, as a fresh
// split; that a pool too short for the kept pieces is split afresh; that
// the least recently used area makes room; and that a repaint from kept
// pieces takes the same pool nodes and calls the sound services as often
// as a fresh one.
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sound/sound_entries.h"
#include "tests/platform/windows/window_test_support.h"

namespace {

using namespace wintest;

struct Paint {
    Window* window;
    Rect rect;   // in the window's coordinates
    bool operator==(const Paint& o) const {
        return window == o.window && rect.x1 == o.rect.x1 && rect.x2 == o.rect.x2 && rect.y1 == o.rect.y1 &&
               rect.y2 == o.rect.y2;
    }
};

void PrintTo(const Paint& p, std::ostream* os) {
    *os << NameOf(p.window) << " {" << p.rect.x1 << ", " << p.rect.x2 << ", " << p.rect.y1 << ", " << p.rect.y2
        << "}";
}

std::vector<Paint> Paints;

intptr_t RecordingProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgPaint && p1) Paints.push_back(Paint{window, *reinterpret_cast<const Rect*>(p1)});
    return WnDefaultProc(window, message, p1, p2);
}

int SoundCalls = 0;
int CountSoundCall() {
    ++SoundCalls;
    return 0;
}

class RepaintCacheTest : public WindowTest {
public:
    void TearDown() override {
        PlatformSound.service = nullptr;
        WindowTest::TearDown();
    }

    Window* Add(const char* name, Window* parent, Rect rect, int colour, uint32_t flags = 0, bool show = true) {
        Window* w = Make(name, parent, rect, colour, flags, 0, show);
        if (w) WnSetProc(w, RecordingProc);
        return w;
    }

    // Overlapping windows of every kind the split treats differently: a
    // child reaching beyond its parent, one that is not painted, a pinned
    // window, a collapsed strip with a child, a hidden window.
    void BuildScene() {
        Add("back", nullptr, Rect{0, 639, 0, 479}, 20);
        Window* a = Add("A", nullptr, Rect{40, 339, 30, 259}, 21);
        Add("a1", a, Rect{-25, 60, 200, 290}, 22);
        Add("a2", a, Rect{100, 160, 10, 70}, 23, WfNotPainted);
        Window* b = Add("B", nullptr, Rect{250, 599, 150, 449}, 24, WfPinned);
        Add("b1", b, Rect{10, 109, 10, 109}, 25);
        Window* c = Add("C", nullptr, Rect{500, 630, 20, 120}, 26, WfCollapsible);
        Add("c1", c, Rect{5, 100, 20, 90}, 27);
        WnSetMinimised(c, 1);
        Add("H", nullptr, Rect{0, 639, 0, 479}, 28, 0, false);
        WnRaise(b);
        WnRaise(a);
    }

    Window* Named(const std::string& name) {
        for (auto& entry : Names()) {
            if (entry.second == name) return entry.first;
        }
        ADD_FAILURE() << "no window " << name;
        return nullptr;
    }

    // The paints of one repaint of the area (the whole screen for null).
    static std::vector<Paint> PaintsOf(const Rect* area) {
        Paints.clear();
        WnRedrawRect(area);
        return Paints;
    }

    // The paints a fresh split of the area gives, with the pool as it is:
    // each piece owned by a recording window, in the owner's coordinates.
    static std::vector<Paint> FreshPaints(const Rect* area) {
        const Rect whole = area ? *area : Rect{0, ScreenWidth - 1, 0, ScreenHeight - 1};
        RectNode* list = WnVisiblePieces(DesktopWindow->firstChild, &whole, nullptr, 1);
        std::vector<Paint> out;
        for (RectNode* n = list; n; n = RectNodeNext(n)) {
            if (!n->owner || n->owner->procedure != RecordingProc) continue;
            Rect local = n->rect;
            WnToWindowRect(n->owner, &local);
            out.push_back(Paint{n->owner, local});
        }
        WnReturnNodes(list);
        return out;
    }

    static void DestroyAll() {
        while (Window* w = DesktopWindow->firstChild) WnDestroy(w);
        Names().clear();
        Names()[DesktopWindow] = "desktop";
    }
};

// Moves a window from one place in its sibling list to just above another
// (null: the bottom) without the window manager, as a stray write would.
void Relink(Window* window, Window* above) {
    Window* parent = window->parent;
    if (window->previous) window->previous->next = window->next;
    else parent->firstChild = window->next;
    if (window->next) window->next->previous = window->previous;
    window->next = window->previous = nullptr;
    if (!above) {
        Window* last = parent->firstChild;
        while (last->next) last = last->next;
        last->next = window;
        window->previous = last;
        return;
    }
    window->next = above;
    window->previous = above->previous;
    if (above->previous) above->previous->next = window;
    else parent->firstChild = window;
    above->previous = window;
}

TEST_F(RepaintCacheTest, EveryChangeOfTheTreeIsSeenByTheNextRepaint) {
    // Changes through the window manager repaint on their own: each of their
    // repaints must see the new tree. Direct writes repaint nothing: the next
    // repaint must see them.
    struct Case {
        const char* what;
        std::function<void(RepaintCacheTest*)> change;
        std::function<void(RepaintCacheTest*)> undo = nullptr;   // before the windows are destroyed
    };
    static Window* unlinked = nullptr;
    const std::vector<Case> managed = {
        {"moved", [](RepaintCacheTest* t) { WnMoveTo(t->Named("B"), 200, 100); }},
        {"resized", [](RepaintCacheTest* t) { WnResize(t->Named("A"), 120, 90); }},
        {"a child moved", [](RepaintCacheTest* t) { WnMoveTo(t->Named("b1"), 200, 5); }},
        {"raised", [](RepaintCacheTest* t) { WnRaise(t->Named("back")); }},
        {"lowered", [](RepaintCacheTest* t) { WnLower(t->Named("A")); }},
        {"hidden", [](RepaintCacheTest* t) { WnShow(t->Named("A"), 0); }},
        {"shown", [](RepaintCacheTest* t) { WnShow(t->Named("H"), 1); }},
        {"created", [](RepaintCacheTest* t) { t->Add("new", nullptr, Rect{300, 420, 0, 479}, 30); }},
        {"destroyed", [](RepaintCacheTest* t) { WnDestroy(t->Named("B")); }},
        {"restored from its strip", [](RepaintCacheTest* t) { WnSetMinimised(t->Named("C"), 0); }},
        {"collapsed to a strip", [](RepaintCacheTest* t) { WnSetMinimised(t->Named("A"), 1); }},
        {"created hidden", [](RepaintCacheTest* t) { t->Add("new", t->Named("A"), Rect{0, 50, 0, 50}, 30, 0, false); }},
        {"a hidden window destroyed", [](RepaintCacheTest* t) { WnDestroy(t->Named("H")); }},
        {"a hidden window raised", [](RepaintCacheTest* t) { WnRaise(t->Named("H")); }},
        {"the screen resized", [](RepaintCacheTest*) { WnScreenSizeChanged(600, 400); }},
    };
    const std::vector<Case> written = {
        {"its rectangle", [](RepaintCacheTest* t) { t->Named("B")->rect.x1 -= 100; }},
        {"a child's rectangle", [](RepaintCacheTest* t) { t->Named("a1")->rect.y2 = 120; }},
        {"relinked to the bottom", [](RepaintCacheTest* t) { Relink(t->Named("A"), nullptr); WnRenumber(); }},
        {"relinked, not renumbered", [](RepaintCacheTest* t) { Relink(t->Named("back"), t->Named("A")); }},
        {"its number", [](RepaintCacheTest* t) { t->Named("back")->number = 1; }},
        {"its visible flag cleared", [](RepaintCacheTest* t) { t->Named("B")->flags &= ~uint32_t(WfVisible); }},
        {"its visible flag set", [](RepaintCacheTest* t) { t->Named("H")->flags |= WfVisible; }},
        {"made not painted", [](RepaintCacheTest* t) { t->Named("A")->flags |= WfNotPainted; }},
        {"made painted", [](RepaintCacheTest* t) { t->Named("a2")->flags &= ~uint32_t(WfNotPainted); }},
        {"its collapsed mark", [](RepaintCacheTest* t) { t->Named("C")->collapsed = 0; }},
        {"a hidden child's visible flag", [](RepaintCacheTest* t) {
             t->Add("new", t->Named("B"), Rect{0, 350, 0, 50}, 30, 0, false);
             PaintsOf(nullptr);   // the hidden child is in the kept walk
             t->Named("new")->flags |= WfVisible;
         }},
        {"the desktop's origin", [](RepaintCacheTest*) { DesktopWindow->rect.x1 = 7; }},
        // No window lies deeper than the desktop then: nothing is claimed.
        {"the desktop's number", [](RepaintCacheTest*) { DesktopWindow->number = 1; },
         [](RepaintCacheTest*) { WnRenumber(); }},
        {"a first child linked by hand",
         [](RepaintCacheTest* t) {
             // Made under the hidden window (nothing the walk reads changes),
             // then moved under the background, numbered nearest the viewer.
             Window* hidden = t->Named("H");
             Window* child = t->Add("new", hidden, Rect{0, 300, 0, 300}, 30, 0, false);
             PaintsOf(nullptr);
             hidden->firstChild = nullptr;
             Window* back = t->Named("back");
             child->parent = back;
             back->firstChild = child;
             child->flags |= WfVisible;
             child->number = 0;
         },
         [](RepaintCacheTest* t) {
             Window* child = t->Named("new");
             t->Named("back")->firstChild = nullptr;
             child->parent = t->Named("H");
             child->parent->firstChild = child;
         }},
        // The walk of the new tree is the start of the kept one.
        {"the bottom window unlinked",
         [](RepaintCacheTest* t) {
             unlinked = t->Named("H");
             unlinked->previous->next = nullptr;
         },
         [](RepaintCacheTest*) { unlinked->previous->next = unlinked; }},
    };
    const Rect screen = {0, 639, 0, 479};
    for (int kind = 0; kind < 2; ++kind) {
        for (const Case& c : kind == 0 ? managed : written) {
            SCOPED_TRACE(std::string(kind == 0 ? "changed: " : "written: ") + c.what);
            BuildScene();
            PaintsOf(nullptr);
            int hits = WnPieceCacheHits();
            ASSERT_EQ(PaintsOf(nullptr), FreshPaints(&screen));
            ASSERT_EQ(WnPieceCacheHits(), hits + 1) << "an unchanged tree repaints from the kept pieces";

            c.change(this);
            hits = WnPieceCacheHits();
            const std::vector<Paint> want = FreshPaints(&screen);
            FillScreen(7);
            EXPECT_EQ(PaintsOf(nullptr), want);
            // A managed change's own repaints may have kept the new tree's
            // pieces already.
            if (kind == 1) {
                EXPECT_EQ(WnPieceCacheHits(), hits) << "the change was not seen";
            }
            // The frame as the tree says, where the desktop is as usual.
            if (DesktopWindow->rect.x1 == 0 && DesktopWindow->number > 1) {
                EXPECT_EQ(Frame(), OracleFrame(7));
            }
            // The new tree's pieces are kept in turn.
            hits = WnPieceCacheHits();
            EXPECT_EQ(PaintsOf(nullptr), want);
            EXPECT_EQ(WnPieceCacheHits(), hits + 1);

            if (c.undo) c.undo(this);
            DesktopWindow->rect = Rect{0, 639, 0, 479};
            WnScreenSizeChanged(640, 480);
            DestroyAll();
            EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
        }
    }
}

TEST_F(RepaintCacheTest, OnlyTheSameAreaRepaintsFromKeptPieces) {
    BuildScene();
    struct Case {
        const char* what;
        Rect area;
    };
    const Case cases[] = {
        {"the whole screen", {0, 639, 0, 479}},
        {"one pixel less", {0, 638, 0, 479}},
        {"shifted", {1, 640, 0, 479}},
        {"a corner", {200, 520, 100, 300}},
        {"one pixel", {300, 300, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Paint> want = FreshPaints(&c.area);
        const int hits = WnPieceCacheHits();
        EXPECT_EQ(PaintsOf(&c.area), want);
        EXPECT_EQ(WnPieceCacheHits(), hits) << "another area splits afresh";
        EXPECT_EQ(PaintsOf(&c.area), want);
        EXPECT_EQ(WnPieceCacheHits(), hits + 1);
    }
    EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
}

TEST_F(RepaintCacheTest, APoolTooShortForTheKeptPiecesSplitsAfresh) {
    BuildScene();
    const std::vector<Paint> whole = PaintsOf(nullptr);
    ASSERT_GT(whole.size(), 6u);
    // Queued dirty rectangles hold all but a few nodes: the split runs dry
    // and drops what it cannot hold, as a fresh split with that pool does.
    Window* back = Named("back");
    const int spare = 5;
    while (WnPoolCount() > spare) {
        Rect r = {0, 0, 0, 0};
        WnAddDirtyRect(back, &r);
    }
    const std::vector<Paint> want = FreshPaints(nullptr);
    ASSERT_LT(want.size(), whole.size());
    int hits = WnPieceCacheHits();
    EXPECT_EQ(PaintsOf(nullptr), want);
    EXPECT_EQ(WnPieceCacheHits(), hits);
    // A split cut short is not kept in place of the whole one: with the
    // nodes back (and nothing repainted on the way), the whole pieces.
    RectNode* held = back->dirtyList;
    back->dirtyList = nullptr;
    WnReturnNodes(held);
    EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
    hits = WnPieceCacheHits();
    EXPECT_EQ(PaintsOf(nullptr), whole);
    EXPECT_EQ(WnPieceCacheHits(), hits + 1);
}

TEST_F(RepaintCacheTest, TheLastFourAreasKeepTheirPieces) {
    BuildScene();
    const Rect areas[] = {{0, 639, 0, 479}, {40, 339, 30, 259}, {200, 520, 100, 300}, {0, 99, 0, 99}, {500, 639, 0, 99}};
    static_assert(std::size(areas) == WnKeptAreaCount + 1);
    for (int i = 0; i < WnKeptAreaCount; ++i) PaintsOf(&areas[i]);
    int hits = WnPieceCacheHits();
    for (int i = 0; i < WnKeptAreaCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PaintsOf(&areas[i]), FreshPaints(&areas[i]));
    }
    EXPECT_EQ(WnPieceCacheHits(), hits + WnKeptAreaCount) << "each area from its kept pieces";
    // Another area makes room by forgetting the least recently used one.
    PaintsOf(&areas[1]);
    hits = WnPieceCacheHits();
    EXPECT_EQ(PaintsOf(&areas[4]), FreshPaints(&areas[4]));
    EXPECT_EQ(WnPieceCacheHits(), hits);
    EXPECT_EQ(PaintsOf(&areas[1]), FreshPaints(&areas[1]));
    EXPECT_EQ(WnPieceCacheHits(), hits + 1);
    EXPECT_EQ(PaintsOf(&areas[0]), FreshPaints(&areas[0]));
    EXPECT_EQ(WnPieceCacheHits(), hits + 1) << "the least recently used area was forgotten";
    // A change of the tree forgets every area.
    WnRaise(Named("H"));
    hits = WnPieceCacheHits();
    for (const Rect& area : areas) {
        EXPECT_EQ(PaintsOf(&area), FreshPaints(&area));
    }
    EXPECT_EQ(WnPieceCacheHits(), hits);
}

// The pool's nodes from the head, in order; the pool is left as it was.
std::vector<RectNode*> PoolOrder() {
    std::vector<RectNode*> nodes;
    while (RectNode* n = WnTakeNode()) nodes.push_back(n);
    ListNode* list = nullptr;
    for (RectNode* n : nodes) ListAppendNode(AsListNode(n), &list);
    WnReturnNodes(AsRectNode(list));
    return nodes;
}

TEST_F(RepaintCacheTest, KeptPiecesTakeTheNodesAndSoundCallsOfAFreshSplit) {
    BuildScene();
    PlatformSound.service = CountSoundCall;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round == 0 ? "fresh" : "kept");
        const std::vector<RectNode*> before = PoolOrder();
        const int hits = WnPieceCacheHits();
        SoundCalls = 0;
        const size_t painted = PaintsOf(nullptr).size();
        EXPECT_EQ(WnPieceCacheHits(), hits + (round > 0 ? 1 : 0));
        // Three windows with children (A, B and the strip C): a walk calls
        // the services once for each, kept pieces or not.
        EXPECT_EQ(SoundCalls, 3);
        // The list came from the pool's head and went back to its end.
        const std::vector<RectNode*> after = PoolOrder();
        ASSERT_EQ(after.size(), before.size());
        const size_t taken = before.size() - size_t(std::find(after.begin(), after.end(), before[0]) - after.begin());
        EXPECT_GE(taken, painted);
        std::vector<RectNode*> rotated(before.begin() + long(taken), before.end());
        rotated.insert(rotated.end(), before.begin(), before.begin() + long(taken));
        EXPECT_EQ(after, rotated);
    }
}

TEST_F(RepaintCacheTest, ARepaintDuringAPaintLeavesBothRight) {
    // A window that repaints another one whenever it paints: the inner
    // repaint takes the kept pieces' place while the outer list goes on.
    BuildScene();
    static Window* other = nullptr;
    other = Named("b1");
    WnSetProc(Named("A"), [](Window* w, int32_t message, intptr_t p1, intptr_t p2) -> intptr_t {
        if (message == MsgPaint) WnInvalidate(other, nullptr);
        return RecordingProc(w, message, p1, p2);
    });
    for (int i = 0; i < 3; ++i) {
        FillScreen(7);
        WnRedrawRect(nullptr);
        EXPECT_EQ(Frame(), OracleFrame(7)) << "round " << i;
    }
    EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
    // The windows are destroyed one by one after the test.
    WnSetProc(Named("A"), RecordingProc);
}

TEST_F(RepaintCacheTest, ARepaintFromTheSoundServicesLeavesBothRight) {
    // The sound services, called during the split or before kept pieces
    // are painted, repaint a corner of their own.
    BuildScene();
    const Rect screen = {0, 639, 0, 479};
    const std::vector<Paint> want = FreshPaints(&screen);
    PaintsOf(nullptr);
    // Kept pieces, then three corner repaints (the sound services are
    // called for A, B and C), the first one kept, two from the kept corner.
    // After a change of the tree the whole repaint splits afresh, its corner
    // repaints split on their own; the round after is as the first.
    const int wantHits[] = {3, 0, 3};
    PlatformSound.service = [] {
        static bool inside = false;
        if (inside) return 0;
        inside = true;
        Rect corner = {0, 99, 0, 99};
        WnRedrawRect(&corner);
        inside = false;
        return 0;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) WnRaise(Named("H"));   // hidden: only the numbers change
        FillScreen(7);
        const int hits = WnPieceCacheHits();
        const std::vector<Paint> painted = PaintsOf(nullptr);
        EXPECT_EQ(WnPieceCacheHits() - hits, wantHits[round]);
        ASSERT_GE(painted.size(), want.size());
        // The corner's paints come first, during the split.
        EXPECT_EQ(std::vector<Paint>(painted.end() - long(want.size()), painted.end()), want);
        EXPECT_EQ(Frame(), OracleFrame(7));
    }
    EXPECT_EQ(WnPoolCount(), WnRectNodeCount);
}

TEST_F(RepaintCacheTest, ARepaintFromTheSoundServicesIsNotRecordedInTheSplitAroundIt) {
    // The services move the top window (walked already: its children are
    // why they are called) by hand and repaint
    // a corner in the middle of a split: the split goes on with what it read
    // before, so what it keeps must say so, and the next repaint splits
    // the moved tree afresh.
    BuildScene();
    static Window* top = nullptr;
    static bool moved = false;
    top = DesktopWindow->firstChild;
    ASSERT_NE(top->firstChild, nullptr);
    moved = false;
    PlatformSound.service = [] {
        if (moved) return 0;
        moved = true;
        top->rect.x1 += 200;
        top->rect.x2 += 200;
        Rect corner = {600, 639, 440, 479};
        WnRedrawRect(&corner);
        return 0;
    };
    PaintsOf(nullptr);
    ASSERT_TRUE(moved);
    const Rect screen = {0, 639, 0, 479};
    const std::vector<Paint> want = FreshPaints(&screen);
    FillScreen(7);
    EXPECT_EQ(PaintsOf(nullptr), want);
    EXPECT_EQ(Frame(), OracleFrame(7));
}

TEST_F(RepaintCacheTest, AStripOutsideItsCollapsedParentsStripIsKeptToo) {
    // A collapsed child whose strip lies outside its collapsed parent's
    // strip: the walk does not go on into its children.
    BuildScene();
    Window* c1 = Named("c1");
    Add("c1x", c1, Rect{0, 20, 0, 5}, 31);
    c1->rect = Rect{5, 100, 40, 53};
    c1->collapsed = 1;
    const Rect screen = {0, 639, 0, 479};
    const std::vector<Paint> want = FreshPaints(&screen);
    EXPECT_EQ(PaintsOf(nullptr), want);
    const int hits = WnPieceCacheHits();
    EXPECT_EQ(PaintsOf(nullptr), want);
    EXPECT_EQ(WnPieceCacheHits(), hits + 1);
    c1->collapsed = 0;
}

}  // namespace
