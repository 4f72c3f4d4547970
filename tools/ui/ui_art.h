// A small kit for the interface bitmaps (window buttons, scroll bars,
// dialogs, menus): an indexed picture, clipped pixel writes, the window-art
// colours of the palette plan, and the BMP resource of a picture.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/formats/le_bytes.h"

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
// Fills a width x height block from (x, y); points outside are ignored.
void UiFill(IndexedImage* image, int x, int y, int width, int height, uint8_t colour);
// A bevelled bronze face of width x height at x = left: the outer line, a
// light edge top and left, a dark edge bottom and right; pressed swaps the
// edges. face and pressedFace are the fill colours, lowLight the dark edge of
// a pressed face.
void UiBevelFace(IndexedImage* image, int left, int width, int height, bool pressed, uint8_t face,
                 uint8_t pressedFace, uint8_t lowLight);
// A two-frame button of w x h each, raised and pressed bronze faces;
// draw(x, y, pressed) adds the picture at the frame's offset (one pixel
// down and right on the pressed frame).
template <typename Draw>
void UiTwoFrames(IndexedImage* image, int w, int h, Draw draw) {
    UiStart(image, 2 * w, h, kUiOuterLine);
    for (int frame = 0; frame < 2; ++frame) {
        const bool pressed = frame == 1;
        UiBevelFace(image, frame * w, w, h, pressed, kUiBronze[2], kUiBronze[4], kUiBronze[1]);
        draw(frame * w + (pressed ? 1 : 0), pressed ? 1 : 0, pressed);
    }
}
// The plates' frame from the outer edge in: light on the top and left, dark
// on the bottom and right; the innermost ring is one colour all round, so
// corners where a light and a dark side meet join.
constexpr int kUiPlateFrame = 5;
extern const uint8_t kUiPlateLight[kUiPlateFrame];
extern const uint8_t kUiPlateDark[kUiPlateFrame];

// A frame's pixel from its distances to the outer edges (a large distance
// where the piece does not touch that edge): light[i] top and left, dark[i]
// bottom and right at distance i, `inside` from `depth` in.
uint8_t UiFramePixel(int fromLeft, int fromTop, int fromRight, int fromBottom, uint8_t inside, const uint8_t* light,
                     const uint8_t* dark, int depth);
// A width x height panel filled with `face` whose frame runs `depth` pixels
// in from the edge (UiFramePixel's colours).
void UiFramedPanel(IndexedImage* image, int width, int height, uint8_t face, const uint8_t* light,
                   const uint8_t* dark, int depth);
// A width x height panel of `background` in a `rim`-pixel bronze rim (the
// outer line, then light top and left, dark bottom and right), with a title
// band of rows up to `bandLast` and a bronze line under it.
void UiTitledPanel(IndexedImage* image, int width, int height, int rim, uint8_t background, uint8_t band,
                   int bandLast);
// A sunken box filling x1..x2 by y1..y2 with `fill`, its rim one pixel
// outside: dark above and left, light below and right.
void UiSunkenBox(IndexedImage* image, int x1, int y1, int x2, int y2, uint8_t fill);
// The rule under a title strip across the picture, `inset` pixels from each
// side: a dark row at y and a light one below it.
void UiTitleRule(IndexedImage* image, int y, int inset);
// A slider's knob on a width x height picture of colour 0: a grip of
// gripWidth columns from gripX and rows from `margin` to `margin` above the
// bottom, outlined, its first three columns light, its last three dark, the
// rest mid; grooves of `groove` every third row from grooveTop while above
// height - grooveEnd, two columns in from each side of the grip.
struct UiKnobShape {
    int width, height, gripX, gripWidth, margin, grooveTop, grooveEnd;
    uint8_t light, mid, dark, groove;
};
void UiSliderKnob(IndexedImage* image, const UiKnobShape& knob);
// A gold rivet: two by two pixels from (x, y), shaded at the bottom right.
void UiRivet(IndexedImage* image, int x, int y);
// The picture as an 8-bit BMP resource in palette 33's colours; 0 or -1.
int UiEncodeBitmap(const IndexedImage& image, Bytes* out);
