// Tile animations: adding and replacing records, frame timing, bounce and
// one-shot runs, paused planes, and the records a changed cell frees.
#include <gtest/gtest.h>

#include "sim/actors/tile_animations.h"
#include "sim/seams/seams.h"
#include "tests/sim/view_fixture.h"

namespace {

// Each entry records every argument of one redraw-cell call, so a test can check the position, the
// side, the genus set and the tile that were repainted.
struct Redraw {
    int x, y, side, slot, set, tile, present;
};
std::vector<Redraw> Redraws;

void RecordRedraw(MapView*, Window*, int x, int y, int side, int slot, int set, int tile, int present) {
    Redraws.push_back({x, y, side, slot, set, tile, present});
}

class TileAnimationTest : public ::testing::Test {
protected:
    // The recorder is installed after the resets. The view starts on Heaven.
    void SetUp() override {
        WorldModelReset();
        SimSeamsReset();
        TileAnimationsReset();
        SimMapPaint.redrawCell = RecordRedraw;
        Redraws.clear();
        view_ = TestView(2, 0, 1, 1);
        SelectPlane(&view_, PlaneHeaven);
    }
    void TearDown() override { SimSeamsReset(); }
    // GetSpecies reads whichever plane the view has selected, so this switches plane first and
    // leaves the view there. Tests that read cells afterwards select their plane again.
    int Species(int plane, int x, int y) {
        SelectPlane(&view_, plane);
        return GetSpecies(x, y);
    }
    // The species of (x, y) after each of `ticks` ticks.
    std::vector<int> Run(int plane, int x, int y, int ticks, int running = 1) {
        std::vector<int> seen;
        for (int i = 0; i < ticks; ++i) {
            // running is passed straight through, and 0 runs a paused tick.
            MvAnimateTiles(nullptr, &view_, plane, running);
            seen.push_back(Species(plane, x, y));
        }
        return seen;
    }
    MapView view_;
};

TEST_F(TileAnimationTest, AForwardLoopStepsEveryDelayPlusOneTicks) {
    PlaceFootprint(5, 6, GenusGate, 10, 1, true);
    // The arguments are cell (5, 6), first species 10, three frames, delay 1, Heaven, side 3 and
    // no flags.
    EXPECT_EQ(MvAddTileAnim(&view_, 5, 6, 10, 3, 1, PlaneHeaven, 3, 0), 24);   // the last free record
    // Each of the frames 10, 11 and 12 is held for two ticks. After 12 the loop wraps back to 10.
    EXPECT_EQ(Run(PlaneHeaven, 5, 6, 8), (std::vector<int>{10, 11, 11, 12, 12, 10, 10, 11}));
    ASSERT_FALSE(Redraws.empty());
    // Each change repaints the box of the side, naming the old picture.
    EXPECT_EQ(Redraws[0].x, 5);
    EXPECT_EQ(Redraws[0].y, 6);
    EXPECT_EQ(Redraws[0].side, 3);
    EXPECT_EQ(Redraws[0].slot, 0);
    EXPECT_EQ(Redraws[0].set, GenusGate);
    EXPECT_EQ(Redraws[0].tile, 11);   // species 10 was shown
    EXPECT_EQ(Redraws[0].present, 0);
}

// With four frames from 20 and delay 0, the animation steps every tick. It turns at 23 and at 20
// without repeating either end: 21, 22, 23, 22, 21, 20, 21.
TEST_F(TileAnimationTest, ABounceRunsUpAndBackDown) {
    PlaceFootprint(1, 1, GenusSpecial, 20, 1, true);
    MvAddTileAnim(&view_, 1, 1, 20, 4, 0, PlaneHeaven, 1, TileAnimBounce);
    EXPECT_EQ(Run(PlaneHeaven, 1, 1, 10), (std::vector<int>{21, 22, 23, 22, 21, 20, 21, 22, 23, 22}));
}

// A one-shot bounce over three frames runs 21, 22, 21, 20 and then stays on its first frame. Its
// record is freed (plane 0), and TileAnimClearAlert clears CellAlert on the cell.
TEST_F(TileAnimationTest, AOneShotBounceStopsAtTheFirstFrameAndClearsTheAlert) {
    PlaceFootprint(1, 1, GenusSpecial, 20, 1, true);
    CellSetBits(1, 1, CellAlert);
    const int record = MvAddTileAnim(&view_, 1, 1, 20, 3, 0, PlaneHeaven, 1,
                                     TileAnimBounce | TileAnimOneShot | TileAnimClearAlert);
    EXPECT_EQ(Run(PlaneHeaven, 1, 1, 6), (std::vector<int>{21, 22, 21, 20, 20, 20}));
    EXPECT_EQ(TileAnimations[record].plane, 0);
    SelectPlane(&view_, PlaneHeaven);
    EXPECT_EQ(*CellAt(1, 1) & CellAlert, 0u);
}

// A one-shot loop runs 5, 6, wraps to 4, and stops there.
TEST_F(TileAnimationTest, AOneShotLoopEndsOnItsFirstFrame) {
    PlaceFootprint(2, 2, GenusGate, 4, 1, true);
    CellSetBits(2, 2, CellAlert);
    MvAddTileAnim(&view_, 2, 2, 4, 3, 0, PlaneHeaven, 1, TileAnimOneShot);
    EXPECT_EQ(Run(PlaneHeaven, 2, 2, 5), (std::vector<int>{5, 6, 4, 4, 4}));
    SelectPlane(&view_, PlaneHeaven);
    EXPECT_NE(*CellAt(2, 2) & CellAlert, 0u);   // no flag 128: the alert stays
}

// On a paused tick only the TileAnimWhilePaused record advances, from 0 to 1.
TEST_F(TileAnimationTest, WhilePausedOnlyMarkedRecordsStep) {
    PlaceFootprint(1, 1, GenusGate, 0, 1, true);
    PlaceFootprint(2, 1, GenusGate, 0, 1, true);
    MvAddTileAnim(&view_, 1, 1, 0, 2, 0, PlaneHeaven, 1, 0);
    MvAddTileAnim(&view_, 2, 1, 0, 2, 0, PlaneHeaven, 1, TileAnimWhilePaused);
    Run(PlaneHeaven, 1, 1, 1, 0);
    EXPECT_EQ(Species(PlaneHeaven, 1, 1), 0);
    EXPECT_EQ(Species(PlaneHeaven, 2, 1), 1);
}

// Ticking Heaven leaves the Hell record alone, and ticking Hell steps it from 0 to 1. In both
// cases the view ends on the plane it had before the call.
TEST_F(TileAnimationTest, OnlyTheGivenPlaneStepsAndTheCallersPlaneComesBack) {
    SelectPlane(&view_, PlaneHell);
    PlaceFootprint(7, 7, GenusGate, 0, 1, true);
    SelectPlane(&view_, PlaneHeaven);
    PlaceFootprint(7, 7, GenusGate, 0, 1, true);
    MvAddTileAnim(&view_, 7, 7, 0, 2, 0, PlaneHell, 1, 0);
    MvAnimateTiles(nullptr, &view_, PlaneHeaven, 1);
    EXPECT_EQ(view_.plane, PlaneHeaven);
    EXPECT_EQ(Species(PlaneHell, 7, 7), 0);
    SelectPlane(&view_, PlaneHeaven);
    MvAnimateTiles(nullptr, &view_, PlaneHell, 1);
    EXPECT_EQ(view_.plane, PlaneHeaven);
    EXPECT_EQ(Species(PlaneHell, 7, 7), 1);
}

// Records are matched by cell and plane. The same cell on Karma keeps its own record. A second
// Heaven animation at (49, 49) leaves exactly one Heaven record, holding the new first frame 7 and
// countdown 1. The test accepts either the old index or a new one.
TEST_F(TileAnimationTest, ANewAnimationReplacesOnlyTheSameCellOfTheSamePlane) {
    const int karma = MvAddTileAnim(&view_, 49, 49, 0, 3, 2, PlaneKarma, 2, 0);
    const int heaven = MvAddTileAnim(&view_, 49, 49, 5, 3, 2, PlaneHeaven, 1, 0);
    EXPECT_NE(karma, heaven);
    EXPECT_EQ(TileAnimations[karma].plane, PlaneKarma);   // the Karma centre keeps running
    const int again = MvAddTileAnim(&view_, 49, 49, 7, 2, 1, PlaneHeaven, 1, 0);
    EXPECT_EQ(TileAnimations[heaven].plane, again == heaven ? PlaneHeaven : 0);
    int records = 0;
    for (const TileAnimation& t : TileAnimations) records += t.plane == PlaneHeaven;
    EXPECT_EQ(records, 1);
    EXPECT_EQ(TileAnimations[again].first, 7);
    EXPECT_EQ(TileAnimations[again].countdown, 1);
}

// Once all TileAnimationCount records are used, an add at (3, 0) still frees that cell's old
// record but returns TileAnimationNone. The record count drops by one, and a repeated add then
// succeeds.
TEST_F(TileAnimationTest, AFullTableAddsNothingEvenWhenItFreedARecord) {
    for (int i = 0; i < TileAnimationCount; ++i) {
        ASSERT_NE(MvAddTileAnim(&view_, i, 0, 0, 2, 0, PlaneHeaven, 1, 0), TileAnimationNone);
    }
    EXPECT_EQ(MvAddTileAnim(&view_, 3, 0, 1, 2, 0, PlaneHeaven, 1, 0), TileAnimationNone);
    int records = 0;
    for (const TileAnimation& t : TileAnimations) records += t.plane != 0;
    EXPECT_EQ(records, TileAnimationCount - 1);   // the one at (3, 0) went
    EXPECT_NE(MvAddTileAnim(&view_, 3, 0, 1, 2, 0, PlaneHeaven, 1, 0), TileAnimationNone);
}

// After one tick the cell is built over with a road of species 40. The next ticks find that the
// cell no longer holds the animation, free the record, and neither repaint nor change the road.
TEST_F(TileAnimationTest, ACellThatNoLongerHoldsTheAnimationFreesItsRecord) {
    PlaceFootprint(4, 4, GenusGate, 10, 1, true);
    const int record = MvAddTileAnim(&view_, 4, 4, 10, 3, 0, PlaneHeaven, 1, 0);
    Run(PlaneHeaven, 4, 4, 1);
    PlaceFootprint(4, 4, GenusRoad, 40, 1, true);   // built over
    Redraws.clear();
    Run(PlaneHeaven, 4, 4, 2);
    EXPECT_EQ(Species(PlaneHeaven, 4, 4), 40);
    EXPECT_EQ(TileAnimations[record].plane, 0);
    EXPECT_TRUE(Redraws.empty());
    // A record off the map is freed too.
    const int off = MvAddTileAnim(&view_, 120, 4, 0, 2, 0, PlaneHeaven, 1, 0);
    Run(PlaneHeaven, 4, 4, 1);
    EXPECT_EQ(TileAnimations[off].plane, 0);
}

}  // namespace
