// SimReset puts every module's state back to its start: each state record
// on SimReset's own list is scribbled over and found again as SimReset left
// it the first time. A record whose reset does not cover it keeps the
// scribble. Every file-level variable of the simulation's sources is on the
// list, or says at its declaration why not.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "sim/actors/actor_table.h"
#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/roads/road_walk.h"
#include "sim/scenario/scenario_state.h"
#include "sim/sim_reset.h"
#include "sim/souls/arrivals.h"
#include "sim/souls/judgement.h"
#include "sim/souls/outflow.h"
#include "sim/transit/trains.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/view_record.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"

#include "tests/reset_records.h"

namespace {

TEST(SimResetTest, EveryRecordOnTheListComesBackToItsStart) {
    SimReset();
    std::vector<std::vector<unsigned char>> start;
    int records = 0;
    for (int i = 0; i < SimModuleResetCount; ++i) {
        const SimModuleReset& m = SimModuleResets[i];
        const unsigned char* b = static_cast<const unsigned char*>(m.state);
        start.emplace_back(b, b + m.size);
        records += m.state != nullptr;
    }
    EXPECT_EQ(records, SimModuleResetCount) << "every row names its record";
    for (int i = 0; i < SimModuleResetCount; ++i) {
        if (SimModuleResets[i].state != nullptr) std::memset(SimModuleResets[i].state, 0xA5, SimModuleResets[i].size);
    }
    SimReset();
    for (int i = 0; i < SimModuleResetCount; ++i) {
        const SimModuleReset& m = SimModuleResets[i];
        if (m.state == nullptr) continue;
        EXPECT_EQ(0, std::memcmp(start[size_t(i)].data(), m.state, m.size))
            << m.module << " keeps a value SimReset did not put back";
    }
}

// What the simulation reads of the main view is on the list: the doom sweep
// and the carriers steer by it.
TEST(SimResetTest, TheMainViewRecordIsReset) {
    ScrollX = -40;
    ScrollY = 12;
    MainViewSigns = {-1, 1};
    SimReset();
    EXPECT_EQ(0, ScrollX);
    EXPECT_EQ(0, ScrollY);
    EXPECT_EQ(1, MainViewSigns.xSign);
    EXPECT_EQ(1, MainViewSigns.ySign);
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

// A record the sim's sources reset is on the list, so its reset runs and
// the test above scribbles over it.
TEST(SimResetTest, EveryRecordItsSourcesResetIsOnTheList) {
    std::set<std::string> listed;
    for (int i = 0; i < SimModuleResetCount; ++i) {
        if (SimModuleResets[i].record != nullptr) listed.insert(SimModuleResets[i].record);
    }
    const std::set<std::string> reset = RecordsResetIn("sim");
    EXPECT_FALSE(reset.empty());
    for (const std::string& name : reset) EXPECT_EQ(listed.count(name), 1u) << name << " is reset but not on the list";
}

TEST(SimResetTest, EveryFileLevelVariableIsOnTheListOrSaysWhyNot) {
    std::set<std::string> listed;
    for (int i = 0; i < SimModuleResetCount; ++i) {
        if (SimModuleResets[i].record != nullptr) listed.insert(SimModuleResets[i].record);
    }
    const std::vector<DeclaredState> declared = FileLevelVariables("sim", {}, "Off the simulation's reset list");
    // The scan sees every module's record and the seams (a guard against a
    // scan that finds nothing).
    ASSERT_GT(declared.size(), 50u);
    std::set<std::string> names;
    for (const DeclaredState& d : declared) names.insert(d.name);
    EXPECT_TRUE(names.count("WorldModel") && names.count("SimAudio") && names.count("StackTop"));
    for (const std::string& missing : DeclaredButNotListed(listed, declared)) {
        ADD_FAILURE() << missing << " is neither on the simulation's list nor kept off with a reason";
    }
}

}  // namespace
