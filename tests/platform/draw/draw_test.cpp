// Drawing primitives: the line walk, clipped fills and frames, dotted frames
// and bevels, pixel for pixel; the Rect helpers and the list routines.
#include <gtest/gtest.h>

#include "platform/draw/draw.h"
#include "platform/draw/rect.h"
#include "platform/draw/rect_list.h"
#include "tests/platform/draw/draw_test_support.h"

namespace {

// Ink 7 prints as '7' in Picture and differs from the zeroed background and from the guard value.
constexpr uint8_t kInk = 7;

// GrDrawLine takes x1, x2, y1, y2 in that order, not as two points.
TEST(GrDrawLine, WalksThePixelTable) {
    struct Case {
        int x1, x2, y1, y2;
        PixelSet pixels;
        int steps;
    };
    // The step count is the longer axis span plus 2, except that a single point counts 1.
    // (0,0)-(3,1) spans 3 and returns 5; (6,0)-(0,2) spans 6 and returns 8.
    const Case cases[] = {
        {0, 3, 0, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}, 5},
        {3, 0, 1, 0, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}, 5},
        {5, 5, 5, 5, {{5, 5}}, 1},
        {2, 6, 3, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}, 6},
        {4, 4, 6, 2, {{4, 6}, {4, 5}, {4, 4}, {4, 3}, {4, 2}}, 6},
        {0, 2, 0, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}, 7},
        {0, 3, 0, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 5},
        {6, 0, 0, 2, {{6, 0}, {5, 0}, {4, 1}, {3, 1}, {2, 2}, {1, 2}, {0, 2}}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
        // A fresh 8x8 surface for each case keeps one line's pixels from counting in the next.
        GuardedSurface s(8, 8);
        EXPECT_EQ(GrDrawLine(s.get(), c.x1, c.x2, c.y1, c.y2, kInk), c.steps);
        EXPECT_EQ(s.PixelsOf(kInk), c.pixels) << s.Picture();
    }
}

TEST(GrDrawLine, ClipsEachPixelOnItsOwn) {
    GuardedSurface s(4, 3);
    // From outside on the left to outside on the right, and a line wholly off the surface.
    EXPECT_EQ(GrDrawLine(s.get(), -3, 6, 1, 1, kInk), 11);
    GrDrawLine(s.get(), -5, 10, -2, -2, kInk);
    // Drawn last in ink 9, this vertical line overwrites (2, 1), which is why the horizontal
    // line's set lacks column 2.
    GrDrawLine(s.get(), 2, 2, -4, 10, 9);
    EXPECT_EQ(s.PixelsOf(kInk), PixelSet({{0, 1}, {1, 1}, {3, 1}}));
    EXPECT_EQ(s.PixelsOf(9), PixelSet({{2, 0}, {2, 1}, {2, 2}}));
    // Intact guards show that off-surface pixels are skipped rather than written past the rows.
    EXPECT_TRUE(s.GuardsIntact());
}

TEST(GrFillRect, ClipsAtEveryEdge) {
    struct Case {
        int x, y, w, h;
        PixelSet pixels;
    };
    // Box takes x1, x2, y1, y2, so the first case fills columns 1..2 of rows 1..3. A zero or
    // negative width or height fills nothing.
    const Case cases[] = {
        {1, 1, 2, 3, Box(1, 2, 1, 3)},
        {-5, 0, 10, 1, Box(0, 4, 0, 0)},
        {6, 2, 10, 10, Box(6, 7, 2, 5)},
        {-2, -2, 20, 20, Box(0, 7, 0, 5)},
        {0, 4, 3, 2, Box(0, 2, 4, 5)},
        {8, 0, 3, 3, {}},
        {-3, 0, 3, 3, {}},
        {0, 6, 3, 3, {}},
        {2, 2, 0, 3, {}},
        {2, 2, 3, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        GuardedSurface s(8, 6);
        GrFillRect(s.get(), c.x, c.y, c.w, c.h, kInk);
        // Passing true also scans the pitch padding; here the width of 8 already equals the pitch.
        EXPECT_EQ(s.PixelsOf(kInk, true), c.pixels) << s.Picture();
        EXPECT_TRUE(s.GuardsIntact());
    }
}

TEST(GrDrawFrame, NormalisesAndClipsTheCallersRect) {
    struct Case {
        Rect in;
        Rect out;
        PixelSet pixels;
    };
    // The outline is the box 1..4 by 1..3 minus its interior, columns 2..3 of row 2.
    PixelSet outline = Box(1, 4, 1, 3);
    for (const auto& p : Box(2, 3, 2, 2)) outline.erase(p);
    PixelSet clipped = Box(0, 7, 0, 5);
    for (const auto& p : Box(1, 6, 1, 4)) clipped.erase(p);
    // Reversed corners come back normalised, and a rect past the edges is clipped to the surface
    // in place. The last case leaves x1 = 9 above x2 = 7 and draws nothing.
    const Case cases[] = {
        {{1, 4, 1, 3}, {1, 4, 1, 3}, outline},
        {{4, 1, 3, 1}, {1, 4, 1, 3}, outline},
        {{-3, 20, -1, 9}, {0, 7, 0, 5}, clipped},
        {{2, 5, 4, 4}, {2, 5, 4, 4}, Box(2, 5, 4, 4)},
        {{3, 3, 0, 5}, {3, 3, 0, 5}, Box(3, 3, 0, 5)},
        {{9, 12, 0, 3}, {9, 7, 0, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x1 << ".." << c.in.x2 << " x " << c.in.y1 << ".." << c.in.y2);
        GuardedSurface s(8, 6);
        Rect r = c.in;
        // The rect goes by pointer because GrDrawFrame writes the normalised, clipped corners back
        // into it.
        GrDrawFrame(s.get(), &r, kInk);
        EXPECT_EQ(s.PixelsOf(kInk, true), c.pixels) << s.Picture();
        EXPECT_EQ(r.x1, c.out.x1);
        EXPECT_EQ(r.x2, c.out.x2);
        EXPECT_EQ(r.y1, c.out.y1);
        EXPECT_EQ(r.y2, c.out.y2);
        EXPECT_TRUE(s.GuardsIntact());
    }
}

TEST(GrDrawDottedFrame, FollowsThePatternFromTheSecondPixel) {
    GuardedSurface s(12, 5);
    // Worked for 0xAA: column c of the top row tests bit 6 - c. Column 0 reads bit 6 (0, blank)
    // and column 1 reads bit 5 (1, inked); the side columns step through the bits the same way
    // down the rows.
    GrDrawDottedFrame(s.get(), 0, 0, 12, 5, kInk, 0xAA);
    EXPECT_EQ(s.Picture(),
              ".7.7.7.7.7.7\n"
              "7..........7\n"
              "............\n"
              "7..........7\n"
              ".7.7.7.7.7.7\n");

    // Another pattern, wrapping after eight pixels, and clipped on the left.
    GuardedSurface t(12, 3);
    // Starting at x = -2 with width 12 puts the right edge at column 9, so that column carries the
    // right side and columns 10 and 11 stay empty.
    GrDrawDottedFrame(t.get(), -2, 0, 12, 3, kInk, 0xC1);
    // The walk starts at the clipped edge: columns 0..9 test bits 6, 5, 4,
    // 3, 2, 1, 0, 7, 6, 5 of 0xC1, rows 0..2 bits 6, 5, 4.
    EXPECT_EQ(t.Picture(),
              "7.....7777..\n"
              "............\n"
              "7.....777...\n");
    EXPECT_TRUE(t.GuardsIntact());
}

TEST(GrDrawBevelBox, LightAndDarkEdgesSwapWhenSunken) {
    const Rect r{1, 5, 1, 4};
    GuardedSurface raised(7, 6), sunken(7, 6);
    // When the last argument is 1, the top row and left column take 3, the bottom row and right
    // column take 1, and the inside takes 2. The top-right and bottom-left corners belong to the
    // top and left edges.
    GrDrawBevelBox(raised.get(), &r, 1, 2, 3, 1);
    // With 0, edge colours 1 and 3 change places, while the corners keep the same owners.
    GrDrawBevelBox(sunken.get(), &r, 1, 2, 3, 0);
    EXPECT_EQ(raised.Picture(),
              ".......\n"
              ".33333.\n"
              ".32221.\n"
              ".32221.\n"
              ".31111.\n"
              ".......\n");
    EXPECT_EQ(sunken.Picture(),
              ".......\n"
              ".11111.\n"
              ".12223.\n"
              ".12223.\n"
              ".13333.\n"
              ".......\n");
}

TEST(GrPrimitives, NullSurfacesAreIgnored) {
    Rect r{0, 3, 0, 3};
    GrFillRect(nullptr, 0, 0, 4, 4, kInk);
    GrDrawFrame(nullptr, &r, kInk);
    GrDrawDottedFrame(nullptr, 0, 0, 4, 4, kInk, 0xAA);
    GrDrawBevelBox(nullptr, &r, 1, 2, 3, 1);
    // With no surface the line still walks and returns its count of 5.
    EXPECT_EQ(GrDrawLine(nullptr, 0, 3, 0, 1, kInk), 5);
}

TEST(Rects, SetCopyNormaliseAndContain) {
    Rect r{};
    RectSet(&r, 1, 2, 3, 4);
    EXPECT_EQ((std::vector<int>{r.x1, r.x2, r.y1, r.y2}), (std::vector<int>{1, 2, 3, 4}));
    Rect copy{9, 9, 9, 9};
    // RectCopy copies into its first argument from its second.
    RectCopy(&copy, &r);
    EXPECT_EQ((std::vector<int>{copy.x1, copy.x2, copy.y1, copy.y2}), (std::vector<int>{1, 2, 3, 4}));
    // A null on either side, and RectSet on null, leave everything as it was, as the check on
    // copy.x1 shows.
    RectCopy(&copy, nullptr);
    RectCopy(nullptr, &r);
    RectSet(nullptr, 0, 0, 0, 0);
    EXPECT_EQ(copy.x1, 1);

    Rect flipped{8, 2, 7, -1};
    // Normalising swaps each pair so that x1 <= x2 and y1 <= y2.
    RectNormalise(&flipped);
    EXPECT_EQ((std::vector<int>{flipped.x1, flipped.x2, flipped.y1, flipped.y2}), (std::vector<int>{2, 8, -1, 7}));

    const Rect box{2, 5, 10, 12};
    struct Case {
        int x, y, inside;
    };
    // All four edges are inclusive: corners (2,10) and (5,12) are inside, and one step beyond any
    // edge is out.
    const Case points[] = {{2, 10, 1}, {5, 12, 1}, {2, 12, 1}, {5, 10, 1}, {3, 11, 1},
                           {1, 11, 0}, {6, 11, 0}, {3, 9, 0},  {3, 13, 0}};
    for (const Case& p : points) EXPECT_EQ(RectContains(&box, p.x, p.y), p.inside) << p.x << "," << p.y;
}

// List nodes with a payload after the four list words.
struct Node {
    // links comes first so that a ListNode pointer can be cast straight back to its Node.
    ListNode links;
    int value;
};

// Walks forward from head and checks that each node's prev is the node before it, and null for the
// head.
std::vector<int> Values(ListNode* head) {
    std::vector<int> out;
    ListNode* previous = nullptr;
    for (ListNode* n = head; n; n = n->next) {
        EXPECT_EQ(n->prev, previous) << "broken back link";
        previous = n;
        out.push_back(reinterpret_cast<Node*>(n)->value);
    }
    return out;
}

class Lists : public ::testing::Test {
protected:
    void SetUp() override {
        // Every case starts with all four list words cleared and the node's index as payload.
        for (int i = 0; i < 5; ++i) nodes[i] = Node{{nullptr, nullptr, 0, 0}, i};
    }
    ListNode* N(int i) { return &nodes[i].links; }
    Node nodes[5];
};

TEST_F(Lists, AppendAndRemoveKeepBothLinks) {
    ListNode* head = nullptr;
    head = ListAppend(head, N(0));
    EXPECT_EQ(head, N(0));
    head = ListAppend(head, N(1));
    head = ListAppend(head, N(2));
    // Appending null returns the head unchanged; ListAppend and ListRemove both return the head
    // after the change.
    EXPECT_EQ(ListAppend(head, nullptr), head);
    EXPECT_EQ(Values(head), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ListTail(head), N(2));
    EXPECT_EQ(ListTail(nullptr), nullptr);

    head = ListRemove(head, N(1));
    EXPECT_EQ(Values(head), (std::vector<int>{0, 2}));
    head = ListRemove(head, N(0));
    EXPECT_EQ(head, N(2)) << "removing the first node makes the second the head";
    EXPECT_EQ(Values(head), (std::vector<int>{2}));
    EXPECT_EQ(ListRemove(head, nullptr), head);
    EXPECT_EQ(ListRemove(nullptr, N(3)), nullptr);
}

TEST_F(Lists, RemoveHeadClearsTheFourListWords) {
    ListNode* head = nullptr;
    EXPECT_EQ(ListRemoveHead(&head), nullptr);
    EXPECT_EQ(ListRemoveHead(nullptr), nullptr);
    nodes[0].links.word0 = 11;
    nodes[0].links.word1 = 12;
    // ListAppendNode takes the node first and the address of the head, and it sets the head when
    // the list is empty.
    ListAppendNode(N(0), &head);
    ListAppendNode(N(1), &head);
    ListNode* taken = ListRemoveHead(&head);
    EXPECT_EQ(taken, N(0));
    EXPECT_EQ(head, N(1));
    EXPECT_EQ(head->prev, nullptr);
    EXPECT_EQ(taken->next, nullptr);
    // The two extra words set before appending are zeroed on removal.
    EXPECT_EQ(taken->word0, 0);
    EXPECT_EQ(taken->word1, 0);
    EXPECT_EQ(nodes[0].value, 0) << "the payload is not the list's";
}

TEST_F(Lists, AppendAllMovesEveryNodeInOrder) {
    ListNode* first = nullptr;
    ListNode* second = nullptr;
    ListAppendNode(N(0), &second);
    for (int i = 1; i <= 3; ++i) ListAppendNode(N(i), &first);
    // All of first's nodes follow second's existing node, in their old order.
    ListAppendAll(first, &second);
    EXPECT_EQ(Values(second), (std::vector<int>{0, 1, 2, 3}));
    // A null list moves nothing.
    ListAppendAll(nullptr, &second);
    EXPECT_EQ(Values(second), (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
