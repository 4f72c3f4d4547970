// The interface kit's shared pieces and the generators' own chance, with
// values worked out by hand: frame pixels and panels, the sunken box, the
// title rule and the rivet, clipped at the picture's edges; the hash and
// the dice.
#include <gtest/gtest.h>

#include <vector>

#include "tools/ui/art_random.h"
#include "tools/ui/ui_art.h"

namespace {

const uint8_t kLight[3] = {1, 2, 3};
const uint8_t kDark[3] = {7, 8, 9};

std::vector<uint8_t> Rows(std::initializer_list<std::vector<uint8_t>> rows) {
    std::vector<uint8_t> out;
    for (const std::vector<uint8_t>& row : rows) out.insert(out.end(), row.begin(), row.end());
    return out;
}

TEST(UiArt, AFramePixelTakesTheNearerSideAndLightOnATie) {
    struct Case {
        const char* what;
        int left, top, right, bottom;
        uint8_t expected;
    } cases[] = {
        {"left edge", 0, 5, 9, 9, 1},       {"top, one in", 4, 1, 9, 9, 2},
        {"right edge", 5, 5, 0, 9, 7},      {"bottom, two in", 5, 5, 9, 2, 9},
        {"top-right corner", 9, 0, 0, 9, 1}, {"below that corner", 9, 1, 0, 9, 7},
        {"a tie at the depth", 3, 3, 3, 3, 0}, {"inside", 4, 5, 6, 7, 0},
        {"far sides of a piece", 1000, 2, 1000, 1000, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UiFramePixel(c.left, c.top, c.right, c.bottom, 0, kLight, kDark, 3), c.expected) << c.what;
    }
}

// A grip of 8 columns from x 1 and rows 1..9 of an 10 x 11 picture: the
// outline, three light columns, two mid, three dark (the last the outline),
// grooves on rows 3 and 6 (below 11 - 3), columns 3..6.
TEST(UiArt, ASliderKnobsGripShadesAndGrooves) {
    IndexedImage image;
    UiSliderKnob(&image, {10, 11, 1, 8, 1, 3, 3, 1, 2, 3, 9});
    const uint8_t o = kUiOuterLine;
    const std::vector<uint8_t> plain = {0, o, 1, 1, 2, 2, 3, 3, o, 0};
    const std::vector<uint8_t> groove = {0, o, 1, 9, 9, 9, 9, 3, o, 0};
    const std::vector<uint8_t> key(10, 0), edge = {0, o, o, o, o, o, o, o, o, 0};
    EXPECT_EQ(image.pixels,
              Rows({key, edge, plain, groove, plain, plain, groove, plain, plain, edge, key}));
}

TEST(UiArt, PanelsBoxesRulesAndRivets) {
    IndexedImage image;
    UiFramedPanel(&image, 4, 3, 5, kLight, kDark, 1);
    EXPECT_EQ(image.pixels, Rows({{1, 1, 1, 1}, {1, 5, 5, 7}, {1, 7, 7, 7}}));

    UiStart(&image, 4, 4, 0);
    UiSunkenBox(&image, 1, 1, 2, 2, 4);
    const uint8_t s = kUiBronze[5], l = kUiLightEdge;
    EXPECT_EQ(image.pixels, Rows({{s, s, s, s}, {s, 4, 4, l}, {s, 4, 4, l}, {s, l, l, l}}));
    UiStart(&image, 2, 2, 0);
    UiSunkenBox(&image, 0, 0, 0, 0, 4);   // the rim outside the picture is clipped
    EXPECT_EQ(image.pixels, Rows({{4, l}, {l, l}}));

    UiStart(&image, 5, 3, 0);
    UiTitleRule(&image, 1, 1);
    EXPECT_EQ(image.pixels, Rows({{0, 0, 0, 0, 0}, {0, kUiBronze[4], kUiBronze[4], kUiBronze[4], 0}, {0, l, l, l, 0}}));

    UiStart(&image, 3, 3, 0);
    UiRivet(&image, 1, 1);
    EXPECT_EQ(image.pixels, Rows({{0, 0, 0}, {0, 232, 232}, {0, 232, 236}}));
    UiRivet(&image, 2, 2);   // three of its pixels fall outside
    EXPECT_EQ(image.pixels[8], 232);

    UiTitledPanel(&image, 7, 6, 2, 9, 6, 2);
    const uint8_t o = kUiOuterLine, b0 = kUiBronze[0], b5 = kUiBronze[5], b3 = kUiBronze[3];
    EXPECT_EQ(image.pixels, Rows({{o, o, o, o, o, o, o},
                                  {o, b0, b0, b0, b0, b5, o},
                                  {o, b0, 6, 6, 6, b5, o},
                                  {o, b0, b3, b3, b3, b5, o},
                                  {o, b5, b5, b5, b5, b5, o},
                                  {o, o, o, o, o, o, o}}));
}

TEST(ArtRandom, TheHashAndTheDiceGiveTheSameNumbersInEveryBuild) {
    EXPECT_EQ(Scramble(0), 0u);
    EXPECT_EQ(Scramble(1), 1753845952u);
    EXPECT_EQ(Scramble(12345), 2435775735u);
    Dice dice{1};
    EXPECT_EQ(dice.Step(), 1015568748u);
    EXPECT_EQ(dice.Roll(10), 0);   // 1586005467 >> 16 = 24200
    EXPECT_EQ(dice.Roll(10), 6);   // 2165703038 >> 16 = 33046
}

}  // namespace
