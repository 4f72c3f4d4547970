// The line tools: the shapes of a line, the preview's price with the elbow
// counted once, roads laid while the treasury pays (the second segment of an
// elbowed line only with what the first left), existing roads free and kept
// as they were, karma track charged only for new track, its ends as anchors,
// and the track's refusals.
#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "sim/world/tile_fields.h"
#include "tests/view/tools/tools_fixture.h"
#include "view/tools/line_tools.h"
#include "view/tools/map_tool_mouse.h"
#include "view/tools/select_tool.h"

namespace toolstest {
namespace {

using LineToolsTest = ToolsTest;

// The first segment runs from the start for n steps. The second runs from the elbow for m steps,
// and its first tile, the elbow, is skipped so that it appears once. 512 is the most tiles each
// call may write.
std::vector<std::pair<int, int>> Walk(int x1, int y1, int x2, int y2) {
    const LineShape s = ShapeOfLine(x1, y1, x2, y2);
    int tiles[512][2];
    std::vector<std::pair<int, int>> out;
    int n = SegmentTiles(s.x1, s.y1, s.sx, s.sy, s.n, tiles, 512);
    for (int i = 0; i < n; ++i) out.emplace_back(tiles[i][0], tiles[i][1]);
    if (s.m > 0) {
        n = SegmentTiles(s.elbowX, s.elbowY, s.tx, s.ty, s.m, tiles, 512);
        for (int i = 1; i < n; ++i) out.emplace_back(tiles[i][0], tiles[i][1]);   // the elbow once
    }
    return out;
}

TEST(LineShape, StraightDiagonalAndElbowedLines) {
    using Tiles = std::vector<std::pair<int, int>>;
    struct Case {
        int x1, y1, x2, y2;
        Tiles tiles;
    };
    // Each diagonal step first moves along y and then along x, which gives a staircase. So (5, 5)
    // to (7, 7) takes five tiles, not three.
    const Case cases[] = {
        {5, 5, 5, 5, {{5, 5}}},
        {5, 5, 8, 5, {{5, 5}, {6, 5}, {7, 5}, {8, 5}}},
        {5, 5, 5, 3, {{5, 5}, {5, 4}, {5, 3}}},
        {5, 5, 7, 7, {{5, 5}, {5, 6}, {6, 6}, {6, 7}, {7, 7}}},
        {5, 5, 3, 7, {{5, 5}, {5, 6}, {4, 6}, {4, 7}, {3, 7}}},
        // Two diagonal steps with their staircase, then one along x.
        {10, 10, 13, 12, {{10, 10}, {10, 11}, {11, 11}, {11, 12}, {12, 12}, {13, 12}}},
        // One diagonal step, then along y.
        {10, 10, 9, 13, {{10, 10}, {10, 11}, {9, 11}, {9, 12}, {9, 13}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Walk(c.x1, c.y1, c.x2, c.y2), c.tiles) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
    // With dx = 3 and dy = 2, n = min(3, 2) = 2 diagonal steps reach the elbow (12, 12), and the
    // one step left along x gives m = 1.
    const LineShape s = ShapeOfLine(10, 10, 13, 12);
    EXPECT_EQ(s.n, 2);
    EXPECT_EQ(s.elbowX, 12);
    EXPECT_EQ(s.elbowY, 12);
    EXPECT_EQ(s.m, 1);
}

TEST_F(LineToolsTest, TheRoadPreviewCountsTheElbowOnceAndExistingRoadNothing) {
    SelectTool(View(), ToolRoads);
    LineTool(nullptr, View(), 10, 10, 13, 12, LineShow, RoadUnit);
    // Six tiles at 100 each. The LineErase call that follows clears this preview before the next
    // one.
    EXPECT_EQ(ShownCost, 600u) << "six tiles";
    LineTool(nullptr, View(), 10, 10, 13, 12, LineErase, RoadUnit);
    // Two of its tiles already road, the elbow among them.
    BuildStructure(nullptr, View(), GenusRoad, RealmRoadBase, 1, 11, 11, false, true);
    BuildStructure(nullptr, View(), GenusRoad, RealmRoadBase, 1, 12, 12, false, true);
    LineTool(nullptr, View(), 10, 10, 13, 12, LineShow, RoadUnit);
    EXPECT_EQ(ShownCost, 400u);
    LineTool(nullptr, View(), 10, 10, 13, 12, LineErase, RoadUnit);
    const int64_t before = Treasury();
    LineTool(nullptr, View(), 10, 10, 13, 12, LineLay, RoadUnit);
    EXPECT_EQ(before - Treasury(), 400);
    for (auto [x, y] : Walk(10, 10, 13, 12)) EXPECT_EQ(GetGenus(x, y), GenusRoad) << x << "," << y;
    // After the lay, ShownCost reads 100.
    EXPECT_EQ(ShownCost, 100u);
}

TEST_F(LineToolsTest, AnExistingRoadKeepsItsGuideAndTraffic) {
    BuildStructure(nullptr, View(), GenusRoad, RealmRoadBase, 1, 21, 20, false, true);
    TileRecord* t = TileAt(21, 20);
    t->bytes[RoadData] |= RoadGuideBit;
    TileWrite32(t, RoadTraffic, 777);
    LineTool(nullptr, View(), 20, 20, 23, 20, LineLay, RoadUnit);
    EXPECT_EQ(TileAt(21, 20)->bytes[RoadData] & RoadGuideBit, RoadGuideBit);
    EXPECT_EQ(TileRead32(TileAt(21, 20), RoadTraffic), 777u);
    // The existing road at x = 21 keeps its guide bit and its traffic of 777. The tile newly laid
    // at x = 22 starts with RoadAccess at 0xFFFF.
    EXPECT_EQ(TileRead16(TileAt(22, 20), RoadAccess), 0xFFFF) << "a new tile is set up";
}

TEST_F(LineToolsTest, RoadsStopAtTheFirstTileTheTreasuryCannotPay) {
    // At 100 a tile, 250 pays for x = 30 and 31 and leaves 50. That is too little for x = 32, and
    // laying stops there, so nothing past it is laid.
    SetTreasury(250);
    LineTool(nullptr, View(), 30, 30, 34, 30, LineLay, RoadUnit);
    int roads = 0;
    for (int x = 30; x <= 34; ++x) roads += GetGenus(x, 30) == GenusRoad;
    EXPECT_EQ(roads, 2);
    EXPECT_EQ(GetGenus(30, 30), GenusRoad);
    EXPECT_EQ(GetGenus(31, 30), GenusRoad);
    EXPECT_EQ(Treasury(), 50);
}

TEST_F(LineToolsTest, TheSecondSegmentSpendsOnlyWhatTheFirstLeft) {
    // One diagonal step (3 tiles, 300) then along x: with 400 Pennies only
    // one more tile is laid and the treasury ends at 0, never below.
    SetTreasury(400);
    // From (40, 40) to (44, 41), one diagonal step gives (40, 40), (40, 41) and (41, 41) for 300.
    // The x segment then pays 100 for (42, 41) with the 100 left and stops at (43, 41).
    LineTool(nullptr, View(), 40, 40, 44, 41, LineLay, RoadUnit);
    int roads = 0;
    for (auto [x, y] : Walk(40, 40, 44, 41)) roads += GetGenus(x, y) == GenusRoad;
    EXPECT_EQ(roads, 4);
    EXPECT_EQ(Treasury(), 0);
    EXPECT_EQ(GetGenus(42, 41), GenusRoad);
    EXPECT_NE(GetGenus(43, 41), GenusRoad);
}

TEST_F(LineToolsTest, ARoadStopsAtAnObstacle) {
    BuildStructure(nullptr, View(), GenusTopia, 0, 4, 52, 50, false, true);
    // Laying stops at the Topia, so x = 51 becomes road while x = 56 beyond it does not.
    LineTool(nullptr, View(), 48, 50, 58, 50, LineLay, RoadUnit);
    EXPECT_EQ(GetGenus(51, 50), GenusRoad);
    EXPECT_NE(GetGenus(56, 50), GenusRoad) << "not past the Topia";
}

TEST_F(LineToolsTest, ARoadFromAnUnbuildableTileIsRefused) {
    BuildStructure(nullptr, View(), GenusTopia, 0, 4, 60, 60, false, true);
    SelectTool(View(), ToolRoads);
    // The start tile (61, 59) is one the Topia makes unbuildable. The move already returns 0 with
    // one refusal sound, and the release lays nothing and charges nothing.
    EXPECT_EQ(MapToolMouse(nullptr, View(), 61, 59, 61, 59, 63, 59, ToolRoads), 0);
    EXPECT_EQ(Rec().count(SoundRefusal), 1);
    const int64_t before = Treasury();
    MapToolMouse(nullptr, View(), 61, 59, 61, 59, -1 - 63, 59, ToolRoads);
    EXPECT_EQ(Treasury(), before);
    EXPECT_NE(GetGenus(63, 59), GenusRoad);
}

TEST_F(LineToolsTest, RoadsRestoreTheAccessAlertsOfStructuresNearThem) {
    BuildStructure(nullptr, View(), GenusHeavenZone, 0, 1, 70, 70, false, false);
    ASSERT_NE(*CellAt(70, 70) & CellAlert, 0u) << "no road yet";
    // The road along x = 71 passes next to the zone at (70, 70) and clears its CellAlert bit.
    LineTool(nullptr, View(), 71, 68, 71, 72, LineLay, RoadUnit);
    EXPECT_EQ(*CellAt(70, 70) & CellAlert, 0u);
}

// ---------------------------------------------------------------- track

int KarmaTrack(int x1, int y1, int x2, int y2) {
    // PlaneScope switches MainView to the karma plane only for this count. The count covers an
    // inclusive rectangle.
    const PlaneScope scope(&MainView, PlaneKarma);
    int n = 0;
    for (int x = x1; x <= x2; ++x) {
        for (int y = y1; y <= y2; ++y) n += GetGenus(x, y) == GenusTrack;
    }
    return n;
}

TEST_F(LineToolsTest, TrackChargesOnlyForNewTrackAndShadowsBothRealms) {
    SelectTool(View(), ToolTrack);
    LayKarmaTrack(nullptr, View(), 20, 30, 24, 30, PlaneHeaven);
    EXPECT_EQ(KarmaTrack(20, 30, 24, 30), 5);
    // Five tiles cost 2,500, which is 500 a tile, counted from the fixture's starting treasury of
    // 10,000,000.
    EXPECT_EQ(Treasury(), 10000000 - 2500);
    for (int plane : {PlaneHell, PlaneHeaven}) {
        const PlaneScope scope(&MainView, plane);
        EXPECT_NE(*CellAt(22, 30) & CellTrackShadow, 0u) << plane;
    }
    // In the realm's own plane, the two end tiles are track tiles of species 11 and carry no
    // shadow bit, while middle tiles carry it in both Heaven and Hell.
    EXPECT_EQ(GetGenus(20, 30), GenusTrack) << "the ends are anchors";
    EXPECT_EQ(GetSpecies(20, 30), 11);
    EXPECT_EQ(*CellAt(20, 30) & CellTrackShadow, 0u);
    // Over the same line and two tiles more: only those two are paid.
    const int64_t before = Treasury();
    MapToolMouse(nullptr, View(), 20, 30, 20, 30, 20, 30, ToolTrack);
    // A press at the existing anchor, then a move to x = 26. Only x = 25 and 26 are new, so 2 *
    // 500 = 1,000 is shown and later paid.
    MapToolMouse(nullptr, View(), 20, 30, 20, 30, 26, 30, ToolTrack);
    EXPECT_EQ(ShownCost, 1000u) << "the preview counts the new tiles only";
    MapToolMouse(nullptr, View(), 20, 30, 26, 30, -1 - 26, 30, ToolTrack);
    EXPECT_EQ(before - Treasury(), 1000);
    EXPECT_EQ(KarmaTrack(20, 30, 26, 30), 7);
    EXPECT_EQ(GetSpecies(26, 30), 11) << "a new anchor at the far end";
    EXPECT_EQ(GetGenus(24, 30), GenusTrack) << "the old anchor stays";
}

TEST_F(LineToolsTest, TrackFromAnAnchorMakesOneNewAnchor) {
    LayKarmaTrack(nullptr, View(), 10, 10, 12, 10, PlaneHell);
    SelectPlane(View(), PlaneHell);
    int anchors = 0;
    for (int x = 0; x < 100; ++x) {
        for (int y = 0; y < 100; ++y) anchors += GetGenus(x, y) == GenusTrack;
    }
    // Two anchors for a three-tile line, and Hell's anchors are species 12.
    EXPECT_EQ(anchors, 2);
    EXPECT_EQ(GetSpecies(10, 10), 12) << "Hell's anchor";
    LayKarmaTrack(nullptr, View(), 12, 10, 12, 14, PlaneHell);
    anchors = 0;
    for (int x = 0; x < 100; ++x) {
        for (int y = 0; y < 100; ++y) anchors += GetGenus(x, y) == GenusTrack;
    }
    // The new line starts on the anchor at (12, 10), which is reused, so only (12, 14) adds a
    // third anchor.
    EXPECT_EQ(anchors, 3);
}

TEST_F(LineToolsTest, TrackEndsOnTheCentreTilesAreRefused) {
    SelectTool(View(), ToolTrack);
    // An end on (49, 50) or (50, 49) is refused, while (48, 50) is accepted.
    EXPECT_FALSE(CanLayTrack(View(), 49, 50, 45, 50));
    EXPECT_FALSE(CanLayTrack(View(), 45, 50, 50, 49));
    EXPECT_TRUE(CanLayTrack(View(), 48, 50, 45, 50));
    EXPECT_EQ(MapToolMouse(nullptr, View(), 50, 50, 50, 50, 45, 50, ToolTrack), 0);
    EXPECT_EQ(Rec().count(SoundRefusal), 1);
    MapToolMouse(nullptr, View(), 50, 50, 50, 50, -1 - 50, 50, ToolTrack);
    EXPECT_EQ(KarmaTrack(0, 0, 99, 99), 0);
    // An elbow on a structure refuses the line too.
    BuildStructure(nullptr, View(), GenusTopia, 0, 4, 20, 23, false, true);
    // From (18, 18) to (20, 23), dx = 2 and dy = 5, so two diagonal steps put the elbow at (20,
    // 20), under the Topia.
    EXPECT_FALSE(CanLayTrack(View(), 18, 18, 20, 23)) << "elbow (20, 20) lies on the Topia";
}

TEST_F(LineToolsTest, TrackNeedsAPennyAndMayLeaveTheTreasuryBelowZero) {
    SetTreasury(0);
    // With 0 Pennies the press, the move and the release lay nothing.
    MapToolMouse(nullptr, View(), 10, 10, 10, 10, 10, 10, ToolTrack);
    MapToolMouse(nullptr, View(), 10, 10, 10, 10, 15, 10, ToolTrack);
    MapToolMouse(nullptr, View(), 10, 10, 15, 10, -1 - 15, 10, ToolTrack);
    EXPECT_EQ(KarmaTrack(10, 10, 15, 10), 0);
    SetTreasury(1);
    MapToolMouse(nullptr, View(), 10, 10, 10, 10, 10, 10, ToolTrack);
    MapToolMouse(nullptr, View(), 10, 10, 10, 10, 15, 10, ToolTrack);
    MapToolMouse(nullptr, View(), 10, 10, 15, 10, -1 - 15, 10, ToolTrack);
    // One Penny is enough to begin. Six tiles at 500 then leave 1 - 3000 = -2999.
    EXPECT_EQ(KarmaTrack(10, 10, 15, 10), 6);
    EXPECT_EQ(Treasury(), 1 - 3000);
}

TEST_F(LineToolsTest, ATrackLineFromAStationPreviewsItsPrice) {
    BuildStructure(nullptr, View(), GenusKStation, 0, 3, 30, 32, false, true);
    SelectTool(View(), ToolTrack);
    // The press is on a station tile at (31, 30). Moving to y = 25 counts only the five tiles from
    // y = 29 to 25 beyond it.
    MapToolMouse(nullptr, View(), 31, 30, 31, 30, 31, 30, ToolTrack);
    MapToolMouse(nullptr, View(), 31, 30, 31, 30, 31, 25, ToolTrack);
    EXPECT_EQ(ShownCost, 5 * 500u) << "five new tiles beyond the station";
    const int64_t before = Treasury();
    MapToolMouse(nullptr, View(), 31, 30, 31, 25, -1 - 31, 25, ToolTrack);
    EXPECT_EQ(before - Treasury(), 2500);
}

}  // namespace
}  // namespace toolstest
