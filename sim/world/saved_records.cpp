/*
 * Gives the saved-game code two views of the same records: pointers to the live module records,
 * and a heap stage that copies them. A load reads into the stage through SaveStage::Records and
 * then hands the stage to CommitStage, which copies each member back into the live records.
 */
#include "sim/world/saved_records.h"

#include <new>

SavedRecords LiveRecords() {
    // The braces fill SavedRecords by position, so the order here, in SaveStage::Records and in
    // the stage's initializer must all match the member order of SavedRecords and SaveStage.
    return {&WorldModel, &Realms,       &Planet,         &PlanetInfluences, &PlanetMask,   &TileAnims, &ActorTable,
            &ActorSteps, &BadThingActors, &RoadSegmentState, &RoadWalk,     &SoulDeposits, &Judgement, &Outflow,
            &KarmaTrack, &Trains,       &WorldScalars,   &Scheduler,        &Accounts,     &RealmPassVars,
            &ZoneGrowth, &History,      &TrackedSouls,   &Scenario,         &KeptValues, &ToolCredits};
}

SavedRecords SaveStage::Records() {
    return {&world,     &realms,    &planet,   &influences, &mask,       &tileAnimations, &actors,
            &actorSteps, &badThings, &segments, &walk,       &deposits,   &judgement,      &outflow,
            &track,     &trains,    &scalars,  &scheduler,  &accounts,   &realmPass,      &zoneGrowth,
            &history,   &tracked,   &scenario, &kept,       &toolCredits};
}

std::unique_ptr<SaveStage> StageLiveRecords() {
    // Far too large for the stack; every member is plain data, copied whole.
    std::unique_ptr<SaveStage> stage(new (std::nothrow) SaveStage{
        WorldModel,    Realms,         Planet,     PlanetInfluences, PlanetMask, TileAnims,    ActorTable,
        ActorSteps,    BadThingActors, RoadSegmentState, RoadWalk,   SoulDeposits, Judgement,  Outflow,
        KarmaTrack,    Trains,         WorldScalars, Scheduler,      Accounts,   RealmPassVars, ZoneGrowth,
        History,       TrackedSouls,   Scenario,   KeptValues,       ToolCredits});
    return stage;
}

// Every record is assigned back, even one the file never touched; this is harmless only because
// the stage began as a copy of the live records.
void CommitStage(const SaveStage& s) {
    WorldModel = s.world;
    Realms = s.realms;
    Planet = s.planet;
    PlanetInfluences = s.influences;
    PlanetMask = s.mask;
    TileAnims = s.tileAnimations;
    ActorTable = s.actors;
    ActorSteps = s.actorSteps;
    BadThingActors = s.badThings;
    RoadSegmentState = s.segments;
    RoadWalk = s.walk;
    SoulDeposits = s.deposits;
    Judgement = s.judgement;
    Outflow = s.outflow;
    KarmaTrack = s.track;
    Trains = s.trains;
    WorldScalars = s.scalars;
    Scheduler = s.scheduler;
    Accounts = s.accounts;
    RealmPassVars = s.realmPass;
    ZoneGrowth = s.zoneGrowth;
    History = s.history;
    TrackedSouls = s.tracked;
    Scenario = s.scenario;
    KeptValues = s.kept;
    ToolCredits = s.toolCredits;
}
