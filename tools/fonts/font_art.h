// The glyphs no face provides, drawn for our fonts: the Pennies sign, the
// realm marks, the menus' check and submenu arrow, and the built-in font's
// arrows, triangles and 13 x 13 symbols.
#pragma once

#include "tools/fonts/font_image.h"

// Game text font (500): 6 rows above the baseline.
FontGlyph GameFontPennySign();
FontGlyph GameFontHellMark();     // code 0x13: a horned head
FontGlyph GameFontHeavenMark();   // code 0x14: a halo over wings

// Menu font (501): 9 rows above the baseline.
FontGlyph MenuFontPennySign();
FontGlyph MenuFontCheck();          // code 1
FontGlyph MenuFontSubmenuArrow();   // code 3

// Letters the face leaves too alike at 8 pixels, drawn again for the game
// text font and the built-in font (6 rows above the baseline): f with its
// hook (not t), I with serifs (not l) and a one whose flag slants (not I),
// J on the baseline (not j), G with its bar and Q with its tail (not O), v as
// a v (not r), x as an x (not an hourglass), brackets that bow (not l and
// J), a slashed zero (not O), S and 8 round where 5 and B are straight, an
// e open where the a closes, a comma and semicolon that hook below the
// baseline (not the full stop and colon) and a slanting grave accent (not
// the apostrophe).
void MendSmallFontLetters(FontImage* font);
// The menu font's capital I with serifs (not l), Q with a tail that leaves
// its bowl (not O), and the comma and semicolon hooked below the baseline
// (not the full stop and the colon).
void MendMenuFontLetters(FontImage* font);
// The simulated PC's text-mode font (8 x 16 cells): a one whose flag
// slants (not I), a slashed zero (not O) and a comma and semicolon with a
// long hook (not the full stop and the colon).
void MendTextModeLetters(FontImage* font);

// Built-in font: codes 1, 2, 5, 6, 24, 25, 127 and the 13 x 13 symbols
// 8, 11, 12, 15, 16, 129, 130, 136 and 142. False for any other code.
bool BuiltinSpecialGlyph(int code, FontGlyph* glyph);
