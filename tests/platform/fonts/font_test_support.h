// Fonts written byte by byte in the font resource format for the font tests,
// and a fixture that starts the heap, the resource manager (on a resource
// file holding the test's fonts) and the font module.
#pragma once

#include <string>
#include <vector>

#include "platform/fonts/font.h"
#include "tests/platform/resources/resource_test_support.h"

struct TestGlyph {
    int code;
    int width, height, xOffset, yOffset;
    std::vector<int> values;   // width x height pixel values, top row first
};

struct TestFont {
    int bits = 2;
    int lineHeight = 6;
    std::vector<int> slots = {0, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44};
    std::vector<TestGlyph> glyphs;
};

// Header, slots, offsets, then the glyph records; codes without a glyph get
// offset 0 (the format's empty glyph).
inline std::string FontBytes(const TestFont& font) {
    std::string out(1049, '\0');
    for (size_t i = 0; i < font.slots.size() && i < 15; ++i) out[6 + i] = char(font.slots[i]);
    out[21] = char(font.bits);
    out[22] = char(font.lineHeight);
    out[23] = 0;
    out[24] = 1;
    for (const TestGlyph& g : font.glyphs) {
        const uint32_t offset = uint32_t(out.size() - 21);
        for (int i = 0; i < 4; ++i) out[25 + 4 * g.code + i] = char((offset >> (8 * i)) & 0xFF);
        out += char(g.width);
        out += char(g.height);
        out += char(int8_t(g.xOffset));
        out += char(int8_t(g.yOffset));
        uint32_t accumulator = 0;
        int filled = 0;
        for (int v : g.values) {
            accumulator = (accumulator << font.bits) | uint32_t(v);
            filled += font.bits;
            while (filled >= 8) {
                filled -= 8;
                out += char((accumulator >> filled) & 0xFF);
            }
        }
        if (filled) out += char((accumulator << (8 - filled)) & 0xFF);
    }
    return out;
}

// A solid glyph of value 1.
inline TestGlyph Solid(int code, int width, int height, int xOffset = 0, int yOffset = 0) {
    return TestGlyph{code, width, height, xOffset, yOffset, std::vector<int>(size_t(width * height), 1)};
}

class FontTest : public ResourceTest {
protected:
    void TearDown() override {
        FtShutdown();
        ResourceTest::TearDown();
    }
    // Puts the fonts (id, font) into the resource file and starts the fonts.
    void StartFonts(const std::vector<std::pair<uint32_t, std::string>>& fonts) {
        std::vector<TestEntry> entries;
        for (const auto& [id, bytes] : fonts) entries.push_back(Inline(id, bytes));
        if (entries.empty()) entries.push_back(Inline(1, "x"));
        Start(entries);
        ASSERT_EQ(FtInitialize(), 0);
    }
};
