/*
 * Implements the drawing kit. UiStart sizes and fills a picture, and the other drawers write
 * through UiPut, which drops points outside the picture, so shapes may overhang its edges. Frames
 * are worked out per pixel from the distances to the four edges, taking the nearer of the light
 * top-left side and the dark bottom-right side. UiEncodeBitmap writes the indices as a BMP in the
 * palette plan's colours. A picture must be started, directly or by a panel drawer, before
 * anything is drawn, since its pixels are sized there.
 */
#include "tools/ui/ui_art.h"

#include "tools/formats/bmp_writer.h"
#include "tools/palette/palette_plan.h"

void UiStart(IndexedImage* image, int width, int height, uint8_t colour) {
    image->width = width;
    image->height = height;
    image->pixels.assign(size_t(width) * size_t(height), colour);
}

const uint8_t kUiPlateLight[kUiPlateFrame] = {kUiOuterLine, kUiLightEdge, kUiBronze[0], kUiBronze[2], kUiBronze[3]};
const uint8_t kUiPlateDark[kUiPlateFrame] = {kUiOuterLine, kUiBronze[5], kUiBronze[4], kUiBronze[3], kUiBronze[3]};

namespace {

constexpr uint8_t kRivet = 232;   // gold details
constexpr uint8_t kRivetShade = 236;

}  // namespace

uint8_t UiFramePixel(int fromLeft, int fromTop, int fromRight, int fromBottom, uint8_t inside, const uint8_t* light,
                     const uint8_t* dark, int depth) {
    // Ties go to the light side. In a 10 x 10 panel, the pixel (9, 0) has fromLight = 0 and
    // fromDark = 0 and takes light[0]; the pixel (9, 1) has fromLight = 1 and fromDark = 0 and
    // takes dark[0]. This is how each corner is split along its diagonal.
    const int fromLight = fromLeft < fromTop ? fromLeft : fromTop;
    const int fromDark = fromRight < fromBottom ? fromRight : fromBottom;
    if (fromDark < fromLight) return fromDark < depth ? dark[fromDark] : inside;
    return fromLight < depth ? light[fromLight] : inside;
}

void UiFramedPanel(IndexedImage* image, int width, int height, uint8_t face, const uint8_t* light,
                   const uint8_t* dark, int depth) {
    UiStart(image, width, height, face);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            UiPut(image, x, y, UiFramePixel(x, y, width - 1 - x, height - 1 - y, face, light, dark, depth));
        }
    }
}

void UiTitledPanel(IndexedImage* image, int width, int height, int rim, uint8_t background, uint8_t band,
                   int bandLast) {
    UiStart(image, width, height, background);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int fromTopLeft = x < y ? x : y;
            const int fromRight = width - 1 - x, fromBottom = height - 1 - y;
            const int fromBottomRight = fromRight < fromBottom ? fromRight : fromBottom;
            uint8_t colour = background;
            // Ring 0 is the outer line all round. The dark rim wins wherever it is no farther than
            // the light one: with rim 4, dark rings 1..3 are kUiBronze[5], [4], [3] and light
            // rings 1..3 are [0], [1], [2]. Inside the rim, rows up to bandLast take the band
            // colour, and the next row takes kUiBronze[3].
            if (fromTopLeft == 0 || fromBottomRight == 0) colour = kUiOuterLine;
            else if (fromBottomRight < rim && fromBottomRight <= fromTopLeft) colour = kUiBronze[6 - fromBottomRight];
            else if (fromTopLeft < rim) colour = kUiBronze[fromTopLeft - 1];
            else if (y <= bandLast) colour = band;
            else if (y == bandLast + 1) colour = kUiBronze[3];
            UiPut(image, x, y, colour);
        }
    }
}

void UiSunkenBox(IndexedImage* image, int x1, int y1, int x2, int y2, uint8_t fill) {
    for (int y = y1 - 1; y <= y2 + 1; ++y) {
        for (int x = x1 - 1; x <= x2 + 1; ++x) {
            uint8_t colour = fill;
            // The top and left tests come first, so the rim's bottom-left and top-right corner
            // pixels are dark.
            if (x == x1 - 1 || y == y1 - 1) colour = kUiBronze[5];
            else if (x == x2 + 1 || y == y2 + 1) colour = kUiLightEdge;
            UiPut(image, x, y, colour);
        }
    }
}

void UiTitleRule(IndexedImage* image, int y, int inset) {
    for (int x = inset; x < image->width - inset; ++x) {
        UiPut(image, x, y, kUiBronze[4]);
        UiPut(image, x, y + 1, kUiLightEdge);
    }
}

void UiSliderKnob(IndexedImage* image, const UiKnobShape& k) {
    // The picture starts in colour 0, and only the grip's rectangle is painted. Its first three
    // and last three columns, outline included, are tested against left + 3 and right - 3.
    UiStart(image, k.width, k.height, 0);
    const int left = k.gripX, right = k.gripX + k.gripWidth - 1, top = k.margin, bottom = k.height - 1 - k.margin;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const bool edge = x == left || x == right || y == top || y == bottom;
            UiPut(image, x, y, edge ? kUiOuterLine : (x < left + 3 ? k.light : x > right - 3 ? k.dark : k.mid));
        }
    }
    // The grooves cover columns left + 2 to right - 2 and are painted over the grip's shading.
    for (int y = k.grooveTop; y < k.height - k.grooveEnd; y += 3) UiFill(image, left + 2, y, k.gripWidth - 4, 1, k.groove);
}

void UiRivet(IndexedImage* image, int x, int y) {
    UiPut(image, x, y, kRivet);
    UiPut(image, x + 1, y, kRivet);
    UiPut(image, x, y + 1, kRivet);
    UiPut(image, x + 1, y + 1, kRivetShade);
}

void UiPut(IndexedImage* image, int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= image->width || y >= image->height) return;
    // The index is computed in size_t, after the bounds check.
    image->pixels[size_t(y) * size_t(image->width) + size_t(x)] = colour;
}

void UiFill(IndexedImage* image, int x, int y, int width, int height, uint8_t colour) {
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) UiPut(image, x + i, y + j, colour);
    }
}

void UiBevelFace(IndexedImage* image, int left, int width, int height, bool pressed, uint8_t face,
                 uint8_t pressedFace, uint8_t lowLight) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t colour = pressed ? pressedFace : face;
            // The outer line is tested first, then the light first row and column, then the dark
            // second-to-last ones, so the pixel (width - 2, 1) takes the light edge.
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1) colour = kUiOuterLine;
            else if (x == 1 || y == 1) colour = pressed ? kUiBronze[4] : kUiLightEdge;
            else if (x == width - 2 || y == height - 2) colour = pressed ? lowLight : kUiBronze[4];
            UiPut(image, left + x, y, colour);
        }
    }
}

int UiEncodeBitmap(const IndexedImage& image, Bytes* out) {
    Rgb colours[kPaletteSize];
    // The palette's colours are rebuilt on every call.
    BuildPaletteColours(colours);
    return BmpEncode(image.pixels.data(), image.width, image.height, colours, kPaletteSize, out);
}
