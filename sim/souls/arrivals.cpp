/*
 * Moves souls that reach the selected realm onto its roads. GateArrivals shares the destination
 * table's arrivals among usable gates by capacity. PlaceSoulsAtGate puts one batch at a single
 * gate chosen round-robin from the realm's GateCursor, and EnterFromOtherRealm routes the other
 * realm's counts through it. Each gate placement adds to that gate tile's waiting count and to the
 * road segment beside it. LimboRelease empties each Limbo's intake onto a road and demolishes
 * worn-out Limbos.
 */
#include "sim/souls/arrivals.h"

#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/seams/seams.h"
#include "sim/souls/gates_limbos.h"
#include "sim/souls/judgement.h"
#include "sim/souls/outflow.h"
#include "sim/state_record.h"
#include "sim/world/realm.h"
#include "sim/world/structure_capacity.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/scheduler.h"

ArrivalsState Arrivals;

namespace {

const int LimboRoadGap = 98;
// A remembered road x byte at or above this means no road is remembered for the Limbo.
const int NoRoadRemembered = 128;
const int SpecialReach = 12;   // of the specials that change a Limbo's lifetime

// A gate of the list as the arrivals see it: its owner tile, capacity
// (halved while damaged) and footprint side. False for an entry whose cell
// holds no gate.
struct GateView {
    int x, y;
    uint32_t capacity;
    int side;
};
bool ViewGate(int i, GateView* g) {
    if (!GateListEntry(i, &g->x, &g->y)) return false;
    g->capacity = GateRowCapacity(GetSpecies(g->x, g->y));
    // Integer halving: a damaged gate of capacity 7 holds 3.
    if (IsTileDamaged(g->x, g->y)) g->capacity /= 2;
    g->side = StructureSize(g->x, g->y);
    return true;
}

uint32_t Waiting(int x, int y) { return TileRead32(TileAt(x, y), GateThisYear); }
void SetWaiting(int x, int y, uint32_t v) { TileWrite32(TileAt(x, y), GateThisYear, v); }

}  // namespace

// Only gates that exist, are unfrozen and have a road within GateRoadGap take a share. Example:
// gates of 100 and 300 with 200 arrivals get shares of about 50 and 150, and a class of 80 then
// puts about 20 and 60 at them. The destination table is read here, not reduced.
void GateArrivals() {
    RealmRecord& r = *CurRealm;
    const int count = GateListCount();
    if (count == 0) return;
    TilePos roads[GateListSize];
    bool qualified[GateListSize] = {};
    uint64_t capSum = 0;
    for (int i = 0; i < count; ++i) {
        GateView g;
        if (!ViewGate(i, &g) || IsTileFrozen(g.x, g.y)) continue;
        roads[i] = FindNearestRoad(g.x, g.y, g.side, GateRoadGap);
        if (!IsRoadFound(roads[i])) continue;
        qualified[i] = true;
        capSum += g.capacity;
    }
    if (capSum == 0) return;
    uint64_t arrivalSum = 0;
    for (int c = 0; c < SoulClassCount; ++c) arrivalSum += r.DestinationTable[c][0];
    if (arrivalSum == 0) return;
    const uint32_t arrivals = arrivalSum > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(arrivalSum);
    const uint32_t capacities = capSum > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(capSum);
    // Full when the arrivals exceed the total capacity, compared on the unclamped sums; each
    // gate's share is then its whole capacity.
    const bool full = arrivalSum > capSum;
    for (int i = 0; i < count; ++i) {
        GateView g;
        if (!qualified[i] || !ViewGate(i, &g)) continue;
        const uint32_t share = full ? g.capacity : ScaleClamped(g.capacity, capacities, arrivals);
        for (int c = 0; c < SoulClassCount; ++c) {
            const uint32_t t = r.DestinationTable[c][0];
            if (t == 0) continue;
            const uint32_t m = ScaleClamped(t, arrivals, share);
            if (m == 0) continue;
            SetWaiting(g.x, g.y, Waiting(g.x, g.y) + m);
            GateIncomeSouls += m;
            r.IncomeCount += m;
            AddSoulsToRoadSegment(m, c, roads[i].x, roads[i].y);
        }
        // Overwrites the running sum, so a full gate ends with exactly its capacity waiting.
        if (full) SetWaiting(g.x, g.y, g.capacity);
    }
}

// The first gate with room for all n and a road takes them. Failing that, the gate with the most
// room and a road takes only as many as its room, the rest of n is not placed, and true is still
// returned. The result is false only when neither kind of gate exists.
bool PlaceSoulsAtGate(uint32_t n, int cls, int group) {
    RealmRecord& r = *CurRealm;
    const int count = GateListCount();
    if (count == 0) return false;
    // A cursor past the end of a shrunk list starts from the last gate, so gate 0 is tried first.
    int cursor = r.GateCursor < count ? r.GateCursor : count - 1;
    int chosen = -1, fallback = -1, stoppedAt = cursor;
    TilePos chosenRoad = {255, 255}, fallbackRoad = {255, 255};
    uint32_t fallbackRoom = 0;
    // From the gate after the cursor round to the cursor's own.
    for (int step = 1; step <= count; ++step) {
        const int i = (cursor + step) % count;
        // Example: with four gates and the cursor at 1, gates 2, 3, 0 and 1 are tried. If gate 3
        // takes the souls the cursor becomes 3; after a full round without a fit it ends back at
        // 1.
        stoppedAt = i;
        GateView g;
        if (!ViewGate(i, &g) || IsTileFrozen(g.x, g.y)) continue;
        const uint32_t waiting = Waiting(g.x, g.y);
        const uint32_t room = g.capacity > waiting ? g.capacity - waiting : 0;
        // A gate with room for all n but no road near is skipped, and it is not kept as a fallback
        // either.
        if (static_cast<uint64_t>(waiting) + n <= g.capacity) {
            const TilePos road = FindNearestRoad(g.x, g.y, g.side, GateRoadGap);
            if (IsRoadFound(road)) {
                chosen = i;
                chosenRoad = road;
                break;
            }
        } else if (room > fallbackRoom) {
            const TilePos road = FindNearestRoad(g.x, g.y, g.side, GateRoadGap);
            if (IsRoadFound(road)) {
                fallback = i;
                fallbackRoad = road;
                fallbackRoom = room;
            }
        }
    }
    uint32_t souls = n;
    if (chosen < 0) {
        if (fallback < 0) return false;
        chosen = fallback;
        chosenRoad = fallbackRoad;
        souls = fallbackRoom;
    }
    const TilePos p = r.GateList[chosen];
    SetWaiting(p.x, p.y, Waiting(p.x, p.y) + souls);
    if (group >= 0) r.DestinationTable[cls][1 + group] += souls;
    r.DestinationTable[cls][0] += souls;
    AddSoulsToRoadSegment(souls, cls, chosenRoad.x, chosenRoad.y);
    r.GateCursor = static_cast<uint8_t>(stoppedAt);
    GateIncomeSouls += souls;
    r.IncomeCount += souls;
    return true;
}

// The counts are zeroed whether or not a gate took the souls, so souls that no gate takes are
// lost.
void EnterFromOtherRealm() {
    if (CurPlane == PlaneHeaven) {
        if (SoulsToHeaven != 0) {
            PlaceSoulsAtGate(SoulsToHeaven, KindOrder[SinKindCount - 1], -1);
            SoulsToHeaven = 0;
        }
        return;
    }
    if (SoulsToHell == 0) return;
    // The souls are split by HellBoundShares: shares 3 and 1 place about 6 and 2 of 8 souls. With
    // a total of 0 nothing is placed, and SoulsToHell is still cleared.
    if (HellBoundTotal != 0) {
        for (int k = 0; k < SinKindCount; ++k) {
            if (HellBoundShares[k] == 0) continue;
            const uint32_t m = ScaleClamped(HellBoundShares[k], HellBoundTotal, SoulsToHell);
            if (m != 0) PlaceSoulsAtGate(m, k + 7, -1);
            HellBoundShares[k] = 0;
        }
        HellBoundTotal = 0;
    }
    SoulsToHell = 0;
}

// Picks a fallback road, then for each Limbo tile demolishes it when past its lifetime and moves
// its intake from Limbo onto a road, each class by its share of the souls waiting.
void LimboRelease() {
    RealmRecord& r = *CurRealm;
    if (r.LimboCount == 0 || r.LimboWaiting == 0) return;
    // Shares use the total from before any release, so later Limbos are not scaled against a
    // shrinking total.
    const uint32_t waitingAtStart = r.LimboWaiting;
    // The fallback road: each road tile has one chance in eleven until a tile
    // off column 0 is taken; from then on every later road tile is.
    int fx = 0, fy = 0;
    // Every road tile scanned while fx is 0 draws from the generator, so the road layout shifts
    // later random results.
    bool anyRoad = false;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) != GenusRoad) continue;
            anyRoad = true;
            if (fx == 0) {
                if (RandomRange(0, 10) == 0) {
                    fx = x;
                    fy = y;
                }
            } else {
                fx = x;
                fy = y;
            }
        }
    }
    // With no roads nothing is demolished and every intake is kept.
    if (!anyRoad) return;
    uint32_t left = r.LimboCount;
    bool searched = false;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) != GenusLimbo) continue;
            const int species = GetSpecies(x, y);
            const uint32_t cap = LimboRowCapacity(species);
            uint64_t lifetime = uint64_t{LimboLifetimeYears} * cap;
            // Example: a lifetime of 500 becomes 250 in Hell near special 8, or 1000 in Heaven
            // near special 3.
            if (CurPlane == PlaneHell && SpecialWithin(8, x, y, SpecialReach)) lifetime /= 2;
            if (CurPlane == PlaneHeaven && SpecialWithin(3, x, y, SpecialReach)) lifetime *= 2;
            TileRecord* t = TileAt(x, y);
            if (TileRead32(t, LimboServed) > lifetime) {
                SimDemolition.destroyStructureAt(nullptr, SelectedView(), x, y, 3, 0);
            }
            const uint32_t intake = TileRead32(t, LimboThisYear);
            if (intake != 0) {
                TilePos road = {255, 255};
                const int rx = t->bytes[LimboRoadX], ry = t->bytes[LimboRoadY];
                // A remembered road counts only while it is still a road. Otherwise one
                // nearest-road search is made per call, and any later Limbo without a usable road
                // takes the fallback.
                if (rx < NoRoadRemembered && OnMap(rx, ry) && GetGenus(rx, ry) == GenusRoad) {
                    road = {static_cast<uint8_t>(rx), static_cast<uint8_t>(ry)};
                } else if (!searched) {
                    searched = true;
                    road = FindNearestRoad(x, y, StructureSize(x, y), LimboRoadGap);
                    if (IsRoadFound(road)) {
                        t->bytes[LimboRoadX] = road.x;
                        t->bytes[LimboRoadY] = road.y;
                    }
                } else if (GetGenus(fx, fy) == GenusRoad) {
                    // Souls never go onto a fallback tile that is no road.
                    road = {static_cast<uint8_t>(fx), static_cast<uint8_t>(fy)};
                }
                if (IsRoadFound(road)) {
                    for (int c = 0; c < SoulClassCount; ++c) {
                        uint32_t& w = r.SoulsInLimboByClass[c];
                        if (w == 0) continue;
                        // Example: with 100 waiting at start, 40 of class 0 and 60 of class 1, an
                        // intake of 20 lets about 8 and 12 leave.
                        const uint32_t m = ScaleClamped(w, waitingAtStart, intake);
                        if (m == 0) continue;
                        AddSoulsToRoadSegment(m, c, road.x, road.y);
                        w -= m < w ? m : w;
                        r.SoulsInLimbo = r.SoulsInLimbo > m ? r.SoulsInLimbo - m : 0;
                        r.LimboWaiting = r.LimboWaiting > m ? r.LimboWaiting - m : 0;
                    }
                }
                // Cleared even when no road was found; those souls stay counted in Limbo.
                TileWrite32(t, LimboThisYear, 0);
            }
            // After LimboCount Limbo tiles the rest of the map is skipped and LimboWaiting is
            // cleared. If fewer are found, LimboWaiting keeps whatever was not released.
            if (left > 0 && --left == 0) {
                r.LimboWaiting = 0;
                return;
            }
        }
    }
}

void ArrivalsReset() {
    ResetRecord(Arrivals);
}
