// Surfaces and the copies between them and the screen.
#include <algorithm>
#include <string>

#include "platform/display/display.h"
#include "platform/win32/row_copy.h"
#include "tests/platform/win32/display_test_support.h"

namespace {

// The 64x48 desktop with Resolution "MAX" gives a 64x48 screen; the screen tests rely on it, for
// example an 8x8 blit at (60, 44) keeping only its top-left 4x4.
class SurfaceTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A screen smaller than the game's is had only on a desktop that small.
        HlSetDesktop(64, 48);
        Start({{"Resolution", "MAX"}});
    }
    // A surface whose pixel (x, y) is 16 * y + x + 1 (never 0).
    Surface* Numbered(int width, int height) {
        // Pixels are written through pitch, so any padding bytes at the end of a row stay 0. Rows
        // shows a 5-wide surface as "abcde|qrstu|ghijk|wxyza|": row 1 starts at value 17, and (17
        // - 1) % 26 is 'q'.
        Surface* s = DiCreateSurface(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) s->pixels[y * s->pitch + x] = uint8_t(16 * y + x + 1);
        return s;
    }
    // Reads through pitch, so padding bytes are never seen by At or Rows.
    static uint8_t At(const Surface* s, int x, int y) { return s->pixels[y * s->pitch + x]; }
    // The surface's rows as text, one character per pixel ('.' for 0).
    static std::string Rows(const Surface* s) {
        std::string out;
        for (int y = 0; y < s->height; ++y) {
            for (int x = 0; x < s->width; ++x) {
                uint8_t v = At(s, x, y);
                // Values wrap every 26, so different pixels can share a letter; the expected rows
                // in these tests stay within cases that differ.
                out += v == 0 ? '.' : char('a' + (v - 1) % 26);
            }
            out += '|';
        }
        return out;
    }
};

// Width 10 gets pitch 12 while width 4 keeps 4, and all 12 * 3 = 36 bytes start at 0; freeing null
// is accepted.
TEST_F(SurfaceTest, CreateRoundsThePitchUpAndClearsThePixels) {
    Surface* s = DiCreateSurface(10, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 10);
    EXPECT_EQ(s->height, 3);
    EXPECT_EQ(s->pitch, 12);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(s->pixels[i], 0) << i;
    EXPECT_NE(s->bitmap, 0);
    DiFreeSurface(s);
    Surface* four = DiCreateSurface(4, 1);
    EXPECT_EQ(four->pitch, 4);
    DiFreeSurface(four);
    DiFreeSurface(nullptr);
}

// A width or height of zero or less gives null rather than an empty surface.
TEST_F(SurfaceTest, CreateRefusesEmptySizes) {
    EXPECT_EQ(DiCreateSurface(0, 5), nullptr);
    EXPECT_EQ(DiCreateSurface(5, 0), nullptr);
    EXPECT_EQ(DiCreateSurface(-4, 5), nullptr);
}

// Destination corner and size, then the source corner, for a 5x4 numbered source copied onto a
// blank 6x4 surface.
struct BlitCase {
    const char* name;
    int x, y, width, height, sourceX, sourceY;
    const char* rows;   // the 6x4 destination afterwards
};

// For example, "negative destination" cuts the 3x3 at (-1, -1) to 2x2 at (0, 0) taken from source
// (1, 1): "rs", then "hi". "source edge" keeps only the 2x2 left at source (3, 2): "jk", then
// "za".
const BlitCase kBlitCases[] = {
    {"inside", 1, 1, 2, 2, 0, 0, "......|.ab...|.qr...|......|"},
    {"negative destination", -1, -1, 3, 3, 0, 0, "rs....|hi....|......|......|"},
    {"negative source", 2, 0, 3, 2, -1, 0, "...ab.|...qr.|......|......|"},
    {"past the right and bottom", 4, 2, 5, 5, 0, 0, "......|......|....ab|....qr|"},
    {"source edge", 0, 0, 6, 6, 3, 2, "jk....|za....|......|......|"},
    {"nothing left", 7, 0, 2, 2, 0, 0, "......|......|......|......|"},
    {"empty", 0, 0, 0, 3, 0, 0, "......|......|......|......|"},
};

TEST_F(SurfaceTest, BlitsAreClippedToBothSurfaces) {
    for (const BlitCase& c : kBlitCases) {
        SCOPED_TRACE(c.name);
        Surface* to = DiCreateSurface(6, 4);
        Surface* from = Numbered(5, 4);
        // Even blits that copy nothing ("nothing left", "empty") return non-zero.
        EXPECT_NE(DiBlit(to, c.x, c.y, c.width, c.height, from, c.sourceX, c.sourceY), 0);
        EXPECT_EQ(Rows(to), c.rows);
        DiFreeSurface(to);
        DiFreeSurface(from);
    }
}

// Every width a row copy treats differently (short spans, the moves from
// both ends of each width class, long runs, whole rows of one pitch), with
// the 32-byte moves and with the plain ones: exactly the span is written,
// from the right place, and nothing beside it.
TEST_F(SurfaceTest, BlitsOfEveryWidthWriteExactlyTheirSpan) {
    // Destination and source widths, destination and source x, and the largest span width tried.
    struct Shape {
        int toWidth, fromWidth, x, sourceX, widest;
    };
    const Shape shapes[] = {{100, 100, 3, 5, 80}, {100, 100, 0, 0, 80}, {96, 80, 9, 0, 80},
                            {40, 60, 0, 7, 80},   {60, 40, 0, 0, 80},   {340, 330, 5, 9, 330}};
    // Both row-copy paths, the 32-byte moves and the plain ones, run the same cases; the setting
    // is left on wide moves afterwards.
    for (const bool wide : {true, false}) {
        RowCopyUseWideMoves(wide);
        for (const Shape& shape : shapes) {
            for (int width = 1; width <= shape.widest; ++width) {
                SCOPED_TRACE("width " + std::to_string(width) + " into " + std::to_string(shape.toWidth) +
                             (wide ? ", wide moves" : ", plain moves"));
                const int rows = 5;
                // Two rows more than are copied leave a blank row above and below the span, so
                // stray writes outside it are caught.
                Surface* to = DiCreateSurface(shape.toWidth, rows + 2);
                Surface* from = DiCreateSurface(shape.fromWidth, rows + 2);
                // Every source byte is 1 to 251, never 0, so a copied byte cannot be mistaken for
                // an untouched one.
                for (int i = 0; i < from->pitch * from->height; ++i) from->pixels[i] = uint8_t(1 + i % 251);
                const int x = shape.x;
                DiBlit(to, x, 1, width, rows, from, shape.sourceX, 1);
                // The span after clipping to both surfaces; for shape {40, 60, 0, 7} at width 80
                // it is min(80, 40, 53) = 40.
                const int copied = std::min({width, shape.toWidth - x, shape.fromWidth - shape.sourceX});
                int wrong = 0;
                for (int y = 0; y < to->height; ++y) {
                    for (int i = 0; i < to->pitch; ++i) {
                        // Every byte up to the pitch, padding included, must be either the copied
                        // source byte or still 0.
                        const bool inside = y >= 1 && y <= rows && i >= x && i < x + copied;
                        const uint8_t want = inside ? from->pixels[y * from->pitch + shape.sourceX + i - x] : 0;
                        wrong += to->pixels[y * to->pitch + i] != want;
                    }
                }
                EXPECT_EQ(wrong, 0);
                DiFreeSurface(to);
                DiFreeSurface(from);
            }
        }
    }
    RowCopyUseWideMoves(true);
    // Whole rows of one pitch, copied as one block.
    Surface* to = DiCreateSurface(64, 6);
    Surface* from = Numbered(64, 6);
    DiBlit(to, 0, 2, 64, 3, from, 0, 1);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 64; ++x) {
            EXPECT_EQ(At(to, x, y), y >= 2 && y <= 4 ? At(from, x, y - 1) : 0) << x << ", " << y;
        }
    }
    DiFreeSurface(to);
    DiFreeSurface(from);
}

// Rows must come out as if read before any is written. Copying down and right gives "qabc" in row
// 1, built from row 0 "abc", not from bytes already overwritten. Up and left gives row 0 "rst"
// from row 1.
TEST_F(SurfaceTest, ABlitWithinOneSurfaceHandlesOverlap) {
    Surface* s = Numbered(4, 4);
    DiBlit(s, 1, 1, 3, 3, s, 0, 0);   // down and right
    EXPECT_EQ(Rows(s), "abcd|qabc|gqrs|wghi|");
    Surface* t = Numbered(4, 4);
    DiBlit(t, 0, 0, 3, 3, t, 1, 1);   // up and left
    EXPECT_EQ(Rows(t), "rstd|hijt|xyzj|wxyz|");
    DiFreeSurface(s);
    DiFreeSurface(t);
}

// One present per screen blit; screen pixel (63, 47) holds source (3, 3), 16 * 3 + 3 + 1 = 52. A
// null source reads back from the screen.
TEST_F(SurfaceTest, BlitsToTheScreenAreClippedAndPresented) {
    Surface* from = Numbered(8, 8);
    int presents = HlPresentCount();
    EXPECT_NE(DiBlit(nullptr, 60, 44, 8, 8, from, 0, 0), 0);
    EXPECT_EQ(HlPresentCount(), presents + 1);
    EXPECT_EQ(HlPixel(60, 44), 1);
    EXPECT_EQ(HlPixel(63, 47), 16 * 3 + 3 + 1);
    // And back from the screen.
    Surface* back = DiCreateSurface(4, 4);
    EXPECT_NE(DiBlit(back, 0, 0, 4, 4, nullptr, 60, 44), 0);
    EXPECT_EQ(At(back, 3, 3), 16 * 3 + 3 + 1);
    DiFreeSurface(from);
    DiFreeSurface(back);
}

// After Stop and HeInitialize there is no window, so a null (screen) target fails: the blit gives
// 0 and the scroll gives null.
TEST_F(SurfaceTest, TheScreenIsMissingWithoutAWindow) {
    Stop();
    HeInitialize();
    Surface* from = DiCreateSurface(4, 4);
    EXPECT_EQ(DiBlit(nullptr, 0, 0, 4, 4, from, 0, 0), 0);
    EXPECT_EQ(DiScrollSurface(nullptr, nullptr, 1, 0), nullptr);
    DiFreeSurface(from);
}

// The 2x2 tile at source (1, 1) is "rs" over "hi"; it repeats across the 5x5 area from x = 1, and
// the fifth column takes only the tile's first column. A zero-width tile draws nothing.
TEST_F(SurfaceTest, TiledBlitRepeatsTheTileAndCutsTheLastOnes) {
    Surface* to = DiCreateSurface(7, 5);
    Surface* from = Numbered(5, 4);
    DiBlitTiled(to, 1, 0, 5, 5, from, 1, 1, 2, 2);
    EXPECT_EQ(Rows(to), ".rsrsr.|.hihih.|.rsrsr.|.hihih.|.rsrsr.|");
    DiBlitTiled(to, 0, 0, 7, 5, from, 0, 0, 0, 2);   // no tile: nothing
    EXPECT_EQ(At(to, 0, 0), 0);
    DiFreeSurface(to);
    DiFreeSurface(from);
}

// The 3x2 tile at source (2, 1) is "stu" over "ijk", and it restarts at the fill's own left edge:
// "stust".
TEST_F(SurfaceTest, TileFillStartsThePatternAtTheRectangle) {
    Surface* to = DiCreateSurface(6, 3);
    Surface* from = Numbered(5, 4);
    DiTileFill(to, 1, 0, 5, 3, from, 2, 1, 3, 2);
    EXPECT_EQ(Rows(to), ".stust|.ijkij|.stust|");
    DiFreeSurface(to);
    DiFreeSurface(from);
}

// Here the tile is 3x2 at the source's corner, and (2, 1) is where the pattern starts inside it.
// Target (0, 0) takes tile pixel (2, 1), 's', then wraps to columns 0 and 1, "qr"; the next row
// uses tile row 0: "cab".
TEST_F(SurfaceTest, TileFillOffsetStartsInsideTheTile) {
    Surface* to = DiCreateSurface(6, 3);
    Surface* from = Numbered(5, 4);
    DiTileFillOffset(to, 0, 0, 6, 3, from, 2, 1, 3, 2);
    EXPECT_EQ(Rows(to), "sqrsqr|cabcab|sqrsqr|");
    DiFreeSurface(to);
    DiFreeSurface(from);
}

// The 5x5 tile is cut to the 2x2 source and the area to the 4x2 target. The pattern stays anchored
// at (-2, -1), so target row 0 shows tile row 1, "qrqr".
TEST_F(SurfaceTest, FillsStayInsideTheirSurfaces) {
    Surface* to = DiCreateSurface(4, 2);
    Surface* from = Numbered(2, 2);
    DiTileFill(to, -2, -1, 10, 10, from, 0, 0, 5, 5);   // tile cut to the source, area to the target
    EXPECT_EQ(Rows(to), "qrqr|abab|");
    DiFreeSurface(to);
    DiFreeSurface(from);
}

// Source pixels equal to the key 0 leave the target as it was; only the 'z' and the 'y' are
// written.
TEST_F(SurfaceTest, TransparentBlitSkipsTheKey) {
    Surface* to = Numbered(4, 2);
    Surface* from = DiCreateSurface(4, 2);
    from->pixels[1] = 26;          // 'z'
    from->pixels[from->pitch + 2] = 25;  // 'y'
    DiBlitTransparent(to, 0, 0, 4, 2, from, 0, 0, 0);
    EXPECT_EQ(Rows(to), "azcd|qryt|");
    DiFreeSurface(to);
    DiFreeSurface(from);
}

// Rect fields are x1, x2, y1, y2, with both ends inside; the uncovered area keeps its old pixels,
// as the expected rows show.
struct ScrollCase {
    const char* name;
    Rect rect;
    int dx, dy;
    Rect uncovered;
    const char* rows;
};

// "down, clipped rect" cuts {2, 9, 1, 9} to columns 2-3 and rows 1-3, so row 3 takes row 1's "st"
// and rows 1-2 are reported. When the move is wider than the rect, nothing moves and the whole
// rect is reported.
const ScrollCase kScrollCases[] = {
    {"left by one", {0, 3, 0, 1}, -1, 0, {3, 3, 0, 1}, "bcdd|rstt|ghij|wxyz|"},
    {"right by two", {1, 3, 0, 3}, 2, 0, {1, 2, 0, 3}, "abcb|qrsr|ghih|wxyx|"},
    {"up by one", {0, 3, 0, 3}, 0, -1, {0, 3, 3, 3}, "qrst|ghij|wxyz|wxyz|"},
    {"down, clipped rect", {2, 9, 1, 9}, 0, 2, {2, 3, 1, 2}, "abcd|qrst|ghij|wxst|"},
    {"both ways", {0, 3, 0, 3}, 1, 1, {0, 3, 0, 3}, "abcd|qabc|gqrs|wghi|"},
    {"further than the rect", {0, 1, 0, 1}, 5, 0, {0, 1, 0, 1}, "abcd|qrst|ghij|wxyz|"},
};

TEST_F(SurfaceTest, ScrollMovesInsideTheRectangleAndReportsTheUncoveredArea) {
    for (const ScrollCase& c : kScrollCases) {
        SCOPED_TRACE(c.name);
        Surface* s = Numbered(4, 4);
        Rect* uncovered = DiScrollSurface(s, &c.rect, c.dx, c.dy);
        ASSERT_NE(uncovered, nullptr);
        EXPECT_EQ(uncovered->x1, c.uncovered.x1);
        EXPECT_EQ(uncovered->x2, c.uncovered.x2);
        EXPECT_EQ(uncovered->y1, c.uncovered.y1);
        EXPECT_EQ(uncovered->y2, c.uncovered.y2);
        EXPECT_EQ(Rows(s), c.rows);
        DiFreeSurface(s);
    }
}

// No move, or a rect entirely outside the surface, gives null instead of an area.
TEST_F(SurfaceTest, ScrollWithNothingToMoveGivesNull) {
    Surface* s = Numbered(4, 4);
    Rect all = {0, 3, 0, 3};
    Rect outside = {4, 6, 0, 3};
    EXPECT_EQ(DiScrollSurface(s, &all, 0, 0), nullptr);
    EXPECT_EQ(DiScrollSurface(s, &outside, 1, 0), nullptr);
    DiFreeSurface(s);
}

// Scrolling the screen up by one presents once and moves the old (0, 1), value 17, to (0, 0).
TEST_F(SurfaceTest, ScrollingTheScreenPresentsTheArea) {
    Surface* from = Numbered(8, 8);
    DiBlit(nullptr, 0, 0, 8, 8, from, 0, 0);
    int presents = HlPresentCount();
    Rect area = {0, 7, 0, 7};
    ASSERT_NE(DiScrollSurface(nullptr, &area, 0, -1), nullptr);
    EXPECT_EQ(HlPresentCount(), presents + 1);
    EXPECT_EQ(HlPixel(0, 0), 16 + 1);
    DiFreeSurface(from);
}

}  // namespace
