// The realm records of Hell and Heaven: souls bucketed by sin/virtue kind,
// belief group and remaining sentence, the gate, port and bank lists, the
// destination table of judged souls, population totals, the workforce and the
// yearly accounts, and the counters that the passes, graphs and advisors read.
// Also the shared enumerations of souls and the zone-tile population
// routines that keep the realm totals right.
//
// The record is laid out freely in memory, but every field keeps the width
// and signedness of the stored layout: the saved game writes it field by
// field in this order (all but the last two fields).
#pragma once

#include <cstdint>

#include "sim/numbers/money.h"
#include "sim/world/world_model.h"

// The seven sin/virtue pairs; Hell punishes the sin, Heaven rewards the
// virtue of the same index. 7 is generic (EVIL / GOOD) or none.
enum : uint8_t {
    SinEnvy = 0,       // Envy / Contentment
    SinAvarice = 1,    // Avarice / Charity
    SinGluttony = 2,   // Gluttony / Temperance
    SinSloth = 3,      // Sloth / Diligence
    SinLust = 4,       // Lust / Chastity
    SinWrath = 5,      // Wrath / Peacefulness
    SinPride = 6,      // Pride / Humility
    SinGeneric = 7,
};
enum { SinKindCount = 7, BeliefGroupCount = 16, SoulClassCount = 16, SoulBucketCount = 32 };

// BeliefGroup = fate tenet + 4 x RALF + 8 x SUSA.
enum : uint8_t { TenetHaha = 0, TenetHoho = 1, TenetOpra = 2, TenetOcra = 3 };
enum : uint8_t { BeliefRalf = 4, BeliefSusa = 8 };
extern const char* const BeliefGroupNames[BeliefGroupCount];

// GameSpeed: 0 stopped, 1 fast (no wait between year phases), 2 medium
// (400 ms per phase step), 3 slow (800 ms).
enum : uint8_t { GameSpeedStopped = 0, GameSpeedFast = 1, GameSpeedMedium = 2, GameSpeedSlow = 3 };

// Difficulty: 1 Easy, 2 Medium, 3 Hard; the current game's, 16-bit as saved.
enum : uint16_t { DifficultyEasy = 1, DifficultyMedium = 2, DifficultyHard = 3 };

// Souls of one kind and belief group, by remaining sentence: bucket i holds
// souls judged with a score of i x 1057 .. i x 1057 + 1056; buckets 0 and 1
// are the souls at or near the end of their stay.
enum { SoulLevelWidth = 1057 };   // the score one bucket (sentence level) spans
// The largest score magnitude judgement gives: a weight of 255 times a draw
// folded into -127..127.
enum { SoulScoreMax = 255 * 127 };
// A score magnitude's level, magnitude / SoulLevelWidth, by a multiply and a
// shift: 126980 / 2^27 is 1/1057 closely enough that the quotient is exact
// for every magnitude up to SoulScoreMax, and the product fits 32 bits.
constexpr uint32_t SoulLevelMultiplier = 126980u;
constexpr int SoulLevelShift = 27;
inline uint32_t SoulLevelOf(uint32_t magnitude) { return (magnitude * SoulLevelMultiplier) >> SoulLevelShift; }
struct SoulBucket {
    uint32_t total;      // the sum of the 32 buckets
    uint32_t pending;    // placed: souls to move one bucket down this year;
                         // on their way: arrived souls waiting to be settled
    uint32_t buckets[SoulBucketCount];
    uint8_t spare;       // kept in the stored layout, never used
};

// Staff groups, structure classes and wage rates, as indexes into the
// realm record's rows.
enum {
    StaffZones = 0, StaffPorts, StaffKStations, StaffTrack, StaffSiphons, StaffBanks,
    StaffTraining, StaffGates, StaffLimbos, StaffGroupCount
};
enum {
    StructGates = 0, StructKStations, StructTopias, StructPorts, StructTraining, StructClassCount
};
enum { WageHomegrown = 0, WageImported, WageUnhoused, WageHoused, WageRateCount };

enum { GateListSize = 50, PortListSize = 128, BankListSize = 20 };

struct RealmRecord {
    SoulBucket SoulsPlaced[SinKindCount][BeliefGroupCount];
    SoulBucket SoulsOnTheirWay[SinKindCount][BeliefGroupCount];
    uint32_t ArrivedByGroup[BeliefGroupCount];      // settled by the road pass
    uint32_t ArrivedByKind[16];                     // 0..6 used
    TilePos GateList[GateListSize];
    TilePos PortList[PortListSize];   // byte 0 of pair 0 is the port count; pairs 1..127 the ports
    TilePos BankList[BankListSize];
    uint32_t Reserved[7];
    uint32_t DestinationTable[SoulClassCount][17];  // [c][0] souls of class c, [c][1 + g] by group
    TilePos ClassPositions[SoulClassCount];         // remembered road tile per class
    uint32_t ClassSegments[SoulClassCount];         // remembered road segment per class
    uint32_t SoulsOnRoads;
    uint32_t SoulsOnRoadsByClass[SoulClassCount];
    uint32_t SoulsInLimbo;
    uint32_t SoulsInLimboByClass[SoulClassCount];
    uint32_t LimboCount;
    uint32_t LimboCapacity;
    uint32_t LimboWaiting;
    uint32_t PermPopByKind[SinKindCount];
    uint32_t PermPopKept[SinKindCount];             // stored, shown by the graphs
    uint32_t TempPopByKind[SinKindCount];
    uint32_t TempPopKept[SinKindCount];             // stored, shown by the graphs
    uint32_t ZoneCapacity[8];
    uint32_t FrozenZoneCapacity[8];
    uint32_t TotalSouls;
    uint32_t CommutingJobs;
    uint32_t HousedJobs;
    uint32_t Homegrown;
    uint32_t Imported;
    uint32_t Idle;
    uint32_t Attacking;
    uint32_t StaffByGroup[StaffGroupCount];
    uint32_t Wages;
    uint32_t RoadUpkeep;
    uint32_t WageRates[WageRateCount];              // 1/255 Penny per worker
    uint8_t GateCount;
    uint8_t GateCursor;
    uint8_t ZoneScale;
    uint32_t BankCapacity;
    uint32_t BankCount;
    uint32_t StructureCapacity[StructClassCount];
    uint32_t DisabledCapacity[StructClassCount];
    uint32_t LastYearThroughput[StructClassCount];
    uint32_t ProblemScores[5];
    uint32_t LostByClass[SoulClassCount];
    uint16_t ZoneBuildingCount;
    uint16_t ChargedZoneTiles;
    uint32_t SiphonTotal;
    uint32_t UnhookedStation;
    uint32_t StepAverageSum;
    uint8_t OpenLoans;
    uint32_t QualityPoints;
    uint32_t TrainingPoints;
    uint8_t Efficiency;          // "AQ" / "DQ"; 100 at a new world
    uint8_t SpreadSteps;         // Hell Freezes Over (Hell) / the Blues (Heaven): tiles spread
    uint8_t SpreadTarget;
    uint8_t YearsHeld;
    uint8_t FlockSeen;           // a Bird (Heaven) or Bat (Hell) stepped since the last check
    Money DomeSouls;             // souls held in the realm's Omnibolges or Love Domes
    uint16_t BalanceProblems;
    uint16_t VibesProblems;
    uint16_t NeighbourProblems;
    uint32_t IncomeCount;        // souls counted for this year's income
    uint32_t SoulIncome;         // "Pennies In"
    uint32_t LostSouls;          // souls lost this year
    uint32_t LostPenalty;        // "Lost SOULs"
    uint32_t PortOverflow;
    uint32_t VarietyScore;
    uint32_t ZoneLosses;
    uint32_t FateLockCost;       // "Fate Locks"
    uint32_t HomegrownWarned;    // not saved
    uint32_t HomegrownAsk;       // not saved; 1 at a new world
};

struct RealmsState {
    RealmRecord HellRealm;
    RealmRecord HeavenRealm;
    uint16_t Difficulty = DifficultyEasy;
};
extern RealmsState Realms;

inline RealmRecord& HellRealm = Realms.HellRealm;
inline RealmRecord& HeavenRealm = Realms.HeavenRealm;
inline uint16_t& Difficulty = Realms.Difficulty;

// The player's choice of difficulty for the next world; a level outside
// Easy..Hard is Easy.
void ChooseDifficulty(int level);

// Clears both realm records and the current difficulty.
void RealmsReset();

// ---------------------------------------------------------------- zone populations
// On the current realm, zone tiles (genus 14, 15) and their parts.

uint32_t GetTempPop(int x, int y);
uint32_t GetPermPop(int x, int y);
uint32_t GetTilePop(int x, int y);
// Of the building covering (x, y): a generic building of side above 1 sums
// its footprint, every other building reports its owner tile.
uint32_t GetBuildingTempPop(int x, int y);
uint32_t GetBuildingPermPop(int x, int y);
uint32_t GetBuildingPop(int x, int y);
uint32_t GetStepAverage(int x, int y);
// kind -1 leaves the per-kind totals alone.
void AddTempPop(int x, int y, uint32_t n, int kind);
void AddPermPop(int x, int y, uint32_t n, int kind);
void RemoveTempPop(int x, int y, uint32_t n, int kind);
void RemovePermPop(int x, int y, uint32_t n, int kind);

// Moves each placed bucket set's pending souls one bucket down, in
// proportion to the buckets' contents; souls in buckets 0 and 1 stay.
void DrawDownBuckets();
