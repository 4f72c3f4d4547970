#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sim/numbers/numbers.h"

namespace {

TEST(Numbers, FormatsThousands) {
    const struct {
        uint32_t v;
        const char* plain;
        const char* withK;
    } cases[] = {
        {0, "0", "0"},
        {5, "5", "5"},
        {1000, "1,000", "1,000"},
        {1234567, "1,234,567", "1,234K"},
        {1000000, "1,000,000", "1,000,000"},
        {1000001, "1,000,001", "1,000K"},
        {1000999, "1,000,999", "1,000K"},   // truncated, not rounded
        {1000000000, "1,000,000,000", "1,000,000K"},
        {4294967295u, "4,294,967,295", "4,294,967K"},
        {1000000007, "1,000,000,007", "1,000,000K"},
        {20030, "20,030", "20,030"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(FormatThousands(c.v)), c.plain);
        EXPECT_EQ(std::string(FormatThousandsK(c.v)), c.withK);
    }
}

TEST(Numbers, FormatsThousandsPastTwoToTheThirtyTwo) {
    const struct {
        uint64_t v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {4294967296ull, "4,294,967,296"},
        {500000000000ull, "500,000,000,000"},
        {18446744073709551615ull, "18,446,744,073,709,551,615"},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(FormatThousands64(c.v)), c.text);
    const char* small = FormatThousands(12);
    FormatThousands64(34);
    EXPECT_EQ(std::string(small), "12") << "a buffer of its own";
}

TEST(Numbers, SignificantBits) {
    const struct {
        uint32_t v;
        int bits;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {160, 8}, {255, 8}, {256, 9}, {0x7FFFFFFFu, 31}, {0x80000000u, 32},
                 {0xFFFFFFFFu, 32}};
    for (const auto& c : cases) EXPECT_EQ(SignificantBits(c.v), c.bits) << c.v;
}

TEST(Numbers, SaturatingAddStopsAtTheTop) {
    EXPECT_EQ(SaturatingAdd(1, 2), 3u);
    EXPECT_EQ(SaturatingAdd(0xFFFFFFFEu, 1), 0xFFFFFFFFu);
    EXPECT_EQ(SaturatingAdd(0xFFFFFFFEu, 2), 0xFFFFFFFFu);
    EXPECT_EQ(SaturatingAdd(2, 0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(SaturatingAdd(0, 0), 0u);
}

TEST(Numbers, FormattedTextLivesUntilTheNextCall) {
    const char* first = FormatThousands(12);
    FormatThousands(34);
    EXPECT_EQ(std::string(first), "34");
}

struct MulDivCase {
    uint32_t a, b, c;
    uint32_t mulDiv, scaled;
};

TEST(Numbers, MulDivRoundAndScaleClamped) {
    const MulDivCase cases[] = {
        {1, 2, 1, 0, 0},          // an exact half rounds down
        {3, 6, 1, 0, 0},
        {2, 3, 1, 1, 1},
        {1, 3, 2, 1, 1},          // 0.67 rounds up
        {5, 0, 7, 0, 0},
        {5, 7, 0, 0, 0},
        {3, 2, 10, 15, 10},       // a > b may exceed c; the clamped one may not
        {7, 2, 1, 3, 1},
        {7, 7, 9, 9, 9},          // a = b gives c
        {50, 100, 255, 127, 127}, // 127.5 rounds down
        // The shifted path:
        {65536, 3, 65536, 2147483648u, 65536},
        {4294967295u, 4294967295u, 5, 4, 4},
        {35000000, 70000000, 130, 64, 64},
        {35000000, 70000000, 256, 128, 128},
        // Quotients that pass 32 bits after the shift are held at the top.
        {100000, 3, 100000, 4294967295u, 100000},
        {0x80000000u, 0x100000u, 0x80000000u, 4294967295u, 0x80000000u},
        // b reaching 0 on the way gives 0.
        {0xFFFFFFFFu, 1, 0xFFFFFFFFu, 0, 0},
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(MulDivRound(c.a, c.b, c.c), c.mulDiv) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(ScaleClamped(c.a, c.b, c.c), c.scaled) << c.a << " " << c.b << " " << c.c;
    }
}

// At a = 0xFFFFFFFF / c the product still fits, so nothing is shifted and
// the result is exact; one more and the shifted path takes over. (A yearly
// income of 13 x 256ths over 320 million souls is the first row.)
TEST(Numbers, TheProductThatJustFitsIsNotShifted) {
    const MulDivCase cases[] = {
        {13, 256, 320000000, 16250000, 16250000},
        {1, 1, 2147483648u, 2147483648u, 2147483648u},   // a = b gives c
        {4294967295u, 4294967295u, 1, 1, 1},
        {4294967295u, 1, 1, 4294967295u, 1},
        {2147483647u, 2147483647u, 2, 2, 2},
        {2147483647u, 2, 2, 2147483647u, 2},             // 2147483647 x 2 / 2
        {1431655765u, 1431655765u, 3, 3, 3},
        {1431655765u, 3, 3, 1431655765u, 3},
        {16843009u, 16843009u, 255, 255, 255},
        {16843009u, 255, 255, 16843009u, 255},
        // One past the boundary: shifted once, as coarse as the shift makes it.
        {1431655766u, 1431655766u, 3, 2, 2},             // coarse: (1 << 1)
        {2147483648u, 2147483648u, 2, 2, 2},
        {2, 2, 2147483648u, 2147483648u, 2147483648u},
        {16843010u, 16843010u, 255, 254, 254},           // coarse: (127 << 1)
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(MulDivRound(c.a, c.b, c.c), c.mulDiv) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(ScaleClamped(c.a, c.b, c.c), c.scaled) << c.a << " " << c.b << " " << c.c;
    }
}

// The shifted working too (products past 32 bits) against the routine's
// steps written out with the overflow asked by a division: the same
// shifts, so the same coarse results, at and around every boundary.
uint32_t ScaledByDivisionCheck(uint32_t a, uint32_t b, uint32_t c, bool clampAlways) {
    const uint32_t limit = c;   // both clamp to the c they were given
    if (b == 0 || c == 0) return 0;
    unsigned k = 0;
    while (0xFFFFFFFFu / c < a) {
        a >>= 1;
        b >>= 1;
        c >>= 1;
        ++k;
        if (b == 0 || c == 0) return 0;
    }
    const bool shiftedAtMost = a <= b;
    const uint32_t p = a * c;
    uint64_t q = static_cast<uint64_t>(p / b) << k;
    if (p % b > b / 2) q += 1;
    const uint32_t r = q > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(q);
    if (clampAlways) return r > limit ? limit : r;
    return shiftedAtMost && r > limit ? limit : r;
}

TEST(Numbers, ShiftedProductsMatchTheDivisionCheckedSteps) {
    std::mt19937 rng(2024);
    for (int i = 0; i < 300000; ++i) {
        const uint32_t c = (rng() >> (rng() % 32)) | 1u;
        const uint32_t edge = 0xFFFFFFFFu / c;
        // Around the boundary where the product stops fitting, and anywhere.
        const uint32_t a = i % 3 == 0 ? edge + (rng() % 5) - 2 : rng() >> (rng() % 32);
        const uint32_t b = rng() >> (rng() % 32);
        ASSERT_EQ(ScaleClamped(a, b, c), ScaledByDivisionCheck(a, b, c, true)) << a << " " << b << " " << c;
        ASSERT_EQ(MulDivRound(a, b, c), ScaledByDivisionCheck(a, b, c, false)) << a << " " << b << " " << c;
    }
}

// Where the product fits 32 bits the result is the product over b, rounded
// to the nearest with a half going down; a <= b never gives more than c.
TEST(Numbers, ExactWherePossibleAndClampedEverywhere) {
    std::mt19937 rng(77);
    for (int i = 0; i < 200000; ++i) {
        uint32_t a = rng() >> (rng() % 32);
        uint32_t b = rng() >> (rng() % 32);
        uint32_t c = rng() >> (rng() % 32);
        uint32_t m = MulDivRound(a, b, c);
        uint32_t s = ScaleClamped(a, b, c);
        ASSERT_LE(s, c);
        if (b == 0 || c == 0) {
            ASSERT_EQ(m, 0u);
            continue;
        }
        if (0xFFFFFFFFu / c >= a) {
            uint64_t p = static_cast<uint64_t>(a) * c;
            uint64_t q = p / b + (p % b > b / 2 ? 1 : 0);
            uint64_t expected = (a <= b && q > c) ? c : q;
            ASSERT_EQ(m, expected) << a << " " << b << " " << c;
            ASSERT_EQ(s, q > c ? c : q);
        }
        if (a <= b) {
            ASSERT_LE(m, c) << a << " " << b << " " << c;
        }
    }
}

}  // namespace
