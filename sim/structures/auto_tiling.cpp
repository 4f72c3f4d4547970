/*
 * Picks direction-dependent pieces from neighbour masks read through the orientation signs: road
 * or track cells from their linked neighbours, water cells from their non-water neighbours. After
 * a quarter turn, RetileForRotation does not recompute these; it mirrors each stored piece and
 * shore mask by table and swaps slice numbers inside multi-tile structures. It walks every plane
 * by the old signs in TileOrientation, which takes the new signs only after all three planes are
 * done.
 */
#include "sim/structures/auto_tiling.h"

#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"

namespace {

// Road species carry the piece plus 11 per traffic class: traffic above 100000 adds 22, traffic
// above 1000 adds 11.
enum { RoadPieces = 11, SurfFirst = 52, TrafficBusy = 100000, TrafficUsed = 1000 };

// Road and track pieces after a quarter turn that flipped the y sign (T) or
// the x sign; pieces 0, 7 and 10 look the same either way.
int MirrorPiece(int piece, bool t) {
    // Each table is its own inverse: flipY swaps 1/4, 2/5 and 3/6, and flipX swaps 1/2, 4/5 and
    // 8/9, so mirroring twice on one axis gives the piece back.
    static const int flipY[RoadPieces] = {0, 4, 5, 6, 1, 2, 3, 7, 8, 9, 10};
    static const int flipX[RoadPieces] = {0, 2, 1, 3, 5, 4, 6, 7, 9, 8, 10};
    return t ? flipY[piece] : flipX[piece];
}

// Shore masks after the turn: T swaps the y bits (4, 8), otherwise the x bits (1, 2).
int MirrorShore(int mask, bool t) {
    const int a = t ? 4 : 1;
    const int b = t ? 8 : 2;
    const bool hasA = (mask & a) != 0;
    const bool hasB = (mask & b) != 0;
    // Only a mask with exactly one of the two bits changes. With t set and mask 5 (bits 1 and 4),
    // 5 ^ 12 gives 9.
    if (hasA == hasB) return mask;
    return mask ^ (a | b);
}

bool IsSurfBlock(int species) { return species == 52 || species == 53 || species == 54 || (species >= 57 && species <= 64); }

int WaterNeighbourBit(int x, int y, int bit) {
    if (!OnMap(x, y)) return 0;
    return IsShoreWater(x, y) ? 0 : bit;
}

// The -1 returned off the map never matches a slice of 1 or more, so the corner test fails at the
// map's edge.
int SliceAt(int x, int y) { return OnMap(x, y) ? GetSlice(x, y) : -1; }

void SwapSlices(int x1, int y1, int x2, int y2) {
    if (!OnMap(x1, y1) || !OnMap(x2, y2)) return;
    const int a = GetSlice(x1, y1);
    SetSlice(x1, y1, GetSlice(x2, y2));
    SetSlice(x2, y2, a);
}

// The front corner (x, y) of an n-sided structure laid for the old signs
// (ox, oy): the slices re-numbered for the view after one quarter turn.
void RelayStructure(int x, int y, int n, int ox, int oy, bool xChanged) {
    if (xChanged) {
        // The corner's column and the column n - 1 back change places in
        // every row; the cells between the ends of the corner's row reverse.
        const int far = x - ox * (n - 1);
        // For n = 3, ox = oy = 1 and corner (10, 10), columns 10 and 8 swap in rows 10 to 8; the
        // inner loop only finds a pair when n is 4 or more.
        for (int j = 0; j < n; ++j) SwapSlices(x, y - oy * j, far, y - oy * j);
        for (int i = 1, k = n - 2; i < k; ++i, --k) SwapSlices(x - ox * i, y, x - ox * k, y);
    } else {
        const int far = y - oy * (n - 1);
        for (int i = 0; i < n; ++i) SwapSlices(x - ox * i, y, x - ox * i, far);
        for (int j = 1, k = n - 2; j < k; ++j, --k) SwapSlices(x, y - oy * j, x, y - oy * k);
    }
}

}  // namespace

int RoadLinkBit(int x, int y, int bit, int kind) {
    const int genus = GetGenus(x, y);
    if (genus == kind) return bit;
    if (kind == GenusTrack && (genus == GenusPart || genus == GenusKStation || genus == GenusPortal)) return bit;
    return 0;
}

int RoadPieceForMask(int m, int xSign, int ySign) {
    const bool X = xSign >= 1;
    const bool Y = ySign >= 1;
    // Masks 4, 8 and 12 give 7, and masks 0..3 give 0; mask 5 gives 1 with both signs 1, and 2
    // once xSign is below 1.
    switch (m) {
        case 4: case 8: case 12: return 7;
        case 5: return X ? (Y ? 1 : 4) : (Y ? 2 : 5);
        case 6: return X ? (Y ? 2 : 5) : (Y ? 1 : 4);
        case 7: return Y ? 3 : 6;
        case 9: return X ? (Y ? 4 : 1) : (Y ? 5 : 2);
        case 10: return X ? (Y ? 5 : 2) : (Y ? 4 : 1);
        case 11: return Y ? 6 : 3;
        case 13: return X ? 8 : 9;
        case 14: return X ? 9 : 8;
        case 15: return 10;
        default: return 0;   // 0..3: alone or along x
    }
}

void AutoTileRoadOrTrack(int x, int y, int withNeighbours, int asRoad, int keepPiece) {
    const int kind = asRoad ? GenusRoad : GenusTrack;
    if (GetGenus(x, y) == kind) {
        const int old = GetSpecies(x, y);
        int piece;
        if (keepPiece) {
            // The piece is read back as the old species modulo 11, without looking at the
            // neighbours.
            piece = old % RoadPieces;
        } else {
            int m = 0;
            if (OnMap(x - 1, y)) m += RoadLinkBit(x - 1, y, 1, kind);
            if (OnMap(x + 1, y)) m += RoadLinkBit(x + 1, y, 2, kind);
            if (OnMap(x, y - 1)) m += RoadLinkBit(x, y - 1, 4, kind);
            if (OnMap(x, y + 1)) m += RoadLinkBit(x, y + 1, 8, kind);
            piece = RoadPieceForMask(m, TileOrientation.xSign, TileOrientation.ySign);
        }
        int species = piece;
        int draw = 0;
        if (asRoad) {
            const uint32_t traffic = TileRead32(TileAt(x, y), RoadTraffic);
            if (traffic > TrafficBusy) {
                species += 22;
            } else if (traffic > TrafficUsed) {
                species += 11;
            }
            if (species > 65) species = 65;
            species += RealmRoadBase;
            // With keepPiece the cell repaints only when this draw comes out 0, so a traffic-only
            // change repaints just some of the cells.
            if (keepPiece) draw = RandomRange(0, 10);
        }
        if (species != old) {
            SetSpecies(x, y, species);
            // A cell re-tiled with withNeighbours set is not repainted here; the neighbours it
            // re-tiles, called with 0, are.
            if (asRoad && !withNeighbours && (!keepPiece || draw == 0)) {
                SimMapPaint.redrawCell(SelectedView(), nullptr, x, y, 1, 0, 0, 0, 1);
            }
        }
    }
    if (withNeighbours) {
        static const int around[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        // The neighbours get withNeighbours 0, so the re-tiling stops after one ring, and only
        // neighbours of the same kind change.
        for (const auto& d : around) {
            if (OnMap(x + d[0], y + d[1])) AutoTileRoadOrTrack(x + d[0], y + d[1], 0, asRoad, keepPiece);
        }
    }
}

int IsShoreWater(int x, int y) {
    int ox, oy;
    if (!CellOwner(x, y, &ox, &oy)) return 0;
    const int genus = GetGenus(ox, oy);
    if (genus == GenusWater) return 1;
    if (genus != GenusPort) return 0;
    // The port's water mask: one bit per footprint tile, in the tile record
    // of the tile above the owner.
    const int n = StructureSize(ox, oy);
    // For n = 3 and owner (10, 20), tile (11, 19) is bit 1 * 3 + 1 = 4, the same order in which
    // port placement builds the mask.
    const int bit = (x - ox) * n + (oy - y);
    if (bit < 0 || bit > 31 || !OnMap(ox, oy - 1)) return 0;
    return (TileRead32(TileAt(ox, oy - 1), 2) >> bit) & 1;
}

void AutoTileShore(int x, int y) {
    const bool X = TileOrientation.xSign >= 1;
    const bool Y = TileOrientation.ySign >= 1;
    int mask = WaterNeighbourBit(x - 1, y, X ? 1 : 2) + WaterNeighbourBit(x + 1, y, X ? 2 : 1) +
               WaterNeighbourBit(x, y - 1, Y ? 4 : 8) + WaterNeighbourBit(x, y + 1, Y ? 8 : 4);
    if (mask >= 1 && mask <= 14) {
        SetSpecies(x, y, RealmWaterBase + mask);
    } else if (GetSpecies(x, y) > RealmWaterBase) {
        SetSpecies(x, y, RandomRange(RealmWaterBase - 3, RealmWaterBase));
    }
}

void RetileAllWater() {
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            if (GetGenus(x, y) != GenusWater) continue;
            AutoTileShore(x, y);
            TileAt(x, y)->bytes[1] = 0;
        }
    }
}

void RetileForRotation(MapView* view, int direction) {
    for (DoomSweep& sweep : DoomSweeps) {
        sweep.dx = 0;
        sweep.dy = 0;
    }
    const int8_t newX = view != nullptr ? view->xSign : TileOrientation.xSign;
    const int8_t newY = view != nullptr ? view->ySign : TileOrientation.ySign;
    // Example: new signs (1, 1) and direction 0 give 1 != 0, so t is set and pieces mirror on y;
    // direction 1 mirrors them on x.
    const bool t = ((newX * newY >= 1) ? 1 : 0) != direction;
    const int ox = TileOrientation.xSign >= 1 ? 1 : -1;
    const int oy = TileOrientation.ySign >= 1 ? 1 : -1;
    const bool xChanged = (newX >= 1) != (ox >= 1);
    const bool yChanged = (newY >= 1) != (oy >= 1);
    const int entryPlane = view != nullptr && view->plane >= PlaneHell && view->plane <= PlaneHeaven ? view->plane
                                                                                                   : CurPlane;

    for (int plane = PlaneHell; plane <= PlaneHeaven; ++plane) {
        SelectPlane(view, plane);
        const int base = RealmWaterBase;
        for (int i = 0; i < MapSize; ++i) {
            const int x = ox >= 1 ? i : MapSize - 1 - i;
            for (int j = 0; j < MapSize; ++j) {
                const int y = oy >= 1 ? j : MapSize - 1 - j;
                const int genus = GetGenus(x, y);
                const int species = GetSpecies(x, y);
                if (genus == GenusWater) {
                    if (species >= SurfFirst) {
                        // From species 52 on, only surf blocks change; species 55, 56 and those
                        // above 64 stay as they are.
                        if (!IsSurfBlock(species)) continue;
                        // Surf blocks do not turn: they become plain water.
                        const int cells[4][2] = {{x, y}, {x + 1, y - 1}, {x, y - 1}, {x + 1, y}};
                        for (const auto& c : cells) {
                            if (!OnMap(c[0], c[1])) continue;
                            SetGenus(c[0], c[1], GenusWater);
                            SetSpecies(c[0], c[1], RandomRange(base - 3, base - 1));
                            SetSlice(c[0], c[1], 1);
                        }
                    } else {
                        const int s = species - base;
                        if (s >= 1 && s <= 14) SetSpecies(x, y, base + MirrorShore(s, t));
                    }
                } else if (genus == GenusRoad || (genus == GenusTrack && species < 10)) {
                    const int piece = species % RoadPieces;
                    // The traffic class stays: species 14 (piece 3) becomes 14 - 3 + 6 = 17 when t
                    // is set.
                    SetSpecies(x, y, species - piece + MirrorPiece(piece, t));
                } else if (genus != GenusTrack) {
                    const int k = GetSlice(x, y);
                    // A structure's corner is a cell with slice k > 1 whose old-x neighbour holds
                    // k - 1 and old-y neighbour k + 1; k is then taken as its side n.
                    if (k > 1 && SliceAt(x - ox, y) == k - 1 && SliceAt(x, y - oy) == k + 1) {
                        if (xChanged) RelayStructure(x, y, k, ox, oy, true);
                        if (yChanged) RelayStructure(x, y, k, ox, oy, false);
                    }
                }
            }
        }
        SimTracked.markersRelayout();
    }
    TileOrientation = {newX, newY};
    SelectPlane(view, entryPlane);
}
