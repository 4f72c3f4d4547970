// The simulation as a whole.
#pragma once

// Puts every module of the simulation back to its start: the world model,
// both realms, the planet figures, judgement, the scheduler, the world
// scalars, the game tables (empty), the soul passes (sim/soul_flow.h), the
// realm pass, zone growth, the karma track, the trains, the actors'
// counters, the treasury, the random generator (state 1), and every seam
// and pass to its default. The map view's actor table and tile animations
// are the view's own (sim/actor_table.h, sim/tile_animations.h).
void SimReset();
