// The zoning tools: the preview's price counts only the tiles zoning would
// change, lots are laid tile by tile while the treasury pays, the rectangle
// is normalised and grown by the tool's footprint, and the highlight marks
// follow the drag.
#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "tests/view/tools/tools_fixture.h"
#include "view/tools/map_tool_mouse.h"
#include "view/tools/select_tool.h"
#include "view/tools/zoning.h"

namespace toolstest {
namespace {

using ZoningTest = ToolsTest;

int Highlighted(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int x = x1; x <= x2; ++x) {
        for (int y = y1; y <= y2; ++y) n += (*CellAt(x, y) & CellHighlight) ? 1 : 0;
    }
    return n;
}

TEST_F(ZoningTest, ThePreviewCountsOnlyTilesZoningWouldChange) {
    // A 5 x 4 rectangle: a road across it, three Avarice lots, two Envy lots.
    for (int x = 10; x <= 14; ++x) BuildStructure(nullptr, View(), GenusRoad, RealmRoadBase, 1, x, 12, false, true);
    for (int x = 10; x <= 12; ++x) BuildStructure(nullptr, View(), GenusHeavenZone, 13, 1, x, 10, false, true);
    for (int x = 13; x <= 14; ++x) BuildStructure(nullptr, View(), GenusHeavenZone, 0, 1, x, 10, false, true);
    struct Case {
        int tool;
        uint32_t shown;
    };
    // 20 tiles less 5 of road: 15; the Avarice tool skips its own 3 lots,
    // the Envy tool its 2 (an empty lot of another kind can be re-zoned).
    const Case cases[] = {{2, 12 * 2500}, {1, 13 * 2500}, {8, 15 * 1000}};
    for (const Case& c : cases) {
        SelectTool(View(), c.tool);
        EXPECT_EQ(MapToolMouse(nullptr, View(), 10, 10, 10, 10, 10, 10, c.tool), 1);
        EXPECT_EQ(MapToolMouse(nullptr, View(), 10, 10, 10, 10, 14, 13, c.tool), 1);
        EXPECT_EQ(ShownCost, c.shown) << c.tool;
        MapToolMouse(nullptr, View(), 10, 10, 14, 13, 14, 13, -c.tool);
        EXPECT_EQ(ShownCost, ToolCost) << "erasing shows the tool's own cost again";
        EXPECT_EQ(Highlighted(10, 10, 14, 13), 0);
    }
}

TEST_F(ZoningTest, TheTreasuryPaysLotByLotAndTheRestIsRefused) {
    SetTreasury(5000);
    SelectTool(View(), 3);
    MapToolMouse(nullptr, View(), 20, 20, 20, 20, 20, 20, 3);
    MapToolMouse(nullptr, View(), 20, 20, 20, 20, 22, 20, 3);
    MapToolMouse(nullptr, View(), 20, 20, 22, 20, -1 - 22, 20, 3);
    int lots = 0;
    for (int x = 20; x <= 22; ++x) lots += GetGenus(x, 20) == GenusHeavenZone && GetSpecies(x, 20) == 26;
    EXPECT_EQ(lots, 2);
    EXPECT_EQ(Treasury(), 0);
    EXPECT_EQ(Rec().count(SoundRefusal), 1) << "the third lot could not be paid";
    EXPECT_EQ(Highlighted(20, 20, 22, 20), 0);
    EXPECT_EQ(ShownCost, 2500u);
}

TEST_F(ZoningTest, ZoningNothingNewIsRefused) {
    SelectTool(View(), 2);
    ZoneRect(nullptr, View(), 30, 30, 32, 32, ZoneLay, 2);
    const int64_t after = Treasury();
    Rec().played.clear();
    ZoneRect(nullptr, View(), 32, 32, 30, 30, ZoneLay, 2);
    EXPECT_EQ(Treasury(), after);
    EXPECT_EQ(Rec().count(SoundRefusal), 1);
    // Another kind turns the empty lots over.
    ZoneRect(nullptr, View(), 30, 30, 32, 32, ZoneLay, 3);
    EXPECT_EQ(GetSpecies(31, 31), 26);
    EXPECT_EQ(Treasury(), after - 9 * 2500);
}

TEST_F(ZoningTest, HellZonesAreHellsGenus) {
    SelectPlane(View(), PlaneHell);
    ZoneRect(nullptr, View(), 5, 5, 6, 5, ZoneLay, 8);
    EXPECT_EQ(GetGenus(5, 5), GenusHellZone);
    EXPECT_EQ(GetSpecies(6, 5), 91);
}

TEST_F(ZoningTest, TheDragHighlightFollowsThePointer) {
    SelectTool(View(), 1);
    MapToolMouse(nullptr, View(), 40, 40, 40, 40, 40, 40, 1);
    EXPECT_EQ(Highlighted(35, 35, 50, 50), 1);
    MapToolMouse(nullptr, View(), 40, 40, 40, 40, 43, 42, 1);
    EXPECT_EQ(Highlighted(35, 35, 50, 50), 12);
    MapToolMouse(nullptr, View(), 40, 40, 43, 42, 38, 44, 1);   // across the start
    EXPECT_EQ(Highlighted(38, 40, 40, 44), 15);
    EXPECT_EQ(Highlighted(35, 35, 50, 50), 15);
    MapToolMouse(nullptr, View(), 40, 40, 38, 44, 38, 44, -1);
    EXPECT_EQ(Highlighted(35, 35, 50, 50), 0);
    EXPECT_EQ(View()->dragPlane, PlaneHeaven);
    EXPECT_GE(Rec().count(DragClickSound), 2);
}

TEST_F(ZoningTest, TheRectangleGrowsByTheFootprintTowardsTheFront) {
    struct Case {
        int xSign, ySign;
        int x1, y1, x2, y2;   // where a side-3 hover at (50, 50) lies
    };
    const Case cases[] = {
        {1, 1, 50, 48, 52, 50}, {1, -1, 50, 50, 52, 52}, {-1, -1, 48, 50, 50, 52}, {-1, 1, 48, 48, 50, 50}};
    for (const Case& c : cases) {
        View()->xSign = int8_t(c.xSign);
        View()->ySign = int8_t(c.ySign);
        ToolSize = 3;
        ZoneRect(nullptr, View(), 50, 50, 50, 50, ZoneShow, ToolGates);
        EXPECT_EQ(Highlighted(c.x1, c.y1, c.x2, c.y2), 9) << c.xSign << "," << c.ySign;
        EXPECT_EQ(Highlighted(0, 0, 99, 99), 9);
        ZoneRect(nullptr, View(), 50, 50, 50, 50, ZoneErase, ToolGates);
        EXPECT_EQ(Highlighted(0, 0, 99, 99), 0);
    }
    // At the map's edge the rectangle is clamped.
    View()->xSign = 1;
    View()->ySign = 1;
    ZoneRect(nullptr, View(), 99, 0, 99, 0, ZoneShow, ToolGates);
    EXPECT_EQ(Highlighted(0, 0, 99, 99), 1);
}

TEST_F(ZoningTest, HighlightColoursByTool) {
    const uint8_t expected[] = {10, 11, 13, 29, 15, 12, 14, 16, 16, 16};
    for (int tool = 1; tool <= 10; ++tool) EXPECT_EQ(ZoneColour(tool), expected[tool - 1]) << tool;
    EXPECT_EQ(ZoneColour(-4), 29);
}

}  // namespace
}  // namespace toolstest
