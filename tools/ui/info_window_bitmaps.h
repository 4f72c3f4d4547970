// The faces of the About box and the planet disaster report, and the close
// button of the information windows, drawn in the bronze style of the other
// interface art (palette 33):
//
//   601   the close button: two 14 x 14 frames, raised and pressed, with a cross.
//   609   the About box, 512 x 232: a title strip, the picture's recessed
//         well at (14, 16), 320 x 200, and the credits area's at (351, 16)
//         to 13 pixels from the right and bottom edges, both in colour 19.
//   332   the planet disaster report, 346 x 288: a title strip, the
//         animation's well at (13, 14), 320 x 200, and the text panel at
//         (16, 223), 314 x 52, of one flat colour (the report clears it with
//         the colour of its pixel at (16, 223)).
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kInfoCloseButtonBitmap = 601;
constexpr uint32_t kAboutBoxBitmap = 609;
constexpr uint32_t kDisasterReportBitmap = 332;

constexpr int kInfoCloseFrame = 14;
constexpr int kAboutBoxWidth = 512;
constexpr int kAboutBoxHeight = 232;
constexpr int kDisasterReportWidth = 346;
constexpr int kDisasterReportHeight = 288;
constexpr uint8_t kDisasterTextPanel = 100;

bool DrawInfoWindowBitmap(uint32_t id, IndexedImage* image);
int GenerateInfoWindowBitmap(uint32_t id, Bytes* out);
