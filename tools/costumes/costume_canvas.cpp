/*
 * Rasterises shapes into a byte grid of colour indexes, with 0 as transparent. Ellipse and Polygon
 * compute a light value per pixel, and Shade turns it into a ramp entry with a 4x4 ordered dither;
 * the flat variants and Stroke write a single index. Put clips every write, so shapes may run past
 * the edges. Outline works on everything drawn so far, and Cut copies a rectangle into a cel with
 * offsets relative to a chosen origin.
 */
#include "tools/costumes/costume_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Light 0..1 to a shade of the ramp, dithered between neighbours.
uint8_t Shade(const CostumeRamp& ramp, double light, int x, int y) {
    // Darker shades sit later in the ramp, so light 1 gives shade 0. With light 0.6 and four
    // shades, the level is 1.6; the fraction 0.6 (9.6 sixteenths) moves a pixel up to shade 2
    // wherever the Bayer value is 9 or less, which is ten cells of sixteen.
    const double level = std::clamp(1.0 - light, 0.0, 0.999) * ramp.count;
    int shade = int(level);
    const double fraction = level - shade;
    if (fraction * 16.0 > kBayer[y & 3][x & 3] + 0.5 && shade + 1 < ramp.count) ++shade;
    return ramp.shades[std::clamp(shade, 0, ramp.count - 1)];
}

bool Inside(const std::vector<double>& xy, double px, double py) {
    bool in = false;
    const size_t n = xy.size() / 2;
    // Even-odd test: each edge crossed by a ray running right from the point flips the result, and
    // j trails i so that the last vertex pairs with the first. The y comparison skips horizontal
    // edges, so the division never sees yj equal to yi.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

struct Bounds {
    double left, right, top, bottom;
};

Bounds BoundsOf(const std::vector<double>& xy) {
    // Bounds start inverted, so the first vertex sets all four sides.
    Bounds b = {1e9, -1e9, 1e9, -1e9};
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        b.left = std::min(b.left, xy[i]);
        b.right = std::max(b.right, xy[i]);
        b.top = std::min(b.top, xy[i + 1]);
        b.bottom = std::max(b.bottom, xy[i + 1]);
    }
    return b;
}

}  // namespace

// Every pixel whose centre lies inside takes the colour the function gives.
template <typename ColourAt>
void CostumeCanvas::FillPolygon(const std::vector<double>& xy, ColourAt colourAt) {
    const Bounds b = BoundsOf(xy);
    // Scans one past the truncated bounds, so pixels whose centre lies in the last partial row or
    // column are still tested.
    for (int y = int(b.top); y <= int(b.bottom) + 1; ++y)
        for (int x = int(b.left); x <= int(b.right) + 1; ++x)
            if (Inside(xy, x + 0.5, y + 0.5)) Put(x, y, colourAt(x, y));
}

uint8_t CostumeCanvas::At(int x, int y) const {
    // Reads outside the canvas give 0, so Outline treats the outside as transparent.
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[size_t(y) * size_t(width) + size_t(x)] : 0;
}

void CostumeCanvas::Put(int x, int y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * size_t(width) + size_t(x)] = colour;
}

void CostumeCanvas::Ellipse(double cx, double cy, double rx, double ry, const CostumeRamp& ramp) {
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            // The pixel's normal is taken on a hemisphere over the ellipse and dotted with a
            // direction that points up, left and toward the viewer. The 0.15 floor keeps even the
            // unlit side from reaching light 0.
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry, d = nx * nx + ny * ny;
            if (d > 1.0) continue;
            const double nz = std::sqrt(1.0 - d);
            const double light = 0.15 + 0.85 * std::max(0.0, -0.45 * nx - 0.55 * ny + 0.70 * nz);
            Put(x, y, Shade(ramp, light, x, y));
        }
}

void CostumeCanvas::FlatEllipse(double cx, double cy, double rx, double ry, uint8_t colour) {
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            if (nx * nx + ny * ny <= 1.0) Put(x, y, colour);
        }
}

void CostumeCanvas::Polygon(const std::vector<double>& xy, const CostumeRamp& ramp) {
    const Bounds b = BoundsOf(xy);
    FillPolygon(xy, [&](int x, int y) {
        // Shading follows the position in the bounding box: the top left is brightest, and light
        // falls by up to 0.55 going down and 0.35 going across. The max with 1 avoids dividing by
        // zero for a flat polygon.
        const double across = (x + 0.5 - b.left) / std::max(1.0, b.right - b.left);
        const double down = (y + 0.5 - b.top) / std::max(1.0, b.bottom - b.top);
        return Shade(ramp, 1.0 - 0.55 * down - 0.35 * across, x, y);
    });
}

void CostumeCanvas::FlatPolygon(const std::vector<double>& xy, uint8_t colour) {
    FillPolygon(xy, [colour](int, int) { return colour; });
}

void CostumeCanvas::Stroke(double x0, double y0, double x1, double y1, double w, uint8_t colour) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    // Two stamps per pixel of length, and two at one point for a zero-length stroke, so thick
    // lines have no gaps.
    const int steps = std::max(1, int(length * 2));
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        FlatEllipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, w / 2, w / 2, colour);
    }
}

void CostumeCanvas::Outline(uint8_t colour) {
    // Edge decisions read the unchanged pixels while the results go to a copy, so the test sees
    // the picture as it was before the pass.
    std::vector<uint8_t> out = pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (At(x, y) == 0) continue;
            // The bottom row counts as an edge only beside a transparent pixel, so shapes running
            // off the bottom of the sheet get no line there, while the other three borders do.
            const bool edge = x == 0 || y == 0 || x == width - 1 || At(x - 1, y) == 0 || At(x + 1, y) == 0 ||
                              At(x, y - 1) == 0 || (y + 1 < height && At(x, y + 1) == 0);
            if (edge) out[size_t(y) * size_t(width) + size_t(x)] = colour;
        }
    pixels = out;
}

CostumeCel CostumeCanvas::Cut(int x, int y, int w, int h, int originX, int originY) const {
    CostumeCel cel;
    cel.width = w;
    cel.height = h;
    // The offsets are the rectangle's corner minus the origin; an eye cut at (36, 38) with origin
    // (60, 125) gets -24 and -87.
    cel.xOffset = x - originX;
    cel.yOffset = y - originY;
    cel.pixels.resize(size_t(w) * size_t(h));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) cel.pixels[size_t(j) * size_t(w) + size_t(i)] = At(x + i, y + j);
    return cel;
}
