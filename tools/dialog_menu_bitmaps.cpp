#include "tools/dialog_menu_bitmaps.h"

#include "tools/bmp_writer.h"
#include "tools/palette_plan.h"

namespace {

// Colours of the window art (docs/palette.md).
const uint8_t kOuterLine = 17;
const uint8_t kLightEdge = 18;
const uint8_t kBronze[6] = {20, 21, 22, 23, 24, 25};   // light to dark

void Put(IndexedImage* image, int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= image->width || y >= image->height) return;
    image->pixels[size_t(y) * size_t(image->width) + size_t(x)] = colour;
}

void Start(IndexedImage* image, int width, int height, uint8_t colour) {
    image->width = width;
    image->height = height;
    image->pixels.assign(size_t(width) * size_t(height), colour);
}

// ---------------------------------------------------------------- the dialog button

// A bevelled face: raised (light top and left) or pressed (dark top and left).
void DrawButtonFrame(IndexedImage* image, int left, bool pressed) {
    const int w = kDialogButtonFrameWidth, h = kDialogButtonFrameHeight;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t colour = pressed ? kBronze[2] : kBronze[1];
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) colour = kOuterLine;
            else if (x == 1 || y == 1) colour = pressed ? kBronze[4] : kLightEdge;
            else if (x == w - 2 || y == h - 2) colour = pressed ? kBronze[0] : kBronze[4];
            Put(image, left + x, y, colour);
        }
    }
}

void DrawDialogButton(IndexedImage* image) {
    Start(image, 2 * kDialogButtonFrameWidth, kDialogButtonFrameHeight, kOuterLine);
    DrawButtonFrame(image, 0, false);
    DrawButtonFrame(image, kDialogButtonFrameWidth, true);
}

// ---------------------------------------------------------------- the panel

// The rim runs light on the top and left, dark on the bottom and right; the
// inside holds the title band, a bronze line under it and the background.
void DrawPanel(IndexedImage* image) {
    const int w = kMessageBoxFrameWidth, h = kMessageBoxFrameHeight, rim = kMessageBoxBorder;
    Start(image, w, h, kMessageBoxBackground);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int fromTopLeft = x < y ? x : y;
            const int fromRight = w - 1 - x, fromBottom = h - 1 - y;
            const int fromBottomRight = fromRight < fromBottom ? fromRight : fromBottom;
            uint8_t colour = kMessageBoxBackground;
            if (fromTopLeft == 0 || fromBottomRight == 0) colour = kOuterLine;
            else if (fromBottomRight < rim && fromBottomRight <= fromTopLeft) colour = kBronze[6 - fromBottomRight];
            else if (fromTopLeft < rim) colour = kBronze[fromTopLeft - 1];
            else if (y <= kMessageBoxTitleBandLast) colour = kMessageBoxTitleBand;
            else if (y == kMessageBoxTitleBandLast + 1) colour = kBronze[3];
            Put(image, x, y, colour);
        }
    }
}

// ---------------------------------------------------------------- the menu frame

// Colours of the frame from its outer edge inwards: light on the top and
// left, dark on the bottom and right; the innermost ring is one colour all
// round, so the corners where light and dark sides meet join both.
const uint8_t kMenuLightSide[kMenuFrameThickness] = {kOuterLine, 20, 22, 23};
const uint8_t kMenuDarkSide[kMenuFrameThickness] = {kOuterLine, 25, 24, 23};

enum MenuPiece {
    kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kLeft, kBackgroundTile
};

// The pixel of a piece from its distances to the frame's outer edges (a
// large distance where the piece does not touch that edge).
uint8_t MenuFramePixel(int fromLeft, int fromTop, int fromRight, int fromBottom) {
    const int light = fromLeft < fromTop ? fromLeft : fromTop;
    const int dark = fromRight < fromBottom ? fromRight : fromBottom;
    if (dark < light) return dark < kMenuFrameThickness ? kMenuDarkSide[dark] : kMenuBackground;
    return light < kMenuFrameThickness ? kMenuLightSide[light] : kMenuBackground;
}

void DrawMenuPiece(MenuPiece piece, IndexedImage* image) {
    const int t = kMenuFrameThickness, n = kMenuFrameTileLength, far = 1000;
    switch (piece) {
    case kTop:
    case kBottom: Start(image, n, t, kMenuBackground); break;
    case kLeft:
    case kRight: Start(image, t, n, kMenuBackground); break;
    case kBackgroundTile: Start(image, n, n, kMenuBackground); return;
    default: Start(image, t, t, kMenuBackground); break;
    }
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const int ix = t - 1 - x, iy = t - 1 - y;   // distances for pieces on the far sides
            int left = far, top = far, right = far, bottom = far;
            switch (piece) {
            case kTopLeft: left = x; top = y; break;
            case kTop: top = y; break;
            case kTopRight: right = ix; top = y; break;
            case kRight: right = ix; break;
            case kBottomRight: right = ix; bottom = iy; break;
            case kBottom: bottom = iy; break;
            case kBottomLeft: left = x; bottom = iy; break;
            case kLeft: left = x; break;
            default: break;
            }
            Put(image, x, y, MenuFramePixel(left, top, right, bottom));
        }
    }
}

}  // namespace

bool DrawDialogMenuBitmap(uint32_t id, IndexedImage* image) {
    if (id == kDialogButtonBitmap) {
        DrawDialogButton(image);
        return true;
    }
    if (id == kMessageBoxFrameBitmap) {
        DrawPanel(image);
        return true;
    }
    if (id >= kMenuFrameFirstBitmap && id <= kMenuFrameLastBitmap) {
        DrawMenuPiece(MenuPiece(id - kMenuFrameFirstBitmap), image);
        return true;
    }
    return false;
}

int GenerateDialogMenuBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawDialogMenuBitmap(id, &image)) return -1;
    Rgb colours[kPaletteSize];
    BuildPaletteColours(colours);
    return BmpEncode(image.pixels.data(), image.width, image.height, colours, kPaletteSize, out);
}
