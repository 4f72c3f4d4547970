/*
 * Draws isometric tile pictures. A canvas maps ground positions (u and v in tiles, z in pixels
 * straight up) to pixels, and every shape below is drawn through Plot, which drops pixels that
 * fall off the picture. A caller makes a canvas with MakeCanvas, draws shapes in order (later
 * fills overwrite earlier ones, so drawing order decides what shows), then calls FinishCanvas.
 * FinishCanvas blanks every pixel below the footprint diamond's lowest row in each column. A Shade
 * supplies the top, left, right and edge colours of solid shapes, and a Ramp supplies eight
 * palette indices.
 */
#include "tools/tiles/tile_iso_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// One step of u moves a point 16 right and 8 down, and one step of v moves it 16 left and 8 down,
// so one tile's ground is a diamond 32 pixels wide and 16 tall.
constexpr double kHalfWidth = 16.0;  // screen pixels across per tile step
constexpr double kHalfHeight = 8.0;  // screen pixels down per tile step
// A ground circle of radius r (tiles) is an ellipse of these radii per tile.
constexpr double kCircleRx = 22.627417;  // 16 sqrt 2
constexpr double kCircleRy = 11.313708;  // 8 sqrt 2

// Eight indices from first in steps of step, e.g. (32, 2) gives 32, 34, ..., 46.
Ramp RampFrom(int first, int step) {
    Ramp ramp;
    for (int i = 0; i < 8; ++i) ramp.c[i] = uint8_t(first + i * step);
    return ramp;
}

// The colour of a round side at horizontal position dx (-1 left .. 1 right).
uint8_t RoundSide(const Shade& shade, double dx) {
    // The bands are uneven: left takes dx below -0.2 (40% of the width), right the next 45%, and
    // edge only the last 15% at the right rim.
    if (dx < -0.2) return shade.left;
    if (dx < 0.7) return shade.right;
    return shade.edge;
}

}  // namespace

// Each listed kind gets eight consecutive palette indices from its own base, e.g. kLust gives
// 48..55; any other value gets the grey ramp.
Ramp KindRamp(int kind) {
    switch (kind) {
    case kEnvy: return RampFrom(88, 1);
    case kAvarice: return RampFrom(72, 1);
    case kGluttony: return RampFrom(80, 1);
    case kSloth: return RampFrom(96, 1);
    case kLust: return RampFrom(48, 1);
    case kWrath: return RampFrom(64, 1);
    case kPride: return RampFrom(120, 1);
    default: return GreyRamp();
    }
}

Ramp GreyRamp() {
    return RampFrom(32, 2);
}

// Level is clamped to 0..3 for kHellGround and kHellAsh and to 0..4 for the rest, so level 9 on a
// column whose top is 4 gives base + 40 and level -2 gives the base. Column indexes kBase directly
// and must be 0..9.
uint8_t Terrain(TerrainColumn column, int level) {
    static const uint8_t kBase[10] = {132, 133, 134, 135, 136, 137, 128, 129, 130, 131};
    const int top = (column == kHellGround || column == kHellAsh) ? 3 : 4;
    level = std::clamp(level, 0, top);
    return uint8_t(kBase[column] + 10 * level);
}

// Membership test only, e.g. 200 and 228 are true and 220 is false.
bool IsCyclingColour(int c) {
    return (c >= 176 && c <= 218) || (c >= 227 && c <= 230);
}

// Top uses the level's colour, left uses one level lower and right two lower, all clamped by
// Terrain. At level 0 all three are the base, and at level 1 left and right are both the base.
// Edge is three levels lower, or the DarkOf of level 1 below level 3.
Shade TerrainShade(TerrainColumn column, int level) {
    return {Terrain(column, level), Terrain(column, level - 1), Terrain(column, level - 2),
            level >= 3 ? Terrain(column, level - 3) : DarkOf(Terrain(column, 1))};
}

// groundTop is taken from the picture's own height, so the footprint diamond, kTileHeight·side
// rows tall, ends at the bottom row and the rows above hold whatever stands on it.
IsoCanvas MakeCanvas(int side, int height) {
    IsoCanvas canvas;
    canvas.side = side;
    canvas.picture = MakeTilePicture(side, height);
    canvas.groundTop = canvas.picture.height - kTileHeight * side;
    return canvas;
}

// The u = v line is the picture's centre column, and z lifts straight up one pixel per unit. With
// side 1 and groundTop 0, (0,0,0) maps to the top corner (16,0) and (1,1,0) maps to (16,16).
Pt Project(const IsoCanvas& canvas, double u, double v, double z) {
    return {kHalfWidth * canvas.side + kHalfWidth * (u - v), canvas.groundTop + kHalfHeight * (u + v) - z};
}

// Inverts Project at z = 0 for the pixel's centre, using a = u + v and b = u - v. With side 1 and
// groundTop 0, pixel (15,7) gives a = 0.9375 and b = -0.03125, so u ≈ 0.453 and v ≈ 0.484.
void GroundAt(const IsoCanvas& canvas, int x, int y, double* u, double* v) {
    const double a = (y + 0.5 - canvas.groundTop) / kHalfHeight;
    const double b = (x + 0.5 - kHalfWidth * canvas.side) / kHalfWidth;
    *u = (a + b) / 2;
    *v = (a - b) / 2;
}

// Shapes may overhang the picture and rely on this bounds check to discard the outside pixels.
void Plot(IsoCanvas* canvas, int x, int y, uint8_t colour) {
    TilePicture& p = canvas->picture;
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
    p.pixels[size_t(y) * size_t(p.width) + size_t(x)] = colour;
}

uint8_t PixelAt(const IsoCanvas& canvas, int x, int y) {
    const TilePicture& p = canvas.picture;
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0;
    return p.At(x, y);
}

// Row r from the diamond's top has half-width 2·min(r, rows - r). It is zero at the top row and
// widest in the middle, e.g. r = 3 spans 12 pixels around the centre column.
bool InFootprint(const IsoCanvas& canvas, int x, int y) {
    const int n = canvas.side;
    const int r = y - int(canvas.groundTop);
    if (r < 0 || r >= kTileHeight * n) return false;
    const int half = 2 * std::min(r, kTileHeight * n - r);
    return x >= kTileHalfWidth * n - half && x < kTileHalfWidth * n + half;
}

// Pixels above the diamond stay, so tall shapes keep their upper parts. A column that never meets
// the diamond keeps lowest at -1 and is cleared entirely.
void ClipToFootprintPrism(IsoCanvas* canvas) {
    TilePicture& p = canvas->picture;
    for (int x = 0; x < p.width; ++x) {
        int lowest = -1;
        for (int y = p.height - 1; y >= 0 && lowest < 0; --y) {
            if (InFootprint(*canvas, x, y)) lowest = y;
        }
        for (int y = lowest + 1; y < p.height; ++y) p.pixels[size_t(y) * size_t(p.width) + size_t(x)] = 0;
    }
}

// Even-odd scanline fill sampled at each row's centre, so overlapping or self-crossing outlines
// leave holes. Rows are clamped to the picture, and columns are left to Plot.
void FillPolygon(IsoCanvas* canvas, const Pt* points, int count, uint8_t colour) {
    if (count < 3) return;
    double top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    const int firstRow = std::max(0, int(std::floor(top)));
    const int lastRow = std::min(canvas->picture.height - 1, int(std::ceil(bottom)));
    std::vector<double> crossings;
    for (int y = firstRow; y <= lastRow; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const Pt& a = points[i];
            const Pt& b = points[(i + 1) % count];
            // The half-open test counts a vertex lying on yc once, never twice, and skips
            // horizontal edges, which also keeps b.y - a.y from being zero.
            if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y)) {
                crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // A pixel is filled when its centre lies in [left, right). Crossings 3.2 and 7.6 give
            // from 3 and to 8, i.e. pixels 3..7.
            const int from = int(std::ceil(crossings[i] - 0.5));
            const int to = int(std::ceil(crossings[i + 1] - 0.5));
            for (int x = from; x < to; ++x) Plot(canvas, x, y, colour);
        }
    }
}

void FillRect(IsoCanvas* canvas, int x, int y, int width, int height, uint8_t colour) {
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) Plot(canvas, x + i, y + j, colour);
    }
}

// Pixel centres inside the ellipse are filled, and a zero or negative radius draws nothing.
void FillEllipse(IsoCanvas* canvas, double cx, double cy, double rx, double ry, uint8_t colour) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y) {
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Plot(canvas, x, y, colour);
        }
    }
}

void DrawLine(IsoCanvas* canvas, int x0, int y0, int x1, int y1, uint8_t colour) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Integer Bresenham for every direction, plotting both endpoints.
    int error = dx + dy;
    for (;;) {
        Plot(canvas, x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// A screen-space circle shaded as a sphere lit from the upper left. The centre (light 0) gets
// left. A pixel at dx = dy = -0.6 has light 0.78 and gets top. Light below -0.05 gets right and
// below -0.45 gets edge.
void FillBall(IsoCanvas* canvas, double cx, double cy, double r, const Shade& shade) {
    if (r <= 0) return;
    for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y) {
        for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x) {
            const double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
            if (dx * dx + dy * dy > 1.0) continue;
            const double light = -0.6 * dx - 0.7 * dy;
            uint8_t c = shade.left;
            if (light > 0.35)
                c = shade.top;
            else if (light < -0.45)
                c = shade.edge;
            else if (light < -0.05)
                c = shade.right;
            Plot(canvas, x, y, c);
        }
    }
}

// Only the three faces seen from the viewer are drawn: the v = v1 face in left, the u = u1 face in
// right, and the top last so it overlays them. With z1 ≤ z0 only the top is drawn, as a flat
// patch.
void Box(IsoCanvas* canvas, double u0, double v0, double u1, double v1, double z0, double z1, const Shade& shade) {
    const Pt left[4] = {Project(*canvas, u0, v1, z0), Project(*canvas, u1, v1, z0), Project(*canvas, u1, v1, z1),
                        Project(*canvas, u0, v1, z1)};
    const Pt right[4] = {Project(*canvas, u1, v1, z0), Project(*canvas, u1, v0, z0), Project(*canvas, u1, v0, z1),
                         Project(*canvas, u1, v1, z1)};
    const Pt top[4] = {Project(*canvas, u0, v0, z1), Project(*canvas, u1, v0, z1), Project(*canvas, u1, v1, z1),
                       Project(*canvas, u0, v1, z1)};
    if (z1 > z0) {
        FillPolygon(canvas, left, 4, shade.left);
        FillPolygon(canvas, right, 4, shade.right);
    }
    FillPolygon(canvas, top, 4, shade.top);
}

void LeftPanel(IsoCanvas* canvas, double v, double u0, double u1, double z0, double z1, uint8_t colour) {
    const Pt quad[4] = {Project(*canvas, u0, v, z0), Project(*canvas, u1, v, z0), Project(*canvas, u1, v, z1),
                        Project(*canvas, u0, v, z1)};
    FillPolygon(canvas, quad, 4, colour);
}

void RightPanel(IsoCanvas* canvas, double u, double v0, double v1, double z0, double z1, uint8_t colour) {
    const Pt quad[4] = {Project(*canvas, u, v0, z0), Project(*canvas, u, v1, z0), Project(*canvas, u, v1, z1),
                        Project(*canvas, u, v0, z1)};
    FillPolygon(canvas, quad, 4, colour);
}

// Window rows are 4 pixels tall, start 4 above z0, and repeat every 8 while a window's top stays
// at least 2 below z1; z0 = 0 and z1 = 20 give rows at 4 and 12. Each face gets floor(length /
// spacing) windows, at least 1, centred in equal cells and 0.45·spacing wide.
void BoxWindows(IsoCanvas* canvas, double u0, double v0, double u1, double v1, double z0, double z1, double spacing,
                uint8_t colour) {
    const double width = spacing * 0.45;
    for (double z = z0 + 4; z + 4 <= z1 - 2; z += 8) {
        const int across = std::max(1, int((u1 - u0) / spacing));
        const double stepU = (u1 - u0) / across;
        for (int i = 0; i < across; ++i) {
            const double c = u0 + stepU * (i + 0.5);
            LeftPanel(canvas, v1, c - width / 2, c + width / 2, z, z + 4, colour);
        }
        const int deep = std::max(1, int((v1 - v0) / spacing));
        const double stepV = (v1 - v0) / deep;
        for (int i = 0; i < deep; ++i) {
            const double c = v0 + stepV * (i + 0.5);
            RightPanel(canvas, u1, c - width / 2, c + width / 2, z, z + 4, colour);
        }
    }
}

// Ridge 1 runs along u at mid v, and ridge 2 runs along v at mid u. Each draws the back slope in
// top, then the front slope and the one gable end facing the viewer over it. Any other value draws
// a four-sided pyramid with its apex above the centre.
void Roof(IsoCanvas* canvas, double u0, double v0, double u1, double v1, double z, double height, int ridge,
          const Shade& shade) {
    const double um = (u0 + u1) / 2, vm = (v0 + v1) / 2, zt = z + height;
    const Pt a = Project(*canvas, u0, v0, z), b = Project(*canvas, u1, v0, z);
    const Pt c = Project(*canvas, u1, v1, z), d = Project(*canvas, u0, v1, z);
    if (ridge == 1) {  // ridge along u
        const Pt r0 = Project(*canvas, u0, vm, zt), r1 = Project(*canvas, u1, vm, zt);
        const Pt back[4] = {a, b, r1, r0}, front[4] = {d, c, r1, r0}, end[3] = {b, c, r1};
        FillPolygon(canvas, back, 4, shade.top);
        FillPolygon(canvas, front, 4, shade.left);
        FillPolygon(canvas, end, 3, shade.right);
    } else if (ridge == 2) {  // ridge along v
        const Pt r0 = Project(*canvas, um, v0, zt), r1 = Project(*canvas, um, v1, zt);
        const Pt back[4] = {a, d, r1, r0}, front[4] = {b, c, r1, r0}, end[3] = {d, c, r1};
        FillPolygon(canvas, back, 4, shade.top);
        FillPolygon(canvas, front, 4, shade.right);
        FillPolygon(canvas, end, 3, shade.left);
    } else {
        const Pt apex = Project(*canvas, um, vm, zt);
        const Pt backLeft[3] = {a, d, apex}, backRight[3] = {a, b, apex};
        const Pt frontLeft[3] = {d, c, apex}, frontRight[3] = {b, c, apex};
        FillPolygon(canvas, backLeft, 3, shade.top);
        FillPolygon(canvas, backRight, 3, shade.top);
        FillPolygon(canvas, frontLeft, 3, shade.left);
        FillPolygon(canvas, frontRight, 3, shade.right);
    }
}

// Screen-space drawing. The top ellipse is raised z1 - z0 pixels above the base, and pixels
// between its lower arc and the base ellipse's lower arc form the side, coloured by RoundSide.
void Cylinder(IsoCanvas* canvas, double cu, double cv, double r, double z0, double z1, const Shade& shade) {
    const Pt base = Project(*canvas, cu, cv, z0);
    const double rx = kCircleRx * r, ry = kCircleRy * r, topY = base.y - (z1 - z0);
    for (int y = int(std::floor(topY - ry)); y <= int(std::ceil(base.y + ry)); ++y) {
        for (int x = int(std::floor(base.x - rx)); x <= int(std::ceil(base.x + rx)); ++x) {
            const double dx = (x + 0.5 - base.x) / rx;
            if (dx < -1 || dx > 1) continue;
            const double e = ry * std::sqrt(1 - dx * dx), yc = y + 0.5;
            if (yc >= topY - e && yc <= topY + e)
                Plot(canvas, x, y, shade.top);
            else if (yc > topY + e && yc <= base.y + e)
                Plot(canvas, x, y, RoundSide(shade, dx));
        }
    }
}

// Fills the base ellipse's lower half plus the triangle from the apex to its side extremes, where
// apexY + height·|dx| reaches base.y at dx = ±1. The cone has no top colour.
void Cone(IsoCanvas* canvas, double cu, double cv, double r, double z0, double height, const Shade& shade) {
    const Pt base = Project(*canvas, cu, cv, z0);
    const double rx = kCircleRx * r, ry = kCircleRy * r, apexY = base.y - height;
    for (int y = int(std::floor(apexY)); y <= int(std::ceil(base.y + ry)); ++y) {
        for (int x = int(std::floor(base.x - rx)); x <= int(std::ceil(base.x + rx)); ++x) {
            const double dx = (x + 0.5 - base.x) / rx, yc = y + 0.5;
            if (dx < -1 || dx > 1) continue;
            if (yc > base.y + ry * std::sqrt(1 - dx * dx)) continue;
            if (yc < apexY + height * std::fabs(dx)) continue;
            Plot(canvas, x, y, RoundSide(shade, dx));
        }
    }
}

// Stacks ellipse slices from base to crown, with at least 4 layers and otherwise one per pixel of
// height. Each slice's radius follows r·√(1 - t²), and higher slices overwrite lower ones. Slices
// under half a pixel wide, such as the crown at t = 1, are skipped.
void Dome(IsoCanvas* canvas, double cu, double cv, double r, double z0, double height, const Shade& shade) {
    const int layers = std::max(4, int(height));
    for (int k = 0; k <= layers; ++k) {
        const double t = double(k) / layers;
        const double rk = r * std::sqrt(std::max(0.0, 1 - t * t));
        const Pt centre = Project(*canvas, cu, cv, z0 + height * t);
        const double rx = kCircleRx * rk, ry = kCircleRy * rk;
        if (rx < 0.5) continue;
        for (int y = int(std::floor(centre.y - ry)); y <= int(std::ceil(centre.y + ry)); ++y) {
            for (int x = int(std::floor(centre.x - rx)); x <= int(std::ceil(centre.x + rx)); ++x) {
                const double dx = (x + 0.5 - centre.x) / rx, dy = (y + 0.5 - centre.y) / ry;
                if (dx * dx + dy * dy > 1.0) continue;
                // Lit from the upper left: the crown and the left flank are light.
                const double light = t * 1.2 - 0.55 * dx - 0.25 * dy;
                // The base centre (t = 0, light 0) gets right, and the centre at t = 0.9 (light
                // 1.08) gets top.
                uint8_t c = shade.right;
                if (light > 0.75)
                    c = shade.top;
                else if (light > 0.2)
                    c = shade.left;
                else if (light < -0.45)
                    c = shade.edge;
                Plot(canvas, x, y, c);
            }
        }
    }
}

// A vertical prism over a ground polygon of 3..16 corners, the limit set by the top buffer. The
// signed area fixes the winding so the edge normals point outward for either corner order. For the
// square (0,0),(1,0),(1,1),(0,1), the edge at u = 1 has normal (1,0) and is drawn right, the edge
// at v = 1 has normal (0,1) and is drawn left, and the other two are skipped.
void Prism(IsoCanvas* canvas, const double (*ground)[2], int count, double z0, double z1, const Shade& shade) {
    if (count < 3 || count > 16) return;
    double area = 0;
    for (int i = 0; i < count; ++i) {
        const double* a = ground[i];
        const double* b = ground[(i + 1) % count];
        area += a[0] * b[1] - b[0] * a[1];
    }
    const double winding = area > 0 ? 1 : -1;
    for (int i = 0; i < count; ++i) {
        const double* a = ground[i];
        const double* b = ground[(i + 1) % count];
        // Outward normal of edge a -> b; the viewer looks toward -u and -v.
        const double nu = winding * (b[1] - a[1]), nv = -winding * (b[0] - a[0]);
        if (nu + nv <= 1e-9) continue;
        const Pt face[4] = {Project(*canvas, a[0], a[1], z0), Project(*canvas, b[0], b[1], z0),
                            Project(*canvas, b[0], b[1], z1), Project(*canvas, a[0], a[1], z1)};
        FillPolygon(canvas, face, 4, nv >= nu ? shade.left : shade.right);
    }
    Pt top[16];
    for (int i = 0; i < count; ++i) top[i] = Project(*canvas, ground[i][0], ground[i][1], z1);
    FillPolygon(canvas, top, count, shade.top);
}

// A flat ground circle at height z, using the same ellipse radii as Cylinder and Cone.
void Disc(IsoCanvas* canvas, double cu, double cv, double r, double z, uint8_t colour) {
    const Pt centre = Project(*canvas, cu, cv, z);
    FillEllipse(canvas, centre.x, centre.y, kCircleRx * r, kCircleRy * r, colour);
}

// Clips the canvas's own picture, so the canvas stays clipped, then returns the picture.
TilePicture FinishCanvas(IsoCanvas* canvas) {
    ClipToFootprintPrism(canvas);
    return canvas->picture;
}
