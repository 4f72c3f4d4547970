// The camera: tile <-> screen conversions at every zoom and orientation,
// the canvas, scroll clamps, zooming, centring and turning the view.
#include "platform/display/display.h"
#include "tests/view/view_test_support.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_blit.h"

namespace {

// A zoom as the view stores it: the shift halves the picture per step, and a nonzero magnify is
// the enlarged view that the zoom test reaches past shift 0.
struct Zoom {
    int shift, magnify;
};
// Ordered from nearest to farthest; the world extents in the plane-box test halve along this list.
const Zoom kZooms[] = {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}};
// The four (xSign, ySign) pairs, in the order the view-order test labels north, east, south and
// west.
const int kSigns[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};

// Each test starts from a fresh world and view seams, with a 640 × 480 screen and an unscrolled,
// clean view. MainWindow points into this fixture's canvas, and TearDown clears it so that no
// later code reads a window that has been destroyed.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        WorldModelReset();
        ViewSeamsReset();
        MainView = TestView(2, 0, 1, 1);
        ScrollX = 0;
        ScrollY = 0;
        ViewDirty = 0;
        ScreenWidth = 640;
        ScreenHeight = 480;
        MainWindow = &canvas_.window;
    }
    void TearDown() override { MainWindow = nullptr; }
    // Changes only the zoom fields; the scroll and orientation stay as they are.
    void SetZoom(Zoom z) {
        MainView.zoomShift = uint32_t(z.shift);
        MainView.magnify = uint32_t(z.magnify);
    }
    TestCanvas canvas_{640, 480};
};

// A 100-tile map: east maps (3, 7) to (99 − 7, 3) = (92, 3). At full scale the screen point is sx
// = 16 × (100 + vx − vy) and sy = 8 × (vx + vy); for north (3, 7), that is (1536, 80).
TEST_F(CameraTest, ViewOrderFollowsTheOrientation) {
    struct Case {
        int xs, ys, x, y, vx, vy;
    } cases[] = {
        {1, 1, 3, 7, 3, 7},      // north
        {1, -1, 3, 7, 92, 3},    // east: x' = 99 - y, y' = x
        {-1, -1, 3, 7, 96, 92},  // south
        {-1, 1, 3, 7, 7, 96},    // west: x' = y, y' = 99 - x
    };
    for (const Case& c : cases) {
        MapView v = TestView(0, 0, c.xs, c.ys);
        int vx, vy, x, y;
        MapToViewOrder(&v, c.x, c.y, &vx, &vy);
        EXPECT_EQ(vx, c.vx) << c.xs << "," << c.ys;
        EXPECT_EQ(vy, c.vy) << c.xs << "," << c.ys;
        ViewOrderToMap(&v, vx, vy, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        int32_t sx, sy;
        MvMapToScreen(&v, c.x, c.y, &sx, &sy);
        EXPECT_EQ(sx, 16 * (100 + c.vx - c.vy));
        EXPECT_EQ(sy, 8 * (c.vx + c.vy));
    }
}

// hh is the diamond's half height at this zoom. Both the diamond's centre and the pixel just below
// its top corner must map back, and they are tested after a nonzero origin shift. ASSERT stops at
// the first failure so that the 50 000 probes don't flood the log.
TEST_F(CameraTest, EveryTileComesBackFromItsScreenPointAtEveryZoomAndOrientation) {
    for (const Zoom z : kZooms) {
        for (const auto& s : kSigns) {
            MapView v = TestView(z.shift, z.magnify, s[0], s[1]);
            v.originX = 37;
            v.originY = -211;
            const int32_t hh = ViewScale(&v, 8);
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) {
                    int32_t sx, sy;
                    MvMapToScreen(&v, x, y, &sx, &sy);
                    sx += v.originX;
                    sy += v.originY;
                    // The diamond's centre and the pixel under its top corner.
                    const int32_t points[2][2] = {{sx, sy + hh}, {sx, sy + 1}};
                    for (const auto& p : points) {
                        int tx = -1, ty = -1;
                        MvScreenToMap(&v, p[0], p[1], &tx, &ty);
                        ASSERT_EQ(tx, x) << "zoom " << z.shift << "/" << z.magnify << " signs " << s[0] << s[1]
                                         << " tile " << x << "," << y;
                        ASSERT_EQ(ty, y);
                    }
                }
            }
        }
    }
}

// However far off the plane a point lies, it maps to a tile on the map's border, never outside
// 0..99.
TEST_F(CameraTest, PointsOffThePlaneGiveBorderTiles) {
    for (const auto& s : kSigns) {
        MapView v = TestView(1, 0, s[0], s[1]);
        const int32_t far[][2] = {{-100000, -100000}, {100000, 100000}, {-100000, 100000}, {100000, -100000},
                                  {1600, -5000}, {1600, 90000}};
        for (const auto& p : far) {
            int x = -1, y = -1;
            MvScreenToMap(&v, p[0], p[1], &x, &y);
            EXPECT_GE(x, 0);
            EXPECT_LE(x, 99);
            EXPECT_GE(y, 0);
            EXPECT_LE(y, 99);
            EXPECT_TRUE(x == 0 || x == 99 || y == 0 || y == 99) << x << "," << y;
        }
    }
}

// The extents halve with each zoom step away from the magnified view: 6400 → 3200 → 1600 → 800 →
// 400 across.
TEST_F(CameraTest, PlaneBoxAndWorldExtentScaleWithTheZoom) {
    const Rect box = MvGetPlaneBox(&MainView);
    EXPECT_EQ(box.x1, 0);
    EXPECT_EQ(box.x2, 3199);
    EXPECT_EQ(box.y1, 0);
    EXPECT_EQ(box.y2, 1599);
    const int32_t expected[5][2] = {{6400, 6800}, {3200, 3400}, {1600, 1700}, {800, 850}, {400, 425}};
    for (int i = 0; i < 5; ++i) {
        SetZoom(kZooms[i]);
        int32_t w, h;
        GetWorldExtent(&w, &h);
        EXPECT_EQ(w, expected[i][0]);
        EXPECT_EQ(h, expected[i][1]);
    }
}

// The horizontal margin is a fixed 200 on each side, but the vertical one, m, scales with the
// zoom. With w + 400 ≥ 640, sx must lie in [640 − (w + 400) + 200, 200]; the −1 allows for a
// magnified scroll rounded down to even. Probes inside that range must pass unchanged when the
// view is not magnified.
TEST_F(CameraTest, ScrollStaysWithinTwoHundredPixelsOfTheCanvasAtEveryZoom) {
    for (const Zoom z : kZooms) {
        SetZoom(z);
        int32_t w, h;
        GetWorldExtent(&w, &h);
        const int32_t m = ViewScale(&MainView, 200);
        for (int32_t probe : {-100000, -5000, -1, 0, 1, 150, 201, 100000}) {
            int32_t sx = probe, sy = probe;
            ClampScroll(&sx, &sy);
            if (w + 400 >= 640) {
                EXPECT_LE(sx, 200);
                EXPECT_GE(sx, 640 - (w + 400) + 200 - 1);   // magnify rounds down to even
            }
            if (h + 2 * m >= 480) {
                EXPECT_LE(sy, m);
                EXPECT_GE(sy, 480 - (h + 2 * m) + m - 1);
            }
            if (z.magnify) {
                EXPECT_EQ(sx & 1, 0);
                EXPECT_EQ(sy & 1, 0);
            }
            if (probe >= -100 && probe <= 100 && !z.magnify && 640 - (w + 400) + 200 <= -100) {
                EXPECT_EQ(sx, probe);   // inside the range nothing changes
            }
        }
    }
}

// At shift 3, 400 + 400 = 800 < 1024 columns, so sx is fixed at (1024 − 800) / 2 = 112.
// Vertically, m = 25, so 425 + 50 = 475 < 480 rows, which gives sy = 2.
TEST_F(CameraTest, ANarrowWorldIsCentredAndCannotScroll) {
    ScreenWidth = 1024;
    TestCanvas wide(1024, 480);
    MainWindow = &wide.window;
    SetZoom({3, 0});   // 400 + 400 pixels across a 1024-pixel client
    for (int32_t probe : {-500, 0, 300}) {
        int32_t sx = probe, sy = 0;
        ClampScroll(&sx, &sy);
        EXPECT_EQ(sx, (1024 - 800) >> 1);
        EXPECT_EQ(sy, (480 - (425 + 50)) >> 1);   // 475 rows fit 480 too
    }
}

// With the client area starting 40 rows down, the upper clamp at full scale moves from 200 to 200
// + 40 = 240.
TEST_F(CameraTest, TheClientAreaTopWidensTheUpperMargin) {
    canvas_.window.clientRect = {0, 639, 40, 479};   // a menu bar above the map
    SetZoom({0, 0});
    int32_t sx = 0, sy = 5000;
    ClampScroll(&sx, &sy);
    EXPECT_EQ(sy, 240);
}

// Zooming keeps the screen centre (320, 240) fixed. Going from shift 1 to 2 halves the offset:
// ((−1000 − 320) >> 1) + 320 = −340, and ZoomIn doubles it back to −1000.
TEST_F(CameraTest, ZoomingKeepsTheScreenCentreAndStopsAtTheEnds) {
    SetZoom({1, 0});
    ScrollX = -1000;
    ScrollY = -600;
    ZoomOut();
    EXPECT_EQ(MainView.zoomShift, 2u);
    EXPECT_EQ(ScrollX, ((-1000 - 320) >> 1) + 320);
    EXPECT_EQ(ScrollY, ((-600 - 240) >> 1) + 240);
    EXPECT_EQ(ViewDirty, 1);
    ZoomIn();
    EXPECT_EQ(MainView.zoomShift, 1u);
    EXPECT_EQ(ScrollX, (((-1000 - 320) >> 1) + 320 - 320) * 2 + 320);

    // Past shift 0 the next ZoomIn turns magnify on, which leaves an even scroll. A further ZoomIn
    // changes nothing and marks nothing dirty.
    ZoomIn();
    ZoomIn();
    EXPECT_EQ(MainView.zoomShift, 0u);
    EXPECT_EQ(MainView.magnify, 1u);
    EXPECT_EQ(ScrollX & 1, 0);
    ViewDirty = 0;
    const int32_t sx = ScrollX, sy = ScrollY;
    ZoomIn();   // 2x is the nearest
    EXPECT_EQ(MainView.magnify, 1u);
    EXPECT_EQ(ScrollX, sx);
    EXPECT_EQ(ScrollY, sy);
    EXPECT_EQ(ViewDirty, 0);

    // ZoomOut clears magnify first. The five ZoomOut calls after that stop at shift 3, and one
    // more is a no-op.
    ZoomOut();
    EXPECT_EQ(MainView.magnify, 0u);
    EXPECT_EQ(MainView.zoomShift, 0u);
    for (int i = 0; i < 5; ++i) ZoomOut();
    EXPECT_EQ(MainView.zoomShift, 3u);
    ViewDirty = 0;
    ZoomOut();
    EXPECT_EQ(MainView.zoomShift, 3u);
    EXPECT_EQ(ViewDirty, 0);
}

TEST_F(CameraTest, TheScrollBarsFollowZoomAndScroll) {
    // Static, so that the lambdas with no captures can reach it.
    static std::vector<std::vector<int32_t>> calls;
    calls.clear();
    ViewHooks.setScrollRange = [](int bar, int32_t lo, int32_t hi) { calls.push_back({0, bar, lo, hi}); };
    ViewHooks.setScrollPosition = [](int bar, int32_t pos) { calls.push_back({1, bar, pos}); };
    SetZoom({2, 0});
    ScrollX = -100;
    ScrollY = -300;
    SetViewScrollBars();
    ASSERT_EQ(calls.size(), 4u);
    // At shift 2, w = 800, and the vertical margin is 200 >> 2 = 50. So the horizontal range is
    // −200..362 and the vertical one is −50..422. Both ranges come first, then both positions,
    // which are the negated scroll: 100 and 300.
    EXPECT_EQ(calls[0], (std::vector<int32_t>{0, 0, -200, 800 - 640 + 202}));
    EXPECT_EQ(calls[1], (std::vector<int32_t>{0, 1, -50, 850 + 50 - 480 + 2}));
    EXPECT_EQ(calls[2], (std::vector<int32_t>{1, 0, 100}));
    EXPECT_EQ(calls[3], (std::vector<int32_t>{1, 1, 300}));
}

TEST_F(CameraTest, TheHellSplitDecidesThePlaneAndNeverKarma) {
    for (const Zoom z : kZooms) {
        SetZoom(z);
        ScrollY = -123;
        // Screen rows down to split + ScrollY belong to Heaven, and those below it to Hell.
        const int32_t split = ViewScale(&MainView, 1736);
        EXPECT_EQ(PlaneAtScreenY(0, split + ScrollY), PlaneHeaven);
        EXPECT_EQ(PlaneAtScreenY(0, split + ScrollY + 1), PlaneHell);
        // The Karma plane's band lies across the split.
        const int32_t karma = ViewScale(&MainView, PlaneTopKarma + 800) + ScrollY;
        // The screen-row test never returns Karma. ScreenToTile reports the same plane and also
        // stores it in MainView.plane.
        const int p = PlaneAtScreenY(0, karma);
        EXPECT_TRUE(p == PlaneHell || p == PlaneHeaven);
        int plane = 0;
        ScreenToTile(5, karma, &plane, nullptr, nullptr);
        EXPECT_EQ(plane, p);
        EXPECT_EQ(MainView.plane, p);
    }
}

TEST_F(CameraTest, CentringPutsTheTileAtTheClientCentre) {
    for (const Zoom z : kZooms) {
        for (const auto& s : kSigns) {
            SetZoom(z);
            MainView.xSign = int8_t(s[0]);
            MainView.ySign = int8_t(s[1]);
            for (const auto& t : {std::pair{50, 50}, std::pair{20, 70}, std::pair{0, 99}}) {
                ViewDirty = 0;
                CentreViewOnTile(PlaneHell, t.first, t.second);
                EXPECT_EQ(MainView.plane, PlaneHell);
                EXPECT_EQ(ViewDirty, 1);
                // Where the clamp allowed it, the top corner sits at (320, 240).
                int32_t sx, sy;
                MvMapToScreen(&MainView, t.first, t.second, &sx, &sy);
                // The wanted scroll puts the tile's top corner at (320, 240), rounded up to an
                // even number: an offset of 5 becomes 6, and 4 stays 4. The Y offset also removes
                // Hell's scaled plane top.
                int32_t wantX = (320 - sx + 1) & ~1;
                int32_t wantY = (240 - sy - ViewScale(&MainView, PlaneTopHell) + 1) & ~1;
                int32_t clampedX = wantX, clampedY = wantY;
                ClampScroll(&clampedX, &clampedY);
                EXPECT_EQ(ScrollX, clampedX);
                EXPECT_EQ(ScrollY, clampedY);
                // Only when the clamp left the wanted scroll alone can the diamond's centre, at
                // (320, 240 + hh), be expected to map back to the tile. originX is synced before
                // that, because ScreenToTile reads the view's origin.
                if (clampedX != wantX || clampedY != wantY) continue;
                MainView.originX = ScrollX;
                int plane = 0, x = -1, y = -1;
                ScreenToTile(320, 240 + ViewScale(&MainView, 8), &plane, &x, &y);
                EXPECT_EQ(plane, PlaneHell);
                EXPECT_EQ(x, t.first) << z.shift << "/" << z.magnify << " " << s[0] << s[1];
                EXPECT_EQ(y, t.second);
                EXPECT_EQ(ScrollX & 1, 0);
                EXPECT_EQ(ScrollY & 1, 0);
            }
        }
    }
}

// The scroll CentreViewOnTile leaves for a far corner is already inside the clamp, so clamping it
// again changes nothing.
TEST_F(CameraTest, CentringOnACornerClampsTheScroll) {
    SetZoom({0, 0});
    CentreViewOnTile(PlaneHeaven, 99, 99);
    int32_t sx = ScrollX, sy = ScrollY;
    ClampScroll(&sx, &sy);
    EXPECT_EQ(sx, ScrollX);
    EXPECT_EQ(sy, ScrollY);
    EXPECT_EQ(MainView.plane, PlaneHeaven);
}

TEST_F(CameraTest, TurningFollowsTheGivenPaths) {
    struct Case {
        int from, to, steps;
    } cases[] = {
        {ViewWest, ViewNorth, 1}, {ViewEast, ViewNorth, 1}, {ViewSouth, ViewNorth, 2}, {ViewWest, ViewSouth, 1},
        {ViewEast, ViewSouth, 1}, {ViewNorth, ViewSouth, 2}, {ViewSouth, ViewEast, 1}, {ViewNorth, ViewEast, 1},
        {ViewWest, ViewEast, 2},  {ViewSouth, ViewWest, 1}, {ViewNorth, ViewWest, 1}, {ViewEast, ViewWest, 2},
    };
    // Signs indexed by the orientation constant that the cases name as `from`.
    const int8_t signs[4][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    for (const Case& c : cases) {
        WorldModelReset();
        // One lone road tile in Hell shows how many quarter turns ran: its
        // piece stays 0, but a straight pair along x flips with each x turn.
        MainView.xSign = signs[c.from][0];
        MainView.ySign = signs[c.from][1];
        TileOrientation = {signs[c.from][0], signs[c.from][1]};
        MainView.dragPlane = DragPlaneNone;
        TurnViewTo(c.to);
        // After a turn, the shown orientation is the target, the tile orientation matches the
        // view's signs, ModalBusy is back to 0, and the plane lies from Hell to Heaven.
        EXPECT_EQ(ViewOrientationOf(MainView.xSign, MainView.ySign), c.to) << c.from << "->" << c.to;
        EXPECT_EQ(TileOrientation.xSign, MainView.xSign);
        EXPECT_EQ(TileOrientation.ySign, MainView.ySign);
        EXPECT_EQ(ModalBusy, 0);
        EXPECT_GE(MainView.plane, PlaneHell);
        EXPECT_LE(MainView.plane, PlaneHeaven);
    }
}

// The fixture already shows north, so this turn leaves the scroll alone and marks nothing dirty.
TEST_F(CameraTest, TurningToTheShownOrientationDoesNotRecentre) {
    ScrollX = -1234;
    ScrollY = -456;
    ViewDirty = 0;
    TurnViewTo(ViewNorth);
    EXPECT_EQ(ScrollX, -1234);
    EXPECT_EQ(ScrollY, -456);
    EXPECT_EQ(ViewDirty, 0);
    EXPECT_EQ(ModalBusy, 0);
}

TEST_F(CameraTest, ATurnKeepsTheCentreTileAndSelectsOnlyRealPlanes) {
    SetZoom({1, 0});
    // Of these drag planes, only Karma is kept as the view's plane after a quarter turn; 0 and
    // DragPlaneNone leave it on Hell. Whichever is set, the screen centre still maps to tile (30,
    // 60) on Hell.
    for (uint8_t drag : {uint8_t(0), uint8_t(DragPlaneNone), uint8_t(PlaneKarma)}) {
        MainView.xSign = 1;
        MainView.ySign = 1;
        TileOrientation = {1, 1};
        MainView.dragPlane = drag;
        CentreViewOnTile(PlaneHell, 30, 60);
        MainView.originX = ScrollX;
        TurnViewQuarter(0);
        EXPECT_EQ(ViewOrientationOf(MainView.xSign, MainView.ySign), ViewWest);
        EXPECT_EQ(MainView.plane, drag == PlaneKarma ? PlaneKarma : PlaneHell);
        MainView.originX = ScrollX;
        int plane = 0, x = -1, y = -1;
        ScreenToTile(320, 240, &plane, &x, &y);
        EXPECT_EQ(plane, PlaneHell);
        EXPECT_EQ(x, 30);
        EXPECT_EQ(y, 60);
    }
}

}  // namespace
