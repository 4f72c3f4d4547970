// The fonts and the palette the builder writes into VNTRL.000, loaded through
// the platform's own resource manager, font and palette code: their sizes,
// their special glyphs, the title strip, and a fresh generation that matches.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/display/palette_effects.h"
#include "platform/fonts/font.h"
#include "platform/fonts/font_surface.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "tests/tools/fonts/built_resources.h"
#include "tools/fonts/font_resources.h"
#include "tools/palette/palette_plan.h"

namespace {

// Each glyph is drawn by Measure with its pen at row 20, so yOffset is the top ink row relative to
// the pen and height spans top to bottom ink; a code with no ink gives a negative height.
TEST_F(BuiltResources, TheGameFontFitsTheTitleStripAndCarriesItsMarks) {
    ASSERT_NE(FtSelectFont(kGameFont), 0u);
    EXPECT_EQ(FtHeight(0), kGameFontLineHeight);
    uint8_t slots[15];
    EXPECT_EQ(FtGetColours(0, 15, slots), 2) << "2 bits per pixel";
    for (int code = 33; code <= 126; ++code) {
        const GlyphBox g = Measure(code);
        EXPECT_TRUE(g.ink) << char(code);
        EXPECT_GE(g.yOffset, 0) << char(code);
        // The lowest ink row is yOffset + height - 1. For example, yOffset 1 and height 7 reach
        // row 7, which must stay below kGameFontInkRows.
        EXPECT_LT(g.yOffset + g.height - 1, kGameFontInkRows) << char(code) << " leaves the 8-row strip";
    }
    // Backspace (8) and the control codes 0x13 and 0x14 are special glyphs that the game font must
    // draw; only their bottom edge is bounded here.
    for (int code : {8, 0x13, 0x14}) {
        const GlyphBox g = Measure(code);
        EXPECT_TRUE(g.ink) << code;
        EXPECT_LT(g.yOffset + g.height - 1, kGameFontInkRows) << code;
    }
    EXPECT_FALSE(Measure(1).ink) << "the menu glyphs are the menu font's";
    // A title drawn into the title strip (rows 4..11) stays inside it.
    std::vector<uint8_t> pixels(200 * 20, 0);
    Surface s{200, 20, 200, pixels.data(), 0};
    Rect title{20, 190, 4, 11};
    // The pen starts at the strip's top row, and the same rectangle is passed as both rectangle
    // arguments. The text mixes the descenders j, p and q, the braces and both special codes, so
    // any glyph that spills past the strip shows up as stray pixels.
    FtDrawTextOn(&s, 20, 4, &title, &title, "Graphview - Budget {jpq} \x13 Nada \x14", FtPlainSpaces);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Only rows outside 4..11 are checked: each of them must stay untouched (0).
            if (y < 4 || y > 11) {
                EXPECT_EQ(pixels[size_t(y * 200 + x)], 0) << x << "," << y;
            }
        }
    }
}

TEST_F(BuiltResources, TheMenuFontCarriesTheCheckArrowAndPennies) {
    ASSERT_NE(FtSelectFont(kMenuFont), 0u);
    EXPECT_EQ(FtHeight(0), kMenuFontLineHeight);
    for (int code : {1, 3, 8}) {
        const GlyphBox g = Measure(code);
        EXPECT_TRUE(g.ink) << code;
        // The check, arrow and penny glyphs go in the menu's left margin, so their advance may be
        // at most 10 columns.
        EXPECT_LE(g.width, 10) << code << " fits the menu's 10-pixel margin";
    }
    for (int code = 33; code <= 126; ++code) {
        const GlyphBox g = Measure(code);
        EXPECT_TRUE(g.ink) << char(code);
        EXPECT_GE(g.yOffset, 0) << char(code);
        EXPECT_LT(g.yOffset + g.height - 1, kMenuFontLineHeight) << char(code);
    }
    EXPECT_FALSE(Measure(0x13).ink);
    EXPECT_EQ(FtCharWidth(0x13), 1) << "codes without an image advance one column";
    // A menu label: "&File" underlines the F on the second row below its ink
    // (the F reaches down to the baseline).
    const GlyphBox f = Measure('F');
    std::vector<uint8_t> pixels(100 * 30, 0);
    Surface s{100, 30, 100, pixels.data(), 0};
    // Slot 1 is mapped to 201 so that the underline, drawn in slot 1, can be counted below.
    FtSetColours(0, 1, 2, 201, 202);
    FtDrawTextOn(&s, 10, 2, nullptr, nullptr, "&File", FtPlainSpaces);
    // The pen row 2, plus the F's last ink row (yOffset + height - 1), plus 2 gives the second row
    // below its ink. The underline must cover one column less than the F's advance, and nothing
    // further right.
    const int row = 2 + f.yOffset + f.height - 1 + 2;
    int underline = 0;
    for (int x = 10; x < 10 + f.width; ++x) underline += pixels[size_t(row * 100 + x)] == 201;
    EXPECT_EQ(underline, f.width - 1) << "the underline on row " << row;
    for (int x = 10 + f.width; x < 100; ++x) EXPECT_EQ(pixels[size_t(row * 100 + x)], 0) << x;
}

TEST_F(BuiltResources, TheBuiltFilesFontsMatchAFreshGeneration) {
    for (uint32_t id : {kGameFont, kMenuFont}) {
        SCOPED_TRACE(id);
        const uint32_t size = RcGetResourceSize(id);
        // RcLoadResource returns a heap block, which HeFree releases after the comparison.
        uint8_t* data = static_cast<uint8_t*>(RcLoadResource(id));
        ASSERT_NE(data, nullptr);
        Bytes fresh;
        ASSERT_EQ(GenerateFont(id, &fresh), 0);
        EXPECT_EQ(Bytes(data, data + size), fresh);
        HeFree(data);
        Bytes again;
        // The return value is not checked here; only the bytes of this second run are compared
        // with the first.
        GenerateFont(id, &again);
        EXPECT_EQ(again, fresh) << "the generator is deterministic";
    }
    Bytes none;
    // 502 is not a font the generator makes, so it refuses it.
    EXPECT_EQ(GenerateFont(502, &none), -1);
}

TEST_F(BuiltResources, ThePaletteLoadsWithItsPlannedRanges) {
    // Every platform hook is cleared before PfInitialize.
    std::memset(PlatformHooks, 0, sizeof PlatformHooks);
    ASSERT_EQ(PfInitialize(), 0);
    const uint32_t size = RcGetResourceSize(33);
    ASSERT_EQ(size, uint32_t(PfPaletteResourceSize));
    void* data = RcLoadResource(33);
    PaletteEntry* palette = PfLoadPaletteWithCycles(nullptr, data, size);
    ASSERT_NE(palette, nullptr);
    Rgb colours[kPaletteSize];
    BuildPaletteColours(colours);
    for (int i = 0; i < kPaletteSize; ++i) {
        EXPECT_EQ(palette[i].r, colours[i].r) << i;
        EXPECT_EQ(palette[i].g, colours[i].g) << i;
        EXPECT_EQ(palette[i].b, colours[i].b) << i;
    }
    for (int r = 0; r < kCycleRangeCount; ++r) {
        SCOPED_TRACE(r);
        const CycleRangePlan& plan = kCycleRanges[r];
        EXPECT_EQ(CycleRanges[r].period, plan.period);
        EXPECT_EQ(CycleRanges[r].period, PfPeriodForRate(plan.rate));
        // A cycling range counts its entries inclusively, so low 10 and high 15 gives 6. A range
        // with rate 0 has count 0, and its entries' flags are not checked.
        EXPECT_EQ(CycleRanges[r].count, plan.rate ? plan.high - plan.low + 1 : 0);
        if (plan.rate) {
            for (int i = plan.low; i <= plan.high; ++i) EXPECT_EQ(palette[i].flags, PfFlagCycling) << i;
        }
    }
    EXPECT_EQ(palette[19].flags, 0);
    // Both heap blocks are freed before PfShutdown, which undoes PfInitialize.
    HeFree(palette);
    HeFree(data);
    PfShutdown();
}

}  // namespace
