#include "tools/shell_bitmaps.h"

namespace {

// The frame's colours from its outer edge inwards: light on the top and
// left, dark on the bottom and right; the innermost ring is one colour all
// round, so corners where a light and a dark side meet join.
constexpr int kFrame = 5;
const uint8_t kLightSide[kFrame] = {kUiOuterLine, kUiLightEdge, kUiBronze[0], kUiBronze[2], kUiBronze[3]};
const uint8_t kDarkSide[kFrame] = {kUiOuterLine, kUiBronze[5], kUiBronze[4], kUiBronze[3], kUiBronze[3]};

// A frame pixel from its distances to the outer edges (a large distance
// where the piece does not touch that edge), or `inside` beyond the frame.
uint8_t FramePixel(int fromLeft, int fromTop, int fromRight, int fromBottom, uint8_t inside) {
    const int light = fromLeft < fromTop ? fromLeft : fromTop;
    const int dark = fromRight < fromBottom ? fromRight : fromBottom;
    if (dark < light) return dark < kFrame ? kDarkSide[dark] : inside;
    return light < kFrame ? kLightSide[light] : inside;
}

// ---------------------------------------------------------------- the loading screen

constexpr uint8_t kPlate = 102;          // the interface panels' tan
constexpr uint8_t kTroughShadow = 25;    // the recess: dark above and left
constexpr uint8_t kTroughLight = kUiLightEdge;
constexpr uint8_t kRivet = 232;          // gold details
constexpr uint8_t kRivetShade = 236;

void DrawRivet(IndexedImage* image, int x, int y) {
    UiPut(image, x, y, kRivet);
    UiPut(image, x + 1, y, kRivet);
    UiPut(image, x, y + 1, kRivet);
    UiPut(image, x + 1, y + 1, kRivetShade);
}

void DrawLoadingScreen(IndexedImage* image) {
    const int w = kLoadingScreenWidth, h = kLoadingScreenHeight;
    UiStart(image, w, h, kPlate);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) UiPut(image, x, y, FramePixel(x, y, w - 1 - x, h - 1 - y, kPlate));
    }
    // The trough is the bar's rectangle exactly; a one-pixel recess rims it.
    const int x1 = kLoadingBarLeft, y1 = kLoadingBarTop;
    const int x2 = w - 1 - kLoadingBarRight, y2 = h - 1 - kLoadingBarBottom;
    for (int y = y1 - 1; y <= y2 + 1; ++y) {
        for (int x = x1 - 1; x <= x2 + 1; ++x) {
            uint8_t colour = kLoadingTrough;
            if (x == x1 - 1 || y == y1 - 1) colour = kTroughShadow;
            else if (x == x2 + 1 || y == y2 + 1) colour = kTroughLight;
            UiPut(image, x, y, colour);
        }
    }
    // Gold rivets in the plate's corners and along its top margin.
    for (int x = 8; x < w - 8; x += 48) DrawRivet(image, x, 8);
    DrawRivet(image, w - 10, 8);
    DrawRivet(image, 7, h - 9);
    DrawRivet(image, w - 10, h - 9);
}

// ---------------------------------------------------------------- the balloon

constexpr int kFar = 1000;

void DrawBalloonBody(IndexedImage* image) {
    const int w = kBalloonBodyWidth, h = kBalloonBodyHeight;
    UiStart(image, w, h, kBalloonBackground);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) UiPut(image, x, y, FramePixel(x, y, kFar, kFar, kBalloonBackground));
    }
}

void DrawBalloonRight(IndexedImage* image) {
    UiStart(image, kBalloonEdge, kBalloonBodyHeight, kBalloonBackground);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            UiPut(image, x, y, FramePixel(kFar, y, kBalloonEdge - 1 - x, kFar, kBalloonBackground));
        }
    }
}

void DrawBalloonBottom(IndexedImage* image) {
    UiStart(image, kBalloonBodyWidth, kBalloonEdge, kBalloonBackground);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            UiPut(image, x, y, FramePixel(x, kFar, kFar, kBalloonEdge - 1 - y, kBalloonBackground));
        }
    }
}

}  // namespace

bool DrawShellBitmap(uint32_t id, IndexedImage* image) {
    switch (id) {
    case kLoadingScreenBitmap: DrawLoadingScreen(image); return true;
    case kBalloonBodyBitmap: DrawBalloonBody(image); return true;
    case kBalloonRightBitmap: DrawBalloonRight(image); return true;
    case kBalloonBottomBitmap: DrawBalloonBottom(image); return true;
    default: return false;
    }
}

int GenerateShellBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawShellBitmap(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}
