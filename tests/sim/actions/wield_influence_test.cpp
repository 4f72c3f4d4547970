// Wielding influence on the planet: each panel's checks in its order (the
// Pennies first for sin/virtue and tenets; the level, then the room, then
// the Pennies for technology), a repeat on a sector refused in each list
// until its influence fades, the entries each panel records, the
// technology strength, the price (the query's, charged by the execution),
// and the signed bit length the planet shares.
#include <gtest/gtest.h>

#include "sim/actions/wield_influence.h"
#include "sim/numbers/accounts.h"
#include "sim/planet/influences.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"
#include "sim/sim_reset.h"
#include "sim/year/scheduler.h"

namespace {

class Wield : public ::testing::Test {
protected:
    void SetUp() override {
        SimReset();
        PlanetSectors[10][10].population = 50000;
        PlanetSectors[10][10].tech = 3;
        SetTreasury({0, 10000000});
        HighestTechLevel = 2;
        SimAudio.playSound = [](uint32_t id, int mode) {
            sound_ = id;
            mode_ = mode;
        };
        sound_ = 0, mode_ = 0;
    }
    void TearDown() override { SimReset(); }
    // Priced by hand: sin/virtue 2 steps x 20 x 3125 = 125,000; tenets one
    // group x 20 x 3125 = 62,500; technology (20 / 16 + 1) x (2 + 1) x 20 x
    // 16,500 = 1,980,000.
    static WieldRequest Request(int panel) {
        WieldRequest r;
        r.panel = panel;
        r.x = 10, r.y = 10;
        r.amount = 20;
        r.sinSteps[0] = 0;
        r.sinSteps[3] = 2;
        r.tenetButtons = WieldHoho;
        return r;
    }
    static uint32_t sound_;
    static int mode_;
};
uint32_t Wield::sound_ = 0;
int Wield::mode_ = 0;

int64_t Treasury() { return MoneyToInt64(Pennies); }

TEST_F(Wield, EachPanelRecordsItsEntryChargesTheCostAndPlaysTheSound) {
    ASSERT_EQ(WieldInfluenceExecute(Request(WieldSinVirtue)), WieldAllowed);
    ASSERT_EQ(SinInfluenceCount, 1);
    EXPECT_EQ(SinInfluence[0].x, 10);
    EXPECT_EQ(SinInfluence[0].strength[0], 20) << "the top step: towards the virtue";
    EXPECT_EQ(SinInfluence[0].strength[1], 0);
    EXPECT_EQ(SinInfluence[0].strength[3], -20) << "the bottom step: towards the sin";
    EXPECT_EQ(Treasury(), 10000000 - 125000);
    EXPECT_EQ(sound_, WieldSound);
    EXPECT_EQ(mode_, 2);
    EXPECT_EQ(StatusPanelDirty, 1);

    ASSERT_EQ(WieldInfluenceExecute(Request(WieldTenets)), WieldAllowed);
    ASSERT_EQ(TenetInfluenceCount, 1);
    EXPECT_EQ(TenetInfluence[0].strength[TenetHohoShare], 20);
    for (int t : {TenetAaaa, TenetZur, TenetRalf, TenetSuma, TenetSusa}) EXPECT_EQ(TenetInfluence[0].strength[t], 0);

    ASSERT_EQ(WieldInfluenceExecute(Request(WieldTechnology)), WieldAllowed);
    ASSERT_EQ(TechInfluenceCount, 1);
    EXPECT_EQ(TechInfluence[0].strength, TechInfluenceStrength(20));
    EXPECT_EQ(TechInfluence[0].size, TechInfluence[0].strength);
    EXPECT_EQ(Treasury(), 10000000 - 125000 - 62500 - 1980000);
}

// The price is the action's rule on the request's settings, whatever the
// sector; a request carries no price of its own, so the execution charges
// exactly what the query gave.
TEST_F(Wield, ThePriceIsTheQuerysRuleAndTheExecutionChargesIt) {
    const uint8_t middle[7] = {1, 1, 1, 1, 1, 1, 1};
    const uint8_t twoOff[7] = {0, 1, 2, 1, 1, 1, 1};
    const uint8_t bad[7] = {1, 1, 3, 1, 1, 1, 1};
    const struct {
        int panel;
        uint16_t amount;
        const uint8_t* steps;
        uint16_t tenets;
        uint8_t highest;
        uint32_t price;
    } cases[] = {
        {WieldSinVirtue, 10, twoOff, 0, 0, 62500},                        // 2 x 10 x 3125
        {WieldSinVirtue, 10, middle, 0, 0, 0},
        {WieldSinVirtue, 10, bad, 0, 0, 0},                               // no such step
        {WieldTenets, 10, middle, WieldAaaa | WieldHaha | WieldSusa, 0, 93750},   // 3 groups
        {WieldTenets, 10, middle, WieldNaaa, 0, 31250},
        {WieldTenets, 10, middle, WieldHaha | WieldOcra, 0, 31250},       // one group
        {WieldTechnology, 16, middle, 0, 2, 1584000},                     // 2 x 3 x 16 x 16500
        {WieldTechnology, 15, middle, 0, 2, 742500},                      // 1 x 3 x 15 x 16500
        {WieldTechnology, 127, middle, 0, 14, 251460000},                 // 8 x 15 x 127 x 16500
        {WieldTechnology, 0, twoOff, 0, 14, 0},
        {WieldTechnology, 128, middle, 0, 2, 0},                          // beyond the gauge
        {WieldNone, 10, twoOff, WieldAaaa, 2, 0},
    };
    for (const auto& c : cases) {
        SimReset();
        PlanetSectors[10][10].population = 50000;
        SetTreasury({0, 300000000});
        HighestTechLevel = c.highest;
        WieldRequest r;
        r.panel = c.panel, r.amount = c.amount, r.tenetButtons = c.tenets;
        for (int k = 0; k < 7; ++k) r.sinSteps[k] = c.steps[k];
        EXPECT_EQ(WieldInfluencePrice(r), c.price) << c.panel << " " << c.amount;
        r.x = -1;
        EXPECT_EQ(WieldInfluenceQuery(r).cost, c.price) << "off the planet, still priced";
        r.x = 10, r.y = 10;
        EXPECT_EQ(WieldInfluenceQuery(r).cost, c.price);
        const int refusal = WieldInfluenceExecute(r);
        EXPECT_EQ(refusal, c.price != 0 ? WieldAllowed : WieldNothing) << c.panel << " " << c.amount;
        EXPECT_EQ(Treasury(), 300000000 - int64_t(c.price)) << c.panel << " " << c.amount;
    }
}

TEST_F(Wield, AnUninhabitedSectorOrACostOfNothingDoesNothing) {
    for (int panel : {WieldSinVirtue, WieldTenets, WieldTechnology}) {
        WieldRequest r = Request(panel);
        r.x = 11;   // nobody lives there
        EXPECT_EQ(WieldInfluenceExecute(r), WieldNothing) << panel;
        r = Request(panel);
        r.amount = 0;
        EXPECT_EQ(WieldInfluenceExecute(r), WieldNothing) << panel;
        r = Request(panel);
        r.x = -1;   // off the planet
        EXPECT_EQ(WieldInfluenceExecute(r), WieldNothing) << panel;
    }
    EXPECT_EQ(SinInfluenceCount + TenetInfluenceCount + TechInfluenceCount, 0);
    EXPECT_EQ(Treasury(), 10000000);
    EXPECT_EQ(sound_, 0u);
}

// The same sector is refused in each list until the first has faded; the
// other two lists still take it.
TEST_F(Wield, ARepeatOnTheSameSectorIsRefusedInEachList) {
    for (int panel : {WieldSinVirtue, WieldTenets, WieldTechnology}) {
        ASSERT_EQ(WieldInfluenceExecute(Request(panel)), WieldAllowed) << panel;
        const int64_t before = Treasury();
        EXPECT_EQ(WieldInfluenceExecute(Request(panel)), WieldStillActive) << panel;
        EXPECT_EQ(Treasury(), before) << "nothing charged";
    }
    EXPECT_EQ(SinInfluenceCount, 1);
    EXPECT_EQ(TenetInfluenceCount, 1);
    EXPECT_EQ(TechInfluenceCount, 1);
    // Faded: the sector is open again.
    for (int year = 0; year < 8; ++year) {
        ApplySinInfluences();
        ApplyTenetInfluences();
        ApplyTechInfluences();
    }
    EXPECT_EQ(SinInfluenceCount + TenetInfluenceCount + TechInfluenceCount, 0);
    for (int panel : {WieldSinVirtue, WieldTenets, WieldTechnology}) {
        EXPECT_EQ(WieldInfluenceQuery(Request(panel)).refusal, WieldAllowed) << panel;
    }
}

// The order of the checks: Pennies first for sin/virtue and tenets; level,
// room, then Pennies for technology.
TEST_F(Wield, EachPanelChecksInItsOrder) {
    const struct {
        int panel;
        bool poor, full, top, present;
        int refusal;
    } cases[] = {
        {WieldSinVirtue, true, true, false, true, WieldTooDear},
        {WieldSinVirtue, false, true, false, true, WieldListFull},
        {WieldSinVirtue, false, false, false, true, WieldStillActive},
        {WieldTenets, true, true, false, true, WieldTooDear},
        {WieldTenets, false, true, false, true, WieldListFull},
        {WieldTechnology, true, true, true, true, WieldPinnacle},
        {WieldTechnology, true, true, false, true, WieldListFull},
        {WieldTechnology, true, false, false, true, WieldTooDear},
        {WieldTechnology, false, false, false, true, WieldStillActive},
        {WieldTechnology, false, false, false, false, WieldAllowed},
    };
    for (const auto& c : cases) {
        SimReset();
        PlanetSectors[10][10].population = 50000;
        PlanetSectors[10][10].tech = uint8_t(c.top ? TechTop : 13);
        SetTreasury({0, c.poor ? 999u : 10000000u});
        uint8_t& count = c.panel == WieldSinVirtue ? SinInfluenceCount
                         : c.panel == WieldTenets  ? TenetInfluenceCount
                                                   : TechInfluenceCount;
        count = uint8_t(c.full ? InfluenceListSize : (c.present ? 1 : 0));
        // Entry 0 is the sector's own when one is present.
        SinInfluence[0].x = TenetInfluence[0].x = TechInfluence[0].x = c.present ? 10 : 0;
        SinInfluence[0].y = TenetInfluence[0].y = TechInfluence[0].y = c.present ? 10 : 0;
        EXPECT_EQ(WieldInfluenceQuery(Request(c.panel)).refusal, c.refusal) << c.panel << c.poor << c.full << c.top;
    }
}

TEST_F(Wield, TechnologyStrengthIsTheAmountScaledTo160AtMost) {
    const struct {
        uint16_t amount;
        uint8_t strength;
    } cases[] = {{0, 0}, {1, 2}, {40, 79}, {81, 160}, {82, 160}, {127, 160}};
    for (const auto& c : cases) EXPECT_EQ(TechInfluenceStrength(c.amount), c.strength) << c.amount;
}

TEST_F(Wield, TenetChangesFollowThePressedButtons) {
    int16_t out[9];
    TenetWieldChanges(WieldHoho, 10, out);
    const int16_t hoho[9] = {0, 0, 10, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(out[i], hoho[i]) << i;
    TenetWieldChanges(WieldNaaa | WieldZur | WieldSuma | WieldOcra, 10, out);
    const int16_t mixed[9] = {-10, 0, 0, 0, 10, 10, -10, 10, -10};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(out[i], mixed[i]) << i;
    TenetWieldChanges(WieldAaaa | WieldRalf | WieldSusa, 5, out);
    const int16_t creed[9] = {5, 0, 0, 0, 0, -5, 5, -5, 5};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(out[i], creed[i]) << i;
}

TEST(BitLength, SignificantBitsOfTheMagnitudeWithTheSign) {
    const struct {
        int32_t x;
        int8_t bits;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {160, 8}, {255, 8}, {256, 9}, {-1, -1}, {-160, -8},
                 {INT32_MAX, 31}, {INT32_MIN, -32}};
    for (const auto& c : cases) EXPECT_EQ(BitLength(c.x), c.bits) << c.x;
}

}  // namespace
