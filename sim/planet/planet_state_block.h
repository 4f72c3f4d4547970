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
//
// The codec works on memory (the saved game is read and written as one
// image); PlanetWriteState and PlanetReadState are the same codec on a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/files/file.h"

struct PlanetState;
struct PlanetInfluencesState;
struct PlanetMaskState;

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

// The records a block is read into: the live ones, or a load's copies of
// them that it commits only when the whole game has been read.
struct PlanetBlockParts {
    PlanetState* planet;
    PlanetInfluencesState* influences;
    PlanetMaskState* mask;
};

// Appends the block in the current version's layout.
void PlanetEncodeState(std::vector<uint8_t>& out);
// Reads a block written at `version` from the bytes [data, data + size)
// into the parts. Returns the bytes the block took, or 0 when it cannot be
// used (the parts may then hold part of it). Fields the version lacks keep
// their values in the parts, except the figures of 7101, 7167, 7205 and
// 7220, which become 0: they describe the planet as a whole, and what the
// parts held before belongs to another world.
size_t PlanetDecodeState(const uint8_t* data, size_t size, uint16_t version, const PlanetBlockParts& into);
// What follows a block once it is in place: the sin leaders rebuilt and the
// planet window's disaster report hidden.
void PlanetStateLoaded();

// Writes the block in the current version's layout; 1, or 0 when a write
// came up short.
int PlanetWriteState(FileHandle file);
// Reads a block written at `version` and puts it in place; 1, or 0 when the
// block cannot be used (nothing changed). The file is left after the block.
// The pressures read here are zeroed by PlanetAfterLoad
// (sim/planet/planet_world.h) once the whole game is read.
int PlanetReadState(FileHandle file, uint16_t version);
