// The simulation as a whole.
#pragma once

// Puts every module of the simulation back to its start: the world model,
// both realms, the planet figures, judgement, the scheduler, the world
// scalars, the game tables (empty), the treasury, the random generator
// (state 1), and every seam and pass to its default.
void SimReset();
