// The Macromanager's sweep: which zone tiles a setting reaches, the price
// per tile of each option, the shares and lock bit it writes, and a price
// past 2^31 (and past 2^32) refused unless the treasury holds it all.
#include <gtest/gtest.h>

#include "sim/actions/action_quote.h"
#include "sim/actions/macro_apply.h"
#include "sim/numbers/accounts.h"
#include "sim/world/tile_fields.h"
#include "sim/year/scheduler.h"
#include "tests/sim/growth_fixture.h"

namespace {

enum { Production = 16 };

class Macro : public ::testing::Test {
protected:
    // Each test starts in Heaven with a soul rate of 26, which the price table below uses: 26 for
    // manual, 50 × 26 = 1300 for auto. The treasury of 10,000,000 pennies covers every apply in
    // the tests that don't set their own.
    void SetUp() override {
        ResetGrowthWorld(PlaneHeaven, &record_);
        view_ = MapView{};
        view_.xSign = 1;
        view_.ySign = 1;
        SelectPlane(&view_, PlaneHeaven);
        SoulRate = 26;
        SetTreasury({0, 10000000});
    }
    void TearDown() override { SimSeamsReset(); }
    // A one-tile zone of `species` at (x, y) of a realm.
    void Zone(int plane, int x, int y, int species) {
        // The scope switches the current plane so that SetGenus, SetSpecies and TileAt all address
        // this realm's map. The tile's record is then wiped, so a zone starts with no population,
        // shares or lock.
        PlaneScope scope(&view_, plane);
        SetGenus(x, y, plane == PlaneHell ? GenusHellZone : GenusHeavenZone);
        SetSpecies(x, y, species);
        *TileAt(x, y) = TileRecord{};
    }
    // Looks a tile up under a PlaneScope, so a test can read another realm's record without
    // changing CurPlane itself.
    TileRecord* Tile(int plane, int x, int y) {
        PlaneScope scope(&view_, plane);
        return TileAt(x, y);
    }
    GrowthRecord record_;
    MapView view_;
};

TEST_F(Macro, EachOptionHasItsPricePerTile) {
    // Prices at a soul rate of 26: lock or unlock cost 1 a tile, manual costs the rate (26) and
    // auto costs 50 times it (1300). Options add up, so auto with lock is 1301 and manual with
    // unlock is 27.
    const struct {
        const char* name;
        bool lock, unlock, autoBalance, manual;
        uint64_t price;
    } cases[] = {
        {"nothing", false, false, false, false, 0},
        {"lock", true, false, false, false, 1},
        {"unlock", false, true, false, false, 1},
        {"manual", false, false, false, true, 26},
        {"auto", false, false, true, false, 1300},
        {"auto and lock", true, false, true, false, 1301},
        {"manual and unlock", false, true, false, true, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MacroSetting s;
        s.lock = c.lock;
        s.unlock = c.unlock;
        s.autoBalance = c.autoBalance;
        s.manualBalance = c.manual;
        EXPECT_EQ(MacroTilePrice(s, 26), c.price);
    }
}

// Bits 0 to 7 of the mask reach Hell's zones and bits 8 to 15 reach Heaven's. Species 0 answers to
// bit 0, species 13 to bit 9, and 95 and 111 to bits 7 and 15. Bit 1 reaches none of them. With
// lock alone each tile costs 1, so cost equals the tile count.
TEST_F(Macro, CategoriesPickTheirRealmsZones) {
    Zone(PlaneHell, 5, 5, 0);        // Hell, kind 0
    Zone(PlaneHell, 6, 5, 95);       // Hell, generic
    Zone(PlaneHeaven, 5, 5, 13);     // Heaven, kind 1
    Zone(PlaneHeaven, 7, 7, 111);    // Heaven, generic
    const struct {
        uint16_t mask;
        uint32_t tiles;
    } cases[] = {{0, 0}, {1u << 0, 1}, {1u << 7, 1}, {1u << 1, 0}, {1u << 9, 1}, {1u << 15, 1}, {0xFFFF, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        MacroSetting s;
        s.categories = c.mask;
        s.lock = true;
        const MacroQuote q = MacroApplyQuery(&view_, s);
        EXPECT_EQ(q.tiles, c.tiles);
        EXPECT_EQ(q.cost, uint64_t(c.tiles));
        EXPECT_EQ(CurPlane, PlaneHeaven) << "the pass restores the current plane";
    }
    // The same check from Karma shows the pass puts back whatever plane was current, not Heaven by
    // default.
    SelectPlane(&view_, PlaneKarma);
    MacroSetting all;
    all.categories = 0xFFFF;
    MacroApplyQuery(&view_, all);
    EXPECT_EQ(CurPlane, PlaneKarma);
}

// The mask reaches Heaven's one zone, but with no option chosen the quote is zero and refused as
// nothing new. Execute then returns -1.
TEST_F(Macro, NoOptionCostsNothingAndIsRefused) {
    Zone(PlaneHeaven, 5, 5, 0);
    MacroSetting s;
    s.categories = 0xFF00;
    const MacroQuote q = MacroApplyQuery(&view_, s);
    EXPECT_EQ(q.tiles, 1u);
    EXPECT_EQ(q.cost, 0u);
    EXPECT_EQ(q.refusal, ActionNothingNew);
    EXPECT_EQ(MacroApplyExecute(&view_, s), -1);
}

// Two tiles at 1301 each. The empty tile gets even shares of 128 and 128. The peopled tile gets
// research 30/40 × 255 = 191.25, stored as 191, and production 64. The whole pass plays one sound,
// not one a tile.
TEST_F(Macro, ApplyWritesSharesAndLockAndTakesThePrice) {
    Zone(PlaneHeaven, 5, 5, 0);      // empty
    Zone(PlaneHeaven, 6, 6, 13);     // 30 permanent, 10 temporary
    TileWrite32(Tile(PlaneHeaven, 6, 6), TilePermPop, 30);
    TileWrite32(Tile(PlaneHeaven, 6, 6), TileTempPop, 10);
    MacroSetting s;
    s.categories = 0xFF00;
    s.autoBalance = true;
    s.lock = true;
    const int64_t before = MoneyToInt64(Pennies);
    ASSERT_EQ(MacroApplyExecute(&view_, s), 2);
    EXPECT_EQ(before - MoneyToInt64(Pennies), 2 * 1301);
    EXPECT_EQ(Tile(PlaneHeaven, 5, 5)->bytes[ZoneRnDFactor], 128);
    EXPECT_EQ(Tile(PlaneHeaven, 5, 5)->bytes[Production], 128);
    EXPECT_EQ(Tile(PlaneHeaven, 6, 6)->bytes[ZoneRnDFactor], 191);   // 30 / 40 of 255
    EXPECT_EQ(Tile(PlaneHeaven, 6, 6)->bytes[Production], 64);
    EXPECT_NE(Tile(PlaneHeaven, 6, 6)->bytes[TileLockByte] & TileLocked, 0);
    ASSERT_EQ(record_.sounds.size(), 1u);
    EXPECT_EQ(record_.sounds[0], MacroSound);

    // With manual balance the focus of 200 goes to production and research gets 55. Unlock clears
    // the bit that the first pass set.
    MacroSetting manual;
    manual.categories = 0xFF00;
    manual.manualBalance = true;
    manual.focus = 200;
    manual.unlock = true;
    ASSERT_EQ(MacroApplyExecute(&view_, manual), 2);
    EXPECT_EQ(Tile(PlaneHeaven, 6, 6)->bytes[Production], 200);
    EXPECT_EQ(Tile(PlaneHeaven, 6, 6)->bytes[ZoneRnDFactor], 55);
    EXPECT_EQ(Tile(PlaneHeaven, 6, 6)->bytes[TileLockByte] & TileLocked, 0);
}

TEST_F(Macro, APricePastTwoToTheThirtyOneNeedsThePennies) {
    // Every tile of Heaven a zone: 10,000 tiles at 50 x 2560 = 1.28e9 is
    // below 2^31; at a soul rate from a file of 10^6 the price passes 2^32.
    {
        PlaneScope scope(&view_, PlaneHeaven);
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y) {
                SetGenus(x, y, GenusHeavenZone);
                SetSpecies(x, y, 0);
            }
    }
    MacroSetting s;
    s.categories = 0xFF00;
    s.autoBalance = true;
    // Every case's cost is 10,000 × 50 × rate. At 5000 that is 2,500,000,000, above 2^31, and one
    // penny short is refused. At 1,000,000 it is 500,000,000,000, above 2^32, and a treasury of
    // 4e11 is short. When paid exactly, the treasury ends at zero. A refused execute returns -1
    // and leaves the treasury unchanged.
    const struct {
        const char* name;
        uint32_t rate;
        int64_t pennies;
        int refusal;
    } cases[] = {
        {"past 2^31, short", 5000, 2499999999, ActionTooDear},
        {"past 2^31, paid", 5000, 2500000000, ActionAllowed},
        {"past 2^32, short", 1000000, 400000000000, ActionTooDear},
        {"past 2^32, paid", 1000000, 500000000000, ActionAllowed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SoulRate = c.rate;
        SetTreasury(MoneyFromInt64(c.pennies));
        const MacroQuote q = MacroApplyQuery(&view_, s);
        // The quote has to hold the full 64-bit product; a 32-bit wrap would fail this.
        EXPECT_EQ(q.cost, uint64_t(10000) * 50 * c.rate);
        EXPECT_EQ(q.refusal, c.refusal);
        const int done = MacroApplyExecute(&view_, s);
        if (c.refusal == ActionAllowed) {
            EXPECT_EQ(done, 10000);
            EXPECT_EQ(MoneyToInt64(Pennies), c.pennies - int64_t(q.cost));
        } else {
            EXPECT_EQ(done, -1);
            EXPECT_EQ(MoneyToInt64(Pennies), c.pennies);
        }
    }
}

}  // namespace
