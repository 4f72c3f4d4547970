// The status widgets' texts and colours: the treasury in its forms, counts
// of souls and EMBOs, the tool's name and cost, the soul rate, the rising
// and falling colours, and the year counter rolling over the year's phases.
#include <string>

#include "tests/view/tools/tools_fixture.h"
#include "view/tools/status_panel.h"

namespace toolstest {
namespace {

std::string Money(int32_t high, uint32_t low) {
    char text[64];
    MoneyText(::Money{high, low}, text, sizeof text);
    return text;
}

TEST(StatusTexts, TheTreasuryByItsHighWord) {
    struct Case {
        int32_t high;
        uint32_t low;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "0\x08"},
        {0, 1234567, "1,234,567\x08"},
        {0, 4000000000u, "4,000,000,000\x08"},
        {-1, 5, "-5\x08"},
        {-1, 3000000000u, "-3,000,000,000\x08"},
        {-2, 1000000, "-4,296M\x08"},          // 1,000,000 + 2^32: 4,295 + 1 millions
        {-3, 0, "-8,590M\x08"},
        {1, 0, "4,295M\x08"},
        {2, 500000000, "9,090M\x08"},
    };
    for (const Case& c : cases) EXPECT_EQ(Money(c.high, c.low), c.text) << c.high << " " << c.low;
}

TEST(StatusTexts, CountsOfSoulsAndEmbos) {
    struct Case {
        int32_t high;
        uint32_t low;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "SOULs: 0"},
        {0, 999999, "SOULs: 999,999"},
        {0, 2500000, "SOULs: 2,500K"},
        {1, 7000000, "SOULs: 4,302M"},
        {25, 0, "SOULs: 107,375M"},
        {26, 0, "SOULs: 111B"},
        {100, 900000000, "SOULs: 430B"},
    };
    for (const Case& c : cases) {
        char text[64];
        CountText("SOULs", ::Money{c.high, c.low}, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
    char text[64];
    CountText("EMBOs", ::Money{0, 12345}, text, sizeof text);
    EXPECT_STREQ(text, "EMBOs: 12,345");
}

TEST(StatusTexts, ToolNamesCostsAndTheSoulRate) {
    EXPECT_STREQ(ToolNameText(3, 0), "Gluttny/Temprnce");
    EXPECT_STREQ(ToolNameText(8, 0), "Zoning: Generic");
    EXPECT_STREQ(ToolNameText(16, 19), "Zoning: Banks");
    EXPECT_STREQ(ToolNameText(16, 29), "Zoning: Siphons");
    EXPECT_STREQ(ToolNameText(16, 6), "Zoning: Siphons");
    EXPECT_STREQ(ToolNameText(20, 0), "Nuke Structure");
    EXPECT_STREQ(ToolNameText(22, 0), "SOULview");
    EXPECT_STREQ(ToolNameText(0, 0), "Unknown Command");
    EXPECT_STREQ(ToolNameText(250, 0), "Unknown Command");
    char text[64];
    CostText(2500, text, sizeof text);
    EXPECT_STREQ(text, "Cost: 2,500 \x08");
    CostText(25000000, text, sizeof text);
    EXPECT_STREQ(text, "Cost: 25,000K \x08");
    CostText(0, text, sizeof text);
    EXPECT_STREQ(text, "");
    SoulRateText(26, text, sizeof text);
    EXPECT_STREQ(text, "0.10\x08 per SOUL");
    SoulRateText(2560, text, sizeof text);
    EXPECT_STREQ(text, "10.00\x08 per SOUL");
    SoulRateText(300, text, sizeof text);
    EXPECT_STREQ(text, "1.17\x08 per SOUL");
}

TEST(StatusTexts, ColoursRiseAndFallAndStayUntilTheValueMoves) {
    uint8_t rising = 0;
    struct Step {
        int64_t now;
        uint8_t colour;
    };
    // Starting at 100 shown: equal at the start is 12; a rise 88 and it stays
    // 88 while equal; a fall 12 and it stays 12.
    const Step steps[] = {{100, StatusBad}, {150, StatusGood}, {150, StatusGood}, {-20, StatusBad},
                          {-20, StatusBad}, {0, StatusGood}};
    int64_t shown = 100;
    for (const Step& s : steps) {
        EXPECT_EQ(TrendColour(MoneyFromInt64(s.now), MoneyFromInt64(shown), &rising), s.colour) << s.now;
        shown = s.now;
    }
}

std::string Row(const YearGlyph* glyphs, int n, int32_t y) {
    // The digits drawn at height y, left to right.
    std::string out;
    for (int32_t x = 0; x <= 83; ++x) {
        for (int i = 0; i < n; ++i) {
            if (glyphs[i].x == x && glyphs[i].y == y) out += glyphs[i].digit;
        }
    }
    return out;
}

TEST(YearCounter, NinetyNineRollsToOneHundredOverThePhases) {
    struct Case {
        int phase;
        int32_t digitsY, nextY;   // -1: no successors
    };
    const Case cases[] = {{30, 8, -1}, {10, 7, 16}, {15, 7, 16}, {100, 7, 16}, {90, 6, 15},
                          {40, 5, 14}, {50, 4, 13}, {60, 3, 12}, {70, 2, 11}, {80, 1, 10}, {0, 8, -1}};
    for (const Case& c : cases) {
        YearGlyph g[16];
        int32_t label = 0;
        const int n = YearGlyphs(99, c.phase, g, 16, &label);
        EXPECT_EQ(Row(g, n, c.digitsY), "99") << c.phase;
        if (c.nextY >= 0) {
            EXPECT_EQ(Row(g, n, c.nextY), "100") << "a 1 rolls in front, phase " << c.phase;
            EXPECT_EQ(label, 71 - 30);
        } else {
            EXPECT_EQ(n, 2) << c.phase;
            EXPECT_EQ(label, 77 - 30);
        }
    }
    YearGlyph g[16];
    const int n = YearGlyphs(100, 30, g, 16, nullptr);
    EXPECT_EQ(Row(g, n, 8), "100");
}

TEST(YearCounter, OnlyTheDigitsThatTurnOverRoll) {
    struct Case {
        uint32_t year;
        const char* still;     // drawn at rest height (8)
        const char* rolling;   // at the digits' height in phase 50
        const char* next;      // their successors
    };
    const Case cases[] = {
        {1234, "123", "4", "5"},
        {1299, "1", "299", "300"},   // 1299 -> 1300: the 2 turns over too
        {1294, "129", "4", "5"},
        {9, "", "9", "10"},
        {10, "1", "0", "1"},
        {0, "", "0", "1"},           // year 0's only digit is drawn
        {1999, "", "1999", "2000"},
    };
    for (const Case& c : cases) {
        YearGlyph g[16];
        const int n = YearGlyphs(c.year, 50, g, 16, nullptr);
        EXPECT_EQ(Row(g, n, 8), c.still) << c.year;
        EXPECT_EQ(Row(g, n, 4), c.rolling) << c.year;
        EXPECT_EQ(Row(g, n, 13), c.next) << c.year;
    }
}

// Stopped in the middle of a roll, the counter rests on the year whose
// digits were nearer their place: from phase 60 on the next year has come
// in further than the current one has left.
TEST(YearCounter, AStoppedCounterRestsOnTheYearItShowedMoreOf) {
    const struct {
        int phase;
        uint32_t year, rests;
    } cases[] = {{0, 536, 536},  {20, 536, 536}, {30, 536, 536}, {10, 536, 536}, {15, 536, 536},
                 {100, 536, 536}, {90, 536, 536}, {40, 536, 536}, {50, 536, 536}, {60, 536, 537},
                 {70, 536, 537}, {80, 536, 537}, {80, 99, 100},  {-1, 7, 7}};
    for (const auto& c : cases) EXPECT_EQ(YearAtRest(c.year, c.phase), c.rests) << c.phase;
    // Year 0 at rest shows its 0.
    YearGlyph g[16];
    const int n = YearGlyphs(0, -1, g, 16, nullptr);
    EXPECT_EQ(Row(g, n, 8), "0");
}

}  // namespace
}  // namespace toolstest
