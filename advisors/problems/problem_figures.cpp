/*
 * Maps each advisor figure to a reader over a RealmRecord, in a table whose order follows the
 * ProblemFigure enum, so kTable[figure] is that figure's row. RealmFigure is the one checked way
 * in: it returns 0 for an out-of-range figure or index before any reader runs, so the readers
 * index their arrays without checks. Most readers return a single field; the workforce-needed
 * figure adds two fields with a clamp, and the connected capacity subtracts with a floor at 0.
 * ReadWorldProblemFigures copies the world's treasury, year and belief values into one struct for
 * the ranking.
 */
#include "advisors/problems/problem_figures.h"

#include "sim/numbers/accounts.h"
#include "sim/planet/planet_sector.h"
#include "sim/roads/road_segments.h"
#include "sim/year/scheduler.h"

namespace {

// Saturates instead of wrapping: two job counts of 3,000,000,000 each add to 6,000,000,000 in 64
// bits and read as 4,294,967,295.
uint32_t Clamp32(uint64_t v) { return v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v); }

// Index checks are RealmFigure's; a reader sees only indexes in range.
const ProblemFigureRow kTable[ProblemFigureCount] = {
    {FigGateCount, "GateCount", 1, [](const RealmRecord& r, int) -> uint32_t { return r.GateCount; }, "GateCount"},
    {FigBankCount, "BankCount", 1, [](const RealmRecord& r, int) { return r.BankCount; }, "BankCount"},
    {FigZoneCount, "ZoneCount", 1, [](const RealmRecord& r, int) -> uint32_t { return r.ZoneBuildingCount; },
     "ZoneBuildingCount (zone buildings of the yearly pass)"},
    {FigEmpoweredZoneCount, "EmpoweredZoneCount", 1,
     [](const RealmRecord& r, int) -> uint32_t { return r.ChargedZoneTiles; },
     "ChargedZoneTiles (zone tiles the siphons charged)"},
    {FigIsolatedSiphonCount, "IsolatedSiphonCount", 1, [](const RealmRecord& r, int) { return r.SiphonTotal; },
     "SiphonTotal (charge no zone took: non-zero when a siphon touches too little)"},
    {FigUnhookedKStationCount, "UnhookedKStationCount", 1,
     [](const RealmRecord& r, int) { return r.UnhookedStation; }, "UnhookedStation (a flag, 0 or 1)"},
    {FigBalanceProblemCount, "BalanceProblemCount", 1,
     [](const RealmRecord& r, int) -> uint32_t { return r.BalanceProblems; }, "BalanceProblems"},
    {FigVibesProblemCount, "VibesProblemCount", 1,
     [](const RealmRecord& r, int) -> uint32_t { return r.VibesProblems; }, "VibesProblems"},
    {FigNeighbourProblemCount, "NeighbourProblemCount", 1,
     [](const RealmRecord& r, int) -> uint32_t { return r.NeighbourProblems; }, "NeighbourProblems"},
    {FigRoadDistanceSum, "RoadDistanceSum", 1, [](const RealmRecord& r, int) { return r.StepAverageSum; },
     "StepAverageSum (the zones' average steps walked)"},
    {FigTotalSouls, "TotalSouls", 1, [](const RealmRecord& r, int) { return r.TotalSouls; }, "TotalSouls"},
    {FigWorkforceNeeded, "WorkforceNeeded", 1,
     [](const RealmRecord& r, int) { return Clamp32(uint64_t(r.CommutingJobs) + r.HousedJobs); },
     "CommutingJobs + HousedJobs (the year's jobs)"},
    {FigTrainedWorkforce, "TrainedWorkforce", 1, [](const RealmRecord& r, int) { return r.Homegrown; },
     "Homegrown"},
    {FigImportedWorkforce, "ImportedWorkforce", 1, [](const RealmRecord& r, int) { return r.Imported; },
     "Imported"},
    {FigLimboCapacity, "LimboCapacity", 1, [](const RealmRecord& r, int) { return r.LimboCapacity; },
     "LimboCapacity"},
    {FigLimboLoad, "LimboLoad", 1, [](const RealmRecord& r, int) { return r.LimboWaiting; },
     "LimboWaiting (souls waiting in the Limbos)"},
    {FigPermPopByKind, "PermPopByKind", SinKindCount, [](const RealmRecord& r, int k) { return r.PermPopByKind[k]; },
     "PermPopByKind"},
    {FigTempPopByKind, "TempPopByKind", SinKindCount, [](const RealmRecord& r, int k) { return r.TempPopByKind[k]; },
     "TempPopByKind"},
    {FigLostByKind, "LostByKind", SinKindCount, [](const RealmRecord& r, int k) { return r.LostByClass[k]; },
     "LostByClass[kind] (temporary and permanent souls of the kind)"},
    {FigZoneCapacityByKind, "ZoneCapacityByKind", 8, [](const RealmRecord& r, int k) { return r.ZoneCapacity[k]; },
     "ZoneCapacity"},
    {FigLostBoundForKarma, "LostBoundForKarma", 1,
     [](const RealmRecord& r, int) { return r.LostByClass[ClassKStation]; }, "LostByClass[ClassKStation]"},
    {FigLostAtGates, "LostAtGates", 1, [](const RealmRecord& r, int) { return r.LostByClass[ClassGate]; },
     "LostByClass[ClassGate]"},
    {FigLostAtPorts, "LostAtPorts", 1, [](const RealmRecord& r, int) { return r.PortOverflow; },
     "PortOverflow (souls no port could board, dropped as lost)"},
    {FigLostStranded, "LostStranded", 1, [](const RealmRecord& r, int) { return r.ZoneLosses; },
     "ZoneLosses (souls leaving a zone with no road, residents of a demolished zone)"},
    {FigClassCapacity, "ClassCapacity", StructClassCount,
     [](const RealmRecord& r, int c) { return r.StructureCapacity[c]; }, "StructureCapacity"},
    {FigClassConnectedCapacity, "ClassConnectedCapacity", StructClassCount,
     [](const RealmRecord& r, int c) {
         // Floors at 0 instead of wrapping when more is disabled than exists: capacity 500 with
         // 700 disabled reads 0, and with 200 disabled reads 300.
         return r.StructureCapacity[c] > r.DisabledCapacity[c] ? r.StructureCapacity[c] - r.DisabledCapacity[c] : 0u;
     },
     "StructureCapacity - DisabledCapacity (frozen or cut off from the roads)"},
    {FigClassLoad, "ClassLoad", StructClassCount, [](const RealmRecord& r, int c) { return r.LastYearThroughput[c]; },
     "LastYearThroughput"},
};

}  // namespace

// Exposed as a reference to a fixed-size array, so callers keep the length ProblemFigureCount and
// can loop over it without a separate count.
const ProblemFigureRow (&ProblemFigureTable)[ProblemFigureCount] = kTable;

// A bad figure or index and a real zero both come back as 0; for example, FigGateCount at index 1
// reads 0 because its count is 1.
uint32_t RealmFigure(const RealmRecord& realm, ProblemFigure figure, int index) {
    // Guards integers cast into the enum that lie outside it, before they index kTable.
    if (figure < 0 || figure >= ProblemFigureCount) return 0;
    const ProblemFigureRow& row = kTable[figure];
    // Array figures accept 0..count-1, so FigClassCapacity takes StructClassCount indexes, while
    // scalar figures accept only index 0.
    if (index < 0 || index >= row.count) return 0;
    return row.read(realm, index);
}

// Snapshots the globals at call time, in field order: pennies, years in debt, income, spending,
// year, then the three planet averages.
WorldProblemFigures ReadWorldProblemFigures() {
    return {Pennies,       YearsInDebt,       YearIncome,        YearSpending,
            GameYear,      PlanetAaaaAverage, PlanetHeavenBelief, PlanetHellBelief};
}
