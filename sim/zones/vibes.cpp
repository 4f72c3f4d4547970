/*
 * Builds the vibes field and the zone efficiency scores for the current realm. ComputeVibesField
 * resets every tile to neutral, then lets damaged tiles and each spreading structure add a value
 * that falls off with distance through SpreadVibes, clamped per tile to -15..16. ZoneScorePass
 * then scores each zone owner tile: ScoreZone adds the road, vibes, balance and adjacency factors,
 * clamps the sum to 0..15, feeds the year's efficiency figures and writes the score into every
 * footprint tile. The vibes factor reads the stored field, so it sees this year's vibes only when
 * the field was computed first.
 */
#include "sim/zones/vibes.h"

#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "sim/zones/zone_growth.h"

namespace {

const int VibesMin = -15, VibesMax = 16;

int Abs(int v) { return v < 0 ? -v : v; }

void SpreadStructure(int x, int y, int genus, int species) {
    switch (genus) {
        // Each case turns the species into a strength and falloff: a dome of species 3 radiates (3
        // / 2) x 8 + 16 = 24 at its footprint, losing 1 per tile.
        case GenusSpecial: SpreadVibes(x, y, (species % 5) * 2 + 10, -1, true); break;
        case GenusDome: SpreadVibes(x, y, (species / 2) * 8 + 16, -1, true); break;
        case GenusTopia: SpreadVibes(x, y, (species + 10) / 2, -1, true); break;
        case GenusTraining: SpreadVibes(x, y, (species & ~1) + 4, -1, true); break;
        case GenusPort: SpreadVibes(x, y, (species / 2) * 3 + 3, -1, true); break;
        // Gates radiate a negative value that recovers 2 per tile: species 5 gives -8 at the
        // footprint, then -6, -4, -2, and nothing from distance 4.
        case GenusGate: SpreadVibes(x, y, -((species & ~3) + 4), 2, true); break;
        case GenusHellZone:
        case GenusHeavenZone: {
            if (IsEmptyLot(species)) break;
            const int b = CurCatalogue[species].vibesBonus;
            // With step -b the reach is 1 and the footprint itself is left out, so only the ring
            // next to the building gets b.
            if (b != 0) SpreadVibes(x, y, b, -b, false);
            break;
        }
        case GenusTrack: SpreadVibes(x, y, -(TileAt(x, y)->bytes[TrackAnchorPieces] / 32 + 1), 1, true); break;
        case GenusKStation: SpreadVibes(x, y, -((species / 2) * 3 + 3), 1, true); break;
        case GenusPortal: SpreadVibes(x, y, -4, 1, true); break;
        default: break;
    }
}

// The genera SpreadStructure spreads vibes for, one bit each: the field's
// sweep passes every other cell (most of a map) without the switch.
constexpr uint32_t SpreadingGenera =
    1u << GenusSpecial | 1u << GenusDome | 1u << GenusTopia | 1u << GenusTraining | 1u << GenusPort |
    1u << GenusGate | 1u << GenusHellZone | 1u << GenusHeavenZone | 1u << GenusTrack | 1u << GenusKStation |
    1u << GenusPortal;

// Kind of a zone species: its SinKind, 7 for the generic buildings.
int ZoneKindOf(int species) { return species >= 91 ? 7 : species / 13; }

}  // namespace

void SpreadVibes(int x, int y, int value, int step, bool withFootprint) {
    if (step == 0) return;
    // Reach is |value| / |step| tiles; value 10 with step -1 gives 7 at distance 3.
    const int r = Abs(value) / Abs(step);
    const int side = StructureSize(x, y);
    // The box covers the footprint, from x to x + side - 1 and from y - side + 1 to y, widened by
    // r on every side.
    for (int cx = x - r; cx <= x + side - 1 + r; ++cx) {
        if (cx < 0 || cx >= MapSize) continue;
        for (int cy = y - side + 1 - r; cy <= y + r; ++cy) {
            if (cy < 0 || cy >= MapSize) continue;
            const int d = FootprintDistance(x, y, side, cx, cy);
            if (d > r) continue;
            int v;
            if (withFootprint) {
                v = value + d * step;
            } else {
                if (d == 0) continue;
                v = value + (d - 1) * step;
            }
            // A zero contribution is skipped, and a tile is written only when the clamped sum
            // differs from its old value.
            if (v == 0) continue;
            const int old = GetVibes(cx, cy);
            int now = old + v;
            if (now < VibesMin) now = VibesMin;
            if (now > VibesMax) now = VibesMax;
            if (now != old) SetVibes(cx, cy, now);
        }
    }
}

void ComputeVibesField() {
    // Every cell's vibes to 0 (stored as 15), in one sweep over the map.
    const MapCell neutral = (15u << CellVibesShift) & CellVibesMask;
    for (int i = 0; i < MapTiles; ++i) CurCells[i] = (CurCells[i] & ~CellVibesMask) | neutral;
    const bool hell = CurPlane == PlaneHell;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (IsTileFrozen(x, y)) continue;
            // Damage (and on a rock, a siphon's tap) sours the mood around.
            if (IsTileDamaged(x, y)) {
                // Damage raises vibes by 4 around it in Hell and lowers them by 4 in Heaven.
                if (hell) {
                    SpreadVibes(x, y, 4, -1, true);
                } else {
                    SpreadVibes(x, y, -4, 1, true);
                }
            }
            const int genus = GetGenus(x, y);
            if ((SpreadingGenera >> genus & 1u) != 0) SpreadStructure(x, y, genus, GetSpecies(x, y));
        }
    }
}

void ZoneScorePass() {
    RealmRecord& r = *CurRealm;
    r.BalanceProblems = 0;
    r.VibesProblems = 0;
    r.NeighbourProblems = 0;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            const int g = GetGenus(x, y);
            if (IsZoneGenus(g)) ScoreZone(x, y);
        }
    }
}

void ScoreZone(int x, int y) {
    int score = ZoneRoadFactor(x, y) + ZoneVibesFactor(x, y) + ZoneBalanceFactor(x, y) + ZoneAdjacencyFactor(x, y);
    if (score < 0) score = 0;
    if (score > 15) score = 15;
    const int side = ZoneBuildingSize(GetSpecies(x, y));
    // Samples are weighted by footprint area but counted once per building, and taken before the
    // damage adjustment below.
    EfficiencySum += static_cast<uint32_t>(side * side * score);
    EfficiencyCount += 1;
    // Damage doubles the score in Hell, capped at 15, and halves it in Heaven: a score of 9
    // becomes 15 or 4.
    if (IsTileDamaged(x, y)) {
        if (CurPlane == PlaneHell) {
            score = score * 2 > 15 ? 15 : score * 2;
        } else {
            score /= 2;
        }
    }
    // The score goes into the high nibble of each footprint tile; the low nibble is kept.
    for (int px = x; px < x + side && px < MapSize; ++px) {
        for (int py = y; py > y - side && py >= 0; --py) {
            uint8_t* b = &TileAt(px, py)->bytes[TileZoneByte];
            *b = static_cast<uint8_t>((*b & 0x0F) | (score << 4));
        }
    }
}

int ZoneRoadFactor(int x, int y) {
    const uint32_t pop = GetBuildingPop(x, y);
    if (pop == 0) return 1;
    // The tile's step data divided by its population; a = 70 falls in the 64..127 band, f = 2,
    // worth 2 in Hell and 1 in Heaven.
    const uint32_t a = TileRead32(TileAt(x, y), TileStepData) / pop;
    const int f = a < 32 ? 0 : a < 64 ? 1 : a < 128 ? 2 : 3;
    // Hell's residents are punished by long walks, Heaven's by short ones.
    return CurPlane == PlaneHell ? f : 3 - f;
}

int ZoneVibesFactor(int x, int y) {
    // Division truncates toward 0, so vibes -15 give -3, -8 give -2 and count a problem, while -7
    // give -1 and do not.
    int f = GetVibes(x, y) / 4;
    if (f > 4) f = 4;
    if (f < -1) ++CurRealm->VibesProblems;
    return f;
}

int ZoneBalanceFactor(int x, int y) {
    const uint32_t pop = GetBuildingPop(x, y);
    if (pop == 0) return 0;
    const uint64_t perm = GetBuildingPermPop(x, y);
    // The permanent share in 255ths; the product needs 64 bits.
    const int64_t share = static_cast<int64_t>(perm * 255 / pop);
    const int64_t want = TileAt(x, y)->bytes[ZoneRnDFactor];
    const int64_t d = want > share ? want - share : share - want;
    const int f = d < 18 ? 6 : d < 33 ? 5 : d < 53 ? 4 : d < 78 ? 3 : d < 128 ? 2 : 1;
    if (f < 2) ++CurRealm->BalanceProblems;
    return f;
}

int ZoneAdjacencyFactor(int x, int y) {
    const int side = StructureSize(x, y);
    const int g = GetGenus(x, y);
    const int s = GetSpecies(x, y);
    const int k = ZoneKindOf(s);
    // The four walks cover the ring around the footprint, the rows just past its two ends and the
    // columns just past its two sides, each side + 1 tiles long.
    const int sum = NeighbourScore(x - 1, y - side, g, s, k, side + 1, 1, 0) +
                    NeighbourScore(x + side, y - side, g, s, k, side + 1, 0, 1) +
                    NeighbourScore(x, y + 1, g, s, k, side + 1, 1, 0) +
                    NeighbourScore(x - 1, y - side + 1, g, s, k, side + 1, 0, 1);
    // The divisor is half the ring's length, so an average of 1.5 points per ring tile reaches the
    // cap of 3; for side 1 the ring has 8 tiles and a sum of 10 gives 2.
    int f = sum / (2 * side + 2);
    if (f < 0) f = 0;
    if (f > 3) f = 3;
    if (f == 0) ++CurRealm->NeighbourProblems;
    return f;
}

int NeighbourScore(int x, int y, int genus, int species, int kind, int length, int dx, int dy) {
    const bool hell = CurPlane == PlaneHell;
    int points = 0;
    for (int i = 0; i < length; ++i, x += dx, y += dy) {
        if (!OnMap(x, y)) continue;
        const int g = GetOwnerGenus(x, y);
        // Points by owner: same species 3 in Hell and 0 in Heaven, same kind 1, another kind of
        // the same genus 0 in Hell and 3 in Heaven, land 1 or 2, road 2 or 1, anything else 0.
        if (g == genus) {
            const int s = GetOwnerSpecies(x, y);
            if (s == species) {
                points += hell ? 3 : 0;
            } else if (ZoneKindOf(s) == kind) {
                points += 1;
            } else {
                points += hell ? 0 : 3;
            }
        } else if (g == GenusLand) {
            points += hell ? 1 : 2;
        } else if (g == GenusRoad) {
            points += hell ? 2 : 1;
        }
    }
    return points;
}
