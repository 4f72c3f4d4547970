#include "view/tools/line_tools.h"

#include <cstring>
#include <initializer_list>

#include "platform/window.h"
#include "sim/numbers/accounts.h"
#include "sim/seams/seams.h"
#include "sim/structures/auto_tiling.h"
#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "view/map_view.h"
#include "view/tools/tool_highlight.h"
#include "view/tools/tool_state.h"

namespace {

enum { LineColour = 16, AnchorHell = 12, AnchorHeaven = 11 };
// A segment walks at most 99 steps and as many staircase tiles.
enum { SegmentCapacity = 2 * MapSize + 1 };

int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
int Abs(int v) { return v < 0 ? -v : v; }

// What one call of LineTool carries from its first segment to its second.
struct LineRun {
    bool valid = true;          // no obstacle met yet (the preview's count)
    bool completed = true;      // the segment was laid to its end
    bool firstCounted = false;  // the segment's first tile added to its cost
    uint32_t spent = 0;         // what earlier segments of the line will cost
};

void Redraw(Window* window, MapView* view, int x, int y) {
    SimMapPaint.redrawCell(view, window, x, y, 1, 0, 0, 0, 1);
}

bool IsRoad(int x, int y) { return GetGenus(x, y) == GenusRoad; }

// What a track line may end on besides open ground: a track anchor, a karma
// station or a portal (a line from a station previews its price too).
bool IsTrackStructure(int x, int y) {
    const int g = GetOwnerGenus(x, y);
    return g == GenusTrack || g == GenusKStation || g == GenusPortal;
}

// A road tile of the line: laid when new and payable. False stops the line.
bool LayRoadTile(Window* window, MapView* view, int x, int y, LineRun& run, uint32_t* cost, uint32_t unit) {
    if (IsRoad(x, y)) return true;   // an existing road keeps its record and is free
    if (!IsRegionBuildable(x, y, 1)) return false;
    const uint32_t total = run.spent + *cost + unit;
    if (MoneyBelow(Pennies.high, Pennies.low, static_cast<int32_t>(total))) return false;
    if (!BuildStructure(window, view, GenusRoad, RealmRoadBase, 1, x, y, false, true)) return false;
    *cost += unit;
    RefreshAccessAlerts(x, y, 1);
    Redraw(window, view, x, y);
    return true;
}

// One segment of the line: erased, previewed or laid; returns its cost.
uint32_t LineSegment(Window* window, MapView* view, int x, int y, int sx, int sy, int n, int mode, uint32_t unit,
                     LineRun& run) {
    int tiles[SegmentCapacity][2];
    const int count = SegmentTiles(x, y, sx, sy, n, tiles, SegmentCapacity);
    uint32_t cost = 0;
    run.completed = true;
    run.firstCounted = false;
    if (mode == LineLay) GameModified = 1;
    for (int i = 0; i < count; ++i) {
        const int tx = tiles[i][0], ty = tiles[i][1];
        if (!OnMap(tx, ty)) continue;
        switch (mode) {
        case LineErase:
            HighlightTiles(window, view, tx, ty, tx, ty, 0, LineColour);
            cost += unit;
            break;
        case LineShow: {
            HighlightTiles(window, view, tx, ty, tx, ty, 1, LineColour);
            if (!run.valid) break;
            const bool buildable = IsRegionBuildable(tx, ty, 1);
            const bool inside = i > 0 && i < count - 1;
            if (unit == TrackUnit) {
                // Track runs above whatever stands inside the line; where it
                // runs already (the shadow, an anchor, a station, a portal)
                // it costs nothing.
                const bool tracked = (*CellAt(tx, ty) & CellTrackShadow) != 0 || IsTrackStructure(tx, ty);
                if ((buildable || inside) && !tracked) {
                    cost += unit;
                    if (i == 0) run.firstCounted = true;
                } else if (!buildable && !inside && !IsRoad(tx, ty) && !IsTrackStructure(tx, ty)) {
                    run.valid = false;
                }
            } else if (buildable) {
                cost += unit;
                if (i == 0) run.firstCounted = true;
            } else if (!IsRoad(tx, ty) && GetGenus(tx, ty) != GenusTrack) {
                run.valid = false;
            }
            break;
        }
        default:
            if (!LayRoadTile(window, view, tx, ty, run, &cost, unit)) {
                run.completed = false;
                return cost;
            }
            break;
        }
    }
    return cost;
}

bool IsCentreTile(int x, int y) { return (x == 49 || x == 50) && (y == 49 || y == 50); }

// A line may end here: land or an empty lot that is buildable, or a track
// anchor, karma station or portal; never one of the four centre tiles.
bool IsTrackEnd(int x, int y) {
    if (!OnMap(x, y) || IsCentreTile(x, y)) return false;
    return IsRegionBuildable(x, y, 1) || IsTrackStructure(x, y);
}

void MakeAnchor(Window* window, MapView* view, int x, int y) {
    if (!OnMap(x, y)) return;
    std::memset(&TileAt(x, y)->bytes[1], 0, sizeof(TileRecord) - 1);
    PlaceFootprint(x, y, GenusTrack, CurPlane == PlaneHell ? AnchorHell : AnchorHeaven, 1, true);
    CellClearBits(x, y, CellTrackShadow);
    Redraw(window, view, x, y);
}

void Flush(Window* window) {
    if (window != nullptr) WnFlushDirty(window);
}

}  // namespace

LineShape ShapeOfLine(int x1, int y1, int x2, int y2) {
    const int dx = x2 - x1, dy = y2 - y1;
    LineShape s = {x1, y1, Sign(dx), Sign(dy), 0, x1, y1, 0, 0, 0};
    s.n = dx != 0 && dy != 0 ? (Abs(dx) < Abs(dy) ? Abs(dx) : Abs(dy)) : Abs(dx) + Abs(dy);
    s.elbowX = x1 + s.sx * s.n;
    s.elbowY = y1 + s.sy * s.n;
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

int SegmentTiles(int x, int y, int sx, int sy, int n, int (*out)[2], int capacity) {
    int count = 0;
    const bool diagonal = sx != 0 && sy != 0;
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

void LineTool(Window* window, MapView* view, int x1, int y1, int x2, int y2, int mode, uint32_t unit) {
    const LineShape s = ShapeOfLine(x1, y1, x2, y2);
    LineRun run;
    const uint32_t first = LineSegment(window, view, s.x1, s.y1, s.sx, s.sy, s.n, mode, unit, run);
    ShownCost = first;
    bool twoLaid = false;
    if (s.m > 0) {
        // Erasing always takes the whole line away, whatever was affordable.
        const bool affordable = MoneyAtLeast(Pennies.high, Pennies.low, static_cast<int32_t>(first)) != 0;
        if (mode == LineErase || (first > 0 && run.completed && affordable)) {
            run.spent = first;
            const uint32_t second = LineSegment(window, view, s.elbowX, s.elbowY, s.tx, s.ty, s.m, mode, unit, run);
            ShownCost += second;
            // The elbow is the first segment's last tile and the second's
            // first: counted once.
            if (mode == LineErase || (mode == LineShow && run.firstCounted)) ShownCost -= unit;
            twoLaid = true;
        }
    }
    if (mode == LineLay) {
        if (twoLaid || !MoneyBelow(Pennies.high, Pennies.low, static_cast<int32_t>(ShownCost))) {
            MoneySub(&Pennies, ShownCost);
        }
        ShownCost = unit;
    }
    StatusPanelDirty = 1;
    if (mode != LineErase) SimAudio.playSound(unit == RoadUnit ? RoadLineSound : TrackLineSound, 1);
    if (mode != LineLay) Flush(window);
    if (mode == LineLay) {
        GameModified = 1;
        SimWindows.microviewRefresh(view);
    }
}

bool CanLayTrack(MapView*, int x1, int y1, int x2, int y2) {
    if (!IsTrackEnd(x1, y1) || !IsTrackEnd(x2, y2)) return false;
    const LineShape s = ShapeOfLine(x1, y1, x2, y2);
    return s.m == 0 || IsTrackEnd(s.elbowX, s.elbowY);
}

bool IsTrackEndpoint(MapView* view, int x, int y) {
    if (!OnMap(x, y)) return false;
    bool endpoint = false;
    const int caller = CurPlane;
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(view, plane);
        const int g = GetOwnerGenus(x, y);
        if (g == GenusTrack || g == GenusKStation || g == GenusPortal) endpoint = true;
    }
    SelectPlane(view, caller);
    return endpoint;
}

uint32_t KarmaTrackLine(Window* window, MapView* view, int x, int y, int sx, int sy, int n) {
    int tiles[SegmentCapacity][2];
    const int count = SegmentTiles(x, y, sx, sy, n, tiles, SegmentCapacity);
    uint32_t cost = 0;
    for (int i = 0; i < count; ++i) {
        const int tx = tiles[i][0], ty = tiles[i][1];
        if (!OnMap(tx, ty) || GetGenus(tx, ty) != GenusLand) continue;
        PlaceFootprint(tx, ty, GenusTrack, 0, 1, false);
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
        const int around[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& d : around) {
            const int ax = tx + d[0], ay = ty + d[1];
            if (OnMap(ax, ay) && GetGenus(ax, ay) == GenusTrack) Redraw(window, view, ax, ay);
        }
    }
    ShownCost = cost;
    StatusPanelDirty = 1;
    return cost;
}

bool LayKarmaTrack(Window* window, MapView* view, int x1, int y1, int x2, int y2, int realm) {
    const int caller = CurPlane;
    SelectPlane(view, realm);
    const LineShape s = ShapeOfLine(x1, y1, x2, y2);
    const bool startIsEnd = IsTrackEndpoint(view, x1, y1);
    const bool endIsEnd = IsTrackEndpoint(view, x2, y2);
    const bool elbowIsEnd = s.m == 0 || IsTrackEndpoint(view, s.elbowX, s.elbowY);
    SelectPlane(view, PlaneKarma);
    uint32_t cost = KarmaTrackLine(window, view, s.x1, s.y1, s.sx, s.sy, s.n);
    if (s.m > 0) cost += KarmaTrackLine(window, view, s.elbowX, s.elbowY, s.tx, s.ty, s.m);
    MoneySub(&Pennies, cost);
    SelectPlane(view, realm);
    if (!startIsEnd) MakeAnchor(window, view, x1, y1);
    if (!endIsEnd) MakeAnchor(window, view, x2, y2);
    if (!elbowIsEnd) MakeAnchor(window, view, s.elbowX, s.elbowY);
    ShownCost = TrackUnit;
    StatusPanelDirty = 1;
    GameModified = 1;
    Flush(window);
    TrackDirty = 1;
    SimWindows.microviewRefresh(view);
    if (caller != CurPlane) SelectPlane(view, caller);
    return true;
}

int RoadDrag(Window* window, MapView* view, int sx, int sy, int px, int py, int cx, int cy, int tool) {
    if (tool < 0) {
        LineTool(window, view, sx, sy, px, py, LineErase, RoadUnit);
        ShownCost = ToolCost;
        return 0;
    }
    const bool release = cx < 0;
    if (!OnMap(sx, sy) || (!IsRoad(sx, sy) && !IsRegionBuildable(sx, sy, 1))) {
        if (release) LineTool(window, view, sx, sy, px, py, LineErase, RoadUnit);
        else SimAudio.playSound(SoundRefusal, 1);
        return 0;
    }
    LineTool(window, view, sx, sy, px, py, LineErase, RoadUnit);
    if (release) LineTool(window, view, sx, sy, -1 - cx, cy, LineLay, RoadUnit);
    else LineTool(window, view, sx, sy, cx, cy, LineShow, RoadUnit);
    return 1;
}

int TrackDrag(Window* window, MapView* view, int sx, int sy, int px, int py, int cx, int cy, int tool) {
    if (tool < 0) {
        LineTool(window, view, sx, sy, px, py, LineErase, TrackUnit);
        ShownCost = ToolCost;
        return 0;
    }
    const bool release = cx < 0;
    if (release) {
        LineTool(window, view, sx, sy, px, py, LineErase, TrackUnit);
        ShownCost = ToolCost;
        if (!CanLayTrack(view, sx, sy, px, py)) return 0;
        // The track ends at the last tile previewed.
        if (MoneyAtLeast(Pennies.high, Pennies.low, 1)) LayKarmaTrack(window, view, sx, sy, px, py, CurPlane);
        return 1;
    }
    if (!CanLayTrack(view, sx, sy, cx, cy)) {
        SimAudio.playSound(SoundRefusal, 1);
        return 0;
    }
    LineTool(window, view, sx, sy, px, py, LineErase, TrackUnit);
    LineTool(window, view, sx, sy, cx, cy, LineShow, TrackUnit);
    return 1;
}
