// The planet of the living: 64 x 32 sectors of EMBOs, the fixed tables that
// drive them (technology, reach, birth and death rates, the technology's
// effect on sin), the pending pressures and migration flows between the
// yearly passes, and the planet-wide figures that the passes keep and the
// rest of the game reads. The small lookups and tests that the yearly
// passes, migration, influences and generation share live here too.
//
// Sectors are indexed [x 0..63][y 0..31]; where one index i names a sector,
// i = x * 32 + y. Row 16 is the equator, rows 0 and 31 the poles.
#pragma once

#include <cstdint>

#include "sim/numbers/money.h"

enum { PlanetColumns = 64, PlanetRows = 32, PlanetSectorCount = PlanetColumns * PlanetRows };

enum : uint8_t { TerrainLand = 0, TerrainOcean = 1, TerrainArctic = 2 };
constexpr int TechLevelCount = 15;
constexpr int TechTop = 14;

// The nine tenets in their stored order (pressures and influences use it).
enum {
    TenetAaaa = 0, TenetHahaShare, TenetHohoShare, TenetOpraShare, TenetOcraShare,
    TenetZur, TenetRalf, TenetSuma, TenetSusa, TenetCount
};
// The fate tenets as NudgeFateTenet names them.
enum { FateHaha = 1, FateHoho = 2, FateOpra = 3, FateOcra = 4 };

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
    uint8_t devastation;      // bit 0 flooded; bit 7 the flood took a mountain level
};
enum { PlanetSectorBytes = 42 };

// One row of the technology table.
struct TechRow {
    uint32_t populationUnit;   // crowding measure; emigration and invention thresholds
    uint16_t boatReach;        // sectors emigrants travel from a coastal sector
    uint16_t flightReach;      // ... from any sector
    uint16_t birthRate;
    uint16_t deathRate;
    uint32_t habitable;        // bit n: terrain n can be lived on
};
extern const TechRow TechTable[TechLevelCount];
// The balance steps by SinKind that reaching each level adds.
extern const int8_t TechSinShift[TechLevelCount][7];
extern const char* const TechLevelNames[TechLevelCount];

// A sector's migration of the current cycle.
struct SectorMigrationEntry {
    int32_t net;          // EMBOs in less EMBOs out
    uint32_t techGain;    // levels immigrants bring
};

// The lowest balance of a kind among the sectors with people.
struct SinLeaderEntry {
    int8_t balance;
    uint32_t x, y;
    uint32_t population;
};

struct PlanetState {
    PlanetSector PlanetSectors[PlanetColumns][PlanetRows];
    // Pending changes that migration brings and the growth pass applies:
    // balance steps times people by SinKind, and share times people by tenet.
    int32_t SectorSinPressure[PlanetColumns][PlanetRows][7];
    int32_t SectorTenetPressure[PlanetColumns][PlanetRows][TenetCount];
    SectorMigrationEntry SectorMigration[PlanetColumns][PlanetRows];

    Money WorldPopulation = {0, 0};
    Money WorldPopulationLastYear = {0, 0};
    uint32_t DeathsThisYear = 0;
    uint32_t DeathsLastYear = 0;

    // Where the passes resume.
    uint8_t MigrationRow = 0;         // 0..31
    uint8_t GrowthRow = 0;            // 0..31
    int32_t PlanetSectorCursor = 0;   // 0..2047: the totals and deaths passes

    uint8_t HighestTechLevel = 0;
    uint32_t LastBreakthroughYear = 0;
    uint32_t CoastalPopulation = 0;
    int32_t SinBalanceSums[7] = {};
    uint32_t PopulationThousands = 0;
    int8_t AverageSinBalance[7] = {};
    int16_t ReincarnationLog = 0;
    int16_t LastReincarnationLog = 0;
    uint8_t BreakthroughShown = 0;

    SinLeaderEntry SinLeader[7] = {};
    uint8_t CurrentTopTech = 0;

    // The world's beliefs, population-weighted: AAAA, 255 - OCRA, 255 - OPRA.
    uint8_t PlanetAaaaAverage = 250;
    uint8_t PlanetHellBelief = 255;
    uint8_t PlanetHeavenBelief = 255;
    // The totals pass's sums between its two slices.
    uint64_t TotalsAaaa = 0;
    uint64_t TotalsHell = 0;
    uint64_t TotalsHeaven = 0;

    // The planet's disasters: 255 none pending, 0..9 the last one's type,
    // 100 the Flood; and the year of the last one.
    uint8_t PlanetDisasterState = 255;
    uint32_t LastDisasterYear = 300;
};
extern PlanetState Planet;

// [x 0..63][y 0..31].
inline PlanetSector (&PlanetSectors)[PlanetColumns][PlanetRows] = Planet.PlanetSectors;
inline int32_t (&SectorSinPressure)[PlanetColumns][PlanetRows][7] = Planet.SectorSinPressure;
inline int32_t (&SectorTenetPressure)[PlanetColumns][PlanetRows][TenetCount] = Planet.SectorTenetPressure;
inline SectorMigrationEntry (&SectorMigration)[PlanetColumns][PlanetRows] = Planet.SectorMigration;

// EMBOs on the planet, re-summed by the deaths pass each year, and last
// year's figure, which the scheduler keeps when it clears the sum.
inline Money& WorldPopulation = Planet.WorldPopulation;
inline Money& WorldPopulationLastYear = Planet.WorldPopulationLastYear;
// EMBOs that died this year (saturating), and last year's count.
inline uint32_t& DeathsThisYear = Planet.DeathsThisYear;
inline uint32_t& DeathsLastYear = Planet.DeathsLastYear;
inline uint8_t& MigrationRow = Planet.MigrationRow;
inline uint8_t& GrowthRow = Planet.GrowthRow;
inline int32_t& PlanetSectorCursor = Planet.PlanetSectorCursor;
// The highest level any sector has reached, and the year of the latest
// invention anywhere.
inline uint8_t& HighestTechLevel = Planet.HighestTechLevel;
inline uint32_t& LastBreakthroughYear = Planet.LastBreakthroughYear;
// EMBOs of the coastal sectors, summed by the growth pass.
inline uint32_t& CoastalPopulation = Planet.CoastalPopulation;
// Sums over the sectors of balance x (population / 1000), the sum of
// population / 1000, and their quotient (set at the end of each growth pass).
inline int32_t (&SinBalanceSums)[7] = Planet.SinBalanceSums;
inline uint32_t& PopulationThousands = Planet.PopulationThousands;
inline int8_t (&AverageSinBalance)[7] = Planet.AverageSinBalance;
inline int16_t& ReincarnationLog = Planet.ReincarnationLog;
inline int16_t& LastReincarnationLog = Planet.LastReincarnationLog;
inline SinLeaderEntry (&SinLeader)[7] = Planet.SinLeader;
inline uint8_t& CurrentTopTech = Planet.CurrentTopTech;
inline uint8_t& PlanetAaaaAverage = Planet.PlanetAaaaAverage;
inline uint8_t& PlanetHellBelief = Planet.PlanetHellBelief;
inline uint8_t& PlanetHeavenBelief = Planet.PlanetHeavenBelief;
inline uint8_t& PlanetDisasterState = Planet.PlanetDisasterState;
inline uint32_t& LastDisasterYear = Planet.LastDisasterYear;

// Everything back to its start.
void PlanetStateReset();
// A new world's clearing: as PlanetStateReset, except that the last growth
// cycle's reincarnation figure carries over into the new game.
void PlanetClearForNewWorld();

// ---------------------------------------------------------------- sectors

// Empties a sector: no people, the default tenets, the rates of its tech,
// its belief groups, pressures and migration entry cleared. With full set
// it also becomes flat ocean at tech 0, not devastated. Balances stay.
void PlanetInitSector(int x, int y, bool full);
// The birth and death rates of the sector's tech.
void SetSectorRates(int x, int y);
// The straight-line distance, truncated (no wrap).
int SectorDistance(int x1, int y1, int x2, int y2);
// The largest sector population.
uint32_t PlanetMaxSectorPopulation();
// 0 for ocean; 1 for land on the grid's border; otherwise 1 when the 3 x 3
// block around it (clamped) holds another terrain.
int PlanetIsCoastOrEdge(int x, int y);
// How unattractive (x, y) is to emigrants from (ox, oy); lower is better,
// 0xFFFFFFFF when the origin's tech cannot live on its terrain.
uint32_t SectorAttractiveness(int x, int y, int ox, int oy);
// For neighbouring sectors: 1 when the same terrain joins them.
int SectorsJoinedByTerrain(int x, int y, int tx, int ty);
// 1 when EMBOs of (x, y) can reach (tx, ty) with their tech.
int CanMigrateBetween(int x, int y, int tx, int ty);
// Rebuilds SinLeader and CurrentTopTech.
void FindSinLeaders();
// Rebuilds the sector's 16 belief-group shares from its tenets.
void ComputeBeliefGroups(int x, int y);
// Raises fate tenet `tenet` (FateHaha..FateOcra) by up to `amount` and
// takes the same from the other three.
void NudgeFateTenet(int x, int y, uint8_t amount, int tenet);
// value + delta limited to low..high.
int32_t ClampAdd(int32_t value, int32_t delta, int32_t low, int32_t high);
// The planet's counters back to 0 (a new world).
void PlanetResetCounters();

// A tenet of a sector by its stored index (TenetAaaa .. TenetSusa).
uint8_t& SectorTenet(PlanetSector& s, int tenet);

// ---------------------------------------------------------------- stored form

// The 42 bytes of a sector as the saved game stores it.
void PlanetSectorEncode(const PlanetSector& s, uint8_t out[PlanetSectorBytes]);
void PlanetSectorDecode(const uint8_t in[PlanetSectorBytes], PlanetSector* s);
// Whether a sector read from a file can be used: its tech indexes the
// technology table and its terrain is one of the three.
bool PlanetSectorValid(const PlanetSector& s);
// Whether a stored sector cursor lies on the grid.
bool PlanetSectorCursorValid(int32_t cursor);
