// The ranking on a running world: the growing world of the harness (gates,
// zones of every kind, a Topia, a Training Center, karma stations, a siphon)
// runs its years with every real pass, the ranking hooked in where the year
// end calls it; the figures it reads agree with what the passes kept, and
// the lists it writes are the realms' own.
#include <gtest/gtest.h>

#include <set>

#include "advisors/problems/problem_ranking.h"
#include "sim/seams/seams.h"
#include "sim/year/scheduler.h"
#include "tests/sim/harness/sim_harness.h"

namespace {

int Rankings = 0;

void CountedRanking() {
    ++Rankings;
    RankProblems();
}

bool KnownCode(uint32_t code) { return code == 171 || (code % 5 == 0 && code >= 5 && code <= 220); }

TEST(RankingWorld, TheYearEndRanksARunningWorld) {
    SimHarness harness;
    HarnessStart(harness);
    HarnessBuildGrowingWorld(harness);
    harness.keepRecords = false;
    ProblemRankingReset();
    ProblemRanking.HelpersProcInstalled = 1;
    Rankings = 0;
    SimWindows.rankProblems = CountedRanking;
    const std::set<uint32_t> settledOnly = {35, 55, 80, 100, 125, 210, 215};
    for (int year = 0; year < 3; ++year) {
        const uint32_t ranked = GameYear;   // the year end ranks before the year moves on
        ASSERT_TRUE(HarnessRunYear(1)) << "year " << year;
        ASSERT_EQ(Rankings, year + 1);
        for (const RealmRecord* r : {&HellRealm, &HeavenRealm}) {
            SCOPED_TRACE(r == &HellRealm ? "Hell" : "Heaven");
            for (int i = 0; i < static_cast<int>(ProblemListSize); ++i) {
                const uint32_t code = r->ProblemScores[i];
                EXPECT_TRUE(KnownCode(code)) << code;
                if (i > 0 && code != ProblemNone) {
                    EXPECT_LT(r->ProblemScores[i - 1], code);
                }
                if (ranked <= 1) {
                    EXPECT_EQ(settledOnly.count(code), 0u) << code << " in year " << ranked;
                }
            }
            // The figures as the passes left them.
            uint64_t staff = 0;
            for (uint32_t s : r->StaffByGroup) staff += s;
            EXPECT_GT(staff, 0u);
            // Every job the year needed is filled, by trained or imported
            // workers; the staff of the structures are among those jobs.
            const uint32_t needed = RealmFigure(*r, FigWorkforceNeeded);
            EXPECT_EQ(needed, uint64_t(RealmFigure(*r, FigTrainedWorkforce)) + RealmFigure(*r, FigImportedWorkforce));
            EXPECT_GE(needed, staff);
            EXPECT_GT(RealmFigure(*r, FigGateCount), 0u);
            EXPECT_GT(RealmFigure(*r, FigZoneCount), 0u);
            EXPECT_GT(RealmFigure(*r, FigClassCapacity, StructTopias), 0u);
            EXPECT_LE(RealmFigure(*r, FigClassConnectedCapacity, StructTopias),
                      RealmFigure(*r, FigClassCapacity, StructTopias));
            EXPECT_LE(RealmFigure(*r, FigLimboLoad), RealmFigure(*r, FigLimboCapacity));
        }
        // The columns hold each realm's codes in the realm's order.
        uint32_t h = 0, l = 0;
        for (int row = 0; row < static_cast<int>(ProblemListSize); ++row) {
            if (HeavenProblemColumn[row] != ProblemNone) {
                EXPECT_EQ(HeavenProblemColumn[row], HeavenRealm.ProblemScores[h++]);
            }
            if (HellProblemColumn[row] != ProblemNone) {
                EXPECT_EQ(HellProblemColumn[row], HellRealm.ProblemScores[l++]);
            }
        }
    }
    // The third year end finds the settled world's problems (losses among them).
    EXPECT_NE(HellRealm.ProblemScores[0], ProblemNone);
    EXPECT_EQ(harness.failedYearEnds, 0);
    ProblemRankingReset();
    HarnessStop();
}

}  // namespace
