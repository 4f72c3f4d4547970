// The planet of the living: 64 x 32 sectors of EMBOs, and the planet-wide
// figures that the year scheduler moves from year to year. The planet's
// passes (totals, deaths, migration, growth, disasters) work on these.
#pragma once

#include <cstdint>

#include "sim/numbers/money.h"

enum { PlanetColumns = 64, PlanetRows = 32, PlanetSectorCount = PlanetColumns * PlanetRows };

// One sector, fields in their stored order.
struct PlanetSector {
    uint32_t population;
    uint8_t deathRate;        // per year, in 1/8160
    uint8_t birthRate;
    uint8_t tech;             // TechLevel 0..14
    uint8_t AAAA;             // share believing in a Vantrel (NAAA = 255 - AAAA)
    uint8_t HAHA, HOHO, OPRA, OCRA;   // fate tenets, summing to 255
    uint8_t ZUR, RALF;        // reincarnation tenets
    uint8_t SUMA, SUSA;       // experience tenets
    uint8_t groupShare[16];   // share of each BeliefGroup
    int8_t balance[7];        // sin/virtue balance by SinKind: negative sin, positive virtue
    uint8_t terrain;          // 0 land, 1 ocean, 2 arctic
    uint8_t mountain;
    uint8_t devastation;
};

struct PlanetState {
    PlanetSector PlanetSectors[PlanetColumns][PlanetRows];
    Money WorldPopulation = {0, 0};
    Money WorldPopulationLastYear = {0, 0};
    uint32_t DeathsThisYear = 0;
    uint32_t DeathsLastYear = 0;
};
extern PlanetState Planet;

// [x 0..63][y 0..31].
inline PlanetSector (&PlanetSectors)[PlanetColumns][PlanetRows] = Planet.PlanetSectors;

// EMBOs on the planet, re-summed by the deaths pass each year, and last
// year's figure, which the scheduler keeps when it clears the sum.
inline Money& WorldPopulation = Planet.WorldPopulation;
inline Money& WorldPopulationLastYear = Planet.WorldPopulationLastYear;
// EMBOs that died this year (saturating), and last year's count.
inline uint32_t& DeathsThisYear = Planet.DeathsThisYear;
inline uint32_t& DeathsLastYear = Planet.DeathsLastYear;

// Clears the sectors and the figures.
void PlanetStateReset();
