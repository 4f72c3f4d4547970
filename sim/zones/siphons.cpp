/*
 * Taps and untaps rocks around siphons and, once a year, measures each siphon network and spreads
 * its energy over the connected ground. SiphonPass runs flood fills that share one stack and the
 * tile mark bit: MeasureSiphonNetwork sums the outputs of connected siphons, zeroing each one's
 * network field, and the pass stores the total on the starting siphon. DistributeCharge then
 * spends that total charging tiles, zone buildings paying by level. The marks are cleared between
 * these two rounds. When no network has energy left over, each siphon with a zero network field
 * spends its own output on non-zone ground.
 */
#include "sim/zones/siphons.h"

#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/zones/zone_growth.h"

namespace {

// A siphon's output with one rock in its block; each further rock doubles it.
const uint32_t RockOutput = 42;

// The fill stack both fills share: at most 10,000 cells; a push onto a full
// stack is dropped.
// Off the simulation's reset list: scratch of one fill, which empties it
// (StackTop = 0) at its start.
enum { FillStackSize = 10000 };
uint8_t StackX[FillStackSize];
uint8_t StackY[FillStackSize];
int StackTop = 0;

bool IsMarked(int x, int y) { return (TileAt(x, y)->bytes[TileFlagsByte] & TileFillMark) != 0; }
void Mark(int x, int y) { TileAt(x, y)->bytes[TileFlagsByte] |= TileFillMark; }

void Push(int x, int y) {
    // A cell is refused off the map, when already marked, or when the stack is full; a cell can
    // still be pushed twice before it is popped and marked.
    if (!OnMap(x, y) || IsMarked(x, y) || StackTop >= FillStackSize) return;
    StackX[StackTop] = static_cast<uint8_t>(x);
    StackY[StackTop] = static_cast<uint8_t>(y);
    ++StackTop;
}

void PushNeighbours(int x, int y) {
    Push(x + 1, y);
    Push(x - 1, y);
    Push(x, y + 1);
    Push(x, y - 1);
}

bool HasSiphonAround(int x, int y, int exceptX, int exceptY) {
    for (int cx = x - 1; cx <= x + 1; ++cx) {
        for (int cy = y - 1; cy <= y + 1; ++cy) {
            if (!OnMap(cx, cy) || (cx == exceptX && cy == exceptY)) continue;
            if (GetGenus(cx, cy) == GenusSiphon) return true;
        }
    }
    return false;
}

void RedrawTile(int x, int y) { SimMapPaint.redrawCell(SelectedView(), nullptr, x, y, 1, 0, 0, 0, 1); }

}  // namespace

void TapAdjacentRocks(int x, int y) {
    for (int cx = x - 1; cx <= x + 1; ++cx) {
        for (int cy = y - 1; cy <= y + 1; ++cy) {
            if (!OnMap(cx, cy) || GetGenus(cx, cy) != GenusRock) continue;
            // The tap is kept as the rock cell's damaged bit, which the vibes field reads as
            // damage.
            CellSetBits(cx, cy, CellDamaged);
            RedrawTile(cx, cy);
        }
    }
}

void UntapRocks(int x, int y) {
    for (int cx = x - 1; cx <= x + 1; ++cx) {
        for (int cy = y - 1; cy <= y + 1; ++cy) {
            if (!OnMap(cx, cy) || GetGenus(cx, cy) != GenusRock) continue;
            // The removed siphon itself no longer counts.
            if (HasSiphonAround(cx, cy, x, y)) continue;
            CellClearBits(cx, cy, CellDamaged);
            RedrawTile(cx, cy);
        }
    }
}

uint32_t SiphonOutput(int x, int y) {
    int rocks = 0;
    for (int cx = x - 1; cx <= x + 1; ++cx) {
        for (int cy = y - 1; cy <= y + 1; ++cy) {
            if (OnMap(cx, cy) && GetGenus(cx, cy) == GenusRock) ++rocks;
        }
    }
    // Example: three rocks give 42 << 2 = 168; all nine cells rock would give 42 << 8 = 10752.
    return rocks == 0 ? 0 : RockOutput << (rocks - 1);
}

uint32_t MeasureSiphonNetwork(int x, int y) {
    uint32_t total = 0;
    // Resetting StackTop empties the shared stack; marks are not cleared here, so a cell marked by
    // an earlier fill stops this one.
    StackTop = 0;
    Push(x, y);
    while (StackTop > 0) {
        --StackTop;
        const int cx = StackX[StackTop], cy = StackY[StackTop];
        Mark(cx, cy);
        const int genus = GetGenus(cx, cy);
        if (genus == GenusLand) continue;
        if (IsZoneGenus(genus) && IsEmptyLot(GetSpecies(cx, cy))) continue;
        if (genus == GenusSiphon) {
            // A siphon reached from two sides before it is popped counts twice.
            const uint32_t out = SiphonOutput(cx, cy);
            total += out;
            TileRecord* t = TileAt(cx, cy);
            TileWrite32(t, SiphonNetwork, 0);
            TileWrite32(t, SiphonOwnOutput, out);
        }
        PushNeighbours(cx, cy);
    }
    return total;
}

uint32_t DistributeCharge(int x, int y, uint32_t energy, int mode) {
    int64_t left = energy;
    StackTop = 0;
    Push(x, y);
    while (StackTop > 0) {
        --StackTop;
        const int cx = StackX[StackTop], cy = StackY[StackTop];
        // Energy is checked at each pop, so once it drops below 1 the fill stops and reports 0,
        // leaving the rest of the stack unvisited.
        if (left < 1) return 0;
        Mark(cx, cy);
        const int genus = GetGenus(cx, cy);
        if (genus == GenusLand) continue;
        if (IsZoneGenus(genus)) {
            if (mode == 0) continue;
            if (!IsTileCharged(cx, cy)) {
                const int species = GetSpecies(cx, cy);
                // In mode 1 each newly charged built zone tile costs its level index; empty lots
                // cost nothing but are still counted.
                if (!IsEmptyLot(species)) {
                    left -= ZoneLevelIndex(species);
                    if (left < 1) return 0;
                }
                ++CurRealm->ChargedZoneTiles;
            }
        }
        // Mode 0 never takes energy, so any output of 1 or more charges all the connected ground
        // that is not land, a zone or already charged.
        if (mode == 0 && IsTileCharged(cx, cy)) continue;
        TileAt(cx, cy)->bytes[TileFlagsByte] |= TileCharged;
        PushNeighbours(cx, cy);
    }
    return static_cast<uint32_t>(left);
}

void SiphonPass() {
    ClearTileMarks();
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) != GenusSiphon || IsTileCharged(x, y)) continue;
            // A siphon already marked by an earlier fill of this loop is refused by Push and
            // measures 0, so each network's total lands on the first of its siphons in scan order.
            const uint32_t network = MeasureSiphonNetwork(x, y);
            TileWrite32(TileAt(x, y), SiphonNetwork, network);
        }
    }
    // Without this, the charging fills would refuse every cell the measuring fills reached.
    ClearTileMarks();
    RealmRecord& r = *CurRealm;
    r.SiphonTotal = 0;
    r.ChargedZoneTiles = 0;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) != GenusSiphon) continue;
            const uint32_t network = TileRead32(TileAt(x, y), SiphonNetwork);
            // SiphonTotal sums the energy each network has left after charging.
            if (network != 0) r.SiphonTotal += DistributeCharge(x, y, network, 1);
        }
    }
    if (r.SiphonTotal != 0) return;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) != GenusSiphon) continue;
            TileRecord* t = TileAt(x, y);
            // The marks of the charging round stay set, so these fills reach only cells that round
            // did not.
            if (TileRead32(t, SiphonNetwork) == 0) DistributeCharge(x, y, TileRead32(t, SiphonOwnOutput), 0);
        }
    }
}
