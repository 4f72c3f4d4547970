#include "tools/ui/dialog_menu_bitmaps.h"

namespace {

// ---------------------------------------------------------------- the dialog button

// A bevelled face: raised (light top and left) or pressed (dark top and left).
void DrawButtonFrame(IndexedImage* image, int left, bool pressed) {
    UiBevelFace(image, left, kDialogButtonFrameWidth, kDialogButtonFrameHeight, pressed, kUiBronze[1],
                kUiBronze[2], kUiBronze[0]);
}

void DrawDialogButton(IndexedImage* image) {
    UiStart(image, 2 * kDialogButtonFrameWidth, kDialogButtonFrameHeight, kUiOuterLine);
    DrawButtonFrame(image, 0, false);
    DrawButtonFrame(image, kDialogButtonFrameWidth, true);
}

// ---------------------------------------------------------------- the panel

// The rim runs light on the top and left, dark on the bottom and right; the
// inside holds the title band, a bronze line under it and the background.
void DrawPanel(IndexedImage* image) {
    UiTitledPanel(image, kMessageBoxFrameWidth, kMessageBoxFrameHeight, kMessageBoxBorder, kMessageBoxBackground,
                  kMessageBoxTitleBand, kMessageBoxTitleBandLast);
}

// ---------------------------------------------------------------- the menu frame

// Colours of the frame from its outer edge inwards: light on the top and
// left, dark on the bottom and right; the innermost ring is one colour all
// round, so the corners where light and dark sides meet join both.
const uint8_t kMenuLightSide[kMenuFrameThickness] = {kUiOuterLine, 20, 22, 23};
const uint8_t kMenuDarkSide[kMenuFrameThickness] = {kUiOuterLine, 25, 24, 23};

enum MenuPiece {
    kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kLeft, kBackgroundTile
};

// The pixel of a piece from its distances to the frame's outer edges (a
// large distance where the piece does not touch that edge).
uint8_t MenuFramePixel(int fromLeft, int fromTop, int fromRight, int fromBottom) {
    return UiFramePixel(fromLeft, fromTop, fromRight, fromBottom, kMenuBackground, kMenuLightSide, kMenuDarkSide,
                        kMenuFrameThickness);
}

void DrawMenuPiece(MenuPiece piece, IndexedImage* image) {
    const int t = kMenuFrameThickness, n = kMenuFrameTileLength, far = 1000;
    switch (piece) {
    case kTop:
    case kBottom: UiStart(image, n, t, kMenuBackground); break;
    case kLeft:
    case kRight: UiStart(image, t, n, kMenuBackground); break;
    case kBackgroundTile: UiStart(image, n, n, kMenuBackground); return;
    default: UiStart(image, t, t, kMenuBackground); break;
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
            UiPut(image, x, y, MenuFramePixel(left, top, right, bottom));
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
    return UiEncodeBitmap(image, out);
}
