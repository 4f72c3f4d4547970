// SimReset puts every module's state back to its start: a table of the
// modules' state records, each scribbled over and found again as SimReset
// left it the first time. A module whose reset is missing from SimReset's
// list, or whose state lives outside its record's reset, keeps the scribble.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/bad_thing_actor_state.h"
#include "sim/actors/tile_animations.h"
#include "sim/history/history_state.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/random.h"
#include "sim/planet/influences.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_sector.h"
#include "sim/roads/road_pass.h"
#include "sim/roads/road_segments.h"
#include "sim/roads/road_walk.h"
#include "sim/scenario/scenario_state.h"
#include "sim/sim_reset.h"
#include "sim/souls/arrivals.h"
#include "sim/souls/judgement.h"
#include "sim/souls/outflow.h"
#include "sim/souls/soul_deposits.h"
#include "sim/tracked/tracked_souls.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/trains.h"
#include "sim/world/game_tables.h"
#include "sim/world/kept_values.h"
#include "sim/world/realm.h"
#include "sim/world/tool_credits.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "sim/zones/zone_growth.h"

namespace {

struct StateRecord {
    const char* module;
    void* bytes;
    size_t size;
};

template <typename Record>
StateRecord Entry(const char* module, Record& record) {
    return {module, &record, sizeof record};
}

std::vector<StateRecord> Records() {
    return {
        Entry("realms", Realms),
        Entry("world model", WorldModel),
        Entry("accounts", Accounts),
        Entry("random generator", Random),
        Entry("planet", Planet),
        Entry("influences", PlanetInfluences),
        Entry("land mask", PlanetMask),
        Entry("judgement", Judgement),
        Entry("scheduler", Scheduler),
        Entry("world scalars", WorldScalars),
        Entry("tool credits", ToolCredits),
        Entry("game tables", GameTables),
        Entry("zone catalogues", ZoneCatalogues),
        Entry("road segments", RoadSegmentState),
        Entry("road walk", RoadWalk),
        Entry("road pass", RoadPassVars),
        Entry("soul deposits", SoulDeposits),
        Entry("arrivals", Arrivals),
        Entry("outflow", Outflow),
        Entry("realm pass", RealmPassVars),
        Entry("zone growth", ZoneGrowth),
        Entry("karma track", KarmaTrack),
        Entry("trains", Trains),
        Entry("actor table", ActorTable),
        Entry("actor steps", ActorSteps),
        Entry("tile animations", TileAnims),
        Entry("bad thing actors", BadThingActors),
        Entry("history", History),
        Entry("tracked souls", TrackedSouls),
        Entry("scenario", Scenario),
        Entry("kept values", KeptValues),
    };
}

TEST(SimResetTest, EveryModuleComesBackToItsStart) {
    SimReset();
    const std::vector<StateRecord> records = Records();
    std::vector<std::vector<unsigned char>> start;
    for (const StateRecord& r : records) {
        const unsigned char* b = static_cast<const unsigned char*>(r.bytes);
        start.emplace_back(b, b + r.size);
    }
    for (const StateRecord& r : records) std::memset(r.bytes, 0xA5, r.size);
    SimReset();
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(0, std::memcmp(start[i].data(), records[i].bytes, records[i].size))
            << records[i].module << " keeps a value SimReset did not put back";
    }
}

TEST(SimResetTest, TheStartIsWhatANewProgramHas) {
    SimReset();
    EXPECT_EQ(30, SimPhaseVar);
    EXPECT_EQ(26u, SoulRate);
    EXPECT_EQ(100, AverageTripTime);
    EXPECT_EQ(1u, RandomGetSeed());
    EXPECT_EQ(1u, SegmentCursor);
    EXPECT_EQ(DifficultyEasy, Difficulty);
    EXPECT_EQ(PlaneHell, CurPlane);
    EXPECT_EQ(&HellRealm, CurRealm);
    EXPECT_EQ(HellCells, CurCells);
    for (const TilePos& p : SpecialIndex) EXPECT_EQ(SpecialNowhere, p.x);
    EXPECT_EQ(-1, RedrawBox.x);
    EXPECT_EQ(255, BestPort.x);
    EXPECT_EQ(1u, BadThingsOption);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(k, KindOrder[k]);
    EXPECT_EQ(5000000u, SoulRateTable[1].souls);
    EXPECT_STREQ("x", ScenarioCommands);
    EXPECT_EQ(-1, ScenarioCommandPosition);
}

}  // namespace
