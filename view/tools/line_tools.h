// The line tools: roads laid on the realm the view shows (100 Pennies a new
// tile) and karma track laid on the Karma plane between two anchor points
// of the realm (500 a new track tile). The view draws the line and shows
// its price; the simulation's line actions (sim/actions/) decide, lay and
// charge.
#pragma once

#include <cstdint>

#include "sim/actions/line_shape.h"
#include "sim/actions/track_line.h"

struct Window;
struct MapView;

enum LineMode { LineErase = 0, LineShow = 1, LineLay = 2 };
enum : uint32_t { RoadLineSound = 65559, TrackLineSound = 65560 };

// Removes the highlight of (mode 0), previews (mode 1) or lays (mode 2,
// roads only) the line S..E; unit 100 roads, 500 the track preview.
// ShownCost becomes the line's price; mode 2 lays and charges it through
// RoadLineExecute.
void LineTool(Window* window, MapView* view, int x1, int y1, int x2, int y2, int mode, uint32_t unit);

// Lays track along S..E through TrackLineExecute and shows it; the caller's
// plane is selected again. Always true.
bool LayKarmaTrack(Window* window, MapView* view, int x1, int y1, int x2, int y2, int realm);

// The Roads and Karma Track branches of the tools' mouse (as ZoningDrag).
int RoadDrag(Window* window, MapView* view, int sx, int sy, int px, int py, int cx, int cy, int tool);
int TrackDrag(Window* window, MapView* view, int sx, int sy, int px, int py, int cx, int cy, int tool);
