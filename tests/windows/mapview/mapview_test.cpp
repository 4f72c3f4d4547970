// The Mapview: zoom origins, the pixel <-> tile round trip in the four
// orientations, the log bands, the segment clipper, the inverse projection
// against the camera's own, and the window on the started game (modes,
// realm buttons in Karma mode, a click that zooms and centres the view,
// a click outside the map that drags and leaves the zoom alone).
#include <string>
#include <vector>

#include "platform/widgets/button.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "tests/shell/shell_test_support.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "windows/mapview/mapview.h"
#include "windows/shared/window_services.h"

namespace {

using namespace shelltest;

// Each case zooms in on one tile and expects the origin to be that tile minus 25, held within
// 0..50. For example, (10, 90) gives 10-25 raised to 0 and 90-25=65 lowered to 50. That keeps the
// 50-tile window at zoom 1 inside the map.
TEST(MapviewGeometry, ZoomingInPutsTheTileMidMapInsideTheMap) {
    const struct {
        int x, y, ox, oy;
    } cases[] = {{10, 90, 0, 50}, {60, 60, 35, 35}, {0, 0, 0, 0}, {99, 99, 50, 50}, {50, 25, 25, 0}};
    for (const auto& c : cases) {
        // The fields are zoom, originX, originY and the two orientation signs. A second zoom-in
        // must leave zoom at 1, and zooming out must reset the origin to 0,0 whatever tile was
        // clicked.
        MapviewFrame f = {0, 0, 0, 1, 1};
        MapviewZoomFrame(&f, 1, c.x, c.y);
        EXPECT_EQ(f.zoom, 1);
        EXPECT_EQ(f.originX, c.ox) << c.x << "," << c.y;
        EXPECT_EQ(f.originY, c.oy) << c.x << "," << c.y;
        MapviewZoomFrame(&f, 1, c.x, c.y);
        EXPECT_EQ(f.zoom, 1) << "zoom stops at 1";
        MapviewZoomFrame(&f, 0, c.x, c.y);
        EXPECT_EQ(f.zoom, 0);
        EXPECT_EQ(f.originX, 0);
        EXPECT_EQ(f.originY, 0);
    }
}

// This runs for all four sign pairs and both zooms. Every tile of the visible span must land on a
// pixel square inside the map area. The square's first and last pixels must both lead back to that
// tile. Each square may be taken by only one tile.
TEST(MapviewGeometry, PixelsAndTilesRoundTripInEveryOrientation) {
    const int signs[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const auto& s : signs) {
        for (int zoom = 0; zoom < 2; ++zoom) {
            // At zoom 1 the unequal origins (35, 20) cover tiles 35..84 by 20..69. A swapped x and
            // y origin would then yield a wrong tile.
            MapviewFrame f = {zoom, zoom ? 35 : 0, zoom ? 20 : 0, s[0], s[1]};
            // The span is the count of tiles per side at this zoom. The used grid has one slot per
            // tile square.
            const int span = MapviewSpan(zoom);
            std::vector<int> used(size_t(span * span), 0);
            for (int x = f.originX; x < f.originX + span; ++x) {
                for (int y = f.originY; y < f.originY + span; ++y) {
                    int px = 0, py = 0, bx = -1, by = -1;
                    TileToMapviewPixelIn(f, x, y, &px, &py);
                    ASSERT_GE(px, MapAreaX);
                    ASSERT_LT(px, MapAreaX + MapAreaSize);
                    ASSERT_GE(py, MapAreaY);
                    ASSERT_LT(py, MapAreaY + MapAreaSize);
                    // A tile is 2 pixels square at zoom 0 and 4 at zoom 1. So d of 0 and side-1
                    // hit the square's top-left and bottom-right pixels.
                    const int side = 2 << zoom;
                    // Every pixel of the square leads back to the tile.
                    for (int d : {0, side - 1}) {
                        ASSERT_EQ(MapviewPixelToTileIn(f, px + d, py + d, &bx, &by), 1);
                        ASSERT_EQ(bx, x) << s[0] << s[1] << " zoom " << zoom;
                        ASSERT_EQ(by, y) << s[0] << s[1] << " zoom " << zoom;
                    }
                    // The slot is the square's row times span plus its column. At zoom 1, a pixel
                    // 8 right of MapAreaX is column 8/4 = 2.
                    ++used[size_t((py - MapAreaY) / side * span + (px - MapAreaX) / side)];
                }
            }
            // There are span*span tiles and span*span slots. If every slot holds exactly 1, no
            // tile overlaps another and no square is left empty.
            for (int u : used) ASSERT_EQ(u, 1) << "each square holds one tile";
        }
    }
}

// With signs (1, -1) at zoom 0, tile (0,0) goes to the top row's last 2-pixel square. Its x is
// MapAreaX + MapAreaSize - 2.
TEST(MapviewGeometry, TurnedEastTheOriginIsAtTheTopRowsRightEnd) {
    const MapviewFrame f = {0, 0, 0, 1, -1};
    int px = 0, py = 0;
    TileToMapviewPixelIn(f, 0, 0, &px, &py);
    EXPECT_EQ(px, MapAreaX + MapAreaSize - 2);
    EXPECT_EQ(py, MapAreaY);
}

// The four points lie one pixel past each edge of the area, which spans x 14..213 and y 25..224. A
// miss returns 0 and overwrites the outputs (preset to 7) with 0.
TEST(MapviewGeometry, OutsideTheMapAreaIsNoTile) {
    const MapviewFrame f = {1, 20, 30, 1, 1};
    const int points[][2] = {{13, 100}, {214, 100}, {100, 24}, {100, 225}};
    for (const auto& p : points) {
        int x = 7, y = 7;
        EXPECT_EQ(MapviewPixelToTileIn(f, p[0], p[1], &x, &y), 0);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
    }
    int x = 0, y = 0;
    EXPECT_EQ(MapviewPixelToTileIn(f, 14, 25, &x, &y), 1);
    // The bottom-right pixel is (213, 224). At zoom 1, (213-14)/4 = 49 and (224-25)/4 = 49, so the
    // tile is origin (20, 30) plus 49: (69, 79).
    EXPECT_EQ(MapviewPixelToTileIn(f, 213, 224, &x, &y), 1);
    EXPECT_EQ(x, 69);
    EXPECT_EQ(y, 79);
}

// With 8 bands, the expected band rises at 2^7, 2^11, 2^15, up to 2^31, each threshold 16 times
// the last. 127 is still band 0, and everything from 2^31 to 0xFFFFFFFF stays in band 7.
TEST(MapviewGeometry, LogBandsOfEight) {
    const struct {
        uint32_t value;
        int band;
    } cases[] = {{0, 0},         {127, 0},        {128, 1},        {2047, 1},       {2048, 2},
                 {1u << 15, 3},  {1u << 19, 4},   {1u << 23, 5},   {(1u << 27) - 1, 5}, {1u << 27, 6},
                 {1u << 31, 7},  {0xFFFFFFFFu, 7}};
    for (const auto& c : cases) EXPECT_EQ(LogBand(c.value, 8), c.band) << c.value;
}

// The diagonal (0,0)-(30,30) clips to the box corners (10,10)-(20,20). Reversed input keeps its
// first point as the one nearer its start. The line x+y=20 meets the box only at the corner
// (10,10), and the table expects 0 with every endpoint 0.
TEST(MapviewGeometry, ClipSegmentTable) {
    const ClipRect box = {10, 20, 10, 20};
    const struct {
        const char* name;
        int x1, y1, x2, y2;
        int ok;
        int ex1, ey1, ex2, ey2;
    } cases[] = {
        {"inside stays", 12, 12, 18, 16, 1, 12, 12, 18, 16},
        {"horizontal rejected", 0, 15, 30, 15, 0, 0, 15, 30, 15},
        {"vertical rejected", 15, 0, 15, 30, 0, 15, 0, 15, 30},
        {"left of the box", 0, 0, 10, 30, 0, 0, 0, 10, 30},
        {"right of the box", 20, 0, 30, 30, 0, 20, 0, 30, 30},
        {"above the box", 0, 5, 30, 10, 0, 0, 5, 30, 10},
        {"diagonal through", 0, 0, 30, 30, 1, 10, 10, 20, 20},
        {"reversed keeps its order", 30, 30, 0, 0, 1, 20, 20, 10, 10},
        {"rising through", 0, 30, 30, 0, 1, 10, 20, 20, 10},
        {"shrinks to a corner", 5, 15, 15, 5, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_EQ(ClipSegment(&x1, &y1, &x2, &y2, &box), c.ok) << c.name;
        EXPECT_EQ(x1, c.ex1) << c.name;
        EXPECT_EQ(y1, c.ey1) << c.name;
        EXPECT_EQ(x2, c.ex2) << c.name;
        EXPECT_EQ(y2, c.ey2) << c.name;
    }
    // With no box, the segment is clipped to the map, so its ends fall within tiles 0..99.
    int x1 = -50, y1 = -40, x2 = 200, y2 = 150;
    EXPECT_EQ(ClipSegment(&x1, &y1, &x2, &y2, nullptr), 1) << "none is the map";
    EXPECT_GE(x1, 0);
    EXPECT_LE(x2, 99);
    EXPECT_LE(y2, 99);
}

// Balloons collects each text passed to the showBalloon service. SetUp installs RecordBalloon and
// clears the list, and TearDown resets the services.
std::vector<std::string> Balloons;
void RecordBalloon(int32_t, int32_t, int32_t, const char* text, int, int) { Balloons.push_back(text); }

class MapviewWindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NE(Mapview.window, nullptr);
        WindowServices.showBalloon = RecordBalloon;
        Balloons.clear();
    }
    void TearDown() override {
        ShellTest::TearDown();
        WindowServicesReset();
    }
    // The button's state is set to 1 before MsgButtonClicked is sent to the window, with the
    // button id as the first parameter.
    static void Click(int id) {
        Window* button = MapviewButton(id);
        ASSERT_NE(button, nullptr) << id;
        BtSetState(button, 1, 0);
        WnSendMessage(Mapview.window, button, MsgButtonClicked, id, 0);
    }
    // This reads one byte of the window surface. Rows are pitch bytes apart, so a row can be wider
    // than the window.
    static uint8_t At(int x, int y) {
        const Surface* s = Mapview.window->surface;
        return s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)];
    }
};

// A new Mapview starts hidden in Zoning mode with realm 1. Every id from MapviewButtonFirst has a
// button, and Zoning and Heaven start pressed.
TEST_F(MapviewWindowTest, MadeHiddenWithZoningHeavenAndEveryButton) {
    EXPECT_FALSE(WnIsVisible(Mapview.window));
    EXPECT_EQ(Mapview.MapviewMode, MapviewZoning);
    EXPECT_EQ(Mapview.MapviewRealm, 1);
    for (int id = MapviewButtonFirst; id < MapviewButtonFirst + MapviewButtonCount; ++id) {
        ASSERT_NE(MapviewButton(id), nullptr) << id;
    }
    EXPECT_TRUE(BtGetState(MapviewButton(MapviewZoning)));
    EXPECT_TRUE(BtGetState(MapviewButton(MapviewHeaven)));
    EXPECT_FALSE(BtGetState(MapviewButton(MapviewHell)));
}

// In Karma mode the realm buttons are hidden and their place at (230, 40) is painted colour 100.
// Any other mode brings them back. Choosing Hell sets the realm to 0 and releases Heaven.
TEST_F(MapviewWindowTest, KarmaHidesTheRealmButtonsAndOtherModesShowThem) {
    WnShow(Mapview.window, 1);
    Click(MapviewKarma);
    EXPECT_EQ(Mapview.MapviewMode, MapviewKarma);
    EXPECT_FALSE(BtGetState(MapviewButton(MapviewZoning))) << "the old mode is released";
    EXPECT_FALSE(WnIsVisible(MapviewButton(MapviewHeaven)));
    EXPECT_EQ(At(230, 40), 100) << "its place filled";
    Click(MapviewTraffic);
    EXPECT_TRUE(WnIsVisible(MapviewButton(MapviewHeaven)));
    Click(MapviewHell);
    EXPECT_EQ(Mapview.MapviewRealm, 0);
    EXPECT_FALSE(BtGetState(MapviewButton(MapviewHeaven)));
}

// The point (5,5) lies left of the map area, which starts at x 14. A press and release there only
// drags, so neither the zoom nor the main view's scroll changes.
TEST_F(MapviewWindowTest, AClickOnTheMapZoomsAndCentresOutsideItDrags) {
    WnShow(Mapview.window, 1);
    const int32_t scrollX = ScrollX, scrollY = ScrollY;
    WnSendMessage(Mapview.window, Mapview.window, MsgLButtonDown, 5, 5);
    WnSendMessage(Mapview.window, Mapview.window, MsgLButtonUp, 5, 5);
    EXPECT_EQ(Mapview.frame.zoom, 0) << "outside the map: a drag";
    EXPECT_EQ(ScrollX, scrollX);
    EXPECT_EQ(ScrollY, scrollY);
    // Tile (60, 60) at zoom 0 in the main view's orientation.
    int px = 0, py = 0;
    TileToMapviewPixel(60, 60, &px, &py);
    WnSendMessage(Mapview.window, Mapview.window, MsgLButtonDown, px, py);
    WnSendMessage(Mapview.window, Mapview.window, MsgLButtonUp, px, py);
    // Clicking tile (60,60) zooms to 1 with origin 60-25 = 35 on both axes. It also scrolls the
    // main view. A right-button press then zooms back out to 0.
    EXPECT_EQ(Mapview.frame.zoom, 1);
    EXPECT_EQ(Mapview.frame.originX, 35);
    EXPECT_EQ(Mapview.frame.originY, 35);
    EXPECT_TRUE(ScrollX != scrollX || ScrollY != scrollY) << "the main view moved";
    WnSendMessage(Mapview.window, Mapview.window, MsgRButtonDown, px, py);
    EXPECT_EQ(Mapview.frame.zoom, 0);
}

// Efficiency 15 is band 7 ("A+"); two efficiencies to a band, an exact half
// rounding down: 1 is still band 0 ("F-/F"), 2 band 1 ("F+/D-"). A road's
// traffic of 127 souls is band 0, 128 band 1, 2^31 band 7; water below
// species 18 is 65.
TEST_F(MapviewWindowTest, TilesTakeTheirBandsColours) {
    {
        // The scope makes the following tile writes go to MainView's Heaven plane. It ends before
        // the window is shown.
        PlaneScope scope(&MainView, PlaneHeaven);
        const struct {
            int x, genus, species;
            uint8_t zoneByte;
            uint32_t traffic;
        } tiles[] = {{10, GenusHeavenZone, 0, 0xF0, 0}, {12, GenusHeavenZone, 0, 0x10, 0},
                     {14, GenusRoad, 0, 0, 127},         {16, GenusRoad, 0, 0, 128},
                     {18, GenusRoad, 0, 0, 0x80000000u},  {20, GenusWater, 5, 0, 0},
                     {22, GenusHeavenZone, 0, 0x20, 0}};
        // Each tile's record is cleared after its genus and species are set. Only the zone byte
        // and the road traffic written next hold values.
        for (const auto& t : tiles) {
            SetGenus(t.x, 10, t.genus);
            SetSpecies(t.x, 10, t.species);
            *TileAt(t.x, 10) = TileRecord{};
            TileAt(t.x, 10)->bytes[TileZoneByte] = t.zoneByte;
            TileWrite32(TileAt(t.x, 10), RoadTraffic, t.traffic);
        }
    }
    WnShow(Mapview.window, 1);
    auto colourOf = [](int x) {
        int px = 0, py = 0;
        TileToMapviewPixel(x, 10, &px, &py);
        return int(At(px, py));
    };
    // The efficiency is the zone byte's high nibble here: 0xF0 is 15, 0x10 is 1 and 0x20 is 2.
    // Colours count down from 127 at band 0 to 120 at band 7. Tiles the mode does not cover read
    // 35.
    Click(MapviewEfficiency);
    EXPECT_EQ(colourOf(10), 120) << "band 7";
    EXPECT_EQ(colourOf(12), 127) << "band 0";
    EXPECT_EQ(colourOf(22), 126) << "band 1";
    EXPECT_EQ(colourOf(14), 35) << "a road does not apply";
    EXPECT_EQ(colourOf(20), 65);
    // The traffic colour is 80 plus the traffic's log band. 127 souls give 80, 128 give 81 and
    // 2^31 gives 87.
    Click(MapviewTraffic);
    EXPECT_EQ(colourOf(14), 80);
    EXPECT_EQ(colourOf(16), 81);
    EXPECT_EQ(colourOf(18), 87);
    EXPECT_EQ(colourOf(10), 35);
}

// Right-clicking each button in id order records one balloon apiece, so Balloons[i] belongs to
// MapviewButtonFirst + i. Id 5 gets the catch-all text.
TEST_F(MapviewWindowTest, EveryButtonHasItsBalloon) {
    for (int id = MapviewButtonFirst; id < MapviewButtonFirst + MapviewButtonCount; ++id) {
        WnSendMessage(Mapview.window, MapviewButton(id), MsgButtonRightClick, id, 0);
    }
    ASSERT_EQ(Balloons.size(), size_t(MapviewButtonCount));
    EXPECT_EQ(Balloons[0], "This button CLOSES the Mapview.");
    EXPECT_EQ(Balloons[10], "This button toggles the Mapview to observe HELL.");
    EXPECT_STREQ(MapviewButtonHelp(5), "I have no idea what this button does.");
}

}  // namespace
