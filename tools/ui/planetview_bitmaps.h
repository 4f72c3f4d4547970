// The Planetview's art, drawn in the bronze style of the other information
// windows (palette 33), and its globe projection:
//
//   606        the window, 652 x 346: a title strip, the starry well of the
//              globes (12..391, 26..205), the legend's well (415..489,
//              25..159), the recessed column of the mode and rotation
//              buttons, the lower area (4..399, 226..329) and an engraved
//              emblem plate on the right.
//   145        the mode button: two 70 x 15 frames (the label is the button's text).
//   335..339   rotation stop, left, right, up, down: two 18 x 18 frames.
//   311        the influence panel's base, 396 x 104: the amount gauge's
//              groove at (316, 6), the cost strip at (3, 94).
//   331        the sin/virtue panel, 196 x 104: seven grooves at x 25 + 24k.
//   320        the tenet panel, 196 x 104: the wells of the ten toggles.
//   334        the technology panel's plate, 196 x 104, one flat colour.
//   302        the amount knob, 28 x 11 (key colour 0): with the gauge's 93
//              pixels it travels 82, so amount 81 (strength 160) is reached.
//   303..309   the selector knobs by sin kind, 13 x 26; 340..346 the same,
//              picked (ringed in white).
//   321..330   the tenet toggles AAAA, NAAA, OCRA, OPRA, HAHA, HOHO, SUSA,
//              SUMA, RALF, ZUR: two 34 x 30 frames, labelled.
//   333        the projection: 170 x 170 little-endian u32, row by row; 0
//              outside the disc, else texel column | row << 16 of a 320 x
//              320 window of the texture, an orthographic hemisphere whose
//              centre shows texel (160, 160).
// The close button is 601 and the wield button 1301 (the Macromanager's).
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kPlanetviewBitmap = 606;
constexpr uint32_t kPlanetModeButtonBitmap = 145;
constexpr uint32_t kPlanetRotateFirst = 335;        // .. 339
constexpr uint32_t kInfluenceBaseBitmap = 311;
constexpr uint32_t kInfluenceSinBitmap = 331;
constexpr uint32_t kInfluenceTenetBitmap = 320;
constexpr uint32_t kInfluenceTechBitmap = 334;
constexpr uint32_t kInfluenceAmountKnob = 302;
constexpr uint32_t kInfluenceSelectorFirst = 303;   // .. 309
constexpr uint32_t kInfluencePickedFirst = 340;     // .. 346
constexpr uint32_t kInfluenceTenetFirst = 321;      // .. 330
constexpr uint32_t kPlanetProjection = 333;

constexpr int kPlanetviewWidth = 652;
constexpr int kPlanetviewHeight = 346;
constexpr int kGlobeSide = 170;
constexpr int kAmountKnobHeight = 11;
constexpr int kSelectorKnobHeight = 26;

bool DrawPlanetviewBitmap(uint32_t id, IndexedImage* image);
int GeneratePlanetviewBitmap(uint32_t id, Bytes* out);
// The projection's entry for pixel (k, r) of a globe.
uint32_t PlanetProjectionEntry(int k, int r);
int GeneratePlanetProjection(uint32_t id, Bytes* out);
