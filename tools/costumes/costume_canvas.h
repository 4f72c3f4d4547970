// A small indexed canvas for drawing costume cels: shaded ellipses,
// polygons and strokes in costume colour indexes, an outline pass, and the
// cut of a rectangle into a cel.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/costumes/costume_writer.h"

// Colour indexes from light to dark; shading picks among them with an
// ordered dither, lit from the upper left.
struct CostumeRamp {
    uint8_t shades[4];
    int count;
};

struct CostumeCanvas {
    int width, height;
    std::vector<uint8_t> pixels;

    CostumeCanvas(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}
    uint8_t At(int x, int y) const;
    void Put(int x, int y, uint8_t colour);
    void Ellipse(double cx, double cy, double rx, double ry, const CostumeRamp& ramp);
    void FlatEllipse(double cx, double cy, double rx, double ry, uint8_t colour);
    // A polygon filled with a shade chosen by height (top light).
    void Polygon(const std::vector<double>& xy, const CostumeRamp& ramp);
    void FlatPolygon(const std::vector<double>& xy, uint8_t colour);
    void Stroke(double x0, double y0, double x1, double y1, double width, uint8_t colour);
    // Every drawn pixel next to a transparent one (or the edge) takes the colour.
    void Outline(uint8_t colour);
    // The rectangle as a cel whose offset places the canvas's origin
    // (originX, originY) at the drawing origin.
    CostumeCel Cut(int x, int y, int w, int h, int originX, int originY) const;

private:
    template <typename ColourAt>
    void FillPolygon(const std::vector<double>& xy, ColourAt colourAt);
};
