// The About box's credits pictures: 30000, 809..828 and 830, 320 x 200
// bitmaps in palette 33. Each is a corner of the afterlife in the map's own
// isometric style: one of the game's great structures among zones of one
// sin or virtue, built from the map's own tile pictures on painted ground
// under the realm's sky.
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kCreditsFirstPicture = 30000;
constexpr uint32_t kCreditsClosingPicture = 830;
constexpr uint32_t kCreditsPictureFirst = 809;   // 809..828
constexpr uint32_t kCreditsPictureLast = 828;

// Draws picture `id`; false for an id that is not a credits picture.
bool DrawCreditsPicture(uint32_t id, IndexedImage* image);

// The resource generator: the BMP of picture `id`.
int GenerateCreditsPicture(uint32_t id, Bytes* out);
