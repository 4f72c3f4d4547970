/*
 * Drives the zoning tools' drag. While the mouse moves, ZoningDrag prices the dragged rectangle
 * through ZonableTiles into ShownCost and tints only the strips that entered or left it since the
 * last hover, with one click for each strip. On release it removes the highlight and lays the
 * zones through ZoneQuery and ZoneExecute. Every rectangle passes through Normalised, so erasing
 * and showing grow and clamp the same corners in the same way and the tints match.
 */
#include "view/tools/zoning.h"

#include "platform/windows/window.h"
#include "sim/actions/zoning.h"
#include "sim/seams/seams.h"
#include "sim/structures/demolition.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "view/cell_redraw.h"
#include "view/map_view.h"
#include "view/tools/tool_highlight.h"
#include "view/tools/tool_state.h"

namespace {

// Indexed by tool - 1 for tools 1..8. ZoneColour uses entry 8 for every other tool, so generic
// zoning and the other tools share 16.
const uint8_t kZoneColours[9] = {10, 11, 13, 29, 15, 12, 14, 16, 16};

struct TileRect {
    int x1, y1, x2, y2;
    bool empty() const { return x1 > x2 || y1 > y2; }
};

int Clamp(int v) { return v < 0 ? 0 : v > MapSize - 1 ? MapSize - 1 : v; }

// Corners in any order, grown by the tool's footprint towards the view's
// front edges, clamped to the map.
TileRect Normalised(const MapView* view, int x1, int y1, int x2, int y2) {
    TileRect r = {x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1};
    // Example: corners (7,6) and (5,5) with ToolSize 2 and both view signs positive give
    // (5,5)-(7,6), which grows to (5,4)-(8,6) before clamping.
    const int grow = ToolSize > 1 ? ToolSize - 1 : 0;
    const int xSign = view != nullptr ? view->xSign : 1;
    const int ySign = view != nullptr ? view->ySign : 1;
    if (xSign >= 0) r.x2 += grow;
    else r.x1 -= grow;
    if (ySign >= 0) r.y1 -= grow;
    else r.y2 += grow;
    return {Clamp(r.x1), Clamp(r.y1), Clamp(r.x2), Clamp(r.y2)};
}

// The parts of a that lie outside b: at most four rectangles.
int Outside(const TileRect& a, const TileRect& b, TileRect out[4]) {
    // The rows above and below the overlap take a's full width, and the left and right strips take
    // only the overlap's rows, so the parts never overlap. Example: a (0,0)-(4,4) and b
    // (2,2)-(6,6) overlap in (2,2)-(4,4) and leave (0,0)-(4,1) and (0,2)-(1,4).
    if (a.empty()) return 0;
    const TileRect common = {a.x1 > b.x1 ? a.x1 : b.x1, a.y1 > b.y1 ? a.y1 : b.y1, a.x2 < b.x2 ? a.x2 : b.x2,
                             a.y2 < b.y2 ? a.y2 : b.y2};
    if (b.empty() || common.empty()) {
        out[0] = a;
        return 1;
    }
    int n = 0;
    const TileRect parts[4] = {
        {a.x1, a.y1, a.x2, common.y1 - 1},               // before the common rows
        {a.x1, common.y2 + 1, a.x2, a.y2},               // after them
        {a.x1, common.y1, common.x1 - 1, common.y2},     // left of the common part
        {common.x2 + 1, common.y1, a.x2, common.y2},     // right of it
    };
    for (const TileRect& p : parts) {
        if (!p.empty()) out[n++] = p;
    }
    return n;
}

void ShowTileRect(Window* window, MapView* view, const TileRect& r, int mode, int tool) {
    HighlightTiles(window, view, r.x1, r.y1, r.x2, r.y2, mode == ZoneShow ? 1 : 0, ZoneColour(tool));
    if (mode == ZoneShow && view != nullptr) view->dragPlane = view->plane;
}

// Zones the rectangle through the simulation and shows what changed.
void LayZones(Window* window, MapView* view, const TileRect& r, int tool) {
    const int lot = ZoneLotSpecies(tool);
    const ActionQuote quote = ZoneQuery(r.x1, r.y1, r.x2, r.y2, lot);
    const int zoned = quote.refusal == ActionAllowed ? ZoneExecute(window, view, r.x1, r.y1, r.x2, r.y2, lot) : 0;
    ShownCost = ToolCost;
    StatusPanelDirty = 1;
    if (zoned == 0) {
        SimAudio.playSound(SoundRefusal, 2);
        return;
    }
    for (int x = r.x1; x <= r.x2; ++x) {
        for (int y = r.y1; y <= r.y2; ++y) SimMapPaint.redrawCell(view, window, x, y, 1, 0, 0, 0, 0);
    }
    SimWindows.macromanagerDrawStatus();
}

}  // namespace

uint8_t ZoneColour(int tool) {
    if (tool < 0) tool = -tool;
    // A negative tool, the erase form that ZoningDrag receives, takes the colour of its positive
    // form.
    return tool >= 1 && tool <= ToolLastZoning ? kZoneColours[tool - 1] : kZoneColours[8];
}

// Example: tool 3 lays species 26. Tool 8 and every tool outside 1..7 lay 91.
int ZoneLotSpecies(int tool) { return tool >= 1 && tool < ToolGenericZoning ? (tool - 1) * 13 : 91; }

void ZoneRect(Window* window, MapView* view, int x1, int y1, int x2, int y2, int mode, int tool) {
    const TileRect r = Normalised(view, x1, y1, x2, y2);
    if (mode == ZoneLay) {
        // Laying happens only for zoning tools on a realm plane; otherwise a release zones nothing
        // and plays no sound.
        if (tool >= 1 && tool <= ToolLastZoning && IsRealmPlane(CurPlane)) {
            LayZones(window, view, r, tool);
        }
        return;
    }
    ShowTileRect(window, view, r, mode, tool);
}

int ZoningDrag(Window* window, MapView* view, int sx, int sy, int px, int py, int cx, int cy, int tool) {
    if (tool < 0) {
        ZoneRect(window, view, sx, sy, px, py, ZoneErase, -tool);
        ShownCost = ToolCost;
        StatusPanelDirty = 1;
        WnFlushDirty(window);
        return 0;
    }
    // A negative cx marks the release: x = -1 - cx, so cx = -6 means tile 5. The previous
    // highlight comes off before the rectangle is zoned.
    if (cx < 0) {
        ZoneRect(window, view, sx, sy, px, py, ZoneErase, tool);
        ZoneRect(window, view, sx, sy, -1 - cx, cy, ZoneLay, tool);
        WnFlushDirty(window);
        return 1;
    }
    // The price counts only the tiles ZonableTiles accepts for the lot between the raw corners S
    // and C, not every tile of the rectangle.
    ShownCost = ToolCost * static_cast<uint32_t>(ZonableTiles(sx, sy, cx, cy, ZoneLotSpecies(tool)));
    StatusPanelDirty = 1;
    // When the hover has not moved, the whole rectangle is untinted and tinted again.
    if (cx == px && cy == py) {
        ZoneRect(window, view, sx, sy, px, py, ZoneErase, tool);
        ZoneRect(window, view, sx, sy, cx, cy, ZoneShow, tool);
    } else {
        // When the hover has moved, tiles that left the rectangle are untinted first and tiles
        // that joined it are tinted after, so tiles in both rectangles keep their tint.
        const TileRect before = Normalised(view, sx, sy, px, py);
        const TileRect after = Normalised(view, sx, sy, cx, cy);
        TileRect parts[4];
        const int lost = Outside(before, after, parts);
        for (int i = 0; i < lost; ++i) {
            ShowTileRect(window, view, parts[i], ZoneErase, tool);
            SimAudio.playSound(DragClickSound, 1);
        }
        const int gained = Outside(after, before, parts);
        for (int i = 0; i < gained; ++i) {
            ShowTileRect(window, view, parts[i], ZoneShow, tool);
            SimAudio.playSound(DragClickSound, 1);
        }
    }
    WnFlushDirty(window);
    return 1;
}
