// Where the ranking finds each of its figures in the realm record: one row
// per figure, a record showing that figure alone, and the value it reads.
#include "advisors/problems/problem_figures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sim/numbers/accounts.h"
#include "sim/planet/planet_sector.h"
#include "sim/roads/road_segments.h"
#include "sim/year/scheduler.h"

namespace {

// Sets the fields one figure is read from, on a record that starts zeroed.
typedef void (*Show)(RealmRecord& r);

// One case: the figure, the index within it to read, the fields to set, and the value RealmFigure
// must return at that index.
struct FigureCase {
    ProblemFigure figure;
    int index;
    Show show;
    uint32_t expected;
};

// Every figure needs at least one case, which the first test checks.
const FigureCase kCases[] = {
    {FigGateCount, 0, [](RealmRecord& r) { r.GateCount = 3; }, 3},
    {FigBankCount, 0, [](RealmRecord& r) { r.BankCount = 4; }, 4},
    {FigZoneCount, 0, [](RealmRecord& r) { r.ZoneBuildingCount = 17; }, 17},
    {FigEmpoweredZoneCount, 0, [](RealmRecord& r) { r.ChargedZoneTiles = 9; }, 9},
    {FigIsolatedSiphonCount, 0, [](RealmRecord& r) { r.SiphonTotal = 64; }, 64},
    {FigUnhookedKStationCount, 0, [](RealmRecord& r) { r.UnhookedStation = 1; }, 1},
    {FigBalanceProblemCount, 0, [](RealmRecord& r) { r.BalanceProblems = 21; }, 21},
    {FigVibesProblemCount, 0, [](RealmRecord& r) { r.VibesProblems = 22; }, 22},
    {FigNeighbourProblemCount, 0, [](RealmRecord& r) { r.NeighbourProblems = 23; }, 23},
    {FigRoadDistanceSum, 0, [](RealmRecord& r) { r.StepAverageSum = 480; }, 480},
    {FigTotalSouls, 0, [](RealmRecord& r) { r.TotalSouls = 123456; }, 123456},
    // The year's jobs: housed in Topias or commuting.
    {FigWorkforceNeeded, 0,
     [](RealmRecord& r) {
         r.HousedJobs = 7000;
         r.CommutingJobs = 5000;
     },
     12000},
    {FigWorkforceNeeded, 0,
     [](RealmRecord& r) {
         // The sum overflows 32 bits: 0xFFFFFFF0 + 0x100 would wrap to 0xF0. The figure stops at
         // 0xFFFFFFFF instead.
         r.HousedJobs = 0xFFFFFFF0u;
         r.CommutingJobs = 0x100;
     },
     0xFFFFFFFFu},
    {FigTrainedWorkforce, 0, [](RealmRecord& r) { r.Homegrown = 800; }, 800},
    {FigImportedWorkforce, 0, [](RealmRecord& r) { r.Imported = 900; }, 900},
    {FigLimboCapacity, 0, [](RealmRecord& r) { r.LimboCapacity = 5000; }, 5000},
    {FigLimboLoad, 0, [](RealmRecord& r) { r.LimboWaiting = 4600; }, 4600},
    {FigPermPopByKind, 3, [](RealmRecord& r) { r.PermPopByKind[3] = 31; }, 31},
    {FigTempPopByKind, 6, [](RealmRecord& r) { r.TempPopByKind[6] = 32; }, 32},
    {FigLostByKind, 2, [](RealmRecord& r) { r.LostByClass[2] = 33; }, 33},
    // Permanent souls of a kind are booked on the kind's own row, not on
    // the permanent class rows.
    {FigLostByKind, 2, [](RealmRecord& r) { r.LostByClass[2 + ClassPermanentFirst] = 33; }, 0},
    {FigZoneCapacityByKind, 7, [](RealmRecord& r) { r.ZoneCapacity[7] = 34; }, 34},
    {FigLostBoundForKarma, 0, [](RealmRecord& r) { r.LostByClass[ClassKStation] = 35; }, 35},
    {FigLostAtGates, 0, [](RealmRecord& r) { r.LostByClass[ClassGate] = 36; }, 36},
    {FigLostAtPorts, 0, [](RealmRecord& r) { r.PortOverflow = 37; }, 37},
    {FigLostStranded, 0, [](RealmRecord& r) { r.ZoneLosses = 38; }, 38},
    {FigClassCapacity, StructTopias, [](RealmRecord& r) { r.StructureCapacity[StructTopias] = 39; }, 39},
    // Frozen or cut off from the roads: capacity, but not connected.
    {FigClassConnectedCapacity, StructTopias,
     [](RealmRecord& r) {
         // Connected capacity is capacity minus disabled capacity: 5000 - 1200 = 3800.
         r.StructureCapacity[StructTopias] = 5000;
         r.DisabledCapacity[StructTopias] = 1200;
     },
     3800},
    {FigClassConnectedCapacity, StructGates,
     [](RealmRecord& r) {
         // Disabled capacity beyond the capacity (300 against 100) reads 0 rather than wrapping.
         r.StructureCapacity[StructGates] = 100;
         r.DisabledCapacity[StructGates] = 300;
     },
     0},
    {FigClassLoad, StructTraining, [](RealmRecord& r) { r.LastYearThroughput[StructTraining] = 41; }, 41},
};

TEST(ProblemFigures, EachFigureReadsWhereTheSimulationKeepsIt) {
    std::set<int> seen;
    for (const FigureCase& c : kCases) {
        // Each case starts from a zeroed record. A non-zero read at another index of the figure's
        // row would mean RealmFigure reads a field that is not its own.
        RealmRecord realm{};
        c.show(realm);
        const ProblemFigureRow& row = ProblemFigureTable[c.figure];
        // The failure message names the figure and where the table says its value is kept.
        EXPECT_EQ(RealmFigure(realm, c.figure, c.index), c.expected) << row.name << " from " << row.kept;
        // Nothing else of the record shows up at the other indexes.
        for (int i = 0; i < row.count; ++i) {
            if (i != c.index) {
                EXPECT_EQ(RealmFigure(realm, c.figure, i), 0u) << row.name << "[" << i << "]";
            }
        }
        seen.insert(c.figure);
    }
    // The set of figures seen must reach ProblemFigureCount, so adding a figure without a case
    // fails here.
    EXPECT_EQ(seen.size(), size_t(ProblemFigureCount)) << "a figure without a case";
}

TEST(ProblemFigures, TableInFigureOrderWithNames) {
    std::set<std::string> names;
    for (int f = 0; f < ProblemFigureCount; ++f) {
        // The table is indexed by figure. Row f must describe figure f, have at least one index,
        // and carry a name no other row has.
        EXPECT_EQ(ProblemFigureTable[f].figure, f);
        EXPECT_GE(ProblemFigureTable[f].count, 1);
        names.insert(ProblemFigureTable[f].name);
    }
    EXPECT_EQ(names.size(), size_t(ProblemFigureCount));
}

TEST(ProblemFigures, IndexesOutsideAFigureReadZero) {
    RealmRecord realm{};
    // Both arrays are filled with non-zero values, so each zero below comes from a range check.
    // The checks use index -1, an index equal to the array size, index 1 of a one-value figure,
    // and a figure past the table.
    for (uint32_t& v : realm.PermPopByKind) v = 5;
    for (uint32_t& v : realm.StructureCapacity) v = 6;
    EXPECT_EQ(RealmFigure(realm, FigPermPopByKind, -1), 0u);
    EXPECT_EQ(RealmFigure(realm, FigPermPopByKind, SinKindCount), 0u);
    EXPECT_EQ(RealmFigure(realm, FigClassCapacity, StructClassCount), 0u);
    EXPECT_EQ(RealmFigure(realm, FigGateCount, 1), 0u);
    EXPECT_EQ(RealmFigure(realm, ProblemFigureCount), 0u);
    // This is the control: an index in range reads the filled value.
    EXPECT_EQ(RealmFigure(realm, FigClassCapacity, StructTraining), 6u);
}

TEST(ProblemFigures, WorldFigures) {
    // The pair {-1, 700} converts to -700 below.
    Pennies = {-1, 700};
    YearsInDebt = 12;
    YearIncome = 300;
    YearSpending = 400;
    GameYear = 9;
    PlanetAaaaAverage = 190;
    PlanetHeavenBelief = 180;   // 255 - the OPRA share
    PlanetHellBelief = 170;     // 255 - the OCRA share
    const WorldProblemFigures w = ReadWorldProblemFigures();
    EXPECT_EQ(MoneyToInt64(w.pennies), -700);
    EXPECT_EQ(w.yearsInDebt, 12);
    EXPECT_EQ(w.incomeThisYear, 300u);
    EXPECT_EQ(w.expensesThisYear, 400u);
    EXPECT_EQ(w.gameYear, 9u);
    EXPECT_EQ(w.beliefInVantrel, 190);
    EXPECT_EQ(w.beliefInHeaven, 180);
    EXPECT_EQ(w.beliefInHell, 170);
    // These resets put the world globals back for later tests in the same process.
    AccountsReset();
    SchedulerReset();
    PlanetStateReset();
}

}  // namespace
