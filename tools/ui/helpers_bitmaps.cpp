#include "tools/ui/helpers_bitmaps.h"

namespace {

constexpr uint8_t kFace = 101;
constexpr uint8_t kStage = 19;   // the panels and the strip: the channels' background

// A well of the stage colour: x..x+w-1 by y..y+h-1 exactly, its sunken rim
// one pixel outside (clipped at the picture's edge).
void Stage(IndexedImage* image, int x, int y, int w, int h) { UiSunkenBox(image, x, y, x + w - 1, y + h - 1, kStage); }

void DrawFace(IndexedImage* image) {
    UiFramedPanel(image, kHelpersWidth, kHelpersHeight, kFace, kUiPlateLight, kUiPlateDark, kUiPlateFrame);
    Stage(image, 14, 14, 141, 126);    // Morgrub
    Stage(image, 161, 14, 140, 126);   // Ilvane
    Stage(image, 14, 145, 282, 70);    // the speech strip, to the last row
    UiRivet(image, 6, 140);
    UiRivet(image, 156, 6);
    UiRivet(image, 309, 140);
}

// A plain bronze face for the label, a small lamp at its left end.
void DrawButton(IndexedImage* image) {
    UiTwoFrames(image, kHelpersButtonWidth, kHelpersButtonHeight, [&](int x, int y, bool pressed) {
        UiFill(image, x + 3, y + 5, 3, 3, pressed ? 14 : kUiBronze[4]);
    });
}

}  // namespace

bool DrawHelpersBitmap(uint32_t id, IndexedImage* image) {
    switch (id) {
    case kHelpersFaceBitmap: DrawFace(image); return true;
    case kHelpersButtonBitmap: DrawButton(image); return true;
    default: return false;
    }
}

int GenerateHelpersBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawHelpersBitmap(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}
