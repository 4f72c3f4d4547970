/*
 * Builds and rescales each realm's zone catalogue, and answers whether a special building reaches
 * a tile. InitZoneCatalogue fills the current realm's 132 entries from level formulas and bonus
 * tables, then calls UpdateZoneCapacityScale. That call turns the world population into a scale of
 * 1..100 through ZoneScaleForPopulation and sets every capacity to base × scale / 20. Everything
 * works through CurRealm, CurPlane and CurCatalogue, so the realm whose catalogue is meant must be
 * selected first. SpecialWithin reads SpecialIndex and SpecialBuiltMask, which the on-load rescale
 * rebuilds from the current plane.
 */
#include "sim/world/zone_catalogue.h"

#include "sim/planet/planet_sector.h"
#include "sim/state_record.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"

ZoneCatalogueState ZoneCatalogues;

namespace {

// Heaven's vibes bonus of the sin/virtue buildings by kind and level; Hell
// radiates the same values negated.
const int8_t KindBonus[7][ZoneKindLevels] = {
    {-6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6},
    {0, 2, 4, 6, 4, 2, 0, -2, -4, -12, -10, -8, -6},
    {-6, -4, -2, 0, 2, 4, 6, 4, 2, 0, -2, -4, -6},
    {6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6},
    {0, -2, -4, -6, -4, -2, 0, 2, 4, 12, 10, 8, 6},
    {6, 4, 2, 0, -2, -4, -6, -4, -2, 0, 2, 4, 6},
    {0, 2, -2, 4, -4, 6, -6, 6, -4, 4, -2, 2, 0},
};

// Base capacity of a sin/virtue level 0..12: a table up to level 4, then (level-3)(level-4)²×2000
// with a 6000 floor that only level 5 (4000) needs; level 6 gives 3×4×2000 = 24000, and level 12
// takes 1000000.
uint32_t KindBaseCapacity(int level) {
    static const uint32_t small[5] = {500, 500, 1500, 4500, 13500};
    if (level <= 4) return small[level];
    if (level <= 11) {
        uint32_t c = static_cast<uint32_t>((level - 3) * (level - 4) * (level - 4) * 2000);
        return c < 6000 ? 6000 : c;
    }
    return 1000000;
}

// Base capacity of generic level 0..40: the table up to 4, then (level-3)(level-4)×800 up to 17
// (level 5: 1600), then 125000, 250000, and 2000000 from level 20 on.
uint32_t GenericBaseCapacity(int level) {
    static const uint32_t small[5] = {250, 250, 1250, 6250, 31250};
    if (level <= 4) return small[level];
    if (level <= 17) {
        uint32_t c = static_cast<uint32_t>((level - 3) * (level - 4) * 800);
        return c < 1500 ? 1500 : c;
    }
    if (level == 18) return 125000;
    if (level == 19) return 250000;
    return 2000000;
}

// Vibes bonus of a generic level; unlike KindBonus, it is not negated for Hell.
int8_t GenericBonus(int level) {
    switch (level) {
        case 1: case 7: case 11: return -2;
        case 3: case 5: case 14: return 1;
        case 4: case 15: return 2;
        case 8: case 10: return -3;
        case 9: return -4;
        case 12: return -1;
        case 16: return 3;
        case 17: return 4;
        case 18: return -6;
        case 20: return 6;
        default: return 0;
    }
}

// One band of the population: the scale runs linearly from atLow to atHigh.
struct ScaleBand {
    uint32_t low, high, atLow, atHigh;
};
// Searched from the top down, so a population falls in the first band whose low it reaches.
const ScaleBand ScaleBands[] = {
    {100000000u, 999999999u, 50, 100},
    {10000000u, 99999999u, 20, 50},
    {1000000u, 9999999u, 10, 20},
    {10000u, 999999u, 1, 10},
};

}  // namespace

// Worked example: owner (10, 20) gives the centre (11, 19); tile (14, 19) is 3 away, so it lies
// inside a reach of 4 but not a reach of 3.
bool SpecialWithin(int i, int x, int y, int reach) {
    if (i < 0 || i >= SpecialCount || (SpecialBuiltMask & (1u << i)) == 0) return false;
    const int sx = SpecialIndex[i].x + 1, sy = SpecialIndex[i].y - 1;
    const int d = (sx > x ? sx - x : x - sx) + (sy > y ? sy - y : y - sy);
    return d < reach;
}

uint32_t ZoneScaleForPopulation(uint32_t p) {
    if (p >= 1000000000u) return 100;
    for (const ScaleBand& b : ScaleBands) {
        // Integer steps: 5,000,000 in the 10..20 band gives 8999999/10 = 899999 per step, and 10 +
        // 4000000/899999 = 14; below 10000, every population gets 1.
        if (p >= b.low) return b.atLow + (p - b.low) / ((b.high - b.low) / (b.atHigh - b.atLow));
    }
    return 1;
}

void InitZoneCatalogue() {
    CurRealm->ZoneScale = 1;
    const bool hell = CurPlane == PlaneHell;
    for (int i = 0; i < ZoneCatalogueSize; ++i) {
        ZoneCatalogueEntry& e = CurCatalogue[i];
        if (i < ZoneGenericFirst) {
            // Species 20 is kind 1, level 7: staff 1000, base 72000, bonus -2 in Heaven and 2 in
            // Hell.
            int level = i % ZoneKindLevels;
            e.kind = static_cast<uint8_t>(i / ZoneKindLevels);
            e.staffNeed = static_cast<uint32_t>(125 * (level + 1));
            e.baseCapacity = KindBaseCapacity(level);
            int8_t bonus = KindBonus[i / ZoneKindLevels][level];
            e.vibesBonus = static_cast<int8_t>(hell ? -bonus : bonus);
        } else {
            int level = i - ZoneGenericFirst;
            e.kind = SinGeneric;
            e.staffNeed = static_cast<uint32_t>(250 * (level + 1));
            e.baseCapacity = GenericBaseCapacity(level);
            e.vibesBonus = GenericBonus(level);
        }
        // The rescale below runs with onLoad set, so it never returns early and always replaces
        // this with base × scale / 20.
        e.capacity = e.baseCapacity;
    }
    UpdateZoneCapacityScale(1);
}

void UpdateZoneCapacityScale(int onLoad) {
    if (onLoad) {
        // The realm's own five sites (Heaven 0..4, Hell 5..9) come from its
        // plane alone: a special that no longer stands (on Hard its built
        // bit stays) must not keep a site from the world in memory before.
        const int first = CurPlane == PlaneHell ? SpecialCount / 2 : 0;
        for (int i = first; i < first + SpecialCount / 2; ++i) SpecialIndex[i] = {SpecialNowhere, SpecialNowhere};
        for (int x = 0; x < MapSize; ++x) {
            for (int y = 0; y < MapSize; ++y) {
                // Parts are genus 0, so only owner cells match; a later cell of the same species
                // in the column-by-column scan overwrites an earlier one.
                if (GetGenus(x, y) != GenusSpecial) continue;
                int s = GetSpecies(x, y);
                if (s < SpecialCount) SpecialIndex[s] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
            }
        }
    } else if (CurRealm->ZoneScale == 100) {
        return;
    }
    // A population past 32 bits counts as just over a billion.
    uint32_t p = WorldPopulation.high != 0 ? 1000000001u : WorldPopulation.low;
    uint32_t s = ZoneScaleForPopulation(p);
    if (onLoad) {
        // On load the scale never falls below the stored one; otherwise an equal or smaller scale
        // leaves the catalogue unchanged.
        if (s < CurRealm->ZoneScale) s = CurRealm->ZoneScale;
    } else if (s <= CurRealm->ZoneScale) {
        return;
    }
    // Scale 14 turns base 72000 into 50400; the largest product, 2000000 × 100, stays within 32
    // bits.
    for (int i = 0; i < ZoneCatalogueSize; ++i) CurCatalogue[i].capacity = CurCatalogue[i].baseCapacity * s / 20;
    CurRealm->ZoneScale = static_cast<uint8_t>(s);
}

void ZoneCatalogueReset() {
    ResetRecord(ZoneCatalogues);
}
