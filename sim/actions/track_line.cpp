/*
 * Track runs between two realm tiles. TrackLineQuery checks the ends and the elbow with
 * CanLayTrack, then prices the Karma plane's open land along both segments. TrackLineExecute first
 * records which ends are already endpoints in either realm, then lays the track on the Karma
 * plane. For each tile it sets the shadow bit in Hell and Heaven, re-tiles and redraws, charges,
 * reselects the realm and turns the remaining ends into anchors. Plane switching is the shared
 * state throughout: each step depends on which plane is selected at that moment.
 */
#include "sim/actions/track_line.h"

#include <cstring>
#include <initializer_list>

#include "sim/actions/line_preview.h"
#include "sim/actions/line_shape.h"
#include "sim/numbers/accounts.h"
#include "sim/seams/seams.h"
#include "sim/structures/auto_tiling.h"
#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"

namespace {

enum { AnchorHell = 12, AnchorHeaven = 11 };

// These four tiles form the 2x2 block at 49..50 on both axes, and a track line may not end on any
// of them.
bool IsCentreTile(int x, int y) { return (x == 49 || x == 50) && (y == 49 || y == 50); }

// A line may end here: land or an empty lot that is buildable, or a track
// anchor, karma station or portal; never one of the four centre tiles.
bool IsTrackEnd(int x, int y) {
    if (!OnMap(x, y) || IsCentreTile(x, y)) return false;
    return IsRegionBuildable(x, y, 1) || IsTrackStructure(x, y);
}

void Redraw(Window* window, MapView* view, int x, int y) {
    SimMapPaint.redrawCell(view, window, x, y, 1, 0, 0, 0, 1);
}

void MakeAnchor(Window* window, MapView* view, int x, int y) {
    if (!OnMap(x, y)) return;
    // Every byte of the record after the first is cleared before the anchor's footprint is placed;
    // byte 0 keeps its value.
    std::memset(&TileAt(x, y)->bytes[1], 0, sizeof(TileRecord) - 1);
    PlaceFootprint(x, y, GenusTrack, CurPlane == PlaneHell ? AnchorHell : AnchorHeaven, 1, true);
    CellClearBits(x, y, CellTrackShadow);
    Redraw(window, view, x, y);
}

// Track is laid on the Karma plane's open land (the Karma plane selected).
bool IsOpenLand(int x, int y) { return OnMap(x, y) && GetGenus(x, y) == GenusLand; }

// The open land along one segment; `counted` keeps the tiles an earlier
// segment took.
uint32_t QuerySegment(const SegmentWalk& walk, TileList& counted) {
    uint32_t cost = 0;
    for (int i = 0; i < walk.count; ++i) {
        const int tx = walk.tiles[i][0], ty = walk.tiles[i][1];
        // counted stops a tile that both segments walk, such as the elbow, from being priced
        // twice. This matches the execution, where that tile is already track by the second
        // segment.
        if (!IsOpenLand(tx, ty) || counted.has(tx, ty)) continue;
        counted.add(tx, ty);
        cost += TrackUnit;
    }
    return cost;
}

// One segment of track on the Karma plane (selected); returns its cost.
uint32_t LaySegment(Window* window, MapView* view, int x, int y, int sx, int sy, int n) {
    const SegmentWalk walk = WalkSegment(x, y, sx, sy, n);
    const auto& tiles = walk.tiles;
    const int count = walk.count;
    uint32_t cost = 0;
    for (int i = 0; i < count; ++i) {
        const int tx = tiles[i][0], ty = tiles[i][1];
        if (!IsOpenLand(tx, ty)) continue;
        PlaceFootprint(tx, ty, GenusTrack, 0, 1, false);
        // Setting the shadows leaves Heaven selected, so the Karma plane is selected again before
        // the next tile is placed or tested.
        for (int realm : {PlaneHell, PlaneHeaven}) {
            SelectPlane(view, realm);
            CellSetBits(tx, ty, CellTrackShadow);
            RedrawStructureAt(tx, ty);
        }
        SelectPlane(view, PlaneKarma);
        cost += TrackUnit;
    }
    // Each track tile of the line and the track around it take their
    // pieces for their new neighbours.
    for (int i = 0; i < count; ++i) {
        const int tx = tiles[i][0], ty = tiles[i][1];
        if (OnMap(tx, ty) && GetGenus(tx, ty) == GenusTrack) AutoTileRoadOrTrack(tx, ty, 1, 0, 0);
    }
    for (int i = 0; i < count; ++i) {
        const int tx = tiles[i][0], ty = tiles[i][1];
        // Each track tile and its four orthogonal neighbours are redrawn, because re-tiling can
        // change a neighbour's piece.
        const int around[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& d : around) {
            const int ax = tx + d[0], ay = ty + d[1];
            if (OnMap(ax, ay) && GetGenus(ax, ay) == GenusTrack) Redraw(window, view, ax, ay);
        }
    }
    StatusPanelDirty = 1;
    return cost;
}

}  // namespace

bool CanLayTrack(MapView*, int x1, int y1, int x2, int y2) {
    if (!IsTrackEnd(x1, y1) || !IsTrackEnd(x2, y2)) return false;
    const LineShape s = ShapeOfLine(x1, y1, x2, y2);
    // A straight line (m of 0) has no elbow to check.
    return s.m == 0 || IsTrackEnd(s.elbowX, s.elbowY);
}

bool IsTrackEndpoint(MapView* view, int x, int y) {
    if (!OnMap(x, y)) return false;
    bool endpoint = false;
    // The loop leaves Heaven selected, so the caller's plane is saved first and put back
    // afterwards.
    const int caller = CurPlane;
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(view, plane);
        if (IsTrackStructure(x, y)) endpoint = true;
    }
    SelectPlane(view, caller);
    return endpoint;
}

ActionQuote TrackLineQuery(MapView* view, int x1, int y1, int x2, int y2) {
    if (!CanLayTrack(view, x1, y1, x2, y2)) return {0, ActionBadEnd};
    // Only a positive treasury is required; the charge itself may take it below zero.
    if (!CanAfford(1)) return {0, ActionTooDear};
    const LineShape s = ShapeOfLine(x1, y1, x2, y2);
    const PlaneScope scope(view, PlaneKarma);
    TileList counted;
    uint32_t cost = QuerySegment(WalkSegment(s.x1, s.y1, s.sx, s.sy, s.n), counted);
    if (s.m > 0) cost += QuerySegment(WalkSegment(s.elbowX, s.elbowY, s.tx, s.ty, s.m), counted);
    return {cost, ActionAllowed};
}

uint32_t TrackLineExecute(Window* window, MapView* view, int x1, int y1, int x2, int y2, int realm) {
    SelectPlane(view, realm);
    const LineShape s = ShapeOfLine(x1, y1, x2, y2);
    // These three tests run before any track is laid, because laying selects the Karma plane and
    // these tests switch planes themselves.
    const bool startIsEnd = IsTrackEndpoint(view, x1, y1);
    const bool endIsEnd = IsTrackEndpoint(view, x2, y2);
    const bool elbowIsEnd = s.m == 0 || IsTrackEndpoint(view, s.elbowX, s.elbowY);
    SelectPlane(view, PlaneKarma);
    uint32_t cost = LaySegment(window, view, s.x1, s.y1, s.sx, s.sy, s.n);
    if (s.m > 0) cost += LaySegment(window, view, s.elbowX, s.elbowY, s.tx, s.ty, s.m);
    // Charges what was actually laid, which may differ from the quote if the land changed in
    // between.
    Charge(cost);
    SelectPlane(view, realm);
    if (!startIsEnd) MakeAnchor(window, view, x1, y1);
    if (!endIsEnd) MakeAnchor(window, view, x2, y2);
    if (!elbowIsEnd) MakeAnchor(window, view, s.elbowX, s.elbowY);
    StatusPanelDirty = 1;
    GameModified = 1;
    TrackDirty = 1;
    return cost;
}
