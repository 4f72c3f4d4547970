// The yearly realm pass: jobs, housing, the workforce and its wages, road
// upkeep and fate locks, the banks' loans, training, the slice boundary;
// the idle workers' attacks, the overall rating and the milestones.
#include <gtest/gtest.h>

#include "host/headless.h"
#include "sim/numbers/money.h"
#include "sim/planet/planet_sector.h"
#include "sim/souls/judgement.h"
#include "sim/world/game_tables.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_scalars.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "tests/sim/growth_fixture.h"

namespace {

// Each test starts with a Heaven growth world whose message boxes, sounds, announcements and
// scripted answers go to record_. The treasury is set to 1,000,000 pennies so that Spent can
// measure a pass's cost.
class RealmPass : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGrowthWorld(PlaneHeaven, &record_);
        Pennies = {0, 1000000};
    }
    void TearDown() override { SimSeamsReset(); }
    // The whole pass in one go (the virtual clock stands still).
    void RunPass() { ASSERT_TRUE(YearlyRealmPass(nullptr, nullptr)); }
    // The pennies a test has spent since SetUp; for example, a pass that pays 41 in wages gives
    // 41.
    int64_t Spent() const { return 1000000 - MoneyToInt64(Pennies); }
    // A Bank with its loan in 32-bit tile field 1, the years as a signed byte at offset 5 (so -2
    // is stored as 254), and the rate byte at offset 6.
    void PlaceBank(int x, int y, uint32_t loan, int years, int rate) {
        HarnessPlaceStructure(x, y, GenusBank, 0, 1);
        TileRecord* t = TileAt(x, y);
        TileWrite32(t, 1, loan);
        t->bytes[5] = uint8_t(int8_t(years));
        t->bytes[6] = uint8_t(rate);
    }
    // What the pass reported: message boxes, sounds, announcements, and the answers to give to
    // boxes.
    GrowthRecord record_;
};

TEST_F(RealmPass, WagesPayTheHousedAndTheUnhousedAtTheirRates) {
    // Together with the siphon's 240 this makes 2,740 jobs. The 2,000 homegrown fill 2,000 of
    // them, and the other 740 are imported.
    HarnessPlaceGate(20, 20, 0);       // 2,500 staff
    HarnessPlaceSiphon(40, 40);        // 240 staff
    CurRealm->Homegrown = 2000;
    RunPass();
    RealmRecord& r = *CurRealm;
    EXPECT_EQ(r.StaffByGroup[StaffGates], 2500u);
    EXPECT_EQ(r.StaffByGroup[StaffSiphons], 240u);
    EXPECT_EQ(r.Homegrown, 2000u);
    EXPECT_EQ(r.Imported, 740u);
    EXPECT_EQ(r.Idle, 0u);
    EXPECT_EQ(r.HousedJobs, 0u);
    EXPECT_EQ(r.CommutingJobs, 2740u);
    // Unhoused: 2,000 x (1 + 2) / 255 = 23.5 -> 24; 740 x (4 + 2) / 255 = 17.4 -> 17.
    EXPECT_EQ(r.Wages, 41u);
    EXPECT_EQ(Spent(), 41);
    EXPECT_EQ(YearSpending, 41u);

    // A Topia houses them all: the housed rates (0 + 1, 0 + 4) apply.
    HarnessPlaceStructure(60, 60, GenusTopia, 0, 4);
    // The same 2,000 homegrown and no imported workers, so the pass settles the workforce as it
    // did the first time.
    r.Homegrown = 2000;
    r.Imported = 0;
    RunPass();
    EXPECT_EQ(r.HousedJobs, 2740u);
    EXPECT_EQ(r.CommutingJobs, 0u);
    EXPECT_EQ(r.StructureCapacity[StructTopias], 22222u);
    EXPECT_EQ(r.LastYearThroughput[StructTopias], 2740u);
    // 2,000 x 1 / 255 = 7.8 rounds to 8, and 740 x 4 / 255 = 11.6 rounds to 12.
    EXPECT_EQ(r.Wages, 8u + 12u);
    // Tile field 1 of a Topia holds the number of residents housed there.
    EXPECT_EQ(TileRead32(TileAt(60, 60), 1), 2740u);   // the one Topia's residents
}

TEST_F(RealmPass, AFrozenTopiaHousesNobody) {
    HarnessPlaceGate(20, 20, 0);
    HarnessPlaceStructure(60, 60, GenusTopia, 0, 4);
    FreezeFootprint(60, 60, 4);
    CurRealm->Homegrown = 2500;
    RunPass();
    EXPECT_EQ(CurRealm->HousedJobs, 0u);
    // A frozen Topia's capacity is counted as disabled, and the workers pay the unhoused rate.
    EXPECT_EQ(CurRealm->DisabledCapacity[StructTopias], 22222u);
    EXPECT_EQ(CurRealm->Wages, 29u);   // 2,500 x 3 / 255
}

TEST_F(RealmPass, TheWorkforceSettlesOnTheJobs) {
    struct Case {
        uint32_t homegrown, idle, trained;
        uint32_t wantHomegrown, wantImported, wantIdle;
    };
    // 1,100 jobs: a Training Center (100) and a Limbo of row 1 (1,000).
    const Case cases[] = {
        {0, 0, 200, 200, 900, 0},         // trainees fill jobs, the rest imported
        {2000, 0, 200, 1100, 0, 1100},    // surplus becomes idle
        {500, 300, 0, 800, 300, 0},       // the idle go to work first
        {1000, 200, 0, 1100, 0, 100},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh world so that no counters carry over.
        ResetGrowthWorld(PlaneHeaven, &record_);
        HarnessPlaceStructure(30, 30, GenusTraining, 0, 3);
        TileRecord* t = TileAt(30, 30);
        t->bytes[TrainingEmpFactor] = 100;
        TileWrite32(t, TrainingThisYear, c.trained);
        HarnessPlaceLimbo(50, 50, 1);
        CurRealm->Homegrown = c.homegrown;
        CurRealm->Idle = c.idle;
        RunPass();
        EXPECT_EQ(CurRealm->Homegrown, c.wantHomegrown) << c.homegrown << " " << c.idle << " " << c.trained;
        EXPECT_EQ(CurRealm->Imported, c.wantImported) << c.homegrown << " " << c.idle << " " << c.trained;
        EXPECT_EQ(CurRealm->Idle, c.wantIdle) << c.homegrown << " " << c.idle << " " << c.trained;
        // The pass rolls the training counters over: this year's count moves to last year and is
        // added to the total, and this year's is cleared.
        EXPECT_EQ(TileRead32(t, TrainingThisYear), 0u);
        EXPECT_EQ(TileRead32(t, TrainingLastYear), c.trained);
        EXPECT_EQ(TileRead32(t, TrainingTotal), c.trained);
    }
}

TEST_F(RealmPass, TrainingPointsRaiseTheWorkforceQuality) {
    HarnessPlaceStructure(30, 30, GenusTraining, 0, 3);
    TileRecord* t = TileAt(30, 30);
    t->bytes[TrainingEmpFactor] = 100;
    TileWrite32(t, TrainingThisYear, 100);
    HarnessPlaceLimbo(50, 50, 1);
    RunPass();
    // 1,000 imported x 100 + (150 - 100) x 100 trained, over 1,100 workers.
    EXPECT_EQ(CurRealm->TrainingPoints, 5000u);
    EXPECT_EQ(CurRealm->QualityPoints, 105000u);
    EXPECT_EQ(CurRealm->Efficiency, 95);
    // With nobody at all the quality is 100.
    ResetGrowthWorld(PlaneHeaven, &record_);
    // The poisoned value shows the pass sets efficiency to 100 itself when there are no workers.
    CurRealm->Efficiency = 7;
    RunPass();
    EXPECT_EQ(CurRealm->Efficiency, 100);
}

TEST_F(RealmPass, AnAlertedTrainingCenterTrainsNobody) {
    HarnessPlaceStructure(30, 30, GenusTraining, 0, 3);
    CellSetBits(30, 30, CellAlert);
    // The pass still clears the alerted centre's yearly counter, but it counts no throughput.
    TileWrite32(TileAt(30, 30), TrainingThisYear, 80);
    RunPass();
    EXPECT_EQ(CurRealm->LastYearThroughput[StructTraining], 0u);
    EXPECT_EQ(CurRealm->StructureCapacity[StructTraining], 100u);
    EXPECT_EQ(CurRealm->DisabledCapacity[StructTraining], 100u);
    EXPECT_EQ(TileRead32(TileAt(30, 30), TrainingThisYear), 0u);
}

// 1,000 homegrown against 1,100 jobs is 90.9% homegrown, just enough to trigger the warning.
TEST_F(RealmPass, TheHomegrownWarningComesUntilItIsSentAway) {
    HarnessPlaceStructure(30, 30, GenusTraining, 0, 3);
    HarnessPlaceLimbo(50, 50, 1);
    CurRealm->Homegrown = 1000;
    // The scripted answer picks the box's second button.
    record_.answers = {2};   // "&Go Away!"
    RunPass();
    ASSERT_EQ(record_.boxes.size(), 1u);
    EXPECT_NE(record_.boxes[0].find("Ilvane sez: 'Over 90% of your Angels are homegrown!"), std::string::npos);
    EXPECT_EQ(CurRealm->HomegrownAsk, 0u);
    // The warned flag is cleared and the share is raised to 100%, yet no box appears, because
    // HomegrownAsk is now 0.
    CurRealm->Homegrown = 1050;
    CurRealm->Imported = 0;
    CurRealm->HomegrownWarned = 0;
    RunPass();
    EXPECT_EQ(record_.boxes.size(), 1u);
}

TEST_F(RealmPass, RoadUpkeepGrowsWithTheDigitsOfTraffic) {
    for (int x = 0; x < 69; ++x) {
        HarnessLayRoad(x, 10);
        // A traffic of 150 on each of the 69 road tiles.
        TileWrite32(TileAt(x, 10), RoadTraffic, 150);
    }
    RunPass();
    // Each tile weighs 16, and the sum of 1,104 divided by 69 gives 16.
    EXPECT_EQ(CurRealm->RoadUpkeep, 16u);   // 69 x 4^2 / 69
    EXPECT_EQ(Spent(), 16);
    for (int x = 0; x < 69; ++x) TileWrite32(TileAt(x, 10), RoadTraffic, 0);
    FreezeFootprint(0, 10, 1);   // frozen roads cost nothing
    RunPass();
    // The 68 unfrozen tiles at zero traffic each weigh 1, and integer division of 68 by 69 leaves
    // 0.
    EXPECT_EQ(CurRealm->RoadUpkeep, 0u);   // 68 / 69
}

TEST_F(RealmPass, LockedZonesPayTheirLevelAsFateLock) {
    HarnessPlaceZone(10, 10, 2 * 13 + 4);
    HarnessPlaceZone(12, 10, 96 + 3);   // generic, level 8
    // Both zones are locked, so the pass charges each zone's level.
    TileAt(10, 10)->bytes[TileLockByte] |= TileLocked;
    TileAt(12, 10)->bytes[TileLockByte] |= TileLocked;
    HarnessLayRoad(11, 11);
    RunPass();
    EXPECT_EQ(CurRealm->FateLockCost, 4u + 8u);
    // Locking costs 12 on top of the wages; nothing else is spent.
    EXPECT_EQ(Spent(), static_cast<int64_t>(12 + CurRealm->Wages));
    EXPECT_EQ(CurRealm->ZoneBuildingCount, 2u);
}

TEST_F(RealmPass, AHeavenLoanIsPaidInInstallmentsWithInterest) {
    CurRealm->OpenLoans = 2;
    PlaceBank(20, 20, 10000, 2, 50);
    RunPass();
    TileRecord* t = TileAt(20, 20);
    // Half of 10,000 paid, then 5% interest on the rest.
    EXPECT_EQ(Spent(), 5000 + int64_t(CurRealm->Wages));
    EXPECT_EQ(TileRead32(t, 1), 5250u);
    EXPECT_EQ(int8_t(t->bytes[5]), 1);
    EXPECT_TRUE(record_.boxes.empty());
    // The next year clears it without a payment.
    const int64_t before = MoneyToInt64(Pennies);
    // With one year left, this pass clears the loan and pays only wages; the count of open loans
    // drops from 2 to 1 and the box names one of the banks.
    RunPass();
    EXPECT_EQ(TileRead32(t, 1), 0u);
    EXPECT_EQ(CurRealm->OpenLoans, 1);
    EXPECT_EQ(before - MoneyToInt64(Pennies), int64_t(CurRealm->Wages));
    ASSERT_EQ(record_.boxes.size(), 1u);
    EXPECT_EQ(record_.boxes[0], "Heaven's Banks|You've paid off your debt to one of Heaven's Banks!|&Groovy!");
    // The last open loan gets the other message.
    PlaceBank(22, 20, 100, 1, 0);
    RunPass();
    EXPECT_EQ(CurRealm->OpenLoans, 0);
    EXPECT_EQ(record_.boxes.back(), "Heaven's Banks|You've paid off your final debt to Heaven's Banks!|&Spiffy!");
}

TEST_F(RealmPass, AFrozenBankRunsNoLoan) {
    PlaceBank(20, 20, 10000, 2, 50);
    FreezeFootprint(20, 20, 1);
    RunPass();
    // The loan keeps its full 10,000 because the frozen bank did nothing.
    EXPECT_EQ(TileRead32(TileAt(20, 20), 1), 10000u);
}

TEST_F(RealmPass, AHellLoanDefaultsIntoAGarnishWithoutOverflow) {
    ResetGrowthWorld(PlaneHell, &record_);
    // SoulRate enters the default: 28,160,000,000 / 26 = 1,083,076,923, which matches the garnish
    // below.
    SoulRate = 26;
    // The largest loan at 100 per mille: 110 x 1,000,000 x 256 passes 32 bits.
    PlaceBank(20, 20, 10000000, 1, 100);
    RunPass();
    TileRecord* t = TileAt(20, 20);
    EXPECT_EQ(TileRead32(t, 1), 1083076923u);
    EXPECT_EQ(LoanGarnish, 1083076923u);
    // The year count becomes -2, which marks the loan as defaulted.
    EXPECT_EQ(int8_t(t->bytes[5]), -2);
    ASSERT_EQ(record_.boxes.size(), 1u);
    EXPECT_NE(record_.boxes[0].find("garnish your wages for the next 1,083,076,923 SOULs!|&Heck!"), std::string::npos);

    // A signed rate below -10 garnishes nothing.
    PlaceBank(22, 20, 5000, 1, uint8_t(-20));
    RunPass();
    EXPECT_EQ(TileRead32(TileAt(22, 20), 1), 0u);

    // Years above 1 only count down.
    PlaceBank(24, 20, 5000, 3, 10);
    RunPass();
    EXPECT_EQ(int8_t(TileAt(24, 20)->bytes[5]), 2);
    EXPECT_EQ(TileRead32(TileAt(24, 20), 1), 5000u);

    // A loan with no years left (only a damaged file holds one) is left
    // alone: it does not turn into a default paid down by garnished souls.
    PlaceBank(26, 20, 5000, 0, 10);
    for (int year = 0; year < 2; ++year) {
        RunPass();
        EXPECT_EQ(int8_t(TileAt(26, 20)->bytes[5]), 0);
        EXPECT_EQ(TileRead32(TileAt(26, 20), 1), 5000u);
    }
}

TEST_F(RealmPass, GarnishedSoulsPayOffADefaultedHellLoan) {
    ResetGrowthWorld(PlaneHell, &record_);
    CurRealm->OpenLoans = 1;
    // A defaulted loan, -2 years, with 500 owed.
    PlaceBank(20, 20, 500, -2, 0);
    GarnishedSouls = 200;
    // All 200 garnished souls go to the loan, which leaves 300. No box appears because the loan is
    // still open.
    RunPass();
    EXPECT_EQ(TileRead32(TileAt(20, 20), 1), 300u);
    EXPECT_EQ(GarnishedSouls, 0u);
    EXPECT_TRUE(record_.boxes.empty());
    // Only 300 of the 800 are needed. The other 500 stay garnished, the loan closes, and the open
    // count falls to 0.
    GarnishedSouls = 800;
    RunPass();
    EXPECT_EQ(TileRead32(TileAt(20, 20), 1), 0u);
    EXPECT_EQ(GarnishedSouls, 500u);
    EXPECT_EQ(CurRealm->OpenLoans, 0);
    ASSERT_EQ(record_.boxes.size(), 1u);
    EXPECT_EQ(record_.boxes[0], "Hell's Banks|You've paid off your debt to one of Hell's Banks!|&Finally!");
}

TEST_F(RealmPass, CapacitiesAndThroughputsAreGathered) {
    HarnessPlaceGate(20, 20, 0);
    TileWrite32(TileAt(20, 20), GateLastYear, 700);
    HarnessPlaceGate(30, 20, 2);
    // This gate's 10,000 counts toward the capacity and is also reported as disabled.
    CellSetBits(30, 20, CellDamaged | CellAlert);   // half capacity, disabled
    HarnessPlacePort(50, 50, 0);
    // The port's waiting count becomes both its last-year tile value and the realm's throughput.
    TileWrite32(TileAt(50, 50), PortWaiting, 1234);
    RunPass();
    RealmRecord& r = *CurRealm;
    EXPECT_EQ(r.StructureCapacity[StructGates], 2000u + 10000u);
    EXPECT_EQ(r.DisabledCapacity[StructGates], 10000u);
    EXPECT_EQ(r.LastYearThroughput[StructGates], 700u);
    EXPECT_EQ(r.StructureCapacity[StructPorts], 50000u);
    EXPECT_EQ(r.LastYearThroughput[StructPorts], 1234u);
    EXPECT_EQ(TileRead32(TileAt(50, 50), PortLastYear), 1234u);
    // Variety: 9 for each gate row, 9 for the port.
    EXPECT_EQ(r.VarietyScore, 27u);
}

TEST_F(RealmPass, VarietyCountsEachKindOnce) {
    HarnessPlaceGate(20, 20, 0);
    HarnessPlaceGate(30, 20, 0);               // same row: once
    HarnessPlaceStructure(40, 40, GenusTopia, 0, 4);
    HarnessPlaceSiphon(60, 60);
    HarnessPlaceSiphon(70, 60);
    HarnessPlaceZone(10, 80, 13 + 2);
    HarnessPlaceZone(12, 80, 13 + 2);          // same kind and level: once
    HarnessPlaceZone(14, 80, 13 + 3);
    RunPass();
    // The gate row counts 9 and the Topia 16. The siphons count 1, and the two zone kinds 15 and
    // 16 count 1 each.
    EXPECT_EQ(CurRealm->VarietyScore, 9u + 16u + 1u + 1u + 1u);
}

TEST_F(RealmPass, ZoneCapacityAndBlissFollowTheBuildings) {
    // Capacities are read at scale 1.
    UnscaleCatalogue();
    HarnessPlaceZone(10, 10, 2 * 13 + 3);       // capacity 4,500 at scale 1
    SetFootprintEfficiency(10, 10, 1, 11);
    HarnessPlaceZone(20, 21, 96);               // generic 2 x 2, capacity 1,600
    SetZoneKind(20, 21, 1);
    SetZoneKind(21, 21, 4);
    SetZoneKind(21, 20, 1);
    SetFootprintEfficiency(20, 21, 2, 5);
    AddTempPop(20, 21, 100, 1);
    FreezeFootprint(20, 21, 2);
    RunPass();
    RealmRecord& r = *CurRealm;
    EXPECT_EQ(r.ZoneCapacity[2], 4500u);
    // A single tile at efficiency 11 gets a bliss level of 2 x 11 + 1.
    EXPECT_EQ(TileAt(10, 10)->bytes[ZoneBlissLevel], 23);       // 2 x 11 + 1
    // Four tiles at efficiency 5 sum to 20, and 20 / 2 + 1 = 11.
    EXPECT_EQ(TileAt(20, 21)->bytes[ZoneBlissLevel], 11);       // 20 / 2 + 1
    // Free room 1,500 to each kind once, plus the tile's own residents.
    EXPECT_EQ(r.ZoneCapacity[1], 1600u);
    EXPECT_EQ(r.ZoneCapacity[4], 1500u);
    // The footprint is frozen, so the same figures appear as frozen capacity.
    EXPECT_EQ(r.FrozenZoneCapacity[1], 1600u);
    EXPECT_EQ(r.FrozenZoneCapacity[4], 1500u);
    EXPECT_EQ(r.ZoneBuildingCount, 2u);
}

TEST_F(RealmPass, APassYieldsAtAColumnAfterItsTimeAndResumes) {
    // The box of a paid-off loan in column 5 takes 150 ms of the slice.
    CurRealm->OpenLoans = 1;
    PlaceBank(5, 50, 10, 1, 0);
    // Every box advances the virtual clock by 150 ms.
    SimDialogs.messageBox = [](const char*, const char*, const char*, uint32_t) {
        HlAdvance(150);
        return 1;
    };
    HarnessPlaceStructure(60, 60, GenusTraining, 0, 3);
    TileWrite32(TileAt(60, 60), TrainingThisYear, 5);
    // The first call stops after column 5's box and returns false, which leaves the Training
    // Center at column 60 untouched.
    EXPECT_FALSE(YearlyRealmPass(nullptr, nullptr));
    EXPECT_EQ(TileRead32(TileAt(60, 60), TrainingThisYear), 5u);   // column 60 not reached
    // The second call resumes the pass and finishes it.
    EXPECT_TRUE(YearlyRealmPass(nullptr, nullptr));
    EXPECT_EQ(TileRead32(TileAt(60, 60), TrainingThisYear), 0u);
    EXPECT_EQ(CurRealm->LastYearThroughput[StructTraining], 5u);
}

TEST_F(RealmPass, DamageIsRepairedNowAndThen) {
    HarnessPlaceStructure(30, 30, GenusTopia, 0, 4);
    // Damages all 16 cells of the Topia's 4 x 4 footprint, columns 30..33 and rows 27..30.
    for (int x = 30; x < 34; ++x) {
        for (int y = 27; y <= 30; ++y) CellSetBits(x, y, CellDamaged);
    }
    int years = 0;
    // Repair is random, so the loop runs up to 2,000 passes and stops at the first one that
    // repairs the anchor.
    while (IsTileDamaged(30, 30) && years < 2000) {
        RunPass();
        ++years;
    }
    EXPECT_FALSE(IsTileDamaged(30, 30));
    EXPECT_FALSE(IsTileDamaged(33, 27));
    EXPECT_GE(years, 1);
    EXPECT_EQ(record_.sounds.back(), 65558u);
}

TEST_F(RealmPass, StaffNeedByGenus) {
    struct Case {
        int genus, species, side;
        uint32_t staff;
    };
    const Case cases[] = {
        {GenusTopia, 2, 4, 222222}, {GenusTraining, 4, 3, 1000}, {GenusPort, 2, 3, 10000},
        {GenusGate, 5, 3, 5000},    {GenusKStation, 2 * 2 + 4, 3, 200000}, {GenusBank, 2, 2, 200},
        {GenusLimbo, 2, 4, 100000}, {GenusTrack, 11, 1, 120},  {GenusSiphon, 0, 1, 240},
        {GenusRoad, 33, 1, 0},
    };
    for (const Case& c : cases) {
        HarnessPlaceStructure(40, 40, c.genus, c.species, c.side);
        // Only the anchor tile needs staff.
        EXPECT_EQ(StructureStaffNeed(40, 40, 0), c.staff) << c.genus;
        if (c.side > 1) {
            // Any other footprint cell needs none.
            EXPECT_EQ(StructureStaffNeed(41, 40, 0), 0u) << "a part needs none";
        }
        // The area is cleared so the next case's footprint does not collide with this one.
        HarnessClearToLand();
    }
    HarnessPlaceZone(40, 40, 2 * 13 + 5);
    // A zone of level 5 needs 125 x 6 = 750.
    EXPECT_EQ(StructureStaffNeed(40, 40, 0), 125u * 6);
}

// ---------------------------------------------------------------- attacks

class Attacks : public RealmPass {};

TEST_F(Attacks, IdleWorkersAttackWhatTheyCanAfford) {
    SelectPlane(nullptr, PlaneHell);
    // Each Limbo costs five times its 10 staff, 50. Two cost 100, so the 1,000 idle can afford
    // both but not the siphon's 1,200.
    HarnessPlaceLimbo(20, 20, 0);    // 10 staff: costs 50
    HarnessPlaceLimbo(60, 60, 0);
    HarnessPlaceSiphon(80, 80);      // 240 staff: costs 1,200
    HeavenRealm.Idle = 1000;
    IdleWorkersAttack(PlaneHeaven, PlaneHell);
    EXPECT_EQ(CurPlane, PlaneHell);   // the caller's plane again
    EXPECT_TRUE(IsUnderAttack(20, 20));
    // (21, 19) is another cell of the first Limbo's footprint, which is marked as well.
    EXPECT_TRUE(IsUnderAttack(21, 19));
    EXPECT_TRUE(IsUnderAttack(60, 60));
    EXPECT_FALSE(IsUnderAttack(80, 80));
    EXPECT_EQ(HeavenRealm.Attacking, 100u);
    ASSERT_FALSE(record_.sounds.empty());
    EXPECT_TRUE(record_.sounds.back() == 65602u || record_.sounds.back() == 65603u);

    // Too few idle workers to start anything.
    const size_t sounds = record_.sounds.size();
    HellRealm.Idle = 100;
    SelectPlane(nullptr, PlaneHeaven);
    HarnessPlaceLimbo(20, 20, 0);
    IdleWorkersAttack(PlaneHell, PlaneHeaven);
    EXPECT_FALSE(IsUnderAttack(20, 20));
    EXPECT_EQ(record_.sounds.size(), sounds);

    // The attackers find work at home: they retreat.
    HeavenRealm.Idle = 40;
    IdleWorkersAttack(PlaneHeaven, PlaneHell);
    SelectPlane(nullptr, PlaneHell);
    EXPECT_FALSE(IsUnderAttack(20, 20));
    EXPECT_FALSE(IsUnderAttack(60, 60));
    EXPECT_EQ(HeavenRealm.Attacking, 0u);
}

TEST_F(Attacks, ATopiaCostsFiveTimesItsHousing) {
    SelectPlane(nullptr, PlaneHell);
    HarnessPlaceStructure(20, 20, GenusTopia, 1, 4);
    // 111,110 is five times 22,222; one less starts nothing.
    HeavenRealm.Idle = 111109;
    IdleWorkersAttack(PlaneHeaven, PlaneHell);
    EXPECT_FALSE(IsUnderAttack(20, 20));
    HeavenRealm.Idle = 111110;
    IdleWorkersAttack(PlaneHeaven, PlaneHell);
    EXPECT_TRUE(IsUnderAttack(20, 20));
    EXPECT_EQ(HeavenRealm.Attacking, 111110u);
}

TEST_F(Attacks, AttackedStructuresFallInThePass) {
    SelectPlane(nullptr, PlaneHell);
    HarnessPlaceLimbo(20, 20, 0);
    // Marks all four cells of the Limbo's footprint as under attack.
    for (int x = 20; x < 22; ++x) {
        for (int y = 19; y <= 20; ++y) CellSetBits(x, y, CellUnderAttack);
    }
    HeavenRealm.Attacking = 500;
    int years = 0;
    // The fall is random, so the loop runs up to 1,000 passes until the Limbo is gone.
    while (GetGenus(20, 20) == GenusLimbo && years < 1000) {
        RunPass();
        ++years;
    }
    EXPECT_EQ(GetGenus(20, 20), GenusLand);
    EXPECT_EQ(CurRealm->LimboCount, 0u);
    EXPECT_EQ(HeavenRealm.Attacking, 450u);   // 5 x its 10 staff back home
}

// ---------------------------------------------------------------- the rating

TEST_F(RealmPass, TheRatingAddsVarietySoulsTreasuryAndPlanet) {
    HeavenRealm.VarietyScore = 890;
    HellRealm.VarietyScore = 890;
    HeavenRealm.TotalSouls = 4096 * 1000;
    Pennies = {0, 4096 * 500};
    AverageEfficiency = 64;
    ComputeOverallRating();
    // The sum is halved, multiplied by the average efficiency and divided by 32, so an efficiency
    // of 64 doubles the half sum.
    EXPECT_EQ(OverallRating, 64u * ((16777216u + 1500u) / 2) / 32);

    // Lost souls as many as there are souls take a full 2^24 off.
    LostSoulsShown = 4096 * 1000;
    ComputeOverallRating();
    // Only the 1,500 from the other parts remains.
    EXPECT_EQ(OverallRating, 64u * (1500u / 2) / 32);

    // A low average efficiency scales it down.
    LostSoulsShown = 0;
    AverageEfficiency = 16;
    ComputeOverallRating();
    // An efficiency of 16 halves the half sum instead of doubling it.
    EXPECT_EQ(OverallRating, 16u * ((16777216u + 1500u) / 2) / 32);
}

TEST_F(RealmPass, HugeTreasuriesAndDomesCapInsteadOfWrapping) {
    AverageEfficiency = 64;
    // The treasury's part is held at 2^24 rather than wrapping around.
    Pennies = {1 << 20, 0};   // (2^15) x 2^20 passes 32 bits
    ComputeOverallRating();
    EXPECT_EQ(OverallRating, 64u * (16777216u / 2) / 32);
    // A negative high word counts as 0, and a dome of 2^22 in the high word also caps at 2^24.
    Pennies = {-5, 100};       // a debt adds nothing
    HeavenRealm.DomeSouls = {1 << 22, 0};
    ComputeOverallRating();
    EXPECT_EQ(OverallRating, 64u * (16777216u / 2) / 32);
    // The planet: a high word counts 2^24, else low >> 7; all of it is
    // capped at 2^26 before the halving.
    WorldPopulation = {1, 0};
    Pennies = {1 << 20, 0};
    HeavenRealm.VarietyScore = 1780;
    ComputeOverallRating();
    EXPECT_EQ(OverallRating, 64u * (67108864u / 2) / 32);
}

TEST_F(RealmPass, MilestonesUnlockOneSpecialAYear) {
    HeavenRealm.TotalSouls = 600000000;
    // Six hundred million Heaven souls: one announcement, flag bit 4, bad-thing bits 6 and 8, and
    // MilestoneAnnounced set.
    PopulationMilestones(nullptr);
    EXPECT_EQ(record_.announcements, std::vector<int>{908});
    EXPECT_EQ(MilestoneFlags & 0x3FF, 1u << 4);
    EXPECT_EQ(RandomBadThingMask, (1u << 6) | (1u << 8));
    EXPECT_EQ(MilestoneAnnounced, 1);
    // The next call adds bit 3 and one more announcement, so each call unlocks at most one.
    PopulationMilestones(nullptr);
    EXPECT_EQ(record_.announcements.back(), 906);
    EXPECT_EQ(MilestoneFlags & 0x3FF, (1u << 4) | (1u << 3));

    SelectPlane(nullptr, PlaneHell);
    HellRealm.TotalSouls = 60000;
    PopulationMilestones(nullptr);
    EXPECT_EQ(record_.announcements.back(), 910);
    EXPECT_EQ(RandomBadThingMask & 0xAu, 0xAu);   // bits 1 and 3
    // A billion souls: the billion and the next special together.
    HellRealm.TotalSouls = 1000000000;
    // The billion triggers two announcements in the same call, along with flag bit 17.
    PopulationMilestones(nullptr);
    ASSERT_GE(record_.announcements.size(), 5u);
    EXPECT_EQ(record_.announcements[3], 948);
    EXPECT_EQ(record_.announcements[4], 918);
    EXPECT_NE(MilestoneFlags & (1u << 17), 0u);
    // Nothing more while the doom sweeps.
    DoomSweeps[0].plane = PlaneHell;
    const size_t count = record_.announcements.size();
    PopulationMilestones(nullptr);
    EXPECT_EQ(record_.announcements.size(), count);
    DoomSweeps[0].plane = 0;
}

TEST_F(RealmPass, TheYearsMilestoneIsCheckedAtMostOnce) {
    HeavenRealm.TotalSouls = 60000;
    // With the flag already set, the pass skips the milestone check altogether.
    MilestoneAnnounced = 1;
    RunPass();
    EXPECT_TRUE(record_.announcements.empty());
    // Once the flag is cleared, the same pass announces exactly one milestone.
    MilestoneAnnounced = 0;
    RunPass();
    EXPECT_EQ(record_.announcements, std::vector<int>{900});
}

}  // namespace
