#include "tools/ui/overview_bitmaps.h"

namespace {

constexpr uint8_t kFace = 102;   // the interface panels' tan
constexpr uint8_t kWell = 19;    // the map's and legend's background
constexpr uint8_t kIcon = 26;    // light marks on the bronze buttons
constexpr int kButton = 22;

// The Mapview's mode buttons: a small picture of what each mode shows.
void DrawModeButton(IndexedImage* image, int n) {
    UiTwoFrames(image, kButton, kButton, [&](int x, int y, bool) {
        UiSunkenBox(image, x + 4, y + 4, x + 16, y + 16, kWell);
        switch (n) {
        case 0:   // Temp/Perm ratio and auto balance: two halves in balance
            UiFill(image, x + 5, y + 5, 6, 11, 89);
            UiFill(image, x + 11, y + 5, 5, 11, 64);
            UiFill(image, x + 10, y + 3, 1, 15, kIcon);
            break;
        case 1:   // Efficiency: rising bars
            for (int b = 0; b < 4; ++b) UiFill(image, x + 5 + 3 * b, y + 14 - 3 * b, 2, 2 + 3 * b, 120 + b);
            break;
        case 2:   // Vibes: rings from a centre
            for (int r = 0; r < 3; ++r) {
                for (int i = -r * 2; i <= r * 2; ++i) {
                    UiPut(image, x + 10 + i, y + 6 + 4 - r * 2, uint8_t(64 + 2 * r));
                    UiPut(image, x + 10 + i, y + 14 - 4 + r * 2, uint8_t(64 + 2 * r));
                }
            }
            break;
        case 3:   // Capacity: a vessel filling up
            UiFill(image, x + 6, y + 6, 1, 10, kIcon);
            UiFill(image, x + 14, y + 6, 1, 10, kIcon);
            UiFill(image, x + 6, y + 15, 9, 1, kIcon);
            UiFill(image, x + 7, y + 10, 7, 5, 124);
            break;
        default:   // Ad Infinitum: a rock beside charged water
            UiFill(image, x + 5, y + 10, 11, 6, 121);
            UiFill(image, x + 8, y + 6, 5, 5, 36);
            UiFill(image, x + 6, y + 13, 3, 2, 10);
            break;
        }
    });
}

// A padlock, closed or open.
void DrawLock(IndexedImage* image, bool open) {
    UiTwoFrames(image, kButton, kButton, [&](int x, int y, bool) {
        UiFill(image, x + 6, y + 10, 10, 8, 36);
        UiFill(image, x + 10, y + 12, 2, 3, kUiOuterLine);
        const int lift = open ? 3 : 0;
        UiFill(image, x + 7, y + 5 - lift, 1, 5, kIcon);
        UiFill(image, x + 7, y + 4 - lift, 8, 1, kIcon);
        UiFill(image, x + 14, y + 5 - lift, 1, open ? 2 : 5, kIcon);
    });
}

// Manual balance: a small slider with its knob.
void DrawManual(IndexedImage* image) {
    UiTwoFrames(image, kButton, kButton, [&](int x, int y, bool) {
        UiFill(image, x + 4, y + 10, 14, 2, kUiBronze[5]);
        UiFill(image, x + 9, y + 6, 4, 10, kIcon);
    });
}

// The apply button: a wide face with a bolt.
void DrawApply(IndexedImage* image) {
    const int w = 40, h = 22;
    UiTwoFrames(image, w, h, [&](int x, int y, bool) {
        const int bolt[][2] = {{22, 4}, {21, 5}, {20, 6}, {19, 7}, {18, 8}, {17, 9}, {18, 10}, {19, 10},
                               {20, 10}, {21, 10}, {20, 11}, {19, 12}, {18, 13}, {17, 14}, {16, 15}, {15, 16}};
        for (const auto& p : bolt) {
            UiPut(image, x + p[0], y + p[1], 36);
            UiPut(image, x + p[0] + 1, y + p[1], 13);
        }
    });
}

// The slider's knob: a bronze grip on a key-colour ground.
void DrawKnob(IndexedImage* image) {
    UiSliderKnob(image, {32, 40, 10, 12, 4, 12, 12, kUiBronze[0], kUiBronze[2], kUiBronze[4], kUiBronze[5]});
}

void DrawMapview(IndexedImage* image) {
    const int w = kMapviewWidth, h = kMapviewHeight;
    UiFramedPanel(image, w, h, kFace, kUiPlateLight, kUiPlateDark, kUiPlateFrame);
    UiTitleRule(image, 13, kUiPlateFrame);
    UiSunkenBox(image, 15, 16, 205, 23, kWell);      // the realm's title
    UiSunkenBox(image, 14, 25, 14 + 200 - 1, 25 + 200 - 1, kWell);
    UiSunkenBox(image, 224, 108, 334, 115, kWell);   // the legend's title
    UiSunkenBox(image, 224, 129, 337, 222, kWell);
    // The mode buttons' recess and the realm toggle's.
    UiSunkenBox(image, 259, 20, 334, 96, kUiBronze[3]);
    UiSunkenBox(image, 223, 32, 250, 85, kUiBronze[3]);
    UiRivet(image, 7, h - 9);
    UiRivet(image, w - 9, h - 9);
    UiRivet(image, 240, 100);
}

void DrawMacromanager(IndexedImage* image) {
    const int w = kMacromanagerWidth, h = kMacromanagerHeight;
    UiFramedPanel(image, w, h, kFace, kUiPlateLight, kUiPlateDark, kUiPlateFrame);
    UiTitleRule(image, 13, kUiPlateFrame);
    // The slider's groove from 65 to 282 and the research and production boxes.
    UiSunkenBox(image, 45, 19, 301, 58, kUiBronze[3]);
    UiFill(image, 65, 37, 218, 3, kUiOuterLine);
    for (int x = 65; x <= 282; x += 217 / 8) UiFill(image, x, 42, 1, 4, kUiBronze[5]);
    UiSunkenBox(image, 20, 51, 46, 60, 107);
    UiSunkenBox(image, 307, 51, 333, 60, 107);
    UiSunkenBox(image, 70, 68, 149, 87, 107);
    UiSunkenBox(image, 229, 68, 335, 87, 107);
    // The category buttons' column and the status lines.
    UiSunkenBox(image, 150, 93, 199, 309, kUiBronze[3]);
    UiSunkenBox(image, 15, 336, 271, 357, kFace);
    UiRivet(image, 7, h - 9);
    UiRivet(image, w - 9, h - 9);
}

}  // namespace

bool DrawOverviewBitmap(uint32_t id, IndexedImage* image) {
    switch (id) {
    case kMapviewBitmap: DrawMapview(image); return true;
    case kMacromanagerBitmap: DrawMacromanager(image); return true;
    case kMacroApplyBitmap: DrawApply(image); return true;
    case kMacroKnobBitmap: DrawKnob(image); return true;
    case kMacroLockBitmap: DrawLock(image, false); return true;
    case kMacroUnlockBitmap: DrawLock(image, true); return true;
    case kMacroManualBitmap: DrawManual(image); return true;
    default: break;
    }
    if (id >= kOverviewButtonFirst && id < kOverviewButtonFirst + 5) {
        DrawModeButton(image, int(id - kOverviewButtonFirst));
        return true;
    }
    return false;
}

int GenerateOverviewBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawOverviewBitmap(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}
