// The program's palette: entries 10 to 245 only, written straight to the
// host palette, rotated, and searched for the nearest colour.
#include "platform/display/display.h"
#include "tests/platform/win32/display_test_support.h"

namespace {

class PaletteTest : public DisplayTest {
protected:
    // Each test starts the display at 640 by 480 and saves the host's system palette, which
    // entries 0 to 9 and 246 to 255 must keep.
    void SetUp() override {
        DisplayTest::SetUp();
        Start({{"Resolution", "640x480"}});
        HostSystemPalette(system_);
    }
    // Gives every index its own colour, so an entry written to the wrong place shows up.
    static PaletteEntry Colour(int i) { return PaletteEntry{uint8_t(255 - i), uint8_t(i), uint8_t(i / 2), 0}; }
    HostRgb system_[256];
};

bool Same(HostRgb a, HostRgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
bool Same(HostRgb a, PaletteEntry b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(PaletteTest, StartsWithSystemColoursAndGreyLevels) {
    for (int i = 0; i < 256; ++i) {
        // After start, entries 10 to 245 are grey levels equal to their index.
        HostRgb expected = (i >= 10 && i <= 245) ? HostRgb{uint8_t(i), uint8_t(i), uint8_t(i)} : system_[i];
        EXPECT_TRUE(Same(HlPaletteEntry(i), expected)) << i;
    }
}

TEST_F(PaletteTest, WritesAreLimitedToTheProgramsEntries) {
    struct Case {
        int first, count, changedFirst, changedLast;
    };
    // changedFirst..changedLast is the part of the write that lands, clipped to 10..245; 1..0
    // stands for none. For example, first 5 with count 8 covers 5..12, of which only 10..12
    // change.
    const Case cases[] = {{0, 256, 10, 245}, {240, 10, 240, 245}, {5, 8, 10, 12}, {246, 5, 1, 0}, {20, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "+" << c.count);
        PaletteEntry grey[256];
        for (int i = 0; i < 256; ++i) grey[i] = PaletteEntry{uint8_t(i), uint8_t(i), uint8_t(i), 0};
        // Each case first resets entries 10 to 245 to grey, so earlier cases leave no trace.
        DiSetPalette(grey, 10, 236);
        PaletteEntry colours[256];
        for (int i = 0; i < 256; ++i) colours[i] = Colour(i);
        DiSetPalette(colours, c.first, c.count);
        PaletteEntry read[256] = {};
        // Reading all 256 entries gives the host palette, system colours included.
        DiGetPalette(read, 0, 256);
        for (int i = 0; i < 256; ++i) {
            bool changed = i >= c.changedFirst && i <= c.changedLast;
            HostRgb expected = changed ? HostRgb{colours[i].r, colours[i].g, colours[i].b}
                               : (i >= 10 && i <= 245) ? HostRgb{uint8_t(i), uint8_t(i), uint8_t(i)}
                                                       : system_[i];
            EXPECT_TRUE(Same(HlPaletteEntry(i), expected)) << i;
            EXPECT_TRUE(Same(expected, read[i])) << i;
        }
    }
}

TEST_F(PaletteTest, APaletteChangeShowsWithoutARepaint) {
    Surface* picture = DiCreateSurface(4, 4);
    for (int i = 0; i < 16; ++i) picture->pixels[i] = 50;
    // A null target draws to the screen; each pixel holds palette index 50, grey at start.
    ASSERT_NE(DiBlit(nullptr, 100, 100, 4, 4, picture, 0, 0), 0);
    int presents = HlPresentCount();
    EXPECT_TRUE(Same(HlPixelRgb(101, 102), HostRgb{50, 50, 50}));

    PaletteEntry colours[256] = {};
    colours[50] = PaletteEntry{200, 10, 30, 0};
    DiSetPalette(colours, 50, 1);
    EXPECT_TRUE(Same(HlPixelRgb(101, 102), HostRgb{200, 10, 30}));
    // The stored index stays 50 and nothing is presented; the colour changes through the palette
    // alone.
    EXPECT_EQ(HlPixel(101, 102), 50);
    EXPECT_EQ(HlPresentCount(), presents);
    DiFreeSurface(picture);
}

TEST_F(PaletteTest, RotatesByOnePlaceEitherWay) {
    const PaletteEntry a{1, 1, 1, 0}, b{2, 2, 2, 0}, c{3, 3, 3, 0}, d{4, 4, 4, 0};
    struct Case {
        int direction;
        PaletteEntry result[4];
    };
    // Direction -1 moves each colour one place down, the first wrapping to the end. Direction 1
    // moves them one place up, and 0 acts as 1.
    const Case cases[] = {{-1, {b, c, d, a}}, {1, {d, a, b, c}}, {0, {d, a, b, c}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.direction);
        PaletteEntry colours[256] = {};
        colours[20] = a;
        colours[21] = b;
        colours[22] = c;
        colours[23] = d;
        DiSetPalette(colours, 20, 4);
        DiRotatePalette(20, 4, k.direction);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Same(HlPaletteEntry(20 + i), k.result[i])) << i;
    }
}

// Entry 245 is left out of the search even when it matches exactly.
TEST_F(PaletteTest, NearestColourNeverGivesEntry245) {
    PaletteEntry colours[256] = {};
    colours[245] = PaletteEntry{1, 2, 3, 0};
    DiSetPalette(colours, 10, 236);
    int nearest = DiNearestColour(1, 2, 3);
    EXPECT_NE(nearest, 245);
    EXPECT_EQ(nearest, 10);   // black everywhere else: the first one wins the tie
}

TEST_F(PaletteTest, NearestColourFindsExactAndWeightedMatches) {
    PaletteEntry colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = PaletteEntry{255, 255, 255, 0};
    colours[30] = PaletteEntry{100, 0, 0, 0};
    colours[31] = PaletteEntry{0, 100, 0, 0};
    colours[32] = PaletteEntry{0, 0, 100, 0};
    colours[40] = PaletteEntry{90, 90, 90, 0};
    DiSetPalette(colours, 10, 236);
    EXPECT_EQ(DiNearestColour(90, 90, 90), 40);
    // (0, 80, 0) differs from green at 31 by 20 in green alone, while every other entry differs
    // far more.
    EXPECT_EQ(DiNearestColour(0, 80, 0), 31);
    // Black is 100 away from each primary: blue weighs least (20), then red (30).
    EXPECT_EQ(DiNearestColour(0, 0, 0), 32);
    colours[32] = PaletteEntry{255, 255, 255, 0};
    DiSetPalette(colours, 32, 1);
    // With blue turned white, red at 30 wins, its weight being next after blue's.
    EXPECT_EQ(DiNearestColour(0, 0, 0), 30);
}

TEST_F(PaletteTest, NearestColourSkipsEntriesMarkedAsCycling) {
    PaletteEntry colours[256] = {};
    // A fourth field of 4 marks an entry as cycling.
    colours[60] = PaletteEntry{200, 100, 50, 4};    // cycles: never chosen
    colours[61] = PaletteEntry{190, 100, 50, 0};
    DiSetPalette(colours, 10, 236);
    EXPECT_EQ(DiNearestColour(200, 100, 50), 61);

    // A later write without a palette keeps the mark.
    DiSetPalette(nullptr, 10, 236);
    EXPECT_EQ(DiNearestColour(200, 100, 50), 61);

    PaletteEntry allCycling[256];
    for (int i = 0; i < 256; ++i) allCycling[i] = PaletteEntry{7, 7, 7, 4};
    DiSetPalette(allCycling, 10, 236);
    // When every entry from 10 to 245 cycles, the search returns 0.
    EXPECT_EQ(DiNearestColour(7, 7, 7), 0);
}

TEST_F(PaletteTest, ShutdownPutsTheSystemColoursBack) {
    PaletteEntry colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = Colour(i);
    DiSetPalette(colours, 10, 236);
    // After Stop, every one of the 256 host entries matches the saved system palette again, the
    // program's entries included.
    Stop();
    for (int i = 0; i < 256; ++i) EXPECT_TRUE(Same(HlPaletteEntry(i), system_[i])) << i;
}

}  // namespace
