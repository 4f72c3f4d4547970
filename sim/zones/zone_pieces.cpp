/*
 * Lists the soul-holding tiles of a zone building: the owner alone up to species 95, then the
 * three tiles to its right and above, and for 109..111 three more in column x + 2.
 */
#include "sim/zones/zone_pieces.h"

namespace {

// Off-map tiles are skipped, so count can fall short of the species' usual number.
void Add(ZonePieces& p, int x, int y) {
    if (OnMap(x, y)) p.at[p.count++] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
}

}  // namespace

ZonePieces ZonePiecesOf(int x, int y, int species) {
    ZonePieces p;
    p.count = 0;
    Add(p, x, y);
    if (species <= 95) return p;
    Add(p, x + 1, y);
    Add(p, x + 1, y - 1);
    Add(p, x, y - 1);
    if (species < 109 || species > 111) return p;
    Add(p, x + 2, y);
    Add(p, x + 2, y - 1);
    Add(p, x + 2, y - 2);
    return p;
}

int ZonePieceKind(int species, int px, int py) {
    if (!IsGenericZoneSpecies(species)) return CurCatalogue[species].kind;
    return GetZoneKind(px, py);
}
