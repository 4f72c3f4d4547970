// State shared by the font files: the current font and glyph access.
#pragma once

#include <cstdint>

// Where the header's fields lie in a font's data (the layout in platform/fonts/font.h).
enum {
    FontSlotsAt = 6,      // colour slots 0..14
    FontBitsAt = 21,      // bits per pixel
    FontHeightAt = 22,    // line height
    FontOffsetsAt = 25,   // 256 glyph offsets
    FontOffsetBase = 21,  // where the glyph offsets count from
};

struct FontGlyphView {
    int width, height, xOffset, yOffset;
    const uint8_t* pixels;
};

// The current font's data, null before FtInitialize.
uint8_t* FtCurrentData();
// The record of a character in a font's data (validated when loaded).
FontGlyphView FtGlyph(const uint8_t* font, int character);

// The underline state of the text routines.
extern uint8_t FtUnderlineColour;
extern int32_t FtUnderlineNext;
