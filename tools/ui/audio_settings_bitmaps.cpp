#include "tools/ui/audio_settings_bitmaps.h"

namespace {

constexpr uint8_t kBackground = 19;
constexpr uint8_t kTitleBand = 102;
constexpr int kRim = 3;            // outer line and bronze rim
constexpr int kTitleBandLast = 13;  // the band fills the close button's 14 rows
constexpr int kRowTops[4] = {34, 72, 110, 148};
constexpr uint8_t kLampOff = 47;
constexpr uint8_t kLampOn = 88;
constexpr uint8_t kLampGlint = 31;

// The frame: light rim top and left, dark bottom and right, the title band.
void DrawWindow(IndexedImage* image) {
    const int w = kAudioSettingsWidth, h = kAudioSettingsHeight;
    UiTitledPanel(image, w, h, kRim, kBackground, kTitleBand, kTitleBandLast);
    // A sunken groove behind each row: the switch at its left, the slider right of it.
    for (int top : kRowTops) {
        const int left = 18, right = w - 10, bottom = top + 24;
        for (int x = left; x <= right; ++x) {
            UiPut(image, x, top - 1, kUiBronze[5]);
            UiPut(image, x, bottom, kUiBronze[0]);
        }
        for (int y = top - 1; y <= bottom; ++y) {
            UiPut(image, left, y, kUiBronze[5]);
            UiPut(image, right, y, kUiBronze[0]);
        }
    }
}

// A round lamp in a bevelled socket; lit, it glows with a white glint.
void DrawSwitchFrame(IndexedImage* image, int left, bool on) {
    UiBevelFace(image, left, kAudioSwitchFrameWidth, kAudioSwitchFrameHeight, on, kUiBronze[2], kUiBronze[3],
                kUiBronze[1]);
    const int cx = left + 7, cy = 7;
    for (int y = -4; y <= 4; ++y) {
        for (int x = -4; x <= 4; ++x) {
            if (x * x + y * y > 17) continue;
            UiPut(image, cx + x, cy + y, on ? kLampOn : kLampOff);
        }
    }
    if (on) {
        UiPut(image, cx - 2, cy - 2, kLampGlint);
        UiPut(image, cx - 1, cy - 2, kLampGlint);
        UiPut(image, cx - 2, cy - 1, kLampGlint);
    }
}

void DrawSwitch(IndexedImage* image) {
    UiStart(image, 2 * kAudioSwitchFrameWidth, kAudioSwitchFrameHeight, kUiOuterLine);
    DrawSwitchFrame(image, 0, false);
    DrawSwitchFrame(image, kAudioSwitchFrameWidth, true);
}

}  // namespace

bool DrawAudioSettingsBitmap(uint32_t id, IndexedImage* image) {
    if (id == kAudioSettingsBitmap) {
        DrawWindow(image);
        return true;
    }
    if (id == kAudioSwitchBitmap) {
        DrawSwitch(image);
        return true;
    }
    return false;
}

int GenerateAudioSettingsBitmap(uint32_t id, Bytes* out) {
    IndexedImage image;
    if (!DrawAudioSettingsBitmap(id, &image)) return -1;
    return UiEncodeBitmap(image, out);
}
