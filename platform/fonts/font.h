// Bitmap fonts and text. Fonts are loaded by resource id into a table of ten
// entries and used exactly as loaded; entry 0 holds the font built into the
// program (FtBuiltinFont). One font is current for the whole program: every
// routine that takes no font argument uses it. A font's pixel values become
// palette indices through its 15 colour slots, which callers save, set and
// put back (FtGetColours with 15, then FtSetColourSlots with 15).
//
// Font data (offsets in bytes): 0..5 unused; 6..20 colour slots 0..14;
// 21 bits per pixel (1, 2, 4 or 8); 22 line height; 23, 24 x and y offset of
// the empty glyph; 25 256 little-endian 32-bit glyph offsets counted from
// offset 21; then glyph records {width, height, signed x offset, signed y
// offset, width x height pixels packed most significant bits first and
// continuously across rows}. Offset 0 makes bytes 21..24 the header of an
// empty glyph whose pixels are the offset table.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;

constexpr uint32_t FtBuiltinFont = 0xF0000001;

enum {
    FtFontSlots = 10,        // fonts loaded at once, the built-in one included
    FtColourSlots = 15,
    FtHeaderSize = 1049,     // bytes before the first glyph record
    FtTabWidth = 8,
};

// FtDrawText flags.
enum {
    FtCentre = 1,           // centre each line in the wrap Rect (x is replaced)
    FtPlainSpaces = 16,     // spaces at their plain width: no justification
    FtReportBottom = 32,    // set the clip Rect's y2 to the y below the last line + 1
};

int FtInitialize();
int FtShutdown();

// Loads the font resource into the first free entry: 0, or -1 when all ten
// entries are taken (a font already in the table is not loaded again).
int FtLoadFont(uint32_t font);
// Makes the font current (loading it first when needed); returns the
// previous current font, or 0 (changing nothing) when it cannot be had.
uint32_t FtSelectFont(uint32_t font);
// Line height of the font (0 = the current font); 0 when it cannot be had.
int FtHeight(uint32_t font);
// Sets slots first .. first + count - 1 from the further int arguments;
// ignored unless count > 0, first <= 14 and first + count <= 14; a value
// outside 0..255 leaves its slot unchanged.
void FtSetColours(uint32_t font, int first, int count, ...);
// Copies min(maximum, n) slots from slot 0 and returns n = 2 ^ (bits per
// pixel - 1); 0 when the font cannot be had.
int FtGetColours(uint32_t font, int maximum, uint8_t* out);
// Stores min(count, n) values into slots 0.. (n as above).
void FtSetColourSlots(uint32_t font, int count, const uint8_t* colours);

// Width of one character in the current font: 1 for the control codes 0, 4,
// 7, 13, 14, 18, 21, 22, 23 and 26..31, 8 for a tab, else the glyph's width.
int FtCharWidth(int character);
// Width of a text: 8 per tab, nothing for '&', else glyph width + x offset.
int FtTextWidth(const char* text);

// Drawing into a window's surface; nothing is drawn and 0 returned when the
// window, its surface or its pixels are missing.
//
// One glyph at (x, y), clipped to the clip Rect (null = the whole surface);
// returns the advance (x offset + width) even when clipped.
int FtDrawChar(Window* window, int character, int32_t x, int32_t y, const Rect* clip, int flags);
// Text from (x, y), broken into lines at the wrap Rect's right edge (null =
// the whole surface) and clipped to the clip Rect (null = the wrap Rect);
// '&' underlines the next glyph, tabs advance 8, lines broken at a space are
// justified unless FtPlainSpaces. Returns the measured width + 1.
int FtDrawText(Window* window, int32_t x, int32_t y, const Rect* wrap, Rect* clip, const char* text, int flags);
// A name drawn as it reads: every character its own glyph through
// FtDrawChar, '&' included (no hot-key underline, no tabs, no line breaks),
// from (x, y) clipped to the clip Rect (null = the whole surface). Returns
// the width drawn.
int FtDrawGlyphs(Window* window, int32_t x, int32_t y, const Rect* clip, const char* text);
// The width FtDrawGlyphs gives a text in the current font: the sum of its
// glyphs' advances (x offset + width), '&' counted as the glyph it is.
int FtGlyphsWidth(const char* text);
// Word-wraps the text into the Rect in the given font (made current for the
// drawing), with colour slots 1 and 2 set to the two colours (they stay set).
void FtDrawWrappedText(Window* window, const Rect* rect, const char* text, uint32_t font, int colour,
                       int second);
