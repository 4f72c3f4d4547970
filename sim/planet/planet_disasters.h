// Disasters of the planet of the living: floods, an asteroid, plague, wars
// driven by the planet's sins, and the scenario's world-wide flood. A
// disaster is rolled once a year after the deaths pass; its dead are judged
// like any dead, and each disaster is reported through the planet disaster
// seam (sim/seams/seams.h). While a disaster works the user interface stays
// alive: the seam's pump step runs every few sectors, so window procedures
// run in the middle of the year's step.
#pragma once

#include <cstdint>

// One row of the disaster types: lowest and highest tech (0 = no highest),
// the radius of the area it damages and the percent it kills there.
struct PlanetDisasterTypeRow {
    uint8_t lowestTech;
    uint8_t highestTech;
    uint8_t radius;
    uint8_t percent;
};
enum { PlanetDisasterTypeCount = 10 };
extern const PlanetDisasterTypeRow PlanetDisasterType[PlanetDisasterTypeCount];

enum : uint8_t {
    DisasterCoastalFlood = 0,
    DisasterAsteroid = 1,
    DisasterPlague = 2,
    DisasterTribalConflict = 3,
    DisasterNuclearHolocaust = 7,
    DisasterSenateWar = 8,
    // PlanetDisasterState's own values.
    PlanetDisasterFlood = 100,
    PlanetDisasterNone = 255,
};

enum : uint32_t { SoundTheFlood = 65547 };
// Sectors worked between two pump steps: a flood's, an area's.
enum { FloodPumpSectors = 16, AreaPumpSectors = 8 };

// The yearly roll (the pass table's planetDisasterTick): the EMBOs killed,
// 0 when nothing happened.
uint32_t PlanetDisasterTick();
// Disaster `type` strikes sector (x, y) now: the state and year are set,
// the sector and its area are hit, the disaster reported when anyone died.
// The EMBOs killed.
uint32_t PlanetDisasterStrike(int type, int x, int y);
// The scenario's world-wide flood; returns the EMBOs killed once it has been
// reported.
uint32_t TheFlood();
// A type allowed at the sector's tech, weighted by its Wrath balance.
int ChooseDisasterType(int x, int y);
// Floods one land sector that is not devastated yet; the EMBOs it held.
uint32_t WipeSector(int x, int y);
// Whether `type` may strike a sector of technology `tech`.
bool DisasterAllowedAtTech(int type, int tech);
// The sin-driven war's pressure from the world's average Avarice, Envy and
// Wrath balances (positive: a war may come).
int32_t SinWarPressure();
