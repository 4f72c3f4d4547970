// The game's start-up of the renderer: the 29 tile sets and the colour remap
// tables, and the way back when start-up fails.
#pragma once

#include <cstdint>

// Loads the tile sets of slots 1..30 but 11 (resource = slot + 1) in the
// game's order, builds remap tables 0..5 from the current palette, and sets
// the main view's size. -1, with every set freed again, when one does not
// load; TileSetLoadFailure then names its resource.
int LoadTileSets();
// The resource of the set the last LoadTileSets could not load, 0 when it
// loaded them all.
extern uint32_t TileSetLoadFailure;
// Frees the tile sets after a failed start-up.
void FreeTileSets();
// Called before each set loads and at the end (the loading screen's bar);
// null for nothing.
extern void (*TileSetLoadProgress)();
