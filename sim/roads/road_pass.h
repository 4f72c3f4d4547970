// The yearly road pass of a realm: every live road segment is walked over the
// roads until its souls are placed, shipped by port to another part of the
// realm, parked in Limbo or lost; then the souls that arrived this year move
// from the on-their-way buckets into the placed ones. Time-sliced: a call
// stops after about 100 ms of segments and the next one resumes at the
// following tile.
#pragma once

#include <cstdint>

#include "sim/world/world_model.h"

struct Window;
struct MapView;

struct RoadPassState {
    TilePos RoadPassResume = {0, 0};
};
extern RoadPassState RoadPassVars;

// The tile at which the next call continues; (0, 0) starts a new pass. Not
// saved.
inline TilePos& RoadPassResume = RoadPassVars.RoadPassResume;

// One slice of the current realm's road pass; true when the pass is
// complete.
bool RoadPass(Window* window, MapView* view);
// Walks segment id from road tile (x, y) until it is empty, shipping by port
// as needed, drops what is left and frees the chain.
void ProcessSegment(Window* window, MapView* view, int x, int y, uint32_t id);
// Boards the walking souls at the ports the walk reached and picks the port
// where they land; returns that port's road tile (x 255: none, the souls
// that were left were dropped).
TilePos ShipViaPorts(Window* window, MapView* view, int px, int py, uint32_t id, int rx, int ry);

// The resume point back to (0, 0).
void RoadPassReset();
