// The game palette: every program entry planned, the colours that screens use
// as text, backgrounds and scales in a usable order, the map highlight
// brightening where the plan promises it, and the cycling ranges.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "tools/palette/palette_plan.h"

namespace {

// The weights 30, 59 and 11 add up to 100, so luma runs from 0 for black to 25500 for (255, 255,
// 255). Pure green (0, 255, 0), for example, gives 15045.
int Luma(const Rgb& c) {
    return 30 * c.r + 59 * c.g + 11 * c.b;
}

class PaletteTest : public ::testing::Test {
protected:
    // Each TEST_F gets a freshly built colour table, so no test sees another test's changes.
    void SetUp() override { BuildPaletteColours(colours); }
    int LumaOf(int entry) const { return Luma(colours[entry]); }
    Rgb colours[kPaletteSize];
};

TEST_F(PaletteTest, EveryProgramEntryIsPlannedAndOnlyThose) {
    for (int entry = 0; entry < kPaletteSize; ++entry) {
        SCOPED_TRACE(entry);
        // Program entries run from kProgramFirst to kProgramLast inclusive. A plan row must exist
        // for exactly these entries and be null for every other entry.
        const bool program = entry >= kProgramFirst && entry <= kProgramLast;
        EXPECT_EQ(PalettePlanRowOf(entry) != nullptr, program);
    }
}

TEST_F(PaletteTest, ResourceHoldsTheColoursAsBlueGreenRedAndTheRanges) {
    Bytes resource = BuildPaletteResource();
    // The resource holds 4 bytes per colour, then one 8-byte record per cycle range.
    ASSERT_EQ(resource.size(), kPaletteResourceSize);
    for (int i = 0; i < kPaletteSize; ++i) {
        SCOPED_TRACE(i);
        // The colour bytes come in blue, green, red order, followed by a zero byte.
        EXPECT_EQ(resource[4 * i], colours[i].b);
        EXPECT_EQ(resource[4 * i + 1], colours[i].g);
        EXPECT_EQ(resource[4 * i + 2], colours[i].r);
        EXPECT_EQ(resource[4 * i + 3], 0);
    }
    for (int i = 0; i < kCycleRangeCount; ++i) {
        SCOPED_TRACE(i);
        // Range records start right after the kPaletteColourBytes colour bytes. Within a record,
        // only byte 2 (rate), byte 6 (low) and byte 7 (high) are checked.
        const uint8_t* record = resource.data() + kPaletteColourBytes + 8 * i;
        EXPECT_EQ(record[2], kCycleRanges[i].rate);
        EXPECT_EQ(record[6], kCycleRanges[i].low);
        EXPECT_EQ(record[7], kCycleRanges[i].high);
    }
}

// Pairs of entries whose screens need the first clearly lighter than the second.
struct LighterThan {
    int light, dark;
    const char* where;
};

const LighterThan kOrders[] = {
    {34, 40, "loading and copy bars: edge 34, fill 40"},
    {40, 46, "loading and copy bars: fill 40, edge 46"},
    {36, 43, "generic population bars: temporary 36, permanent 43"},
    {48, 54, "Lust bars: temporary 48, permanent 54"},
    {11, 77, "Avarice bars: temporary 11, permanent 77"},
    {13, 86, "Gluttony bars: temporary 13, permanent 86"},
    {98, 103, "Sloth bars: temporary 98, permanent 103"},
    {88, 10, "Envy bars: temporary 88, permanent 10"},
    {12, 68, "Wrath bars: temporary 12, permanent 68"},
    {14, 126, "Pride bars: temporary 14, permanent 126"},
    {26, 19, "text 26 on the background 19"},
    {26, 102, "window titles: 26 on 102"},
    {26, 103, "Planetview sector panel: 26 on 103"},
    {26, 107, "Macromanager labels on 107"},
    {100, 19, "Microview texts in 19 on 100"},
    {110, 19, "setup disk space figures in 19 on 110"},
    {88, 47, "control panel status in 88 on 47"},
    {12, 47, "control panel status in 12 on 47"},
};

TEST_F(PaletteTest, ScreensGetTheContrastTheyDrawWith) {
    for (const LighterThan& order : kOrders) {
        SCOPED_TRACE(order.where);
        EXPECT_GT(LumaOf(order.light), LumaOf(order.dark) + 1000);
    }
}

// Scales that legends and maps show in order, each step darker (or lighter).
struct Scale {
    std::vector<int> entries;
    bool darkening;
    const char* where;
};

TEST_F(PaletteTest, ScalesStepOneWay) {
    const Scale scales[] = {
        {{34, 35, 36, 37, 39, 41, 42, 44, 45}, true, "Planetview sin/virtue ramp"},
        {{46, 44, 42, 40, 38, 36, 34}, false, "Microview balance strip 46 - 2f"},
        {{72, 73, 74, 75, 76, 77, 78, 79}, true, "population"},
        {{80, 81, 82, 83, 84, 85, 86, 87}, true, "technology, tenets, traffic"},
        {{120, 121, 122, 123, 124, 125, 126, 127}, true, "efficiency and capacity"},
        {{64, 66, 68, 69}, true, "bad vibes"},
        {{89, 91, 93, 94}, true, "good vibes"},
        {{103, 102, 101, 100, 99, 98, 97, 96}, false, "mountain heights 103 - M"},
    };
    for (const Scale& scale : scales) {
        SCOPED_TRACE(scale.where);
        // Each entry is compared with the one before it. On a lightening scale an equal step
        // passes the direction check, because after < before is false as expected. The EXPECT_NE
        // below is what catches it.
        for (size_t i = 1; i < scale.entries.size(); ++i) {
            const int before = LumaOf(scale.entries[i - 1]), after = LumaOf(scale.entries[i]);
            EXPECT_EQ(after < before, scale.darkening) << scale.entries[i];
            EXPECT_NE(after, before) << scale.entries[i];
        }
    }
}

TEST_F(PaletteTest, ZoneColoursDifferFromEachOtherAndFromTheBackground) {
    const int zone[] = {10, 11, 13, 29, 15, 12, 14, 16};
    std::set<int> seen;
    for (int entry : zone) {
        SCOPED_TRACE(entry);
        const Rgb c = colours[entry];
        // Packing red, green and blue into one int makes identical colours collide.
        // insert(...).second is then false and the expectation fails.
        EXPECT_TRUE(seen.insert(c.r << 16 | c.g << 8 | c.b).second);
        // The whole Rgb is compared bytewise against entry 19, the background.
        EXPECT_NE(std::memcmp(&c, &colours[19], sizeof(Rgb)), 0);
    }
    // All the luma weights are positive, so 0 means all three channels are zero.
    EXPECT_EQ(LumaOf(16), 0);   // the graphs' black
}

TEST_F(PaletteTest, HighlightLightsUpTheColoursThePlanPromises) {
    int pairs = 0;
    // The loop stops where c + 10 would pass kHighlightLast, so every partner entry stays inside
    // the highlight range.
    for (int c = kHighlightFirst; c + 10 <= kHighlightLast; ++c) {
        if (!IsHighlightPair(c)) continue;
        SCOPED_TRACE(c);
        ++pairs;
        const Rgb low = colours[c], high = colours[c + 10];
        EXPECT_GE(high.r, low.r);
        EXPECT_GE(high.g, low.g);
        EXPECT_GE(high.b, low.b);
        // No channel may drop and the luma must rise, so at least one channel goes up.
        EXPECT_GT(Luma(high), Luma(low));
    }
    EXPECT_GE(pairs, 60);
    // The terrain grid is meant for the map's ground, roads and water: all of it pairs up.
    for (int c = 128; c <= 165; ++c) EXPECT_TRUE(IsHighlightPair(c)) << c;
    EXPECT_FALSE(IsHighlightPair(166));   // the top row wraps around to 32..41
}

TEST(CycleRanges, RatesGiveThePeriodsTheLoaderDerives) {
    // These points fit 60 divided by the rate, rounded down, for example 10 gives 6 and 31 gives
    // 1. 255 still gives 1 rather than 0, and rate 0 gives period 0.
    const int rates[][2] = {{0, 0}, {1, 60}, {2, 30}, {3, 20}, {10, 6}, {31, 1}, {40, 1}, {255, 1}};
    for (const auto& pair : rates) EXPECT_EQ(CyclePeriodForRate(pair[0]), pair[1]) << pair[0];
    for (const CycleRangePlan& range : kCycleRanges) {
        SCOPED_TRACE(range.role);
        EXPECT_EQ(CyclePeriodForRate(range.rate), range.period);
    }
}

TEST(CycleRanges, ActiveRangesAreWellFormedAndApart) {
    std::set<int> cycling;
    for (const CycleRangePlan& range : kCycleRanges) {
        SCOPED_TRACE(range.role);
        // A rate of 0 marks an unused range, and such a range must be 0..0.
        if (range.rate == 0) {
            EXPECT_EQ(range.low, 0);
            EXPECT_EQ(range.high, 0);
            continue;
        }
        EXPECT_LT(range.low, range.high);
        EXPECT_GT(range.low, kHighlightLast);   // the highlight never moves a cycling colour
        EXPECT_LE(range.high, kProgramLast);
        // The set collects every entry of every active range, so an overlap between ranges shows
        // up as a failed insert.
        for (int entry = range.low; entry <= range.high; ++entry) EXPECT_TRUE(cycling.insert(entry).second) << entry;
    }
    // Every entry the plan calls cycling is in a range, and nothing else is.
    for (int entry = kProgramFirst; entry <= kProgramLast; ++entry) {
        // The first test makes the row non-null for every program entry. Here, a role starting
        // with "cycling" must match membership in an active range.
        const bool planned = std::strncmp(PalettePlanRowOf(entry)->role, "cycling", 7) == 0;
        EXPECT_EQ(planned, cycling.count(entry) == 1) << entry;
    }
}

TEST(CycleRanges, TheTempoRangesAnimateTheLinkMarks) {
    // The game stops ranges 7 and 8 while paused; the link marks use 208..212
    // and, on the four centre tiles, 213..218.
    EXPECT_EQ(kCycleRanges[7].low, 208);
    EXPECT_EQ(kCycleRanges[7].high, 212);
    EXPECT_EQ(kCycleRanges[8].low, 213);
    EXPECT_EQ(kCycleRanges[8].high, 218);
    EXPECT_GT(kCycleRanges[7].rate, 0);
    EXPECT_GT(kCycleRanges[8].rate, 0);
    // The special buildings' alert colours 227..230 flash.
    bool alert = false;
    for (const CycleRangePlan& range : kCycleRanges) alert |= range.rate > 0 && range.low == 227 && range.high == 230;
    EXPECT_TRUE(alert);
}

}  // namespace
