/*
 * Runs the doom that turns structures into water on two planes. StartDoom sets up the sweep
 * records, the announcement and the music. DoomSweepStep moves only the first record: it picks a
 * heading from the main view's axis signs, blasts a wave and a surf trail on the record's plane,
 * and advances two cells, hopping to the other realm once it passes DoomLow..DoomHigh. Cells left
 * as water get an ember count in their tile's EmberByte. SpreadEmbers later burns the neighbours
 * of those cells, and each lit cell passes on a count one lower, so a chain stops once the count
 * drops below EmberLow.
 */
#include "sim/badthings/doom.h"

#include "sim/badthings/bad_things.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/structures/demolition.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"

namespace {

// Wave demolitions carry only DemolishNoPresent, without the sound and explosion of the trail.
// Ember demolitions have sound and explosion but no DemolishNoPresent. Every demolition here runs
// in DoomMode.
enum { WaveEffects = DemolishNoPresent, TrailEffects = DemolishSound | DemolishExplode | DemolishNoPresent,
       EmberEffects = DemolishSound | DemolishExplode, DoomMode = DemolishForce | DemolishToWater };
// Water species 0..PlainWaterTop count as plain water, which the wave and small-species blasts
// skip. Embers burn only water species 4..ShoreWaterTop.
enum { PlainWaterTop = 3, ShoreWaterTop = 51 };

// Zero counts as negative, so a zero view sign heads the same way as -1.
int Sign(int8_t s) { return s >= 1 ? 1 : -1; }

// The owner's genus and species of (x, y), which must be on the map.
bool OwnerOf(int x, int y, int* genus, int* species, int* ox, int* oy) {
    // On failure it returns false and leaves genus and species unwritten.
    if (!CellOwner(x, y, ox, oy)) return false;
    *genus = GetGenus(*ox, *oy);
    *species = GetSpecies(*ox, *oy);
    return true;
}

// A cell counts as water when it or its owner has the water genus.
bool IsWaterCell(int x, int y) { return GetGenus(x, y) == GenusWater || GetOwnerGenus(x, y) == GenusWater; }

// Only a cell that is water after the demolition takes an ember: on a
// structure that survived (a bank with a loan) that byte is its own data.
void SetEmber(int x, int y, int value) {
    // Off-map or non-water cells are left alone, so a byte belonging to a surviving structure is
    // never overwritten.
    if (!OnMap(x, y) || GetGenus(x, y) != GenusWater) return;
    TileAt(x, y)->bytes[EmberByte] = static_cast<uint8_t>(value);
}

void Demolish(int x, int y, int effects) {
    SimDemolition.destroyStructureAt(nullptr, SelectedView(), x, y, effects, DoomMode);
}

// The wave: everything but plain water turned into water, with embers.
void Wave(int x, int y, int dx, int dy, int sx, int sy) {
    // The wave box is 8 x 8, widened by 2 on the axis the sweep is not moving along. For example,
    // dx = 0 and sx = 1 give ox = 2, so 10 columns from x + 1 down to x - 8. A diagonal gives ox =
    // oy = 0 and an 8 x 8 box from (x - sx, y - 2sy) stepping backwards.
    const int ox = dx == 0 ? 2 * sx : 0;
    const int oy = dy == 0 ? 2 * sy : 0;
    const int columns = (ox < 0 ? -ox : ox) + 8, rows = (oy < 0 ? -oy : oy) + 8;
    int cx = x + ox - sx;
    for (int i = 0; i < columns; ++i, cx -= sx) {
        int cy = y + oy - 2 * sy;
        for (int j = 0; j < rows; ++j, cy -= sy) {
            if (!OnMap(cx, cy)) continue;
            int g, s, owx, owy;
            if (!OwnerOf(cx, cy, &g, &s, &owx, &owy)) continue;
            // Plain water is not demolished again and gets no fresh embers.
            if (g == GenusWater && s <= PlainWaterTop) continue;
            Demolish(cx, cy, WaveEffects);
            SetEmber(cx, cy, RandomRange(EmberLow, EmberHigh));
        }
    }
}

// Surf lays a 2 x 2 piece of the given species. Spray uses a plain species 0..3 on one cell, so it
// only demolishes and leaves embers.
void Surf(int x, int y, int species) { DoomBlast(x, y, species, 2, TrailEffects); }
void Spray(int x, int y) { DoomBlast(x, y, RandomRange(0, 3), 1, TrailEffects); }

// The three shapes follow the heading. Moving along y gives a row of four surf pieces stepping
// back 2sx in x, with sprays past the last one. Moving along x gives the same along y. A diagonal
// gives two arms of four pieces, one back along y and one back along x, each ending in sprays.
void Trail(int x, int y, int dx, int dy, int sx, int sy) {
    const int ox = dx == 0 ? 2 * sx : 0;
    const int oy = dy == 0 ? 2 * sy : 0;
    if (dx == 0) {
        Surf(x, y, 64);
        Surf(x - ox, y, 62);
        Surf(x - 2 * ox, y, 61);
        Surf(x - 3 * ox, y, 63);
        Spray(x - 3 * ox - sx, y);
        Spray(x - 3 * ox - sx, y - sy);
        Spray(x - 3 * ox - 2 * sx, y);
    } else if (dy == 0) {
        Surf(x, y, 59);
        Surf(x, y - oy, 57);
        Surf(x, y - 2 * oy, 58);
        Surf(x, y - 3 * oy, 60);
        Spray(x, y - 4 * oy);
        Spray(x + sx, y - 4 * oy);
        Spray(x, y - 4 * oy - sy);
    } else {
        Surf(x, y, 54);
        Surf(x, y - 2 * sy, 58);
        Surf(x, y - 4 * sy, 60);
        Surf(x, y - 6 * sy, 53);
        Spray(x, y - 8 * sy);
        Spray(x + sx, y - 8 * sy);
        Spray(x, y - 8 * sy - sy);
        Surf(x - 2 * sx, y, 61);
        Surf(x - 4 * sx, y, 63);
        Surf(x - 6 * sx, y, 52);
        Spray(x - 7 * sx, y);
        Spray(x - 7 * sx, y - sy);
        Spray(x - 8 * sx, y);
    }
}

// One realm's ember pass.
void SpreadEmbersIn(int plane) {
    // Every read and demolition in this pass works on the given plane while the scope lives.
    PlaneScope scope(SelectedView(), plane);
    // The budget counts lit structures across the whole scan, so in a busy realm cells at low x
    // get their turn first.
    int budget = EmberBudget;
    for (int x = 0; x < MapSize && budget > 0; ++x) {
        for (int y = 0; y < MapSize && budget > 0; ++y) {
            if (GetGenus(x, y) != GenusWater) continue;
            const int v = TileAt(x, y)->bytes[EmberByte];
            if (v < EmberLow || v > EmberHigh) continue;
            // Each live ember cell acts with one chance in 21 per pass. Otherwise it keeps its
            // count for a later pass.
            if (RandomRange(0, 20) != 0) continue;
            bool lit = false;
            for (int nx = x - 1; nx <= x + 1 && !lit; ++nx) {
                for (int ny = y - 1; ny <= y + 1 && !lit; ++ny) {
                    // Cells carrying CellMark are never chosen as targets.
                    if (!OnMap(nx, ny) || (*CellAt(nx, ny) & CellMark) != 0) continue;
                    int g, s, ox, oy;
                    if (!OwnerOf(nx, ny, &g, &s, &ox, &oy)) continue;
                    if (g == GenusWater && (s < 4 || s > ShoreWaterTop)) continue;
                    // The footprint size is read before the demolition, while the owner is still
                    // there.
                    const int side = StructureSize(ox, oy);
                    Demolish(nx, ny, EmberEffects);
                    // A structure that survived (a bank with a loan) is passed
                    // over, not chosen again.
                    if (!IsWaterCell(nx, ny)) continue;
                    // The footprint runs +x and -y from its owner. Every cell of it that is now
                    // water gets v - 1; for example, v = 250 gives 249.
                    for (int i = 0; i < side; ++i) {
                        for (int j = 0; j < side; ++j) SetEmber(ox + i, oy - j, v - 1);
                    }
                    --budget;
                    lit = true;
                }
            }
            // A cell that lit something drops by one. One that rolled but found nothing becomes
            // EmberSpent. Either way a count of 245 ends at 244, outside EmberLow..EmberHigh, so
            // it never fires again.
            TileAt(x, y)->bytes[EmberByte] = static_cast<uint8_t>(lit ? v - 1 : EmberSpent);
        }
    }
}

}  // namespace

// Off-map cells read as 0, which is no ember.
uint8_t EmberAt(int x, int y) { return OnMap(x, y) ? TileAt(x, y)->bytes[EmberByte] : 0; }

void StartDoom() {
    DoomSweeps[0].plane = PlaneHeaven;
    SimAudio.fadeOutMusic(BadThingFadeTicks);
    SimDialogs.showAnnouncement(EvtFourSurfers, SimBoxTimeoutMs);
    SimAudio.playMusicTrack(MusicDoom);
    // Each record starts at (0, 1) before its own placement below.
    for (DoomSweep& d : DoomSweeps) {
        d.x = 0;
        d.y = 1;
    }
    const int sx = Sign(MainViewSigns.xSign), sy = Sign(MainViewSigns.ySign);
    for (int i = 0; i < DoomSweepCount; ++i) {
        DoomSweep& d = DoomSweeps[i];
        // Even records go to Heaven, odd ones to Hell. The first two enter on a y edge at a random
        // x in 12..88, at y = 1 or at y = 99 when the view's y sign is negative. The rest enter on
        // an x edge (0 or 98) at a random y.
        d.plane = (i % 2 == 0) ? PlaneHeaven : PlaneHell;
        d.turnCountdown = 6;
        if (i < 2) {
            d.x = static_cast<int8_t>(RandomRange(12, 88));
            if (sy < 0) d.y = 99;
        } else {
            d.y = static_cast<int8_t>(RandomRange(12, 88));
            if (sx < 0) d.x = 98;
        }
    }
}

void DoomSweepStep() {
    DoomSweep& d = DoomSweeps[0];
    // A record on neither plane is idle.
    if (d.plane != PlaneHell && d.plane != PlaneHeaven) return;
    const int sx = Sign(MainViewSigns.xSign), sy = Sign(MainViewSigns.ySign);
    // 1: the heading.
    if (d.dx == sx || d.dy == sy) {
        if (d.turnCountdown == 0) {
            d.turnCountdown = static_cast<uint8_t>(RandomRange(3, 8));
            if (d.dx == 0 || d.dy == 0) {
                d.dx = static_cast<int8_t>(sx);
                d.dy = static_cast<int8_t>(sy);
            } else if (RandomRange(0, 1) == 0) {
                d.dx = 0;
                d.dy = static_cast<int8_t>(sy);
            } else {
                d.dx = static_cast<int8_t>(sx);
                d.dy = 0;
            }
        } else {
            --d.turnCountdown;
            // With one chance in 28 per step, one of two surf sounds plays.
            if (RandomRange(0, 27) == 0) SimAudio.playSound(SoundDoomSurf + static_cast<uint32_t>(RandomRange(0, 1)), 1);
        }
    } else {
        d.dx = static_cast<int8_t>(sx);
        d.dy = static_cast<int8_t>(sy);
    }
    {
        // 2..5: on the record's plane.
        PlaneScope scope(SelectedView(), d.plane);
        // The trail is laid after the wave, so its surf goes over ground the wave has already
        // demolished.
        Wave(d.x, d.y, d.dx, d.dy, sx, sy);
        Trail(d.x, d.y, d.dx, d.dy, sx, sy);
        // The wave and the trail queue their repaints; the actors' next
        // tick presents the main window's queued areas (the simulation has
        // no window of its own to present).
    }
    // 6: on, and into the other realm once off the map.
    const int x = d.x + 2 * d.dx, y = d.y + 2 * d.dy;
    // The bounds test uses the next position. For example, x = 108 with dx = 1 gives 110, past
    // DoomHigh, so the record re-enters at a random point on an edge chosen by the view signs and
    // changes realm.
    if (x < DoomLow || x > DoomHigh || y < DoomLow || y > DoomHigh) {
        if (RandomRange(0, 1) == 0) {
            d.y = static_cast<int8_t>(RandomRange(12, 88));
            d.x = static_cast<int8_t>(sx < 0 ? 99 : 0);
        } else {
            d.x = static_cast<int8_t>(RandomRange(12, 88));
            d.y = static_cast<int8_t>(sy < 0 ? 99 : 0);
        }
        d.plane = static_cast<uint8_t>(OtherRealm(d.plane));
    } else {
        d.x = static_cast<int8_t>(x);
        d.y = static_cast<int8_t>(y);
    }
}

// The square runs +x and -y from (x, y). Plain water is skipped only when the blast species is
// plain too, so surf still demolishes plain water to lay itself.
void DoomBlast(int x, int y, int species, int side, int effects) {
    bool demolished = false;
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const int cx = x + i, cy = y - j;
            if (!OnMap(cx, cy)) continue;
            int g, s, ox, oy;
            if (!OwnerOf(cx, cy, &g, &s, &ox, &oy)) continue;
            if (g == GenusWater && s <= PlainWaterTop && species <= PlainWaterTop) continue;
            Demolish(cx, cy, effects);
            demolished = true;
            if (species <= PlainWaterTop) SetEmber(cx, cy, RandomRange(EmberLow, EmberHigh));
        }
    }
    // Surf is placed only after at least one demolition, and only when the whole square is on the
    // map.
    if (!demolished || species <= PlainWaterTop) return;
    if (!OnMap(x, y) || !OnMap(x + side - 1, y - side + 1)) return;
    // Surf only over water: a bank that survived keeps its cells.
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            if (!IsWaterCell(x + i, y - j)) return;
        }
    }
    // The new water structure is anchored at (x, y), then its side x side area is redrawn.
    PlaceFootprint(x, y, GenusWater, species, side, true);
    SimMapPaint.redrawCell(SelectedView(), nullptr, x, y, side, 0, 0, 0, 0);
}

void SpreadEmbers() {
    // Hell goes first. Each realm gets its own budget of EmberBudget lit structures.
    SpreadEmbersIn(PlaneHell);
    SpreadEmbersIn(PlaneHeaven);
}
