// A small kit for the interface bitmaps (window buttons, scroll bars,
// dialogs, menus): an indexed picture, clipped pixel writes, the window-art
// colours of the palette plan, and the BMP resource of a picture.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/le_bytes.h"

struct IndexedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;   // palette indices, top row first
};

// Colours of the window art and the interface greys (docs/palette.md).
constexpr uint8_t kUiOuterLine = 17;
constexpr uint8_t kUiLightEdge = 18;
constexpr uint8_t kUiBronze[6] = {20, 21, 22, 23, 24, 25};   // light to dark
constexpr uint8_t kUiWhite = 31;

// Sizes the picture and fills it with one colour.
void UiStart(IndexedImage* image, int width, int height, uint8_t colour);
// Writes one pixel; points outside the picture are ignored.
void UiPut(IndexedImage* image, int x, int y, uint8_t colour);
// A bevelled bronze face of width x height at x = left: the outer line, a
// light edge top and left, a dark edge bottom and right; pressed swaps the
// edges. face and pressedFace are the fill colours, lowLight the dark edge of
// a pressed face.
void UiBevelFace(IndexedImage* image, int left, int width, int height, bool pressed, uint8_t face,
                 uint8_t pressedFace, uint8_t lowLight);
// A width x height panel filled with `face` whose frame runs `depth` pixels
// in from the edge: light[i] top and left, dark[i] bottom and right, at
// distance i from the outer edge.
void UiFramedPanel(IndexedImage* image, int width, int height, uint8_t face, const uint8_t* light,
                   const uint8_t* dark, int depth);
// The information windows' face: a width x height panel of `face` in the
// five-pixel bronze frame (light top and left, dark bottom and right).
void UiBronzeFrame(IndexedImage* image, int width, int height, uint8_t face);
// The rule under a window's title strip at row y: a dark line with a light
// one below it, inside the frame.
void UiTitleRule(IndexedImage* image, int y);
// A recessed well of `fill` at (x, y), w x h inside, with a one-pixel rim:
// shadow above and left, light below and right.
void UiWell(IndexedImage* image, int x, int y, int w, int h, uint8_t fill);
// A gold rivet of 2 x 2 pixels.
void UiRivet(IndexedImage* image, int x, int y);
// The picture as an 8-bit BMP resource in palette 33's colours; 0 or -1.
int UiEncodeBitmap(const IndexedImage& image, Bytes* out);
