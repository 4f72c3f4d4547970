// The Microview's world changes: a zone's focus and lock, the acceptance of
// training centres and domes, bank loans (offer, risk, borrowing and
// repaying) and upgrades (the chain, the price, where the bigger structure
// goes), each refusing without changing anything.
#include <gtest/gtest.h>

#include "sim/actions/tile_controls.h"
#include "sim/numbers/accounts.h"
#include "sim/structures/build_structure.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/year/scheduler.h"
#include "tests/sim/growth_fixture.h"

namespace {

class TileControls : public GrowthWorldTest {
protected:
    // The base fixture builds the growth world. The treasury of 10,000,000 pennies lets a borrow,
    // a repay and an upgrade be paid for, and a 20,000,000 debt still be too dear.
    void SetUp() override {
        GrowthWorldTest::SetUp();
        SetTreasury({0, 10000000});
    }
};

TEST_F(TileControls, TheFocusSharesAlwaysMake256AndTheEndsAre1And255) {
    HarnessPlaceZone(20, 20, 0);
    const struct {
        int asked, production, research;
    } cases[] = {{1, 1, 255}, {255, 255, 1}, {128, 128, 128}, {0, 1, 255}, {300, 255, 1}};
    for (const auto& c : cases) {
        ASSERT_EQ(SetZoneFocus(&view_, PlaneHeaven, 20, 20, c.asked), 0);
        const TileRecord* t = TileAt(20, 20);
        EXPECT_EQ(t->bytes[ZoneProductionShare], c.production) << c.asked;
        EXPECT_EQ(t->bytes[ZoneRnDFactor], c.research) << c.asked;
        EXPECT_EQ((t->bytes[ZoneProductionShare] + t->bytes[ZoneRnDFactor]) % 256, 0);
    }
    // (21, 20) holds no zone, so the setter refuses with -1. Lock and unlock then toggle the
    // tile's lock on the zone that was placed.
    EXPECT_EQ(SetZoneFocus(&view_, PlaneHeaven, 21, 20, 5), -1) << "not a zone";
    EXPECT_EQ(SetZoneLock(&view_, PlaneHeaven, 20, 20, true), 0);
    EXPECT_TRUE(IsTileLocked(20, 20));
    EXPECT_EQ(SetZoneLock(&view_, PlaneHeaven, 20, 20, false), 0);
    EXPECT_FALSE(IsTileLocked(20, 20));
}

TEST_F(TileControls, ATrainingCentreStaysInItsRangeAndKeepsItsSwitch) {
    // The minimum acceptance falls with the species: 50 for 0 and 1, 30 for 3, 10 for 4 and 5. The
    // species-4 centre below therefore clamps to 10..60.
    EXPECT_EQ(TrainingMinimum(0), 50);
    EXPECT_EQ(TrainingMinimum(1), 50);
    EXPECT_EQ(TrainingMinimum(3), 30);
    EXPECT_EQ(TrainingMinimum(4), 10);
    EXPECT_EQ(TrainingMinimum(5), 10);
    HarnessPlaceStructure(30, 30, GenusTraining, 4, 1);
    ASSERT_EQ(SetTrainingActive(&view_, PlaneHeaven, 30, 30, false), 0);
    const struct {
        int asked, stored;
    } cases[] = {{0, 10}, {9, 10}, {10, 10}, {35, 35}, {60, 60}, {61, 60}, {100, 60}};
    for (const auto& c : cases) {
        EXPECT_EQ(SetTrainingAcceptance(&view_, PlaneHeaven, 30, 30, c.asked), c.stored) << c.asked;
        const uint8_t b = TileAt(30, 30)->bytes[TrainingEmpFactor];
        EXPECT_EQ(b & 0x7F, c.stored);
        EXPECT_NE(b & 0x80, 0) << "the inactive bit survives the drag";
    }
    ASSERT_EQ(SetTrainingActive(&view_, PlaneHeaven, 30, 30, true), 0);
    EXPECT_EQ(TileAt(30, 30)->bytes[TrainingEmpFactor], 60);
    // A dome clamps to 0..100. The training setter refuses a dome with -1 instead of writing a
    // training byte into it.
    HarnessPlaceStructure(40, 40, GenusDome, 0, 1);
    EXPECT_EQ(SetDomeAcceptance(&view_, PlaneHeaven, 40, 40, -5), 0) << "a dome dragged fully left accepts 0";
    EXPECT_EQ(SetDomeAcceptance(&view_, PlaneHeaven, 40, 40, 150), 100);
    EXPECT_EQ(SetTrainingAcceptance(&view_, PlaneHeaven, 40, 40, 50), -1) << "a dome is no training centre";
}

TEST_F(TileControls, LoanOffersRiseWithTheOpenLoansAndStopAt20) {
    const struct {
        int open;
        uint32_t rate;
        int refusal;
    } cases[] = {{0, 1, ActionAllowed}, {19, 20, ActionAllowed}, {20, 21, ActionListsFull}, {255, 256, ActionListsFull}};
    for (const auto& c : cases) {
        HeavenRealm.OpenLoans = uint8_t(c.open);
        const LoanOffer offer = BankLoanOffer(0);
        EXPECT_EQ(offer.rate, c.rate) << c.open;
        EXPECT_EQ(offer.refusal, c.refusal) << c.open;
        EXPECT_EQ(offer.amount, BankRows[0].capacity);
    }
}

TEST_F(TileControls, RiskIsExactIn64BitsAndASoulRateOf0CountsAs1) {
    SoulRate = 26;
    // 30 × 1,000,000 × 256 is 7,680,000,000, above 2^32, so the product needs 64 bits before the
    // division by 26. With the soul rate at 0 the division uses 1 instead. At 256, LoanRisk(1000,
    // 0) comes out at the same 1000.
    EXPECT_EQ(LoanRisk(10000000, 20), uint64_t(30) * 1000000 * 256 / 26);
    EXPECT_GT(LoanRisk(10000000, 20), uint64_t(UINT32_MAX) / 26) << "not cut to 32 bits";
    SoulRate = 0;
    EXPECT_EQ(LoanRisk(10000000, 20), uint64_t(30) * 1000000 * 256);
    SoulRate = 256;
    EXPECT_EQ(LoanRisk(1000, 0), 1000u);
}

TEST_F(TileControls, BorrowingThenRepayingLeavesTheTreasuryAndTheCountAsTheyWere) {
    // With 3 loans open, the borrow writes the loan, 100 years and a rate of 4, which is the
    // offer's open-plus-one. It pays the capacity into the treasury and counts a fourth loan. A
    // bank that already has a loan is refused as nothing new. Repaying takes back exactly the
    // capacity and restores the count.
    HarnessPlaceStructure(50, 50, GenusBank, 0, 1);
    HeavenRealm.OpenLoans = 3;
    const int64_t before = MoneyToInt64(Pennies);
    ASSERT_EQ(BorrowQuery(&view_, PlaneHeaven, 50, 50).refusal, ActionAllowed);
    ASSERT_EQ(BorrowExecute(&view_, PlaneHeaven, 50, 50), 0);
    const TileRecord* t = TileAt(50, 50);
    EXPECT_EQ(TileRead32(t, BankLoanField), BankRows[0].capacity);
    EXPECT_EQ(t->bytes[BankYearsField], 100);
    EXPECT_EQ(t->bytes[BankRateField], 4);
    EXPECT_EQ(HeavenRealm.OpenLoans, 4);
    EXPECT_EQ(MoneyToInt64(Pennies) - before, int64_t(BankRows[0].capacity));
    EXPECT_EQ(BorrowQuery(&view_, PlaneHeaven, 50, 50).refusal, ActionNothingNew) << "one loan a bank";
    ASSERT_EQ(RepayExecute(&view_, PlaneHeaven, 50, 50), 0);
    EXPECT_EQ(MoneyToInt64(Pennies), before);
    EXPECT_EQ(HeavenRealm.OpenLoans, 3);
    EXPECT_EQ(TileRead32(TileAt(50, 50), BankLoanField), 0u);
}

TEST_F(TileControls, The21stLoanAndARepayWithoutMoneyAreRefusedAndChangeNothing) {
    // At 20 open loans the query and the execute both refuse, and the world hash shows nothing
    // moved. A debt of 20,000,000 against a 10,000,000 treasury is too dear to repay, and the hash
    // is again unchanged.
    HarnessPlaceStructure(50, 50, GenusBank, 0, 1);
    HeavenRealm.OpenLoans = 20;
    const uint64_t hash = HarnessWorldHash();
    EXPECT_EQ(BorrowQuery(&view_, PlaneHeaven, 50, 50).refusal, ActionListsFull);
    EXPECT_EQ(BorrowExecute(&view_, PlaneHeaven, 50, 50), -1);
    EXPECT_EQ(HarnessWorldHash(), hash);
    HeavenRealm.OpenLoans = 1;
    TileWrite32(TileAt(50, 50), BankLoanField, 20000000);
    const uint64_t owing = HarnessWorldHash();
    const ActionQuote q = RepayQuery(&view_, PlaneHeaven, 50, 50);
    EXPECT_EQ(q.refusal, ActionTooDear);
    EXPECT_EQ(RepayExecute(&view_, PlaneHeaven, 50, 50), -1);
    EXPECT_EQ(HarnessWorldHash(), owing);
}

TEST_F(TileControls, RepayingWithACountOf0KeepsItAt0) {
    // A loan on the tile with the count already at 0: the repay succeeds, and the count stays at 0
    // instead of wrapping to 255. The next offer is therefore allowed.
    HarnessPlaceStructure(50, 50, GenusBank, 0, 1);
    TileWrite32(TileAt(50, 50), BankLoanField, 1000);
    HeavenRealm.OpenLoans = 0;   // as a damaged file can hold
    ASSERT_EQ(RepayExecute(&view_, PlaneHeaven, 50, 50), 0);
    EXPECT_EQ(HeavenRealm.OpenLoans, 0) << "not wrapped to 255";
    EXPECT_EQ(BankLoanOffer(0).refusal, ActionAllowed);
}

TEST_F(TileControls, TheUpgradeChainAndItsPrice) {
    // Each case gives the species' next step in its genus and whether one exists. Topia 6,
    // Training 4, Gate 12, KStation 8, Bank 2 and Limbo 2 are ends. Domes and zones never upgrade.
    // The next species is checked only when an upgrade is possible.
    const struct {
        int genus, species;
        bool possible;
        int next;
    } cases[] = {
        {GenusTopia, 0, true, 2},    {GenusTopia, 5, true, 7},    {GenusTopia, 6, false, 8},
        {GenusTraining, 3, true, 5}, {GenusTraining, 4, false, 6}, {GenusPort, 2, true, 4},
        {GenusGate, 8, true, 12},    {GenusGate, 12, false, 16},  {GenusKStation, 4, true, 6},
        {GenusKStation, 8, false, 10}, {GenusBank, 1, true, 3},   {GenusBank, 2, false, 4},
        {GenusLimbo, 1, true, 2},    {GenusLimbo, 2, false, 3},   {GenusDome, 0, false, 0},
        {GenusHeavenZone, 0, false, 0},
    };
    for (const auto& c : cases) {
        const UpgradeOffer o = UpgradeOfferFor(c.genus, c.species);
        EXPECT_EQ(o.possible, c.possible) << c.genus << "/" << c.species;
        if (c.possible) {
            EXPECT_EQ(o.next, c.next) << c.genus << "/" << c.species;
        }
    }
    // The price is (2 × next row's cost − current row's cost) / 2, using integer division. Topia
    // species 0 goes from row 0 to row 2 and takes row 2's side. KStation species 5 sits on row 0,
    // and its upgrade is priced from row 1.
    const UpgradeOffer topia = UpgradeOfferFor(GenusTopia, 0);
    EXPECT_EQ(topia.cost, (2 * TopiaRows[2].cost - TopiaRows[0].cost) / 2);
    EXPECT_EQ(topia.side, TopiaRows[2].side);
    const UpgradeOffer station = UpgradeOfferFor(GenusKStation, 5);
    EXPECT_EQ(station.cost, (2 * KStationRows[1].cost - KStationRows[0].cost) / 2) << "row (species - 4) / 2";
}

// A structure of side n owned by (x, y) covers x..x+n-1, y-n+1..y; the four
// placements of the next size add a row and a column around it.
TEST_F(TileControls, UpgradePlacementsTryFourCornersAndKeepPortsOffTheBorder) {
    // The blocker goes at (x + n, y − n). Only the first placement, which covers x..x+n and
    // y−n..y, uses that tile; the second, shifted by (−1, 0), avoids it. The third is (−1, +1) and
    // the fourth is (0, +1). Water stops a Topia but a port accepts it.
    struct Row {
        const char* name;
        int genus;
        int where;         // 0 mid-map, 1 top edge, 2 border for a port, 3 top right corner, 4 top left
        int block;         // 0 none, 1 the first placement's new row, by blockGenus
        int blockGenus;
        int dx, dy;        // expected owner offset
    };
    const Row rows[] = {
        {"open land: the first", GenusTopia, 0, 0, 0, 0, 0},
        {"the first's row taken: the second", GenusTopia, 0, 1, GenusRoad, -1, 0},
        {"water blocks a Topia", GenusTopia, 0, 1, GenusWater, -1, 0},
        {"water takes a port", GenusPort, 0, 1, GenusWater, 0, 0},
        {"off the map at the top edge: the third", GenusTopia, 1, 0, 0, -1, 1},
        {"at the top left corner: the fourth", GenusTopia, 4, 0, 0, 0, 1},
        {"a port keeps off the border: the fourth", GenusPort, 2, 0, 0, 0, 1},
        {"a corner off the map: the third", GenusTopia, 3, 0, 0, -1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row rebuilds the world by hand. It reads species 0's side n from a test placement
        // at (50, 50), then lays land back over that spot before placing the real structure.
        SetUp();
        HarnessPlaceStructure(50, 50, r.genus, 0, 1);
        const int n = StructureSize(50, 50);
        HarnessPlaceStructure(50, 50, GenusLand, 0, 1);
        int x = 20, y = 20;
        // On the top edge the structure fills rows 0..n−1, so the first two placements need row
        // −1. In the left corner the third also needs column −1. The port at x = 1, y = n would
        // touch row 0 or column 0 with its first three placements, leaving the fourth. At the
        // right corner the first and fourth run past MapSize.
        if (r.where == 1) x = 20, y = n - 1;
        if (r.where == 2) x = 1, y = n;
        if (r.where == 3) x = MapSize - n, y = n - 1;
        if (r.where == 4) x = 0, y = n - 1;
        HarnessPlaceStructure(x, y, r.genus, 0, n);
        if (r.block) HarnessPlaceStructure(x + n, y - n, r.blockGenus, 0, 1);
        int nx = -1, ny = -1;
        ASSERT_TRUE(FindUpgradePlacement(x, y, r.genus, n + 1, &nx, &ny)) << "side " << n;
        EXPECT_EQ(nx, x + r.dx);
        EXPECT_EQ(ny, y + r.dy);
        TearDown();
    }
    // Surrounded by roads: nothing fits; an unchanged side stays put.
    SetUp();
    // The roads cover 18..25 × 15..22 except the structure's own 20..23 × 17..20. Every side-5
    // placement needs column 19 or 24, or row 16 or 21. Asking for the current side 4 returns the
    // owner in place.
    HarnessPlaceStructure(20, 20, GenusTopia, 0, 4);
    for (int x = 18; x <= 25; ++x) {
        for (int y = 15; y <= 22; ++y) {
            if (x < 20 || x > 23 || y < 17 || y > 20) HarnessLayRoad(x, y);
        }
    }
    int nx = -1, ny = -1;
    EXPECT_FALSE(FindUpgradePlacement(20, 20, GenusTopia, 5, &nx, &ny));
    EXPECT_TRUE(FindUpgradePlacement(20, 20, GenusTopia, 4, &nx, &ny));
    EXPECT_EQ(nx, 20);
    EXPECT_EQ(ny, 20);
}

TEST_F(TileControls, AnUpgradeChargesItsQuoteAndRefusalsChangeNothing) {
    // A treasury one penny short of the quote is refused both by query and execute, with the world
    // hash unchanged. Once paid, the treasury drops by exactly the quote. The window 18..26 ×
    // 14..22 holds any of the four placements, and it must contain exactly one owner of species 2.
    ASSERT_TRUE(BuildStructure(nullptr, &view_, GenusTopia, 0, TopiaRows[0].side, 20, 20, false, true));
    const ActionQuote q = UpgradeQuery(&view_, PlaneHeaven, 20, 20);
    ASSERT_EQ(q.refusal, ActionAllowed);
    EXPECT_EQ(q.cost, UpgradeOfferFor(GenusTopia, 0).cost);
    SetTreasury({0, q.cost - 1});
    const uint64_t hash = HarnessWorldHash();
    EXPECT_EQ(UpgradeQuery(&view_, PlaneHeaven, 20, 20).refusal, ActionTooDear);
    EXPECT_EQ(UpgradeExecute(nullptr, &view_, PlaneHeaven, 20, 20), -1);
    EXPECT_EQ(HarnessWorldHash(), hash);
    SetTreasury({0, 10000000});
    ASSERT_EQ(UpgradeExecute(nullptr, &view_, PlaneHeaven, 20, 20), 0);
    EXPECT_EQ(MoneyToInt64(Pennies), 10000000 - int64_t(q.cost));
    int found = 0;
    for (int x = 18; x <= 26; ++x) {
        for (int y = 14; y <= 22; ++y) found += GetGenus(x, y) == GenusTopia && GetSpecies(x, y) == 2;
    }
    EXPECT_EQ(found, 1);
    // A bank with a loan is not upgraded.
    HarnessPlaceStructure(60, 60, GenusBank, 0, 1);
    // Any nonzero loan field is enough for the bank to be refused under the realm rule.
    TileWrite32(TileAt(60, 60), BankLoanField, 5);
    EXPECT_EQ(UpgradeQuery(&view_, PlaneHeaven, 60, 60).refusal, ActionRealmRule);
}

}  // namespace
