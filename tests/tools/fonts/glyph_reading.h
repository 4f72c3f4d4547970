// How a reader tells glyphs apart, for the tests of every font the programs
// draw with (the game's fonts 500 and 501, the built-in font and the
// simulated PC's text-mode font). A glyph is read as the ink it leaves on
// its line; two glyphs read apart when they differ in enough pixels for
// their size, wherever the pen puts them, and, for the pairs readers
// confuse most, when each has the shape that tells it: a bracket bows and
// reaches below the baseline, a zero is narrower than the O or marked
// inside, a Q has a tail, a comma hooks below the baseline, a grave accent
// slants. Header only: the tools' tests and both builds' end-to-end tests
// read the fonts they can reach with it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// The ink of one glyph on its line: rows from the line's top, columns from
// a pen placed a few columns in (so that negative offsets keep their ink).
struct GlyphInk {
    static constexpr int Size = 32;
    bool ink[Size][Size] = {};
    bool At(int x, int y) const { return x >= 0 && x < Size && y >= 0 && y < Size && ink[y][x]; }
    void Set(int x, int y) {
        if (x >= 0 && x < Size && y >= 0 && y < Size) ink[y][x] = true;
    }
};

// A font as read: the glyphs of the printable codes and its baseline (the
// lowest row of the capital H's ink).
struct FontInk {
    std::string name;
    GlyphInk glyphs[128];
    int baseline = 0;
    const GlyphInk& operator[](char c) const { return glyphs[static_cast<unsigned char>(c) & 127]; }
};

inline void SetBaseline(FontInk* font) {
    for (int y = 0; y < GlyphInk::Size; ++y) {
        for (int x = 0; x < GlyphInk::Size; ++x) {
            if ((*font)['H'].At(x, y)) font->baseline = y;
        }
    }
}

struct InkBox {
    int left = GlyphInk::Size, right = -1, top = GlyphInk::Size, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool Empty() const { return right < 0; }
};

inline InkBox BoxOf(const GlyphInk& g) {
    InkBox b;
    for (int y = 0; y < GlyphInk::Size; ++y) {
        for (int x = 0; x < GlyphInk::Size; ++x) {
            if (!g.At(x, y)) continue;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    }
    return b;
}

inline int InkPixels(const GlyphInk& g) {
    int n = 0;
    for (int y = 0; y < GlyphInk::Size; ++y) {
        for (int x = 0; x < GlyphInk::Size; ++x) n += g.At(x, y);
    }
    return n;
}

// Pixels in which b, moved dx columns, differs from a.
inline int DifferAt(const GlyphInk& a, const GlyphInk& b, int dx) {
    int n = 0;
    for (int y = 0; y < GlyphInk::Size; ++y) {
        for (int x = -8; x < GlyphInk::Size + 8; ++x) n += a.At(x, y) != b.At(x - dx, y);
    }
    return n;
}

// A reader compares shapes, not where the pen put them: the fewest
// differing pixels with the glyphs slid sideways against each other (rows
// stay, since the baseline is part of the shape).
inline int GlyphsDiffer(const GlyphInk& a, const GlyphInk& b) {
    int best = DifferAt(a, b, 0);
    for (int dx = -4; dx <= 4; ++dx) best = std::min(best, DifferAt(a, b, dx));
    return best;
}

// The slide at which they differ least.
inline int BestSlide(const GlyphInk& a, const GlyphInk& b) {
    int best = 0;
    for (int dx = -4; dx <= 4; ++dx) {
        if (DifferAt(a, b, dx) < DifferAt(a, b, best)) best = dx;
    }
    return best;
}

// How many pixels make two glyphs plainly different: the size of the
// larger glyph (the square root of its ink, a stroke's length), and never
// fewer than two.
inline int PlainDifference(const GlyphInk& a, const GlyphInk& b) {
    const int ink = std::max(InkPixels(a), InkPixels(b));
    return std::max(2, int(std::lround(std::sqrt(double(ink)))));
}

// Separate strokes and dots (8-connected ink).
inline int InkParts(const GlyphInk& g) {
    bool seen[GlyphInk::Size][GlyphInk::Size] = {};
    int parts = 0;
    for (int y = 0; y < GlyphInk::Size; ++y) {
        for (int x = 0; x < GlyphInk::Size; ++x) {
            if (!g.At(x, y) || seen[y][x]) continue;
            ++parts;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[y][x] = true;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                for (int ny = py - 1; ny <= py + 1; ++ny) {
                    for (int nx = px - 1; nx <= px + 1; ++nx) {
                        if (g.At(nx, ny) && !seen[ny][nx]) {
                            seen[ny][nx] = true;
                            stack.push_back({nx, ny});
                        }
                    }
                }
            }
        }
    }
    return parts;
}

// Blank areas the ink closes in (4-connected blank pixels that no path
// reaches from outside): the counters of O, the two halves of a slashed 0.
inline int ClosedCounters(const GlyphInk& g) {
    constexpr int S = GlyphInk::Size + 2;   // a blank frame around the glyph
    int mark[S][S] = {};
    auto blank = [&](int x, int y) { return x >= 0 && x < S && y >= 0 && y < S && !g.At(x - 1, y - 1); };
    int areas = 0;
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            if (!blank(x, y) || mark[y][x]) continue;
            ++areas;
            std::vector<std::pair<int, int>> stack{{x, y}};
            mark[y][x] = areas;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                const int next[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
                for (const auto& n : next) {
                    if (blank(n[0], n[1]) && !mark[n[1]][n[0]]) {
                        mark[n[1]][n[0]] = areas;
                        stack.push_back({n[0], n[1]});
                    }
                }
            }
        }
    }
    return areas - 1;   // the first area is the outside
}

// The leftmost and rightmost ink of a row (-1 when it has none).
inline int LeftInk(const GlyphInk& g, int y) {
    for (int x = 0; x < GlyphInk::Size; ++x) {
        if (g.At(x, y)) return x;
    }
    return -1;
}
inline int RightInk(const GlyphInk& g, int y) {
    for (int x = GlyphInk::Size - 1; x >= 0; --x) {
        if (g.At(x, y)) return x;
    }
    return -1;
}

// Runs of ink in a row.
inline int RowStrokes(const GlyphInk& g, int y) {
    int runs = 0;
    for (int x = 0; x < GlyphInk::Size; ++x) runs += g.At(x, y) && !g.At(x - 1, y);
    return runs;
}

// What tells the first glyph of a pair from the second beyond the count of
// differing pixels.
enum ReaderCue {
    CuePixels,    // enough differing pixels
    CueOpening,   // "(": bows (its ends right of its middle), one stroke a row, below the baseline
    CueClosing,   // ")": the same, mirrored
    CueZero,      // "0": narrower than the O by two columns, or a dot or slash inside
    CueTail,      // "Q": ink the O lacks in its lower right quarter or beyond it
    CueHook,      // "," and ";": ink below the baseline where "." and ":" have none
    CueSlant,     // "`": leans down to the right where "'" does not
};

struct ConfusedPair {
    char first, second;
    ReaderCue cue;
};

// The pairs readers take for one another at small sizes.
const ConfusedPair kConfusedPairs[] = {
    {'(', 'l', CueOpening}, {')', 'J', CueClosing}, {'0', 'O', CueZero},   {'Q', 'O', CueTail},
    {'1', 'l', CuePixels},  {'1', 'I', CuePixels},  {'l', 'I', CuePixels},  {'5', 'S', CuePixels},
    {'8', 'B', CuePixels},  {',', '.', CueHook},    {';', ':', CueHook},    {'`', '\'', CueSlant},
    {'a', 'e', CuePixels},
};

// Why a reader would take the pair for each other in this font, or "" when
// they read apart.
inline std::string WhyConfused(const FontInk& font, const ConfusedPair& pair) {
    const GlyphInk& a = font[pair.first];
    const GlyphInk& b = font[pair.second];
    const InkBox ba = BoxOf(a), bb = BoxOf(b);
    if (ba.Empty() || bb.Empty()) return "a glyph without ink";
    const int differ = GlyphsDiffer(a, b), needed = PlainDifference(a, b);
    if (differ < needed) {
        return std::to_string(differ) + " differing pixels where " + std::to_string(needed) + " are plain";
    }
    switch (pair.cue) {
    case CuePixels: return "";
    case CueOpening:
    case CueClosing: {
        const bool opening = pair.cue == CueOpening;
        // The ends of the stroke sit further out than its middle.
        auto edge = [&](int y) { return opening ? LeftInk(a, y) : -RightInk(a, y); };
        int middle = edge(ba.top + 1);
        for (int y = ba.top + 1; y < ba.bottom; ++y) middle = std::min(middle, edge(y));
        if (ba.Height() < 3 || edge(ba.top) <= middle || edge(ba.bottom) <= middle) return "the bracket does not bow";
        for (int y = ba.top; y <= ba.bottom; ++y) {
            if (RowStrokes(a, y) > 1) return "the bracket is closed like a letter";
        }
        if (ba.bottom <= font.baseline) return "the bracket stops at the baseline like a letter";
        return "";
    }
    case CueZero:
        if (bb.Width() - ba.Width() >= 2 || InkParts(a) > InkParts(b) || ClosedCounters(a) > ClosedCounters(b)) return "";
        return "the zero is as wide as the O and has no mark inside";
    case CueTail: {
        // The Q's ink that the O lacks, the glyphs laid where they match best.
        const int dx = BestSlide(a, b);
        const int midX = (bb.left + bb.right) / 2 + dx, midY = (bb.top + bb.bottom) / 2;
        int tail = 0;
        for (int y = 0; y < GlyphInk::Size; ++y) {
            for (int x = 0; x < GlyphInk::Size; ++x) tail += a.At(x, y) && !b.At(x - dx, y) && x > midX && y > midY;
        }
        return tail >= 2 ? "" : "the Q has no tail in its lower right";
    }
    case CueHook:
        if (ba.bottom <= font.baseline) return "the comma does not reach below the baseline";
        if (bb.bottom > font.baseline) return "the stop reaches below the baseline";
        return "";
    case CueSlant:
        if (ba.Height() < 2 || LeftInk(a, ba.top) >= LeftInk(a, ba.bottom)) return "the grave accent does not slant";
        if (LeftInk(b, bb.top) < LeftInk(b, bb.bottom)) return "the apostrophe slants like the grave accent";
        return "";
    }
    return "";
}

// The letters, digits and marks the programs write.
constexpr const char* kReadGlyphs =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789()[]{}.,:;!?'`\"-/\\|%&+";

// Every two of them read apart: two or more differing pixels, or a
// different count of strokes and dots (i and l, : and .). The pairs that
// fail, as "xy" texts.
inline std::vector<std::string> LookAlikes(const FontInk& font) {
    std::vector<std::string> found;
    const std::string set = kReadGlyphs;
    for (size_t i = 0; i < set.size(); ++i) {
        for (size_t j = i + 1; j < set.size(); ++j) {
            const GlyphInk& a = font[set[i]];
            const GlyphInk& b = font[set[j]];
            if (GlyphsDiffer(a, b) >= 2 || InkParts(a) != InkParts(b)) continue;
            found.push_back(std::string{set[i], set[j]});
        }
    }
    return found;
}
