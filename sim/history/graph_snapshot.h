// The graph snapshot: once a year (and once for a new world) the figures
// the graphs draw are copied out of Heaven's and Hell's realm records, so
// that the graph window never reads the live records while it draws. The
// two snapshots are saved with the game.
#pragma once

#include <cstdint>

#include "sim/numbers/money.h"
#include "sim/world/realm.h"

// StructureClass: the index of the per-class rows below.
enum { SnapshotGates = 0, SnapshotKStations, SnapshotTopias, SnapshotPorts, SnapshotTraining };

// One realm's figures, in their stored order (433 bytes as saved).
struct GraphSnapshot {
    uint32_t BeliefGroupSouls[BeliefGroupCount];
    TilePos BankTiles[BankListSize];
    uint32_t PermanentByKind[SinKindCount];
    uint32_t PermanentByKindB[SinKindCount];    // added to PermanentByKind wherever shown
    uint32_t TemporaryByKind[SinKindCount];
    uint32_t TemporaryByKindB[SinKindCount];    // added to TemporaryByKind wherever shown
    uint32_t CapacityByKind[8];                 // the seven kinds and the generic one
    uint32_t FreeCapacityByKind[8];
    uint32_t ZoneSouls;
    uint32_t Housed;
    uint32_t Homegrown;
    uint32_t Imported;
    uint32_t Idle;
    uint32_t Amok;
    uint32_t StaffInZones;
    uint32_t StaffInPorts;
    uint32_t StaffInKStations;
    uint32_t StaffInKTrack;
    uint32_t StaffInSiphons;
    uint32_t StaffInBanks;
    uint32_t StaffInTCenters;
    uint32_t StaffInGates;
    uint32_t StaffInLimbos;
    uint32_t Wages;
    uint32_t RoadUpkeep;
    uint32_t BankCount;
    uint32_t StructureCapacity[StructClassCount];
    uint32_t StructureFreeCapacity[StructClassCount];
    uint32_t StructurePopulation[StructClassCount];
    uint8_t AverageQuotient;
    Money SoulCount64;
    uint32_t SoulIncome;
    uint32_t LostSoulsCost;
    uint32_t FateLocksCost;
};
enum { GraphSnapshotBytes = 433 };

// Copies one realm's record into a snapshot, field by field.
void SnapshotRealm(const RealmRecord& realm, GraphSnapshot* snapshot);
// Heaven's record into Heaven's snapshot, then Hell's into Hell's.
void TakeGraphSnapshot();
