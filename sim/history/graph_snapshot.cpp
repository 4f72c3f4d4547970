/*
 * Copies the figures the graphs show out of a realm record into its snapshot, field by field, with
 * some fields renamed on the way. TakeGraphSnapshot does this for Heaven and then for Hell. The
 * two copies share no state.
 */
#include "sim/history/graph_snapshot.h"

#include <cstring>

#include "sim/history/history_state.h"

void SnapshotRealm(const RealmRecord& r, GraphSnapshot* s) {
    // Each copy length is the snapshot field's size, so each realm array must be at least that
    // large.
    std::memcpy(s->BeliefGroupSouls, r.ArrivedByGroup, sizeof s->BeliefGroupSouls);
    std::memcpy(s->BankTiles, r.BankList, sizeof s->BankTiles);
    std::memcpy(s->PermanentByKind, r.PermPopByKind, sizeof s->PermanentByKind);
    // The snapshot's B arrays take the realm's Kept arrays.
    std::memcpy(s->PermanentByKindB, r.PermPopKept, sizeof s->PermanentByKindB);
    std::memcpy(s->TemporaryByKind, r.TempPopByKind, sizeof s->TemporaryByKind);
    std::memcpy(s->TemporaryByKindB, r.TempPopKept, sizeof s->TemporaryByKindB);
    std::memcpy(s->CapacityByKind, r.ZoneCapacity, sizeof s->CapacityByKind);
    std::memcpy(s->FreeCapacityByKind, r.FrozenZoneCapacity, sizeof s->FreeCapacityByKind);
    s->ZoneSouls = r.TotalSouls;
    // The workforce block from Housed on: its commuting jobs are not copied.
    s->Housed = r.HousedJobs;
    s->Homegrown = r.Homegrown;
    s->Imported = r.Imported;
    s->Idle = r.Idle;
    s->Amok = r.Attacking;
    // The staff groups are spread from one indexed array into separate named fields.
    s->StaffInZones = r.StaffByGroup[StaffZones];
    s->StaffInPorts = r.StaffByGroup[StaffPorts];
    s->StaffInKStations = r.StaffByGroup[StaffKStations];
    s->StaffInKTrack = r.StaffByGroup[StaffTrack];
    s->StaffInSiphons = r.StaffByGroup[StaffSiphons];
    s->StaffInBanks = r.StaffByGroup[StaffBanks];
    s->StaffInTCenters = r.StaffByGroup[StaffTraining];
    s->StaffInGates = r.StaffByGroup[StaffGates];
    s->StaffInLimbos = r.StaffByGroup[StaffLimbos];
    s->Wages = r.Wages;
    s->RoadUpkeep = r.RoadUpkeep;
    s->BankCount = r.BankCount;
    // Free capacity takes the realm's disabled capacity, and population takes last year's
    // throughput.
    std::memcpy(s->StructureCapacity, r.StructureCapacity, sizeof s->StructureCapacity);
    std::memcpy(s->StructureFreeCapacity, r.DisabledCapacity, sizeof s->StructureFreeCapacity);
    std::memcpy(s->StructurePopulation, r.LastYearThroughput, sizeof s->StructurePopulation);
    s->AverageQuotient = r.Efficiency;
    // The 64-bit soul count is copied whole as a Money value.
    s->SoulCount64 = r.DomeSouls;
    s->SoulIncome = r.SoulIncome;
    s->LostSoulsCost = r.LostPenalty;
    s->FateLocksCost = r.FateLockCost;
}

void TakeGraphSnapshot() {
    SnapshotRealm(HeavenRealm, &HeavenSnapshot);
    SnapshotRealm(HellRealm, &HellSnapshot);
}
