// A small world for the drawing tests: tile sets with terrain, towers,
// multi-tile buildings and a sprite, all in plain colours of the highlight
// band, and a canvas standing in for the main window.
#pragma once

#include "platform/display/display.h"
#include "tests/view/view_test_support.h"
#include "view/camera.h"
#include "sim/seams/seams.h"
#include "view/cell_redraw.h"
#include "view/map_view.h"
#include "view/view_draw.h"

// A picture of `rows` rows and `width` columns whose colour changes with the
// row (so that a row drawn in the wrong place shows), `base` + row % 20.
inline SliceRows Striped(int base, int width, int rows) {
    SliceRows out(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(width), 0));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < width; ++c) out[size_t(r)][size_t(c)] = (c == 0 && r % 3 == 0) ? -1 : base + r % 20;
    }
    return out;
}

// A building of side n, `height` rows, all slices striped from `base`.
inline TileSpec Building(int base, int side, int height, int anchor) {
    std::vector<SliceRows> slices;
    for (int s = 1; s <= 2 * side - 1; ++s) slices.push_back(Striped(base + s, s == side ? 32 : 16, height));
    return Picture(slices, side, height, anchor);
}

enum { WorldTower = 1, WorldHall = 2, WorldSprite = 1 };

// Tile sets: land 1 (grid) and 2; topias: 1 a 1-tile tower, 2 a 2-tile hall,
// 3 a 3-tile block; zones 14: 1 a low house; roads 12: 1; sprites 20: frame 0.
inline std::vector<std::pair<int, std::vector<TileSpec>>> WorldSets() {
    return {
        {GenusLand, {Picture({Diamond(140)}, 1, 16, 16), Picture({Diamond(141)}, 1, 16, 16)}},
        {GenusTopia, {Building(60, 1, 48, 48), Building(80, 2, 40, 40), Building(100, 3, 56, 50)}},
        {GenusHellZone, {Building(120, 1, 20, 20)}},
        {GenusRoad, {Picture({Diamond(150)}, 1, 16, 16)}},
        {20, {Building(160, 1, 24, 24), Building(40, 2, 30, 30)}},
    };
}

class ViewWorldTest : public TileSetTest {
protected:
    void SetUp() override {
        TileSetTest::SetUp();
        LoadSets(WorldSets());
        MainView = TestView(1, 0, 1, 1);
        ScreenWidth = canvas_.surface.width;
        ScreenHeight = canvas_.surface.height;
        MainWindow = &canvas_.window;
        // The painting the game wires behind the world's seam.
        SimMapPaint.redrawCell = RedrawCellOnMainView;
        SimMapPaint.redrawMainView = RequestFullRepaint;
        SimMapPaint.presentDirty = WnFlushDirty;
    }
    void TearDown() override {
        MainWindow = nullptr;
        TileSetTest::TearDown();
    }
    void Orient(int xSign, int ySign) {
        MainView.xSign = int8_t(xSign);
        MainView.ySign = int8_t(ySign);
    }
    void Zoom(int shift, int magnify) {
        MainView.zoomShift = uint32_t(shift);
        MainView.magnify = uint32_t(magnify);
    }
    // The whole canvas repainted from scratch.
    std::vector<uint8_t> FullFrame() {
        canvas_.Fill(0);
        RedrawViewRect(&canvas_.window, ScrollX, ScrollY, 0, 0, canvas_.surface.width, canvas_.surface.height);
        return canvas_.Rows();
    }
    // Where the top corner of a tile of the selected plane lands.
    void TileTop(int x, int y, int32_t* sx, int32_t* sy) {
        MvMapToScreen(&MainView, x, y, sx, sy);
        *sx += MainView.originX;
        *sy += MainView.originY;
    }
    // Compares two frames and describes the first differences.
    static int Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width,
                           std::string* where) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i] == b[i]) continue;
            if (n++ < 4) {
                *where += " (" + std::to_string(i % size_t(width)) + "," + std::to_string(i / size_t(width)) +
                          "): " + std::to_string(a[i]) + " vs " + std::to_string(b[i]);
            }
        }
        return n;
    }
    TestCanvas canvas_{400, 300};
};
