// A bitmap font as the generators build it, before it is packed into the
// platform's font format: the header values and up to 256 glyph images whose
// pixels are small values (1 = the glyph body, drawn in colour slot 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/le_bytes.h"

constexpr int kFontCodes = 256;
constexpr int kFontColourSlots = 15;
constexpr size_t kFontHeaderBytes = 1049;   // 21 + 4 header bytes + 256 offsets
constexpr size_t kFontOffsetsAt = 25;
constexpr size_t kFontOffsetBase = 21;     // glyph offsets count from here

struct FontGlyph {
    bool present = false;
    int width = 0, height = 0;
    int xOffset = 0, yOffset = 0;
    std::vector<uint8_t> pixels;   // width x height values, top row first

    uint8_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// How codes without an image are written: the format's offset 0 (the empty
// glyph made of the header and the offset table, clean only while the table's
// first bytes are zero, as in 1-bit fonts), or one shared blank record.
enum FontEmptyStyle { kEmptyByOffsetZero, kEmptyBySharedRecord };

struct FontImage {
    int bitsPerPixel = 1;
    int lineHeight = 0;
    uint8_t slots[kFontColourSlots] = {};
    int emptyXOffset = 0, emptyYOffset = 1;
    FontEmptyStyle emptyStyle = kEmptyByOffsetZero;
    FontGlyph glyphs[kFontCodes];
};

// Packs the font into the platform's format (header, colour slots, 256 glyph
// offsets, glyph records with pixels packed most significant bits first and
// continuously across rows). 0, or -1 with a message when a value does not
// fit its field.
int EncodeFont(const FontImage& font, Bytes* out, std::string* error);

// A glyph from rows of text: '.' or ' ' is 0, '#' is 1, a digit is its value.
FontGlyph GlyphFromRows(const std::vector<std::string>& rows, int xOffset, int yOffset);
