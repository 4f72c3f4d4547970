#include "sim/planet/planet_sector.h"

#include <cstring>

PlanetSector PlanetSectors[PlanetColumns][PlanetRows];
Money WorldPopulation = {0, 0};
Money WorldPopulationLastYear = {0, 0};
uint32_t DeathsThisYear = 0;
uint32_t DeathsLastYear = 0;

void PlanetStateReset() {
    std::memset(PlanetSectors, 0, sizeof PlanetSectors);
    WorldPopulation = {0, 0};
    WorldPopulationLastYear = {0, 0};
    DeathsThisYear = 0;
    DeathsLastYear = 0;
}
