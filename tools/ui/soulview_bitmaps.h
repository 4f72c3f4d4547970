// The Soulview's art (palette 33):
//
//   602        the window, 210 x 258: a title strip, the page's recessed well
//              at (14, 16), 156 x 188, in colour 19, the status panel from
//              (17, 212) to (200, 249) in colour 100, a column of buttons
//              right of the page.
//   151        a two-frame 22 x 22 button with a face (the portrait page and
//              the centre-map button).
//   277        the biography page's button: the Microview's DESCRIPTION
//              button, drawn by its builder (DrawSoulviewBitmap hands it on).
//   700..794   the portrait layers, 156 x 188 each, pixel 0 transparent and
//              170..174 the skin ramp from its shadow (170) to its light (174):
//              heads 730..734 (male) and 770..774 (female), hair 700..704 and
//              740..744, the shared faces 790..794, clothes 710..714 and
//              750..754, accessories 720..724 and 760..763.
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kSoulviewBitmap = 602;
constexpr uint32_t kSoulviewPortraitButton = 151;
constexpr uint32_t kSoulviewBiographyButton = 277;
constexpr int kSoulviewWidth = 210;
constexpr int kSoulviewHeight = 258;
constexpr int kPortraitWidth = 156;
constexpr int kPortraitHeight = 188;

bool DrawSoulviewBitmap(uint32_t id, IndexedImage* image);
int GenerateSoulviewBitmap(uint32_t id, Bytes* out);
