// Frames of a small hand-laid world that shows two drawing rules a grown
// world never exercises: a structure's inner cells still draw when they are
// hidden (their stand-in pattern) or marked (an actor's cross-fade on them),
// and a tint that turns a colour into 0 leaves that pixel undrawn. Every
// frame, in every orientation at full size and at 2x, hashes to the value
// recorded when the drawing was known good.
#include <cstdio>
#include <cstdlib>

#include "sim/actors/actor_table.h"
#include "tests/view/view_world_support.h"

namespace {

enum { SetPattern = 15, HiddenStructureTile = 92 };

// FNV-1a over the frame's rows.
uint64_t Hash(const std::vector<uint8_t>& frame) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t p : frame) {
        h ^= p;
        h *= 1099511628211ull;
    }
    return h;
}

// The world's sets, a hidden-structure pattern (set 15, tile 92) and a
// 2-tile house for the zone set (the actor's sprites of a house too).
std::vector<std::pair<int, std::vector<TileSpec>>> RuleSets() {
    std::vector<std::pair<int, std::vector<TileSpec>>> sets = WorldSets();
    std::vector<TileSpec> pattern(HiddenStructureTile, Picture({SliceRows{{-1}}}, 1, 1, 1));
    pattern[HiddenStructureTile - 1] = Picture({Diamond(70)}, 1, 16, 16);
    sets.push_back({SetPattern, pattern});
    for (auto& [slot, tiles] : sets) {
        if (slot == GenusHellZone) tiles.push_back(Building(180, 2, 26, 26));
    }
    return sets;
}

class CellRulesFramesTest : public ViewWorldTest {
protected:
    void SetUp() override {
        TileSetTest::SetUp();
        LoadSets(RuleSets());
        MainView = TestView(0, 0, 1, 1);
        ScreenWidth = canvas_.surface.width;
        ScreenHeight = canvas_.surface.height;
        MainWindow = &canvas_.window;
    }
};

struct Case {
    int xSign, ySign, shift, magnify;
};
const Case Cases[] = {{1, 1, 0, 0}, {1, -1, 0, 0}, {-1, -1, 0, 0}, {-1, 1, 0, 0}, {1, 1, 0, 1}, {-1, 1, 0, 1}};
constexpr int CaseCount = sizeof(Cases) / sizeof(Cases[0]);

// Per case: the hidden and marked structures, then the tinted ones.
const uint64_t Golden[CaseCount][2] = {
    {0x01cf490b8b0d7e89ull, 0x35aedeac0a9a17bbull}, {0x696a6ea6ea894ba3ull, 0xf126036a786473faull},
    {0xf7a1cd70887fb6aaull, 0xb850677c14335572ull}, {0x723d14c65a95541bull, 0x734e55194fe013c7ull},
    {0xf6aa994aa7b31e7full, 0x97519746aa35d05bull}, {0x8c4d954e5d97df23ull, 0x7bb75cd4909e2e5full},
};

TEST_F(CellRulesFramesTest, InnerCellsAndZeroTintsMatchTheirRecordedHashes) {
    const bool record = std::getenv("VNTRL_RECORD_FRAMES") != nullptr;
    // Tints that turn every fifth colour into 0 (not drawn).
    for (int c = 0; c < 256; ++c) {
        RemapTables[0][c] = uint8_t(c % 5 == 0 ? 0 : c + 1);   // frozen Hell
        RemapTables[1][c] = uint8_t(c % 5 == 1 ? 0 : c + 2);   // alert
    }
    for (int k = 0; k < CaseCount; ++k) {
        const Case& c = Cases[k];
        WorldModelReset();
        ActorsReset();
        SelectPlane(nullptr, PlaneHell);
        LayLand();
        // A hidden 3-tile block: its four inner cells draw the pattern too.
        PlaceFootprint(48, 52, GenusTopia, 2, 3, true);
        for (int x = 48; x <= 50; ++x) {
            for (int y = 50; y <= 52; ++y) CellSetBits(x, y, CellHidden);
        }
        // A marked 2-tile house being built, its actor over all four cells
        // (cross-faded on the inner cell as on the others).
        PlaceFootprint(53, 49, GenusHellZone, 1, 2, true);
        for (int x = 53; x <= 54; ++x) {
            for (int y = 48; y <= 49; ++y) CellSetBits(x, y, CellMark);
        }
        const int slot = MvSpawnActor(53, 49, GenusHellZone, 1, 0, 0, 5, 2, PlaneHell, 4, -1, 1, 0);
        ASSERT_NE(slot, ActorSlotNone);
        SelectPlane(&MainView, PlaneHell);
        MvLinkActor(&MainView, 53, 49, 2, slot, 1);
        // The link marks the front cells; the inner one is laid by hand.
        CellSetBits(53, 48, CellActor);
        PlaneActorMap[0][48 * MapSize + 53] = uint8_t(slot << 2);
        Orient(c.xSign, c.ySign);
        Zoom(c.shift, c.magnify);
        CentreViewOnTile(PlaneHell, 51, 50);
        const uint64_t rules = Hash(FullFrame());

        // Frozen and alerted structures of every size.
        WorldModelReset();
        ActorsReset();
        SelectPlane(nullptr, PlaneHell);
        LayLand();
        PlaceFootprint(48, 52, GenusTopia, 2, 3, true);
        PlaceFootprint(52, 50, GenusTopia, 1, 2, true);
        PlaceFootprint(50, 47, GenusTopia, 0, 1, true);
        PlaceFootprint(54, 53, GenusHellZone, 0, 1, true);
        for (int x = 46; x <= 56; ++x) {
            for (int y = 45; y <= 55; ++y) CellSetBits(x, y, (x + y) % 3 == 0 ? CellAlert : CellFrozen);
        }
        CentreViewOnTile(PlaneHell, 51, 50);
        const uint64_t tints = Hash(FullFrame());

        if (record) {
            std::printf("{0x%016llxull, 0x%016llxull},\n", static_cast<unsigned long long>(rules),
                        static_cast<unsigned long long>(tints));
        }
        EXPECT_EQ(rules, Golden[k][0]) << "case " << k;
        EXPECT_EQ(tints, Golden[k][1]) << "case " << k;
    }
}

}  // namespace
