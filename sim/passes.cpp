#include "sim/passes.h"

namespace {

// Stand-ins until the passes are built: a sliced pass is complete at once.
bool Complete() { return true; }
bool CompleteWithView(MapView*) { return true; }
bool CompleteWithWindow(Window*, MapView*) { return true; }
void Nothing() {}
void NothingFlag(int) {}
void NothingPlanes(int, int) {}
uint32_t NoneKilled() { return 0; }
int NoCells() { return 0; }
bool NoScript() { return false; }

constexpr SimPassTable DefaultPasses = {
    Complete,            // planetTotalsStep
    CompleteWithView,    // planetDeathsStep
    Complete,            // planetMigrationStep
    Complete,            // planetGrowthStep
    Complete,            // outflowPass
    CompleteWithWindow,  // roadPass
    CompleteWithWindow,  // yearlyRealmPass
    NothingFlag,         // updateZoneCapacityScale
    NoneKilled,          // planetDisasterTick
    Nothing,             // gateArrivals
    Nothing,             // limboRelease
    Nothing,             // rollSegmentAllocation
    Nothing,             // computeVibesField
    Nothing,             // zoneScorePass
    Nothing,             // pruneStrayTrack
    NothingPlanes,       // idleWorkersAttack
    Nothing,             // computeOverallRating
    Nothing,             // siphonPass
    Nothing,             // limboYearlyFill
    Nothing,             // spawnBoat
    Nothing,             // gatesYearRoll
    Nothing,             // randomBadThingTick
    Nothing,             // startDoom
    Nothing,             // resetTrainCount
    NoScript,            // scenarioScriptRunning
    Nothing,             // runScenarioCommand
    Nothing,             // gateAnimationTick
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
