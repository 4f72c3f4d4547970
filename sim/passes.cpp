#include "sim/passes.h"

#include "sim/arrivals.h"
#include "sim/gates_limbos.h"
#include "sim/outflow.h"
#include "sim/road_pass.h"
#include "sim/road_segments.h"
#include "sim/siphons.h"
#include "sim/vibes.h"
#include "sim/zone_catalogue.h"

namespace {

// Stand-ins until the passes are built: a sliced pass is complete at once.
bool Complete() { return true; }
bool CompleteWithView(MapView*) { return true; }
bool CompleteWithWindow(Window*, MapView*) { return true; }
void Nothing() {}
void NothingPlanes(int, int) {}
uint32_t NoneKilled() { return 0; }
int NoCells() { return 0; }
bool NoScript() { return false; }

constexpr SimPassTable DefaultPasses = {
    Complete,            // planetTotalsStep
    CompleteWithView,    // planetDeathsStep
    Complete,            // planetMigrationStep
    Complete,            // planetGrowthStep
    OutflowPass,         // outflowPass
    RoadPass,            // roadPass
    CompleteWithWindow,  // yearlyRealmPass
    UpdateZoneCapacityScale,  // updateZoneCapacityScale
    NoneKilled,          // planetDisasterTick
    GateArrivals,        // gateArrivals
    LimboRelease,        // limboRelease
    RollSegmentAllocation,  // rollSegmentAllocation
    ComputeVibesField,   // computeVibesField
    ZoneScorePass,       // zoneScorePass
    Nothing,             // pruneStrayTrack
    NothingPlanes,       // idleWorkersAttack
    Nothing,             // computeOverallRating
    SiphonPass,          // siphonPass
    LimboYearlyFill,     // limboYearlyFill
    Nothing,             // spawnBoat
    GatesYearRoll,       // gatesYearRoll
    Nothing,             // randomBadThingTick
    Nothing,             // startDoom
    Nothing,             // resetTrainCount
    NoScript,            // scenarioScriptRunning
    Nothing,             // runScenarioCommand
    GateAnimationTick,   // gateAnimationTick
    Nothing,             // dispatchTrain
    Nothing,             // doomSweepStep
    Nothing,             // spreadEmbers
    NoCells,             // spreadStep
    NoCells,             // thawStep
    Nothing,             // shuffleDirections
    Nothing,             // traceAllNetworks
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
