// The tiles of a zone building that hold souls, and the kind of each: a sin
// or virtue building holds them on its owner tile, of its catalogue kind; a
// generic building on one, four or seven of its tiles (only seven tiles of a
// 3 x 3 or 4 x 4 generic building hold souls), each with the kind nibble of
// its own tile (7 while it has none).
#pragma once

#include "sim/world/world_model.h"

struct ZonePieces {
    int count;
    TilePos at[7];
};

// The pieces of the zone building of the given species owned by (x, y), in
// the order the deposits and the outflow visit them. Pieces off the map are
// left out.
ZonePieces ZonePiecesOf(int x, int y, int species);
// The kind of a piece of a building of that species: the catalogue's kind
// below species 91, the piece's kind nibble from 91 on.
int ZonePieceKind(int species, int px, int py);
// Species 91 and up are the generic buildings.
inline bool IsGenericZoneSpecies(int species) { return species >= 91; }
