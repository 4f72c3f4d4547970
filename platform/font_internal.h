// State shared by the font files: the current font and glyph access.
#pragma once

#include <cstdint>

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
