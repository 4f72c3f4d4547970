// Zone growth: a zoned lot grows into a building of its kind as souls
// arrive, the building climbs its levels as its efficiency rises, merges with
// its neighbours into 2 x 2, 3 x 3 and (generic) 4 x 4 buildings, falls back
// when its efficiency drops and decays to rubble without a road. Two fixed
// patterns of zones, roads and track turn into one-off structures.
//
// The yearly realm pass (sim/year/realm_pass.h) decides; a change is shown by a
// construction actor on the 125 ms tick and carried out by
// RebuildZoneFootprint when that actor finishes (or at once when the actor
// table is full). All on the current realm.
#pragma once

#include <cstdint>

#include "sim/world/game_tables.h"

struct Window;
struct MapView;

struct ZoneGrowthState {
    uint16_t PatternStructureMask = 0;
};
extern ZoneGrowthState ZoneGrowth;

// Bit 0 once Hell's 7 x 7 pattern structure was built, bit 1 once Heaven's
// 2 x 2 one was (saved).
inline uint16_t& PatternStructureMask = ZoneGrowth.PatternStructureMask;
enum : uint16_t { PatternHell = 1u << 0, PatternHeaven = 1u << 1 };

// The efficiency-sum band of a zone species' level.
LevelBand ZoneBands(int species);
// species mod 13 below 91, species - 91 from 91 on.
int ZoneLevelIndex(int species);
// An empty zoned lot: below 92 and a multiple of 13.
bool IsEmptyLot(int species);

// The yearly growth, merge or decline decision of the zone building owned by
// (x, y) of the given species and side, whose footprint's efficiency sum is
// `sum`.
void ZoneGrow(Window* window, MapView* view, int x, int y, int species, int side, int sum);
// A damaged building falls back when its sum is below its level's band.
void ZoneShrink(Window* window, MapView* view, int x, int y, int species, int side, int sum);
// Picks the species of the new side for `sum` and starts its construction
// (or rebuilds at once when no actor slot is free). Nothing happens when the
// species stays, when a big building lacks siphon charge, or when a new side
// would need more souls than the realm holds.
void ChangeZoneBuilding(Window* window, MapView* view, int x, int y, int newSide, int sum, int species, int genus);
// Writes the building into the cells and tile records: every other cell of
// the footprint becomes a piece of (x, y); a sin/virtue building gathers its
// residents on its owner tile and evicts what its capacity cannot hold.
void RebuildZoneFootprint(Window* window, MapView* view, int x, int y, int genus, int species, int side);
// Turns (x, y) into a piece owned by (ox, oy), keeping its populations.
void MakeZonePiece(int x, int y, int ox, int oy);
// True when a neighbouring building (species `other`, side otherSide) may be
// absorbed by a building of `species` growing past side t.
bool CanMergeZones(int species, int other, int otherSide, int t, int maxSide);
// Gives each kind at most one tile in every generic building of species
// 96..111; the residents of a repeated kind move to its first tile.
void ConsolidateGenericKinds();
// At an empty lot: builds Hell's or Heaven's pattern structure when the
// pattern around the lot is complete. True when it did.
bool PatternBuildingCheck(Window* window, MapView* view, int x, int y, int species);
// A building without a road is demolished and, one time in five, leaves
// rocks on its footprint.
void DecayToRocks(Window* window, MapView* view, int x, int y, int side);

// The pattern mask back to 0.
void ZoneGrowthReset();
