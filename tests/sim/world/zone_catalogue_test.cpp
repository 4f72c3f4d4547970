// The zone catalogue: values of a new world, rescaling with the planet's
// population (never down), the scale kept after a load and the special
// buildings' index rebuilt.
#include <gtest/gtest.h>

#include "sim/planet/planet_sector.h"
#include "sim/world/zone_catalogue.h"
#include "tests/sim/soul_fixture.h"

namespace {

// Each test starts from a fresh soul world with Heaven selected.
class ZoneCatalogue_ : public ::testing::Test {
protected:
    void SetUp() override { ResetSoulWorld(PlaneHeaven); }
};

// At scale 1 each capacity is a twentieth of its base: 500 / 20 = 25. The indexes read as 13
// entries per row (13 + 7 is level 7 of row 1) and generic entries from 91 on.
TEST_F(ZoneCatalogue_, ANewWorldHoldsATwentiethOfTheBase) {
    EXPECT_EQ(CurRealm->ZoneScale, 1);
    const ZoneCatalogueEntry& lot = CurCatalogue[0];
    EXPECT_EQ(lot.capacity, 25u);
    EXPECT_EQ(lot.baseCapacity, 500u);
    EXPECT_EQ(lot.staffNeed, 125u);
    EXPECT_EQ(lot.kind, 0);
    EXPECT_EQ(CurCatalogue[13 + 7].baseCapacity, 72000u);     // level 7
    EXPECT_EQ(CurCatalogue[13 + 5].baseCapacity, 6000u);      // level 5, held at 6000
    EXPECT_EQ(CurCatalogue[6 * 13 + 12].baseCapacity, 1000000u);
    EXPECT_EQ(CurCatalogue[6 * 13 + 12].staffNeed, 125u * 13u);
    EXPECT_EQ(CurCatalogue[91].baseCapacity, 250u);
    EXPECT_EQ(CurCatalogue[96].baseCapacity, 1600u);           // generic level 5
    EXPECT_EQ(CurCatalogue[91 + 10].baseCapacity, 7u * 6u * 800u);
    EXPECT_EQ(CurCatalogue[109].baseCapacity, 125000u);
    EXPECT_EQ(CurCatalogue[131].baseCapacity, 2000000u);
    EXPECT_EQ(CurCatalogue[131].kind, 7);
    EXPECT_EQ(CurCatalogue[131].staffNeed, 250u * 41u);
}

// Entries for Heaven's zones carry negative bonuses, and in Hell the same entries turn positive.
// Generic entry 109 keeps -6 in both, while 111 is +6 in Hell.
TEST_F(ZoneCatalogue_, HellRadiatesHeavensBonusesNegated) {
    EXPECT_EQ(CurCatalogue[0].vibesBonus, -6);
    EXPECT_EQ(CurCatalogue[1 * 13 + 9].vibesBonus, -12);
    EXPECT_EQ(CurCatalogue[91 + 18].vibesBonus, -6);
    SelectPlane(nullptr, PlaneHell);
    EXPECT_EQ(CurCatalogue[0].vibesBonus, 6);
    EXPECT_EQ(CurCatalogue[1 * 13 + 9].vibesBonus, 12);
    EXPECT_EQ(CurCatalogue[91 + 18].vibesBonus, -6) << "generic bonuses are the same in both realms";
    EXPECT_EQ(CurCatalogue[91 + 20].vibesBonus, 6);
}

// The scale steps up with population and stops at 100. 999999 already gives 10, 10 million gives
// 20, 100 million gives 50.
TEST_F(ZoneCatalogue_, TheScaleFollowsThePopulationUpOnly) {
    struct Case {
        uint32_t population;
        uint32_t scale;
    };
    const Case cases[] = {{0, 1},           {9999, 1},          {10000, 1},          {999999, 10},
                          {1000000, 10},    {10000000, 20},     {55000000, 35},      {100000000, 50},
                          {999999999, 100}, {1000000000, 100}, {4000000000u, 100}};
    for (const Case& c : cases) EXPECT_EQ(ZoneScaleForPopulation(c.population), c.scale) << c.population;

    // WorldPopulation is a high and a low 32-bit word. At scale 20 a capacity equals its base, so
    // capacity is base × scale / 20: 2000000 × 100 / 20 = 10000000.
    WorldPopulation = {0, 10000000};
    UpdateZoneCapacityScale(0);
    EXPECT_EQ(CurRealm->ZoneScale, 20);
    EXPECT_EQ(CurCatalogue[4].capacity, CurCatalogue[4].baseCapacity);
    WorldPopulation = {0, 5000};
    UpdateZoneCapacityScale(0);
    EXPECT_EQ(CurRealm->ZoneScale, 20) << "a falling population never lowers the capacities";
    WorldPopulation = {1, 0};   // past 32 bits
    UpdateZoneCapacityScale(0);
    EXPECT_EQ(CurRealm->ZoneScale, 100);
    EXPECT_EQ(CurCatalogue[131].capacity, 10000000u);
}

// With the load flag, the stored scale of 50 wins over the 11 the population would give: 500 × 50
// / 20 = 62. The special index is rebuilt only from the current plane's structures.
TEST_F(ZoneCatalogue_, ALoadKeepsTheStoredScaleAndFindsTheSpecials) {
    CurRealm->ZoneScale = 50;
    WorldPopulation = {0, 2000000};   // would give 11
    ASSERT_EQ(CurPlane, PlaneHeaven);
    HarnessPlaceStructure(20, 30, GenusSpecial, 3, 4);
    HarnessPlaceStructure(60, 70, GenusSpecial, 1, 4);
    // Sites of the world in memory before the load: Heaven's special 2 was
    // demolished on Hard (its built bit stays), Hell's 7 no longer stands.
    SpecialIndex[2] = {8, 8};
    SpecialIndex[7] = {5, 5};
    // Bits 1, 2, 3 and 7 mark specials as built, but only 1 and 3 are placed in Heaven above.
    SpecialBuiltMask = (1u << 3) | (1u << 2) | (1u << 1) | (1u << 7);
    UpdateZoneCapacityScale(1);
    EXPECT_EQ(CurRealm->ZoneScale, 50);
    EXPECT_EQ(CurCatalogue[0].capacity, 500u * 50u / 20u);
    EXPECT_EQ(SpecialIndex[3].x, 20);
    EXPECT_EQ(SpecialIndex[3].y, 30);
    EXPECT_EQ(SpecialIndex[1].x, 60);
    EXPECT_EQ(SpecialIndex[2].x, SpecialNowhere) << "a built bit alone keeps no site";
    EXPECT_EQ(SpecialIndex[7].x, 5) << "Hell's sites wait for Hell's own scan";
    SelectPlane(nullptr, PlaneHell);
    UpdateZoneCapacityScale(1);
    EXPECT_EQ(SpecialIndex[7].x, SpecialNowhere);
    EXPECT_EQ(SpecialIndex[3].x, 20) << "Hell's scan leaves Heaven's sites";
    SelectPlane(nullptr, PlaneHeaven);
    // Without onLoad nothing moves at scale 100.
    CurRealm->ZoneScale = 100;
    CurCatalogue[0].capacity = 1;
    UpdateZoneCapacityScale(0);
    EXPECT_EQ(CurCatalogue[0].capacity, 1u);
}

}  // namespace
