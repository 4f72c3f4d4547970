// A new game's world, at start-up (the last step of InitGameTables) and for
// every new game: every world record cleared, the starting values of the
// difficulty, the three planes generated (water on the realms' borders, a
// river with branches, karma portals on all three planes, rock veins, the
// Karma centre), a new planet, and the windows told.
//
// The world is made through the view of the last plane selection
// (SelectedView, the main view in the game); its plane is selected again at
// the end. The random generator runs on: a new world never reseeds it.
#pragma once

#include <cstdint>

// Starting values by difficulty (1 Easy, 2 Medium, 3 Hard).
struct DifficultyStart {
    uint32_t pennies;
    uint32_t randomBadThingMask;
};
// The row of a difficulty; one outside 1..3 takes the nearest.
const DifficultyStart& DifficultyStartFor(int difficulty);
// A sin weight drawn for a new world of that difficulty, 15..255.
uint8_t DrawSinWeight(int difficulty);

void NewWorld();

// On the current plane: a river `width` cells wide from (x, y) along
// (dx, dy) (one of them 0, the other +1 or -1), that may branch while
// `branches` is below 3.
void CarveRiver(int x, int y, int width, int dx, int dy, int branches);
// On the current plane: a vein of rocks of species level + 1 .. level + 4
// from (x, y) along (dx, dy) for `length` steps; (0, 0) picks a direction
// and a length of 20..90.
void GrowRockVein(int x, int y, int dx, int dy, int level, int length);
// The siphon potential of the current plane's rocks.
uint32_t RockPotential();

enum : uint32_t { NewWorldRockPotential = 48000 };
enum { KarmaCentreX = 49, KarmaCentreY = 50 };
