// The scroll bars' skins, drawn by code in the game palette's index space
// (docs/palette.md): the game hands them to the platform once at start-up.
//
//   16384, 16385  up and down arrows: two 26 x 24 frames (normal, pressed);
//                 a vertical bar is as wide as its track, so the arrows fill it
//   16386, 16387  left and right arrows: two 24 x 26 frames
//   16388         vertical track tile, 26 x 8
//   16389         horizontal track tile, 8 x 26
//   16390         thumb of both orientations: two 20 x 20 frames, centred
//                 across the 26-pixel bar
//
// The list box keeps 26 pixels at its right for its bar, the width of the
// vertical track.
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kScrollUpBitmap = 16384;
constexpr uint32_t kScrollDownBitmap = 16385;
constexpr uint32_t kScrollLeftBitmap = 16386;
constexpr uint32_t kScrollRightBitmap = 16387;
constexpr uint32_t kScrollVTrackBitmap = 16388;
constexpr uint32_t kScrollHTrackBitmap = 16389;
constexpr uint32_t kScrollThumbBitmap = 16390;

constexpr int kScrollBarThickness = 26;   // the track across the bar
constexpr int kScrollArrowLength = 24;    // an arrow along the bar
constexpr int kScrollTrackTile = 8;
constexpr int kScrollThumbSize = 20;

// Draws the bitmap `id`; false for an id that is not one of these.
bool DrawScrollBarBitmap(uint32_t id, IndexedImage* image);

// The resource generator: the BMP of bitmap `id`.
int GenerateScrollBarBitmap(uint32_t id, Bytes* out);
