// The small raster kit of the pie charts: a midpoint circle, a line that
// records the points it drew, a radius at a whole degree, a scanline flood
// fill, the pie of up to four slices and the point-in-circle test (which the
// Planetview uses too). Everything draws straight into an 8-bit surface.
//
// Angles are whole degrees 0..359, counted anticlockwise from the positive x
// axis with y upwards on screen: the point at angle a and radius r lies at
// (cx + GraphCosine[a] x r / 1,000,000, cy - GraphSine[a] x r / 1,000,000).
#pragma once

#include <cstdint>

#include "windows/graphview/graph_angles.h"

struct Surface;

enum { GraphAngleCount = 360, GraphAngleUnit = 1000000 };
enum : uint32_t { GraphSineResource = 5300, GraphCosineResource = 5301 };

// 1,000,000 x the sine and cosine of each whole degree.
struct GraphAngleTables {
    int32_t sine[GraphAngleCount];
    int32_t cosine[GraphAngleCount];
};
extern GraphAngleTables GraphAngles;
inline int32_t (&GraphSine)[GraphAngleCount] = GraphAngles.sine;
inline int32_t (&GraphCosine)[GraphAngleCount] = GraphAngles.cosine;

// Fills the tables from resources 5300 and 5301 (360 little-endian 32-bit
// values each); a resource that is missing or not 1440 bytes long is
// computed instead (the same numbers). 1 when both came from the file.
int LoadGraphAngles();

struct GraphPoint {
    int32_t x, y;
};
enum { GraphPointCapacity = 100, FloodSeedCapacity = 500 };
// The points a line drew, at most 100 (enough for the radius 50 used here).
struct GraphPointList {
    GraphPoint points[GraphPointCapacity];
    int count;
};

// The offset of the point at angle a (taken modulo 360) and radius r.
void AnglePoint(int angle, int32_t r, int32_t* dx, int32_t* dy);
// The eight symmetric points (cx +- x, cy +- y) and (cx +- y, cy +- x);
// points off the surface are skipped.
void PlotCirclePoints(Surface* surface, int32_t cx, int32_t cy, int32_t x, int32_t y, int colour);
// The midpoint circle of radius r.
void DrawCircle(Surface* surface, int32_t cx, int32_t cy, int32_t r, int colour);
// A line from (x1, y1) to (x2, y2) including both ends; the pixels that lie
// on the surface are drawn and recorded in order (when `points` is given).
// Returns the number of points drawn.
int DrawLineRecorded(Surface* surface, int32_t x1, int32_t x2, int32_t y1, int32_t y2, int colour,
                     GraphPointList* points);
// The radius from the centre at a whole degree, recorded.
int DrawRadius(Surface* surface, int32_t cx, int32_t cy, int angle, int32_t r, int colour, GraphPointList* points);
// Lines from a[j] to b[j] for j below min(countA, countB).
void FillBetweenRadii(Surface* surface, const GraphPoint* a, int countA, const GraphPoint* b, int countB, int colour);
// Scanline fill of the area of `target` around (x, y) with `colour`; at most
// 500 seeds wait at once. A seed off the surface, or a target equal to the
// new colour, draws nothing.
void FloodFill(Surface* surface, int32_t x, int32_t y, int target, int colour);
// A pie of n slices (n <= 4) following each other anticlockwise from angle
// 0; the angles add up to 360. The area inside the circle must be colour 19
// (the plot's background), which the fills replace; the outline is painted
// over with it at the end.
void DrawPie(Surface* surface, int32_t cx, int32_t cy, int32_t r, int outline, int n, const int* angles,
             const int* colours);
// True when (x, y) lies in the circle of radius r about (cx, cy), rim included.
bool PointInCircle(int32_t cx, int32_t cy, int32_t r, int32_t x, int32_t y);
