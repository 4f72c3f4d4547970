// The game shell's own bitmaps, drawn by code in the game palette's index
// space (docs/palette.md) in the bronze style of the other interface art:
//
//   581   the loading screen: a framed plate with a dark trough in which the
//         progress bar grows and the caption is written. The bar's rectangle
//         is the plate inset by 13 pixels on the left, 15 at the top and 14
//         on the right and at the bottom; the trough fills exactly that.
//   1100  the help balloon's body: the background 19 with the frame along
//         its top and left edges; the balloon shows its top-left part, as
//         large as its text needs.
//   1101  the balloon's right edge, kBalloonEdge wide and as high as the body;
//         its top rows close the frame's top-right corner.
//   1102  the balloon's bottom edge, kBalloonEdge high and as wide as the
//         body; its left columns close the bottom-left corner. It is drawn
//         after the right edge, over the bottom-right corner.
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kLoadingScreenBitmap = 581;
constexpr uint32_t kBalloonBodyBitmap = 1100;
constexpr uint32_t kBalloonRightBitmap = 1101;
constexpr uint32_t kBalloonBottomBitmap = 1102;

constexpr int kLoadingScreenWidth = 400;
constexpr int kLoadingScreenHeight = 64;
// The bar's inset within the plate.
constexpr int kLoadingBarLeft = 13;
constexpr int kLoadingBarTop = 15;
constexpr int kLoadingBarRight = 14;
constexpr int kLoadingBarBottom = 14;
constexpr uint8_t kLoadingTrough = 19;

constexpr int kBalloonBodyWidth = 300;
constexpr int kBalloonBodyHeight = 200;
constexpr int kBalloonEdge = 5;            // frame thickness: E and B
constexpr uint8_t kBalloonBackground = 19;

// Draws the bitmap `id`; false for an id that is not one of these.
bool DrawShellBitmap(uint32_t id, IndexedImage* image);

// The resource generator: the BMP of bitmap `id`.
int GenerateShellBitmap(uint32_t id, Bytes* out);
