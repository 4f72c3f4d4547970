// View drawing: painter's order, a cell's repaint against a full repaint,
// the scroll's strips, the zone highlight and the link marks.
#include "sim/world/tile_fields.h"
#include "tests/view/view_world_support.h"

namespace {

const int kSigns[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
const int kZooms[4][2] = {{0, 1}, {0, 0}, {1, 0}, {2, 0}};

class ViewDrawTest : public ViewWorldTest {};

TEST_F(ViewDrawTest, TheFrontStructureCoversTheOneBehindInEveryOrientation) {
    Zoom(0, 0);
    for (const auto& s : kSigns) {
        WorldModelReset();
        SelectPlane(&MainView, PlaneHell);
        LayLand();
        Orient(s[0], s[1]);
        // Two towers one behind the other on screen in this orientation.
        const bool northSouth = s[0] == s[1];
        const int ax = 50, ay = northSouth ? 50 : 51, bx = 51, by = northSouth ? 51 : 50;
        PlaceFootprint(ax, ay, GenusTopia, 0, 1, true);
        PlaceFootprint(bx, by, GenusHellZone, 0, 1, true);
        CentreViewOnTile(PlaneHell, 50, 50);
        const std::vector<uint8_t> frame = FullFrame();
        SelectPlane(&MainView, PlaneHell);
        int avx, avy, bvx, bvy;
        MapToViewOrder(&MainView, ax, ay, &avx, &avy);
        MapToViewOrder(&MainView, bx, by, &bvx, &bvy);
        const bool bInFront = bvx + bvy > avx + avy;
        int32_t fx, fy, kx, ky;
        TileTop(bInFront ? bx : ax, bInFront ? by : ay, &fx, &fy);
        TileTop(bInFront ? ax : bx, bInFront ? ay : by, &kx, &ky);
        ASSERT_EQ(fx, kx);   // one above the other
        // The front picture's top row lies within the one behind.
        const int frontTop = fy + 16 - (bInFront ? 20 : 48);
        const int frontBase = bInFront ? 120 : 60;
        const int backBase = bInFront ? 60 : 120;
        const uint8_t top = frame[size_t(frontTop + 1) * 400 + size_t(fx)];
        EXPECT_GE(top, frontBase) << s[0] << s[1];
        EXPECT_LT(top, frontBase + 21) << s[0] << s[1];
        const uint8_t above = frame[size_t(frontTop - 1) * 400 + size_t(fx)];
        EXPECT_GE(above, backBase) << s[0] << s[1];
        EXPECT_LT(above, backBase + 21) << s[0] << s[1];
    }
}

// Builds the test world on Hell: land, towers, buildings of side 2 and 3,
// low houses, a road.
void BuildWorld() {
    WorldModelReset();
    SelectPlane(nullptr, PlaneHell);
    LayLand();
    PlaceFootprint(48, 50, GenusTopia, 0, 1, true);
    PlaceFootprint(50, 49, GenusTopia, 0, 1, true);
    PlaceFootprint(51, 53, GenusTopia, 1, 2, true);
    PlaceFootprint(44, 52, GenusTopia, 2, 3, true);
    PlaceFootprint(53, 47, GenusHellZone, 0, 1, true);
    PlaceFootprint(49, 51, GenusHellZone, 0, 1, true);
    for (int x = 40; x < 60; ++x) PlaceFootprint(x, 56, GenusRoad, 0, 1, true);
}

TEST_F(ViewDrawTest, ACellRepaintEqualsAFullRepaint) {
    for (const auto& z : kZooms) {
        for (const auto& s : kSigns) {
            BuildWorld();
            Zoom(z[0], z[1]);
            Orient(s[0], s[1]);
            TileOrientation = {int8_t(s[0]), int8_t(s[1])};
            // Slices laid for this orientation.
            BuildWorld();
            CentreViewOnTile(PlaneHell, 50, 50);
            FullFrame();
            SelectPlane(&MainView, PlaneHell);

            // A tower comes down: its old picture is named so the box covers it.
            PlaceFootprint(50, 49, GenusLand, 0, 1, true);
            MvRedrawCell(&MainView, &canvas_.window, 50, 49, 1, 0, GenusTopia, 1, 1);
            // A hall goes up on land.
            PlaceFootprint(47, 47, GenusTopia, 1, 2, true);
            MvRedrawCell(&MainView, &canvas_.window, 47, 47, 2, 0, 0, 0, 0);
            // A house becomes a tower.
            PlaceFootprint(53, 47, GenusTopia, 0, 1, true);
            MvRedrawCell(&MainView, &canvas_.window, 53, 47, 1, 0, GenusHellZone, 1, 1);
            // A road tile next to the block becomes land.
            PlaceFootprint(45, 56, GenusLand, 0, 1, true);
            MvRedrawCell(&MainView, &canvas_.window, 45, 56, 1, 0, 0, 0, 1);
            EXPECT_EQ(MainView.plane, PlaneHell);

            const std::vector<uint8_t> repaired = canvas_.Rows();
            const std::vector<uint8_t> fresh = FullFrame();
            std::string where;
            EXPECT_EQ(Differences(repaired, fresh, 400, &where), 0)
                << "zoom " << z[0] << "/" << z[1] << " signs " << s[0] << s[1] << where;
        }
    }
}

TEST_F(ViewDrawTest, ScrollingRepaintsOnlyTheStripsAndMatchesAFullRepaint) {
    BuildWorld();
    Zoom(0, 0);
    CentreViewOnTile(PlaneHell, 50, 50);
    FullFrame();
    const int32_t moves[][2] = {{37, 0}, {0, -21}, {-53, 17}, {5, 44}, {-900, 0}};
    for (const auto& m : moves) {
        ScrollMainView(&canvas_.window, m[0], m[1]);
        const std::vector<uint8_t> scrolled = canvas_.Rows();
        const std::vector<uint8_t> fresh = FullFrame();
        std::string where;
        EXPECT_EQ(Differences(scrolled, fresh, 400, &where), 0) << m[0] << "," << m[1] << where;
    }
}

TEST_F(ViewDrawTest, AHighlightDrawnAndErasedRestoresEveryPixel) {
    BuildWorld();
    Zoom(1, 0);
    MainView.toolColour = 12;
    for (const auto& s : kSigns) {
        Orient(s[0], s[1]);
        CentreViewOnTile(PlaneHell, 50, 50);
        const std::vector<uint8_t> before = FullFrame();
        SelectPlane(&MainView, PlaneHell);
        MvHighlightRect(&canvas_.window, &MainView, 46, 47, 6, 4, 1);
        EXPECT_TRUE(HellCells[47 * 100 + 46] & CellHighlight);
        EXPECT_TRUE(HellCells[50 * 100 + 51] & CellHighlight);
        const std::vector<uint8_t> lit = canvas_.Rows();
        std::string where;
        EXPECT_GT(Differences(before, lit, 400, &where), 100);
        MvHighlightRect(&canvas_.window, &MainView, 46, 47, 6, 4, 1);   // already lit: nothing
        EXPECT_EQ(canvas_.Rows(), lit);
        // A full repaint draws the highlight the same way.
        std::vector<uint8_t> repainted = FullFrame();
        where.clear();
        EXPECT_EQ(Differences(lit, repainted, 400, &where), 0) << s[0] << s[1] << where;
        SelectPlane(&MainView, PlaneHell);
        MvHighlightRect(&canvas_.window, &MainView, 46, 47, 6, 4, 0);
        EXPECT_FALSE(HellCells[47 * 100 + 46] & CellHighlight);
        where.clear();
        EXPECT_EQ(Differences(before, canvas_.Rows(), 400, &where), 0) << s[0] << s[1] << where;
    }
}

TEST_F(ViewDrawTest, ALaterPlanesHighlightTintsOnlyItsOwnPixels) {
    BuildWorld();
    Zoom(2, 0);
    CentreViewOnTile(PlaneHell, 10, 10);
    const std::vector<uint8_t> plain = FullFrame();
    // Highlight Karma cells whose diamonds lie over Hell's land: Karma draws
    // nothing there, so Hell's pixels stay and only the empty background
    // takes the tool colour.
    MainView.toolColour = 12;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) KarmaCells[y * 100 + x] |= CellHighlight;
    }
    const std::vector<uint8_t> lit = FullFrame();
    int changed = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == lit[i]) continue;
        ++changed;
        EXPECT_EQ(plain[i], 19) << i;
        EXPECT_EQ(lit[i], 12) << i;
        if (changed > 5) break;
    }
    EXPECT_GT(changed, 0);
}

TEST_F(ViewDrawTest, LinkMarksAreDottedAndHiddenWithTheKarmaRealm) {
    BuildWorld();
    Zoom(0, 0);
    CentreViewOnTile(PlaneHell, 50, 50);
    HellCells[50 * 100 + 52] |= CellTrackShadow;
    HellCells[49 * 100 + 49] |= CellTrackShadow;
    std::vector<uint8_t> frame = FullFrame();
    SelectPlane(&MainView, PlaneHell);
    int32_t sx, sy;
    TileTop(52, 50, &sx, &sy);
    const int colour = 208 + (2 * 50 + 52) % 5;
    int dots = 0, others = 0;
    for (int y = sy; y < sy + 16; ++y) {
        for (int x = sx - 16; x < sx + 16; ++x) {
            const uint8_t c = frame[size_t(y) * 400 + size_t(x)];
            if (c == colour) {
                ++dots;
                EXPECT_EQ((x + y) & 1, 0);
            } else {
                ++others;
            }
        }
    }
    EXPECT_GT(dots, 100);
    EXPECT_GT(others, 100);
    TileTop(49, 49, &sx, &sy);
    EXPECT_EQ(frame[size_t(sy + 8) * 400 + size_t(sx)], 213 + (2 * 49 + 49) % 6);   // a centre tile

    StoredPlaneFlags[PlaneHell] |= PlaneKarmaHidden;
    MainView.plane = 0;
    frame = FullFrame();
    for (uint8_t c : frame) EXPECT_FALSE(c >= 208 && c <= 218);
}

TEST_F(ViewDrawTest, ADrawAreaOutsideTheClientDrawsNothingAndKeepsTheView) {
    BuildWorld();
    canvas_.window.clientRect = {0, 199, 0, 149};
    SelectPlane(&MainView, PlaneHell);
    canvas_.Fill(0);
    MainView.drawX = 250;
    MainView.drawY = 10;
    MainView.drawW = 100;
    MainView.drawH = 100;
    MainView.originX = 77;
    MvDrawView(&canvas_.window, &MainView);
    for (uint8_t c : canvas_.Rows()) ASSERT_EQ(c, 0);
    EXPECT_EQ(MainView.drawX, 250);
    EXPECT_EQ(MainView.drawW, 100);
    EXPECT_EQ(MainView.originX, 77);
}

TEST_F(ViewDrawTest, TallBuildingsBelowTheAreaReachIntoIt) {
    WorldModelReset();
    SelectPlane(nullptr, PlaneHell);
    Zoom(0, 0);
    CentreViewOnTile(PlaneHell, 50, 50);
    SelectPlane(&MainView, PlaneHell);
    PlaceFootprint(50, 50, GenusTopia, 0, 1, true);   // 48 rows over its tile
    FullFrame();
    const std::vector<uint8_t> full = canvas_.Rows();
    int32_t sx, sy;
    TileTop(50, 50, &sx, &sy);
    // Repaint only a strip above the tile: the tower still shows in it.
    canvas_.Fill(0);
    RedrawViewRect(&canvas_.window, ScrollX, ScrollY, 0, sy - 30, 400, 4);
    for (int y = sy - 30; y < sy - 26; ++y) {
        for (int x = 0; x < 400; ++x) {
            ASSERT_EQ(canvas_.At(x, y), full[size_t(y) * 400 + size_t(x)]) << x << "," << y;
        }
    }
    EXPECT_GE(canvas_.At(sx, sy - 28), 60);
}

}  // namespace

namespace {

// A Guide is drawn from its road's Data bit (the marker set's frame 37), for
// as long as the bit is set.
TEST_F(ViewDrawTest, AGuideStandsWhereItsRoadSaysSo) {
    std::vector<TileSpec> markers(37, Picture({Diamond(200)}, 1, 16, 16));
    markers.push_back(Building(30, 1, 24, 24));
    LoadSets({{GenusLand, WorldSets()[0].second}, {GenusRoad, WorldSets()[3].second}, {ActorMarker, markers}});
    WorldModelReset();
    SelectPlane(nullptr, PlaneHell);
    LayLand();
    PlaceFootprint(50, 50, GenusRoad, 0, 1, true);
    Zoom(0, 0);
    CentreViewOnTile(PlaneHell, 50, 50);
    const std::vector<uint8_t> bare = FullFrame();
    SelectPlane(&MainView, PlaneHell);
    TileAt(50, 50)->bytes[RoadData] |= RoadGuideBit;
    const std::vector<uint8_t> guided = FullFrame();
    int32_t sx, sy;
    SelectPlane(&MainView, PlaneHell);
    TileTop(50, 50, &sx, &sy);
    const uint8_t c = canvas_.At(sx, sy + 4);
    EXPECT_GE(c, 31) << "the Guide's picture on its road";
    EXPECT_LE(c, 50);
    // Heaven's road at the same place has no Guide: its own records decide.
    SelectPlane(nullptr, PlaneHeaven);
    LayLand();
    PlaceFootprint(50, 50, GenusRoad, 0, 1, true);
    CentreViewOnTile(PlaneHeaven, 50, 50);
    const std::vector<uint8_t> heaven = FullFrame();
    SelectPlane(&MainView, PlaneHeaven);
    TileTop(50, 50, &sx, &sy);
    EXPECT_EQ(canvas_.At(sx, sy + 4), 150);
    // Without the bit the road is bare again.
    SelectPlane(nullptr, PlaneHell);
    TileAt(50, 50)->bytes[RoadData] &= static_cast<uint8_t>(~RoadGuideBit);
    CentreViewOnTile(PlaneHell, 50, 50);
    std::string where;
    EXPECT_EQ(Differences(bare, FullFrame(), 400, &where), 0) << where;
    EXPECT_NE(Differences(bare, guided, 400, &where), 0);
}

class ActorDrawTest : public ViewWorldTest {
protected:
    void Check(const char* what, int tick) {
        const std::vector<uint8_t> ticked = canvas_.Rows();
        const std::vector<uint8_t> fresh = FullFrame();
        std::string where;
        EXPECT_EQ(Differences(ticked, fresh, 400, &where), 0) << what << " tick " << tick << where;
        SelectPlane(&MainView, PlaneHell);
    }
};

TEST_F(ActorDrawTest, AMovingActorsRepaintsMatchAFullRepaint) {
    for (const auto& s : kSigns) {
        BuildWorld();
        ActorsReset();
        Orient(s[0], s[1]);
        Zoom(0, 0);
        CentreViewOnTile(PlaneHell, 50, 50);
        FullFrame();
        SelectPlane(&MainView, PlaneHell);
        // A bird crossing the towers and a big sprite crossing the hall.
        const int bird = MvSpawnActor(46, 50, 20, 0, 1, 0, 0, -1, PlaneHell, 0, -1, 20, 1);
        const int big = MvSpawnActor(49, 54, 20, 1, 0, -1, 1, -2, PlaneHell, 0, -1, 30, 1);
        ASSERT_NE(bird, ActorSlotNone);
        ASSERT_NE(big, ActorSlotNone);
        for (int tick = 0; tick < 8; ++tick) {
            MvAnimateActors(&canvas_.window, &MainView, PlaneHell, 1);
            Check("actors", tick);
        }
        // The sprite is on screen where it stands.
        int32_t sx, sy;
        TileTop(Actors[bird].x, Actors[bird].y, &sx, &sy);
        const uint8_t c = canvas_.At(sx, sy + 4);   // the sprite's row 12 (front cells cover its foot)
        EXPECT_GE(c, 161);
        EXPECT_LE(c, 180);
    }
}

TEST_F(ActorDrawTest, ABuildingUnderConstructionCrossFadesWithItsActor) {
    BuildWorld();
    ActorsReset();
    Zoom(0, 0);
    CentreViewOnTile(PlaneHell, 60, 40);
    SelectPlane(&MainView, PlaneHell);
    // The new house is marked: its picture is drawn over the actor, whose
    // sprite set (genus 14) shows the same house; each half drawn.
    PlaceFootprint(60, 40, GenusHellZone, 0, 1, true);
    CellSetBits(60, 40, CellMark);
    const int slot = MvSpawnActor(60, 40, GenusHellZone, 0, 0, 0, 5, 1, PlaneHell, 5, -1, 1, 0);
    MvLinkActor(&MainView, 60, 40, 1, slot, 1);
    int32_t sx, sy;
    auto houseShare = [&](const std::vector<uint8_t>& frame) {
        int house = 0, all = 0;
        for (int y = sy - 4; y <= sy + 10; ++y) {
            for (int x = sx - 4; x <= sx + 4; ++x) {
                const uint8_t c = frame[size_t(y) * 400 + size_t(x)];
                house += c >= 121 && c <= 139;
                ++all;
            }
        }
        return double(house) / all;
    };
    std::vector<uint8_t> frame = FullFrame();
    SelectPlane(&MainView, PlaneHell);
    TileTop(60, 40, &sx, &sy);
    const double faded = houseShare(frame);
    EXPECT_GT(faded, 0.55);
    EXPECT_LT(faded, 0.95);
    // State 0: the structure at density 0 (every pixel), the sprite over it.
    Actors[slot].state = 0;
    EXPECT_EQ(houseShare(FullFrame()), 1.0);
    // A free actor record: the structure picture alone, forced.
    Actors[slot].plane = 0;
    EXPECT_EQ(houseShare(FullFrame()), 1.0);
    // Without the actor bit the pending picture is drawn over the cell too.
    CellClearBits(60, 40, CellActor);
    EXPECT_EQ(houseShare(FullFrame()), 1.0);
}

// A paused world shows the same picture however it is repainted: a cross-fade
// does not depend on what the blitter stippled before (a load repaints the
// whole view, a neighbour's move repaints a box around the cell).
TEST_F(ActorDrawTest, ACrossFadeDrawsTheSamePixelsWhateverWasStippledBefore) {
    BuildWorld();
    ActorsReset();
    Zoom(0, 0);
    CentreViewOnTile(PlaneHell, 60, 40);
    SelectPlane(&MainView, PlaneHell);
    // Three houses going up, half way and near the end.
    const struct {
        int x, y, state;
    } houses[] = {{60, 40, 5}, {61, 40, 3}, {60, 42, 8}};
    for (const auto& h : houses) {
        PlaceFootprint(h.x, h.y, GenusHellZone, 0, 1, true);
        CellSetBits(h.x, h.y, CellMark);
        const int slot = MvSpawnActor(h.x, h.y, GenusHellZone, 0, 0, 0, 5, 1, PlaneHell, h.state, -1, 1, 0);
        ASSERT_NE(slot, ActorSlotNone);
        MvLinkActor(&MainView, h.x, h.y, 1, slot, 1);
    }
    StippleCursor = 1;
    const std::vector<uint8_t> first = FullFrame();
    // Wherever earlier drawing left the stipple, a full repaint and the
    // repaint of each house's box give the first picture.
    for (uint32_t cursor : {0u, 7u, 26u, 49u}) {
        StippleCursor = cursor;
        std::string where;
        EXPECT_EQ(Differences(first, FullFrame(), 400, &where), 0) << "full repaint after cursor " << cursor << where;
        SelectPlane(&MainView, PlaneHell);
        for (const auto& h : houses) {
            StippleCursor = cursor + 3;
            MvRedrawCell(&MainView, &canvas_.window, h.x, h.y, 1, 0, 0, 0, 1);
            where.clear();
            EXPECT_EQ(Differences(first, canvas_.Rows(), 400, &where), 0)
                << "box of (" << h.x << "," << h.y << ") after cursor " << cursor << where;
        }
    }
}

}  // namespace

namespace {

class TileRectTest : public ViewWorldTest {};

TEST_F(TileRectTest, TheScreenBoxOfATileRectangle) {
    MainView.originX = 7;
    MainView.originY = -30;
    Zoom(0, 0);
    TileRectBox box;
    MvTileRectToScreen(&canvas_.window, &MainView, &box, 10, 20, 2, 3);
    EXPECT_EQ(box.x1, (100 + 10 - 20) * 16 + 7 - 16);
    EXPECT_EQ(box.y1, (10 + 20) * 8 - 30);
    EXPECT_EQ(box.halfWidth, 5 * 16);
    EXPECT_EQ(box.height, 5 * 8);
    Zoom(0, 1);
    Orient(-1, -1);   // south: the tile (89, 79) in view order
    MvTileRectToScreen(&canvas_.window, &MainView, &box, 10, 20, 2, 3);
    EXPECT_EQ(box.x1, (100 + 89 - 79) * 32 + 7 - 32);
    EXPECT_EQ(box.y1, (89 + 79 - 1) * 16 - 30);
    EXPECT_EQ(box.height, (1 + 5) * 16);
}

TEST_F(TileRectTest, ARectanglesRepaintShowsWhatWasBuiltInIt) {
    for (const auto& s : kSigns) {
        BuildWorld();
        Zoom(0, 0);
        Orient(s[0], s[1]);
        CentreViewOnTile(PlaneHell, 50, 50);
        FullFrame();
        SelectPlane(&MainView, PlaneHell);
        for (int x = 55; x < 58; ++x) {
            for (int y = 44; y < 46; ++y) PlaceFootprint(x, y, GenusHellZone, 0, 1, true);
        }
        MvRedrawTileRect(&canvas_.window, &MainView, 55, 44, 3, 2, 30);
        EXPECT_EQ(MainView.plane, PlaneHell);
        const std::vector<uint8_t> repainted = canvas_.Rows();
        std::string where;
        EXPECT_EQ(Differences(repainted, FullFrame(), 400, &where), 0) << s[0] << s[1] << where;
    }
}

TEST_F(TileRectTest, ALinkMarkDrawnAloneIsNotCutByAnEarlierRepaintsArea) {
    BuildWorld();
    Zoom(0, 0);
    CentreViewOnTile(PlaneHell, 50, 50);
    FullFrame();
    SelectPlane(&MainView, PlaneHell);
    MainView.drawX = 0;
    MainView.drawY = 0;
    MainView.drawW = 5;   // the last repaint was a thin strip
    MainView.drawH = 5;
    int32_t sx, sy;
    TileTop(52, 52, &sx, &sy);
    MvDrawLinkMark(&canvas_.window, &MainView, 52, 52);
    int dots = 0;
    for (int x = sx - 16; x < sx + 16; ++x) dots += canvas_.At(x, sy + 8) == 208 + (2 * 52 + 52) % 5;
    EXPECT_GE(dots, 12);
}

}  // namespace
