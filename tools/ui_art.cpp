/*
 * Primitives that paint palette indices into an IndexedImage and encode it as a BMP. UiStart sizes
 * and fills the picture and must run before the others, which all write through UiPut and so clip
 * anything outside the picture instead of overrunning the pixel vector. The bevel, panel, rule,
 * well and rivet helpers only overwrite pixels; UiEncodeBitmap builds the palette's colours and
 * hands the row-major, top-row-first pixels to BmpEncode.
 */
#include "tools/ui_art.h"

#include "tools/bmp_writer.h"
#include "tools/palette_plan.h"

void UiStart(IndexedImage* image, int width, int height, uint8_t colour) {
    image->width = width;
    image->height = height;
    image->pixels.assign(size_t(width) * size_t(height), colour);
}

void UiFramedPanel(IndexedImage* image, int width, int height, uint8_t face, const uint8_t* light,
                   const uint8_t* dark, int depth) {
    UiStart(image, width, height, face);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each pixel takes the frame of its nearer edge; ties go to the light side, so the
            // top-right and bottom-left corners are light. E.g. in a 10 x 6 panel (8, 4) has
            // fromLight 4 and fromDark 1 and gets dark[1]. light and dark need depth entries.
            const int fromLight = x < y ? x : y;
            const int right = width - 1 - x, bottom = height - 1 - y;
            const int fromDark = right < bottom ? right : bottom;
            if (fromDark < fromLight && fromDark < depth) UiPut(image, x, y, dark[fromDark]);
            else if (fromLight <= fromDark && fromLight < depth) UiPut(image, x, y, light[fromLight]);
        }
    }
}

void UiPut(IndexedImage* image, int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= image->width || y >= image->height) return;
    image->pixels[size_t(y) * size_t(image->width) + size_t(x)] = colour;
}

void UiBevelFace(IndexedImage* image, int left, int width, int height, bool pressed, uint8_t face,
                 uint8_t pressedFace, uint8_t lowLight) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t colour = pressed ? pressedFace : face;
            // The outer ring is tested first, then the top and left inner edge, so the two inner
            // corners where the edges meet take the top-left colour.
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1) colour = kUiOuterLine;
            else if (x == 1 || y == 1) colour = pressed ? kUiBronze[4] : kUiLightEdge;
            else if (x == width - 2 || y == height - 2) colour = pressed ? lowLight : kUiBronze[4];
            UiPut(image, left + x, y, colour);
        }
    }
}

namespace {

constexpr int kBronzeFrame = 5;
const uint8_t kBronzeLight[kBronzeFrame] = {kUiOuterLine, kUiLightEdge, kUiBronze[0], kUiBronze[2], kUiBronze[3]};
const uint8_t kBronzeDark[kBronzeFrame] = {kUiOuterLine, kUiBronze[5], kUiBronze[4], kUiBronze[3], kUiBronze[3]};
constexpr uint8_t kRivet = 232;
constexpr uint8_t kRivetShade = 236;

}  // namespace

void UiBronzeFrame(IndexedImage* image, int width, int height, uint8_t face) {
    UiFramedPanel(image, width, height, face, kBronzeLight, kBronzeDark, kBronzeFrame);
}

void UiTitleRule(IndexedImage* image, int y) {
    for (int x = kBronzeFrame; x < image->width - kBronzeFrame; ++x) {
        UiPut(image, x, y, kUiBronze[4]);
        UiPut(image, x, y + 1, kUiLightEdge);
    }
}

void UiWell(IndexedImage* image, int x, int y, int w, int h, uint8_t fill) {
    for (int j = -1; j <= h; ++j) {
        for (int i = -1; i <= w; ++i) {
            uint8_t c = fill;
            // Rim corners on the top row or left column stay shadow, since that test comes first.
            if (i == -1 || j == -1) c = kUiBronze[5];
            else if (i == w || j == h) c = kUiLightEdge;
            UiPut(image, x + i, y + j, c);
        }
    }
}

void UiRivet(IndexedImage* image, int x, int y) {
    UiPut(image, x, y, kRivet);
    UiPut(image, x + 1, y, kRivet);
    UiPut(image, x, y + 1, kRivet);
    UiPut(image, x + 1, y + 1, kRivetShade);
}

int UiEncodeBitmap(const IndexedImage& image, Bytes* out) {
    Rgb colours[kPaletteSize];
    BuildPaletteColours(colours);
    return BmpEncode(image.pixels.data(), image.width, image.height, colours, kPaletteSize, out);
}
