#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/money.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"
#include "sim/souls/judgement.h"
#include "sim/world/realm.h"
#include "sim/world/world_scalars.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/sim/harness/sim_harness.h"

namespace {

// Steps at speed 1 until the phase is reached; false when it never is.
bool StepUntilPhase(int phase) {
    for (int i = 0; i < 1000; ++i) {
        if (SimPhaseVar == phase) return true;
        HarnessStep(1);
    }
    return false;
}

class Scheduler : public ::testing::Test {
protected:
    void SetUp() override { HarnessStart(h); }
    void TearDown() override { HarnessStop(); }

    // Calls SimStep every millisecond until the year ends; the phase moves
    // are recorded with their times.
    void RunYearByMilliseconds(int speed) {
        uint32_t year = GameYear;
        for (int i = 0; i < 20000 && GameYear == year; ++i) {
            HarnessStep(speed);
            HlAdvance(1);
        }
        ASSERT_NE(GameYear, year) << "the year did not end";
    }

    SimHarness h;
};

TEST_F(Scheduler, PhasesRunInTheirChain) {
    ASSERT_TRUE(HarnessRunYear(1));   // a new world starts at phase 30
    const std::vector<int> firstYear = {10, 15, 100, 90, 40, 50, 60, 70, 80, 0};
    EXPECT_EQ(h.phaseMoves, firstYear);
    h.phaseMoves.clear();
    h.calls.clear();
    ASSERT_TRUE(HarnessRunYear(1));
    const std::vector<int> year = {20, 30, 10, 15, 100, 90, 40, 50, 60, 70, 80, 0};
    EXPECT_EQ(h.phaseMoves, year);
    const std::vector<std::string> calls = {
        "20 planetTotals", "30 planetDeaths", "30 gates Heaven", "30 gates Hell", "10 planetMigration",
        "15 planetGrowth", "100 outflow Heaven", "90 outflow Hell", "40 road Heaven", "50 road Hell",
        "70 realm Heaven", "80 realm Hell", "80 siphons Hell", "80 siphons Heaven"};
    EXPECT_EQ(h.calls, calls);
    EXPECT_EQ(GameYear, 2u);
}

// A sliced pass keeps its phase until it reports completion.
TEST_F(Scheduler, SlicedPassesHoldTheirPhase) {
    h.roadSlices = 4;
    h.realmSlices = 3;
    ASSERT_TRUE(HarnessRunYear(1));
    int heavenRoad = 0, hellRoad = 0, hellRealm = 0;
    for (const std::string& c : h.calls) {
        heavenRoad += c == "40 road Heaven";
        hellRoad += c == "50 road Hell";
        hellRealm += c == "80 realm Hell";
    }
    EXPECT_EQ(heavenRoad, 4);
    EXPECT_EQ(hellRoad, 4);
    EXPECT_EQ(hellRealm, 3);
}

// The earliest start of each phase after the previous year's end: phase k of
// the chain waits k steps of (speed x 5 - 5) x 80 ms; phase 90 has no gate.
TEST_F(Scheduler, PhasesStartAtTheirGates) {
    for (int speed = 1; speed <= 3; ++speed) {
        SCOPED_TRACE(testing::Message() << "speed " << speed);
        HarnessStart(h);
        ASSERT_TRUE(HarnessRunYear(speed));
        const uint32_t end = YearEndTime;
        ASSERT_EQ(HlTime(), end);
        h.phaseMoves.clear();
        h.phaseMoveTimes.clear();
        RunYearByMilliseconds(speed);
        const uint32_t step = (speed * 5 - 5) * 80;
        // The phase each move leaves, with its gate.
        const struct {
            int phase;
            uint32_t gate;
        } chain[] = {{0, 0}, {20, 1}, {30, 2}, {10, 3}, {15, 4}, {100, 5},
                     {90, 0}, {40, 6}, {50, 7}, {60, 8}, {70, 9}, {80, 10}};
        ASSERT_EQ(h.phaseMoveTimes.size(), 12u);
        for (int i = 0; i < 12; ++i) {
            uint32_t expected;
            if (speed == 1) {
                expected = end + i;   // one phase per call, a call per millisecond
            } else if (chain[i].phase == 90) {
                expected = end + 5 * step + 1;   // right after Heaven's outflow
            } else {
                expected = end + chain[i].gate * step;
            }
            EXPECT_EQ(h.phaseMoveTimes[i] - end, expected - end) << "phase " << chain[i].phase;
        }
        EXPECT_EQ(YearEndTime - end, speed == 1 ? 11u : 10 * step);
    }
}

TEST_F(Scheduler, SpeedTwoCannotStartPhaseSixtyBefore3200Ms) {
    ASSERT_TRUE(HarnessRunYear(2));
    const uint32_t end = YearEndTime;
    for (int i = 0; i < 1000 && SimPhaseVar != 60; ++i) {
        HarnessStep(2);
        HlAdvance(100);
    }
    ASSERT_EQ(SimPhaseVar, 60);
    HlSetTime(end + 3199);
    for (int i = 0; i < 5; ++i) HarnessStep(2);
    EXPECT_EQ(SimPhaseVar, 60);
    HlSetTime(end + 3200);
    HarnessStep(2);
    EXPECT_EQ(SimPhaseVar, 70);
}

int TrainDispatches, GateTicks, DoomSteps, EmberSteps, Traces, Shuffles, PanelDraws, BarDraws, Spreads;
void CountTrain() { ++TrainDispatches; }
void CountGate() { ++GateTicks; }
void CountDoom() { ++DoomSteps; }
void CountEmbers() { ++EmberSteps; }
void CountTrace() { ++Traces; }
void CountShuffle() { ++Shuffles; }
void CountPanel(Window*) { ++PanelDraws; }
void CountBars() { ++BarDraws; }
int CountSpread() {
    ++Spreads;
    ++HellRealm.SpreadSteps;
    return 1;
}

class SchedulerTimers : public Scheduler {
protected:
    void SetUp() override {
        Scheduler::SetUp();
        TrainDispatches = GateTicks = DoomSteps = EmberSteps = Traces = Shuffles = PanelDraws = BarDraws = Spreads = 0;
        SimPasses.dispatchTrain = CountTrain;
        SimPasses.gateAnimationTick = CountGate;
        SimPasses.doomSweepStep = CountDoom;
        SimPasses.spreadEmbers = CountEmbers;
        SimPasses.traceAllNetworks = CountTrace;
        SimPasses.shuffleDirections = CountShuffle;
        SimPasses.spreadStep = CountSpread;
        SimWindows.drawStatusPanel = CountPanel;
        SimWindows.drawSinWeightBars = CountBars;
    }
    // Calls SimStep `calls` times, the clock moving `ms` after each.
    void Drive(int speed, int calls, uint32_t ms) {
        for (int i = 0; i < calls; ++i) {
            HarnessStep(speed);
            HlAdvance(ms);
        }
    }
};

// Speed 0 holds the year, the gates and trains and the doom; the track
// rebuild, the keep-alive, the Freeze pacing and the status panel go on.
TEST_F(SchedulerTimers, SpeedZeroHoldsThePhases) {
    DoomSweeps[0].plane = PlaneHeaven;
    HellRealm.SpreadTarget = 5;
    HellRealm.SpreadSteps = 1;
    HlSetTime(10000);
    TrackDirty = 1;
    StatusPanelDirty = 1;
    Drive(0, 60, 250);
    EXPECT_EQ(SimPhaseVar, 30);
    EXPECT_TRUE(h.calls.empty());
    EXPECT_EQ(GameYear, 0u);
    EXPECT_EQ(TrainDispatches, 0);
    EXPECT_EQ(GateTicks, 0);
    EXPECT_EQ(DoomSteps, 0);
    EXPECT_EQ(Traces, 1);
    EXPECT_EQ(Shuffles, 1);
    EXPECT_EQ(TrackDirty, 0);
    EXPECT_EQ(h.keepAliveReads, 12);   // at more than 1000 ms apart: every 1250 ms
    EXPECT_GT(Spreads, 0);
    EXPECT_EQ(PanelDraws, 1);
    EXPECT_EQ(BarDraws, 1);
    EXPECT_EQ(GameModified, 1);   // the spread steps set it
}

// While ModalBusy is set no phase advances, nothing spreads or thaws, and
// the flock timers restart instead of firing.
TEST_F(SchedulerTimers, ModalBusyHoldsThePhasesAndTheBadThings) {
    DoomSweeps[0].plane = PlaneHeaven;
    HellRealm.SpreadTarget = 5;
    HellRealm.SpreadSteps = 1;
    ActiveBadThings = BadBirds;
    HeavenRealm.FlockSeen = 0;
    QuietYears = 9;
    HlSetTime(10000);
    ModalBusy = 1;
    Drive(2, 100, 250);
    EXPECT_EQ(SimPhaseVar, 30);
    EXPECT_TRUE(h.calls.empty());
    EXPECT_EQ(TrainDispatches, 0);
    EXPECT_EQ(DoomSteps, 0);
    EXPECT_EQ(Spreads, 0);
    EXPECT_EQ(QuietYears, 9u);
    EXPECT_EQ(ActiveBadThings, BadBirds);
    EXPECT_TRUE(h.boxes.empty());
    EXPECT_GT(h.keepAliveReads, 0);
    // Once free, the Birds' check comes a full 5000 ms later, not at once.
    ModalBusy = 0;
    Drive(2, 19, 250);
    EXPECT_EQ(ActiveBadThings & BadBirds, BadBirds);
    Drive(2, 2, 250);
    EXPECT_EQ(ActiveBadThings & BadBirds, 0);
    ASSERT_EQ(h.boxes.size(), 1u);
    EXPECT_EQ(h.boxes[0], "Coo coo ka chu...");
    EXPECT_GT(DoomSteps, 0);
    EXPECT_GT(TrainDispatches, 0);
}

TEST_F(SchedulerTimers, GatesOnlyAnimateAfterPhaseThirty) {
    HlSetTime(10000);
    SimPhaseVar = 30;
    h.deathsSlices = 1000;   // phase 30 stays
    Drive(2, 20, 100);       // 2000 ms: a tick every 500+ ms
    EXPECT_EQ(GateTicks, 0);
    EXPECT_GE(TrainDispatches, 3);
    EXPECT_LE(TrainDispatches, 4);
    SimPhaseVar = 40;
    h.roadSlices = 1000;
    int trains = TrainDispatches;
    Drive(2, 11, 100);
    EXPECT_EQ(TrainDispatches - trains, 2);
    EXPECT_EQ(GateTicks, 4);   // Hell and Heaven at each tick
}

TEST_F(SchedulerTimers, DoomSweepsEvery240Ms) {
    HlSetTime(10000);
    h.deathsSlices = 1000000;
    Drive(2, 10, 100);
    EXPECT_EQ(DoomSteps, 0);
    DoomSweeps[0].plane = PlaneHell;
    Drive(2, 100, 10);   // 1000 ms
    EXPECT_GE(DoomSteps, 3);
    EXPECT_LE(DoomSteps, 5);
    EXPECT_EQ(EmberSteps, DoomSteps);
}

TEST_F(SchedulerTimers, FreezeSpreadsUpToItsTargetThenThaws) {
    HellRealm.SpreadTarget = 4;
    HellRealm.SpreadSteps = 1;
    HellRealm.YearsHeld = 2;
    QuietYears = 5;
    HlSetTime(10000);
    Drive(0, 200, 100);   // 20 s: steps come 500..2500 ms apart
    EXPECT_EQ(Spreads, 3);
    EXPECT_EQ(HellRealm.SpreadSteps, 4);
    EXPECT_EQ(HellRealm.SpreadTarget, 0);
    EXPECT_EQ(QuietYears, 0u);
    // Held while the years run; the year end counts them down.
    static int thawLeft;
    thawLeft = 3;
    SimPasses.thawStep = [] { return thawLeft > 0 ? thawLeft-- : 0; };
    Drive(0, 100, 100);
    EXPECT_EQ(thawLeft, 3);
    HellRealm.YearsHeld = 0;
    const uint8_t disco = 1u << 7;   // another Bad Thing, which stays
    ActiveBadThings = BadFreeze | disco;
    Drive(0, 200, 100);
    EXPECT_EQ(thawLeft, 0);
    EXPECT_EQ(HellRealm.SpreadSteps, 0);
    EXPECT_EQ(ActiveBadThings, disco);
    ASSERT_EQ(h.boxes.size(), 1u);
    EXPECT_EQ(h.boxes[0], "A Warm Fuzzy For You...");
}

TEST_F(SchedulerTimers, AThawThatFindsNothingShowsNoMessage) {
    HeavenRealm.SpreadSteps = 6;
    ActiveBadThings = BadBlues;
    SimPasses.thawStep = [] { return 0; };
    HlSetTime(10000);
    Drive(0, 30, 100);
    EXPECT_EQ(ActiveBadThings, 0);
    EXPECT_EQ(HeavenRealm.SpreadSteps, 0);
    EXPECT_TRUE(h.boxes.empty());
}

TEST_F(SchedulerTimers, BatsLeaveWhenNoneWasSeen) {
    HlSetTime(10000);
    HarnessStep(0);   // no Bats: the timer follows the clock
    ActiveBadThings = BadBats;
    HellRealm.FlockSeen = 2;
    QuietYears = 4;
    Drive(0, 50, 100);
    EXPECT_EQ(QuietYears, 4u);
    Drive(0, 1, 100);   // 5000 ms after the last follow
    EXPECT_EQ(QuietYears, 0u);
    EXPECT_EQ(HellRealm.FlockSeen, 0);
    EXPECT_EQ(ActiveBadThings, BadBats);
    Drive(0, 50, 100);
    EXPECT_EQ(ActiveBadThings, 0);
    ASSERT_EQ(h.boxes.size(), 1u);
    EXPECT_EQ(h.boxes[0], "It's over, bat-chum...");
}

// Phase 30 earns the gate souls and charges the garnished ones; phase 50
// charges the lost souls twice over; each realm keeps its own figures.
TEST_F(Scheduler, TreasuryFlowsInPhasesThirtyAndFifty) {
    h.gateSouls = 1000;   // per realm
    h.garnished = 300;
    h.lostSouls = 50;     // per realm
    const int64_t start = MoneyToInt64(Pennies);
    // Phase 30 with the rate of a new world, 26.
    ASSERT_TRUE(StepUntilPhase(10));
    EXPECT_EQ(MoneyToInt64(Pennies) - start, 203 - 30);   // 2000 x 26 / 256, 300 x 26 / 256
    EXPECT_EQ(YearIncome, 203u);
    EXPECT_EQ(YearSpending, 30u);
    EXPECT_EQ(HeavenRealm.SoulIncome, 102u);              // 1000 x 26 / 256 = 101.6
    EXPECT_EQ(HellRealm.SoulIncome, 102u);
    ASSERT_TRUE(StepUntilPhase(60));
    EXPECT_EQ(MoneyToInt64(Pennies) - start, 203 - 30 - 2 * 10);   // 100 x 26 / 256 = 10.2
    EXPECT_EQ(YearSpending, 50u);
    EXPECT_EQ(LostSoulsShown, 100u);
    EXPECT_EQ(HellRealm.LostPenalty, 10u);                // 2 x (50 x 26 / 256 = 5.1)
    ASSERT_TRUE(HarnessRunYear(1));
    ASSERT_EQ(h.yearEnds.size(), 1u);
    EXPECT_EQ(h.yearEnds[0].income, 203u);
    EXPECT_EQ(h.yearEnds[0].spending, 50u);
    EXPECT_EQ(YearIncome, 0u);
    EXPECT_EQ(YearSpending, 0u);
    // Phase 15 of the next year clears the counts the income came from.
    ASSERT_TRUE(StepUntilPhase(100));
    EXPECT_EQ(GateIncomeSouls, 0u);
    EXPECT_EQ(HeavenRealm.IncomeCount, 0u);
    EXPECT_EQ(HellRealm.LostSouls, 0u);
    EXPECT_EQ(LostSoulsYear, 0u);
    EXPECT_EQ(LostSoulsShown, 100u);
}

TEST_F(Scheduler, GarnishedSoulsClearInPhaseTwenty) {
    ASSERT_TRUE(HarnessRunYear(1));
    GarnishedSouls = 77;
    HarnessStep(1);   // 0 -> 20
    HarnessStep(1);   // 20
    EXPECT_EQ(SimPhaseVar, 30);
    EXPECT_EQ(GarnishedSouls, 0u);
}

// The harness's check at every year end: the change in Pennies is the
// year's income minus its spending, and every bucket set adds up.
TEST_F(Scheduler, YearsBalanceTheirAccounts) {
    h.gateSouls = 123457;
    h.garnished = 999;
    h.lostSouls = 4321;
    h.wages = 2500;
    h.dead = {{12, 7, 0, 40, 30}, {3, 30, 5, 9, 11}, {63, 0, 10, 1, 200}, {20, 20, 15, 1000, 3}};
    for (int k = 0; k < 7; ++k) PlanetSectors[12][7].balance[k] = static_cast<int8_t>(k * 20 - 60);
    SimPasses.zoneScorePass = [] {
        EfficiencySum += 100;
        EfficiencyCount += 1;
    };
    for (int year = 0; year < 30; ++year) {
        if (year == 10) h.roadSlices = 3;
        ASSERT_TRUE(HarnessRunYear(1 + year % 3));
    }
    ASSERT_EQ(h.yearEnds.size(), 30u);
    EXPECT_EQ(h.failedYearEnds, 0);
    for (const HarnessYearEnd& e : h.yearEnds) {
        SCOPED_TRACE(testing::Message() << "year " << e.year);
        EXPECT_EQ(e.penniesAfter - e.penniesBefore, static_cast<int64_t>(e.income) - e.spending);
        EXPECT_TRUE(e.bucketsConsistent) << e.inconsistency;
        EXPECT_GT(e.income, 0u);
        EXPECT_GT(e.spending, 5000u);
    }
    // The judged souls arrived and were drawn down, all bucket sets adding up.
    uint32_t placed = 0;
    for (const RealmRecord* r : {&HellRealm, &HeavenRealm}) {
        for (const auto& byKind : r->SoulsPlaced) {
            for (const SoulBucket& set : byKind) placed += set.total;
        }
    }
    EXPECT_GT(placed, 0u);
    EXPECT_GE(SoulRate, 13u);
    EXPECT_LE(SoulRate, 2560u);
    EXPECT_NE(SoulRate, 26u);   // the souls in the Vantrel raised it
}

// The stand-in deaths pass judges its dead in phase 30: they are booked in
// the destination tables, which phase 20 of the next year clears.
TEST_F(Scheduler, DeathsPassJudgesTheDeadIntoTheDestinationTables) {
    h.dead = {{5, 5, 3, 10, 4}};   // OCRA SUMA ZUR: all to Heaven, class 6
    h.settleArrivals = false;
    ASSERT_TRUE(StepUntilPhase(10));
    EXPECT_EQ(HeavenRealm.DestinationTable[6][0], 40u);
    EXPECT_EQ(HeavenRealm.DestinationTable[6][1 + 3], 40u);
    EXPECT_EQ(ZurSoulsByGroup[3], 40u);
    uint32_t onTheirWay = 0;
    for (const auto& byKind : HeavenRealm.SoulsOnTheirWay) onTheirWay += byKind[3].total;
    EXPECT_EQ(onTheirWay, 7u * 40u);
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(HeavenRealm.DestinationTable[6][0], 40u);
    HarnessStep(1);
    HarnessStep(1);   // phase 20 done
    EXPECT_EQ(HeavenRealm.DestinationTable[6][0], 0u);
    EXPECT_EQ(HeavenRealm.DestinationTable[6][4], 0u);
}

TEST_F(Scheduler, DoomStartsOncePastFiftyYearsOfDebt) {
    Pennies = {-1, 5};
    for (int year = 1; year <= 50; ++year) ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(YearsInDebt, 50);
    EXPECT_EQ(h.startDoomCalls, 0);
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(YearsInDebt, 51);
    EXPECT_EQ(h.startDoomCalls, 1);
    for (int year = 0; year < 90; ++year) ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(h.startDoomCalls, 1);   // never a second sweep while one runs
    EXPECT_EQ(YearsInDebt, 127);      // the count holds at the top of its byte
}

TEST_F(Scheduler, OneSolventYearEndsTheDebtCount) {
    Pennies = {-1, 5};
    for (int year = 0; year < 30; ++year) ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(YearsInDebt, 30);
    Pennies = {0, 0};
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(YearsInDebt, 0);
    Pennies = {-1, 1};
    for (int year = 0; year < 50; ++year) ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(h.startDoomCalls, 0);
}

TEST_F(Scheduler, PhasesOutsideTheChainResumeAtSeventy) {
    for (int phase : {120, 25, 101, 255}) {
        h.calls.clear();
        SimPhaseVar = static_cast<uint8_t>(phase);
        HarnessStep(1);
        ASSERT_FALSE(h.calls.empty()) << phase;
        EXPECT_EQ(h.calls[0], "70 realm Heaven") << phase;
        EXPECT_EQ(SimPhaseVar, 80) << phase;
    }
}

TEST_F(Scheduler, TheYearOf666AndTheEmptyPlanet) {
    GameYear = 666;
    WorldPopulation = {0, 1000};
    ASSERT_TRUE(HarnessRunYear(1));   // phase 50 plays it (the year starts at 30)
    EXPECT_EQ(h.sounds, std::vector<uint32_t>{65576});
    EXPECT_TRUE(h.announcements.empty());
    // A planet with no one left is announced once, from year 11.
    HarnessStart(h);
    GameYear = 9;
    ASSERT_TRUE(HarnessRunYear(1));
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_TRUE(h.announcements.empty());
    ASSERT_TRUE(HarnessRunYear(1));
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(h.announcements, std::vector<int>{EvtNoEmbos});
    EXPECT_NE(MilestoneFlags & MilestoneNoEmbos, 0u);
}

TEST_F(Scheduler, WorldPopulationMovesToLastYearInPhaseTwenty) {
    ASSERT_TRUE(HarnessRunYear(1));
    WorldPopulation = {1, 42};
    DeathsThisYear = 900;
    HarnessStep(1);
    HarnessStep(1);
    EXPECT_EQ(WorldPopulationLastYear.high, 1);
    EXPECT_EQ(WorldPopulationLastYear.low, 42u);
    EXPECT_EQ(WorldPopulation.high, 0);
    EXPECT_EQ(WorldPopulation.low, 0u);
    ASSERT_TRUE(StepUntilPhase(100));
    EXPECT_EQ(DeathsLastYear, 900u);
    EXPECT_EQ(DeathsThisYear, 0u);
}

TEST_F(Scheduler, TwilightWhenBothRealmsIdleWithoutJobs) {
    HellRealm.Idle = 100001;
    HeavenRealm.Idle = 100001;
    HellRealm.CommutingJobs = 9999;
    HeavenRealm.HousedJobs = 5000;
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(h.announcements, std::vector<int>{EvtTwilight});
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(h.announcements.size(), 1u);   // once a game
    HarnessStart(h);
    HellRealm.Idle = HeavenRealm.Idle = 200000;
    HeavenRealm.CommutingJobs = 10000;   // Heaven has work
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_TRUE(h.announcements.empty());
}

TEST_F(Scheduler, TheSoulRateFollowsTheSoulsInPhaseSixty) {
    HeavenRealm.TotalSouls = 3000000;
    HellRealm.DomeSouls = {0, 2000000};
    EfficiencySum = 0;
    EfficiencyCount = 3;   // an average of 0: the lower curve
    BadThingsOption = 1;
    ASSERT_TRUE(StepUntilPhase(70));
    EXPECT_EQ(TotalSoulsAll.low, 5000000u);
    EXPECT_EQ(SoulRate, 384u);
    EXPECT_EQ(EfficiencySum, 0u);
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(EfficiencyCount, 0u);   // cleared at the year end
}

TEST_F(Scheduler, TheSoulRateStaysWithinItsLimits) {
    EfficiencyCount = 1;
    HeavenRealm.TotalSouls = 1000000;
    SoulRateTable[0] = {0, 4, 4};
    SoulRateTable[1] = {5000000, 8, 8};   // 5 at a million souls
    ASSERT_TRUE(StepUntilPhase(70));
    EXPECT_EQ(SoulRate, 13u);
    ASSERT_TRUE(HarnessRunYear(1));
    EfficiencyCount = 1;
    HeavenRealm.TotalSouls = 4000000;
    SoulRateTable[1] = {5000000, 9000, 9000};   // 7205 at four million
    ASSERT_TRUE(StepUntilPhase(70));
    EXPECT_EQ(SoulRate, 2560u);
}

TEST_F(Scheduler, ScenarioCommandsRunOnlyWhileAScriptRuns) {
    static int commands;
    static bool running;
    commands = 0;
    running = false;
    SimPasses.scenarioScriptRunning = [] { return running; };
    SimPasses.runScenarioCommand = [] { ++commands; };
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(commands, 0);
    running = true;
    ASSERT_TRUE(HarnessRunYear(1));
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(commands, 2);
}

// The advisors rank at the year's end on the year's books: the income and
// the spending the graphs took are still there when the ranking runs (so
// a year that spent more than it earned can be told), and the next year
// starts with empty books.
struct BooksAtRanking {
    int calls = 0;
    uint32_t income = 0, spending = 0;
};
BooksAtRanking Ranked;

TEST_F(Scheduler, TheYearEndRanksOnTheYearsBooksThenClearsThem) {
    h.gateSouls = 123457;
    h.wages = 2500;
    Ranked = BooksAtRanking{};
    SimWindows.rankProblems = [] {
        ++Ranked.calls;
        Ranked.income = YearIncome, Ranked.spending = YearSpending;
    };
    ASSERT_TRUE(HarnessRunYear(1));
    ASSERT_TRUE(HarnessRunYear(1));
    ASSERT_EQ(h.yearEnds.size(), 2u);
    EXPECT_EQ(Ranked.calls, 2);
    const HarnessYearEnd& last = h.yearEnds.back();
    EXPECT_GT(last.spending, 0u);
    EXPECT_EQ(Ranked.income, last.income);
    EXPECT_EQ(Ranked.spending, last.spending);
    EXPECT_EQ(YearIncome, 0u);
    EXPECT_EQ(YearSpending, 0u);
}

TEST_F(Scheduler, TheCallersPlaneIsSelectedAgain) {
    SelectPlane(&h.view, PlaneKarma);
    for (int i = 0; i < 40; ++i) {
        HarnessStep(1);
        ASSERT_EQ(h.view.plane, PlaneKarma);
        ASSERT_EQ(CurPlane, PlaneKarma);
    }
}

TEST_F(Scheduler, EveryStepMarksTheGameModified) {
    GameModified = 0;
    HarnessStep(0);
    EXPECT_EQ(GameModified, 0);
    HarnessStep(1);
    EXPECT_EQ(GameModified, 1);
}

TEST_F(Scheduler, YearsRunTheSameAfterTheClockWraps) {
    HlSetTime(0xFFFFFFFFu - 1500);
    YearEndTime = HlTime();
    ASSERT_TRUE(HarnessRunYear(3));
    ASSERT_TRUE(HarnessRunYear(3));
    EXPECT_LT(HlTime(), 0xFFFFFFFFu - 1500);   // wrapped past 0
    EXPECT_EQ(GameYear, 2u);
}

}  // namespace
