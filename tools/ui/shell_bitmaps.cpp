#include "tools/ui/shell_bitmaps.h"

namespace {

// A pixel of the plates' frame from its distances to the outer edges, or
// `inside` beyond the frame.
uint8_t FramePixel(int fromLeft, int fromTop, int fromRight, int fromBottom, uint8_t inside) {
    return UiFramePixel(fromLeft, fromTop, fromRight, fromBottom, inside, kUiPlateLight, kUiPlateDark, kUiPlateFrame);
}

// ---------------------------------------------------------------- the loading screen

constexpr uint8_t kPlate = 102;          // the interface panels' tan

void DrawLoadingScreen(IndexedImage* image) {
    const int w = kLoadingScreenWidth, h = kLoadingScreenHeight;
    UiFramedPanel(image, w, h, kPlate, kUiPlateLight, kUiPlateDark, kUiPlateFrame);
    // The trough is the bar's rectangle exactly; a one-pixel recess rims it.
    UiSunkenBox(image, kLoadingBarLeft, kLoadingBarTop, w - 1 - kLoadingBarRight, h - 1 - kLoadingBarBottom,
                kLoadingTrough);
    // Gold rivets in the plate's corners and along its top margin.
    for (int x = 8; x < w - 8; x += 48) UiRivet(image, x, 8);
    UiRivet(image, w - 10, 8);
    UiRivet(image, 7, h - 9);
    UiRivet(image, w - 10, h - 9);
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
