/*
 * Keeps the road segment table. An id is live while its record's soul count is non-zero, tiles
 * point at it through a 16-bit field, and chains link merged records. AddSoulsToRoadSegment puts
 * souls on a segment and updates the realm's road pool and each class's last segment.
 * LoadSegmentSouls later draws the segment's souls back out of that pool by class, passing
 * rounding on through SegmentCarry and SegmentReserve to the segments loaded after it.
 * FindNearestRoad picks the road tile that a structure uses.
 */
#include "sim/roads/road_segments.h"

#include <cstring>

#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "sim/state_record.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"

RoadSegmentsState RoadSegmentState;

namespace {

void ClearRecord(uint32_t id) {
    RoadSegments[id].souls = 0;
    RoadSegments[id].classes = 0;
    RoadSegments[id].steps = 0;
}

}  // namespace

uint32_t NextInChain(uint32_t id) {
    int64_t next = RoadSegments[id].next;
    // A link's sign is ignored, so -37 leads to 37; a magnitude of 8192 or more ends the chain.
    if (next < 0) next = -next;
    return next < RoadSegmentCount ? static_cast<uint32_t>(next) : 0;
}

uint32_t GetRoadSegment(int x, int y) {
    if (x >= MapSize || y >= MapSize || x < 0 || y < 0) return 0;
    uint32_t id = TileRead16(TileAt(x, y), RoadSegmentId);
    // A tile's id counts only while its record holds souls, and reading a stale id writes 0 back
    // to the tile. Off-map positions return 0 without a write.
    if (id < RoadSegmentCount && RoadSegments[id].souls != 0) return id;
    SetRoadSegmentId(x, y, 0);
    return 0;
}

void SetRoadSegmentId(int x, int y, uint32_t id) { TileWrite16(TileAt(x, y), RoadSegmentId, static_cast<uint16_t>(id)); }

void AllocateSegmentId() {
    const uint32_t start = SegmentCursor;
    do {
        // The cursor wraps to 1 and never to 0. It stops at the first free record or back at its
        // start, so when the table is full the next allocation hands out an id that is still live.
        SegmentCursor = SegmentCursor + 1 >= RoadSegmentCount ? 1 : SegmentCursor + 1;
    } while (RoadSegments[SegmentCursor].souls != 0 && SegmentCursor != start);
    ++SegmentsAllocatedThisYear;
}

uint32_t AddSoulsToRoadSegment(uint32_t n, int cls, int x, int y) {
    uint32_t id = GetRoadSegment(x, y);
    if (id == 0) {
        // The id handed out is the cursor itself; the advance then looks ahead for the following
        // call.
        id = SegmentCursor;
        AllocateSegmentId();
    }
    RealmRecord& r = *CurRealm;
    r.SoulsOnRoads += n;
    r.SoulsOnRoadsByClass[cls] += n;
    SetRoadSegmentId(x, y, id);
    // The class's last segment is the one whose tile comes last in x-major
    // order: it sweeps up the class's pool when it is loaded.
    TilePos& last = r.ClassPositions[cls];
    // x * 100 + y orders tiles x-major while y stays below 100: (2, 99) gives 299 and (3, 0) gives
    // 300.
    if (last.x * 100 + last.y < x * 100 + y) {
        last = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
        r.ClassSegments[cls] = id;
    }
    RoadSegments[id].souls += n;
    RoadSegments[id].classes = static_cast<uint16_t>(RoadSegments[id].classes | (1u << cls));
    return id;
}

void FreeSegmentChain(int x, int y, uint32_t id) {
    ClearRecord(id);
    uint32_t current = id;
    for (;;) {
        // Each link is zeroed as it is followed. A negative link is followed by its magnitude, and
        // a link outside the table stops the walk.
        int64_t next = RoadSegments[current].next;
        if (next == 0) break;
        if (next < 0) next = -next;
        RoadSegments[current].next = 0;
        if (next >= RoadSegmentCount) break;
        current = static_cast<uint32_t>(next);
        ClearRecord(current);
    }
    // A walk that ended at a port is freed with the port's position, and a
    // walk that landed by boat may end on a tile carrying another live
    // segment: only an id that names no live segment is cleared.
    if (OnMap(x, y) && IsRoad(x, y)) {
        uint32_t onTile = TileRead16(TileAt(x, y), RoadSegmentId);
        if (onTile >= RoadSegmentCount || RoadSegments[onTile].souls == 0) SetRoadSegmentId(x, y, 0);
    }
}

void LoadSegmentSouls(uint32_t id) {
    RealmRecord& r = *CurRealm;
    RoadSegment& seg = RoadSegments[id];
    // The reserve holds souls that an earlier class-last segment drew beyond its count. Example:
    // 10 souls with reserve 4 leaves 6 souls and reserve 0; 10 souls with reserve 15 gives up
    // half, leaving 5 souls and reserve 10.
    uint32_t souls = SaturatingAdd(seg.souls, SegmentCarry);
    if (souls > SegmentReserve) {
        souls -= SegmentReserve;
        SegmentReserve = 0;
    } else {
        uint32_t half = souls / 2;
        SegmentReserve -= half;
        souls -= half;
    }
    SegmentCarry = 0;
    seg.souls = souls;
    // A count reduced to 0 here leaves the record free.
    if (souls == 0) return;
    uint64_t pooled = 0;
    for (int c = 0; c < 16; ++c) {
        if (seg.classes & (1u << c)) pooled += r.SoulsOnRoadsByClass[c];
    }
    if (pooled == 0) return;
    uint32_t s = pooled > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(pooled);
    uint32_t taken = 0;
    for (int c = 0; c < 16; ++c) {
        uint32_t& pool = r.SoulsOnRoadsByClass[c];
        if ((seg.classes & (1u << c)) == 0 || pool == 0) continue;
        // A class's last segment takes its whole pool; any other segment takes ScaleClamped's
        // share of it, and whatever exceeds the pool goes to the carry.
        const bool last = r.ClassSegments[c] == id;
        uint32_t share = last ? pool : ScaleClamped(pool, s, souls);
        if (share > pool) {
            SegmentCarry += share - pool;
            share = pool;
        }
        // One soul of the class stays in the pool for its last segment.
        if (!last && share >= pool) share = pool - 1;
        // Example with souls 10, taken 8 and share 5: a non-last segment takes 2 and carries 3,
        // while a last one takes all 5, raises its count to 13 and adds 3 to the reserve.
        if (static_cast<uint64_t>(share) + taken > souls) {
            uint32_t over = static_cast<uint32_t>(static_cast<uint64_t>(share) + taken - souls);
            if (last) {
                SegmentReserve += over;
                souls = share + taken;
                seg.souls = souls;
            } else {
                SegmentCarry += over;
                share = souls - taken;
            }
        }
        WalkingSouls.byClass[c] += share;
        WalkingSouls.total += share;
        pool -= share;
        r.SoulsOnRoads = r.SoulsOnRoads > share ? r.SoulsOnRoads - share : 0;
        s -= share < s ? share : s;
        taken += share;
    }
    if (taken < souls) SegmentCarry = souls - taken;
}

void ShuffleWalkDirections() { ShuffleEntries(WalkDirections); }

void RollSegmentAllocation() {
    SegmentsAllocatedLastYear = SegmentsAllocatedThisYear;
    SegmentsAllocatedThisYear = 0;
}

TilePos FindNearestRoad(int x, int y, int side, int gap) {
    TilePos candidate = {255, 255};
    bool candidateFree = false;   // the candidate carries no live segment
    // The box covers the footprint, which runs right in x and up in y from (x, y), widened by gap
    // and clipped to the map.
    const int x1 = x - gap, x2 = x + side - 1 + gap;
    const int y1 = y - side + 1 - gap, y2 = y + gap;
    for (int cx = x1 < 0 ? 0 : x1; cx <= x2 && cx < MapSize; ++cx) {
        for (int cy = y1 < 0 ? 0 : y1; cy <= y2 && cy < MapSize; ++cy) {
            const int distance = FootprintDistance(x, y, side, cx, cy);
            if (distance > gap || !IsRoad(cx, cy) || IsTileFrozen(cx, cy)) continue;
            const TilePos here = {static_cast<uint8_t>(cx), static_cast<uint8_t>(cy)};
            const bool none = candidate.x == 255;
            // A live tile always displaces the candidate while no live tile has been seen. A free
            // tile is taken when there is no candidate yet; otherwise it replaces the candidate
            // only on draws that grow rarer with distance and as this year's allocations grow, and
            // never once they reach 8191.
            if (GetRoadSegment(cx, cy) == 0) {
                if (none) {
                    candidate = here;
                    candidateFree = true;
                } else if (RandomRange(0, distance + 1) == 0 &&
                           static_cast<uint32_t>(RandomRange(1, 8191)) > SegmentsAllocatedThisYear) {
                    candidate = here;
                }
            } else {
                if (none || candidateFree || RandomRange(0, distance + 1) == 0) candidate = here;
                candidateFree = false;
            }
        }
    }
    return candidate;
}

// Segment ids are below 8192, so they fit these 16-bit marks.
uint16_t GetRoadWalkStamp(int x, int y) { return TileRead16(TileAt(x, y), RoadWalkStamp); }
void SetRoadWalkStamp(int x, int y, uint16_t v) { TileWrite16(TileAt(x, y), RoadWalkStamp, v); }
uint16_t GetGateWalkStamp(int x, int y) { return TileRead16(TileAt(x, y), GateWalkStamp); }
void SetGateWalkStamp(int x, int y, uint16_t v) { TileWrite16(TileAt(x, y), GateWalkStamp, v); }
uint16_t GetPortWalkMark(int x, int y) { return TileRead16(TileAt(x, y), PortWalkMark); }
void SetPortWalkMark(int x, int y, uint16_t v) { TileWrite16(TileAt(x, y), PortWalkMark, v); }
uint16_t GetPortLoadMark(int x, int y) { return TileRead16(TileAt(x, y), PortLoadMark); }
void SetPortLoadMark(int x, int y, uint16_t v) { TileWrite16(TileAt(x, y), PortLoadMark, v); }

void RoadSegmentsReset() {
    ResetRecord(RoadSegmentState);
}
