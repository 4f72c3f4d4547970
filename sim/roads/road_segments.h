// Road segments: souls on a realm's roads travel in numbered groups attached
// to one road tile. A segment knows how many souls it carries and which soul
// classes are among them; the realm's road pool (RealmRecord::SoulsOnRoads
// and SoulsOnRoadsByClass) knows how many of each class are on the roads
// altogether, and the road pass rebuilds each segment's per-class counts from
// it when the segment is walked. Also the nearest-road search every structure
// uses to find its road, and the 16-bit halves of the walk marks.
//
// Everything works on the current realm (SelectPlane); the segment table is
// shared by both realms.
#pragma once

#include <cstdint>

#include "sim/world/world_model.h"

// Soul classes: 0..6 temporary residents of a zone of that kind, 7..13
// permanent residents of kind class - 7 (Training Centers take these too),
// 14 bound for a KStation, 15 for a Gate to the other realm.
enum { ClassPermanentFirst = 7, ClassKStation = 14, ClassGate = 15 };
enum : uint16_t {
    ClassMaskPermanent = 0x3F80,   // classes 7..13
    ClassMaskKStation = 0x4000,
    ClassMaskGate = 0x8000,
    ClassMaskZones = 0x3FFF,       // classes 0..13
    ClassMaskAll = 0xFFFF,
};

struct RoadSegment {
    uint32_t souls;     // 0 marks a free record
    uint16_t classes;   // class mask of its souls
    int32_t next;       // next segment of a merged chain, 0 at its end
    uint8_t steps;      // road tiles walked so far, saturating at 254
};
enum { RoadSegmentCount = 8192, SegmentStepsMax = 254 };

// Souls still to be placed, by class.
struct WalkingSoulSet {
    uint32_t total;
    uint32_t byClass[16];
};

// One neighbour of a tile as a walk tries it.
struct WalkDirection {
    int8_t dx, dy;
    uint8_t tag;
};

struct RoadSegmentsState {
    RoadSegment RoadSegments[RoadSegmentCount];
    uint32_t SegmentCursor = 1;
    uint32_t SegmentsAllocatedThisYear = 0;
    uint32_t SegmentsAllocatedLastYear = 0;
    uint32_t SegmentCarry = 0;
    uint32_t SegmentReserve = 0;
    WalkingSoulSet WalkingSouls;
    WalkDirection WalkDirections[4] = {{-1, 0, 0}, {1, 0, 1}, {0, -1, 2}, {0, 1, 3}};
};
extern RoadSegmentsState RoadSegmentState;

// Record 0 is never used (id 0 means no segment). Saved with the game.
inline RoadSegment (&RoadSegments)[RoadSegmentCount] = RoadSegmentState.RoadSegments;

// The id the next allocation hands out (1 at program start), and this
// year's and last year's count of allocations. Not saved.
inline uint32_t& SegmentCursor = RoadSegmentState.SegmentCursor;
inline uint32_t& SegmentsAllocatedThisYear = RoadSegmentState.SegmentsAllocatedThisYear;
inline uint32_t& SegmentsAllocatedLastYear = RoadSegmentState.SegmentsAllocatedLastYear;
// Rounding and over-assignment carried from one loaded segment to the next.
// Saved with the game.
inline uint32_t& SegmentCarry = RoadSegmentState.SegmentCarry;
inline uint32_t& SegmentReserve = RoadSegmentState.SegmentReserve;

// The souls of the segment being walked (and of the segments merged into
// it) that are still to be placed.
inline WalkingSoulSet& WalkingSouls = RoadSegmentState.WalkingSouls;

// The order in which a walk tries the four neighbours of a tile. Saved.
inline WalkDirection (&WalkDirections)[4] = RoadSegmentState.WalkDirections;

// Puts n souls of a class on road tile (x, y): joins the tile's live segment
// or allocates one. Returns the segment id.
uint32_t AddSoulsToRoadSegment(uint32_t n, int cls, int x, int y);
// The tile's live segment id, or 0; a stale id is cleared from the tile.
uint32_t GetRoadSegment(int x, int y);
// Writes the tile's segment id, keeping its walk stamp.
void SetRoadSegmentId(int x, int y, uint32_t id);
// Moves SegmentCursor to the next free record (back to where it started when
// every record is live) and counts the allocation.
void AllocateSegmentId();
// Frees segment id and every segment chained to it, and clears the segment
// id of tile (x, y) when that is a road whose id no longer names a live
// segment.
void FreeSegmentChain(int x, int y, uint32_t id);
// Draws the segment's souls, by class, from the road pool into WalkingSouls.
void LoadSegmentSouls(uint32_t id);
// Reorders WalkDirections (nine times in ten per entry a random swap).
void ShuffleWalkDirections();
// The scheduler's yearly roll: last year's count = this year's, then 0.
void RollSegmentAllocation();

// The next segment of a chain, or 0 at its end (or when the link leaves the
// table).
uint32_t NextInChain(uint32_t id);

// The nearest road tile (not frozen) within gap of the side x side footprint
// owned by (x, y); tiles that already carry a live segment are preferred.
// x = 255 when there is none.
TilePos FindNearestRoad(int x, int y, int side, int gap);
inline bool IsRoadFound(TilePos p) { return p.x != 255; }
// The gap within which a structure has its road: one tile for a Gate, three
// for every other structure.
enum { StructureRoadGap = 3, GateRoadGap = 1 };

// 16-bit halves of the walk marks of roads, gates and ports.
uint16_t GetRoadWalkStamp(int x, int y);
void SetRoadWalkStamp(int x, int y, uint16_t v);
uint16_t GetGateWalkStamp(int x, int y);
void SetGateWalkStamp(int x, int y, uint16_t v);
uint16_t GetPortWalkMark(int x, int y);
void SetPortWalkMark(int x, int y, uint16_t v);
uint16_t GetPortLoadMark(int x, int y);
void SetPortLoadMark(int x, int y, uint16_t v);

// The table cleared, the cursor at 1, the counts, carry, reserve and the
// walking souls 0, the walk directions as a new world sets them.
void RoadSegmentsReset();
