// The lesson worlds: each row's world is the same on every build, is the
// resource the built file holds for its lesson, loads back with every probe
// of its row taken, and has what its lesson finds there. The check that the
// build runs refuses a world that does not load and a probe the world does
// not take.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/headless.h"
#include "sim/numbers/accounts.h"
#include "shell/savegame/save_game.h"
#include "sim/history/history_state.h"
#include "sim/sim_reset.h"
#include "sim/souls/soul_deposits.h"
#include "sim/year/scheduler.h"
#include "sim/world/game_tables.h"
#include "sim/world/view_record.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/world/realm.h"
#include "tests/tools/built_resource_file.h"
#include "tools/builder/resource_registry.h"
#include "tools/scenarios/lesson_worlds.h"
#include "tools/scenarios/scenario_world.h"

namespace {

class LessonWorlds : public ::testing::Test {
protected:
    void SetUp() override { HlReset(); }

    // Loads a row's fresh world into the simulation, through `view`.
    static void Load(const LessonWorldRow& row, MapView* view) {
        const std::vector<uint8_t> bytes = BuildLessonWorld(row);
        SimReset();
        FillGameTables();
        PrepareScenarioView(view);
        SelectPlane(view, PlaneHeaven);
        ASSERT_EQ(LoadGameImage(view, bytes.data(), bytes.size()), 1);
    }
    // A lost-SOUL spike on a road tile within a tile of (x, y), on the
    // current plane.
    static bool LostSpikeNear(int x, int y) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const int slot = GetActorAt(x + dx, y + dy);
                for (uint8_t m : LostSoulMarkers) {
                    if (m != 0 && slot == m) return true;
                }
            }
        }
        return false;
    }
    static int GenusAt(MapView* view, int plane, int x, int y) {
        SelectPlane(view, plane);
        return GetGenus(x, y);
    }
};

TEST_F(LessonWorlds, RowsAreTheNineLessonsWithTheirResourcesAndTheBuilderStoresEach) {
    ASSERT_EQ(kLessonWorldRowCount, 9);
    ASSERT_EQ(kLessonWorldFileCount, 9);
    for (int i = 0; i < kLessonWorldRowCount; ++i) {
        const LessonWorldRow& row = kLessonWorldRows[i];
        EXPECT_EQ(row.lesson, i + 1);
        EXPECT_EQ(row.resource, 9999u + row.lesson);
        EXPECT_EQ(kLessonWorldFiles[i].id, row.resource);
        EXPECT_EQ(LessonWorldFileName(row.resource), kLessonWorldFiles[i].file);
        EXPECT_GT(row.probeCount, 0);
    }
}

TEST_F(LessonWorlds, TheBuiltFileHoldsEachFreshWorldWhichLoadsWithItsProbesTaken) {
    std::map<uint32_t, Bytes> resources;
    ASSERT_TRUE(ReadResourceFile(BuiltResourceFilePath(), &resources)) << BuiltResourceFilePath();
    for (int i = 0; i < kLessonWorldRowCount; ++i) {
        const LessonWorldRow& row = kLessonWorldRows[i];
        SCOPED_TRACE(row.lesson);
        const std::vector<uint8_t> fresh = BuildLessonWorld(row);
        EXPECT_EQ(BuildLessonWorld(row), fresh) << "not the same bytes twice";
        auto found = resources.find(row.resource);
        ASSERT_NE(found, resources.end());
        EXPECT_TRUE(found->second == fresh) << "the built file is older than the lesson world";
        std::string why;
        EXPECT_EQ(CheckLessonWorld(row, fresh, &why), 0) << why;
    }
}

TEST_F(LessonWorlds, TheCheckRefusesAWorldThatDoesNotLoadOrDoesNotTakeAProbe) {
    const LessonWorldRow& first = kLessonWorldRows[0];
    const std::vector<uint8_t> bytes = BuildLessonWorld(first);
    std::string why;
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    EXPECT_EQ(CheckLessonWorld(first, cut, &why), -1);
    EXPECT_EQ(why, "it does not load");
    // Lesson 8's Ports asked of the land of lesson 1, and a Gate on a river.
    const LessonWorldRow& ports = kLessonWorldRows[7];
    LessonWorldRow wrong = first;
    wrong.probes = ports.probes;
    wrong.probeCount = ports.probeCount;
    EXPECT_EQ(CheckLessonWorld(wrong, bytes, &why), -1);
    EXPECT_NE(why.find("at (1, 61, 78)"), std::string::npos) << why;
    const LessonProbe gateOnRiver = {PlaneHell, GenusGate, 2, 3, 59, 80};
    LessonWorldRow river = ports;
    river.probes = &gateOnRiver;
    river.probeCount = 1;
    EXPECT_EQ(CheckLessonWorld(river, BuildLessonWorld(ports), &why), -1);
}

TEST_F(LessonWorlds, EachWorldHasWhatItsLessonFinds) {
    MapView view;
    // 1: empty realms, money enough, land where the Gates go.
    Load(kLessonWorldRows[0], &view);
    EXPECT_EQ(Pennies.high, 0);
    EXPECT_GE(Pennies.low, 5000000u);
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(&view, plane);
        EXPECT_EQ(CurRealm->GateCount, 0);
    }
    EXPECT_EQ(GenusAt(&view, PlaneHell, 39, 63), GenusLand);
    EXPECT_EQ(GenusAt(&view, PlaneHeaven, 31, 71), GenusLand);
    // 2: two road ends at (41, 44) and (44, 44) with land between.
    Load(kLessonWorldRows[1], &view);
    EXPECT_EQ(GenusAt(&view, PlaneHeaven, 41, 44), GenusRoad);
    EXPECT_EQ(GenusAt(&view, PlaneHeaven, 42, 44), GenusLand);
    EXPECT_EQ(GenusAt(&view, PlaneHeaven, 43, 44), GenusLand);
    EXPECT_EQ(GenusAt(&view, PlaneHeaven, 44, 44), GenusRoad);
    // Three years gone by: SOULs that no zone wants were lost at the Gates
    // of the two dead ends, and their spikes stand by (65, 54) and (76, 63).
    SelectPlane(&view, PlaneHeaven);
    EXPECT_EQ(CurRealm->GateCount, 3);
    EXPECT_EQ(GameYear, 3u);
    EXPECT_GT(CurRealm->LostSouls, 0u);
    EXPECT_TRUE(LostSpikeNear(65, 54));
    EXPECT_TRUE(LostSpikeNear(76, 63));
    // 3: the Karma Portal owned by (82, 96) on all three planes.
    Load(kLessonWorldRows[2], &view);
    for (int plane : {PlaneKarma, PlaneHell, PlaneHeaven}) {
        EXPECT_EQ(GenusAt(&view, plane, 82, 96), GenusPortal) << plane;
        // The rest of its square are its pieces.
        for (int x = 82; x <= 84; ++x) {
            for (int y = 94; y <= 96; ++y) {
                if (x != 82 || y != 96) {
                    EXPECT_EQ(GenusAt(&view, plane, x, y), GenusPart) << plane << x << y;
                }
            }
        }
    }
    // 5: eight years of history for the graphs.
    Load(kLessonWorldRows[4], &view);
    EXPECT_EQ(GameYear, 8u);
    for (int series : {HistoryHeavenPopulation, HistoryHellPopulation, HistoryPennies}) {
        EXPECT_EQ(HistoryTable[series * HistoryRecordCount / HistorySeriesCount].Count, 8) << series;
    }
    // 6: the district hangs on the road tiles (41..43, 44).
    Load(kLessonWorldRows[5], &view);
    for (int x = 41; x <= 43; ++x) EXPECT_EQ(GenusAt(&view, PlaneHeaven, x, 44), GenusRoad) << x;
    // 7: rocks in Hell.
    Load(kLessonWorldRows[6], &view);
    EXPECT_EQ(GenusAt(&view, PlaneHell, 45, 44), GenusRock);
    // 8: the river between the two Ports' banks.
    Load(kLessonWorldRows[7], &view);
    for (int x = 57; x <= 61; ++x) EXPECT_EQ(GenusAt(&view, PlaneHell, x, 80), GenusWater) << x;
    EXPECT_EQ(GenusAt(&view, PlaneHell, 62, 78), GenusLand);
    EXPECT_EQ(GenusAt(&view, PlaneHell, 55, 85), GenusLand);
}

}  // namespace
