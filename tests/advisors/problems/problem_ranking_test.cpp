// The problem ranking: the ordered insertion, the merge of the two realms'
// lists, the button labels with their realm marks, and the twenty tests run
// on realm records set up to show one problem each.
#include "advisors/problems/problem_ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/numbers/accounts.h"
#include "sim/planet/planet_sector.h"
#include "sim/roads/road_segments.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "tests/sim/harness/sim_harness.h"

namespace {

// Copies a list of ProblemListSize codes into a vector, so EXPECT_EQ can compare and print it.
std::vector<uint32_t> List(const uint32_t (&l)[ProblemListSize]) { return {l, l + ProblemListSize}; }

TEST(InsertProblemCode, KeepsTheFiveSmallestInOrderWithoutDuplicates) {
    const struct {
        std::vector<uint32_t> inserts;
        std::vector<uint32_t> expected;
    } kCases[] = {
        {{}, {220, 220, 220, 220, 220}},
        {{130, 15, 135, 20}, {15, 20, 130, 135, 220}},
        {{80, 80}, {80, 220, 220, 220, 220}},
        {{100, 80, 125, 80, 185}, {80, 100, 125, 185, 220}},
        // A sixth code pushes out the largest; one larger than all five is ignored.
        {{50, 40, 30, 20, 10, 5}, {5, 10, 20, 30, 40}},
        {{5, 10, 15, 20, 25, 30}, {5, 10, 15, 20, 25}},
        // Equal to the last one: already there.
        {{5, 10, 15, 20, 25, 25}, {5, 10, 15, 20, 25}},
        {{215, 210, 5}, {5, 210, 215, 220, 220}},
    };
    for (const auto& c : kCases) {
        // Lists start as five 220s, the no-problem code. Inserting keeps the list sorted, drops a
        // code already present, and drops the largest code when a smaller one arrives. Tracing
        // {215, 210, 5}: 215 goes first, 210 goes before it, and 5 goes before both, leaving 5,
        // 210, 215, 220, 220.
        ProblemList list = {220, 220, 220, 220, 220};
        for (uint32_t code : c.inserts) InsertProblemCode(list, code);
        EXPECT_EQ(List(list), c.expected) << "after " << c.inserts.size() << " inserts";
    }
}

TEST(MergeProblemLists, SmallerHeadFirstEqualHeadsShared) {
    const struct {
        ProblemList heaven, hell;
        std::vector<uint32_t> heavenColumn, hellColumn;
    } kCases[] = {
        {{220, 220, 220, 220, 220}, {220, 220, 220, 220, 220}, {220, 220, 220, 220, 220}, {220, 220, 220, 220, 220}},
        {{15, 20, 130, 135, 220}, {15, 20, 130, 135, 220}, {15, 20, 130, 135, 220}, {15, 20, 130, 135, 220}},
        {{20, 220, 220, 220, 220}, {30, 80, 220, 220, 220}, {20, 220, 220, 220, 220}, {220, 30, 80, 220, 220}},
        {{25, 55, 145, 171, 185}, {25, 140, 170, 185, 215}, {25, 55, 220, 145, 220}, {25, 220, 140, 220, 170}},
        // Both full of small codes: the rows run out before the lists do.
        {{5, 10, 15, 20, 25}, {6, 11, 16, 21, 26}, {5, 220, 10, 220, 15}, {220, 6, 220, 11, 220}},
    };
    for (const auto& c : kCases) {
        uint32_t heaven[ProblemListSize], hell[ProblemListSize];
        // Each row takes the smaller head; equal heads fill both columns, and the other column
        // gets 220. Tracing heaven {25,55,145,171,185} and hell {25,140,170,185,215}: 25 is
        // shared, 55 < 140 goes to Heaven, 140 < 145 to Hell, 145 < 170 to Heaven, and 170 < 171
        // to Hell. Five rows end the merge.
        MergeProblemLists(c.heaven, c.hell, heaven, hell);
        EXPECT_EQ(List(heaven), c.heavenColumn);
        EXPECT_EQ(List(hell), c.hellColumn);
    }
}

TEST(ProblemLabels, WordsAndRealmMarks) {
    const struct {
        uint32_t heaven, hell;
        std::string label;
    } kCases[] = {
        {20, 20, "\x13 GATES! \x14"},
        {30, 220, "Gates \x14"},
        {220, 140, "\x13 ROADS!"},
        {220, 220, "-----"},
        {171, 220, "Vibes \x14"},
        {220, 215, "\x13 Hell"},
        {175, 220, "Diversity \x14"},
        {7, 220, "Nada \x14"},
        {220, 221, "\x13 Nada"},
    };
    // \x13 before the word marks a Hell code and \x14 after it a Heaven code; equal codes carry
    // both marks. Codes with no word of their own, such as 7 and 221, read Nada.
    for (const auto& c : kCases) {
        char out[ProblemLabelMax];
        FormatProblemLabel(c.heaven, c.hell, out);
        EXPECT_EQ(std::string(out), c.label) << c.heaven << "/" << c.hell;
    }
    // Every code a test can give, and the four no test gives, has its word.
    for (uint32_t code = 5; code <= 215; code += 5) EXPECT_STRNE(ProblemLabelWord(code), "Nada") << code;
    EXPECT_STREQ(ProblemLabelWord(171), "Vibes");
    EXPECT_STREQ(ProblemLabelWord(0), "Nada");
}

// ---------------------------------------------------------------- the ranking on realm records

std::vector<std::string> Labels;

// Installed as ProblemRanking.labelButton; it ignores rows outside the vector.
void RecordLabel(int row, const char* text) {
    if (row >= 0 && row < static_cast<int>(Labels.size())) Labels[row] = text;
}

class RankingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The harness is started and the ranking reset and marked installed, so RankProblems both
        // ranks and labels. Labels start as unset, so rows that were never labelled show up.
        HarnessStart(harness);
        ProblemRankingReset();
        ProblemRanking.HelpersProcInstalled = 1;
        ProblemRanking.labelButton = RecordLabel;
        Labels.assign(ProblemListSize, "unset");
        GameYear = 5;
        YearsInDebt = 0;
        // Cash is positive, there is no debt, belief is at 255 and both realms are healthy: no
        // money or belief code appears unless a test sets one.
        Pennies = {0, 50000000};
        YearIncome = YearSpending = 0;
        PlanetAaaaAverage = PlanetHeavenBelief = PlanetHellBelief = 255;
        for (RealmRecord* r : {&HellRealm, &HeavenRealm}) Healthy(*r);
    }
    void TearDown() override {
        ProblemRankingReset();
        HarnessStop();
    }
    // A realm with nothing to complain about: gates with room, zones all
    // charged, a bank, walks of the right length.
    static void Healthy(RealmRecord& r) {
        r = RealmRecord{};
        r.GateCount = 2;
        r.BankCount = 1;
        r.StructureCapacity[StructGates] = 1000;
        // 10 passing through a capacity of 1000 keeps the gates far from the 990 that counts as
        // full.
        r.LastYearThroughput[StructGates] = 10;
        r.ZoneBuildingCount = 10;
        r.ChargedZoneTiles = 10;
        r.TotalSouls = 5000;
        for (uint32_t& c : r.ZoneCapacity) c = 1000;
        r.StepAverageSum = 10 * 40;   // 40 steps a zone: long enough for Hell, short enough for Heaven
    }
    // The realm's own sorted list, before the merge into the columns.
    std::vector<uint32_t> Ranked(const RealmRecord& r) { return List(r.ProblemScores); }
    SimHarness harness;
};

TEST_F(RankingTest, HealthyWorldHasNoProblems) {
    RankProblems();
    EXPECT_EQ(Ranked(HeavenRealm), std::vector<uint32_t>(5, 220));
    EXPECT_EQ(Ranked(HellRealm), std::vector<uint32_t>(5, 220));
    // With both columns at 220, each row's label is the five dashes.
    EXPECT_EQ(Labels, std::vector<std::string>(5, "-----"));
}

TEST_F(RankingTest, RealmWithoutGateListsOnlyMoneyCodesAnd20) {
    // Everything else wrong too, but a realm without a Gate stops at 20.
    HeavenRealm.GateCount = 0;
    HeavenRealm.BankCount = 0;
    HeavenRealm.ZoneBuildingCount = 0;
    HeavenRealm.PortOverflow = 40;
    PlanetAaaaAverage = 10;
    Pennies = {0, 500};
    RankProblems();
    // Heaven's list stops at 20 and 130 although its zones and ports are wrong as well. Hell's 185
    // comes from the low belief average. Both 20 and 130 are smaller than 185, so Heaven takes
    // rows 0 and 1 and Hell takes row 2.
    EXPECT_EQ(Ranked(HeavenRealm), (std::vector<uint32_t>{20, 130, 220, 220, 220}));
    EXPECT_EQ(Ranked(HellRealm), (std::vector<uint32_t>{185, 220, 220, 220, 220}));
    EXPECT_EQ(Labels[0], "GATES! \x14");
    EXPECT_EQ(Labels[1], "Banks \x14");
    EXPECT_EQ(Labels[2], "\x13 Belief");
}

TEST_F(RankingTest, DebtWithoutBankOrGateInEitherRealm) {
    Pennies = {-1, 25000};   // in the red
    YearsInDebt = 5;
    for (RealmRecord* r : {&HellRealm, &HeavenRealm}) {
        r->GateCount = 0;
        r->BankCount = 0;
    }
    RankProblems();
    // Both realms have the same codes, so every row is shared and every label carries both marks;
    // 135 shows as Loans.
    const std::vector<uint32_t> expected = {15, 20, 130, 135, 220};
    EXPECT_EQ(Ranked(HeavenRealm), expected);
    EXPECT_EQ(Ranked(HellRealm), expected);
    EXPECT_EQ(List(HeavenProblemColumn), expected);
    EXPECT_EQ(List(HellProblemColumn), expected);
    EXPECT_EQ(Labels, (std::vector<std::string>{"\x13 Pennies \x14", "\x13 GATES! \x14", "\x13 Banks \x14",
                                                "\x13 Loans \x14", "-----"}));
}

TEST_F(RankingTest, DebtYearsChooseTheMoneyCode) {
    const struct {
        int8_t years;
        uint32_t code;
    } kCases[] = {{1, 15}, {9, 15}, {10, 10}, {44, 10}, {45, 5}, {49, 5}, {50, 220}, {127, 220}};
    // Years 1 to 9 give 15, 10 to 44 give 10, 45 to 49 give 5, and from 50 years on there is no
    // money code at all.
    for (const auto& c : kCases) {
        YearsInDebt = c.years;
        RankProblems();
        EXPECT_EQ(HeavenRealm.ProblemScores[0], c.code) << int(c.years) << " years";
    }
}

TEST_F(RankingTest, LowCashAgainstTheYearsOverspending) {
    // 20 years of this year's overspending would take more than there is.
    Pennies = {0, 19999};
    YearSpending = 2000;
    YearIncome = 1000;
    // Twenty years of overspending 1000 a year is 20000. 19999 falls short and gives 135; 20000 is
    // enough and gives none.
    RankProblems();
    EXPECT_EQ(HeavenRealm.ProblemScores[0], 135u);
    Pennies = {0, 20000};
    RankProblems();
    EXPECT_EQ(HeavenRealm.ProblemScores[0], 220u);
}

TEST_F(RankingTest, LossesInTwoKindsWithRoomInsert80Once) {
    RealmRecord& r = HellRealm;
    r.LostByClass[SinEnvy] = 30;
    r.LostByClass[SinWrath] = 20;
    r.PermPopByKind[SinEnvy] = 100;   // far below the kind's capacity of 1000
    r.GateCount = 2;
    r.ZoneBuildingCount = 0;          // 25
    r.StepAverageSum = 0;
    PlanetHellBelief = 100;           // 215
    PlanetAaaaAverage = 100;          // 185
    // Two kinds lose souls while Envy has room, yet 80 appears only once because insertion drops
    // duplicates. The record has no zones, and 25 is its only zone code despite the zero step sum.
    RankProblems();
    // 50 of 5000 souls lost: 10 per mille, a small loss.
    EXPECT_EQ(Ranked(HellRealm), (std::vector<uint32_t>{25, 80, 125, 185, 215}));
}

TEST_F(RankingTest, NothingOfTheFirstTwoYears) {
    RealmRecord& r = HellRealm;
    r.LostByClass[ClassGate] = 4000;   // 800 per mille of the souls: heavy losses
    r.StructureCapacity[StructGates] = 1000;
    r.LastYearThroughput[StructGates] = 100;
    r.TotalSouls = 20000;
    for (uint32_t& c : r.ZoneCapacity) c = 100000;   // overbuilt: 700,000 places for 20,000 souls
    PlanetHellBelief = 50;
    PlanetHeavenBelief = 50;
    PlanetAaaaAverage = 50;
    const struct {
        uint32_t year;
        std::vector<uint32_t> hell, heaven;
    } kCases[] = {
        {0, {185, 220, 220, 220, 220}, {185, 220, 220, 220, 220}},
        {1, {185, 220, 220, 220, 220}, {185, 220, 220, 220, 220}},
        {2, {35, 55, 80, 185, 215}, {185, 210, 220, 220, 220}},
    };
    // In years 0 and 1 each realm lists only the belief code 185, despite the heavy losses and the
    // overbuilding. From year 2, Hell also lists 35, 55, 80 and 215, and Heaven lists 210.
    for (const auto& c : kCases) {
        GameYear = c.year;
        RankProblems();
        EXPECT_EQ(Ranked(HellRealm), c.hell) << "year " << c.year;
        EXPECT_EQ(Ranked(HeavenRealm), c.heaven) << "year " << c.year;
    }
}

// One realm figure out of line at a time, and the code it gives.
TEST_F(RankingTest, EachTestGivesItsCode) {
    typedef void (*Setup)(RealmRecord& r);
    // Worked thresholds from the cases: 990 of 1000 through the gates gives 30 and 989 gives
    // nothing. 4 of 10 zones charged, six uncharged, gives 120, and 5 gives nothing. Hell step
    // averages of 23 and 31 give 140 and 150, and Heaven's 97 and 49 give 145 and 155.
    const struct {
        const char* what;
        bool heaven;
        Setup setup;
        uint32_t code;
    } kCases[] = {
        {"gates full", true, [](RealmRecord& r) { r.LastYearThroughput[StructGates] = 990; }, 30},
        {"gates nearly full", true, [](RealmRecord& r) { r.LastYearThroughput[StructGates] = 989; }, 220},
        {"no zones", true, [](RealmRecord& r) { r.ZoneBuildingCount = 0; }, 25},
        {"overbuilt", true,
         [](RealmRecord& r) {
             // 10001 souls against 20000 places of every kind.
             r.TotalSouls = 10001;
             for (uint32_t& c : r.ZoneCapacity) c = 20000;
         },
         55},
        {"no zone charged", true, [](RealmRecord& r) { r.ChargedZoneTiles = 0; }, 110},
        {"no zone charged, charge to spare", true,
         [](RealmRecord& r) {
             r.ChargedZoneTiles = 0;
             r.SiphonTotal = 12;
         },
         115},
        {"six zones uncharged", true, [](RealmRecord& r) { r.ChargedZoneTiles = 4; }, 120},
        {"five zones uncharged", true, [](RealmRecord& r) { r.ChargedZoneTiles = 5; }, 220},
        {"more tiles charged than buildings", true, [](RealmRecord& r) { r.ChargedZoneTiles = 40; }, 220},
        {"bad vibes", true, [](RealmRecord& r) { r.VibesProblems = 11; }, 171},
        {"good vibes", false, [](RealmRecord& r) { r.VibesProblems = 11; }, 170},
        {"balance, many", true, [](RealmRecord& r) { r.BalanceProblems = 21; }, 160},
        {"balance, few", true,
         [](RealmRecord& r) {
             // The same 21 balance problems as the case before, but spread over 200 zones instead
             // of 10, give 165 instead of 160.
             r.ZoneBuildingCount = r.ChargedZoneTiles = 200;
             r.StepAverageSum = 200 * 40;
             r.BalanceProblems = 21;
         },
         165},
        {"diversity", true, [](RealmRecord& r) { r.NeighbourProblems = 21; }, 175},
        {"too diverse", false, [](RealmRecord& r) { r.NeighbourProblems = 21; }, 180},
        {"ports", true, [](RealmRecord& r) { r.PortOverflow = 1; }, 95},
        {"limbos", true,
         [](RealmRecord& r) {
             r.LimboCapacity = 100;
             // 91 waiting for 100 places.
             r.LimboWaiting = 91;
         },
         105},
        // (No souls in these three: a lost soul would also count as a small loss.)
        {"no karma station", true,
         [](RealmRecord& r) {
             r.LostByClass[ClassKStation] = 1;
             r.TotalSouls = 0;
         },
         40},
        {"station unhooked", true,
         [](RealmRecord& r) {
             r.LostByClass[ClassKStation] = 1;
             r.TotalSouls = 0;
             r.UnhookedStation = 1;
         },
         45},
        {"stations full", true,
         [](RealmRecord& r) {
             r.LostByClass[ClassKStation] = 1;
             r.TotalSouls = 0;
             r.StructureCapacity[StructKStations] = 100;
             // 99 of 100 passing through the stations.
             r.LastYearThroughput[StructKStations] = 99;
         },
         50},
        {"imported workers", true, [](RealmRecord& r) { r.Imported = 10001; }, 75},
        {"trained only", true,
         [](RealmRecord& r) {
             r.Homegrown = 1001;
             r.StructureCapacity[StructTraining] = 10;
         },
         90},
        {"mostly imported, no centre", true,
         [](RealmRecord& r) {
             // 49 trained against 51 imported, with no training capacity at all.
             r.Homegrown = 49;
             r.Imported = 51;
         },
         75},
        {"mostly imported, centres full", true,
         [](RealmRecord& r) {
             r.Homegrown = 9;
             r.Imported = 91;
             r.StructureCapacity[StructTraining] = 100;
             // 96 of 100 passing through the centres.
             r.LastYearThroughput[StructTraining] = 96;
         },
         85},
        // More trained than the centres hold (damaged ones count half): full too.
        {"mostly imported, centres overfull", true,
         [](RealmRecord& r) {
             r.Homegrown = 9;
             r.Imported = 91;
             r.StructureCapacity[StructTraining] = 100;
             r.LastYearThroughput[StructTraining] = 150;
         },
         85},
        {"no topia, big workforce", true, [](RealmRecord& r) { r.HousedJobs = 100001; }, 60},
        {"no topia, workforce", true, [](RealmRecord& r) { r.CommutingJobs = 10001; }, 65},
        {"topias overflowing", true,
         [](RealmRecord& r) {
             // 5000 minus 1000 disabled leaves 4000 connected places against 14001 jobs.
             r.StructureCapacity[StructTopias] = 5000;
             r.DisabledCapacity[StructTopias] = 1000;
             r.HousedJobs = 4000;
             r.CommutingJobs = 10001;
         },
         70},
        {"hell roads too short", false, [](RealmRecord& r) { r.StepAverageSum = 10 * 23; }, 140},
        {"hell roads short", false, [](RealmRecord& r) { r.StepAverageSum = 10 * 31; }, 150},
        {"heaven roads a mess", true, [](RealmRecord& r) { r.StepAverageSum = 10 * 97; }, 145},
        {"heaven roads long", true, [](RealmRecord& r) { r.StepAverageSum = 10 * 49; }, 155},
        {"stranded souls", true, [](RealmRecord& r) { r.ZoneLosses = 1; }, 80},
    };
    for (const auto& c : kCases) {
        // Setups change shared globals, so both realms are made healthy again for every case.
        Healthy(HellRealm);
        Healthy(HeavenRealm);
        RealmRecord& r = c.heaven ? HeavenRealm : HellRealm;
        c.setup(r);
        RankProblems();
        EXPECT_EQ(r.ProblemScores[0], c.code) << c.what;
        // A first code of 220 means an empty list. Otherwise the second entry must be 220, which
        // shows the setup triggered exactly one code.
        if (c.code != 220) {
            EXPECT_EQ(r.ProblemScores[1], 220u) << c.what;
        }
        // The realm that was not changed must stay free of problems.
        EXPECT_EQ((c.heaven ? HellRealm : HeavenRealm).ProblemScores[0], 220u) << c.what;
    }
}

TEST_F(RankingTest, OnlyWhileTheAdvisorsProcedureIsInstalled) {
    HeavenRealm.GateCount = 0;
    RankProblems();
    ASSERT_EQ(HeavenRealm.ProblemScores[0], 20u);
    ASSERT_EQ(Labels[0], "GATES! \x14");
    // A lesson's procedure: the lists and the labels stay as they were.
    ProblemRanking.HelpersProcInstalled = 0;
    HeavenRealm.GateCount = 2;
    Labels.assign(ProblemListSize, "unset");
    RankProblems();
    EXPECT_EQ(HeavenRealm.ProblemScores[0], 20u);
    EXPECT_EQ(HeavenProblemColumn[0], 20u);
    EXPECT_EQ(Labels, std::vector<std::string>(5, "unset"));
}

TEST_F(RankingTest, LeavesTheCurrentPlaneAlone) {
    // Ranking from each of the three planes leaves CurPlane at the one selected.
    for (int plane : {PlaneHell, PlaneKarma, PlaneHeaven}) {
        SelectPlane(&harness.view, plane);
        RankProblems();
        EXPECT_EQ(CurPlane, plane);
    }
}

}  // namespace
