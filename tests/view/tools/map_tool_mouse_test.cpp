// The tools' mouse: what each kind of tool does on the press, the moves and
// the release, and when it reports that the drag changed; the nuke; the
// layer toggles.
#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "tests/view/tools/tools_fixture.h"
#include "view/tools/layers.h"
#include "view/tools/map_tool_mouse.h"
#include "view/tools/select_tool.h"
#include "view/tools/zoning.h"

namespace toolstest {
namespace {

using MapToolMouseTest = ToolsTest;

TEST_F(MapToolMouseTest, WhatCountsAsAChangePerTool) {
    struct Case {
        int tool;
        int press, sameTile, move, release, erase;
    };
    // Zoning and the lines redraw on every call, the nuke acts on every call,
    // the structure tools and the queries change only with the tile.
    const Case cases[] = {
        {1, 1, 1, 1, 1, 0},           {8, 1, 1, 1, 1, 0},       {ToolRoads, 1, 1, 1, 1, 0},
        {ToolTrack, 1, 1, 1, 1, 0},   {ToolNuke, 1, 1, 1, 1, 0}, {ToolGates, 0, 0, 1, 1, 0},
        {ToolMicroview, 0, 0, 1, 1, 0},
    };
    int y = 10;
    for (const Case& c : cases) {
        // Each tool gets a row of its own, the first at y = 15. The five calls are a press, the
        // same tile again, a move to x = 22, a release marked by -1 - 22, and a call with the
        // negated tool.
        y += 5;   // a row of its own for each tool
        SelectTool(View(), c.tool);
        EXPECT_EQ(MapToolMouse(nullptr, View(), 20, y, 20, y, 20, y, c.tool), c.press) << c.tool;
        EXPECT_EQ(MapToolMouse(nullptr, View(), 20, y, 20, y, 20, y, c.tool), c.sameTile) << c.tool;
        EXPECT_EQ(MapToolMouse(nullptr, View(), 20, y, 20, y, 22, y, c.tool), c.move) << c.tool;
        EXPECT_EQ(MapToolMouse(nullptr, View(), 20, y, 22, y, -1 - 22, y, c.tool), c.release) << c.tool;
        // The call with the negated tool returns 0 for every tool in the table.
        EXPECT_EQ(MapToolMouse(nullptr, View(), 20, y, 22, y, 22, y, -c.tool), c.erase) << c.tool;
    }
}

TEST_F(MapToolMouseTest, TheNukeActsOnThePressEveryMoveAndTheRelease) {
    SelectTool(View(), ToolNuke);
    ZoneRect(nullptr, View(), 30, 30, 30, 30, ZoneShow, ToolNuke);
    MapToolMouse(nullptr, View(), 30, 30, 30, 30, 30, 30, ToolNuke);
    // The press at (30, 30) first clears the highlight that ZoneRect showed there, and then
    // demolishes the tile.
    EXPECT_EQ(*CellAt(30, 30) & CellHighlight, 0u) << "the start tile's highlight goes first";
    MapToolMouse(nullptr, View(), 30, 30, 30, 30, 31, 30, ToolNuke);
    MapToolMouse(nullptr, View(), 30, 30, 31, 30, -1 - 32, 30, ToolNuke);
    // The tiles demolished are those of the press, the move and the release. The call with
    // -ToolNuke adds none, since three entries are recorded.
    MapToolMouse(nullptr, View(), 30, 30, 32, 30, 32, 30, -ToolNuke);
    EXPECT_EQ(Rec().demolished, (std::vector<std::string>{"30,30 3 0", "31,30 3 0", "32,30 3 0"}));
}

TEST_F(MapToolMouseTest, AStructureLandsWhereTheButtonIsReleased) {
    SetTreasury(1000000);
    SelectTool(View(), ToolTopias);
    ToolGenus = GenusTopia;
    ToolSpecies = 0;
    ToolSize = 4;
    ToolState.ToolChosen = 1;
    MapToolMouse(nullptr, View(), 10, 20, 10, 20, 10, 20, ToolTopias);
    // The press and the drag place nothing. On release the Topia lands at (14, 25) and costs
    // 100,000.
    EXPECT_EQ(GetGenus(10, 20), GenusLand) << "nothing on the press";
    MapToolMouse(nullptr, View(), 10, 20, 10, 20, 14, 25, ToolTopias);
    EXPECT_EQ(GetGenus(14, 25), GenusLand) << "nothing while dragging";
    MapToolMouse(nullptr, View(), 10, 20, 14, 25, -1 - 14, 25, ToolTopias);
    EXPECT_EQ(GetGenus(14, 25), GenusTopia);
    EXPECT_EQ(Treasury(), 900000);
}

TEST_F(MapToolMouseTest, HidingHeavensBuildingsMarksItsZonesOnly) {
    BuildStructure(nullptr, View(), GenusHeavenZone, 0, 1, 10, 10, false, true);
    BuildStructure(nullptr, View(), GenusHeavenZone, 13 + 5, 2, 20, 20, false, true);
    BuildStructure(nullptr, View(), GenusRoad, RealmRoadBase, 1, 11, 10, false, true);
    BuildStructure(nullptr, View(), GenusGate, 0, 3, 30, 30, false, true);
    SelectPlane(View(), PlaneHell);
    BuildStructure(nullptr, View(), GenusHellZone, 0, 1, 10, 10, false, true);

    // Hell was selected before this toggle, and Heaven is the current plane after it, so the cells
    // below are read in Heaven.
    ToggleLayer(LayerHeavenButton, 1);
    EXPECT_EQ(CurPlane, PlaneHeaven) << "the realm stays selected";
    EXPECT_EQ(PlaneFlagsOf(PlaneHeaven) & PlaneBuildingsShown, 0);
    EXPECT_NE(*CellAt(10, 10) & CellHidden, 0u);
    // (21, 19) lies in the footprint of the size-2 zone building at (20, 20), and it is hidden
    // along with its owner tile.
    EXPECT_NE(*CellAt(21, 19) & CellHidden, 0u) << "a part of a zone building";
    EXPECT_EQ(*CellAt(11, 10) & CellHidden, 0u) << "roads stay";
    EXPECT_EQ(*CellAt(30, 30) & CellHidden, 0u) << "gates stay";
    SelectPlane(View(), PlaneHell);
    EXPECT_EQ(*CellAt(10, 10) & CellHidden, 0u) << "Hell's zones stay";

    ToggleLayer(LayerHeavenButton, 0);
    EXPECT_NE(PlaneFlagsOf(PlaneHeaven) & PlaneBuildingsShown, 0);
    EXPECT_EQ(*CellAt(10, 10) & CellHidden, 0u);
}

TEST_F(MapToolMouseTest, HidingTheKarmaRealm) {
    SelectPlane(View(), PlaneKarma);
    PlaceFootprint(40, 40, GenusTrack, 0, 1, false);
    ToggleLayer(LayerKarmaButton, 1);
    // Hiding the karma layer leaves Hell as the current plane. It sets the karma-hidden flag in
    // both realms and clears the karma plane's shown flag.
    EXPECT_EQ(CurPlane, PlaneHell) << "Hell is left selected";
    EXPECT_NE(PlaneFlagsOf(PlaneHell) & PlaneKarmaHidden, 0);
    EXPECT_NE(PlaneFlagsOf(PlaneHeaven) & PlaneKarmaHidden, 0);
    EXPECT_EQ(PlaneFlagsOf(PlaneKarma) & PlaneBuildingsShown, 0);
    SelectPlane(View(), PlaneKarma);
    EXPECT_NE(*CellAt(40, 40) & CellHidden, 0u) << "the track";
    EXPECT_EQ(*CellAt(41, 41) & CellHidden, 0u) << "land is never hidden";
    ToggleLayer(LayerKarmaButton, 0);
    EXPECT_EQ(PlaneFlagsOf(PlaneHell) & PlaneKarmaHidden, 0);
    SelectPlane(View(), PlaneKarma);
    EXPECT_EQ(*CellAt(40, 40) & CellHidden, 0u);
    // GridButton is not handled by ToggleLayer, and Hell's grid flag still reads as shown after
    // the call.
    ToggleLayer(GridButton, 1);   // not a layer of ToggleLayer: nothing
    EXPECT_NE(PlaneFlagsOf(PlaneHell) & PlaneGridShown, 0);
}

}  // namespace
}  // namespace toolstest
