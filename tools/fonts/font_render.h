// Renders the printable ASCII glyphs of a TrueType face into a FontImage at a
// fixed pixel size with the rasteriser's monochrome hinting: crisp 1-bit
// glyph bodies, which read better at these small sizes than smoothed edges.
#pragma once

#include <string>

#include "tools/fonts/font_image.h"

// Where the faces live: the build passes the Debian fonts-dejavu-core folder.
#ifndef VNTRL_FONT_DIR
#define VNTRL_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

struct FaceSpec {
    const char* file;   // a file name in VNTRL_FONT_DIR
    int pixelSize;      // the em size in pixels
    int ascent;         // rows above the baseline that a glyph may use (row 0 is the top)
    int descent;        // rows below the baseline
};

// Renders codes first..last. Each glyph box spans from its topmost inked row
// down to at least the baseline, so an underline drawn two rows below a
// glyph sits at the same height under every letter; ink above row 0 or below
// ascent + descent - 1 is cut. Horizontally the left bearing is kept as blank
// columns (a negative bearing becomes the x offset) and the box is as wide as
// the advance, so x offset + width is the pen advance. 0, or -1 with a message.
int RenderFaceGlyphs(const FaceSpec& spec, int first, int last, FontImage* font, std::string* error);
