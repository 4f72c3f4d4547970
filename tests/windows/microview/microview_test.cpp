// The Microview window on the started game: made hidden with its buttons;
// a part of a structure shows its owner; leaving a tile with controls falls
// back from THINGS YOU CAN CHANGE; an unchanged refresh leaves the picture
// alone; the rendering button's first update; zoom and caption; the focus
// slider's ends through a nudge; the buttons' balloons.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/button.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "tests/shell/shell_test_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "sim/numbers/numbers.h"
#include "view/map_view.h"
#include "windows/microview/microview.h"
#include "windows/shared/window_services.h"

namespace {

using namespace shelltest;

// Balloons collects each balloon text. SetUp installs the recorder, and TearDown restores the
// services.
std::vector<std::string> Balloons;
void RecordBalloon(int32_t, int32_t, int32_t, const char* text, int, int) { Balloons.push_back(text); }

class MicroviewWindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NE(Microview.window, nullptr);
        WindowServices.showBalloon = RecordBalloon;
        Balloons.clear();
        // SetUp selects Heaven, so the tiles placed by each test and those read by Open are in the
        // same plane.
        SelectPlane(&MainView, PlaneHeaven);
    }
    void TearDown() override {
        ShellTest::TearDown();
        WindowServicesReset();
    }
    // Unlike a press, this only sends MsgButtonClicked with the button id. It leaves the button's
    // state to the window's handler.
    static void Click(int id) {
        Window* button = MicroviewButton(id);
        ASSERT_NE(button, nullptr) << id;
        WnSendMessage(Microview.window, button, MsgButtonClicked, id, 0);
    }
    // At returns a reference, so a test can plant a mark in the surface and later see whether a
    // redraw overwrote it.
    static uint8_t& At(int x, int y) {
        Surface* s = Microview.window->surface;
        return s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)];
    }
    static void Open(int x, int y) { MicroviewOpenAt(Microview.window, &MainView, x, y); }
};

// With no tile, the picture takes one row, so the window is 184 + 110 high. renderingEvent 1 marks
// the state before the first update. Refreshing and drawing without a tile store no cell word.
TEST_F(MicroviewWindowTest, MadeHiddenOnThePictureWithEveryButton) {
    EXPECT_FALSE(WnIsVisible(Microview.window));
    EXPECT_EQ(Microview.page, MicroviewPicture);
    EXPECT_EQ(Microview.zoom, 1);
    EXPECT_EQ(Microview.pictureRows, 1) << "sized for no tile: one row";
    EXPECT_EQ(WnHeight(Microview.window), 184 + 110);
    EXPECT_EQ(Microview.tileX, MicroviewNone);
    EXPECT_EQ(Microview.renderingEvent, 1);
    for (int id : {400, 401, 402, 403, 404, 405, 406, 407, 408, 1000}) EXPECT_NE(MicroviewButton(id), nullptr) << id;
    EXPECT_EQ(BtGetState(MicroviewButton(MicroviewPicture)), 1);
    EXPECT_STREQ(WnGetTextBuffer(Microview.window), "Microview - Normal View");
    ASSERT_NE(Microview.textView, nullptr);
    EXPECT_FALSE(WnIsVisible(Microview.textView));
    // Nothing is drawn without a tile.
    MicroviewRefresh(Microview.window, &MainView);
    MicroviewDrawPage(Microview.window, &MainView);
    EXPECT_EQ(Microview.lastCellWord, 0u);
}

// Opening part (42,38) of the 4x4 Topia shows its owner at (40,40). The owner's coordinates,
// genus, realm and cell word are stored.
TEST_F(MicroviewWindowTest, APartShowsItsOwnerAndTheOwnersCoordinatesStay) {
    HarnessPlaceStructure(40, 40, GenusTopia, 0, 4);   // x 40..43, y 37..40
    Open(42, 38);
    EXPECT_TRUE(WnIsVisible(Microview.window));
    EXPECT_EQ(Microview.tileX, 40);
    EXPECT_EQ(Microview.tileY, 40);
    EXPECT_EQ(Microview.lastGenus, GenusTopia);
    EXPECT_EQ(Microview.realm, PlaneHeaven);
    EXPECT_EQ(Microview.lastCellWord, *CellAt(40, 40));
}

// A road has no THINGS YOU CAN CHANGE page. Opening it while that page is up returns to the
// picture and hides the page and lock buttons. The hidden button's place at (261, 142) is painted
// 101.
TEST_F(MicroviewWindowTest, LeavingAZoneOnPage403FallsBackToThePicture) {
    HarnessPlaceZone(20, 20, 0);
    HarnessLayRoad(22, 20);
    Open(20, 20);
    Click(MicroviewThingsToChange);
    ASSERT_EQ(Microview.page, MicroviewThingsToChange);
    EXPECT_TRUE(WnIsVisible(MicroviewButton(MicroviewLock)));
    EXPECT_TRUE(WnIsVisible(MicroviewButton(MicroviewThingsToChange)));
    Open(22, 20);
    EXPECT_EQ(Microview.page, MicroviewPicture);
    EXPECT_EQ(BtGetState(MicroviewButton(MicroviewPicture)), 1);
    EXPECT_EQ(BtGetState(MicroviewButton(MicroviewThingsToChange)), 0);
    EXPECT_FALSE(WnIsVisible(MicroviewButton(MicroviewThingsToChange)));
    EXPECT_FALSE(WnIsVisible(MicroviewButton(MicroviewLock)));
    EXPECT_EQ(At(249 + 12, 130 + 12), 101) << "the hidden button's place is filled";
}

// A refresh redraws only when the tile's cell word differs from the one stored. The planted 7
// survives the first refresh, and setting the damaged bit makes the second one repaint it.
TEST_F(MicroviewWindowTest, AnUnchangedRefreshLeavesThePictureAlone) {
    HarnessPlaceZone(20, 20, 0);
    Open(20, 20);
    At(20, 60) = 7;   // a mark in the picture area
    MicroviewRefresh(Microview.window, &MainView);
    EXPECT_EQ(At(20, 60), 7) << "the cell word did not change";
    CellSetBits(20, 20, CellDamaged);
    MicroviewRefresh(Microview.window, &MainView);
    EXPECT_NE(At(20, 60), 7) << "a changed cell redraws the page";
    EXPECT_EQ(Microview.lastCellWord, *CellAt(20, 20));
}

// Water gives event 946 and shows the rendering button. Land gives 0 and hides it, and clicking
// the hidden button then changes nothing that is checked.
TEST_F(MicroviewWindowTest, TheRenderingButtonFromItsFirstUpdate) {
    HarnessPlaceStructure(50, 50, GenusWater, 0, 1);
    Open(50, 50);
    EXPECT_EQ(Microview.renderingEvent, 946);
    EXPECT_TRUE(WnIsVisible(MicroviewButton(MicroviewRendering)));
    HarnessPlaceStructure(52, 50, GenusLand, 0, 1);
    Open(52, 50);
    EXPECT_EQ(Microview.renderingEvent, 0);
    EXPECT_FALSE(WnIsVisible(MicroviewButton(MicroviewRendering)));
    Click(MicroviewRendering);   // nothing to show
    // As at the start (event 1): the first update shows the button for a
    // tile with a rendering and hides it for one without.
    Microview.renderingEvent = 1;
    MicroviewUpdateRendering(GenusWater, 0);
    EXPECT_EQ(Microview.renderingEvent, 946);
    EXPECT_TRUE(WnIsVisible(MicroviewButton(MicroviewRendering)));
    Microview.renderingEvent = 1;
    MicroviewUpdateRendering(GenusLand, 0);
    EXPECT_EQ(Microview.renderingEvent, 0);
    EXPECT_FALSE(WnIsVisible(MicroviewButton(MicroviewRendering)));
}

// A left-button release in the picture zooms in by one and stops at 0. A right-button release
// zooms out and stops at 2. The caption is captions[zoom]. A release at x 260 is outside the
// picture and is ignored.
TEST_F(MicroviewWindowTest, ClicksOnThePictureZoomInAndOutBetweenTheEnds) {
    HarnessPlaceZone(20, 20, 0);
    Open(20, 20);
    const char* captions[] = {"Microview - Zoomed In", "Microview - Normal View", "Microview - Zoomed Out"};
    WnSendMessage(Microview.window, Microview.window, MsgLButtonUp, 100, 100);
    EXPECT_EQ(Microview.zoom, 0);
    EXPECT_STREQ(WnGetTextBuffer(Microview.window), captions[0]);
    WnSendMessage(Microview.window, Microview.window, MsgLButtonUp, 100, 100);
    EXPECT_EQ(Microview.zoom, 0) << "stops at 0";
    for (int z : {1, 2, 2}) {
        WnSendMessage(Microview.window, Microview.window, MsgRButtonUp, 100, 100);
        EXPECT_EQ(Microview.zoom, z);
        EXPECT_STREQ(WnGetTextBuffer(Microview.window), captions[z]);
    }
    WnSendMessage(Microview.window, Microview.window, MsgRButtonUp, 260, 100);
    EXPECT_EQ(Microview.zoom, 2) << "outside the picture";
}

// Pointer x 74 or less gives focus 1, and 173 or more gives 255. Position 75 is the first step,
// scaled as 1 of 99 onto 255.
TEST_F(MicroviewWindowTest, TheFocusSliderEndsThroughNudges) {
    EXPECT_EQ(MicroviewFocusFromPointer(0), 1);
    EXPECT_EQ(MicroviewFocusFromPointer(74), 1);
    EXPECT_EQ(MicroviewFocusFromPointer(75), int(ScaleClamped(1, 99, 255)));
    EXPECT_EQ(MicroviewFocusFromPointer(173), 255);
    EXPECT_EQ(MicroviewFocusFromPointer(400), 255);
    HarnessPlaceZone(20, 20, 0);
    Open(20, 20);
    Click(MicroviewThingsToChange);
    // Eighty nudges each way push the slider to its ends. The two tile bytes move in opposite
    // directions (1 with 255), and the knob sits at x 64 and 163. Nudges start no modal drag.
    for (int i = 0; i < 80; ++i) WnSendMessage(Microview.window, Microview.window, MicroviewNudgeMessage, -2, 0);
    EXPECT_EQ(TileAt(20, 20)->bytes[16], 1);
    EXPECT_EQ(TileAt(20, 20)->bytes[15], 255);
    EXPECT_EQ(Microview.focusKnob.x, 64);
    for (int i = 0; i < 80; ++i) WnSendMessage(Microview.window, Microview.window, MicroviewNudgeMessage, 2, 0);
    EXPECT_EQ(TileAt(20, 20)->bytes[16], 255);
    EXPECT_EQ(TileAt(20, 20)->bytes[15], 1);
    EXPECT_EQ(Microview.focusKnob.x, 163);
    EXPECT_EQ(ModalBusy, 0) << "a nudge starts no drag";
}

TEST_F(MicroviewWindowTest, AGenericBuildingOfTwoKindsShowsTwoColoursInBothBars) {
    // Zone 96 is a generic 2x2 building. Its two tiles get kinds 0 and 4, each with 20 permanent
    // and 10 temporary souls, against a capacity of 100. The bar row y 160 from x 21 across 205
    // pixels must hold both kinds' dark and light colours. The swatches at y 195 are 3 pixels
    // wide, starting at x 21 and x 24.
    HarnessPlaceZone(30, 30, 96);   // generic, side 2: x 30..31, y 29..30
    ASSERT_EQ(StructureSize(30, 30), 2);
    SetZoneKind(30, 30, 0);   // Envy / Contentment
    SetZoneKind(31, 29, 4);   // Lust / Chastity
    for (const auto& cell : {std::pair{30, 30}, std::pair{31, 29}}) {
        TileWrite32(TileAt(cell.first, cell.second), TilePermPop, 20);
        TileWrite32(TileAt(cell.first, cell.second), TileTempPop, 10);
    }
    CurCatalogue[96].capacity = 100;
    Open(30, 30);
    Click(MicroviewThingsToChange);
    ASSERT_EQ(Microview.page, MicroviewThingsToChange);
    std::vector<int> bar;
    for (int x = 21; x < 21 + 205; ++x) bar.push_back(At(x, 160));
    auto has = [&bar](int colour) { return std::find(bar.begin(), bar.end(), colour) != bar.end(); };
    EXPECT_TRUE(has(10)) << "Envy's dark colour";
    EXPECT_TRUE(has(54)) << "Lust's dark colour";
    EXPECT_TRUE(has(88)) << "Envy's light colour";
    EXPECT_TRUE(has(48)) << "Lust's light colour";
    EXPECT_EQ(At(21, 195), 10) << "the first swatch of 3 pixels";
    EXPECT_EQ(At(24, 195), 54) << "the second swatch";
}

// The lock byte is cleared first so the first click locks. Each click flips the tile's lock, and
// the button's state follows it.
TEST_F(MicroviewWindowTest, TheLockButtonTogglesTheZonesLockAndItsLabel) {
    HarnessPlaceZone(20, 20, 0);
    TileAt(20, 20)->bytes[TileLockByte] = 0;
    Open(20, 20);
    Click(MicroviewThingsToChange);
    EXPECT_EQ(BtGetState(MicroviewButton(MicroviewLock)), 0);
    Click(MicroviewLock);
    EXPECT_TRUE(IsTileLocked(20, 20));
    EXPECT_EQ(BtGetState(MicroviewButton(MicroviewLock)), 1);
    Click(MicroviewLock);
    EXPECT_FALSE(IsTileLocked(20, 20));
    EXPECT_EQ(BtGetState(MicroviewButton(MicroviewLock)), 0);
}

// Only these seven ids have help, so seven balloons are recorded in this order. Id 406 has none.
// The collapse button's text depends on the second argument.
TEST_F(MicroviewWindowTest, EveryButtonWithHelpHasItsBalloon) {
    for (int id : {400, 401, 402, 403, 404, 405, 1000}) {
        WnSendMessage(Microview.window, MicroviewButton(id), MsgButtonRightClick, id, 0);
    }
    ASSERT_EQ(Balloons.size(), 7u);
    EXPECT_EQ(Balloons[0], "This button brings up a PICTURE of the current tile.");
    EXPECT_EQ(Balloons[6], "This button CLOSES the Microview.");
    EXPECT_EQ(MicroviewButtonHelp(406, 0), nullptr);
    EXPECT_STREQ(MicroviewButtonHelp(WnCollapseButtonId, 1), "This button MAXIMIZES the window");
    EXPECT_STREQ(MicroviewButtonHelp(WnCollapseButtonId, 0), "This button MINIMIZES the window");
}

// Closing hides the window and forgets the tile and cell word. A later refresh stores nothing
// because no tile is shown.
TEST_F(MicroviewWindowTest, TheCloseButtonForgetsTheTile) {
    HarnessPlaceZone(20, 20, 0);
    Open(20, 20);
    Click(MicroviewClose);
    EXPECT_FALSE(WnIsVisible(Microview.window));
    EXPECT_EQ(Microview.tileX, MicroviewNone);
    EXPECT_EQ(Microview.lastCellWord, 0u);
    MicroviewRefresh(Microview.window, &MainView);   // nothing shown: nothing drawn
    EXPECT_EQ(Microview.lastCellWord, 0u);
}

}  // namespace
