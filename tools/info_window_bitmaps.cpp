#include "tools/info_window_bitmaps.h"

namespace {

constexpr uint8_t kFace = 102;       // the interface panels' tan
constexpr uint8_t kWell = 19;        // the picture's and the credits' background
constexpr uint8_t kRivet = 232;
constexpr uint8_t kRivetShade = 236;

// The frame from the outer edge in: light top and left, dark bottom and right.
constexpr int kFrame = 5;
const uint8_t kLightSide[kFrame] = {kUiOuterLine, kUiLightEdge, kUiBronze[0], kUiBronze[2], kUiBronze[3]};
const uint8_t kDarkSide[kFrame] = {kUiOuterLine, kUiBronze[5], kUiBronze[4], kUiBronze[3], kUiBronze[3]};

void Framed(IndexedImage* image, int w, int h) {
    UiFramedPanel(image, w, h, kFace, kLightSide, kDarkSide, kFrame);
}

// A recessed well of `fill` at (x, y), w x h inside, with a one-pixel rim:
// shadow above and left, light below and right.
void Well(IndexedImage* image, int x, int y, int w, int h, uint8_t fill) {
    for (int j = -1; j <= h; ++j) {
        for (int i = -1; i <= w; ++i) {
            uint8_t c = fill;
            if (i == -1 || j == -1) c = kUiBronze[5];
            else if (i == w || j == h) c = kUiLightEdge;
            UiPut(image, x + i, y + j, c);
        }
    }
}

void Rivet(IndexedImage* image, int x, int y) {
    UiPut(image, x, y, kRivet);
    UiPut(image, x + 1, y, kRivet);
    UiPut(image, x, y + 1, kRivet);
    UiPut(image, x + 1, y + 1, kRivetShade);
}

// A line of the bronze ramp under the title strip.
void TitleRule(IndexedImage* image, int y) {
    for (int x = kFrame; x < image->width - kFrame; ++x) {
        UiPut(image, x, y, kUiBronze[4]);
        UiPut(image, x, y + 1, kUiLightEdge);
    }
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
    Framed(image, w, h);
    TitleRule(image, 13);
    Well(image, 14, 16, 320, 200, kWell);
    Well(image, 351, 16, w - 13 - 351, h - 13 - 16, kWell);
    // A column of rivets between the picture and the roll.
    for (int y = 24; y < h - 16; y += 24) Rivet(image, 341, y);
    Rivet(image, 8, h - 9);
    Rivet(image, w - 10, h - 9);
}

void DrawDisasterReport(IndexedImage* image) {
    const int w = kDisasterReportWidth, h = kDisasterReportHeight;
    Framed(image, w, h);
    TitleRule(image, 11);
    Well(image, 13, 14, 320, 200, kWell);
    Well(image, 16, 223, 314, 52, kDisasterTextPanel);
    for (int x = 24; x < w - 16; x += 40) Rivet(image, x, 278);
    Rivet(image, 7, 217);
    Rivet(image, w - 9, 217);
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
