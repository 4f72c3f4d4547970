// The Audio Settings window's pictures, drawn by code in the game palette's
// index space (docs/palette.md):
//   4000  the window: a bronze frame, a title band (text 26 on 102) at the
//         top with room for the close button at (0, 0), and four grooves,
//         one per switch and slider row (Master, Music, Voice, Sound FX):
//         switches at x 23, y 40, 78, 116, 154, sliders across x 40..230
//         at y 34, 72, 110, 148, 24 rows high, labels 10 rows above them;
//   4001  the switch: two frames side by side, off on the left and on
//         (pressed) on the right: a lamp, dark when off and lit when on.
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kAudioSettingsBitmap = 4000;
constexpr uint32_t kAudioSwitchBitmap = 4001;

constexpr int kAudioSettingsWidth = 246;
constexpr int kAudioSettingsHeight = 186;
constexpr int kAudioSwitchFrameWidth = 14;
constexpr int kAudioSwitchFrameHeight = 14;

// Draws the bitmap `id`; false for an id that is not one of these.
bool DrawAudioSettingsBitmap(uint32_t id, IndexedImage* image);

// The resource generator: the BMP of bitmap `id`.
int GenerateAudioSettingsBitmap(uint32_t id, Bytes* out);
