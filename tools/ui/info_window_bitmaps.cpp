#include "tools/ui/info_window_bitmaps.h"

namespace {

constexpr uint8_t kFace = 102;       // the interface panels' tan
constexpr uint8_t kWell = 19;        // the picture's and the credits' background

// A window of the plates' frame with a rule under its title strip at y.
void Framed(IndexedImage* image, int w, int h, int ruleY) {
    UiFramedPanel(image, w, h, kFace, kUiPlateLight, kUiPlateDark, kUiPlateFrame);
    UiTitleRule(image, ruleY, kUiPlateFrame);
}

// A recessed well of `fill` at (x, y), w x h inside.
void Well(IndexedImage* image, int x, int y, int w, int h, uint8_t fill) {
    UiSunkenBox(image, x, y, x + w - 1, y + h - 1, fill);
}

void DrawCloseButton(IndexedImage* image) {
    const int f = kInfoCloseFrame;
    UiStart(image, 2 * f, f, kUiOuterLine);
    for (int frame = 0; frame < 2; ++frame) {
        const bool pressed = frame == 1;
        UiBevelFace(image, frame * f, f, f, pressed, kUiBronze[2], kUiBronze[4], kUiBronze[1]);
        const int shift = pressed ? 1 : 0;
        const int cx = frame * f + f / 2 - 1 + shift, cy = f / 2 - 1 + shift;
        for (int i = -3; i <= 3; ++i) {
            UiPut(image, cx + i, cy + i, kUiWhite);
            UiPut(image, cx + i + 1, cy + i, kUiWhite);
            UiPut(image, cx - i, cy + i, kUiWhite);
            UiPut(image, cx - i + 1, cy + i, kUiWhite);
        }
    }
}

void DrawAboutBox(IndexedImage* image) {
    const int w = kAboutBoxWidth, h = kAboutBoxHeight;
    Framed(image, w, h, 13);
    Well(image, 14, 16, 320, 200, kWell);
    Well(image, 351, 16, w - 13 - 351, h - 13 - 16, kWell);
    // A column of rivets between the picture and the roll.
    for (int y = 24; y < h - 16; y += 24) UiRivet(image, 341, y);
    UiRivet(image, 8, h - 9);
    UiRivet(image, w - 10, h - 9);
}

void DrawDisasterReport(IndexedImage* image) {
    const int w = kDisasterReportWidth, h = kDisasterReportHeight;
    Framed(image, w, h, 11);
    Well(image, 13, 14, 320, 200, kWell);
    Well(image, 16, 223, 314, 52, kDisasterTextPanel);
    for (int x = 24; x < w - 16; x += 40) UiRivet(image, x, 278);
    UiRivet(image, 7, 217);
    UiRivet(image, w - 9, 217);
}

}  // namespace

bool DrawInfoWindowBitmap(uint32_t id, IndexedImage* image) {
    switch (id) {
    case kInfoCloseButtonBitmap: DrawCloseButton(image); return true;
    case kAboutBoxBitmap: DrawAboutBox(image); return true;
    case kDisasterReportBitmap: DrawDisasterReport(image); return true;
    default: return false;
    }
}

int GenerateInfoWindowBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawInfoWindowBitmap(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}
