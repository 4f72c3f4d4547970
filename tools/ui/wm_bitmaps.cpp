/*
 * Draws the window manager's button bitmaps as two frames side by side and encodes them as a BMP.
 * DrawWindowButtons picks frame size and symbols from the id, then calls DrawFrame raised at x = 0
 * and pressed at x = frameWidth; DrawFrame paints the bevel through UiBevelFace, then the white
 * symbol over it.
 */
#include "tools/ui/wm_bitmaps.h"

namespace {

enum Symbol { kTriangleUp, kTriangleDown, kCross, kBar };

// A bevelled face: raised (light top and left) or pressed (dark top and
// left, the symbol one pixel lower and to the right).
void DrawFrame(IndexedImage* image, int left, int width, int height, bool pressed, Symbol symbol) {
    UiBevelFace(image, left, width, height, pressed, kUiBronze[2], kUiBronze[4], kUiBronze[1]);
    const int shift = pressed ? 1 : 0;
    // Symbol centre, one pixel up and left of the middle; e.g. a raised 14 x 14 frame gives cx =
    // cy = 6, so the up triangle spans rows 5 to 8, two pixels wide at the top and eight at the
    // bottom.
    const int cx = left + width / 2 - 1 + shift, cy = height / 2 - 1 + shift;
    switch (symbol) {
    case kTriangleUp:
    case kTriangleDown:
        for (int row = 0; row < 4; ++row) {
            int y = symbol == kTriangleUp ? cy - 1 + row : cy + 2 - row;
            for (int x = cx - row; x <= cx + 1 + row; ++x) UiPut(image, x, y, kUiWhite);
        }
        break;
    case kCross:
        for (int i = -3; i <= 3; ++i) {
            UiPut(image, cx + i, cy + i, kUiWhite);
            // Each diagonal is two pixels wide and seven rows tall, from cy - 3 to cy + 3.
            UiPut(image, cx + i + 1, cy + i, kUiWhite);
            UiPut(image, cx - i, cy + i, kUiWhite);
            UiPut(image, cx - i + 1, cy + i, kUiWhite);
        }
        break;
    case kBar:
        for (int x = cx - 3; x <= cx + 4; ++x) {
            UiPut(image, x, cy + 3, kUiWhite);
            UiPut(image, x, cy + 4, kUiWhite);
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
    image->pixels.assign(size_t(image->width) * size_t(image->height), kUiOuterLine);
    DrawFrame(image, 0, frameWidth, frameHeight, false, normal);
    DrawFrame(image, frameWidth, frameWidth, frameHeight, true, pressed);
    return true;
}

int GenerateWindowButtons(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawWindowButtons(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}
