#include "tools/save_dialog_bitmap.h"

namespace {

constexpr uint8_t kFace = 102;    // the interface panels' tan
constexpr uint8_t kWell = 19;     // the name field's, the list's and the preview's background
constexpr uint8_t kInfo = 101;    // the info lines' background
constexpr int kFrame = 4;

// Light top and left, dark bottom and right, from the outer edge in.
const uint8_t kLightSide[kFrame] = {kUiOuterLine, kUiLightEdge, kUiBronze[0], kUiBronze[2]};
const uint8_t kDarkSide[kFrame] = {kUiOuterLine, kUiBronze[5], kUiBronze[4], kUiBronze[3]};

// A recessed well filling x1..x2 x y1..y2, its rim one pixel outside.
void Well(IndexedImage* image, int x1, int y1, int x2, int y2, uint8_t fill) {
    for (int y = y1 - 1; y <= y2 + 1; ++y) {
        for (int x = x1 - 1; x <= x2 + 1; ++x) {
            uint8_t c = fill;
            if (x == x1 - 1 || y == y1 - 1) c = kUiBronze[5];
            else if (x == x2 + 1 || y == y2 + 1) c = kUiLightEdge;
            UiPut(image, x, y, c);
        }
    }
}

}  // namespace

bool DrawSaveDialogBitmap(IndexedImage* image) {
    const int w = kSaveDialogWidth, h = kSaveDialogHeight;
    UiFramedPanel(image, w, h, kFace, kLightSide, kDarkSide, kFrame);
    // The title strip's rule.
    for (int x = kFrame; x < w - kFrame; ++x) {
        UiPut(image, x, 15, kUiBronze[4]);
        UiPut(image, x, 16, kUiLightEdge);
    }
    Well(image, 23, 22, 230, 37, kWell);
    Well(image, 21, 50, 232, 189, kWell);
    Well(image, 243, 22, 346, 99, kWell);
    Well(image, 243, 105, 346, 124, kInfo);
    return true;
}

int GenerateSaveDialogBitmap(uint32_t id, Bytes* out) {
    if (id != kSaveDialogBitmap) return -1;
    IndexedImage image;
    DrawSaveDialogBitmap(&image);
    return UiEncodeBitmap(image, out);
}
