// The simulation harness's growing world as the game's new world, for the
// end-to-end tests that save a world with souls, money and structures in it
// and load it back: the start of such a run and its end.
#pragma once

#include <cstdint>
#include <string>

#include "tests/e2e/e2e_support.h"

// From here on each new world the game makes (its start's and each New
// Game's) is the harness's growing world with 5,000,000 pennies.
void UseGrowingWorldForNewGames();

// A run's start: a folder of the test's own, made afresh under /tmp with
// `name` in its name (returned; "" when it cannot be made), the random
// numbers from `seed`, the shell's seams as the game installs them (a test
// puts its recorders in after this) and the growing world as each new
// world.
std::string StartOnGrowingWorld(const char* name, uint32_t seed);

// Plays the real game through the player's steps, then stops the harness,
// puts the seams, the save slots and the save files' operations back and
// removes the test's folder with all in it.
TrappedRun PlayOnGrowingWorld(ScriptedPlayer* player, const std::string& folder);
