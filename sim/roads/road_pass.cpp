/*
 * Runs the realm's road pass over the map column by column, in time slices. A call that finds the
 * resume point at (0, 0) first runs StartPass. Each road tile with a live segment then goes to
 * ProcessSegment, which loads the segment's souls from the road pool, walks them, ships them
 * through ports until they are placed or no port is left, drops the rest and frees the chain.
 * After the last tile, FinishPass closes the year's counts and puts the resume point back to (0,
 * 0).
 */
#include "sim/roads/road_pass.h"

#include "platform/timer/timer.h"
#include "sim/actors/actor_table.h"
#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/roads/road_walk.h"
#include "sim/seams/seams.h"
#include "sim/souls/arrivals.h"
#include "sim/souls/soul_deposits.h"
#include "sim/state_record.h"
#include "sim/world/realm.h"
#include "sim/world/structure_capacity.h"
#include "sim/world/tile_fields.h"
#include "sim/year/passes.h"

RoadPassState RoadPassVars;

namespace {


bool IsMarker(int slot) {
    if (slot == 0) return false;
    for (uint8_t m : LostSoulMarkers) {
        if (m == slot) return true;
    }
    return false;
}

// A new pass: no carry, no overflow or losses yet, last year's markers off
// the map, and the per-genus counters of the year reset.
void StartPass(Window* window, MapView* view) {
    RealmRecord& r = *CurRealm;
    // Carry and reserve start at 0, so nothing left over from the last pass feeds the first
    // segment loaded.
    SegmentCarry = 0;
    SegmentReserve = 0;
    r.PortOverflow = 0;
    for (uint32_t& v : r.LostByClass) v = 0;
    EnterFromOtherRealm();
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            const int slot = GetActorAt(x, y);
            if (IsMarker(slot)) {
                MvLinkActor(view, x, y, 1, slot, 0);
                SimMapPaint.redrawCell(view, window, x, y, 1, -slot, 0, 0, 1);
            }
            TileRecord* t = TileAt(x, y);
            // The per-genus counters restart: a port's boat counter goes back to 1, and a road's
            // access mask opens to every class.
            switch (GetGenus(x, y)) {
                case GenusDome:
                    TileWrite16(t, DomeLastSegment, 0);
                    break;
                case GenusPort:
                    TileWrite32(t, PortLoadMark, 0);
                    TileWrite32(t, PortWaiting, 0);
                    t->bytes[PortCurBoat] = 1;
                    break;
                case GenusRoad:
                    TileWrite16(t, RoadWalkStamp, 0);
                    TileWrite32(t, RoadTraffic, 0);
                    TileWrite16(t, RoadAccess, ClassMaskAll);
                    break;
                case GenusGate:
                    TileWrite16(t, GateWalkStamp, 0);
                    break;
                case GenusKStation:
                    TileWrite32(t, KStationWaiting, 0);
                    break;
                default:
                    break;
            }
        }
    }
}

void FinishPass() {
    RealmRecord& r = *CurRealm;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) != GenusKStation) continue;
            TileRecord* t = TileAt(x, y);
            // A KStation's waiting count becomes last year's figure before it is zeroed.
            TileWrite32(t, KStationLastYear, TileRead32(t, KStationWaiting));
            TileWrite32(t, KStationWaiting, 0);
        }
    }
    SettleArrivedSouls();
    // Arrived souls are settled first; whatever is still in the road pool afterwards is dropped
    // from the counts, and each class's last position and segment go back to none.
    r.SoulsOnRoads = 0;
    for (uint32_t& v : r.SoulsOnRoadsByClass) v = 0;
    for (TilePos& p : r.ClassPositions) p = {0, 0};
    for (uint32_t& s : r.ClassSegments) s = 0;
    RoadPassResume = {0, 0};
}

}  // namespace

bool RoadPass(Window* window, MapView* view) {
    const uint32_t t0 = TmGetMilliseconds();
    // A paused pass always resumes at y + 1 or x + 1, never at (0, 0), so a pause cannot be taken
    // for a new pass.
    if (RoadPassResume.x == 0 && RoadPassResume.y == 0) StartPass(window, view);
    int x = RoadPassResume.x, y = RoadPassResume.y;
    // Only the first column starts at the resume row; the comma expression resets y to 0 for each
    // later column.
    for (; x < MapSize; ++x, y = 0) {
        for (; y < MapSize; ++y) {
            if (GetGenus(x, y) != GenusRoad) continue;
            const uint32_t id = GetRoadSegment(x, y);
            if (id == 0) continue;
            ProcessSegment(window, view, x, y, id);
            // Time is checked only after a segment has been processed. The last tile never pauses,
            // because its resume point would fall off the map; pausing at (5, MapSize - 1) resumes
            // at (6, 0).
            if (TmGetMilliseconds() - t0 > PassSliceMs && !(x == MapSize - 1 && y == MapSize - 1)) {
                RoadPassResume = y + 1 < MapSize ? TilePos{static_cast<uint8_t>(x), static_cast<uint8_t>(y + 1)}
                                                 : TilePos{static_cast<uint8_t>(x + 1), 0};
                return false;
            }
        }
    }
    FinishPass();
    return true;
}

void ProcessSegment(Window* window, MapView* view, int x, int y, uint32_t id) {
    WalkingSouls = {};
    TrackedWalk = {};
    TrackedWalk.classes = SimTracked.kindsOnSegment(id);
    LoadSegmentSouls(id);
    ShuffleWalkDirections();
    // Each round walks from (x, y). When the walk reached no port (BestPort.x is 255), the souls
    // are still unplaced and the loop ends.
    bool placed = false;
    for (;;) {
        if (WalkRoad(x, y, id, -1, static_cast<uint16_t>(id)) == 1) {
            placed = true;
            break;
        }
        if (BestPort.x == 255) break;
        RoadSegment& seg = RoadSegments[id];
        const int32_t steps = seg.steps + (BestPort.walkLength > 0 ? BestPort.walkLength : 0);
        seg.steps = static_cast<uint8_t>(steps > SegmentStepsMax ? SegmentStepsMax : steps);
        const TilePos port = {BestPort.x, BestPort.y};
        const TilePos landing = ShipViaPorts(window, view, port.x, port.y, id, x, y);
        // With no landing, the chain is freed at the port's own position, which FreeSegmentChain
        // leaves as it is unless it is a road.
        if (!IsRoadFound(landing)) {
            x = port.x;
            y = port.y;
            break;
        }
        x = landing.x;
        y = landing.y;
    }
    if (!placed) DropWalkingSouls(window, view, x, y, id, WalkingSouls.total);
    FreeSegmentChain(x, y, id);
}

TilePos ShipViaPorts(Window* window, MapView* view, int px, int py, uint32_t id, int rx, int ry) {
    RealmRecord& r = *CurRealm;
    const TilePos none = {255, 255};
    // PortList[0].x holds the count and entries 1..n hold the ports, with n capped to the list.
    // With fewer than two ports, there is no other port to land at.
    const int n = r.PortList[0].x < PortListSize ? r.PortList[0].x : PortListSize - 1;
    if (n < 2) {
        DropWalkingSouls(window, view, rx, ry, id, WalkingSouls.total);
        return none;
    }
    // The landing port: from a random entry on, the first that this walk has
    // not reached and that has a road.
    TilePos landing = none;
    // The search starts at a random entry and wraps from n to 1, so each entry is tried once.
    int i = RandomRange(1, n);
    for (int tried = 0; tried < n; ++tried, i = i == n ? 1 : i + 1) {
        const TilePos p = r.PortList[i];
        if (p.x >= MapSize || p.y >= MapSize) continue;
        if (p.x == px && p.y == py) continue;
        if (GetPortWalkMark(p.x, p.y) == id) continue;
        const TilePos road = FindNearestRoad(p.x, p.y, 3, StructureRoadGap);
        if (!IsRoadFound(road)) continue;
        landing = road;
        break;
    }
    if (!IsRoadFound(landing)) {
        DropWalkingSouls(window, view, rx, ry, id, WalkingSouls.total);
        return none;
    }
    // Boarding at every port the walk reached, in list order.
    uint32_t load = WalkingSouls.total;
    for (int j = 1; j <= n; ++j) {
        const TilePos p = r.PortList[j];
        if (p.x >= MapSize || p.y >= MapSize) continue;
        if (GetPortWalkMark(p.x, p.y) != id || GetPortLoadMark(p.x, p.y) == id) continue;
        SetPortLoadMark(p.x, p.y, static_cast<uint16_t>(id));
        TileRecord* t = TileAt(p.x, p.y);
        const uint32_t cap = PortRowCapacity(GetSpecies(p.x, p.y));
        const uint32_t waiting = TileRead32(t, PortWaiting);
        // Example: with cap 100, waiting 70 and load 50, the port fills to 100 and 20 souls go on
        // to the next reached port. The 64-bit sum keeps waiting + load from wrapping.
        if (static_cast<uint64_t>(waiting) + load > cap) {
            load -= cap > waiting ? cap - waiting : 0;
            if (cap > waiting) TileWrite32(t, PortWaiting, cap);
        } else {
            TileWrite32(t, PortWaiting, waiting + load);
            load = 0;
            break;
        }
    }
    // Souls that no reached port could take are dropped at the road tile and counted as port
    // overflow; the landing is still returned.
    if (load > 0) {
        DropWalkingSouls(window, view, rx, ry, id, load);
        r.PortOverflow += load;
    }
    return landing;
}

void RoadPassReset() {
    ResetRecord(RoadPassVars);
}
