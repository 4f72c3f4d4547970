/*
 * Draws the window manager's button bitmaps and encodes them as BMP resources, using its own
 * clipped pixel writer and colour constants. DrawWindowButtons maps the id to a frame size and a
 * symbol for the raised and the pressed frame, fills a picture twice the frame width with the
 * outer line colour, and calls DrawFrame for the left and then the right frame.
 * GenerateWindowButtons encodes the result with the colours from BuildPaletteColours.
 */
#include "tools/wm_bitmaps.h"

#include "tools/bmp_writer.h"
#include "tools/palette_plan.h"

namespace {

// Colours of the window art (docs/palette.md).
const uint8_t kOuterLine = 17;
const uint8_t kLightEdge = 18;
const uint8_t kBronzeLight = 21;
const uint8_t kBronzeMid = 22;
const uint8_t kBronzeDark = 24;
const uint8_t kWhite = 31;

enum Symbol { kTriangleUp, kTriangleDown, kCross, kBar };

void Put(IndexedImage* image, int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= image->width || y >= image->height) return;
    image->pixels[size_t(y) * size_t(image->width) + size_t(x)] = colour;
}

// A bevelled face: raised (light top and left) or pressed (dark top and
// left, the symbol one pixel lower and to the right).
void DrawFrame(IndexedImage* image, int left, int width, int height, bool pressed, Symbol symbol) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The pressed face is darker throughout: fill and top-left edge become kBronzeDark and
            // the bottom-right edge kBronzeLight.
            uint8_t colour = pressed ? kBronzeDark : kBronzeMid;
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1) colour = kOuterLine;
            else if (x == 1 || y == 1) colour = pressed ? kBronzeDark : kLightEdge;
            else if (x == width - 2 || y == height - 2) colour = pressed ? kBronzeLight : kBronzeDark;
            Put(image, left + x, y, colour);
        }
    }
    const int shift = pressed ? 1 : 0;
    // Symbol centre; e.g. a pressed 16 x 14 frame at left = 16 gives cx = 24 and cy = 7.
    const int cx = left + width / 2 - 1 + shift, cy = height / 2 - 1 + shift;
    switch (symbol) {
    case kTriangleUp:
    case kTriangleDown:
        for (int row = 0; row < 4; ++row) {
            int y = symbol == kTriangleUp ? cy - 1 + row : cy + 2 - row;
            for (int x = cx - row; x <= cx + 1 + row; ++x) Put(image, x, y, kWhite);
        }
        break;
    case kCross:
        for (int i = -3; i <= 3; ++i) {
            Put(image, cx + i, cy + i, kWhite);
            Put(image, cx + i + 1, cy + i, kWhite);
            Put(image, cx - i, cy + i, kWhite);
            Put(image, cx - i + 1, cy + i, kWhite);
        }
        break;
    case kBar:
        // Eight pixels wide and two rows deep below the centre: on a raised 16 x 14 frame (cx = 7,
        // cy = 6) it covers x 4 to 11 on rows 9 and 10, above the dark edge at row 12.
        for (int x = cx - 3; x <= cx + 4; ++x) {
            Put(image, x, cy + 3, kWhite);
            Put(image, x, cy + 4, kWhite);
        }
        break;
    }
}

}  // namespace

bool DrawWindowButtons(uint32_t id, IndexedImage* image) {
    int frameWidth = kTitleButtonFrameWidth, frameHeight = kTitleButtonFrameHeight;
    Symbol normal = kCross, pressed = kCross;
    switch (id) {
    case kCollapseButtonBitmap:
        // Expanded, the button offers to collapse; pressed (collapsed), to open.
        frameWidth = kCollapseFrameWidth;
        frameHeight = kCollapseFrameHeight;
        normal = kTriangleUp;
        pressed = kTriangleDown;
        break;
    case kCloseButtonBitmap: break;
    case kMinimiseButtonBitmap: normal = pressed = kBar; break;
    default: return false;
    }
    image->width = 2 * frameWidth;
    image->height = frameHeight;
    image->pixels.assign(size_t(image->width) * size_t(image->height), kOuterLine);
    DrawFrame(image, 0, frameWidth, frameHeight, false, normal);
    DrawFrame(image, frameWidth, frameWidth, frameHeight, true, pressed);
    return true;
}

int GenerateWindowButtons(uint32_t id, Bytes* out) {
    IndexedImage image;
    // An unknown id yields -1 without encoding; otherwise the encoder's result is passed on.
    if (!DrawWindowButtons(id, &image)) return -1;
    Rgb colours[kPaletteSize];
    BuildPaletteColours(colours);
    return BmpEncode(image.pixels.data(), image.width, image.height, colours, kPaletteSize, out);
}
