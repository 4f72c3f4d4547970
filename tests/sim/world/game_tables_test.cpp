/*
 * Checks the values FillGameTables writes into the structure rows, the train kinds and the level
 * bands. It also checks the order of the calls InitGameTables makes through the SimWorld and
 * SimAudio seams. Each test starts with SimReset, and the last test shows SimReset clears a filled
 * row again. The seams are pointed at recorders that append strings to Steps, so the whole call
 * order is compared at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sim/seams/seams.h"
#include "sim/sim_reset.h"
#include "sim/world/game_tables.h"
#include "sim/year/passes.h"

namespace {

// One expected row. The table name is only for failure messages, and the four numbers are compared
// field by field with the row at that index.
struct RowCase {
    const char* table;
    const StructureRow* rows;
    int row;
    uint32_t staff, capacity, cost;
    int side;
};

TEST(GameTables, StructureRows) {
    SimReset();
    FillGameTables();
    // KStation rows 3..5 repeat rows 0..2, so they are checked here rather than in the paired loop
    // below.
    const RowCase cases[] = {
        {"Topia", TopiaRows, 0, 0, 22222, 100000, 4},
        {"Topia", TopiaRows, 3, 0, 222222, 1000000, 4},
        {"Topia", TopiaRows, 4, 0, 2222222, 10000000, 4},
        {"Topia", TopiaRows, 7, 0, 22222222, 100000000, 4},
        {"Training", TrainingRows, 0, 100, 100, 100000, 3},
        {"Training", TrainingRows, 3, 250, 250, 250000, 3},
        {"Training", TrainingRows, 5, 1000, 1000, 1000000, 3},
        {"Port", PortRows, 1, 2000, 50000, 250000, 3},
        {"Port", PortRows, 2, 10000, 200000, 1000000, 3},
        {"Port", PortRows, 5, 40000, 2000000, 10000000, 4},
        {"Gate", GateRows, 0, 2500, 2000, 50000, 3},
        {"Gate", GateRows, 3, 5000, 20000, 500000, 3},
        {"Gate", GateRows, 4, 10000, 200000, 5000000, 4},
        {"Gate", GateRows, 7, 25000, 2000000, 50000000, 4},
        {"KStation", KStationRows, 0, 500, 200, 10000, 3},
        {"KStation", KStationRows, 1, 10000, 10000, 500000, 3},
        {"KStation", KStationRows, 2, 200000, 500000, 25000000, 3},
        {"KStation", KStationRows, 3, 500, 200, 10000, 3},
        {"KStation", KStationRows, 5, 200000, 500000, 25000000, 3},
        {"Bank", BankRows, 1, 10, 1000000, 100000, 1},
        {"Bank", BankRows, 2, 200, 10000000, 1000000, 2},
        {"Dome", DomeRows, 0, 0, 250000000, 200000000, 5},
        {"Dome", DomeRows, 3, 0, 500000000, 400000000, 6},
        {"Dome", DomeRows, 5, 0, 1000000000, 1000000000, 7},
        {"Limbo", LimboRows, 0, 10000, 750, 30000, 2},
        {"Limbo", LimboRows, 1, 1000000, 15000, 120000, 3},
        {"Limbo", LimboRows, 2, 100000000, 300000, 4800000, 4},
    };
    for (const RowCase& c : cases) {
        const StructureRow& r = c.rows[c.row];
        EXPECT_EQ(r.staff, c.staff) << c.table << " " << c.row;
        EXPECT_EQ(r.capacity, c.capacity) << c.table << " " << c.row;
        EXPECT_EQ(r.cost, c.cost) << c.table << " " << c.row;
        EXPECT_EQ(r.side, c.side) << c.table << " " << c.row;
    }
    // Pairs: the Heaven and Hell rows of a size are equal.
    const struct {
        const StructureRow* rows;
        int count;
    } paired[] = {{TopiaRows, TopiaRowCount}, {TrainingRows, TrainingRowCount}, {PortRows, PortRowCount},
                  {GateRows, GateRowCount},   {BankRows, BankRowCount},         {DomeRows, DomeRowCount}};
    // Rows are taken two at a time, i and i + 1. KStation and Limbo rows are not in this list.
    for (const auto& p : paired) {
        for (int i = 0; i < p.count; i += 2) {
            EXPECT_EQ(p.rows[i].staff, p.rows[i + 1].staff);
            EXPECT_EQ(p.rows[i].capacity, p.rows[i + 1].capacity);
            EXPECT_EQ(p.rows[i].cost, p.rows[i + 1].cost);
            EXPECT_EQ(p.rows[i].side, p.rows[i + 1].side);
        }
    }
}

TEST(GameTables, TrainKindsAndLevelBands) {
    SimReset();
    FillGameTables();
    EXPECT_EQ(TrainKinds[0].carCount, 3);
    EXPECT_EQ(TrainKinds[0].firstFrame[2], 13);
    EXPECT_EQ(TrainKinds[0].frameCount[0], 6);
    EXPECT_EQ(TrainKinds[1].carCount, 1);
    EXPECT_EQ(TrainKinds[1].firstFrame[0], 19);
    EXPECT_EQ(TrainKinds[1].frameCount[0], 12);
    // Kind 2's four cars alternate twelve-frame and six-frame cars. CarFramesByMotionTrainAndView
    // relies on these starts of 31 and 43.
    const uint8_t firsts[4] = {31, 43, 43, 31};
    const uint8_t counts[4] = {12, 6, 6, 12};
    EXPECT_EQ(TrainKinds[2].carCount, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(TrainKinds[2].firstFrame[i], firsts[i]);
        EXPECT_EQ(TrainKinds[2].frameCount[i], counts[i]);
    }
    EXPECT_EQ(ZoneLevelBands[0].low, 0);
    EXPECT_EQ(ZoneLevelBands[1].high, 6);
    EXPECT_EQ(ZoneLevelBands[5].low, 0);
    EXPECT_EQ(ZoneLevelBands[5].high, 8);
    EXPECT_EQ(ZoneLevelBands[12].low, 92);
    EXPECT_EQ(ZoneLevelBands[12].high, 135);
    EXPECT_EQ(GenericLevelBands[0].high, 0);
    EXPECT_EQ(GenericLevelBands[5].high, 3);
    EXPECT_EQ(GenericLevelBands[18].low, 84);
    EXPECT_EQ(GenericLevelBands[19].low, 105);
    EXPECT_EQ(GenericLevelBands[20].low, 184);
    EXPECT_EQ(GenericLevelBands[20].high, 240);
    // The bands of the 2 x 2 generic levels follow each other without gaps.
    for (int i = 6; i <= 17; ++i) EXPECT_EQ(GenericLevelBands[i].low, GenericLevelBands[i - 1].high + 1) << i;
}

// Steps outlives a single test, so the test clears it before installing the recorders.
std::vector<std::string> Steps;
void RecordShownCost() { Steps.push_back("shown cost"); }
void RecordNewWorld() { Steps.push_back("new world"); }
// Sound ids are recorded as decimal strings so they compare in one vector with the named steps.
void RecordLock(uint32_t id) { Steps.push_back(std::to_string(id)); }

TEST(GameTables, InitFillsLocksTheBuildingSoundsThenMakesAWorld) {
    SimReset();
    Steps.clear();
    SimWorld.resetShownCost = RecordShownCost;
    SimWorld.newWorld = RecordNewWorld;
    SimAudio.loadAndLockSound = RecordLock;
    // The shown cost is reset first, fifteen sounds are locked in the listed order, and a new
    // world is made last.
    InitGameTables();
    const std::vector<std::string> expected = {
        "shown cost", "65606", "65607", "65608", "65612", "65613", "65614", "65609", "65610",
        "65611",      "65615", "65616", "65617", "65559", "65560", "65542", "new world"};
    EXPECT_EQ(Steps, expected);
    // InitGameTables fills the tables too: GateRows[7] holds the same cost checked in
    // StructureRows. SimReset then zeroes it.
    EXPECT_EQ(GateRows[7].cost, 50000000u);
    SimReset();
    EXPECT_EQ(GateRows[7].cost, 0u);
}

}  // namespace
