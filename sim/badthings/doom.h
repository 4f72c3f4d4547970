// The bankruptcy doom: after more than 50 years in debt four surfers ride a
// wave across Heaven and Hell, turning every structure in their path into
// water and leaving embers that spread the destruction. It never ends by
// itself; only a new or loaded world stops it (NewWorld clears DoomSweeps).
#pragma once

#include <cstdint>

// Starts the doom: the four sweep records, the announcement, its music.
void StartDoom();
// One step of the first sweep: its heading, the wave, the surf trail, the
// move, and the jump into the other realm once it has left the map.
void DoomSweepStep();
// Demolishes the side x side square owned by (x, y) of the current realm
// to water; a species above 3 then lays surf of that species over it (only
// when every cell of it is water), one below 4 leaves live embers.
void DoomBlast(int x, int y, int species, int side, int effects);
// Embers set their neighbours alight: in each realm at most 20 structures
// per call.
void SpreadEmbers();

// The ember count of a water cell: byte 1 of its tile record, the byte the
// tile's inspection shows as "River Zone" (stored with the water record, so a
// world saved mid-doom keeps its embers).
enum { EmberByte = 1, EmberSpent = 244, EmberLow = 245, EmberHigh = 254, EmberBudget = 20 };
// The wave's bounds: a sweep re-enters once it leaves -10..109.
enum { DoomLow = -10, DoomHigh = 109 };
uint8_t EmberAt(int x, int y);
