// The line tools: roads laid on the realm the view shows (100 Pennies a new
// tile) and karma track laid on the Karma plane between two anchor points
// of the realm (500 a new track tile). A line is straight, diagonal (a
// staircase) or a diagonal run followed by a straight one.
#pragma once

#include <cstdint>

struct Window;
struct MapView;

enum LineMode { LineErase = 0, LineShow = 1, LineLay = 2 };
enum : uint32_t { RoadUnit = 100, TrackUnit = 500 };
enum : uint32_t { RoadLineSound = 65559, TrackLineSound = 65560 };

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

// Previews (mode 0 erase, 1 show) or lays (mode 2, roads only) the line
// S..E; unit 100 roads, 500 the track preview. ShownCost becomes the line's
// price; mode 2 charges it.
void LineTool(Window* window, MapView* view, int x1, int y1, int x2, int y2, int mode, uint32_t unit);

// A track line may run between the two tiles of the view's realm.
bool CanLayTrack(MapView* view, int x1, int y1, int x2, int y2);
// The structure covering (x, y) in Hell or in Heaven is a track anchor, a
// karma station or a portal.
bool IsTrackEndpoint(MapView* view, int x, int y);
// Lays track on the Karma plane along S..E, makes anchors of the ends that
// are not endpoints yet and charges the new track. Always true.
bool LayKarmaTrack(Window* window, MapView* view, int x1, int y1, int x2, int y2, int realm);
// One segment of track on the Karma plane (selected); returns its cost.
uint32_t KarmaTrackLine(Window* window, MapView* view, int x, int y, int sx, int sy, int n);

// The Roads and Karma Track branches of the tools' mouse (as ZoningDrag).
int RoadDrag(Window* window, MapView* view, int sx, int sy, int px, int py, int cx, int cy, int tool);
int TrackDrag(Window* window, MapView* view, int sx, int sy, int px, int py, int cx, int cy, int tool);
