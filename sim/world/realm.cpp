/*
 * Owns both realm records and the difficulty, and keeps zone-tile populations in step with the
 * current realm's totals. Each add or remove changes the tile field, CurRealm's TotalSouls and,
 * for a kind 0..6, its per-kind entry together. Building reads sum a generic multi-tile footprint,
 * and the yearly draw-down moves placed souls one sentence bucket nearer the end of their stay.
 */
#include "sim/world/realm.h"

#include <cstring>

#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "sim/state_record.h"

RealmsState Realms;

RealmRecord* HellRealmRecord() { return &Realms.HellRealm; }

const char* const BeliefGroupNames[BeliefGroupCount] = {
    "HAHAALFSUMA",  "HOHOALFSUMA",  "OPRAALFSUMA",  "OCRAALFSUMA",
    "HAHARALFSUMA", "HOHORALFSUMA", "OPRARALFSUMA", "OCRARALFSUMA",
    "HAHAALFSUSA",  "HOHOALFSUSA",  "OPRAALFSUSA",  "OCRAALFSUSA",
    "HAHARALFSUSA", "HOHORALFSUSA", "OPRARALFSUSA", "OCRARALFSUSA",
};

void RealmsReset() { ResetRecord(Realms); }

void ChooseDifficulty(int level) {
    Difficulty = uint16_t(level >= DifficultyEasy && level <= DifficultyHard ? level : DifficultyEasy);
}

namespace {

// The per-kind row entry for a kind, or null for -1 and for kinds without a
// row (generic 7 and anything a bad record holds).
uint32_t* KindEntry(uint32_t* row, int kind) {
    if (kind < 0 || kind >= SinKindCount) return nullptr;
    return &row[kind];
}

uint32_t SumBuildingField(int x, int y, int offset) {
    int ox, oy;
    if (!TileOwner(x, y, &ox, &oy)) {
        // A piece whose owner link leaves the map stands for itself.
        return TileRead32(TileAt(x, y), offset);
    }
    int species = GetSpecies(ox, oy);
    int side = StructureSize(ox, oy);
    // Only generic zone buildings larger than one tile are summed over their footprint. The loops
    // walk up from the owner row and right from its column, clipped at the map edges, so a side-2
    // owner at (5, 9) sums (5, 9), (6, 9), (5, 8) and (6, 8).
    if (IsZoneGenus(GetGenus(ox, oy)) && species > 90 && side > 1) {
        uint32_t sum = 0;
        for (int py = oy; py > oy - side && py >= 0; --py) {
            for (int px = ox; px < ox + side && px < MapSize; ++px) sum += TileRead32(TileAt(px, py), offset);
        }
        return sum;
    }
    return TileRead32(TileAt(ox, oy), offset);
}

void AddPop(int x, int y, uint32_t n, int kind, int offset, uint32_t* byKind) {
    TileRecord* t = TileAt(x, y);
    TileWrite32(t, offset, TileRead32(t, offset) + n);
    CurRealm->TotalSouls += n;
    if (uint32_t* k = KindEntry(byKind, kind)) *k += n;
}

void RemovePop(int x, int y, uint32_t n, int kind, int offset, uint32_t* byKind) {
    TileRecord* t = TileAt(x, y);
    uint32_t tile = TileRead32(t, offset);
    uint32_t m = n;
    // The amount removed is the least of n, the realm total and the tile's count, so neither goes
    // below zero: removing 10 from a tile holding 4 takes 4. The per-kind entry is also floored at
    // zero.
    if (m > CurRealm->TotalSouls) m = CurRealm->TotalSouls;
    if (m > tile) m = tile;
    TileWrite32(t, offset, tile - m);
    CurRealm->TotalSouls -= m;
    if (uint32_t* k = KindEntry(byKind, kind)) *k = *k > m ? *k - m : 0;
}

}  // namespace

uint32_t GetTempPop(int x, int y) { return TileRead32(TileAt(x, y), TileTempPop); }
uint32_t GetPermPop(int x, int y) { return TileRead32(TileAt(x, y), TilePermPop); }
uint32_t GetTilePop(int x, int y) { return GetTempPop(x, y) + GetPermPop(x, y); }

uint32_t GetBuildingTempPop(int x, int y) { return SumBuildingField(x, y, TileTempPop); }
uint32_t GetBuildingPermPop(int x, int y) { return SumBuildingField(x, y, TilePermPop); }
uint32_t GetBuildingPop(int x, int y) { return GetBuildingTempPop(x, y) + GetBuildingPermPop(x, y); }

uint32_t GetStepAverage(int x, int y) {
    uint32_t pop = GetBuildingPop(x, y);
    // An empty building gives 0 instead of dividing by zero. The step data is read from (x, y)
    // itself, but the population is the whole building's.
    if (pop == 0) return 0;
    return TileRead32(TileAt(x, y), TileStepData) / pop;
}

void AddTempPop(int x, int y, uint32_t n, int kind) {
    AddPop(x, y, n, kind, TileTempPop, CurRealm->TempPopByKind);
}

void AddPermPop(int x, int y, uint32_t n, int kind) {
    AddPop(x, y, n, kind, TilePermPop, CurRealm->PermPopByKind);
}

void RemoveTempPop(int x, int y, uint32_t n, int kind) {
    RemovePop(x, y, n, kind, TileTempPop, CurRealm->TempPopByKind);
}

void RemovePermPop(int x, int y, uint32_t n, int kind) {
    RemovePop(x, y, n, kind, TilePermPop, CurRealm->PermPopByKind);
}

void DrawDownBuckets() {
    for (int kind = 0; kind < SinKindCount; ++kind) {
        for (int group = 0; group < BeliefGroupCount; ++group) {
            SoulBucket& set = CurRealm->SoulsPlaced[kind][group];
            uint32_t p = set.pending;
            if (p == 0) continue;
            // Only souls above bucket 1 can move, so n leaves out buckets 0 and 1. When no souls
            // are above bucket 1, the pending count is dropped without moving anyone.
            uint32_t n = set.total - set.buckets[0] - set.buckets[1];
            if (n != 0) {
                uint32_t moved = 0;
                // Buckets are visited upward, so souls just moved into bucket i - 1 are not
                // visited again and move at most one level per call.
                for (int i = 2; i < SoulBucketCount; ++i) {
                    uint32_t b = set.buckets[i];
                    if (b == 0) continue;
                    uint32_t k = ScaleClamped(b, n, p);
                    // A bucket whose scaled share rounds to 0 still gives up one soul when a
                    // RandomRange(0, n) draw falls below its size, so small buckets move now and
                    // then instead of never.
                    if (k == 0 && static_cast<uint32_t>(RandomRange(0, static_cast<int32_t>(n))) < b) k = 1;
                    if (k > b) k = b;
                    // The caps keep each bucket from going negative and keep the year's total
                    // moves within pending.
                    if (moved + k > p) k = p - moved;
                    set.buckets[i] -= k;
                    set.buckets[i - 1] += k;
                    moved += k;
                }
            }
            set.pending = 0;
        }
    }
}
