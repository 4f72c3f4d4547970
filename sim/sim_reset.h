// The simulation as a whole, for program start and tests.
#pragma once

#include <cstddef>

// One module of the simulation, the routine that puts its state back to its
// start, and its state record (sim/state_record.h), whose reset places a
// fresh one. The seams, passes and actor kinds' steps are tables of
// routines without a record: their state is null.
struct SimModuleReset {
    const char* module;
    void (*reset)();
    void* state;
    size_t size;
    const char* record;   // the record's name, null without one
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
