// The program's fonts: the game text font (resource 500), the menu font
// (resource 501) and the font built into the program (0xF0000001), rendered
// from DejaVu faces with our own special glyphs added, and the letters the
// small sizes run together (f and t, I and l ...) drawn again (font_art.h).
//
// 500: DejaVu Sans at 8 pixels, 2 bits per pixel, line height 9; every glyph
//      lies within rows 0..7, so titles fit the 8-row title strip. Carries
//      the Pennies sign (8) and the realm marks: Hell (0x13), Heaven (0x14).
// 501: DejaVu Sans at 11 pixels, 2 bits per pixel, line height 13, glyphs
//      within rows 0..11. Carries the Pennies sign (8), the menus' check (1)
//      and submenu arrow (3).
// Both draw their bodies in pixel value 1 only (colour slot 1), so callers
// that set slots 1 and 2 and put them back see no stray colours.
// Built-in: DejaVu Sans at 8 pixels, 1 bit per pixel, line height 8, colour
//      slots 7, 2, 3, 4, 5, 6, 1, 8 .. 15, a 4-pixel space, 6-pixel digits, and the
//      arrows, triangles and 13 x 13 symbols at their fixed codes.
#pragma once

#include <cstdint>
#include <string>

#include "tools/fonts/font_image.h"

constexpr uint32_t kGameFont = 500;
constexpr uint32_t kMenuFont = 501;
constexpr uint32_t kBuiltinFont = 0xF0000001;

constexpr int kGameFontLineHeight = 9;
constexpr int kGameFontInkRows = 8;   // the title strip's height
constexpr int kMenuFontLineHeight = 13;
constexpr int kBuiltinFontLineHeight = 8;

// Builds one of the three fonts; 0, or -1 with a message.
int BuildFontImage(uint32_t font, FontImage* image, std::string* error);
// The font's bytes in the platform's format; 0, or -1 with a message.
int BuildFontBytes(uint32_t font, Bytes* out, std::string* error);

// The resource generator for the registry: argument = 500 or 501.
int GenerateFont(uint32_t font, Bytes* out);

// The simulated PC's text-mode font: DejaVu Sans Mono at 13 pixels in
// 8 x 16 cells (the capitals in rows 3 to 11), its confusable letters drawn
// again; each glyph's offsets are its place in the cell. Only printable
// ASCII (32..126). 0, or -1 with a message.
constexpr int kTextModeCellWidth = 8;
constexpr int kTextModeCellHeight = 16;
int BuildTextModeFont(FontImage* image, std::string* error);
