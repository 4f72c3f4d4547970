// Fonts: the table and the current font, colour slots, metrics, glyph
// clipping at every bit depth offset, '&' underlines, tabs, centring,
// justification and word wrapping.
#include <gtest/gtest.h>

#include "platform/draw/rect.h"
#include "platform/fonts/font.h"
#include "platform/fonts/font_surface.h"
#include "platform/windows/window.h"
#include "tests/platform/draw/draw_test_support.h"
#include "tests/platform/fonts/font_test_support.h"

namespace {

constexpr uint32_t kFont = 700;

// Letters of a small 2-bit font: every glyph is solid value 1 in a box of
// its own size, so positions can be read from the surface.
TestFont LetterFont() {
    TestFont f;
    f.glyphs = {Solid('F', 3, 4), Solid('i', 1, 4), Solid('l', 1, 5), Solid('e', 3, 3, 0, 1), Solid('a', 3, 3, 0, 1),
                Solid('b', 3, 4), Solid('c', 2, 3, 0, 1), Solid('x', 2, 2, 1, 2), Solid(' ', 2, 0),
                Solid('&', 2, 4)};
    return f;
}

// A tall 2-bit glyph whose values change with every pixel: rows of 5 pixels
// are 10 bits, so no row but the first starts on a byte boundary.
TestGlyph Patterned(int code) {
    TestGlyph g{code, 5, 9, 1, -2, {}};
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) g.values.push_back((x + 2 * y + (x * y) / 3) % 4);
    }
    return g;
}

class FontDrawing : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        TestFont f = LetterFont();
        f.glyphs.push_back(Patterned('P'));
        StartFonts({{kFont, FontBytes(f)}});
        ASSERT_NE(FtSelectFont(kFont), 0u);
    }
};

TEST_F(FontDrawing, AGlyphClippedAtTopAndLeftMatchesTheReference) {
    const TestGlyph g = Patterned('P');
    const int x = 3, y = 4;   // the glyph's box starts at (4, 2)
    struct Case {
        const char* name;
        Rect clip;
    };
    const Case cases[] = {
        {"top", {0, 19, 5, 19}},       {"left", {6, 19, 0, 19}},   {"top and left", {5, 19, 4, 19}},
        {"all sides", {5, 7, 3, 8}},   {"one pixel", {6, 6, 7, 7}}, {"right and bottom", {0, 5, 0, 6}},
        {"outside", {10, 19, 0, 19}},  {"none", {0, 19, 0, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardedSurface s(20, 14);
        EXPECT_EQ(FtDrawCharOn(s.get(), 'P', x, y, &c.clip, 0), 6) << "the advance, clipped or not";
        for (int py = 0; py < 14; ++py) {
            for (int px = 0; px < 20; ++px) {
                const int gx = px - (x + g.xOffset), gy = py - (y + g.yOffset);
                int expected = 0;
                if (gx >= 0 && gx < g.width && gy >= 0 && gy < g.height && RectContains(&c.clip, px, py)) {
                    const int v = g.values[size_t(gy * g.width + gx)];
                    expected = v ? 30 + v : 0;   // slot v of the font is 30 + v
                }
                ASSERT_EQ(s.At(px, py), expected) << "pixel " << px << "," << py << "\n" << s.Picture();
            }
        }
        EXPECT_TRUE(s.GuardsIntact());
    }
}

TEST_F(FontDrawing, GlyphsNeverWriteOutsideTheSurface) {
    GuardedSurface s(6, 5, 8);
    const Rect wide{-50, 50, -50, 50};
    for (int x = -6; x <= 10; x += 2) {
        for (int y = -9; y <= 6; y += 3) FtDrawCharOn(s.get(), 'P', x, y, &wide, 0);
        FtDrawCharOn(s.get(), 'P', x, 1, nullptr, 0);
    }
    EXPECT_TRUE(s.GuardsIntact());
    // Without a clip Rect the bounds are the surface's pitch.
    GuardedSurface t(6, 12, 8);
    FtDrawCharOn(t.get(), 'F', 5, 0, nullptr, 0);
    EXPECT_EQ(t.PixelsOf(31, true), Box(5, 7, 0, 3));
}

TEST_F(FontDrawing, AmpersandUnderlinesTheNextGlyph) {
    GuardedSurface s(40, 12);
    // F at 2..4; i at 5; l at 6; e at 7..9 (rows 3..5 with its y offset).
    EXPECT_EQ(FtDrawTextOn(s.get(), 2, 1, nullptr, nullptr, "&File", 0), 3 + 1 + 1 + 3 + 1);
    PixelSet ink = Box(2, 4, 1, 4);
    for (const auto& p : Box(5, 5, 1, 4)) ink.insert(p);
    for (const auto& p : Box(6, 6, 1, 5)) ink.insert(p);
    for (const auto& p : Box(7, 9, 2, 4)) ink.insert(p);
    // The underline: from x + 1 to x + width - 1 of F, on the second row below it.
    for (const auto& p : Box(3, 4, 6, 6)) ink.insert(p);
    EXPECT_EQ(s.PixelsOf(31), ink) << s.Picture();

    GuardedSurface t(40, 12);
    FtDrawTextOn(t.get(), 0, 0, nullptr, nullptr, "a&&b", 0);
    // a at 0..2; the ampersands draw nothing; b at 3..5, underlined at 4..5 on row 5.
    PixelSet expected = Box(0, 2, 1, 3);
    for (const auto& p : Box(3, 5, 0, 3)) expected.insert(p);
    for (const auto& p : Box(4, 5, 5, 5)) expected.insert(p);
    EXPECT_EQ(t.PixelsOf(31), expected) << t.Picture();
}

TEST_F(FontDrawing, TheUnderlineTakesSlotOneAtTheStartOfTheText) {
    GuardedSurface s(20, 10);
    FtSetColours(kFont, 1, 1, 50);
    FtDrawTextOn(s.get(), 0, 0, nullptr, nullptr, "&F", 0);
    EXPECT_EQ(s.PixelsOf(50), [] {
        PixelSet p = Box(0, 2, 0, 3);
        p.insert({1, 5});
        p.insert({2, 5});
        return p;
    }());
}

TEST_F(FontDrawing, TabsAdvanceEightPixels) {
    GuardedSurface s(40, 8);
    EXPECT_EQ(FtDrawTextOn(s.get(), 1, 0, nullptr, nullptr, "a\tb", 0), 3 + 9 + 3 + 1) << "measured with 9";
    PixelSet expected = Box(1, 3, 1, 3);
    for (const auto& p : Box(12, 14, 0, 3)) expected.insert(p);   // 1 + 3 + 8
    EXPECT_EQ(s.PixelsOf(31), expected) << s.Picture();
}

TEST_F(FontDrawing, AJustifiedLineEndsAtTheRightEdge) {
    // "ab b ab": at 12 pixels wide, "ab b" (3 + 3, 2, 3 = 11) fits, "ab" does not follow.
    const Rect wrap{2, 13, 0, 19};
    struct Case {
        int flags;
        int lastInkOfFirstLine;
    };
    const Case cases[] = {{0, 13}, {FtPlainSpaces, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        GuardedSurface s(20, 20);
        FtDrawTextOn(s.get(), 2, 0, &wrap, nullptr, "ab b ab", c.flags);
        int last = -1, first = 99;
        for (const auto& [x, y] : s.PixelsOf(31)) {
            if (y < 6) {
                last = std::max(last, x);
                first = std::min(first, x);
            }
        }
        EXPECT_EQ(first, 2);
        EXPECT_EQ(last, c.lastInkOfFirstLine) << s.Picture();
        // The second line starts at the left again, one line height + 1 lower.
        EXPECT_EQ(s.At(2, 8), 31) << s.Picture();
        EXPECT_EQ(s.At(5, 7), 31) << s.Picture();
    }
}

TEST_F(FontDrawing, TheLastLineIsNeverJustified) {
    GuardedSurface s(30, 10);
    const Rect wrap{0, 29, 0, 9};
    FtDrawTextOn(s.get(), 0, 0, &wrap, nullptr, "a b", 0);
    // a 0..2, space 3..4, b 5..7: plain spaces.
    EXPECT_EQ(s.PixelsOf(31), [] {
        PixelSet p = Box(0, 2, 1, 3);
        for (const auto& q : Box(5, 7, 0, 3)) p.insert(q);
        return p;
    }());
}

TEST_F(FontDrawing, LineBreaksStartANewLineAndReportTheBottom) {
    GuardedSurface s(30, 30);
    Rect clip{0, 29, 0, 29};
    FtDrawTextOn(s.get(), 4, 2, nullptr, &clip, "F\r\nF\nF", FtReportBottom);
    for (int line = 0; line < 3; ++line) EXPECT_EQ(s.At(4, 2 + 7 * line), 31) << line << "\n" << s.Picture();
    EXPECT_EQ(clip.y2, 2 + 3 * 7 + 1);
}

TEST_F(FontDrawing, CentringPlacesTheLineInTheMiddleOfTheWrapRect) {
    GuardedSurface s(40, 8);
    const Rect wrap{10, 29, 0, 7};
    // Start x = 10 + (20 >> 1) + 1 = 21; "FF" moves it left by 1 + 1 (3 >> 1 each).
    FtDrawTextOn(s.get(), 0, 0, &wrap, nullptr, "FF", FtCentre);
    EXPECT_EQ(s.PixelsOf(31), Box(19, 24, 0, 3)) << s.Picture();
}

TEST_F(FontDrawing, TextStartingBeyondTheClipDrawsNothing) {
    GuardedSurface s(30, 10);
    const Rect clip{0, 9, 0, 9};
    Rect copy = clip;
    EXPECT_EQ(FtDrawTextOn(s.get(), 11, 0, nullptr, &copy, "F", 0), 0);
    EXPECT_EQ(FtDrawTextOn(s.get(), 0, 11, nullptr, &copy, "F", 0), 0);
    EXPECT_EQ(s.PixelsOf(31), PixelSet());
    // At the edge itself the text is still measured (and clipped away).
    EXPECT_EQ(FtDrawTextOn(s.get(), 10, 0, nullptr, &copy, "F", 0), 4);
    EXPECT_EQ(s.PixelsOf(31), PixelSet());
}

TEST_F(FontDrawing, ALineTooNarrowForOneCharacterStillEnds) {
    GuardedSurface s(30, 60);
    const Rect wrap{0, 1, 0, 59};
    const Rect clip{0, 29, 0, 59};
    Rect c = clip;
    FtDrawTextOn(s.get(), 5, 0, &wrap, &c, "FFF", 0);
    EXPECT_EQ(s.At(5, 0), 31);
    EXPECT_EQ(s.At(5, 7), 31);
    EXPECT_EQ(s.At(5, 14), 31);
}

TEST_F(FontDrawing, WindowsDrawIntoTheirSurface) {
    GuardedSurface s(20, 8);
    Window window{};
    window.surface = s.get();
    EXPECT_EQ(FtDrawChar(&window, 'F', 1, 1, nullptr, 0), 3);
    EXPECT_EQ(FtDrawText(&window, 10, 1, nullptr, nullptr, "F", 0), 4);
    EXPECT_EQ(s.PixelsOf(31).size(), 24u);
    Window bare{};
    EXPECT_EQ(FtDrawChar(&bare, 'F', 1, 1, nullptr, 0), 0);
    EXPECT_EQ(FtDrawText(nullptr, 1, 1, nullptr, nullptr, "F", 0), 0);
    FtDrawWrappedText(nullptr, nullptr, "F", kFont, 1, 2);
}

// A name is drawn as it reads: every character its glyph, '&' included,
// with no underline; its width counts the '&' that FtTextWidth skips.
TEST_F(FontDrawing, GlyphsDrawEveryCharacterOfANameAmpersandIncluded) {
    GuardedSurface s(40, 12);
    Window window{};
    window.surface = s.get();
    // a at 1..3 (rows 2..4), & at 4..5, b at 6..8 (rows 1..4).
    EXPECT_EQ(FtDrawGlyphs(&window, 1, 1, nullptr, "a&b"), 8);
    PixelSet ink = Box(1, 3, 2, 4);
    for (const auto& p : Box(4, 5, 1, 4)) ink.insert(p);
    for (const auto& p : Box(6, 8, 1, 4)) ink.insert(p);
    EXPECT_EQ(s.PixelsOf(31), ink) << s.Picture();
    EXPECT_EQ(FtGlyphsWidth("a&b"), 8);
    EXPECT_EQ(FtTextWidth("a&b"), 6);

    // Clipped: nothing right of x 4; the pen still moves over the whole name.
    GuardedSurface t(40, 12);
    window.surface = t.get();
    const Rect clip{0, 4, 0, 11};
    EXPECT_EQ(FtDrawGlyphs(&window, 1, 1, &clip, "a&b"), 8);
    PixelSet cut = Box(1, 3, 2, 4);
    for (const auto& p : Box(4, 4, 1, 4)) cut.insert(p);
    EXPECT_EQ(t.PixelsOf(31), cut) << t.Picture();
    EXPECT_TRUE(t.GuardsIntact());
    Window bare{};
    EXPECT_EQ(FtDrawGlyphs(&bare, 0, 0, nullptr, "a"), 0);
    EXPECT_EQ(FtDrawGlyphs(&window, 0, 0, nullptr, nullptr), 0);
}

TEST_F(FontDrawing, WrappedTextBreaksAtSpacesAndLineFeeds) {
    GuardedSurface s(40, 40);
    const Rect box{2, 13, 1, 39};
    const uint32_t before = FtSelectFont(FtBuiltinFont);
    EXPECT_EQ(before, kFont);
    FtDrawWrappedTextOn(s.get(), &box, "ab b ab\nF   F  F", kFont, 60, 61);
    // Lines 6 apart: "ab b" (the space after it does not fit, yet ends the
    // line) | "ab\n" | "F   F" (inner spaces kept) | "F" (leading spaces skipped).
    EXPECT_EQ(s.At(2, 2), 60) << s.Picture();    // a of line 1
    EXPECT_EQ(s.At(12, 1), 60) << s.Picture();   // b of line 1, not justified
    EXPECT_EQ(s.At(13, 1), 0) << s.Picture();
    EXPECT_EQ(s.At(3, 8), 60);                   // a of line 2
    EXPECT_EQ(s.At(2, 13), 60);                  // F of line 3
    EXPECT_EQ(s.At(11, 13), 60);                 // its second F
    EXPECT_EQ(s.At(6, 13), 0);
    EXPECT_EQ(s.At(2, 19), 60);                  // F of line 4
    EXPECT_EQ(s.At(4, 19), 60);
    EXPECT_EQ(s.At(5, 19), 0);
    uint8_t slots[15] = {};
    FtGetColours(kFont, 15, slots);
    EXPECT_EQ(slots[1], 60) << "the colours stay set";
    EXPECT_EQ(FtSelectFont(0), 0u);
    EXPECT_EQ(FtHeight(0), 8) << "the previous font is current again";
}

TEST_F(FontDrawing, AWordWiderThanTheBoxIsBrokenInside) {
    GuardedSurface s(20, 40);
    const Rect box{0, 6, 0, 39};
    FtDrawWrappedTextOn(s.get(), &box, "FFFF", kFont, 60, 61);
    // Two Fs (6 pixels) fit a line of 7.
    for (int line = 0; line < 2; ++line) {
        EXPECT_EQ(s.At(0, 6 * line), 60) << s.Picture();
        EXPECT_EQ(s.At(3, 6 * line), 60) << s.Picture();
    }
    EXPECT_EQ(s.PixelsOf(60).size(), 4u * 12u);
}

class FontMetrics : public FontTest {};

TEST_F(FontMetrics, WidthsOfCharactersAndTexts) {
    TestFont f = LetterFont();
    StartFonts({{kFont, FontBytes(f)}});
    FtSelectFont(kFont);
    struct Case {
        int character, width;
    };
    const Case chars[] = {{'F', 3}, {'x', 2}, {'\t', 8}, {0, 1}, {4, 1}, {7, 1}, {13, 1}, {14, 1},
                          {18, 1},  {21, 1},  {23, 1},   {26, 1}, {31, 1}, {'?', 2}};
    for (const Case& c : chars) EXPECT_EQ(FtCharWidth(c.character), c.width) << c.character;
    struct Text {
        const char* text;
        int width;
    };
    const Text texts[] = {{"a\tb", 3 + 8 + 3}, {"&x", 3}, {"x", 3}, {"", 0}, {"F i", 3 + 2 + 1}, {"\n", 2}};
    for (const Text& t : texts) EXPECT_EQ(FtTextWidth(t.text), t.width) << t.text;
    EXPECT_EQ(FtTextWidth(nullptr), 0);
}

TEST_F(FontMetrics, ColourSlotsFollowTheBitsPerPixel) {
    TestFont one = LetterFont();
    one.bits = 1;
    TestFont eight = LetterFont();
    eight.bits = 8;
    StartFonts({{701, FontBytes(one)}, {702, FontBytes(LetterFont())}, {708, FontBytes(eight)}});

    uint8_t out[15];
    std::fill(out, out + 15, 0xAB);
    EXPECT_EQ(FtGetColours(701, 15, out), 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0xAB) << "a 1-bit font copies slot 0 only";
    EXPECT_EQ(FtGetColours(702, 15, out), 2);
    EXPECT_EQ(out[1], 31);
    EXPECT_EQ(out[2], 0xAB);
    EXPECT_EQ(FtGetColours(708, 15, out), 128);
    EXPECT_EQ(out[14], 44) << "never more than the 15 slots";

    RcShutdown();
    // Which calls of FtSetColours change slots, seen through the 8-bit font
    // (its FtGetColours copies all 15).
    struct Case {
        int first, count;
        bool changes;
    };
    const Case cases[] = {{13, 2, false}, {1, 2, true}, {12, 2, true}, {15, 1, false}, {1, 0, false}, {-1, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "+" << c.count);
        StartFonts({{708, FontBytes(eight)}});
        FtSetColours(708, c.first, c.count, 90, 91);
        uint8_t slots[15];
        ASSERT_EQ(FtGetColours(708, 15, slots), 128);
        for (int i = 0; i < 15; ++i) {
            int expected = eight.slots[size_t(i)];
            if (c.changes && i == c.first) expected = 90;
            if (c.changes && i == c.first + 1) expected = 91;
            EXPECT_EQ(slots[i], expected) << "slot " << i;
        }
        RcShutdown();
    }
}

TEST_F(FontMetrics, ValuesOutOfRangeLeaveTheirSlot) {
    StartFonts({{702, FontBytes(LetterFont())}});
    FtSetColours(702, 0, 2, 256, 77);
    uint8_t slots[2];
    FtGetColours(702, 2, slots);
    EXPECT_EQ(slots[0], 0);
    EXPECT_EQ(slots[1], 77);
    const uint8_t saved[15] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    FtSetColourSlots(702, 15, saved);
    FtGetColours(702, 2, slots);
    EXPECT_EQ(slots[0], 5);
    EXPECT_EQ(slots[1], 6);
    // Slot 2 was not among the two a 2-bit font takes back: drawn value 2 shows it.
    TestFont f;
    f.glyphs = {TestGlyph{'v', 1, 1, 0, 0, {2}}};
    StartFonts({{703, FontBytes(f)}});
    FtSetColourSlots(703, 15, saved);
    FtSelectFont(703);
    GuardedSurface s(2, 2);
    FtDrawCharOn(s.get(), 'v', 0, 0, nullptr, 0);
    EXPECT_EQ(s.At(0, 0), 32);
}

class FontTable : public FontTest {};

TEST_F(FontTable, TheBuiltInFontIsCurrentAfterStartUp) {
    StartFonts({});
    EXPECT_EQ(FtSelectFont(FtBuiltinFont), FtBuiltinFont);
    EXPECT_EQ(FtHeight(0), 8);
    EXPECT_EQ(FtHeight(FtBuiltinFont), 8);
}

TEST_F(FontTable, FontsLoadOnFirstUseUntilTheTableIsFull) {
    std::vector<std::pair<uint32_t, std::string>> fonts;
    for (uint32_t id = 1; id <= 10; ++id) {
        TestFont f = LetterFont();
        f.lineHeight = int(id);
        fonts.push_back({id, FontBytes(f)});
    }
    StartFonts(fonts);
    EXPECT_EQ(FtLoadFont(0), -1) << "0 is not a font";
    EXPECT_EQ(FtLoadFont(1), 0);
    EXPECT_EQ(FtLoadFont(1), 0) << "a loaded font stays in its entry";
    EXPECT_EQ(FtSelectFont(2), FtBuiltinFont) << "selected fonts load first";
    EXPECT_EQ(FtHeight(3), 3);
    for (uint32_t id = 4; id <= 9; ++id) EXPECT_EQ(FtLoadFont(id), 0) << id;
    // The built-in font and nine others fill the ten entries.
    EXPECT_EQ(FtLoadFont(10), -1);
    EXPECT_EQ(FtSelectFont(10), 0u);
    EXPECT_EQ(FtHeight(0), 2) << "the current font is kept";
    EXPECT_EQ(FtHeight(10), 0);
    uint8_t slots[2] = {0xAB, 0xAB};
    EXPECT_EQ(FtGetColours(10, 2, slots), 0);
    EXPECT_EQ(slots[0], 0xAB);
    EXPECT_EQ(FtSelectFont(9), 2u);

    // Starting again empties the table.
    ASSERT_EQ(FtInitialize(), 0);
    EXPECT_EQ(FtLoadFont(10), 0);
    EXPECT_EQ(FtHeight(0), 8);
}

struct DamagedFont {
    const char* name;
    std::string bytes;
};

std::vector<DamagedFont> DamagedFonts() {
    std::string badOffset = FontBytes(LetterFont());
    badOffset[25 + 4 * 'F' + 2] = 0x7F;   // the record lies far beyond the data
    std::string cutPixels = FontBytes(LetterFont());
    cutPixels.resize(cutPixels.size() - 1);
    std::string badBits = FontBytes(LetterFont());
    badBits[21] = 3;
    return {{"offset", badOffset}, {"pixels", cutPixels}, {"bits", badBits}, {"short", std::string(1000, '\0')}};
}

class FontRefusal : public FontTest, public ::testing::WithParamInterface<DamagedFont> {};

TEST_P(FontRefusal, EndsTheProgramWithAClearBox) {
    StartFonts({{kFont, GetParam().bytes}});
    const std::string size = std::to_string(GetParam().bytes.size());
    ExpectFatal([] { FtLoadFont(kFont); }, "HILEVEL ERROR FtLoadFont",
                "Font ID 700 is damaged: a glyph lies outside its " + size + " bytes.\n");
    EXPECT_EQ(FtHeight(0), 8) << "the built-in font stays current";
}

INSTANTIATE_TEST_SUITE_P(Damaged, FontRefusal, ::testing::ValuesIn(DamagedFonts()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
