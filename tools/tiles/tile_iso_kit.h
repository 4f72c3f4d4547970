// The drawing kit shared by every tile generator: a picture with its
// footprint's ground frame, the palette's colour families, and the few
// isometric and flat shapes the map art is built from.
//
// Ground frame of a picture of footprint side n: u runs along the map's x
// (down and right on screen, facing north), v along y (down and left), both
// 0..n over the footprint; z is height in pixels. The footprint's top corner
// lies at column 16 n, `groundTop` rows from the picture's top; one tile step
// moves 16 pixels across and 8 down. Pixels belong to a tile by the renderer's
// own diamond rule: row r of a 16-row tile spans 2 min(r, 16 - r) pixels each
// side of the centre, so neighbouring tiles meet without gaps or overlaps.
#pragma once

#include <cmath>
#include <cstdint>

#include "tools/tiles/tile_writer.h"

// --- Colours (docs/palette.md; all map art is drawn in these indices) ---

// A colour family: eight entries from light (0) to dark (7).
struct Ramp {
    uint8_t c[8];
    uint8_t operator[](int i) const { return c[i < 0 ? 0 : (i > 7 ? 7 : i)]; }
};

enum SinKindArt { kEnvy, kAvarice, kGluttony, kSloth, kLust, kWrath, kPride, kGenericKind, kKindArtCount };
enum Realm { kHell, kHeaven };

// The zone family of a kind (generic: every other grey of 32..47).
Ramp KindRamp(int kind);
Ramp GreyRamp();                  // 32, 34, ... 46

// Terrain grid (128..175): ten columns of levels, dark (0) to light (4 for
// most columns, 3 for the Hell ground and ash columns).
enum TerrainColumn {
    kHeavenGround, kHeavenMeadow, kHeavenRoad, kWater, kHellGround,
    kHellAsh, kHellRoad, kLava, kStone, kKarma,
};
uint8_t Terrain(TerrainColumn column, int level);
// The dark extension 104..119: the dark version of entry c (114..129).
inline uint8_t DarkOf(uint8_t c) { return uint8_t(c - 10); }

// Cycling entries (only in art that is meant to shimmer or flicker).
constexpr uint8_t kHeavenWaterCycle = 176;   // 176..181
constexpr uint8_t kLavaCycle = 182;          // 182..187
constexpr uint8_t kFireCycle = 188;          // 188..191
constexpr uint8_t kGlowCycle = 192;          // 192..195
constexpr uint8_t kEmberCycle = 196;         // 196..199
constexpr uint8_t kKarmaCycle = 200;         // 200..203
constexpr uint8_t kSoulCycle = 204;          // 204..207
bool IsCyclingColour(int c);                 // 176..218 and 227..230

// Three shades of a solid: its top, the lit face toward the viewer's left
// and the shaded face toward the right, with a darker edge colour.
struct Shade {
    uint8_t top, left, right, edge;
};
Shade TerrainShade(TerrainColumn column, int level);   // top level, left one down, right two down

// --- The picture ---

struct Pt {
    double x, y;
};

struct IsoCanvas {
    TilePicture picture;
    int side = 1;
    double groundTop = 0;   // row of the footprint's top corner
};

// A picture of footprint side `side` with `height` rows (at least 16 side),
// the footprint at its bottom.
IsoCanvas MakeCanvas(int side, int height);

// Screen point of the ground-frame point (u, v) at height z.
Pt Project(const IsoCanvas& canvas, double u, double v, double z);
// Ground-frame (u, v) under the centre of pixel (x, y) at height 0.
void GroundAt(const IsoCanvas& canvas, int x, int y, double* u, double* v);

// The fractional part of x, in [0, 1) also for negative x: where a point lies
// within a repeating pattern (paving stones, ripples, lava cracks).
inline double Frac(double x) { return x - std::floor(x); }

void Plot(IsoCanvas* canvas, int x, int y, uint8_t colour);
uint8_t PixelAt(const IsoCanvas& canvas, int x, int y);   // 0 outside

// True when pixel (x, y) lies inside the footprint (the renderer's diamond rule).
bool InFootprint(const IsoCanvas& canvas, int x, int y);

// Paints every footprint pixel with colourAt(u, v) (0 leaves it alone).
template <typename ColourAt>
void FillFootprint(IsoCanvas* canvas, ColourAt colourAt) {
    for (int y = 0; y < canvas->picture.height; ++y) {
        for (int x = 0; x < canvas->picture.width; ++x) {
            if (!InFootprint(*canvas, x, y)) continue;
            double u = 0, v = 0;
            GroundAt(*canvas, x, y, &u, &v);
            const uint8_t c = colourAt(u, v);
            if (c != 0) Plot(canvas, x, y, c);
        }
    }
}

// Removes whatever lies below the footprint's front edges: cells in front of
// a structure are drawn after it and may be transparent, so nothing of it may
// hang into them.
void ClipToFootprintPrism(IsoCanvas* canvas);

// --- Shapes in screen space ---

// Fills the polygon (even-odd, pixel centres; shared edges split exactly).
void FillPolygon(IsoCanvas* canvas, const Pt* points, int count, uint8_t colour);
void FillRect(IsoCanvas* canvas, int x, int y, int width, int height, uint8_t colour);
void FillEllipse(IsoCanvas* canvas, double cx, double cy, double rx, double ry, uint8_t colour);
void DrawLine(IsoCanvas* canvas, int x0, int y0, int x1, int y1, uint8_t colour);
// A ball lit from the upper left: light, mid and dark bands of `shade`.
void FillBall(IsoCanvas* canvas, double cx, double cy, double r, const Shade& shade);

// --- Solids in the ground frame ---

// A box over u0..u1, v0..v1 from z0 up to z1: top, lit left face (v = v1),
// shaded right face (u = u1).
void Box(IsoCanvas* canvas, double u0, double v0, double u1, double v1, double z0, double z1, const Shade& shade);
// A quad on a box's left face (v = v) or right face (u = u): windows, doors, signs.
void LeftPanel(IsoCanvas* canvas, double v, double u0, double u1, double z0, double z1, uint8_t colour);
void RightPanel(IsoCanvas* canvas, double u, double v0, double v1, double z0, double z1, uint8_t colour);
// Rows of windows on both visible faces of a box.
void BoxWindows(IsoCanvas* canvas, double u0, double v0, double u1, double v1, double z0, double z1,
                double spacing, uint8_t colour);
// A four-sided roof rising from z to z + height over the rectangle, peaking in
// a point (ridge 0) or along a ridge in u (ridge 1) or v (ridge 2).
void Roof(IsoCanvas* canvas, double u0, double v0, double u1, double v1, double z, double height, int ridge,
          const Shade& shade);
// An upright cylinder around (cu, cv) of radius r (tiles) from z0 to z1.
void Cylinder(IsoCanvas* canvas, double cu, double cv, double r, double z0, double z1, const Shade& shade);
// A cone of base radius r standing at z0, `height` pixels high.
void Cone(IsoCanvas* canvas, double cu, double cv, double r, double z0, double height, const Shade& shade);
// A dome of radius r (tiles) on z0, rising `height` pixels.
void Dome(IsoCanvas* canvas, double cu, double cv, double r, double z0, double height, const Shade& shade);
// An upright prism over a convex ground polygon (u, v pairs, any winding):
// the faces turned toward the viewer, then the top.
void Prism(IsoCanvas* canvas, const double (*ground)[2], int count, double z0, double z1, const Shade& shade);
// A flat disc (ellipse on the ground frame) of radius r at height z.
void Disc(IsoCanvas* canvas, double cu, double cv, double r, double z, uint8_t colour);

// The finished picture (clipped to its prism).
TilePicture FinishCanvas(IsoCanvas* canvas);
