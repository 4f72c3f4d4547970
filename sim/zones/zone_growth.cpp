/*
 * Grows, merges, shrinks and rebuilds zone buildings, and checks pattern structures and decay into
 * rocks. ZoneGrow and ZoneShrink compare a building's summed score with its species' level band;
 * any change goes through ChangeZoneBuilding. It picks the level whose band holds the sum among
 * those the new side allows, caps it where the footprint lacks siphon charge, then spawns a
 * construction actor and marks the footprint, or rebuilds at once through RebuildZoneFootprint
 * when no actor slot is free. RebuildZoneFootprint writes the owner and its parts, gathers
 * residents onto the owner and evicts any over capacity. The mark keeps pending footprints out of
 * merges until that rebuild clears it.
 */
#include "sim/zones/zone_growth.h"

#include <initializer_list>

#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/souls/outflow.h"
#include "sim/state_record.h"
#include "sim/structures/demolition.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/world/zone_catalogue.h"

ZoneGrowthState ZoneGrowth;

namespace {

const int GenericLast = 111;
// Sums a merge must reach: side 3 needs 92 for a kind zone or 84 for a generic one, side 4 needs
// 184, and side 2 needs nothing.
const int MergeToThreeKind = 92;     // the low end of level 12
const int MergeToThreeGeneric = 84;  // the low end of species 109
const int MergeToFour = 184;         // the low end of species 111

// A construction actor is on its way: counted with the roaming actors, which
// the actor counts down when it finishes.
void CountConstructionStarted() { ++RoamingActors; }

// A building's fill in sixteenths, plus one, as the byte the rules compare.
int Fill16(int x, int y, int species) {
    const uint32_t capacity = CatalogueCapacity(species);
    // A species with no capacity reads as empty, which also avoids dividing by 0.
    if (capacity == 0) return 0;
    const uint64_t pop = GetBuildingPop(x, y);
    // Example: 50 residents in a capacity of 100 give 50 x 16 / 100 + 1 = 9; a full building gives
    // 17.
    return static_cast<uint8_t>(pop * 16 / capacity + 1);
}

// The first and last level a side holds, by the species' family.
struct LevelRange {
    int base, first, last;
};
LevelRange LevelsForSide(int species, int side) {
    // Kind species count levels from the start of their kind's block, where level 0 is the empty
    // lot; generic ones count from ZoneGenericFirst.
    if (species < ZoneGenericFirst) {
        const int base = species / ZoneKindLevels * ZoneKindLevels;
        if (side <= 1) return {base, 1, 4};
        if (side == 2) return {base, 5, 11};
        return {base, 12, 12};
    }
    if (side <= 1) return {ZoneGenericFirst, 1, 4};
    if (side == 2) return {ZoneGenericFirst, 5, 17};
    if (side == 3) return {ZoneGenericFirst, 18, 19};
    return {ZoneGenericFirst, 20, 20};
}

// Every footprint tile must be on the map and charged; the footprint runs from x toward larger x
// and from y toward smaller y.
bool FootprintCharged(int x, int y, int side) {
    for (int px = x; px < x + side; ++px) {
        for (int py = y; py > y - side; --py) {
            if (!OnMap(px, py) || !IsTileCharged(px, py)) return false;
        }
    }
    return true;
}

void MovePopulation(int fromX, int fromY, int toX, int toY) {
    TileRecord* from = TileAt(fromX, fromY);
    TileRecord* to = TileAt(toX, toY);
    for (int offset : {static_cast<int>(TileTempPop), static_cast<int>(TilePermPop)}) {
        TileWrite32(to, offset, TileRead32(to, offset) + TileRead32(from, offset));
        TileWrite32(from, offset, 0);
    }
}

// One cell of a merge attempt: does it let the building grow over it? Adds
// the efficiency sum of a neighbouring building that joins to *added.
struct MergeStep {
    int x, y;          // the growing building's owner
    int species;
    int t;             // the side being grown past
    int maxSide;
    int largest;       // the largest side a joining neighbour needs
    int added;
};

bool CellJoins(MergeStep& m, int cx, int cy, bool column) {
    const int genus = GetGenus(cx, cy);
    const MapCell cell = *CellAt(cx, cy);
    if (IsZoneGenus(genus)) {
        // A zone tile joins only when it is not marked for construction, not locked, can merge,
        // has residents and passes a roll on its fill.
        if ((cell & CellMark) != 0 || IsTileLocked(cx, cy)) return false;
        const int other = GetSpecies(cx, cy);
        const int otherSide = ZoneBuildingSize(other);
        if (!CanMergeZones(m.species, other, otherSide, m.t, m.maxSide)) return false;
        if (otherSide + m.t > m.largest) m.largest = otherSide + m.t;
        if (GetBuildingPop(cx, cy) == 0) return false;
        const int fill16 = Fill16(cx, cy, other);
        // A column cell needs fill16 at least RandomRange(6, 16), 4 times in 11 at fill16 9, and
        // RandomRange(0, t) not 0; a row cell needs only fill16 at least RandomRange(4, 16), 6
        // times in 13 at fill16 9.
        if (column) {
            if (!(RandomRange(6, 16) <= fill16 && RandomRange(0, m.t) != 0)) return false;
        } else if (!(RandomRange(4, 16) <= fill16)) {
            return false;
        }
        m.added += SumEfficiency(cx, cy, otherSide);
        return true;
    }
    if (genus == GenusPart) {
        if ((cell & CellMark) != 0) return false;
        int ox, oy;
        if (!TileOwner(cx, cy, &ox, &oy)) return false;
        // A part joins only when its owner lies on the side the footprint grows toward: its x not
        // below the grower's, its y not above it.
        return ox >= m.x && oy <= m.y;
    }
    return false;
}

// The rows of Heaven's pattern: off the map a cell fails it.
int GenusOrNone(int x, int y) { return OnMap(x, y) ? GetGenus(x, y) : -1; }

bool HellPatternHolds(int x, int y, int species) {
    // The 7 x 7 block from (x, y) to (x + 6, y + 6) must fit on the map.
    if (species >= 90 || x + 6 >= MapSize || y + 6 >= MapSize) return false;
    int b = species / ZoneKindLevels * ZoneKindLevels;
    // The expected kind block moves on one kind per cell and once more at each new row, wrapping
    // past 90 back to 0; every cell but (x, y) must be a Hell zone whose species lies in b .. b +
    // 4.
    auto advance = [&b] {
        b += ZoneKindLevels;
        if (b > 90) b = 0;
    };
    for (int row = 0; row < 7; ++row) {
        if (row > 0) advance();
        for (int col = 0; col < 7; ++col) {
            const int cx = x + col, cy = y + row;
            if (!(cx == x && cy == y)) {
                if (GetGenus(cx, cy) != GenusHellZone) return false;
                const int s = GetSpecies(cx, cy);
                if (s < b || s > b + 4) return false;
            }
            advance();
        }
    }
    return true;
}

bool HeavenPatternHolds(int x, int y, int species) {
    if (!(species > 90 && species % ZoneKindLevels == 0)) return false;
    if (!(x > 2 && x < 96 && y > 2 && y < 97)) return false;
    // The 8 x 8 block from (x - 3, y - 4) to (x + 4, y + 3): its centre 2 x 2 must be generic
    // Heaven zones, the rest of the two centre columns and rows roads, all other cells track.
    for (int cx = x - 3; cx <= x + 4; ++cx) {
        for (int cy = y - 4; cy <= y + 3; ++cy) {
            const bool centreColumn = cx == x || cx == x + 1;
            const bool centreRow = cy == y - 1 || cy == y;
            const int genus = GenusOrNone(cx, cy);
            if (centreColumn && centreRow) {
                if (genus != GenusHeavenZone || GetSpecies(cx, cy) < ZoneGenericFirst) return false;
            } else if (centreColumn || centreRow) {
                if (genus != GenusRoad) return false;
            } else if (genus != GenusTrack) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

LevelBand ZoneBands(int species) {
    // Kind species share one band table indexed by level; generic species use their own; any other
    // species gets {0, 0}.
    if (species >= 0 && species < ZoneGenericFirst) return ZoneLevelBands[species % ZoneKindLevels];
    if (species >= ZoneGenericFirst && species <= GenericLast) return GenericLevelBands[species - ZoneGenericFirst];
    return {0, 0};
}

int ZoneLevelIndex(int species) {
    return species < ZoneGenericFirst ? species % ZoneKindLevels : species - ZoneGenericFirst;
}

bool IsEmptyLot(int species) { return species < 92 && species % ZoneKindLevels == 0; }

bool CanMergeZones(int species, int other, int otherSide, int t, int maxSide) {
    if (otherSide + t > maxSide) return false;
    // Kind zones merge only within the same kind block and generic only with generic; a mix never
    // merges.
    if (species < ZoneGenericFirst && other < ZoneGenericFirst) {
        return species / ZoneKindLevels == other / ZoneKindLevels;
    }
    return species >= ZoneGenericFirst && species <= GenericLast && other >= ZoneGenericFirst && other <= GenericLast;
}

void ZoneGrow(Window* window, MapView* view, int x, int y, int species, int side, int sum) {
    const int genus = GetGenus(x, y);
    int maxSide = species < ZoneGenericFirst ? 3 : species < GenericLast ? 4 : 2;
    // The footprint must fit: a building at x = MapSize - 2 or at y = 1 can reach side 2 at most.
    if (maxSide > MapSize - x) maxSide = MapSize - x;
    if (maxSide > y + 1) maxSide = y + 1;
    const LevelBand band = ZoneBands(species);

    // Decline: emptier buildings fall back more readily.
    if (sum < band.low) {
        // Only a populated building of side 1 or 2 declines, and only when fill16 is at most
        // RandomRange(6, 16): at fill16 6 or less it always does, at 17 never.
        if (side < 3 && GetBuildingPop(x, y) != 0) {
            const int fill16 = Fill16(x, y, species);
            if (fill16 <= RandomRange(6, 16)) {
                CellClearBits(x, y, CellAlert);
                ChangeZoneBuilding(window, view, x, y, side, sum, species, genus);
            }
        }
        return;
    }

    if (side < maxSide) {
        // Merge: grow a column and a row at a time over neighbours that join.
        int t = side;
        int total = sum;
        int needed = 0;
        bool grew = true;
        MergeStep m = {x, y, species, t, maxSide, 0, 0};
        while (grew && t < maxSide) {
            m.t = t;
            m.largest = 0;
            m.added = 0;
            bool all = true;
            // Each round tries the t + 1 cells of column x + t and the t cells of row y - t, the
            // strip that turns a t x t footprint into (t + 1) x (t + 1); one refusal ends the
            // round.
            for (int cy = y; cy >= y - t && all; --cy) all = CellJoins(m, x + t, cy, true);
            for (int cx = x; cx < x + t && all; ++cx) all = CellJoins(m, cx, y - t, false);
            grew = false;
            if (all) {
                const int reach = total + m.added;
                const int threshold = t == 1 ? 0
                                      : t == 2 ? (species < ZoneGenericFirst ? MergeToThreeKind : MergeToThreeGeneric)
                                               : MergeToFour;
                if (reach >= threshold) {
                    total = static_cast<uint8_t>(reach);
                    if (m.largest > needed) needed = m.largest;
                    ++t;
                    grew = true;
                }
            }
        }
        // needed is the largest other side + t met on the way; a neighbour of side 2 met at t = 2
        // needs 4, so a merge that stops at 3 is dropped.
        if (t > side && needed <= t) {
            ChangeZoneBuilding(window, view, x, y, t, total, species, genus);
        } else if (sum >= band.high) {
            ChangeZoneBuilding(window, view, x, y, side, sum, species, genus);
        }
        return;
    }
    if (sum >= band.high) ChangeZoneBuilding(window, view, x, y, side, sum, species, genus);
}

void ZoneShrink(Window* window, MapView* view, int x, int y, int species, int side, int sum) {
    if (sum >= ZoneBands(species).low) return;
    CellClearBits(x, y, CellAlert);
    ChangeZoneBuilding(window, view, x, y, side, sum, species, GetGenus(x, y));
}

void ChangeZoneBuilding(Window* window, MapView* view, int x, int y, int newSide, int sum, int species, int genus) {
    const LevelRange range = LevelsForSide(species, newSide);
    int level = range.first;
    // The first level of the side's range whose band holds the sum wins; if none does, the range's
    // first level is used.
    for (int l = range.first; l <= range.last; ++l) {
        const LevelBand band = ZoneBands(range.base + l);
        if (band.low <= sum && sum <= band.high) {
            level = l;
            break;
        }
    }
    int next = range.base + level;
    // Big buildings and the upper levels need siphon charge under them.
    if (!FootprintCharged(x, y, newSide)) {
        // Without charge under the whole footprint, sides above 2 are refused and smaller ones
        // capped at the middle of their range: for a kind zone of side 2 (levels 5..11) that is
        // base + 8.
        if (newSide > 2) return;
        const int middle = range.base + range.first + (range.last - range.first) / 2;
        if (next > middle) next = middle;
    }
    if (next == species) return;
    // A change of size also needs the realm's total souls to be at least a quarter of the new
    // capacity.
    if (newSide != ZoneBuildingSize(species) && CatalogueCapacity(next) / 4 > CurRealm->TotalSouls) return;

    const int delay = RandomRange(0, 20) + 2;
    const int plane = genus == GenusHellZone ? PlaneHell : PlaneHeaven;
    const int slot = MvSpawnActor(x, y, genus, next, 0, 0, delay, newSide, plane, 9, -1, 1, 0);
    // Without a free actor slot the building is rebuilt at once.
    if (slot == ActorSlotNone) {
        RebuildZoneFootprint(window, view, x, y, genus, next, newSide);
        return;
    }
    CountConstructionStarted();
    FootprintSetBits(x, y, newSide, CellMark);
}

void RebuildZoneFootprint(Window* window, MapView* view, int x, int y, int genus, int species, int side) {
    if (!OnMap(x, y)) return;
    SetSpecies(x, y, species);
    if (side > 1) {
        for (int px = x; px < x + side; ++px) {
            for (int py = y; py > y - side; --py) {
                if (!OnMap(px, py)) continue;
                SetSlice(px, py, 0);
                if (px != x || py != y) MakeZonePiece(px, py, x, y);
            }
        }
        NumberFrontEdges(x, y, side);
    }
    SetGenus(x, y, genus);
    if (window != nullptr) SimMapPaint.redrawCell(view, window, x, y, side, 0, 0, 0, 1);

    // Damage and the construction mark are cleared over the whole new footprint.
    FootprintClearBits(x, y, side, CellDamaged | CellMark);
    // Kind zones give each tile the kind and gather the parts' residents on the owner; a pattern
    // building skips this and the eviction below.
    if (IsZoneGenus(genus) && species < ZoneGenericFirst) {
        const int kind = species / ZoneKindLevels;
        for (int px = x; px < x + side; ++px) {
            for (int py = y; py > y - side; --py) {
                if (!OnMap(px, py)) continue;
                SetZoneKind(px, py, kind);
                if (px != x || py != y) MovePopulation(px, py, x, y);
            }
        }
    }
    if (IsZoneGenus(genus)) {
        const uint32_t pop = GetBuildingPop(x, y);
        const uint32_t capacity = CatalogueCapacity(species);
        if (pop > capacity) EvictFromZone(x, y, pop - capacity);
    }
    SimWindows.microviewRefresh(view);
    SimWindows.macromanagerDrawStatus();
}

void MakeZonePiece(int x, int y, int ox, int oy) {
    SetGenus(x, y, GenusPart);
    TileRecord* t = TileAt(x, y);
    t->bytes[TileOwnerX] = static_cast<uint8_t>(ox);
    t->bytes[TileOwnerY] = static_cast<uint8_t>(oy);
    // A part's species encodes its offset from the owner: a tile 2 rows from the owner and 1
    // column right gets 2 x 16 + 1 = 33.
    SetSpecies(x, y, (oy - y) * 16 + (x - ox));
}

void ConsolidateGenericKinds() {
    // Each building touches only its own footprint: the owners are visited
    // row by row, in the order the map is stored.
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            if (!IsZoneGenus(GetGenus(x, y))) continue;
            const int species = GetSpecies(x, y);
            if (species < 96 || species > GenericLast) continue;
            const int side = ZoneBuildingSize(species);
            bool seen[SinGeneric] = {};
            for (int py = y; py > y - side; --py) {
                for (int px = x; px < x + side; ++px) {
                    if (!OnMap(px, py)) continue;
                    const int kind = GetZoneKind(px, py);
                    if (kind >= SinGeneric) continue;
                    // The first tile of each kind in the walk keeps it; each later tile of the
                    // same kind becomes SinGeneric.
                    if (!seen[kind]) {
                        seen[kind] = true;
                        continue;
                    }
                    SetZoneKind(px, py, SinGeneric);
                    // The residents join the first tile of the walk that has
                    // this kind or none.
                    bool moved = false;
                    // The walk restarts at the owner, so the residents may land on a tile before
                    // or after the current one.
                    for (int qy = y; qy > y - side && !moved; --qy) {
                        for (int qx = x; qx < x + side && !moved; ++qx) {
                            if (!OnMap(qx, qy) || (qx == px && qy == py)) continue;
                            const int k = GetZoneKind(qx, qy);
                            if (k == kind || k == SinGeneric) {
                                MovePopulation(px, py, qx, qy);
                                moved = true;
                            }
                        }
                    }
                }
            }
        }
    }
}

bool PatternBuildingCheck(Window* window, MapView* view, int x, int y, int species) {
    if (CurPlane == PlaneHell) {
        // Each plane gets one pattern structure: once its mask bit is set, no further check is
        // made.
        if ((PatternStructureMask & PatternHell) != 0 || !HellPatternHolds(x, y, species)) return false;
        PatternStructureMask |= PatternHell;
        // The owner sits at (x, y + 6) so the 7 x 7 footprint, which runs toward smaller y, covers
        // the checked block.
        RebuildZoneFootprint(window, view, x, y + 6, GenusPattern, 0, 7);
        return true;
    }
    if (CurPlane == PlaneHeaven) {
        if ((PatternStructureMask & PatternHeaven) != 0 || !HeavenPatternHolds(x, y, species)) return false;
        PatternStructureMask |= PatternHeaven;
        // The 2 x 2 owned at (x, y) covers the centre of Heaven's pattern.
        RebuildZoneFootprint(window, view, x, y, GenusPattern, 1, 2);
        return true;
    }
    return false;
}

void DecayToRocks(Window* window, MapView* view, int x, int y, int side) {
    DestroyStructureAt(window, view, x, y, DemolishSound | DemolishExplode, DemolishAskNothing | DemolishOtherSound);
    // Four times in 5 the ground is left as demolished; otherwise every footprint tile becomes a
    // rock of species 17..20.
    if (RandomRange(0, 4) != 0) return;
    for (int px = x; px < x + side; ++px) {
        for (int py = y; py > y - side; --py) {
            if (!OnMap(px, py)) continue;
            PlaceFootprint(px, py, GenusRock, RandomRange(17, 20), 1, true);
            SimMapPaint.redrawCell(view, window, px, py, 1, 0, 0, 0, 1);
        }
    }
}

void ZoneGrowthReset() {
    ResetRecord(ZoneGrowth);
}
