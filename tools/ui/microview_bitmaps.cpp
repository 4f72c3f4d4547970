#include "tools/ui/microview_bitmaps.h"

const uint32_t kMicroviewBitmapIds[14] = {600, 276, 277, 278, 280, 281, 284, 286, 288, 289, 290, 291, 292, 550};

namespace {

constexpr uint8_t kFace = 101;     // the face, also where a hidden button stood
constexpr uint8_t kWell = 19;      // the page's and the title's background
constexpr uint8_t kLines = 100;    // the description lines' box
constexpr uint8_t kPanel = 98;     // the labels' bands
constexpr uint8_t kIcon = 26;
constexpr uint8_t kPatternA = 109, kPatternB = 107;
constexpr int kButton = 22;

// Page and rendering buttons: a small picture of what each brings up.
void DrawPageButton(IndexedImage* image, uint32_t id) {
    UiTwoFrames(image, kButton, kButton, [&](int x, int y, bool) {
        UiSunkenBox(image, x + 4, y + 4, x + 16, y + 16, kWell);
        switch (id) {
        case 276:   // PICTURE: a hill under a sun
            UiFill(image, x + 5, y + 12, 11, 4, 121);
            UiFill(image, x + 8, y + 10, 5, 2, 121);
            UiFill(image, x + 12, y + 6, 2, 2, 36);
            break;
        case 277:   // DESCRIPTION: lines of text
            for (int r = 0; r < 4; ++r) UiFill(image, x + 6, y + 6 + 3 * r, r == 3 ? 5 : 9, 1, kIcon);
            break;
        case 278:   // THINGS YOU SHOULD KNOW: an exclamation mark
            UiFill(image, x + 9, y + 5, 3, 7, 12);
            UiFill(image, x + 9, y + 13, 3, 2, 12);
            break;
        default:    // 280 ARTIST'S RENDERING: a framed picture on an easel
            UiFill(image, x + 6, y + 5, 9, 7, 36);
            UiFill(image, x + 7, y + 6, 7, 5, 64);
            UiFill(image, x + 7, y + 12, 1, 4, kIcon);
            UiFill(image, x + 13, y + 12, 1, 4, kIcon);
            break;
        }
    });
}

void DrawLock(IndexedImage* image) {
    UiTwoFrames(image, kButton, kButton, [&](int x, int y, bool pressed) {
        UiFill(image, x + 6, y + 10, 10, 8, 36);
        UiFill(image, x + 10, y + 12, 2, 3, kUiOuterLine);
        const int lift = pressed ? 0 : 3;   // pressed: locked, the shackle down
        UiFill(image, x + 7, y + 5 - lift, 1, 5, kIcon);
        UiFill(image, x + 7, y + 4 - lift, 8, 1, kIcon);
        UiFill(image, x + 14, y + 5 - lift, 1, pressed ? 5 : 2, kIcon);
    });
}

// The text buttons (UPGRADE, LOAN, ON): plain faces for the label.
void DrawTextButton(IndexedImage* image) { UiTwoFrames(image, 64, 16, [](int, int, bool) {}); }

// A slider knob: a grip in the realm's metal on a key-colour ground.
void DrawKnob(IndexedImage* image, bool hell) {
    const uint8_t light = hell ? 13 : kUiBronze[0], mid = hell ? 12 : kUiBronze[2], dark = hell ? 10 : kUiBronze[4];
    UiSliderKnob(image, {20, 22, 5, 10, 2, 7, 6, light, mid, dark, kUiOuterLine});
}

// The page background of THINGS YOU SHOULD KNOW and THINGS YOU CAN CHANGE.
void DrawPage(IndexedImage* image) {
    UiStart(image, 227, 176, kWell);
    UiSunkenBox(image, 2, 2, 224, 173, kWell);
    UiTitleRule(image, 18, 6);
}

// The acceptance slider: a track from 46 to 210 (window x) and the text box.
void DrawAcceptancePanel(IndexedImage* image) {
    UiFramedPanel(image, 208, 64, kFace, kUiPlateLight, kUiPlateDark, 2);
    UiSunkenBox(image, 20, 17, 187, 24, kUiBronze[3]);
    UiSunkenBox(image, 3, 28, 204, 61, kLines);
}

// The upgrade offer and the loan panel: the button's recess and the text box.
void DrawUpgradePanel(IndexedImage* image) {
    UiFramedPanel(image, 202, 66, kFace, kUiPlateLight, kUiPlateDark, 2);
    UiSunkenBox(image, 3, 3, 70, 62, kUiBronze[3]);
    UiSunkenBox(image, 74, 3, 198, 62, kLines);
}

// The zone panel: the lock's label, the focus slider's groove, the balance
// strip and the research and production boxes, the population bar and its
// three labelled swatches.
void DrawZonePanel(IndexedImage* image) {
    UiFramedPanel(image, 208, 160, kFace, kUiPlateLight, kUiPlateDark, 2);
    UiSunkenBox(image, 30, 10, 200, 21, kLines);
    UiSunkenBox(image, 44, 28, 163, 58, kUiBronze[3]);
    UiFill(image, 54, 42, 100, 3, kUiOuterLine);
    for (int x = 54; x <= 153; x += 99 / 4) UiFill(image, x, 47, 1, 4, kUiBronze[5]);
    UiSunkenBox(image, 36, 57, 171, 77, kPanel);
    UiSunkenBox(image, 4, 68, 30, 76, 71);
    UiSunkenBox(image, 177, 68, 203, 76, 71);
    UiSunkenBox(image, 1, 90, 205, 105, kWell);
    for (int row : {112, 128, 144}) {
        UiSunkenBox(image, 1, row, 14, row + 9, kWell);
        UiSunkenBox(image, 24, row + 1, 203, row + 9, kPanel);
    }
}

// The pattern of the extra rows: a quiet brick weave.
void DrawRowPattern(IndexedImage* image) {
    UiStart(image, 16, 8, kPatternA);
    for (int x = 0; x < 16; ++x) UiPut(image, x, 3, kPatternB);
    for (int y = 0; y < 3; ++y) UiPut(image, 4, y, kPatternB);
    for (int y = 4; y < 8; ++y) UiPut(image, 12, y, kPatternB);
    for (int x = 0; x < 16; ++x) UiPut(image, x, 7, kPatternB);
}

// The face for a picture 184 rows high: the title strip at (22, 16), the
// page well from (14, 56), the button column at x 249, the description
// lines' box under the page and the bottom rim. Row 196 is a plain slice of
// the well that the game repeats for taller pictures.
void DrawFace(IndexedImage* image) {
    const int w = kMicroviewWidth, h = kMicroviewHeight;
    UiFramedPanel(image, w, h, kFace, kUiPlateLight, kUiPlateDark, kUiPlateFrame);
    UiTitleRule(image, 13, kUiPlateFrame);
    UiSunkenBox(image, 22, 16, 274, 51, kWell);
    UiSunkenBox(image, 14, 56, 240, 236, kWell);
    UiSunkenBox(image, 247, 56, 272, 179, kUiBronze[3]);
    UiSunkenBox(image, 17, 246, 237, 277, kLines);
    UiRivet(image, 7, h - 9);
    UiRivet(image, w - 9, h - 9);
}

}  // namespace

bool DrawMicroviewBitmap(uint32_t id, IndexedImage* image) {
    switch (id) {
    case 600: DrawFace(image); return true;
    case 276:
    case 277:
    case 278:
    case 280: DrawPageButton(image, id); return true;
    case 281: DrawLock(image); return true;
    case 284: DrawKnob(image, true); return true;
    case 286: DrawKnob(image, false); return true;
    case 288: DrawPage(image); return true;
    case 289: DrawAcceptancePanel(image); return true;
    case 290: DrawUpgradePanel(image); return true;
    case 291: DrawZonePanel(image); return true;
    case 292: DrawRowPattern(image); return true;
    case 550: DrawTextButton(image); return true;
    default: return false;
    }
}

int GenerateMicroviewBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawMicroviewBitmap(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}
