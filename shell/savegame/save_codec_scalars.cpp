// The scalar block and the scenario block. The simulation variables have
// their homes in the modules that use them; docs/savegame.md maps every
// field of the block to its variable.
#include <cstring>
#include <initializer_list>

#include "shell/savegame/save_codec.h"
#include "shell/savegame/save_format.h"

namespace {

// The realms' permanent and temporary zone populations, both realms
// together. The file keeps the two totals; the realm records hold what they
// sum, so a load does not read them back.
uint32_t Total(const RealmsState& realms, uint32_t (RealmRecord::*row)[SinKindCount]) {
    uint32_t sum = 0;
    for (const RealmRecord* r : {&realms.HellRealm, &realms.HeavenRealm}) {
        const uint32_t* kinds = r->*row;
        for (int k = 0; k < SinKindCount; ++k) sum += kinds[k];
    }
    return sum;
}

template <typename A>
void DerivedTotal(A& a, const RealmsState& realms, uint32_t (RealmRecord::*row)[SinKindCount]) {
    uint32_t v = 0;
    if constexpr (!A::Reading) v = Total(realms, row);
    a.U32(v);
}

// A string written with its NUL; read byte by byte up to and including its
// NUL into a buffer of `size` (a longer string is cut and the rest dropped).
template <typename A>
void VisitString(A& a, char* buffer, size_t size) {
    if constexpr (!A::Reading) {
        const size_t n = strnlen(buffer, size - 1);
        a.Bytes(buffer, n);
        uint8_t nul = 0;
        a.U8(nul);
    } else {
        size_t n = 0;
        for (;;) {
            uint8_t c = 0;
            a.U8(c);
            if (!a.Ok() || c == 0) break;
            if (n + 1 < size) buffer[n++] = static_cast<char>(c);
        }
        buffer[n] = 0;
    }
}

template <typename A>
void VisitCarried(A& a, CarriedStructure& c) {
    if (a.Has(GateCarriedGenus)) a.U8(c.genus);
    a.U8(c.species);
    a.U8(c.side);
}

}  // namespace

template <typename A>
void VisitScalars(A& a, const SavedRecords& r) {
    SchedulerState& sched = *r.scheduler;
    PlanetState& planet = *r.planet;
    RoadSegmentsState& segments = *r.segments;
    RoadWalkState& walk = *r.walk;
    KeptValuesState& kept = *r.kept;
    WorldScalarsState& scalars = *r.scalars;
    BadThingActorsState& bad = *r.badThings;

    // 1.
    a.U32(sched.LostSoulsShown);
    a.U32(kept.SchedulerWord);
    for (uint8_t& b : kept.JudgementBytes) a.U8(b);
    a.U32(segments.SegmentCarry);
    a.U32(segments.SegmentReserve);
    DerivedTotal(a, *r.realms, &RealmRecord::PermPopByKind);
    DerivedTotal(a, *r.realms, &RealmRecord::TempPopByKind);
    a.U32(segments.SegmentsAllocatedLastYear);
    a.S32(planet.PlanetSectorCursor);
    // 2.
    for (uint8_t& b : kept.SpareBytes) a.U8(b);
    // 3: the high words came with 7300; older files had none.
    a.U32(planet.WorldPopulation.low);
    a.U32(planet.WorldPopulationLastYear.low);
    if (a.Has(GatePopulationHigh)) {
        a.S32(planet.WorldPopulation.high);
        a.S32(planet.WorldPopulationLastYear.high);
    } else if constexpr (A::Reading) {
        planet.WorldPopulation.high = 0;
        planet.WorldPopulationLastYear.high = 0;
    }
    // 4.
    a.U32(sched.SoulRate);
    a.U32(r.accounts->Pennies.low);
    if (a.Has(GatePenniesHigh)) a.S32(r.accounts->Pennies.high);
    a.U32(sched.GameYear);
    // 5: the orientation the world's pieces are laid for, which the loaded
    // view takes.
    a.S8(r.world->TileOrientation.xSign);
    a.S8(r.world->TileOrientation.ySign);
    // 6.
    a.U32(scalars.MilestoneFlags);
    a.U32(walk.WalkLength);
    a.S32(walk.BestPort.walkLength);
    a.U32(walk.BestPort.room);
    a.U32(segments.WalkingSouls.total);
    a.U8(walk.BestPort.x);
    a.U8(walk.BestPort.y);
    a.U8(r.actorSteps->BoatCount);
    a.U8(sched.SimPhaseVar);
    a.U32(planet.DeathsThisYear);
    if (a.Has(GateFlood)) a.U32(planet.DeathsLastYear);
    // 7.
    a.U8(r.trains->TrainsRunning);
    a.U8(r.trains->StationCount);
    a.U32(r.trains->BusyNetworks);
    a.U8(scalars.ActiveBadThings);
    a.U32(r.realmPass->RandomBadThingMask);
    a.U32(scalars.QuietYears);
    a.S8(r.actorSteps->RoamingActors);
    // 8: what the Handbasket and the Nose carry, entry by entry.
    for (int i = 0; i < CarriedStructureCount; ++i) {
        VisitCarried(a, bad.Handbasket.Carried[i]);
        VisitCarried(a, bad.Nose.Carried[i]);
    }
    // 9.
    for (CarrierState* c : {&bad.Handbasket, &bad.Nose}) {
        a.U8(c->CarryIndex);
        a.U8(c->Target.x);
        a.U8(c->Target.y);
    }
    a.U8(bad.DiscoCount);
    a.U8(r.actorSteps->FlockSize);
    a.U8(r.actorSteps->FlockHeading);
    for (uint8_t& b : kept.ActorBytes) a.U8(b);
    // 10: the road code's eight lost-soul markers.
    for (int i = 0; i < KeptMarkerWordCount; ++i) {
        a.U8(r.deposits->LostSoulMarkers[i]);
        a.U32(kept.MarkerWords[i]);
    }
    // 11.
    for (DoomSweep& d : scalars.DoomSweeps) {
        a.U8(d.plane);
        a.S8(d.x);
        a.S8(d.y);
        a.S8(d.dx);
        a.S8(d.dy);
        a.U8(d.turnCountdown);
    }
    // 12.
    if (a.Has(GateYearsInDebt)) a.S8(sched.YearsInDebt);
    if (a.Has(GateTrainTimes)) {
        for (uint16_t& t : r.trains->TripCounters) a.U16(t);
        for (uint16_t& t : r.trains->TripHistory) a.U16(t);
        a.U16(r.trains->AverageTripTime);
        a.S8(r.toolCredits->MoneyKeyCredits);   // -1 is stored as 255
    }
    // 13.
    if (a.Has(GateLostSouls)) a.U32(sched.LostSoulsYear);
    if (a.Has(GateRating)) a.U32(r.realmPass->OverallRating);
    if (a.Has(GateBeliefAverage)) a.U8(planet.PlanetAaaaAverage);
    if (a.Has(GateEfficiencyFigures)) {
        a.U32(sched.EfficiencySum);
        a.U32(sched.EfficiencyCount);
    }
    if (a.Has(GateAverageEfficiency)) a.U32(r.judgement->AverageEfficiency);
    if (a.Has(GateDiceAndBooks)) {
        a.U8(bad.DiceThrower);
        a.U8(bad.DiceTotal);
        a.S8(bad.DicePhase);
        a.S8(bad.DicePoint);
        a.U32(r.accounts->YearIncome);
        a.U32(r.accounts->YearSpending);
    }
    if (a.Has(GateYearAccounts)) {
        a.U32(sched.GateIncomeSouls);
        a.U32(sched.GarnishedSouls);
        a.U32(r.realmPass->LoanGarnish);
    }
}

template <typename A>
void VisitScenario(A& a, const SavedRecords& r) {
    ScenarioState& s = *r.scenario;
    if constexpr (A::Reading) s.ButtonLabel[0] = 0;
    if (a.Has(GateScenarioTexts)) {
        VisitString(a, s.Title, sizeof s.Title);
        VisitString(a, s.Description, sizeof s.Description);
        VisitString(a, s.ButtonLabel, sizeof s.ButtonLabel);
        VisitString(a, s.ScenarioCommands, sizeof s.ScenarioCommands);
    }
    if (a.Has(GateScriptState)) {
        a.S32(s.CommandPosition);
        a.S32(s.WaitCounter);
    }
    if (a.Has(GateBadThingsOption)) a.U32(r.scalars->BadThingsOption);
    if (a.Has(GatePatternMask)) {
        a.U16(r.zoneGrowth->PatternStructureMask);
    } else if constexpr (A::Reading) {
        r.zoneGrowth->PatternStructureMask = 0;
    }
}

#define VNTRL_SAVE_CODEC(A)                                  \
    template void VisitScalars<A>(A&, const SavedRecords&); \
    template void VisitScenario<A>(A&, const SavedRecords&);
VNTRL_SAVE_CODEC(SaveWriter)
VNTRL_SAVE_CODEC(SaveReader)
