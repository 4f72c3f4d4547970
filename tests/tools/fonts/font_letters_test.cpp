// The letters of every font the programs draw with stay apart for a reader:
// the game text font (500) and the menu font (501) as the platform draws
// them from the built resource file, the font built into the program, and
// the simulated PC's text-mode font as its generator makes it. The pairs
// readers confuse at small sizes ("(" and l, ")" and J, O and 0, Q and O,
// 1, l and I, 5 and S, 8 and B, comma and full stop, ...) differ plainly
// and each shows the shape that tells it; no two letters, digits or marks
// are a pixel apart; the f keeps its hook.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/fonts/built_resources.h"
#include "tests/tools/fonts/drawn_font.h"
#include "tests/tools/fonts/glyph_reading.h"
#include "tools/fonts/font_resources.h"

namespace {

// The text-mode font as cells: each glyph at its place in its 8 x 16 cell.
FontInk LettersTextModeInk() {
    FontInk font;
    font.name = "text mode";
    FontImage image;
    std::string error;
    EXPECT_EQ(BuildTextModeFont(&image, &error), 0) << error;
    for (int code = 32; code < 127; ++code) {
        const FontGlyph& g = image.glyphs[code];
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                const int column = g.xOffset + x, row = g.yOffset + y;
                if (g.At(x, y) && column >= 0 && column < kTextModeCellWidth && row >= 0 && row < kTextModeCellHeight)
                    font.glyphs[code].Set(column, row);
            }
        }
    }
    SetBaseline(&font);
    return font;
}

class FontLetters : public BuiltResources {
protected:
    // The four fonts as the programs draw them.
    std::vector<FontInk> Fonts() {
        std::vector<FontInk> fonts(3);
        EXPECT_TRUE(ReadDrawnFont(kGameFont, "500 (game text)", &fonts[0]));
        EXPECT_TRUE(ReadDrawnFont(kMenuFont, "501 (menus)", &fonts[1]));
        EXPECT_TRUE(ReadDrawnFont(kBuiltinFont, "built-in", &fonts[2]));
        fonts.push_back(LettersTextModeInk());
        return fonts;
    }
};

TEST_F(FontLetters, EveryPairAReaderConfusesDiffersPlainlyAndShowsItsShape) {
    for (const FontInk& font : Fonts()) {
        for (const ConfusedPair& pair : kConfusedPairs) {
            EXPECT_EQ(WhyConfused(font, pair), "")
                << "font " << font.name << ": " << pair.first << " and " << pair.second;
        }
    }
}

// The pairs small sizes ran together before their letters were drawn again
// (f and t, I and l, I and 1, J and j, G and O, Q and O, v and r, v and y):
// three pixels or more apart at the same pen, in every font.
TEST_F(FontLetters, PairsThatSmallSizesRunTogetherStayApart) {
    const char* const pairs[] = {"ft", "Il", "I1", "Jj", "GO", "QO", "vr", "vy"};
    for (const FontInk& font : Fonts()) {
        for (const char* pair : pairs) {
            EXPECT_GE(DifferAt(font[pair[0]], font[pair[1]], 0), 3) << "font " << font.name << ": " << pair;
        }
    }
}

TEST_F(FontLetters, NoTwoLettersDigitsOrMarksAreAPixelApart) {
    for (const FontInk& font : Fonts()) {
        const std::vector<std::string> alike = LookAlikes(font);
        std::string list;
        for (const std::string& pair : alike) list += " " + pair;
        EXPECT_TRUE(alike.empty()) << "font " << font.name << ":" << list;
    }
}

// The f keeps its hook: ink right of its stem in its top row, none there at
// its foot; the t the other way round.
TEST(FontLetterShapes, TheFHooksAtItsTopAndTheTAtItsFoot) {
    for (uint32_t id : {kGameFont, kMenuFont, kBuiltinFont}) {
        FontImage font;
        std::string error;
        ASSERT_EQ(BuildFontImage(id, &font, &error), 0) << error;
        for (char c : {'f', 't'}) {
            const FontGlyph& g = font.glyphs[static_cast<unsigned char>(c)];
            int stem = -1, best = 0;   // the column with the most ink
            for (int x = 0; x < g.width; ++x) {
                int n = 0;
                for (int y = 0; y < g.height; ++y) n += g.At(x, y) != 0;
                if (n > best) best = n, stem = x;
            }
            bool topRight = false, footRight = false;
            for (int x = stem + 1; x < g.width; ++x) {
                topRight = topRight || g.At(x, 0) != 0;
                footRight = footRight || g.At(x, g.height - 1) != 0;
            }
            SCOPED_TRACE(std::string("font ") + std::to_string(id) + " " + c);
            EXPECT_EQ(topRight, c == 'f');
            EXPECT_EQ(footRight, c == 't');
        }
    }
}

// The reader's rules themselves: each cue tells a drawn pair apart and
// takes a pair drawn alike for one another.
GlyphInk LettersGlyph(const std::vector<std::string>& rows, int top) {
    GlyphInk g;
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == '#') g.Set(int(x) + 2, int(y) + top);
        }
    }
    return g;
}

TEST(GlyphReading, EachCueTellsAShapeFromItsLookAlike) {
    FontInk font;
    font.name = "drawn";
    font.glyphs['H'] = LettersGlyph({"#..#", "#..#", "####", "#..#", "#..#", "#..#"}, 0);
    SetBaseline(&font);
    ASSERT_EQ(font.baseline, 5);
    font.glyphs['l'] = LettersGlyph({"#", "#", "#", "#", "#", "#"}, 0);
    font.glyphs['J'] = LettersGlyph({"..#", "..#", "..#", "..#", "#.#", ".#."}, 0);
    // A bracket as a stroke with one turned foot reads as l; one that bows
    // and reaches below the baseline is a bracket.
    font.glyphs['('] = LettersGlyph({"#", "#", "#", "#", "#", ".#"}, 0);
    const ConfusedPair opening{'(', 'l', CueOpening}, closing{')', 'J', CueClosing};
    EXPECT_NE(WhyConfused(font, opening), "");
    font.glyphs['('] = LettersGlyph({"..#", ".#.", "#..", "#..", "#..", "#..", ".#.", "..#"}, 0);
    EXPECT_EQ(WhyConfused(font, opening), "");
    font.glyphs['('] = LettersGlyph({"..#", ".#.", "#..", "#..", ".#.", "..#"}, 0);
    EXPECT_EQ(WhyConfused(font, opening), "the bracket stops at the baseline like a letter");
    font.glyphs[')'] = LettersGlyph({"..#", "..#", "..#", "..#", "..#", ".#."}, 0);
    EXPECT_NE(WhyConfused(font, closing), "");
    font.glyphs[')'] = LettersGlyph({"#..", ".#.", "..#", "..#", "..#", "..#", ".#.", "#.."}, 0);
    EXPECT_EQ(WhyConfused(font, closing), "");
    // A zero one column narrower than the O is an O; slashed, it is a zero.
    font.glyphs['O'] = LettersGlyph({".###.", "#...#", "#...#", "#...#", "#...#", ".###."}, 0);
    font.glyphs['0'] = LettersGlyph({".##.", "#..#", "#..#", "#..#", "#..#", ".##."}, 0);
    const ConfusedPair zero{'0', 'O', CueZero}, tail{'Q', 'O', CueTail};
    EXPECT_NE(WhyConfused(font, zero), "");
    font.glyphs['0'] = LettersGlyph({".##.", "#..#", "#.##", "##.#", "#..#", ".##."}, 0);
    EXPECT_EQ(WhyConfused(font, zero), "");
    // A Q two pixels from its O is an O.
    font.glyphs['Q'] = LettersGlyph({".###.", "#...#", "#...#", "#...#", "#...#", ".###.", "...##"}, 0);
    EXPECT_NE(WhyConfused(font, tail), "");
    font.glyphs['Q'] = LettersGlyph({".###.", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}, 0);
    EXPECT_EQ(WhyConfused(font, tail), "");
    // A comma that stops at the baseline, a grave accent that stands.
    const ConfusedPair comma{',', '.', CueHook}, grave{'`', '\'', CueSlant};
    font.glyphs['.'] = LettersGlyph({"#"}, 5);
    font.glyphs[','] = LettersGlyph({"#", "#", "#"}, 3);
    EXPECT_EQ(WhyConfused(font, comma), "the comma does not reach below the baseline");
    font.glyphs[','] = LettersGlyph({".#", ".#", "#."}, 5);
    EXPECT_EQ(WhyConfused(font, comma), "");
    font.glyphs['\''] = LettersGlyph({"#", "#"}, 0);
    font.glyphs['`'] = LettersGlyph({"#", "#", "#"}, 0);
    EXPECT_NE(WhyConfused(font, grave), "");
    font.glyphs['`'] = LettersGlyph({"#.", ".#"}, 0);
    EXPECT_EQ(WhyConfused(font, grave), "");
    // Two marks a pixel apart are look-alikes unless one has a dot more.
    EXPECT_EQ(GlyphsDiffer(font['l'], font['l']), 0);
    font.glyphs['i'] = LettersGlyph({"#", ".", "#", "#", "#", "#"}, 0);
    EXPECT_EQ(GlyphsDiffer(font['i'], font['l']), 1);
    EXPECT_NE(InkParts(font['i']), InkParts(font['l']));
}

}  // namespace
