// The simulation as a whole, for program start and tests.
#pragma once

#include <cstddef>

// One module of the simulation, the routine that puts its state back to its
// start (null on the rows that name more of the records the row above
// resets: the seams, the passes), and its state record (sim/state_record.h),
// whose reset places a fresh one; the seams, passes and actor kinds' steps
// are tables of routines, put back to their defaults. Kept off, each with a
// comment "Off the simulation's reset list" at the variable: the scratch of
// one walk or fill (set at its start), the number texts' buffers, and the
// short names for fields of listed records.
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
