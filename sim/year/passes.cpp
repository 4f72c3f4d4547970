#include "sim/year/passes.h"

#include "sim/actors/actor_steps.h"
#include "sim/badthings/bad_things.h"
#include "sim/badthings/doom.h"
#include "sim/badthings/spread.h"
#include "sim/planet/planet_migration.h"
#include "sim/planet/planet_update.h"
#include "sim/roads/road_pass.h"
#include "sim/roads/road_segments.h"
#include "sim/souls/arrivals.h"
#include "sim/souls/gates_limbos.h"
#include "sim/souls/outflow.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/trains.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/new_world.h"
#include "sim/year/realm_pass.h"
#include "sim/zones/siphons.h"
#include "sim/zones/vibes.h"

namespace {

// The entries of the passes the game does not have yet: a sliced pass is
// complete at once, the others do nothing.
void Nothing() {}
uint32_t NoneKilled() { return 0; }
bool NoScript() { return false; }

// The year end's boat launch of the realm selected, through the view it was
// selected with.
void SpawnBoatInRealm() { SpawnBoat(SelectedView()); }

constexpr SimPassTable DefaultPasses = {
    PlanetTotalsStep,    // planetTotalsStep
    PlanetDeathsStep,    // planetDeathsStep
    PlanetMigrationStep, // planetMigrationStep
    PlanetGrowthStep,    // planetGrowthStep
    OutflowPass,         // outflowPass
    RoadPass,            // roadPass
    YearlyRealmPass,     // yearlyRealmPass
    UpdateZoneCapacityScale,  // updateZoneCapacityScale
    NoneKilled,          // planetDisasterTick
    GateArrivals,        // gateArrivals
    LimboRelease,        // limboRelease
    RollSegmentAllocation,  // rollSegmentAllocation
    ComputeVibesField,   // computeVibesField
    ZoneScorePass,       // zoneScorePass
    PruneStrayTrack,     // pruneStrayTrack
    IdleWorkersAttack,   // idleWorkersAttack
    ComputeOverallRating,  // computeOverallRating
    SiphonPass,          // siphonPass
    LimboYearlyFill,     // limboYearlyFill
    SpawnBoatInRealm,    // spawnBoat
    GatesYearRoll,       // gatesYearRoll
    RandomBadThingTick,  // randomBadThingTick
    StartDoom,           // startDoom
    ResetTrainCount,     // resetTrainCount
    NoScript,            // scenarioScriptRunning
    Nothing,             // runScenarioCommand
    GateAnimationTick,   // gateAnimationTick
    DispatchTrain,       // dispatchTrain
    DoomSweepStep,       // doomSweepStep
    SpreadEmbers,        // spreadEmbers
    SpreadStep,          // spreadStep
    ThawStep,            // thawStep
    ShuffleDirections,   // shuffleDirections
    TraceAllNetworks,    // traceAllNetworks
};

constexpr SimWorldHooks DefaultWorld = {
    NewWorld,  // newWorld
    Nothing,   // resetShownCost
};

}  // namespace

SimPassTable SimPasses = DefaultPasses;
SimWorldHooks SimWorld = DefaultWorld;

void SimPassesReset() {
    SimPasses = DefaultPasses;
    SimWorld = DefaultWorld;
}
