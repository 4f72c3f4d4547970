#include "tools/ui/save_dialog_bitmap.h"

namespace {

constexpr uint8_t kFace = 102;    // the interface panels' tan
constexpr uint8_t kWell = 19;     // the name field's, the list's and the preview's background
constexpr uint8_t kInfo = 101;    // the info lines' background
constexpr int kFrame = 4;   // the plates' frame without its innermost ring

}  // namespace

bool DrawSaveDialogBitmap(IndexedImage* image) {
    const int w = kSaveDialogWidth, h = kSaveDialogHeight;
    UiFramedPanel(image, w, h, kFace, kUiPlateLight, kUiPlateDark, kFrame);
    UiTitleRule(image, 15, kFrame);
    UiSunkenBox(image, 23, 22, 230, 37, kWell);
    UiSunkenBox(image, 21, 50, 232, 189, kWell);
    UiSunkenBox(image, 243, 22, 346, 99, kWell);
    UiSunkenBox(image, 243, 105, 346, 124, kInfo);
    return true;
}

int GenerateSaveDialogBitmap(uint32_t id, Bytes* out) {
    if (id != kSaveDialogBitmap) return -1;
    IndexedImage image;
    DrawSaveDialogBitmap(&image);
    return UiEncodeBitmap(image, out);
}
