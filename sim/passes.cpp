#include "sim/passes.h"

#include "sim/actors.h"
#include "sim/arrivals.h"
#include "sim/gates_limbos.h"
#include "sim/karma_track.h"
#include "sim/outflow.h"
#include "sim/realm_pass.h"
#include "sim/road_pass.h"
#include "sim/road_segments.h"
#include "sim/siphons.h"
#include "sim/trains.h"
#include "sim/vibes.h"
#include "sim/zone_catalogue.h"

namespace {

// The entries of the passes the game does not have yet: a sliced pass is
// complete at once, the others do nothing.
bool Complete() { return true; }
bool CompleteWithView(MapView*) { return true; }
void Nothing() {}
uint32_t NoneKilled() { return 0; }
int NoCells() { return 0; }
bool NoScript() { return false; }

// The year end's boat launch of the realm selected, through the view it was
// selected with.
void SpawnBoatInRealm() { SpawnBoat(SelectedView()); }

constexpr SimPassTable DefaultPasses = {
    Complete,            // planetTotalsStep
    CompleteWithView,    // planetDeathsStep
    Complete,            // planetMigrationStep
    Complete,            // planetGrowthStep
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
    Nothing,             // randomBadThingTick
    Nothing,             // startDoom
    ResetTrainCount,     // resetTrainCount
    NoScript,            // scenarioScriptRunning
    Nothing,             // runScenarioCommand
    GateAnimationTick,   // gateAnimationTick
    DispatchTrain,       // dispatchTrain
    Nothing,             // doomSweepStep
    Nothing,             // spreadEmbers
    NoCells,             // spreadStep
    NoCells,             // thawStep
    ShuffleDirections,   // shuffleDirections
    TraceAllNetworks,    // traceAllNetworks
};

constexpr SimWorldHooks DefaultWorld = {
    Nothing,  // newWorld
    Nothing,  // resetShownCost
};

}  // namespace

SimPassTable SimPasses = DefaultPasses;
SimWorldHooks SimWorld = DefaultWorld;

void SimPassesReset() {
    SimPasses = DefaultPasses;
    SimWorld = DefaultWorld;
}
