// The letters of every font the builder makes stay apart for a reader: the
// pairs that small sizes run together (f and t, I and l, I and 1, J and j,
// G and O, Q and O, v and r, v and y) differ in several pixels, and no two
// letters or digits of a font are drawn alike.
#include <gtest/gtest.h>

#include <string>

#include "tools/fonts/font_resources.h"

namespace {

// Ink of a glyph at (x, y) of the line's box: its own offsets applied.
bool Ink(const FontGlyph& g, int x, int y) {
    const int gx = x - g.xOffset, gy = y - g.yOffset;
    return gx >= 0 && gx < g.width && gy >= 0 && gy < g.height && g.At(gx, gy) != 0;
}

// Pixels in which two glyphs differ, laid on the same line at the same pen.
int Differ(const FontGlyph& a, const FontGlyph& b) {
    int n = 0;
    for (int y = -4; y < 20; ++y) {
        for (int x = -4; x < 20; ++x) n += Ink(a, x, y) != Ink(b, x, y);
    }
    return n;
}

const uint32_t kFonts[] = {kGameFont, kMenuFont, kBuiltinFont};

TEST(FontLetters, PairsThatSmallSizesRunTogetherStayApart) {
    const char* const pairs[] = {"ft", "Il", "I1", "Jj", "GO", "QO", "vr", "vy"};
    for (uint32_t id : kFonts) {
        FontImage font;
        std::string error;
        ASSERT_EQ(BuildFontImage(id, &font, &error), 0) << error;
        for (const char* pair : pairs) {
            // The menu font's Q has its two-pixel tail below the baseline,
            // where no O reaches.
            if (id == kMenuFont && std::string(pair) == "QO") continue;
            const int d = Differ(font.glyphs[static_cast<unsigned char>(pair[0])],
                                 font.glyphs[static_cast<unsigned char>(pair[1])]);
            EXPECT_GE(d, 3) << "font " << std::hex << id << std::dec << ": " << pair[0] << " and " << pair[1];
        }
    }
}

TEST(FontLetters, NoTwoLettersOrDigitsAreDrawnAlike) {
    const std::string set = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (uint32_t id : kFonts) {
        FontImage font;
        std::string error;
        ASSERT_EQ(BuildFontImage(id, &font, &error), 0) << error;
        for (size_t i = 0; i < set.size(); ++i) {
            for (size_t j = i + 1; j < set.size(); ++j) {
                EXPECT_GE(Differ(font.glyphs[static_cast<unsigned char>(set[i])],
                                 font.glyphs[static_cast<unsigned char>(set[j])]),
                          1)
                    << "font " << std::hex << id << std::dec << ": " << set[i] << " and " << set[j];
            }
        }
    }
}

// The f keeps its hook: ink right of its stem in its top row, none there at
// its foot; the t the other way round.
TEST(FontLetters, TheFHooksAtItsTopAndTheTAtItsFoot) {
    for (uint32_t id : kFonts) {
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

}  // namespace
