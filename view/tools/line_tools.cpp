/*
 * Draws, prices and lays road and karma-track lines for the main view's drag tools. RoadDrag and
 * TrackDrag get each press, move and release and check the line with the simulation's queries.
 * They then call LineTool to erase the previous preview S..P before showing or laying S..C.
 * LineTool sets ShownCost in every mode and marks the status panel dirty, so the price shown
 * follows the last line handled. Track is laid through LayKarmaTrack, and only on release.
 */
#include "view/tools/line_tools.h"

#include "platform/windows/window.h"
#include "sim/actions/line_preview.h"
#include "sim/actions/road_line.h"
#include "sim/seams/seams.h"
#include "sim/structures/demolition.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "view/map_view.h"
#include "view/tools/tool_highlight.h"
#include "view/tools/tool_state.h"

namespace {

enum { LineColour = 16 };

// Draws or removes the highlight of one segment's tiles on the map; returns
// how many it covered.
uint32_t HighlightSegment(Window* window, MapView* view, int x, int y, int sx, int sy, int n, int on) {
    // Tiles off the map are skipped and not counted, so the returned count, and any cost built
    // from it, covers only tiles on the map.
    const SegmentWalk walk = WalkSegment(x, y, sx, sy, n);
    uint32_t shown = 0;
    for (int i = 0; i < walk.count; ++i) {
        const int tx = walk.tiles[i][0], ty = walk.tiles[i][1];
        if (!OnMap(tx, ty)) continue;
        HighlightTiles(window, view, tx, ty, tx, ty, on, LineColour);
        ++shown;
    }
    return shown;
}

// The line's highlight removed; ShownCost becomes a unit for each of its
// tiles, the elbow once.
void EraseLine(Window* window, MapView* view, const LineShape& s, uint32_t unit) {
    ShownCost = unit * HighlightSegment(window, view, s.x1, s.y1, s.sx, s.sy, s.n, 0);
    if (s.m > 0) {
        ShownCost += unit * HighlightSegment(window, view, s.elbowX, s.elbowY, s.tx, s.ty, s.m, 0);
        // Both legs include the elbow tile, so one unit is taken back: with unit 100, a 5-tile leg
        // and a 3-tile leg give 500 + 300 - 100 = 700.
        ShownCost -= unit;
    }
}

// The line highlighted as far as its preview reaches, with its price.
void ShowLine(Window* window, MapView* view, const LineShape& s, int x2, int y2, uint32_t unit) {
    // The price comes from PreviewLine, not from counting tiles, and the second leg is drawn only
    // when the preview reports it shown.
    const LinePreview preview = PreviewLine(s.x1, s.y1, x2, y2, unit);
    HighlightSegment(window, view, s.x1, s.y1, s.sx, s.sy, s.n, 1);
    if (preview.secondShown) HighlightSegment(window, view, s.elbowX, s.elbowY, s.tx, s.ty, s.m, 1);
    ShownCost = preview.cost;
}

void Flush(Window* window) {
    if (window != nullptr) WnFlushDirty(window);
}

}  // namespace

void LineTool(Window* window, MapView* view, int x1, int y1, int x2, int y2, int mode, uint32_t unit) {
    const LineShape s = ShapeOfLine(x1, y1, x2, y2);
    switch (mode) {
    case LineErase: EraseLine(window, view, s, unit); break;
    case LineShow: ShowLine(window, view, s, x2, y2, unit); break;
    default:
        RoadLineExecute(window, view, x1, y1, x2, y2);
        // After laying, the shown cost falls back to one unit.
        ShownCost = unit;
        break;
    }
    StatusPanelDirty = 1;
    // Erasing is silent; previews and lays play the road or the track sound, chosen by unit.
    // Laying skips the flush here.
    if (mode != LineErase) SimAudio.playSound(unit == RoadUnit ? RoadLineSound : TrackLineSound, 1);
    if (mode != LineLay) Flush(window);
}

bool LayKarmaTrack(Window* window, MapView* view, int x1, int y1, int x2, int y2, int realm) {
    // The plane is remembered before laying so that the caller's realm is selected again if
    // another one is current afterwards.
    const int caller = CurPlane;
    TrackLineExecute(window, view, x1, y1, x2, y2, realm);
    ShownCost = TrackUnit;
    Flush(window);
    SimWindows.microviewRefresh(view);
    if (caller != CurPlane) SelectPlane(view, caller);
    return true;
}

int RoadDrag(Window* window, MapView* view, int sx, int sy, int px, int py, int cx, int cy, int tool) {
    // A negative tool only clears the preview and puts back the tool's own cost.
    if (tool < 0) {
        LineTool(window, view, sx, sy, px, py, LineErase, RoadUnit);
        ShownCost = ToolCost;
        return 0;
    }
    // A release arrives with C.x encoded as -1 - x: cx -6 means the button came up at x 5.
    const bool release = cx < 0;
    const int x = release ? -1 - cx : cx;
    // On refusal a move keeps the old preview and sounds the refusal, while a release only erases
    // the preview.
    if (RoadLineQuery(sx, sy, x, cy).refusal != ActionAllowed) {
        if (release) LineTool(window, view, sx, sy, px, py, LineErase, RoadUnit);
        else SimAudio.playSound(SoundRefusal, 1);
        return 0;
    }
    // The old preview S..P goes first so that only the new line stays highlighted.
    LineTool(window, view, sx, sy, px, py, LineErase, RoadUnit);
    LineTool(window, view, sx, sy, x, cy, release ? LineLay : LineShow, RoadUnit);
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
        // The track ends at the last tile previewed.
        const ActionQuote quote = TrackLineQuery(view, sx, sy, px, py);
        // ActionBadEnd reports no change; an allowed quote lays in the current plane; any other
        // refusal still returns 1 without laying.
        if (quote.refusal == ActionBadEnd) return 0;
        if (quote.refusal == ActionAllowed) LayKarmaTrack(window, view, sx, sy, px, py, CurPlane);
        return 1;
    }
    // Moves are checked with CanLayTrack rather than a quote; a refused move keeps the previous
    // preview.
    if (!CanLayTrack(view, sx, sy, cx, cy)) {
        SimAudio.playSound(SoundRefusal, 1);
        return 0;
    }
    LineTool(window, view, sx, sy, px, py, LineErase, TrackUnit);
    LineTool(window, view, sx, sy, cx, cy, LineShow, TrackUnit);
    return 1;
}
