#include "tools/fonts/font_art.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

FontGlyph Blank(int width, int height, int xOffset, int yOffset) {
    FontGlyph g;
    g.present = true;
    g.width = width;
    g.height = height;
    g.xOffset = xOffset;
    g.yOffset = yOffset;
    g.pixels.assign(size_t(width) * size_t(height), 0);
    return g;
}

void Set(FontGlyph* g, int x, int y) {
    if (x >= 0 && x < g->width && y >= 0 && y < g->height) g->pixels[size_t(y) * size_t(g->width) + size_t(x)] = 1;
}

FontGlyph FlipVertical(const FontGlyph& g, int yOffset) {
    FontGlyph f = g;
    f.yOffset = yOffset;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) f.pixels[size_t(y) * size_t(g.width) + size_t(x)] = g.At(x, g.height - 1 - y);
    }
    return f;
}

FontGlyph FlipHorizontal(const FontGlyph& g) {
    FontGlyph f = g;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) f.pixels[size_t(y) * size_t(g.width) + size_t(x)] = g.At(g.width - 1 - x, y);
    }
    return f;
}

// An upward arrow: a head widening by two columns a row, then a shaft.
FontGlyph UpArrow(int width, int height, int headRows, int shaftWidth, int yOffset) {
    FontGlyph g = Blank(width, height, 0, yOffset);
    for (int y = 0; y < headRows; ++y) {
        for (int x = (width - 1) / 2 - y; x <= width / 2 + y; ++x) Set(&g, x, y);
    }
    const int shaftLeft = (width - shaftWidth) / 2;
    for (int y = headRows; y < height; ++y) {
        for (int x = shaftLeft; x < shaftLeft + shaftWidth; ++x) Set(&g, x, y);
    }
    return g;
}

// A 7 x 8 triangle pointing right.
FontGlyph RightTriangle() {
    FontGlyph g = Blank(7, 8, 0, 0);
    for (int y = 0; y < 8; ++y) {
        const int reach = 2 * std::min(y, 7 - y);
        for (int x = 0; x <= reach; ++x) Set(&g, x, y);
    }
    return g;
}

// The 13 x 13 symbols share a frame: a square box or a ring.
constexpr int kSymbol = 13;

FontGlyph Box() {
    FontGlyph g = Blank(kSymbol, kSymbol, 0, 0);
    for (int i = 0; i < kSymbol; ++i) {
        Set(&g, i, 0);
        Set(&g, i, kSymbol - 1);
        Set(&g, 0, i);
        Set(&g, kSymbol - 1, i);
    }
    return g;
}

FontGlyph Ring() {
    FontGlyph g = Blank(kSymbol, kSymbol, 0, 0);
    for (int y = 0; y < kSymbol; ++y) {
        for (int x = 0; x < kSymbol; ++x) {
            const int d2 = (x - 6) * (x - 6) + (y - 6) * (y - 6);
            if (d2 > 25 && d2 <= 42) Set(&g, x, y);
        }
    }
    return g;
}

void Overlay(FontGlyph* g, const std::vector<std::string>& rows, int left, int top) {
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == '#') Set(g, left + int(x), top + int(y));
        }
    }
}

FontGlyph Symbol(int code) {
    switch (code) {
        case 8: {   // a coin carrying the Pennies sign
            FontGlyph g = Ring();
            Overlay(&g, {".###.", ".#..#", ".#..#", ".###.", "####.", ".#...", ".#..."}, 4, 3);
            return g;
        }
        case 11: return Box();   // an empty check box
        case 12: {               // a ticked check box
            FontGlyph g = Box();
            Overlay(&g, {"......#", ".....##", "#...##.", "##.##..", ".###...", "..#...."}, 3, 3);
            return g;
        }
        case 15: return Ring();   // an empty option button
        case 16: {                // a chosen option button
            FontGlyph g = Ring();
            for (int y = 0; y < kSymbol; ++y) {
                for (int x = 0; x < kSymbol; ++x) {
                    if ((x - 6) * (x - 6) + (y - 6) * (y - 6) <= 8) Set(&g, x, y);
                }
            }
            return g;
        }
        case 129: {   // close: a box with a cross
            FontGlyph g = Box();
            for (int i = 3; i <= 9; ++i) {
                Set(&g, i, i);
                Set(&g, 12 - i, i);
            }
            return g;
        }
        case 130: {   // collapse: a box with a bar
            FontGlyph g = Box();
            for (int x = 3; x <= 9; ++x) Set(&g, x, 6);
            return g;
        }
        case 136: {   // a box with an upward triangle
            FontGlyph g = Box();
            for (int y = 0; y < 4; ++y) {
                for (int x = 6 - y; x <= 6 + y; ++x) Set(&g, x, 4 + y);
            }
            return g;
        }
        case 142: {   // a box with a downward triangle
            FontGlyph g = Box();
            for (int y = 0; y < 4; ++y) {
                for (int x = 6 - y; x <= 6 + y; ++x) Set(&g, x, 8 - y);
            }
            return g;
        }
        default: return FontGlyph();
    }
}

}  // namespace

// The Pennies sign: a P whose stem is crossed by a bar under its bowl.
FontGlyph GameFontPennySign() {
    return GlyphFromRows({"..###..", "..#..#.", "..#..#.", "..###..", ".####..", "..#...."}, 0, 0);
}

FontGlyph GameFontHellMark() {
    return GlyphFromRows({"#.....#.", "##...##.", ".#####..", ".#.#.#..", ".#####..", "..#.#..."}, 0, 0);
}

FontGlyph GameFontHeavenMark() {
    return GlyphFromRows({".#####..", "#.....#.", ".#####..", "...#....", "#.###.#.", ".##.##.."}, 0, 0);
}

FontGlyph MenuFontPennySign() {
    return GlyphFromRows({"..####...", "..#...#..", "..#...#..", "..#...#..", "..####...", ".#####...", "..#......",
                          "..#......"},
                         0, 1);
}

FontGlyph MenuFontCheck() {
    return GlyphFromRows({"......#..", ".....##..", "#...##...", "##.##....", ".###.....", "..#......"}, 0, 3);
}

FontGlyph MenuFontSubmenuArrow() {
    return GlyphFromRows({"#.....", "##....", "###...", "####..", "###...", "##....", "#....."}, 0, 2);
}

void MendSmallFontLetters(FontImage* font) {
    // Rows from the top of the capitals (row 0) to the baseline (row 5),
    // rows 6 and 7 below it; each glyph keeps a blank column on its left
    // like the face's own.
    font->glyphs['f'] = GlyphFromRows({"..##", ".#..", "###.", ".#..", ".#..", ".#.."}, 0, 0);
    font->glyphs['I'] = GlyphFromRows({".###", "..#.", "..#.", "..#.", "..#.", ".###"}, 0, 0);
    font->glyphs['J'] = GlyphFromRows({"...#", "...#", "...#", "...#", ".#.#", "..#."}, 0, 0);
    font->glyphs['G'] = GlyphFromRows({"..###.", ".#...#", ".#....", ".#.###", ".#...#", "..####"}, 0, 0);
    font->glyphs['Q'] = GlyphFromRows({"..###.", ".#...#", ".#...#", ".#.#.#", ".#..#.", "..##.#"}, 0, 0);
    font->glyphs['v'] = GlyphFromRows({".#...#", ".#...#", "..#.#.", "...#.."}, 0, 2);
    font->glyphs['x'] = GlyphFromRows({".#..#", "..##.", "..##.", ".#..#"}, 0, 2);
    // The one's flag slants, so that it is not taken for the serifed I.
    font->glyphs['1'] = GlyphFromRows({"..#..", ".##..", "..#..", "..#..", "..#..", ".###."}, 0, 0);
    // Brackets bow and reach below the baseline, so that "(" is not an l
    // nor ")" a J.
    font->glyphs['('] = GlyphFromRows({"...#", "..#.", ".#..", ".#..", ".#..", ".#..", "..#.", "...#"}, 0, 0);
    font->glyphs[')'] = GlyphFromRows({".#..", "..#.", "...#", "...#", "...#", "...#", "..#.", ".#.."}, 0, 0);
    // The zero is slashed, so that it is not an O.
    font->glyphs['0'] = GlyphFromRows({"..##.", ".#..#", ".#.##", ".##.#", ".#..#", "..##."}, 0, 0);
    // S curves at both ends where the five has its flat top and straight
    // side; the eight is round on both sides where B has a straight stem
    // and a bar that closes its bowls.
    font->glyphs['S'] = GlyphFromRows({"..##.", ".#..#", "..#..", "...#.", ".#..#", "..##."}, 0, 0);
    font->glyphs['8'] = GlyphFromRows({"..##.", ".#..#", "..##.", ".#..#", ".#..#", "..##."}, 0, 0);
    font->glyphs['B'] = GlyphFromRows({".###.", ".#..#", ".####", ".#..#", ".#..#", ".###."}, 0, 0);
    // The e is open at its lower right where the a closes.
    font->glyphs['e'] = GlyphFromRows({"..##.", ".####", ".#...", "..##."}, 0, 2);
    // The comma and the semicolon hook below the baseline; the grave
    // accent slants where the apostrophe stands upright.
    font->glyphs[','] = GlyphFromRows({"..#", "..#", ".#."}, 0, 5);
    font->glyphs[';'] = GlyphFromRows({"..#", "...", "...", "..#", "..#", ".#."}, 0, 2);
    font->glyphs['`'] = GlyphFromRows({".#..", "..#."}, 0, 0);
}

void MendMenuFontLetters(FontImage* font) {
    // Rows 1 (the capitals' top) to 8 (the baseline), rows 9 to 11 below.
    font->glyphs['I'] = GlyphFromRows({".###", "..#.", "..#.", "..#.", "..#.", "..#.", "..#.", ".###"}, 0, 1);
    // Q's tail crosses its bowl and leaves it below the baseline.
    font->glyphs['Q'] = GlyphFromRows({"...###...", "..#...#..", ".#.....#.", ".#.....#.", ".#.....#.", ".#..#..#.",
                                       "..#..##..", "...####..", "......##.", ".......##"},
                                      0, 1);
    font->glyphs[','] = GlyphFromRows({"..#.", "..#.", ".#.."}, 0, 8);
    font->glyphs[';'] = GlyphFromRows({"..#.", "....", "....", "....", "....", "..#.", "..#.", ".#.."}, 0, 3);
}

void MendTextModeLetters(FontImage* font) {
    // Cell rows 3 (the capitals' top) to 11 (the baseline). The one's flag
    // slants, so that it is not the serifed I; the zero is slashed, so that
    // it is not an O.
    font->glyphs['1'] = GlyphFromRows({"....#...", "...##...", "..#.#...", "....#...", "....#...", "....#...", "....#...",
                                       "....#...", "..#####."},
                                      0, 3);
    font->glyphs['0'] = GlyphFromRows({"...###..", "..#...#.", ".#....##", ".#...#.#", ".#..#..#", ".#.#...#",
                                       ".##....#", "..#...#.", "...###.."},
                                      0, 3);
    // The comma and the semicolon hook well below the baseline.
    font->glyphs[','] = GlyphFromRows({"...##...", "...##...", "...#....", "..#.....", ".#......"}, 0, 10);
    font->glyphs[';'] = GlyphFromRows({"...##...", "...##...", "........", "........", "........", "...##...", "...##...",
                                       "...#....", "..#.....", ".#......"},
                                      0, 5);
}

bool BuiltinSpecialGlyph(int code, FontGlyph* glyph) {
    switch (code) {
        case 1: *glyph = UpArrow(11, 16, 6, 3, 0); return true;
        case 2: *glyph = FlipVertical(UpArrow(11, 16, 6, 3, 0), 0); return true;
        case 5: *glyph = RightTriangle(); return true;
        case 6: *glyph = FlipHorizontal(RightTriangle()); return true;
        case 24: *glyph = UpArrow(10, 16, 5, 4, -5); return true;
        case 25: *glyph = FlipVertical(UpArrow(10, 16, 5, 4, 0), -3); return true;
        case 127: {   // delete: a hollow box, as faces draw a missing character
            *glyph = GlyphFromRows({"#####.", "#...#.", "#...#.", "#...#.", "#...#.", "#####."}, 0, 0);
            return true;
        }
        case 8: case 11: case 12: case 15: case 16: case 129: case 130: case 136: case 142:
            *glyph = Symbol(code);
            return true;
        default: return false;
    }
}
