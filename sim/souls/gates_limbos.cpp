/*
 * Keeps the current realm's Gates and Limbos in step with their traffic. Gate entries come through
 * GateListCount and GateListEntry, which skip cells that no longer hold a Gate. The tick steps
 * each gate's species between an even and an odd picture by its yearly count against capacity, and
 * the year roll moves this year's count into last year. LimboYearlyFill hands out LimboWaiting
 * tile by tile and repaints a Limbo only when its bar frame or shade changes.
 */
#include "sim/souls/gates_limbos.h"

#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/world/structure_capacity.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"

namespace {

const int GateBox = 3;

void Redraw(int x, int y, int side) { SimMapPaint.redrawCell(SelectedView(), nullptr, x, y, side, 0, 0, 0, 1); }

}  // namespace

int GateListCount() {
    const int count = CurRealm->GateCount;
    // Clamped so that a GateCount above the list's size never indexes past GateList.
    return count < static_cast<int>(GateListSize) ? count : static_cast<int>(GateListSize);
}

bool GateListEntry(int i, int* x, int* y) {
    // A listed cell may since hold another structure; the genus check keeps callers off its
    // fields.
    const TilePos p = CurRealm->GateList[i];
    if (!OnMap(p.x, p.y) || GetGenus(p.x, p.y) != GenusGate) return false;
    *x = p.x;
    *y = p.y;
    return true;
}

void GateAnimationTick() {
    for (int i = 0; i < GateListCount(); ++i) {
        int x, y;
        if (!GateListEntry(i, &x, &y)) continue;
        const uint32_t t = TileRead32(TileAt(x, y), GateThisYear);
        const int s = GetSpecies(x, y);
        uint32_t cap = GateRowCapacity(s);
        // A damaged gate has half the capacity, so it changes picture at half the traffic.
        if (IsTileDamaged(x, y)) cap /= 2;
        const int64_t capacity = cap;
        if (s % 2 == 1) {
            // Odd steps down when a draw over 0..capacity-1 beats this year's count: capacity 100,
            // count 30 steps down about 69 times in 100.
            if (RandomRange(0, static_cast<int32_t>(capacity - 1)) > static_cast<int64_t>(t)) {
                SetSpecies(x, y, s - 1);
                Redraw(x, y, GateBox);
            }
        } else if (RandomRange(1, static_cast<int32_t>(capacity)) < static_cast<int64_t>(t)) {
            SetSpecies(x, y, s + 1);
            Redraw(x, y, GateBox);
        }
    }
}

void GatesYearRoll() {
    for (int i = 0; i < GateListCount(); ++i) {
        int x, y;
        if (!GateListEntry(i, &x, &y)) continue;
        TileRecord* t = TileAt(x, y);
        // Copied before zeroing, or last year would read 0.
        TileWrite32(t, GateLastYear, TileRead32(t, GateThisYear));
        TileWrite32(t, GateThisYear, 0);
    }
}

void LimboYearlyFill() {
    uint32_t remaining = CurRealm->LimboWaiting;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) != GenusLimbo) continue;
            const int row = GetSpecies(x, y);
            // Read before the writes and compared after them, so only a changed picture is
            // redrawn.
            const int shade = LimboFillShade(x, y, row);
            const int frame = LimboBarFrame(x, y, row);
            const uint32_t cap = LimboRowCapacity(row);
            // Once remaining reaches 0, later Limbos get n = 0, which still overwrites both yearly
            // counts.
            const uint32_t n = cap < remaining ? cap : remaining;
            TileRecord* t = TileAt(x, y);
            TileWrite32(t, LimboThisYear, n);
            TileWrite32(t, LimboLastYear, n);
            TileWrite32(t, LimboServed, TileRead32(t, LimboServed) + n);
            remaining -= n;
            if (LimboFillShade(x, y, row) != shade || LimboBarFrame(x, y, row) != frame) {
                Redraw(x, y, StructureSize(x, y));
            }
        }
    }
}

int LimboBarFrame(int x, int y, int row) {
    const uint64_t full64 = static_cast<uint64_t>(LimboLifetimeYears) * LimboRowCapacity(row);
    const uint32_t full = full64 > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(full64);
    const uint32_t served = TileRead32(TileAt(x, y), LimboServed);
    // Served 0 gives k 9 and frame 1; served at full gives k 0 and frame 10, held at 9.
    const uint32_t k = ScaleClamped(full - (served < full ? served : full), full, 9);
    const int frame = 10 - static_cast<int>(k);
    return frame > 9 ? 9 : frame;
}

int LimboFillShade(int x, int y, int row) {
    const uint32_t last = TileRead32(TileAt(x, y), LimboLastYear);
    return 255 - static_cast<int>(ScaleClamped(last, LimboRowCapacity(row), 9));
}
