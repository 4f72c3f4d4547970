/*
 * Works out the geometry of a tool's line and lists its tiles. ShapeOfLine splits a line into a
 * first segment of n steps. When the line is neither straight nor a pure diagonal, it adds a
 * straight second segment of m steps from the elbow. SegmentTiles and WalkSegment turn a segment
 * into its tiles, and TileList records the tiles already taken.
 */
#include "sim/actions/line_shape.h"

namespace {

int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
int Abs(int v) { return v < 0 ? -v : v; }

}  // namespace

LineShape ShapeOfLine(int x1, int y1, int x2, int y2) {
    const int dx = x2 - x1, dy = y2 - y1;
    LineShape s = {x1, y1, Sign(dx), Sign(dy), 0, x1, y1, 0, 0, 0};
    // On a straight line one delta is 0, so n is the length of the other. For example, (0,0) to
    // (5,2) gives n = 2, an elbow at (2,2), then tx = 1 and m = 3.
    s.n = dx != 0 && dy != 0 ? (Abs(dx) < Abs(dy) ? Abs(dx) : Abs(dy)) : Abs(dx) + Abs(dy);
    s.elbowX = x1 + s.sx * s.n;
    s.elbowY = y1 + s.sy * s.n;
    // When the deltas are of equal size, the diagonal ends on the target and m stays 0.
    if (dx != 0 && dy != 0 && Abs(dx) != Abs(dy)) {
        if (s.elbowX != x2) {
            s.tx = s.sx;
            s.m = Abs(x2 - s.elbowX);
        } else {
            s.ty = s.sy;
            s.m = Abs(y2 - s.elbowY);
        }
    }
    return s;
}

SegmentWalk WalkSegment(int x, int y, int sx, int sy, int n) {
    SegmentWalk walk;
    walk.count = SegmentTiles(x, y, sx, sy, n, walk.tiles, SegmentCapacity);
    return walk;
}

bool TileList::has(int x, int y) const {
    for (int i = 0; i < count; ++i) {
        if (xy[i][0] == x && xy[i][1] == y) return true;
    }
    return false;
}

void TileList::add(int x, int y) {
    // Once the list is full, further tiles are dropped without notice.
    if (count >= 2 * SegmentCapacity) return;
    xy[count][0] = x;
    xy[count][1] = y;
    ++count;
}

int SegmentTiles(int x, int y, int sx, int sy, int n, int (*out)[2], int capacity) {
    int count = 0;
    const bool diagonal = sx != 0 && sy != 0;
    // n steps give n + 1 tiles, plus n staircase tiles on a diagonal. For example, n = 2 from
    // (0,0) with step (1,1) gives (0,0), (0,1), (1,1), (1,2), (2,2). When `capacity` is reached,
    // the walk stops early.
    for (int i = 0; i <= n && count < capacity; ++i) {
        out[count][0] = x;
        out[count][1] = y;
        ++count;
        if (i == n) break;
        // A diagonal step covers the tile beside it too: a staircase.
        if (diagonal && count < capacity) {
            out[count][0] = x;
            out[count][1] = y + sy;
            ++count;
        }
        x += sx;
        y += sy;
    }
    return count;
}
