// Migration: crowded sectors send up to a quarter of their EMBOs to more
// attractive sectors within the reach of their technology. Emigrants carry
// their technology, balances and tenets: an empty sector they reach first
// is colonised outright, any other takes them as pending pressure that the
// growth pass turns into change. One row of 64 sectors per call; the pass
// only records flows in SectorMigration, which the growth pass applies.
#pragma once

#include <cstdint>

// Handles row MigrationRow; true when row 31 is done.
bool PlanetMigrationStep();
// A neighbour of (x, y) for the occasional short move (x, y itself when
// none fits); rows and columns wrap.
void ChooseNearbyDestination(int x, int y, int* tx, int* ty);
// The tenet side of a move of `amount` EMBOs from S to T.
void MixMigrantTenets(int sx, int sy, int tx, int ty, uint32_t amount);

// The walk of a source's emigrants over the square rings around it: the
// cursor, the ring's radius and the side it runs along (0 east along the
// top, 1 south, 2 west, 3 north). The cursor is a signed position that may
// lie off the grid; targets take it modulo the grid.
struct MigrationWalk {
    int x, y;       // the source
    int radius;
    int side;
    int cx, cy;
};
// The walk's start: radius 1, side 0, the cursor above the source.
MigrationWalk MigrationWalkStart(int x, int y);
// Moves the cursor `step` cells on along the rings (at least one pass, so
// a step of 0 stays put but may turn a corner).
void MigrationWalkAdvance(MigrationWalk* walk, int step);
