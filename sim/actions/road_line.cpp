#include "sim/actions/road_line.h"

#include "sim/actions/line_shape.h"
#include "sim/numbers/accounts.h"
#include "sim/seams/seams.h"
#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"

namespace {

// One segment as the execution would lay it, laying nothing; `spent` is
// what the earlier segment costs. False when the segment stops early.
bool QuerySegment(const SegmentWalk& walk, uint32_t spent, TileList& laid, uint32_t* cost) {
    for (int i = 0; i < walk.count; ++i) {
        const int tx = walk.tiles[i][0], ty = walk.tiles[i][1];
        // A tile laid earlier in the line is road by then.
        if (!OnMap(tx, ty) || IsRoad(tx, ty) || laid.has(tx, ty)) continue;
        if (!IsRegionBuildable(tx, ty, 1) || !CanAfford(spent + *cost + RoadUnit)) return false;
        laid.add(tx, ty);
        *cost += RoadUnit;
    }
    return true;
}

// A road tile of the line: laid when new and payable. False stops the line.
bool LayRoadTile(Window* window, MapView* view, int x, int y, uint32_t spent, uint32_t* cost) {
    if (IsRoad(x, y)) return true;   // an existing road keeps its record and is free
    if (!IsRegionBuildable(x, y, 1)) return false;
    if (!CanAfford(spent + *cost + RoadUnit)) return false;
    if (!BuildStructure(window, view, GenusRoad, RealmRoadBase, 1, x, y, false, true)) return false;
    *cost += RoadUnit;
    RefreshAccessAlerts(x, y, 1);
    SimMapPaint.redrawCell(view, window, x, y, 1, 0, 0, 0, 1);
    return true;
}

// False when the segment stopped early.
bool LaySegment(Window* window, MapView* view, const SegmentWalk& walk, uint32_t spent, uint32_t* cost) {
    GameModified = 1;
    for (int i = 0; i < walk.count; ++i) {
        const int tx = walk.tiles[i][0], ty = walk.tiles[i][1];
        if (!OnMap(tx, ty)) continue;
        if (!LayRoadTile(window, view, tx, ty, spent, cost)) return false;
    }
    return true;
}

}  // namespace

ActionQuote RoadLineQuery(int x1, int y1, int x2, int y2) {
    if (!OnMap(x1, y1)) return {0, ActionOffMap};
    if (!IsRoad(x1, y1) && !IsRegionBuildable(x1, y1, 1)) return {0, ActionUnbuildable};
    // Roads are built on the realms only: elsewhere the line lays nothing.
    if (CurPlane != PlaneHell && CurPlane != PlaneHeaven) return {0, ActionAllowed};
    const LineShape s = ShapeOfLine(x1, y1, x2, y2);
    TileList laid;
    uint32_t first = 0;
    const bool completed = QuerySegment(WalkSegment(s.x1, s.y1, s.sx, s.sy, s.n), 0, laid, &first);
    uint32_t second = 0;
    if (s.m > 0 && first > 0 && completed && CanAfford(first)) {
        QuerySegment(WalkSegment(s.elbowX, s.elbowY, s.tx, s.ty, s.m), first, laid, &second);
    }
    return {first + second, ActionAllowed};
}

uint32_t RoadLineExecute(Window* window, MapView* view, int x1, int y1, int x2, int y2) {
    const LineShape s = ShapeOfLine(x1, y1, x2, y2);
    uint32_t first = 0;
    const bool completed = LaySegment(window, view, WalkSegment(s.x1, s.y1, s.sx, s.sy, s.n), 0, &first);
    uint32_t cost = first;
    bool twoLaid = false;
    // The first segment is not paid yet: the second may spend only what it
    // leaves.
    if (s.m > 0 && first > 0 && completed && CanAfford(first)) {
        uint32_t second = 0;
        LaySegment(window, view, WalkSegment(s.elbowX, s.elbowY, s.tx, s.ty, s.m), first, &second);
        cost += second;
        twoLaid = true;
    }
    if (twoLaid || CanAfford(cost)) Charge(cost);
    GameModified = 1;
    SimWindows.microviewRefresh(view);
    return cost;
}
