// The Microview's art: its face 600 (drawn for the smallest picture, one
// extra row; the game cuts the title strip, a filler row and the bottom from
// it), the page buttons 276..278 (the fourth is the Mapview's 400), the
// rendering button 280, the lock 281, the text button
// 550, the slider knobs 284 (Hell) and 286 (Heaven) with key colour 0, the
// page background 288, the acceptance panel 289, the upgrade and loan panel
// 290, the zone panel 291 and the row pattern 292.
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kMicroviewFaceBitmap = 600;
constexpr int kMicroviewWidth = 288;
constexpr int kMicroviewHeight = 294;   // a picture of 184 rows + 110
extern const uint32_t kMicroviewBitmapIds[14];

bool DrawMicroviewBitmap(uint32_t id, IndexedImage* image);
int GenerateMicroviewBitmap(uint32_t id, Bytes* out);
