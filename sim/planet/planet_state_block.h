// The planet block of the saved game: the land mask, the disaster state, the
// three influence lists, the pass rows, the migration table, the two
// pressure tables and the planet's figures, written and read field by field
// (little-endian) at their place in the saved-game file. The sector records
// themselves are stored elsewhere in the file (PlanetSectorEncode and
// PlanetSectorDecode, sim/planet/planet_sector.h).
//
// The reader takes the file's version: a field added in a later version is
// read only from files of that version or later. A block that cannot be
// used (a short read, a mask size other than 25,601, an influence count
// above 64, a row above 31, a highest tech above 14) fails the read and
// changes nothing.
#pragma once

#include <cstdint>

#include "platform/file.h"

// The versions that added fields to the block; files are written at the
// current one.
enum : uint16_t {
    PlanetBlockVersionReincarnation = 7012,
    PlanetBlockVersionBreakthrough = 7101,
    PlanetBlockVersionCoastal = 7167,
    PlanetBlockVersionMigration = 7195,
    PlanetBlockVersionHighestTech = 7205,
    PlanetBlockVersionAverages = 7220,
    PlanetBlockVersionCurrent = 7300,
};

// Writes the block in the current version's layout; 1, or 0 when a write
// came up short.
int PlanetWriteState(FileHandle file);
// Reads a block written at `version`; 1, or 0 when the block cannot be used
// (nothing changed). On success the sin leaders are rebuilt and the planet
// window's disaster report is hidden. The pressures read here are zeroed by
// PlanetAfterLoad (sim/planet/planet_world.h) once the whole game is read.
int PlanetReadState(FileHandle file, uint16_t version);
