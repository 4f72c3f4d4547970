/*
 * Pins the shared random generator to fixed sequences. After RandomSetSeed(1), each RandomDraw and
 * RandomRange result is checked in order, so any change to the generator's arithmetic, or to how
 * many draws a range uses, fails here. RandomGetSeed counts draws: the state after a range is
 * compared with the state after a known number of plain draws.
 */
#include <gtest/gtest.h>

#include "sim/numbers/random.h"

namespace {

TEST(Random, StartsAsTheStandardGeneratorWithSeedOne) {
    RandomSetSeed(1);
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int32_t v : expected) EXPECT_EQ(RandomDraw(), v);
}

// Seed 1's first draws 41, 18467, 6334, 26500 and 19169 give 41, 67, 34, 0 and 69 here, which is
// each draw modulo the 100 values of 0..99.
TEST(Random, RangeSequenceFromSeedOne) {
    RandomSetSeed(1);
    const int32_t expected[] = {41, 67, 34, 0, 69, 24, 78, 58, 62, 64};
    for (int32_t v : expected) EXPECT_EQ(RandomRange(0, 99), v);
}

// The low end is added after the remainder. With 11 values, 41 % 11 = 8 gives -5 + 8 = 3, and
// 18467 % 11 = 9 gives 4.
TEST(Random, RangeOffsetsNegativeLowEnds) {
    RandomSetSeed(1);
    const int32_t expected[] = {3, 4, 4, -4, 2};
    for (int32_t v : expected) EXPECT_EQ(RandomRange(-5, 5), v);
}

// Reversed ends name the same range 2..5, and 400 draws from seed 7 must reach each of its four
// values.
TEST(Random, EndsInEitherOrderAndBothIncluded) {
    RandomSetSeed(7);
    bool seen[4] = {};
    for (int i = 0; i < 400; ++i) {
        int32_t v = RandomRange(5, 2);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 5);
        seen[v - 2] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

// Ranges of 32768 values or more take two draws: (first << 16) + second.
TEST(Random, WideRangesTakeTwoDraws) {
    struct Case {
        int32_t a, b;
        int draws;
        int32_t value;   // from seed 1
    } cases[] = {
        {0, 32766, 1, 41},                       // 32767 values
        {0, 32767, 2, (41 * 65536 + 18467) % 32768},
        {0, 70000, 2, (41 * 65536 + 18467) % 70001},
        {INT32_MIN, INT32_MAX, 2, INT32_MIN + 41 * 65536 + 18467},
    };
    for (const Case& c : cases) {
        RandomSetSeed(1);
        EXPECT_EQ(RandomRange(c.a, c.b), c.value) << c.a << ".." << c.b;
        // Equal states after the range and after the listed number of plain draws from the same
        // seed show how many draws the range took.
        uint32_t after = RandomGetSeed();
        RandomSetSeed(1);
        for (int i = 0; i < c.draws; ++i) RandomDraw();
        EXPECT_EQ(after, RandomGetSeed()) << c.a << ".." << c.b;
    }
}

TEST(Random, SingleValueRangeStillDraws) {
    // A one-value range still uses a draw, so the next RandomDraw gives seed 1's second value, not
    // its first.
    RandomSetSeed(1);
    EXPECT_EQ(RandomRange(9, 9), 9);
    EXPECT_EQ(RandomDraw(), 18467);
}

}  // namespace
