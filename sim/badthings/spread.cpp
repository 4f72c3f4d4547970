/*
 * Spreads a frozen mark over one realm's structures and thaws it again. StartSpread picks a
 * uniformly random road by counting roads and walking to the k-th one, marks it CellFrozen, and
 * records the years held, the target and a first step in the realm record. SpreadStep scans the
 * map in a random direction per axis and calls FreezeCell on the neighbour just passed along each
 * axis. Because that neighbour has already been visited, a cell frozen in a step never spreads
 * further in the same step. ThawStep uses the same random scan, undoing marks and land species one
 * chance in six at a time.
 */
#include "sim/badthings/spread.h"

#include "sim/badthings/bad_things.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/structures/demolition.h"
#include "sim/structures/special_hit.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"

namespace {

enum { ThawChance = 5 };   // RandomRange(0, 5) == 0: one in six

// The scan order of a step: per axis at one chance in two downwards from 99
// to 0 or upwards from 1 to 99.
struct Scan {
    int sx, sy;
    // An upward scan starts at 1 so that v - s stays on the map. A downward scan starts at MapSize
    // - 1, and its MapSize neighbour is rejected by FreezeCell's OnMap test.
    int first(int s) const { return s < 0 ? MapSize - 1 : 1; }
    static bool inside(int v, int s) { return s < 0 ? v >= 0 : v < MapSize; }
};
Scan RandomScan() {
    Scan s;
    s.sx = RandomRange(0, 1) == 0 ? -1 : 1;
    s.sy = RandomRange(0, 1) == 0 ? -1 : 1;
    return s;
}

bool InHell() { return CurPlane == PlaneHell; }

// The whole of a 2 x 2 block from (x, y) is land.
bool LandBlock(int x, int y) {
    // The block runs +x and -y, so it fails at the right edge or at y = 0, where it would leave
    // the map.
    if (x >= MapSize - 1 || y <= 0) return false;
    return GetGenus(x, y) == GenusLand && GetGenus(x + 1, y) == GenusLand && GetGenus(x, y - 1) == GenusLand &&
           GetGenus(x + 1, y - 1) == GenusLand;
}

}  // namespace

void StartSpread(int plane) {
    const bool heaven = plane == PlaneHeaven;
    // Heaven uses the BadBlues bit, Hell the BadFreeze bit.
    const uint8_t bit = heaven ? BadBlues : BadFreeze;
    PlaneScope scope(SelectedView(), heaven ? PlaneHeaven : PlaneHell);
    RealmRecord& r = *CurRealm;
    // A spread still recorded, with a target or steps set, cancels this start.
    if (r.SpreadTarget != 0 || r.SpreadSteps != 0) {
        ActiveBadThings &= static_cast<uint8_t>(~bit);
        return;
    }
    int count = 0;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) == GenusRoad) ++count;
        }
    }
    if (count == 0) {
        ActiveBadThings &= static_cast<uint8_t>(~bit);
        return;
    }
    // k picks the k-th road in scan order; for example, with count = 5 and k = 3 the third road
    // met is chosen.
    int k = RandomRange(1, count);
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) != GenusRoad || --k != 0) continue;
            SimAudio.playMusicTrack(heaven ? MusicBlues : MusicFreeze);
            r.YearsHeld = static_cast<uint8_t>(RandomRange(25, 75));
            r.SpreadTarget = static_cast<uint8_t>(RandomRange(20, 60));
            r.SpreadSteps = 1;
            FootprintSetBits(x, y, 1, CellFrozen);
            RedrawStructureAt(x, y);
            return;
        }
    }
}

int FreezeCell(int x, int y) {
    if (!OnMap(x, y)) return 0;
    const int repeller = InHell() ? FreezeRepeller : BluesRepeller;
    // A repeller special within reach stops the freeze and records the hit.
    if (SpecialWithin(repeller, x, y, InHell() ? FreezeRepelReach : BluesRepelReach)) {
        MarkSpecialHit(repeller);
        return 0;
    }
    if (*CellAt(x, y) & CellFrozen) return 0;
    int ox, oy;
    if (!CellOwner(x, y, &ox, &oy)) return 0;
    const int genus = GetGenus(ox, oy);
    // Land is never marked frozen; only its species changes. Heaven turns it blue. Hell freezes
    // it, or with one chance in five turns a 2 x 2 all-land block into an ice block. Species from
    // FrozenLand up have already changed and are left as they are.
    if (genus == GenusLand) {
        if (GetSpecies(ox, oy) >= FrozenLand) return 0;
        if (!InHell()) {
            SetSpecies(ox, oy, BlueLand);
        } else if (LandBlock(ox, oy) && RandomRange(0, 4) == 0) {
            PlaceFootprint(ox, oy, GenusLand, IceBlock, 2, true);
            SimMapPaint.redrawCell(SelectedView(), nullptr, ox, oy, 2, 0, 0, 0, 1);
            return 1;
        } else {
            SetSpecies(ox, oy, FrozenLand);
        }
        RedrawStructureAt(ox, oy);
        return 1;
    }
    // Water never freezes. Any other structure has its whole footprint marked, and roads also
    // refresh their access alerts.
    if (genus == GenusWater) return 0;
    FootprintSetBits(ox, oy, StructureSize(ox, oy), CellFrozen);
    RedrawStructureAt(ox, oy);
    if (genus == GenusRoad) RefreshAccessAlerts(ox, oy, 0);
    return 1;
}

int SpreadStep() {
    const uint32_t base = InHell() ? SoundFreezeSpread : SoundBluesSpread;
    const Scan s = RandomScan();
    int changed = 0;
    for (int x = s.first(s.sx); Scan::inside(x, s.sx); x += s.sx) {
        for (int y = s.first(s.sy); Scan::inside(y, s.sy); y += s.sy) {
            if ((*CellAt(x, y) & CellFrozen) == 0) continue;
            changed += FreezeCell(x - s.sx, y);
            changed += FreezeCell(x, y - s.sy);
        }
    }
    if (changed != 0) {
        SimAudio.playSound(static_cast<uint32_t>(RandomRange(static_cast<int32_t>(base), static_cast<int32_t>(base) + 1)), 2);
        // The step count stops at 255 instead of wrapping.
        if (CurRealm->SpreadSteps < UINT8_MAX) ++CurRealm->SpreadSteps;
    }
    return changed;
}

int ThawStep() {
    const uint32_t base = InHell() ? SoundFreezeThaw : SoundBluesThaw;
    const Scan s = RandomScan();
    int count = 0;
    for (int x = s.first(s.sx); Scan::inside(x, s.sx); x += s.sx) {
        for (int y = s.first(s.sy); Scan::inside(y, s.sy); y += s.sy) {
            const MapCell w = *CellAt(x, y);
            // Unmarked land of species FrozenLand..BlueLand is counted and, at one chance in six,
            // force-demolished back to plain land.
            if ((w & CellFrozen) == 0) {
                const int species = SpeciesOf(w);
                if (GenusOf(w) != GenusLand || species < FrozenLand || species > BlueLand) continue;
                ++count;
                if (RandomRange(0, ThawChance) == 0) SimDemolition.destroyStructureAt(nullptr, SelectedView(), x, y, 0, DemolishForce);
                continue;
            }
            ++count;
            if (RandomRange(0, ThawChance) != 0) continue;
            int ox, oy;
            // A frozen cell with no owner clears only its own bit. Otherwise the whole footprint
            // thaws at once, so a large structure, counted once per cell, gets several chances per
            // step.
            if (!CellOwner(x, y, &ox, &oy)) {
                CellClearBits(x, y, CellFrozen);
                continue;
            }
            FootprintClearBits(ox, oy, StructureSize(ox, oy), CellFrozen);
            RedrawStructureAt(ox, oy);
            if (GetGenus(ox, oy) == GenusRoad) RefreshAccessAlerts(ox, oy, 1);
        }
    }
    if (count != 0) {
        SimAudio.playSound(static_cast<uint32_t>(RandomRange(static_cast<int32_t>(base), static_cast<int32_t>(base) + 1)), 2);
    }
    return count;
}
