// The frame update's part of the map view: the repaint of a dirty view, the
// 125 ms tick of the plane animations, the pending re-tiling, and the start
// of the main view with its tile sets.
#include "host/headless.h"
#include "platform/app/application.h"
#include "shell/main_loop/frame_update.h"
#include "sim/structures/auto_tiling.h"
#include "tests/view/view_world_support.h"
#include "view/tile_set_loading.h"

namespace {

class FrameUpdateTest : public ViewWorldTest {
protected:
    void SetUp() override {
        ViewWorldTest::SetUp();
        FrameUpdateReset();
        ModalBusy = 0;
        MainView.dragPlane = DragPlaneNone;
        WorldModelReset();
        for (int plane : {PlaneHell, PlaneKarma, PlaneHeaven}) {
            SelectPlane(nullptr, plane);
            LayLand();
            PlaceFootprint(10, 10, GenusGate, 0, 1, plane != PlaneKarma);
            MvAddTileAnim(&MainView, 10, 10, 0, 4, 0, plane, 1, 0);
        }
        CentreViewOnTile(PlaneHell, 50, 50);
        ViewDirty = 0;
    }
    void TearDown() override {
        ModalBusy = 0;
        ViewWorldTest::TearDown();
    }
    int Frame(int plane) {
        MapCell* cells = plane == PlaneHell ? HellCells : plane == PlaneKarma ? KarmaCells : HeavenCells;
        return int((cells[10 * 100 + 10] & CellSpeciesMask) >> CellSpeciesShift);
    }
};

TEST_F(FrameUpdateTest, ADirtyViewIsRepaintedWholeAndTheFlagCleared) {
    canvas_.Fill(0);
    ViewDirty = 1;
    SelectPlane(&MainView, PlaneHeaven);
    FrameUpdate();
    EXPECT_EQ(ViewDirty, 0);
    EXPECT_EQ(MainView.plane, PlaneHeaven);
    const std::vector<uint8_t> painted = canvas_.Rows();
    EXPECT_EQ(painted, FullFrame());
    int land = 0;
    for (uint8_t c : painted) land += c == 140;
    EXPECT_GT(land, 1000);
}

TEST_F(FrameUpdateTest, TheTickRunsEveryPlaneButKarmaWhilePaused) {
    HlSetTime(1000);
    GameSpeed = 0;
    FrameUpdate();   // the first frame past 125 ms ticks
    EXPECT_EQ(Frame(PlaneHell), 0);   // records without flag 64 wait while paused
    for (TileAnimation& t : TileAnimations) t.flags |= TileAnimWhilePaused;
    HlSetTime(1100);
    FrameUpdate();   // within 125 ms of the last tick: nothing
    EXPECT_EQ(Frame(PlaneHell), 0);
    HlSetTime(1126);
    FrameUpdate();
    EXPECT_EQ(Frame(PlaneHell), 1);
    EXPECT_EQ(Frame(PlaneHeaven), 1);
    EXPECT_EQ(Frame(PlaneKarma), 0);   // the Karma plane stands still while paused
    GameSpeed = 2;
    HlSetTime(1252);
    FrameUpdate();
    EXPECT_EQ(Frame(PlaneHell), 2);
    EXPECT_EQ(Frame(PlaneKarma), 1);
    ModalBusy = 1;
    HlSetTime(1400);
    FrameUpdate();
    EXPECT_EQ(Frame(PlaneHell), 2);   // a modal operation holds the animations
    ModalBusy = 0;
    HlSetTime(1410);
    FrameUpdate();                     // the tick was consumed while busy
    EXPECT_EQ(Frame(PlaneHell), 2);
}

TEST_F(FrameUpdateTest, APendingRetileRunsOnceWithTheRepaint) {
    SelectPlane(&MainView, PlaneHell);
    PlaceFootprint(30, 30, GenusRoad, 0, 1, true);
    PlaceFootprint(31, 30, GenusRoad, 0, 1, true);
    PlaceFootprint(30, 29, GenusRoad, 0, 1, true);
    AutoTileRoadOrTrack(30, 30, 0, 1, 0);
    EXPECT_EQ(GetSpecies(30, 30), RoadPieceForMask(2 + 4, 1, 1));
    MainView.xSign = -1;   // turned west, re-tiling left for the frame
    PendingRetile = 0;
    ViewDirty = 1;
    FrameUpdate();
    EXPECT_EQ(PendingRetile, -1);
    EXPECT_EQ(TileOrientation.xSign, -1);
    SelectPlane(&MainView, PlaneHell);
    EXPECT_EQ(GetSpecies(30, 30), RoadPieceForMask(2 + 4, -1, 1));
}

// Every game tile set as a tiny resource: one entry each.
std::vector<TestEntry> GameSets(int missing = 0) {
    std::vector<TestEntry> entries;
    for (int slot = 1; slot <= 30; ++slot) {
        if (slot == 11 || slot == missing) continue;
        entries.push_back(Inline(uint32_t(slot + 1), TileResourceBytes(TileBlock({Picture({Diamond(40 + slot)}, 1, 16, 16)}))));
    }
    return entries;
}

class TileSetLoadingTest : public TileSetTest {};

TEST_F(TileSetLoadingTest, LoadsTheGameSetsAndBuildsTheRemapTables) {
    Start(GameSets());
    PaletteEntry grey[256];
    for (int i = 0; i < 256; ++i) grey[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
    DiSetPalette(grey, 0, 256);
    static int progress = 0;
    progress = 0;
    TileSetLoadProgress = [] { ++progress; };
    MainView.width = 0;
    TileSetLoadFailure = 99;
    ASSERT_EQ(LoadTileSets(), 0);
    EXPECT_EQ(TileSetLoadFailure, 0u);
    TileSetLoadProgress = nullptr;
    EXPECT_EQ(progress, 31);
    for (int slot = 0; slot < TileSetSlotCount; ++slot) {
        const bool loaded = slot >= 1 && slot <= 30 && slot != 11;
        EXPECT_EQ(TileSetSlots[slot].block != nullptr, loaded) << slot;
    }
    EXPECT_EQ(MainView.width, 100);
    EXPECT_EQ(MainView.height, 100);
    // Table 5: colours below 32 stay, the rest flash among 227..230.
    for (int c = 0; c < 256; ++c) {
        if (c < 32) {
            EXPECT_EQ(RemapTables[5][c], c);
        } else {
            EXPECT_GE(RemapTables[5][c], 227);
            EXPECT_LE(RemapTables[5][c], 230);
        }
    }
    // Table 1 searched 38..47 for colours 10..255; below 10 unchanged.
    EXPECT_EQ(RemapTables[1][5], 5);
    for (int c = 10; c < 256; ++c) {
        EXPECT_GE(RemapTables[1][c], 38);
        EXPECT_LE(RemapTables[1][c], 47);
    }
    EXPECT_EQ(RemapTables[4][31], 31);
    EXPECT_GE(RemapTables[4][200], 124);
    EXPECT_LE(RemapTables[4][200], 127);
    EXPECT_EQ(RemapTables[0][20], 20);
    EXPECT_GE(RemapTables[0][100], 120);
    EXPECT_LE(RemapTables[0][100], 125);
    FreeTileSets();
    for (const TileSetSlot& slot : TileSetSlots) EXPECT_EQ(slot.block, nullptr);
}

TEST_F(TileSetLoadingTest, OneMissingSetFreesTheOthersAndFails) {
    Start(GameSets(17));
    const uint32_t before = HeapBytesUsed;
    EXPECT_EQ(LoadTileSets(), -1);
    EXPECT_EQ(TileSetLoadFailure, 18u);   // slot 17's resource
    for (const TileSetSlot& slot : TileSetSlots) EXPECT_EQ(slot.block, nullptr);
    EXPECT_EQ(HeapBytesUsed, before);
    EXPECT_EQ(HlBoxCount(), 0);
}

}  // namespace
