// Where a tracked soul is: shared by filling a slot, the yearly tick and the
// road code's hooks.
#pragma once

#include "sim/tracked/tracked_souls.h"

// The marker actor's frame, and the tile record byte by which a zone
// shortens a tracked soul's stay each tick.
enum { TrackedMarkerFrame = 35, TileStayRate = 17 };

// Puts the slot at the structure covering (x, y) of the current plane: its
// owner tile, genus and species, the state they give, the zone kind (kept
// when the structure is no zone) and the marker at the footprint corner
// that faces the viewer. With `kind` false the zone kind is left alone.
void PlaceTrackedSoul(TrackedSoulSlot& s, int x, int y, bool kind);
// A new stay for a temporary soul in a zone (0 for every other soul).
void DrawTrackedStay(TrackedSoulSlot& s);
// The state a structure of the genus gives a soul placed there.
uint8_t TrackedStateForGenus(int genus);
