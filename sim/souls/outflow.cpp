#include "sim/souls/outflow.h"

#include <cstring>

#include "sim/numbers/money.h"
#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/souls/arrivals.h"
#include "sim/souls/judgement.h"
#include "sim/souls/soul_deposits.h"
#include "sim/state_record.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/year/scheduler.h"
#include "sim/zones/zone_pieces.h"

OutflowState Outflow;

namespace {

const int SliceBuildings = 50;

uint32_t Min(uint32_t a, uint32_t b) { return a < b ? a : b; }
uint32_t Floored(uint32_t a, uint32_t b) { return a > b ? a - b : 0; }

// Groups 8..11 have neither many experiences nor reincarnation: they stay.
bool StaysForGood(int g) { return g >= 8 && g <= 11; }

// eff x ScaleClamped(bliss, 1057, n) / 100, worked out in 64 bits.
uint32_t EarlyLeavers(uint32_t eff, uint32_t bliss, uint32_t n) {
    uint64_t v = static_cast<uint64_t>(eff) * ScaleClamped(bliss, SoulLevelWidth, n) / 100;
    return v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v);
}

uint32_t OneInBliss(uint32_t bliss) { return static_cast<uint32_t>(SoulLevelWidth / (bliss > 1 ? bliss : 1)); }

void CountOut(int k, int g, uint32_t n) {
    CurRealm->ArrivedByKind[k] = Floored(CurRealm->ArrivedByKind[k], n);
    CurRealm->ArrivedByGroup[g] = Floored(CurRealm->ArrivedByGroup[g], n);
}

void CountOnTheirWay(int k, int g, uint32_t n) {
    OnTheirWayByKind[k] += n;
    OnTheirWayByGroup[g] += n;
}

void CountLost(uint32_t n) {
    LostSoulsYear += n;
    CurRealm->LostSouls += n;
    CurRealm->ZoneLosses += n;
}

// The piece's kind as the spreading sees it.
int SpreadKind(int x, int y) {
    int ox, oy;
    if (!TileOwner(x, y, &ox, &oy)) return GetZoneKind(x, y);
    const int species = GetSpecies(ox, oy);
    return IsGenericZoneSpecies(species) ? GetZoneKind(x, y) : species / 13;
}

// Books s souls of a group in a class's destination row, takes them off
// the piece and puts them on the road.
uint32_t SendOut(uint32_t s, int cls, int group, int rx, int ry, int x, int y, int kind) {
    CurRealm->DestinationTable[cls][1 + group] += s;
    CurRealm->DestinationTable[cls][0] += s;
    RemoveTempPop(x, y, s, kind);
    return AddSoulsToRoadSegment(s, cls, rx, ry);
}

void ZoneOutflowOfPiece(int px, int py, int k, const TilePos& road, uint32_t total, uint32_t eff, uint32_t bliss,
                        uint32_t* outflow) {
    const uint32_t temp = GetTempPop(px, py);
    if (temp == 0) return;
    const bool hasRoad = IsRoadFound(road);
    for (int g = 0; g < BeliefGroupCount; ++g) {
        if (StaysForGood(g)) continue;
        const uint32_t placed = CurRealm->ArrivedByGroup[g];
        if (placed == 0) continue;
        // The groups' shares are rounded each on its own: never more than
        // the piece still holds, or the buckets would lose souls the tile
        // keeps.
        const uint32_t share =
            Min(placed == total ? temp : Min(ScaleClamped(placed, total, temp), temp), GetTempPop(px, py));
        if (share == 0) continue;
        SoulBucket& b = CurRealm->SoulsPlaced[k][g];
        if (b.total == 0) continue;
        // Leavers whose destinations cannot be spread stay where they are.
        const int d = DestinationClassFor(k, g);
        if (hasRoad && d < 0 && !CanSpreadSouls(g)) continue;
        // Souls whose stay is over leave; those one bucket from the end leave
        // early by the building's bliss or anguish.
        const uint32_t a = Min(Min(ScaleClamped(b.buckets[0], b.total, share), b.buckets[0]), share);
        b.buckets[0] -= a;
        const uint32_t nearEnd = Min(ScaleClamped(b.buckets[1], b.total, share), b.buckets[1]);
        const uint32_t c = a + nearEnd;
        uint32_t early = 0;
        if (nearEnd > 0) {
            early = EarlyLeavers(eff, bliss, nearEnd);
            if (early == 0 && static_cast<uint32_t>(RandomRange(0, static_cast<int32_t>(OneInBliss(bliss)))) < share) {
                early = 1;
            }
            early = Min(early, b.buckets[1]);
            if (static_cast<uint64_t>(c) + early > share) early = share > c ? share - c : 0;
            b.buckets[1] -= early;
        }
        const uint32_t out = a + early;
        CountOut(k, g, out);
        if (out > 0) {
            *outflow += out;
            if (hasRoad) {
                CountOnTheirWay(k, g, out);
                if (d < 0) {
                    SpreadSoulsOverClasses(out, g, road.x, road.y, px, py);
                } else {
                    SendOut(out, d, g, road.x, road.y, px, py, k);
                }
            } else {
                // Without a road the leavers are lost: they leave the tile
                // as well, so that the same souls are not lost again next
                // year, and they are on nobody's way.
                RemoveTempPop(px, py, out, k);
            }
            b.total = Floored(b.total, out);
        }
        if (c < share) {
            uint32_t shift = EarlyLeavers(eff, bliss, share - c);
            if (shift == 0 &&
                static_cast<uint32_t>(RandomRange(0, static_cast<int32_t>(OneInBliss(bliss)))) < share - c) {
                shift = 1;
            }
            b.pending += shift;
        }
    }
}

// The evicted souls of one residence of a piece, group by group.
void EvictResidents(int k, bool permanent, uint32_t out, uint32_t total, const TilePos& road) {
    const bool hasRoad = IsRoadFound(road);
    // The groups' shares are rounded each on its own; together they never
    // take more from the buckets than left the tile.
    uint32_t left = out;
    for (int g = 0; g < BeliefGroupCount && left > 0; ++g) {
        // Permanent residents are of the groups that stay (0..3, 8..11);
        // temporary ones of every group that moves on.
        if (permanent ? (g & 4) != 0 : StaysForGood(g)) continue;
        const uint32_t placed = CurRealm->ArrivedByGroup[g];
        if (placed == 0) continue;
        const uint32_t share = Min(placed == total ? out : Min(ScaleClamped(placed, total, out), out), left);
        if (share == 0) continue;
        SoulBucket& b = CurRealm->SoulsPlaced[k][g];
        SoulBucket& way = CurRealm->SoulsOnTheirWay[k][g];
        // Both residences leave the score buckets by the carry walk, so the
        // bucket total stays the sum of its buckets.
        uint32_t take = 0;
        if (b.total > 0) {
            const uint32_t setTotal = b.total;
            uint64_t carry = 0;
            const uint64_t stride = setTotal / share;
            for (int i = 0; i < SoulBucketCount; ++i) {
                const uint32_t bucket = b.buckets[i];
                const uint64_t scaled = carry + bucket;
                const uint32_t t = Min(Min(ScaleClamped(scaled > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(scaled),
                                                        setTotal, share),
                                           bucket),
                                       share - take);
                b.buckets[i] -= t;
                if (hasRoad) way.buckets[i] += t;
                take += t;
                if (t == 0) {
                    carry += b.buckets[i];
                } else {
                    const uint64_t less = stride * t;
                    carry = carry > less ? carry - less : 0;
                }
            }
        }
        if (take == 0) continue;
        left -= take;
        CountOut(k, g, take);
        if (hasRoad) {
            CountOnTheirWay(k, g, take);
            if (permanent) {
                AddSoulsToRoadSegment(take, k + 7, road.x, road.y);
            } else {
                CurRealm->DestinationTable[k][1 + g] += take;
                CurRealm->DestinationTable[k][0] += take;
                AddSoulsToRoadSegment(take, k, road.x, road.y);
            }
            way.total += take;
        }
        if (b.total < take) {
            b.pending = b.total;
            b.total = 0;
        } else {
            b.pending += take;
            b.total -= take;
        }
    }
}

}  // namespace

bool OutflowPass() {
    int count = 0;
    int x = OutflowResume.x, y = OutflowResume.y;
    for (; x < MapSize; ++x, y = 0) {
        for (; y < MapSize; ++y) {
            if (IsTileFrozen(x, y)) continue;
            const int genus = GetGenus(x, y);
            if (genus == GenusDome) {
                OmnibolgeOutflow(x, y);
            } else if (IsZoneGenus(genus)) {
                ZoneOutflow(x, y);
                if (++count == SliceBuildings && !(x == MapSize - 1 && y == MapSize - 1)) {
                    OutflowResume = y + 1 < MapSize ? TilePos{static_cast<uint8_t>(x), static_cast<uint8_t>(y + 1)}
                                                    : TilePos{static_cast<uint8_t>(x + 1), 0};
                    return false;
                }
            }
        }
    }
    OutflowResume = {0, 0};
    DrawDownBuckets();
    return true;
}

void ZoneOutflow(int x, int y) {
    const uint32_t pop = GetBuildingPop(x, y);
    if (pop == 0) return;
    TileRecord* owner = TileAt(x, y);
    const uint32_t stepData = TileRead32(owner, TileStepData);
    const uint32_t stepAverage = stepData / pop;
    const uint32_t stepRest = stepData % pop;
    const int species = GetSpecies(x, y);
    const ZonePieces pieces = ZonePiecesOf(x, y, species);
    const uint32_t total = CurRealm->TotalSouls;
    const uint32_t eff = CurRealm->Efficiency;
    const uint32_t bliss = owner->bytes[ZoneBlissLevel];
    const TilePos road = FindNearestRoad(x, y, ZoneBuildingSize(species), StructureRoadGap);
    uint32_t outflow = 0;
    for (int i = 0; i < pieces.count; ++i) {
        const int px = pieces.at[i].x, py = pieces.at[i].y;
        const int k = ZonePieceKind(species, px, py);
        if (k >= SinGeneric) continue;
        ZoneOutflowOfPiece(px, py, k, road, total, eff, bliss, &outflow);
    }
    if (outflow != 0) {
        uint32_t v = TileRead32(owner, TileStepData);
        const uint64_t walked = static_cast<uint64_t>(stepAverage) * outflow;
        v -= walked < v ? static_cast<uint32_t>(walked) : v;
        v -= Min(stepRest / 2, v);
        TileWrite32(owner, TileStepData, v);
        if (!IsRoadFound(road)) CountLost(outflow);
    }
}

void OmnibolgeOutflow(int x, int y) {
    TileRecord* t = TileAt(x, y);
    const uint32_t temp = TileRead32(t, DomeTempPop);
    const uint32_t leave = temp / 20;
    TileWrite32(t, DomeTempPop, temp - leave);
    MoneySub(&CurRealm->DomeSouls, leave);
    if (CurPlane != PlaneHell) return;
    const uint32_t gate = TileRead32(t, DomeGatePop);
    const uint32_t cross = gate / 20;
    SoulsToHeaven += cross;
    TileWrite32(t, DomeGatePop, gate - cross);
    MoneySub(&CurRealm->DomeSouls, cross);
}

int DestinationClassFor(int kind, int group) {
    if (group >= 12) return 14;
    if (group >= 8) return 0;
    const int rank = kind >= 0 && kind < SinKindCount ? KindRank[kind] : 0;
    if (CurPlane == PlaneHell) {
        if (kind != KindOrder[SinKindCount - 1]) return KindOrder[rank + 1 < SinKindCount ? rank + 1 : rank];
        if (group == 0 || group == 4) return 15;
        if (group == 5 || group == 6) return 14;
        return -1;
    }
    if (kind != KindOrder[0]) return KindOrder[rank > 0 ? rank - 1 : 0];
    return group >= 4 ? 14 : -1;
}

namespace {

// The judgement weights a spread of a group follows: group 0 by its 14
// entries (0..6 the souls with no virtue, by kind), groups 1..3 by kind; the
// other groups have none (count 0).
struct SpreadWeights {
    const uint32_t* weights;
    int count;
};
SpreadWeights SpreadWeightsOf(int group) {
    if (group == 0) return {ZurHahaSouls, 14};
    if (group >= 1 && group <= 3) return {ZurSoulsByKind[group - 1], SinKindCount};
    return {nullptr, 0};
}

uint64_t WeightSum(const SpreadWeights& w) {
    uint64_t sum = 0;
    for (int i = 0; i < w.count; ++i) sum += w.weights[i];
    return sum;
}

// n x part / whole to the nearest, an exact half down, without overflow.
uint64_t ShareOf(uint64_t part, uint64_t whole, uint32_t n) {
    const unsigned __int128 p = static_cast<unsigned __int128>(part) * n;
    uint64_t q = static_cast<uint64_t>(p / whole);
    if (static_cast<uint64_t>(p % whole) > whole / 2) ++q;
    return q;
}

}  // namespace

bool CanSpreadSouls(int group) {
    const SpreadWeights w = SpreadWeightsOf(group);
    return w.count != 0 && WeightSum(w) != 0;
}

uint32_t SpreadSoulsOverClasses(uint32_t n, int group, int rx, int ry, int x, int y) {
    if (n == 0 || !CanSpreadSouls(group)) return 0;
    const SpreadWeights w = SpreadWeightsOf(group);
    const uint64_t whole = WeightSum(w);
    const int kind = SpreadKind(x, y);
    // Shares by the running sum, so that they add up to n exactly.
    uint64_t running = 0, given = 0;
    uint32_t last = 0;
    for (int v = 0; v < w.count; ++v) {
        running += w.weights[v];
        const uint64_t upTo = ShareOf(running, whole, n);
        const uint32_t s = static_cast<uint32_t>(upTo - given);
        given = upTo;
        if (s == 0) continue;
        int cls = group == 0 ? v : v + 7;
        if (group == 0 && v < 7) {
            // Souls with no virtue at all cross to Hell, by their kind.
            cls = 15;
            HellBoundShares[v] += s;
            HellBoundTotal += s;
        }
        last = SendOut(s, cls, group, rx, ry, x, y, kind);
    }
    return last;
}

void EvictFromZone(int x, int y, uint32_t n) {
    int ox, oy;
    if (!TileOwner(x, y, &ox, &oy)) return;
    const uint32_t pop = GetBuildingPop(ox, oy);
    if (pop == 0) return;
    const int species = GetSpecies(ox, oy);
    const ZonePieces pieces = ZonePiecesOf(ox, oy, species);
    const uint32_t total = CurRealm->TotalSouls;
    const TilePos road = FindNearestRoad(ox, oy, ZoneBuildingSize(species), StructureRoadGap);
    for (int i = 0; i < pieces.count; ++i) {
        const int px = pieces.at[i].x, py = pieces.at[i].y;
        const int k = ZonePieceKind(species, px, py);
        if (k >= SinGeneric) continue;
        for (int permanent = 1; permanent >= 0; --permanent) {
            const uint32_t held = permanent ? GetPermPop(px, py) : GetTempPop(px, py);
            const uint32_t out = pop == n ? held : ScaleClamped(held, pop, n);
            if (out == 0) continue;
            if (permanent) {
                RemovePermPop(px, py, out, k);
            } else {
                RemoveTempPop(px, py, out, k);
            }
            EvictResidents(k, permanent != 0, out, total, road);
        }
    }
    if (!IsRoadFound(road) && n != 0) CountLost(n);
}

void EvictFromPattern(int x, int y, int side) {
    const TilePos road = FindNearestRoad(x, y, side, StructureRoadGap);
    uint32_t evicted = 0;
    for (int px = x; px < x + side; ++px) {
        for (int py = y; py > y - side; --py) {
            if (!OnMap(px, py)) continue;
            const int k = GetZoneKind(px, py);
            if (k >= SinGeneric) continue;
            // Each tile is a residence of its own: its shares are taken
            // against the realm's souls as they stand before it leaves.
            const uint32_t total = CurRealm->TotalSouls;
            for (int permanent = 1; permanent >= 0; --permanent) {
                const uint32_t held = permanent ? GetPermPop(px, py) : GetTempPop(px, py);
                if (held == 0) continue;
                if (permanent) {
                    RemovePermPop(px, py, held, k);
                } else {
                    RemoveTempPop(px, py, held, k);
                }
                EvictResidents(k, permanent != 0, held, total, road);
                evicted += held;
            }
        }
    }
    if (!IsRoadFound(road) && evicted != 0) CountLost(evicted);
}

void OutflowReset() {
    ResetRecord(Outflow);
}
