// What the world does around a save and a load besides its records: the
// values the file does not hold, worked out again from those it does, and
// the flags a load or a save sets.
#pragma once

#include <cstdint>

// Souls in both realms and their domes (as the road pass's end sums them),
// and the ninth lost-soul marker: the parked marker of frame 37.
void RecountAfterLoad();
// The specials and domes that stand (after both realms' special indexes
// were rebuilt).
void RecountBuiltSpecials();
// A loaded world: the networks are rebuilt at the next step, a scenario's
// script starts from its beginning, and nothing is modified yet.
void WorldLoaded(bool scenario);

// A save begins: the modified flag as it was, now cleared.
uint8_t BeginWorldSave();
// A save that failed leaves the flag as it was before it.
void WorldSaveFailed(uint8_t modified);
// The unsaved-changes flag as it was before a save that was not the
// player's (a lesson keeps the player's game in a slot of its own).
void SetWorldModified(uint8_t modified);
