/*
 * Resets the planet's world state: a new planet empties both influence lists, clears and rebuilds
 * the land mask and zeroes the pressures, and a load zeroes the pressures before the window's
 * reset.
 */
#include "sim/planet/planet_world.h"

#include <cstring>

#include "sim/planet/influences.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"

void PlanetNewPlanetEffects() {
    SinInfluenceCount = 0;
    TenetInfluenceCount = 0;
    PlanetMaskClear();
    PlanetMaskRebuild();
    PlanetResetEffects();
}

void PlanetResetEffects() {
    std::memset(SectorSinPressure, 0, sizeof SectorSinPressure);
    std::memset(SectorTenetPressure, 0, sizeof SectorTenetPressure);
}

void PlanetAfterLoad() {
    PlanetResetEffects();
    SimWindows.planetviewReset();
}
