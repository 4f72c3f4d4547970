// The simulation as a whole, for program start and tests.
#pragma once

// One module of the simulation and the routine that puts its state back to
// its start. Each module keeps its mutable state in one record
// (sim/state_record.h); its reset places a fresh one.
struct SimModuleReset {
    const char* module;
    void (*reset)();
};
// Every module, in the order SimReset resets them.
extern const SimModuleReset SimModuleResets[];
extern const int SimModuleResetCount;

// Puts every module of the simulation back to its start, the random
// generator too (state 1), and every seam, pass and actor step to its
// default. For program start and tests only: a new world (NewWorld) clears
// only what a new world clears, keeps the generator running and never calls
// this.
void SimReset();
