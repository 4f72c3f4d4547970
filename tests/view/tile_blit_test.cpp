// The blitter, pixel by pixel on small fixtures: placement, zooms 2x, 1x,
// 1/2 and 1/4, mirroring, clipping, transparency, the effects of a cell
// (tints, overlays, Limbo gauges, hidden cells, the building view), stipple,
// and whole structures drawn centred.
#include <functional>

#include "tests/view/view_test_support.h"
#include "sim/souls/gates_limbos.h"
#include "sim/world/structure_capacity.h"
#include "sim/world/tile_fields.h"
#include "view/tile_blit.h"

namespace {

enum { SetSprites = 20, SetRock = 10, SetLand = 1, SetPattern = 15, SetMarkers = 28 };

struct Zoom {
    int shift, magnify;
};

// The test picture: 32 x 4, values 40.. in reading order, a hole every
// ninth pixel so that transparency shows.
SliceRows Pattern(int width = 32, int rows = 4, int base = 40) {
    SliceRows out(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(width), 0));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < width; ++c) out[size_t(r)][size_t(c)] = (r * width + c) % 9 == 4 ? -1 : base + (r * width + c) % 120;
    }
    return out;
}

// A tiny entry that nothing looks at, to fill tile numbers.
TileSpec Filler() { return Picture({SliceRows{{-1}}}, 1, 1, 1); }

// A set whose tile numbers (1-based) hold the given entries, fillers between.
std::vector<TileSpec> SetOf(const std::vector<std::pair<int, TileSpec>>& tiles) {
    int count = 0;
    for (const auto& [n, t] : tiles) count = n > count ? n : count;
    std::vector<TileSpec> out(size_t(count), Filler());
    for (const auto& [n, t] : tiles) out[size_t(n - 1)] = t;
    return out;
}

class BlitTest : public TileSetTest {
protected:
    void SetUp() override {
        TileSetTest::SetUp();
        view_ = TestView(0, 0, 1, 1);
        view_.plane = PlaneHell;
        view_.planeFlags = int8_t(PlaneFlagsNewWorld);
        view_.cells = HellCells;
        view_.actorMap = PlaneActorMap[0];
        SetArea(0, 0, 96, 64);
        canvas_.Fill(7);
    }
    void SetArea(int x, int y, int w, int h) {
        view_.drawX = x;
        view_.drawY = y;
        view_.drawW = w;
        view_.drawH = h;
    }
    void LoadStandard(std::vector<std::pair<int, std::vector<TileSpec>>> more = {}) {
        more.push_back({SetSprites,
                        {Picture({Pattern()}, 1, 4, 4),
                         Picture({Pattern(16, 2, 60), Pattern(32, 2, 100), Pattern(16, 2, 200)}, 2, 2, 2)}});
        LoadSets(more);
    }
    // Every pixel of the canvas: inside the picture as `expect` says
    // (-1 = the background), 7 outside.
    void ExpectCanvas(const std::function<int(int x, int y)>& expect, const char* what) {
        int wrong = 0;
        for (int y = 0; y < canvas_.surface.height; ++y) {
            for (int x = 0; x < canvas_.surface.width; ++x) {
                int want = expect(x, y);
                if (want < 0) want = 7;
                if (canvas_.At(x, y) != want && wrong++ < 5) {
                    ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << int(canvas_.At(x, y))
                                  << ", want " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << what;
    }
    BlitResult Draw(int set, int tile, int slice, int32_t sx, int32_t sy, int density = 0) {
        return MvBlitTile(&canvas_.window, &view_, 0, 0, sx, sy, nullptr, set, tile, slice, density, 0);
    }
    BlitResult DrawCell(int x, int y, int32_t sx, int32_t sy, int force = 0) {
        return MvBlitTile(&canvas_.window, &view_, x, y, sx, sy, &view_.cells[y * 100 + x], 0, 0, 0, 0, force);
    }
    MapView view_;
    TestCanvas canvas_{96, 64};
};

// The pattern's pixel value at (c, r), or -1.
int PatternAt(const SliceRows& p, int c, int r) {
    if (r < 0 || c < 0 || r >= int(p.size()) || c >= int(p[0].size())) return -1;
    return p[size_t(r)][size_t(c)];
}

TEST_F(BlitTest, FullSizeDrawsTheSliceAboveItsAnchor) {
    LoadStandard();
    const SliceRows p = Pattern();
    const BlitResult r = Draw(SetSprites, 1, 1, 10, 20);
    EXPECT_EQ(r.genus, SetSprites);
    EXPECT_EQ(r.tile, 1);
    EXPECT_EQ(r.slice, 1);
    // y = sy + 16 - anchor: the picture's bottom row is the tile box's bottom.
    ExpectCanvas([&](int x, int y) { return PatternAt(p, x - 10, y - 32); }, "north 1x");
}

TEST_F(BlitTest, EastAndWestMirrorTheSlice) {
    LoadStandard();
    const SliceRows p = Pattern();
    for (const auto& s : {std::pair{1, -1}, std::pair{-1, 1}}) {
        canvas_.Fill(7);
        view_.xSign = int8_t(s.first);
        view_.ySign = int8_t(s.second);
        Draw(SetSprites, 1, 1, 10, 20);
        ExpectCanvas([&](int x, int y) { return PatternAt(p, 10 + 31 - x, y - 32); }, "mirrored 1x");
    }
    canvas_.Fill(7);
    view_.xSign = -1;
    view_.ySign = -1;   // south is drawn as stored
    Draw(SetSprites, 1, 1, 10, 20);
    ExpectCanvas([&](int x, int y) { return PatternAt(p, x - 10, y - 32); }, "south 1x");
}

// A slice with a run of every length from 1 to 32 and rows of short runs
// with gaps of 1 to 3: at full size, whole in the area, every pixel lands as
// stored (mirrored, reversed), whatever copies its runs are made of.
TEST_F(BlitTest, RunsOfEveryLengthLandPixelForPixel) {
    SliceRows rows;
    for (int length = 1; length <= 32; ++length) {
        std::vector<int> row(32, -1);
        const int start = (32 - length) * (length % 3) / 2;
        for (int c = start; c < start + length; ++c) row[size_t(c)] = 1 + (length * 32 + c) % 250;
        rows.push_back(row);
    }
    for (int gap = 1; gap <= 3; ++gap) {
        for (int run = 1; run <= 5; ++run) {
            std::vector<int> row(32, -1);
            for (int c = gap; c < 32; c += run + gap) {
                for (int k = c; k < c + run && k < 32; ++k) row[size_t(k)] = 1 + (gap * 97 + run * 31 + k) % 250;
            }
            rows.push_back(row);
        }
    }
    const int height = int(rows.size());   // 47
    LoadSets({{SetSprites, {Picture({rows}, 1, height, height)}}});
    const struct {
        int xSign, ySign;
        bool mirrored;
    } orientations[] = {{1, 1, false}, {1, -1, true}, {-1, -1, false}, {-1, 1, true}};
    for (const auto& o : orientations) {
        canvas_.Fill(7);
        view_.xSign = int8_t(o.xSign);
        view_.ySign = int8_t(o.ySign);
        Draw(SetSprites, 1, 1, 10, 40);   // top row at 40 + 16 - 47 = 9
        ExpectCanvas(
            [&](int x, int y) {
                const int c = o.mirrored ? 10 + 31 - x : x - 10;
                return PatternAt(rows, c, y - 9);
            },
            o.mirrored ? "mirrored" : "as stored");
    }
}

// A pass over the cells draws a plain cell (its own picture, no effects)
// as MvBlitTile does, pixel for pixel, wherever the picture lies: inside the
// area, cut by any of its edges, outside it on any side, or reaching into it
// from far below (a tall picture), in every orientation and zoom.
TEST_F(BlitTest, APassDrawsPlainCellsAsMvBlitTileDoes) {
    LoadStandard({{GenusTopia,
                   {Picture({Pattern(32, 40, 20)}, 1, 40, 40),
                    Picture({Pattern(16, 6, 60), Pattern(32, 6, 100), Pattern(16, 6, 120)}, 2, 6, 9),
                    Picture({Diamond(33)}, 1, 16, 16)}}});
    SelectPlane(&view_, PlaneHell);
    const auto word = [](int species, int slice) {
        return (MapCell(GenusTopia) << CellGenusShift) | (MapCell(species) << CellSpeciesShift) |
               (MapCell(slice) << CellSliceShift);
    };
    const MapCell words[] = {word(0, 1), word(1, 1), word(1, 2), word(1, 3), word(2, 1)};
    const Zoom zooms[] = {{0, 0}, {0, 1}, {1, 0}};
    const int signs[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    const int areas[2][4] = {{0, 0, 96, 64}, {20, 15, 40, 30}};
    int drawn = 0, cases = 0;
    for (const Zoom& z : zooms) {
        for (const auto& s : signs) {
            for (const auto& a : areas) {
                view_.zoomShift = uint32_t(z.shift);
                view_.magnify = uint32_t(z.magnify);
                view_.xSign = int8_t(s[0]);
                view_.ySign = int8_t(s[1]);
                SetArea(a[0], a[1], a[2], a[3]);
                BlitPass pass;
                MvBlitPassStart(&pass, &canvas_.window, &view_);
                for (MapCell w : words) {
                    for (int sy = -70; sy <= 110; sy += 17) {
                        for (int sx = -40; sx <= 100; sx += 23) {
                            canvas_.Fill(7);
                            MapCell cell = w;
                            MvBlitTile(&canvas_.window, &view_, 0, 0, sx, sy, &cell, 0, 0, 0, 0, 0);
                            const std::vector<uint8_t> general = canvas_.Rows();
                            canvas_.Fill(7);
                            EXPECT_TRUE(MvBlitPlainCell(pass, sx, sy, w));
                            const std::vector<uint8_t> passed = canvas_.Rows();
                            ++cases;
                            for (uint8_t p : general) drawn += p != 7;
                            EXPECT_TRUE(general == passed) << "zoom " << z.shift << "/" << z.magnify << " signs "
                                                           << s[0] << s[1] << " area " << a[2] << " word " << w
                                                           << " at " << sx << "," << sy;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(drawn, cases * 20);   // most cases draw something
}

TEST_F(BlitTest, DoubleSizeWritesTwoByTwoBlocks) {
    LoadStandard();
    const SliceRows p = Pattern();
    view_.magnify = 1;
    Draw(SetSprites, 1, 1, 10, 20);
    // y = sy + (16 >> 0) - (4 << 1) = sy + 8.
    ExpectCanvas(
        [&](int x, int y) {
            if (x < 10 || y < 28) return -1;
            return PatternAt(p, (x - 10) / 2, (y - 28) / 2);
        },
        "north 2x");
    canvas_.Fill(7);
    view_.xSign = 1;
    view_.ySign = -1;
    Draw(SetSprites, 1, 1, 10, 20);
    ExpectCanvas(
        [&](int x, int y) {
            if (x < 10 || x > 73 || y < 28) return -1;
            return PatternAt(p, (73 - x) / 2, (y - 28) / 2);
        },
        "east 2x");
}

TEST_F(BlitTest, ZoomedOutTakesEveryNthPixelOfEveryNthRow) {
    LoadStandard();
    const SliceRows p = Pattern();
    view_.zoomShift = 1;
    Draw(SetSprites, 1, 1, 10, 20);
    // y = sy + 8 - 2; 16 x 2 pixels from the even columns of the even rows.
    ExpectCanvas(
        [&](int x, int y) {
            if (x < 10 || x > 25 || y < 26 || y > 27) return -1;
            return PatternAt(p, (x - 10) * 2, (y - 26) * 2);
        },
        "north 1/2");
    canvas_.Fill(7);
    view_.xSign = -1;
    view_.ySign = 1;
    Draw(SetSprites, 1, 1, 10, 20);
    ExpectCanvas(
        [&](int x, int y) {
            if (x < 10 || x > 25 || y < 26 || y > 27) return -1;
            return PatternAt(p, (25 - x) * 2, (y - 26) * 2);
        },
        "west 1/2");
    canvas_.Fill(7);
    view_.xSign = 1;
    view_.zoomShift = 2;
    Draw(SetSprites, 1, 1, 10, 20);
    ExpectCanvas(
        [&](int x, int y) {
            if (x < 10 || x > 17 || y != 23) return -1;   // 20 + 4 - 1
            return PatternAt(p, (x - 10) * 4, 0);
        },
        "north 1/4");
}

TEST_F(BlitTest, HalfSlicesSitOnTheirSideOfTheCell) {
    LoadStandard();
    const SliceRows s1 = Pattern(16, 2, 60), s2 = Pattern(32, 2, 100), s3 = Pattern(16, 2, 200);
    // Side 2, height 2, anchor 2: y = sy + 14 + |slice - 2| x 8.
    struct Case {
        int xs, ys, slice;
        const SliceRows* rows;
        int left;     // where the slice's first column lands
        bool mirror;
        int top;
    } cases[] = {
        {1, 1, 1, &s1, 10, false, 42},   // before the middle: left half
        {1, 1, 2, &s2, 10, false, 34},
        {1, 1, 3, &s3, 26, false, 42},   // after the middle: right half
        {1, -1, 1, &s1, 26, true, 42},   // mirrored: before the middle moves right
        {1, -1, 3, &s3, 10, true, 42},
    };
    for (const Case& c : cases) {
        canvas_.Fill(7);
        view_.xSign = int8_t(c.xs);
        view_.ySign = int8_t(c.ys);
        Draw(SetSprites, 2, c.slice, 10, 20);
        const int width = int((*c.rows)[0].size());
        ExpectCanvas(
            [&](int x, int y) {
                const int col = x - c.left;
                if (col < 0 || col >= width) return -1;
                return PatternAt(*c.rows, c.mirror ? width - 1 - col : col, y - c.top);
            },
            "slice");
    }
}

TEST_F(BlitTest, TheDrawAreaClipsEveryEdge) {
    LoadStandard();
    const SliceRows p = Pattern();
    for (const Zoom& z : {Zoom{0, 0}, Zoom{0, 1}, Zoom{1, 0}}) {
        for (int mirror = 0; mirror < 2; ++mirror) {
            view_.zoomShift = uint32_t(z.shift);
            view_.magnify = uint32_t(z.magnify);
            view_.ySign = int8_t(mirror ? -1 : 1);
            // The whole picture, then the same through a small window.
            SetArea(0, 0, 96, 64);
            canvas_.Fill(7);
            Draw(SetSprites, 1, 1, 10, 20);
            const std::vector<uint8_t> full = canvas_.Rows();
            SetArea(17, 30, 11, 3);
            canvas_.Fill(7);
            Draw(SetSprites, 1, 1, 10, 20);
            ExpectCanvas(
                [&](int x, int y) {
                    if (x < 17 || x > 27 || y < 30 || y > 32) return -1;
                    return int(full[size_t(y) * 96 + size_t(x)]);
                },
                "clipped");
        }
    }
    // Entirely outside the area: nothing.
    SetArea(60, 0, 30, 10);
    canvas_.Fill(7);
    Draw(SetSprites, 1, 1, 10, 20);
    ExpectCanvas([](int, int) { return -1; }, "outside");
    // Beyond the surface itself: clipped to it.
    SetArea(-50, -50, 500, 500);
    canvas_.Fill(7);
    Draw(SetSprites, 1, 1, 80, 60);
    ExpectCanvas([&](int x, int y) { return PatternAt(p, x - 80, y - 72); }, "surface edge");
}

TEST_F(BlitTest, SlicesOutsideTheStructureAndMissingImagesDrawNothing) {
    LoadStandard();
    for (int slice : {0, 4, 5}) {
        Draw(SetSprites, 2, slice, 10, 20);   // side 2 has slices 1..3
    }
    Draw(SetSprites, 1, 2, 10, 20);   // side 1: only slice 1
    Draw(SetSprites, 9, 1, 10, 20);   // no tile 9
    Draw(33, 1, 1, 10, 20);           // empty slot
    ExpectCanvas([](int, int) { return -1; }, "nothing");
}

TEST_F(BlitTest, CellsTakeTheirOwnersImageInTheirSlice) {
    LoadStandard({{GenusTopia, {Picture({Pattern(16, 2, 60), Pattern(32, 2, 100), Pattern(16, 2, 200)}, 2, 2, 2)}}});
    SelectPlane(&view_, PlaneHell);
    PlaceFootprint(10, 11, GenusTopia, 0, 2, true);   // owner (10, 11), slices along the front
    // Slice 3 lies on the part (11, 10).
    const BlitResult r = DrawCell(11, 10, 10, 20);
    EXPECT_EQ(r.genus, GenusTopia);
    EXPECT_EQ(r.tile, 1);
    EXPECT_EQ(r.slice, 3);
    const SliceRows s3 = Pattern(16, 2, 200);
    ExpectCanvas([&](int x, int y) { return PatternAt(s3, x - 26, y - 42); }, "part");
    // A part with slice 0 draws nothing.
    canvas_.Fill(7);
    DrawCell(10, 10, 10, 20);
    ExpectCanvas([](int, int) { return -1; }, "inner part");
}

TEST_F(BlitTest, GridlessLandAndFlatZoneMarkers) {
    LoadStandard({{GenusLand, {Picture({Solid(40, 32, 1)}, 1, 1, 1), Picture({Solid(41, 32, 1)}, 1, 1, 1)}},
                  {GenusHellZone, SetOf({{27, Picture({Solid(50, 32, 1)}, 1, 1, 1)}})},
                  {SetMarkers, SetOf({{3, Picture({Solid(60, 32, 1)}, 1, 1, 1)}})}});
    SelectPlane(&view_, PlaneHell);
    PlaceFootprint(5, 5, GenusLand, 0, 1, true);
    PlaceFootprint(6, 5, GenusHellZone, 26, 1, true);   // Gluttony (kind 2), level 0
    view_.planeFlags = int8_t(PlaneFlagsNewWorld);
    DrawCell(5, 5, 0, 0);
    EXPECT_EQ(canvas_.At(0, 15), 40);
    view_.planeFlags = int8_t(PlaneBuildingsShown);   // grid hidden
    EXPECT_EQ(DrawCell(5, 5, 0, 0).tile, 2);
    EXPECT_EQ(canvas_.At(0, 15), 41);
    EXPECT_EQ(DrawCell(6, 5, 0, 20).tile, 27);
    EXPECT_EQ(canvas_.At(0, 35), 50);
    view_.planeFlags = int8_t(PlaneGridShown);   // buildings hidden: zones as flat markers
    const BlitResult r = DrawCell(6, 5, 0, 20);
    EXPECT_EQ(r.genus, SetMarkers);
    EXPECT_EQ(r.tile, 3);   // (1 - 1) x 8 + 2 + 1
    EXPECT_EQ(canvas_.At(0, 35), 60);
}

TEST_F(BlitTest, HiddenCellsShowTheirStandIns) {
    LoadStandard({{SetPattern, SetOf({{92, Picture({Solid(70, 32, 1)}, 1, 1, 1)}})},
                  {SetLand, SetOf({{2, Picture({Solid(71, 32, 1)}, 1, 1, 1)}})},
                  {SetMarkers, SetOf({{9, Picture({Solid(72, 16, 1), Solid(73, 32, 1), Solid(74, 16, 1)}, 2, 1, 1)}})},
                  {GenusTopia, {Picture({Solid(75, 32, 1)}, 1, 1, 1)}}});
    SelectPlane(&view_, PlaneHell);
    PlaceFootprint(20, 20, GenusTopia, 0, 1, true);
    CellSetBits(20, 20, CellHidden);
    EXPECT_EQ(DrawCell(20, 20, 0, 0).tile, 92);
    EXPECT_EQ(canvas_.At(0, 15), 70);
    // A hidden zone of side 2 (Envy level 5) shows the flat marker in its slices.
    PlaceFootprint(30, 31, GenusHellZone, 5, 2, true);
    for (int x = 30; x <= 31; ++x) {
        for (int y = 30; y <= 31; ++y) CellSetBits(x, y, CellHidden);
    }
    BlitResult r = DrawCell(31, 31, 0, 20);   // slice 2, the middle
    EXPECT_EQ(r.genus, SetMarkers);
    EXPECT_EQ(r.tile, 9);                     // (2 - 1) x 8 + 0 + 1
    EXPECT_EQ(r.slice, 2);
    EXPECT_EQ(canvas_.At(5, 35), 73);
    // The Karma plane's hidden cells.
    view_.plane = PlaneKarma;
    view_.cells = KarmaCells;
    KarmaCells[0] = CellHidden;
    canvas_.Fill(7);
    r = DrawCell(0, 0, 0, 40);
    EXPECT_EQ(r.genus, SetLand);
    EXPECT_EQ(r.tile, 2);
    EXPECT_EQ(canvas_.At(0, 55), 71);
}

// Tints and overlays of a cell on Hell and Heaven.
class BlitEffectsTest : public BlitTest {
protected:
    void SetUp() override {
        BlitTest::SetUp();
        for (int c = 0; c < 256; ++c) {
            RemapTables[0][c] = uint8_t(c + 1);   // frozen Hell
            RemapTables[1][c] = uint8_t(c + 2);   // alert
            RemapTables[4][c] = uint8_t(c + 4);   // blue Heaven
            RemapTables[5][c] = uint8_t(c < 32 ? c : 227 + c % 4);
        }
        // Rock set: alert overlay 31 (pixels 9 in the left half, key in the
        // right), damage overlay 27 (column 0..3 colour 8), attack underlay
        // 39 and overlay 40 (Hell), 47 and 48 (Heaven), building-view markers.
        SliceRows alert = Solid(-1, 32, 4);
        for (auto& row : alert) {
            for (int c = 0; c < 16; ++c) row[size_t(c)] = 9;
        }
        SliceRows damage = Solid(-1, 32, 4);
        for (auto& row : damage) {
            for (int c = 0; c < 4; ++c) row[size_t(c)] = 8;
        }
        LoadStandard({{SetRock, SetOf({{31, Picture({alert}, 1, 4, 4)},
                                       {27, Picture({damage}, 1, 4, 4)},
                                       {39, Picture({Solid(3, 32, 5)}, 1, 5, 5)},
                                       {40, Picture({Solid(4, 2, 1)}, 1, 1, 1)},
                                       {47, Picture({Solid(5, 32, 5)}, 1, 5, 5)},
                                       {48, Picture({Solid(6, 2, 1)}, 1, 1, 1)}})},
                      {GenusTopia, {Picture({Solid(100, 32, 4)}, 1, 4, 4)}},
                      {GenusSpecial, {Picture({Solid(100, 32, 4)}, 1, 4, 4)}}});
        SelectPlane(&view_, PlaneHell);
        PlaceFootprint(1, 1, GenusTopia, 0, 1, true);
    }
};

TEST_F(BlitEffectsTest, FrozenAndBlueTintsDependOnTheRealm) {
    CellSetBits(1, 1, CellFrozen);
    DrawCell(1, 1, 0, 0);
    EXPECT_EQ(canvas_.At(0, 12), 101);
    SelectPlane(&view_, PlaneHeaven);
    PlaceFootprint(1, 1, GenusTopia, 0, 1, true);
    CellSetBits(1, 1, CellFrozen);
    DrawCell(1, 1, 0, 0);
    EXPECT_EQ(canvas_.At(0, 12), 104);
    // The Karma plane takes no effects.
    view_.plane = PlaneKarma;
    view_.cells = KarmaCells;
    KarmaCells[101] = (uint32_t(GenusTopia) << CellGenusShift) | (1u << CellSliceShift) | CellFrozen;
    DrawCell(1, 1, 0, 0);
    EXPECT_EQ(canvas_.At(0, 12), 100);
}

TEST_F(BlitEffectsTest, AnAlertOverlayReplacesOrTintsAndDamageReplaces) {
    CellSetBits(1, 1, CellAlert);
    DrawCell(1, 1, 0, 0);
    EXPECT_EQ(canvas_.At(3, 13), 9);      // overlay pixel
    EXPECT_EQ(canvas_.At(20, 13), 102);   // key colour under the overlay: table 1
    CellSetBits(1, 1, CellDamaged);
    DrawCell(1, 1, 0, 0);
    EXPECT_EQ(canvas_.At(2, 13), 8);      // damage over the alert
    EXPECT_EQ(canvas_.At(6, 13), 9);
    EXPECT_EQ(canvas_.At(20, 13), 102);
    // Frozen on top of it all.
    CellSetBits(1, 1, CellFrozen);
    DrawCell(1, 1, 0, 0);
    EXPECT_EQ(canvas_.At(2, 13), 9);
    EXPECT_EQ(canvas_.At(20, 13), 103);
}

TEST_F(BlitEffectsTest, AlertedSpecialBuildingsFlash) {
    PlaceFootprint(2, 2, GenusSpecial, 0, 1, true);
    CellSetBits(2, 2, CellAlert);
    DrawCell(2, 2, 0, 0);
    EXPECT_EQ(canvas_.At(20, 13), 227 + 102 % 4);   // table 1, then table 5; no overlay
    EXPECT_EQ(canvas_.At(3, 13), 227 + 102 % 4);
}

// A damaged, frozen and alerted special building: the alert tint, the
// damage overlay where it has pixels, then the frozen tint and the flash in
// that order (a frozen tint of +5 tells the orders apart).
TEST_F(BlitEffectsTest, AFrozenDamagedSpecialBuildingIsFrozenBeforeItFlashes) {
    for (int c = 0; c < 256; ++c) RemapTables[0][c] = uint8_t(c + 5);
    PlaceFootprint(2, 2, GenusSpecial, 0, 1, true);
    CellSetBits(2, 2, CellAlert | CellFrozen | CellDamaged);
    DrawCell(2, 2, 0, 0);
    EXPECT_EQ(canvas_.At(20, 13), 227 + 107 % 4);   // 100, table 1: 102, frozen: 107, table 5
    EXPECT_EQ(canvas_.At(2, 13), 13);               // the damage overlay's 8, frozen: 13, table 5 keeps it
}

// A whole tinted picture follows its table's contents from one repaint to
// the next, and a colour the table makes 0 is left out.
TEST_F(BlitEffectsTest, ATintFollowsItsTablesContentsAndLeavesOutColourZero) {
    CellSetBits(1, 1, CellFrozen);
    for (int add : {1, 9, 1}) {
        for (int c = 0; c < 256; ++c) RemapTables[0][c] = uint8_t(c + add);
        canvas_.Fill(7);
        DrawCell(1, 1, 0, 0);
        EXPECT_EQ(canvas_.At(0, 12), 100 + add);
        EXPECT_EQ(canvas_.At(31, 15), 100 + add);
    }
    RemapTables[0][100] = 0;
    canvas_.Fill(7);
    DrawCell(1, 1, 0, 0);
    EXPECT_EQ(canvas_.At(0, 12), 7);
    EXPECT_EQ(canvas_.At(31, 15), 7);
}

TEST_F(BlitEffectsTest, AttackPicturesGoBelowAndAboveEvenOverAMarkedCell) {
    CellSetBits(1, 1, CellUnderAttack);
    DrawCell(1, 1, 0, 0);
    EXPECT_EQ(canvas_.At(0, 11), 3);     // the underlay's row above the image
    EXPECT_EQ(canvas_.At(5, 12), 100);   // the image over it
    EXPECT_EQ(canvas_.At(0, 15), 4);     // the overlay's two pixels on top
    canvas_.Fill(7);
    CellSetBits(1, 1, CellMark);         // image drawn later over an actor
    const BlitResult r = DrawCell(1, 1, 0, 0);
    EXPECT_EQ(r.genus, GenusTopia);      // still resolved
    EXPECT_EQ(canvas_.At(0, 11), 3);
    EXPECT_EQ(canvas_.At(5, 12), 3);     // no image
    EXPECT_EQ(canvas_.At(0, 15), 4);
    canvas_.Fill(7);
    DrawCell(1, 1, 0, 0, 1);             // forced: the image too
    EXPECT_EQ(canvas_.At(5, 12), 100);
}

TEST_F(BlitEffectsTest, AnOverlayRowStartingWithColourOneSwitchesItOff) {
    // Alert overlay whose second row starts with colour 1.
    TsFreeTileSet(SetRock);
    SliceRows alert = Solid(-1, 32, 4);
    alert[0][0] = 9;
    alert[1][0] = 1;
    alert[2][0] = 9;
    alert[3][0] = 9;
    std::vector<TestEntry> entries = {
        Inline(SetRock + 1, TileResourceBytes(TileBlock(SetOf({{31, Picture({alert}, 1, 4, 4)}}))))};
    RcShutdown();
    Start(entries);
    ASSERT_EQ(TsLoadTileSet(SetRock + 1, SetRock), 0);
    CellSetBits(1, 1, CellAlert);
    DrawCell(1, 1, 0, 0);
    EXPECT_EQ(canvas_.At(0, 12), 9);
    EXPECT_EQ(canvas_.At(0, 13), 102);   // off from here: table 1 alone
    EXPECT_EQ(canvas_.At(0, 14), 102);
}

TEST_F(BlitTest, LimboGaugesShowFrameAndShade) {
    // Colour-map values 1..10 are the bar, 246..255 the fill. The Limbo's
    // own counters give the frame and the shade: one that served nothing
    // and took nobody last year shows frame 1 and shade 255; one that served
    // its whole lifetime and took its full capacity, frame 9 and shade 246.
    SliceRows row = {{1, 4, 5, 9, 10, 60, 246, 249, 250, 255, -1, 0}};
    LoadStandard({{GenusLimbo, {Picture({row}, 1, 1, 1)}}});
    FillGameTables();
    const uint32_t capacity = LimboRowCapacity(0);
    ASSERT_GT(capacity, 0u);
    const struct {
        uint32_t served, lastYear;
        int expected[12];
    } cases[] = {
        {0, 0, {48, 48, 48, 48, 48, 60, 7, 7, 7, 72, 7, 7}},
        {LimboLifetimeYears * capacity, capacity, {7, 7, 7, 48, 48, 60, 72, 72, 72, 72, 7, 7}},
    };
    for (const auto& c : cases) {
        canvas_.Fill(7);
        SelectPlane(&view_, PlaneHell);
        PlaceFootprint(3, 4, GenusLimbo, 0, 1, true);
        TileWrite32(TileAt(3, 4), LimboServed, c.served);
        TileWrite32(TileAt(3, 4), LimboLastYear, c.lastYear);
        DrawCell(3, 4, 0, 0);
        for (int x = 0; x < 12; ++x) EXPECT_EQ(canvas_.At(x, 15), c.expected[x]) << c.served << " at " << x;
    }
    // Drawn without a cell, the codes are plain colours.
    Draw(GenusLimbo, 1, 1, 0, 20);
    EXPECT_EQ(canvas_.At(0, 35), 1);
}

TEST_F(BlitTest, StippleDrawsAboutItsDensityAndCrossFades) {
    LoadStandard({{GenusTopia, {Picture({Solid(100, 32, 16)}, 1, 16, 16), Picture({Solid(200, 32, 16)}, 1, 16, 16)}}});
    auto count = [&](int colour) {
        int n = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 32; ++x) n += canvas_.At(x, y) == colour;
        }
        return n;
    };
    Draw(GenusTopia, 1, 1, 0, 0, 0);
    EXPECT_EQ(count(100), 512);
    for (int d : {1, 3, 5, 7, 9}) {
        canvas_.Fill(7);
        Draw(GenusTopia, 1, 1, 0, 0, d);
        EXPECT_NEAR(count(100), 512 * d / 10, 80) << d;
        Draw(GenusTopia, 2, 1, 0, 0, 10 - d);
        // The second image covers about its share of the rest, the first
        // keeps about its own.
        EXPECT_NEAR(count(7), 512 * (10 - d) / 10 * d / 10, 80) << d;
        EXPECT_GT(count(200), 0);
    }
    canvas_.Fill(7);
    Draw(GenusTopia, 1, 1, 0, 0, 10);
    EXPECT_GE(count(100), 500);
}

// A stippled picture cut by the draw area shows the very pixels the whole
// picture shows there, and leaves the cursor where the whole one would: a
// repaint of part of a cross-fade matches a repaint of all of it.
TEST_F(BlitTest, AStippledPictureIsClippedLikeAnyOther) {
    LoadStandard({{GenusTopia, {Picture({Pattern(32, 12)}, 1, 12, 12)}}});
    const struct {
        int x, y, w, h;
    } areas[] = {{17, 27, 11, 5}, {0, 0, 20, 28}, {25, 30, 96, 64}, {12, 20, 3, 40}};
    for (const Zoom& z : {Zoom{0, 0}, Zoom{0, 1}, Zoom{1, 0}}) {
        for (int mirror = 0; mirror < 2; ++mirror) {
            view_.zoomShift = uint32_t(z.shift);
            view_.magnify = uint32_t(z.magnify);
            view_.ySign = int8_t(mirror ? -1 : 1);
            const uint32_t rows = uint32_t(12 >> z.shift);   // one word per source row when magnified
            SetArea(0, 0, 96, 64);
            canvas_.Fill(7);
            StippleCursor = 44;
            Draw(GenusTopia, 1, 1, 10, 20, 5);
            EXPECT_EQ(StippleCursor, (44 + rows) % StippleWordCount) << z.shift << "/" << z.magnify;
            const std::vector<uint8_t> full = canvas_.Rows();
            int shown = 0;
            for (uint8_t c : full) shown += c != 7;
            EXPECT_GT(shown, 0);
            for (const auto& a : areas) {
                SetArea(a.x, a.y, a.w, a.h);
                canvas_.Fill(7);
                StippleCursor = 44;
                Draw(GenusTopia, 1, 1, 10, 20, 5);
                EXPECT_EQ(StippleCursor, (44 + rows) % StippleWordCount) << a.x << "," << a.y;
                ExpectCanvas(
                    [&](int x, int y) {
                        if (x < a.x || x >= a.x + a.w || y < a.y || y >= a.y + a.h) return -1;
                        return int(full[size_t(y) * 96 + size_t(x)]);
                    },
                    "stippled and clipped");
            }
        }
    }
}

TEST_F(BlitTest, TheBuildingViewDrawsHalfSizeWithAMarker) {
    LoadStandard({{GenusTopia, {Picture({Solid(100, 32, 16)}, 1, 16, 16)}},
                  {SetLand, SetOf({{26, Picture({Solid(90, 2, 1)}, 1, 1, 1)}})}});
    SelectPlane(&view_, PlaneHell);
    PlaceFootprint(1, 1, GenusTopia, 0, 1, true);
    view_.buildingViewToggle = 1;
    DrawCell(1, 1, 20, 30);
    // Half size: 16 x 8 at x = 20 + (0 + 1) x 8; y = 30 - (2 - 0 - 1 + 0) x 4,
    // then + 8 - 8 from the anchor.
    int drawn = 0, left = 99, top = 99;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 96; ++x) {
            if (canvas_.At(x, y) != 100) continue;
            ++drawn;
            left = x < left ? x : left;
            top = y < top ? y : top;
        }
    }
    EXPECT_EQ(drawn, 16 * 8);
    EXPECT_EQ(left, 28);
    EXPECT_EQ(top, 26);
    EXPECT_EQ(canvas_.At(20, 45), 90);   // the marker, full size, at the cell
    // Rocks and roads stay whole.
    canvas_.Fill(7);
    view_.buildingViewToggle = 0;
    DrawCell(1, 1, 20, 30);
    EXPECT_EQ(canvas_.At(20, 30), 100);
}

TEST_F(BlitTest, AWholeStructureIsCentredFacingNorth) {
    LoadStandard({{GenusTopia, {Picture({Solid(60, 16, 2), Solid(100, 32, 2), Solid(200, 16, 2)}, 2, 2, 2)}}});
    view_.xSign = -1;
    view_.ySign = 1;
    view_.zoomShift = 3;
    SetArea(0, 0, 96, 64);
    MvDrawTileAt(&canvas_.window, &view_, GenusTopia, 1, 0, nullptr);
    EXPECT_EQ(view_.xSign, -1);   // restored
    EXPECT_EQ(view_.zoomShift, 3u);
    // n = 2, hw = 16, hh = 8: start (48 - 32, 32 - 24 + 1) = (16, 9).
    // Slice 1 at (16, 9), slice 2 at (32, 17), slice 3 at (48, 9); each
    // drawn at y + 14 + |s - 2| x 8.
    EXPECT_EQ(canvas_.At(16, 31), 60);
    EXPECT_EQ(canvas_.At(31, 32), 60);
    EXPECT_EQ(canvas_.At(32, 31), 100);
    EXPECT_EQ(canvas_.At(63, 32), 100);
    EXPECT_EQ(canvas_.At(64, 31), 200);
    EXPECT_EQ(canvas_.At(79, 32), 200);
    EXPECT_EQ(canvas_.At(80, 31), 7);
    EXPECT_EQ(canvas_.At(16, 30), 7);
    // Moved by an offset.
    canvas_.Fill(7);
    MvDrawTileOffset(&canvas_.window, &view_, -10, 5, GenusTopia, 1, 0, nullptr);
    EXPECT_EQ(canvas_.At(6, 36), 60);
    EXPECT_EQ(canvas_.At(6, 35), 7);
}

}  // namespace

namespace {

// The path with effects places every pixel where the plain path does, at
// every zoom and orientation, clipped or not: a frozen cell is the plain
// picture with each colour through table 0.
TEST_F(BlitTest, TintedPicturesLandExactlyWhereThePlainOnesDo) {
    LoadStandard({{GenusTopia, {Picture({Pattern(16, 6, 60), Pattern(32, 6, 100), Pattern(16, 6, 120)}, 2, 6, 9)}}});
    for (int c = 0; c < 256; ++c) RemapTables[0][c] = uint8_t(c + 1);
    SelectPlane(&view_, PlaneHell);
    PlaceFootprint(20, 21, GenusTopia, 0, 2, true);
    const Zoom zooms[] = {{0, 1}, {0, 0}, {1, 0}, {2, 0}};
    const int signs[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (const Zoom& z : zooms) {
        for (const auto& s : signs) {
            for (int clipped = 0; clipped < 2; ++clipped) {
                view_.zoomShift = uint32_t(z.shift);
                view_.magnify = uint32_t(z.magnify);
                view_.xSign = int8_t(s[0]);
                view_.ySign = int8_t(s[1]);
                if (clipped) {
                    SetArea(21, 25, 30, 9);
                } else {
                    SetArea(0, 0, 96, 64);
                }
                const int cells[3][2] = {{20, 21}, {21, 21}, {21, 20}};   // the slices 1, 2, 3
                auto drawAll = [&] {
                    canvas_.Fill(7);
                    for (const auto& c : cells) DrawCell(c[0], c[1], 12 + (c[0] - 20) * 10, 20 - (c[1] - 21) * 5);
                    return canvas_.Rows();
                };
                const std::vector<uint8_t> plain = drawAll();
                for (int x = 20; x <= 21; ++x) {
                    for (int y = 20; y <= 21; ++y) CellSetBits(x, y, CellFrozen);
                }
                const std::vector<uint8_t> tinted = drawAll();
                for (int x = 20; x <= 21; ++x) {
                    for (int y = 20; y <= 21; ++y) CellClearBits(x, y, CellFrozen);
                }
                int drawn = 0, wrong = 0;
                for (size_t i = 0; i < plain.size(); ++i) {
                    drawn += plain[i] != 7;
                    const int want = plain[i] == 7 ? 7 : plain[i] + 1;
                    wrong += tinted[i] != want;
                }
                EXPECT_GT(drawn, 0) << z.shift << "/" << z.magnify << " " << s[0] << s[1] << " clipped " << clipped;
                EXPECT_EQ(wrong, 0) << z.shift << "/" << z.magnify << " " << s[0] << s[1] << " clipped " << clipped;
            }
        }
    }
}

}  // namespace
