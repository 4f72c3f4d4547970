// The zone-building catalogue of each realm: capacity, staff need, kind and
// vibes bonus of the 132 zone species (91 sin/virtue buildings, 13 levels of
// each kind, and 41 generic ones), and its yearly rescaling with the planet's
// population. The catalogue itself is ZoneCatalogue in sim/world/world_model.h;
// the current realm's is CurCatalogue.
#pragma once

#include <cstdint>

#include "sim/world/world_model.h"

// Species 0..90 are the sin/virtue buildings, 13 levels per kind (level 0
// the empty lot); 91 and up the generic ones.
enum { ZoneKindLevels = 13, ZoneGenericFirst = 91 };

// The capacity and the staff need of a zone species in the current realm's
// catalogue; 0 for a species beyond it.
inline uint32_t CatalogueCapacity(int species) {
    return species >= 0 && species < ZoneCatalogueSize ? CurCatalogue[species].capacity : 0;
}
inline uint32_t CatalogueStaff(int species) {
    return species >= 0 && species < ZoneCatalogueSize ? CurCatalogue[species].staffNeed : 0;
}

struct ZoneCatalogueState {
    uint32_t SpecialBuiltMask = 0;
};
extern ZoneCatalogueState ZoneCatalogues;

// Bit i set while special building i (0..9) stands; bit 16 once a Love Dome,
// bit 17 once an Omnibolge has been built. Kept beside SpecialIndex.
inline uint32_t& SpecialBuiltMask = ZoneCatalogues.SpecialBuiltMask;
// Special building i (0..9) stands and (x, y) lies fewer than `reach` tiles
// (Manhattan) from it, measured from the tile one step in from its owner.
bool SpecialWithin(int i, int x, int y, int reach);

// Fills the current realm's catalogue for a new world (Hell's sin/virtue
// bonuses are Heaven's negated), scale 1, then rescales it with onLoad set.
void InitZoneCatalogue();
// Rescales the current realm's catalogue with WorldPopulation; the scale
// only grows. With onLoad set it first rebuilds SpecialIndex from the
// current plane and keeps the stored scale when that is larger.
void UpdateZoneCapacityScale(int onLoad);
// The scale 1..100 that a world population gives.
uint32_t ZoneScaleForPopulation(uint32_t population);

// SpecialBuiltMask back to 0.
void ZoneCatalogueReset();
