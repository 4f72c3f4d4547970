// A font read as the platform draws it: every printable code drawn with the
// platform's own glyph renderer into a small surface, its ink kept for the
// reader's checks (glyph_reading.h). Used on the fonts of the built
// resource file and on the fonts a running game has loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fonts/font.h"
#include "platform/fonts/font_surface.h"
#include "tests/tools/fonts/glyph_reading.h"

// False when the font cannot be had. The font's colour slots and the
// current font are as they were afterwards.
inline bool ReadDrawnFont(uint32_t id, const std::string& name, FontInk* font) {
    const uint32_t previous = FtSelectFont(id);
    if (previous == 0) return false;
    uint8_t saved[FtColourSlots] = {};
    const int slots = FtGetColours(id, FtColourSlots, saved);
    FtSetColours(id, 1, 3, 201, 202, 203);   // every pixel value shows
    font->name = name;
    constexpr int Pen = 6;   // room for a negative x offset
    for (int code = 32; code < 127; ++code) {
        std::vector<uint8_t> pixels(size_t(GlyphInk::Size) * GlyphInk::Size, 0);
        Surface surface{GlyphInk::Size, GlyphInk::Size, GlyphInk::Size, pixels.data(), 0};
        FtDrawCharOn(&surface, code, Pen, 0, nullptr, 0);
        GlyphInk& g = font->glyphs[code];
        g = GlyphInk{};
        for (int y = 0; y < GlyphInk::Size; ++y) {
            for (int x = 0; x < GlyphInk::Size; ++x) {
                if (pixels[size_t(y) * GlyphInk::Size + size_t(x)] != 0) g.Set(x, y);
            }
        }
    }
    SetBaseline(font);
    FtSetColourSlots(id, slots < FtColourSlots ? slots : FtColourSlots, saved);
    FtSelectFont(previous);
    return true;
}
