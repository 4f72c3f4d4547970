// The simulation's own passes, as the year scheduler (sim/year/scheduler.h) and
// the start-up call them: one table of function pointers.
//
// Rules of this seam:
// - The defaults in passes.cpp are the game's wiring: every entry is the
//   real routine.
// - Tests install scripted stand-ins (tests/sim/harness/sim_harness.h) and call
//   SimPassesReset to get the wiring back.
// - Passes that work on "the current realm" are called with that realm
//   selected (SelectPlane); the scheduler puts the caller's plane back.
#pragma once

#include <cstdint>

struct Window;
struct MapView;

// A time-sliced pass gives the main loop back after about this long.
enum : uint32_t { PassSliceMs = 100 };

struct SimPassTable {
    // ----- time-sliced: one slice per call, true once the pass is complete
    bool (*planetTotalsStep)();                              // phase 20
    bool (*planetDeathsStep)(MapView* view);                 // phase 30: judges the dead
    bool (*planetMigrationStep)();                           // phase 10
    bool (*planetGrowthStep)();                              // phase 15
    bool (*outflowPass)();                                   // phases 100 (Heaven), 90 (Hell)
    bool (*roadPass)(Window* mainWindow, MapView* view);     // phases 40 (Heaven), 50 (Hell)
    bool (*yearlyRealmPass)(Window* mainWindow, MapView* view);  // phases 70 (Heaven), 80 (Hell)

    // ----- once a year, in the phase given
    void (*updateZoneCapacityScale)(int onLoad);  // 20, each realm
    uint32_t (*planetDisasterTick)();             // 30: EMBOs killed
    void (*gateArrivals)();                       // 30, each realm
    void (*limboRelease)();                       // 30, each realm
    void (*rollSegmentAllocation)();              // 50: record this year's segment allocations, clear the count
    void (*computeVibesField)();                  // 60, each realm
    void (*zoneScorePass)();                      // 60, each realm
    void (*pruneStrayTrack)();                    // 60
    void (*idleWorkersAttack)(int attackerPlane, int targetPlane);  // year end
    void (*computeOverallRating)();               // year end
    void (*siphonPass)();                         // year end, each realm
    void (*limboYearlyFill)();                    // year end, each realm
    void (*spawnBoat)();                          // year end, each realm
    void (*gatesYearRoll)();                      // year end, each realm
    void (*randomBadThingTick)();                 // year end
    void (*startDoom)();                          // year end, past 50 years of debt
    void (*resetTrainCount)();                    // year end
    bool (*scenarioScriptRunning)();              // year end: is a scenario script running?
    void (*runScenarioCommand)();                 // year end, while one runs: its next command

    // ----- on the scheduler's own timers
    void (*gateAnimationTick)();                  // 500 ms, each realm, phase above 30
    void (*dispatchTrain)();                      // 500 ms, Karma selected
    void (*doomSweepStep)();                      // 240 ms while the doom runs
    void (*spreadEmbers)();
    int (*spreadStep)();                          // Freeze / Blues: cells changed
    int (*thawStep)();                            // cells still frozen before this step
    void (*shuffleDirections)();                  // when the track changed
    void (*traceAllNetworks)();                   // Karma selected

    // ----- asked for by other passes
    void (*startBadThing)(int id);                // the scenario script's "D": an ordinary start of id 0..7
};
extern SimPassTable SimPasses;

// Start-up and new-world steps owned by other parts of the game.
struct SimWorldHooks {
    void (*newWorld)();          // makes a new game's world (the last step of InitGameTables)
    void (*resetShownCost)();    // the tools' shown cost becomes 0 (the first step)
};
extern SimWorldHooks SimWorld;

// The wiring back in place: every entry its default.
void SimPassesReset();
