// A 32 x 32 pointer image of 4-bit pixel values (0 transparent) with its hot
// spot, and the few drawing steps the cursor art needs.
#pragma once

#include <cstdint>

constexpr int kCursorSide = 32;

struct CursorImage {
    uint8_t pixels[kCursorSide][kCursorSide];   // [y][x], values 0..15
    int hotX, hotY;
};

// Pixel values by role; the pointer's 16 colours follow this order.
enum CursorInk : uint8_t {
    kInkClear, kInkBlack, kInkWhite, kInkLight, kInkDark, kInkRed, kInkGreen, kInkGold,
    kInkOrange, kInkTan, kInkPink, kInkBlue, kInkBrown, kInkSky, kInkViolet, kInkYellow,
};

void CursorClear(CursorImage* image);
void CursorPlot(CursorImage* image, int x, int y, uint8_t ink);

// Draws rows of characters at (x, y): '.' and ' ' leave pixels alone, the
// letters K W L D R G Y O T P B N S V E are the inks in CursorInk order.
void CursorStamp(CursorImage* image, int x, int y, const char* const* rows, int rowCount);

// A filled diamond (an isometric tile) centred on (cx, cy).
void CursorFillDiamond(CursorImage* image, int cx, int cy, int halfWidth, int halfHeight, uint8_t ink);

// Gives every coloured shape a black edge: each clear pixel that touches a
// coloured, non-black pixel (also diagonally) becomes black.
void CursorOutline(CursorImage* image);
