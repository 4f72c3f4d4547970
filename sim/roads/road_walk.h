// The walk of a road segment over the connected road network: from a road
// tile along straight runs and corners, fanning out at junctions, dead ends
// and gates, letting the structures within reach of each road tile take the
// segment's souls (sim/souls/soul_deposits.h). Stamps keep every tile to one visit
// per walk; the access mask of a road tile lets later walks skip the search
// around it when nothing there could take their classes.
//
// The walk recurses at every fan-out; it runs on an explicit stack that
// visits in exactly the recursive order, so its depth is bounded by the
// realm's road tiles and gates, not by the machine stack.
#pragma once

#include <cstdint>

// A port a walk reached.
struct BestPortRecord {
    uint8_t x, y;
    int32_t walkLength;
    uint32_t room;
};

// Tracked souls on a segment, by class.
struct TrackedWalkSet {
    uint16_t classes;
    uint32_t total;
    uint32_t byClass[16];
};

struct RoadWalkState {
    BestPortRecord BestPort = {255, 255, -1, 0};
    uint32_t WalkLength = 0;
    TrackedWalkSet TrackedWalk;
};
extern RoadWalkState RoadWalk;

// The port with the most free room that the current walk reached (x 255:
// none), its free room and the walk length at which it was reached. Saved.
inline BestPortRecord& BestPort = RoadWalk.BestPort;
// Road tiles visited since the current segment's walk started.
inline uint32_t& WalkLength = RoadWalk.WalkLength;

// The tracked souls (the Soulview's) walking on the segment being processed:
// their class mask and their counts by class (filled by the tracked-soul
// hook that counts them).
inline TrackedWalkSet& TrackedWalk = RoadWalk.TrackedWalk;

// Road pieces are numbered for the orientation the roads were laid in; the
// product of the selected view's signs (the laid orientation's when no view
// is selected) maps them back to map directions: +1 or -1.
int RoadOrientationProduct();
// The direction after the road piece of (x, y) for a walk arriving with
// (dx, dy), s being RoadOrientationProduct(): straight pieces keep it, the
// corners turn it. False for junctions (where a run ends).
bool FollowPiece(int x, int y, int s, int* dx, int* dy);

// Walks segment id from road tile (x, y); from is -1 at the start of a
// segment's walk (the best port is forgotten, the length set to 0), -2 when
// entered from a gate, or the WalkDirections index by which the walk
// arrived. Returns 1 once the segment has nothing left to place.
int WalkRoad(int x, int y, uint32_t id, int from, uint16_t stamp);
// Stamps the gate owned by (x, y) and starts walks from every road tile
// around its footprint; 1 as soon as one of them returns 1.
int WalkFromGate(int x, int y, uint32_t id, uint16_t stamp);
// Lets the structures within three tiles of road tile (x, y) take the
// segment's souls; stores the tile's new access mask. 1 when nothing is left
// to place.
int VisitAroundRoadTile(int x, int y, uint32_t id, uint16_t stamp);
// Appends live segment other to the chain of the walking segment id and
// loads its souls, when both carry the same classes and no port was found
// yet in this walk.
void MergeSegments(uint32_t id, uint32_t other);

// Adds the souls of id's chain to the traffic and served counters of road
// tile (x, y).
void AddChainTraffic(int x, int y, uint32_t id);
// Tells the tracked-soul hooks about a step on (x, y) while tracked souls
// walk on the segment.
void ReportTrackedStep(int x, int y, uint32_t id);

// The walk state back to its start (no best port, length 0, no tracked
// souls).
void RoadWalkReset();
