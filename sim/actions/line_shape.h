// The shape of a tool's line between two tiles: straight, diagonal (a
// staircase) or a diagonal run followed by a straight one; and what a new
// tile of it costs (100 Pennies a road tile, 500 a karma track tile).
#pragma once

#include <cstdint>

#include "sim/world/world_model.h"

enum : uint32_t { RoadUnit = 100, TrackUnit = 500 };

// One line's shape: the first segment from the start, n steps of (sx, sy);
// a second one from the elbow, m steps of (tx, ty), when m > 0.
struct LineShape {
    int x1, y1;
    int sx, sy, n;
    int elbowX, elbowY;
    int tx, ty, m;
};
LineShape ShapeOfLine(int x1, int y1, int x2, int y2);
// The tiles a segment walks, in order, staircase tiles included; returns
// how many were written (at most `capacity`).
int SegmentTiles(int x, int y, int sx, int sy, int n, int (*out)[2], int capacity);
// A segment walks at most 99 steps and as many staircase tiles.
enum { SegmentCapacity = 2 * MapSize + 1 };

// The tiles of one segment, as SegmentTiles gives them.
struct SegmentWalk {
    int tiles[SegmentCapacity][2];
    int count;
};
SegmentWalk WalkSegment(int x, int y, int sx, int sy, int n);

// The tiles a line's query has taken so far: a later visit of one (the
// elbow) finds it taken.
struct TileList {
    int xy[2 * SegmentCapacity][2];
    int count = 0;
    bool has(int x, int y) const;
    void add(int x, int y);
};
