// The figures the problem ranking reads, under the advisors' names, and
// where the simulation keeps each one. The realm record keeps several of
// them under other names and some in another form (a flag for a count, the
// spare charge for the isolated siphons); a few it does not keep at all and
// the reader works them out from what it does keep. Nothing here adds to the
// world or to the saved game.
#pragma once

#include <cstdint>

#include "sim/numbers/money.h"
#include "sim/world/realm.h"

// The per-realm figures. Arrays are indexed by sin kind (0..6; 7 generic
// for the zone capacity) or by structure class (StructGates .. StructTraining).
enum ProblemFigure {
    FigGateCount,
    FigBankCount,
    FigZoneCount,
    FigEmpoweredZoneCount,
    FigIsolatedSiphonCount,
    FigUnhookedKStationCount,
    FigBalanceProblemCount,
    FigVibesProblemCount,
    FigNeighbourProblemCount,
    FigRoadDistanceSum,
    FigTotalSouls,
    FigWorkforceNeeded,
    FigTrainedWorkforce,
    FigImportedWorkforce,
    FigLimboCapacity,
    FigLimboLoad,
    FigPermPopByKind,
    FigTempPopByKind,
    FigLostByKind,
    FigZoneCapacityByKind,
    FigLostBoundForKarma,
    FigLostAtGates,
    FigLostAtPorts,
    FigLostStranded,
    FigClassCapacity,
    FigClassConnectedCapacity,
    FigClassLoad,
    ProblemFigureCount
};

struct ProblemFigureRow {
    ProblemFigure figure;
    const char* name;   // the advisors' name
    int count;          // 1, or the length of an array figure
    uint32_t (*read)(const RealmRecord& realm, int index);
    const char* kept;   // where the simulation keeps it
};
extern const ProblemFigureRow (&ProblemFigureTable)[ProblemFigureCount];

// The figure of a realm; an index outside the figure's count reads 0.
uint32_t RealmFigure(const RealmRecord& realm, ProblemFigure figure, int index = 0);

// The world's figures the ranking reads beside the realm's.
struct WorldProblemFigures {
    Money pennies;                 // Pennies
    int8_t yearsInDebt;            // YearsInDebt
    uint32_t incomeThisYear;       // YearIncome
    uint32_t expensesThisYear;     // YearSpending
    uint32_t gameYear;             // GameYear
    uint8_t beliefInVantrel;       // the planet's AAAA average
    uint8_t beliefInHeaven;        // 255 - OPRA, averaged
    uint8_t beliefInHell;          // 255 - OCRA, averaged
};
WorldProblemFigures ReadWorldProblemFigures();
