#include "sim/actions/line_preview.h"

#include "sim/actions/line_shape.h"
#include "sim/numbers/accounts.h"
#include "sim/structures/build_structure.h"
#include "sim/world/world_model.h"

namespace {

// What the preview carries from its first segment to its second.
struct PreviewRun {
    bool valid = true;          // no obstacle met yet
    bool firstCounted = false;  // the segment's first tile added to its cost
};

uint32_t PreviewSegment(int x, int y, int sx, int sy, int n, uint32_t unit, PreviewRun& run) {
    const SegmentWalk walk = WalkSegment(x, y, sx, sy, n);
    const auto& tiles = walk.tiles;
    const int count = walk.count;
    uint32_t cost = 0;
    run.firstCounted = false;
    for (int i = 0; i < count && run.valid; ++i) {
        const int tx = tiles[i][0], ty = tiles[i][1];
        if (!OnMap(tx, ty)) continue;
        const bool buildable = IsRegionBuildable(tx, ty, 1);
        const bool inside = i > 0 && i < count - 1;
        if (unit == TrackUnit) {
            // Track runs above whatever stands inside the line; where it
            // runs already (the shadow, an anchor, a station, a portal) it
            // costs nothing.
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
    }
    return cost;
}

}  // namespace

bool IsTrackStructure(int x, int y) {
    const int g = GetOwnerGenus(x, y);
    return g == GenusTrack || g == GenusKStation || g == GenusPortal;
}

LinePreview PreviewLine(int x1, int y1, int x2, int y2, uint32_t unit) {
    const LineShape s = ShapeOfLine(x1, y1, x2, y2);
    PreviewRun run;
    const uint32_t first = PreviewSegment(s.x1, s.y1, s.sx, s.sy, s.n, unit, run);
    LinePreview p = {first, false};
    if (s.m > 0 && first > 0 && CanAfford(first)) {
        p.cost += PreviewSegment(s.elbowX, s.elbowY, s.tx, s.ty, s.m, unit, run);
        // The elbow is the first segment's last tile and the second's first.
        if (run.firstCounted) p.cost -= unit;
        p.secondShown = true;
    }
    return p;
}
