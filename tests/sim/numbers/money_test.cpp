/*
 * Checks the two-word Money arithmetic: a signed high word and an unsigned low word, where a
 * negative value keeps its sign in the high word and a magnitude of (-high - 1) * 2^32 + low, so
 * {-1, 5} is -5 and {-2, 3} is -(2^32 + 3). A parameterised table pins MoneyAdd and MoneySub on
 * chosen values; plain tests cover the comparisons, CanAfford against the treasury, conversion to
 * and from int64_t, and a randomised cross-check against 64-bit arithmetic. Every case also checks
 * that no result is left as the negative zero {-1, 0}.
 */
#include <gtest/gtest.h>

#include <random>

#include "sim/numbers/accounts.h"
#include "sim/numbers/money.h"

namespace {

// One table case: start, then add or subtract v, and the exact Money expected afterwards.
struct Op {
    Money start;
    bool add;
    uint32_t v;
    Money result;
};

class MoneyTable : public ::testing::TestWithParam<Op> {};

TEST_P(MoneyTable, AddsAndSubtractsInBothWords) {
    const Op& op = GetParam();
    Money m = op.start;
    if (op.add) {
        MoneyAdd(&m, op.v);
    } else {
        MoneySub(&m, op.v);
    }
    EXPECT_EQ(m.high, op.result.high);
    EXPECT_EQ(m.low, op.result.low);
}

// Worked example from the table: {-2, 10} is -(2^32 + 10); adding 11 gives -(2^32 - 1), which is
// {-1, 0xFFFFFFFF}. The last cases pin saturation: with the high word at INT32_MAX or INT32_MIN
// the value stops at that end instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyTable,
    ::testing::Values(Op{{-1, 5}, true, 5, {0, 0}},            // the debt paid exactly: zero, not -0
                      Op{{-1, 5}, true, 10, {0, 5}},
                      Op{{-1, 5}, false, 10, {-1, 15}},
                      Op{{0, 3}, false, 5, {-1, 2}},
                      Op{{1, 3}, false, 5, {0, 0xFFFFFFFE}},
                      Op{{0, 0xFFFFFFFF}, true, 1, {1, 0}},
                      Op{{0, 7}, true, 0, {0, 7}},
                      Op{{0, 0}, false, 0, {0, 0}},
                      Op{{0, 3}, false, 3, {0, 0}},
                      Op{{-1, 0xFFFFFFFF}, false, 1, {-2, 0}},   // the debt passes 2^32
                      // Debts beyond 2^32 shrink without flipping the sign:
                      Op{{-2, 10}, true, 4, {-2, 6}},            // -(2^32 + 10) + 4
                      Op{{-2, 10}, true, 10, {-2, 0}},           // -(2^32)
                      Op{{-2, 10}, true, 11, {-1, 0xFFFFFFFF}},  // -(2^32 - 1)
                      Op{{-3, 0}, true, 0xFFFFFFFF, {-2, 1}},    // -(2 * 2^32) + (2^32 - 1)
                      Op{{-2, 0}, true, 0xFFFFFFFF, {-1, 1}},
                      // The ends of the range hold instead of wrapping the high word:
                      Op{{INT32_MAX, 0xFFFFFFF0}, true, 0x10, {INT32_MAX, 0xFFFFFFFF}},
                      Op{{INT32_MAX, 0xFFFFFFF0}, true, 0x20, {INT32_MAX, 0xFFFFFFFF}},
                      Op{{INT32_MAX, 5}, true, 0xFFFFFFFF, {INT32_MAX, 0xFFFFFFFF}},
                      Op{{INT32_MAX - 1, 0xFFFFFFFF}, true, 1, {INT32_MAX, 0}},
                      Op{{INT32_MIN, 0xFFFFFFF0}, false, 0x10, {INT32_MIN, 0xFFFFFFFF}},
                      Op{{INT32_MIN, 0xFFFFFFF0}, false, 0x20, {INT32_MIN, 0xFFFFFFFF}},
                      Op{{INT32_MIN + 1, 0xFFFFFFFF}, false, 1, {INT32_MIN, 0}}));

// MoneyBelow and MoneyAtLeast compare a two-word value with a signed 32-bit bound: {-1, 5} is -5,
// so it is not below -5, while {-1, 6} is -6 and is below.
TEST(Money, Comparisons) {
    EXPECT_EQ(MoneyBelow(0, 0, 0), 0);
    EXPECT_EQ(MoneyBelow(-1, 1, 0), 1);
    EXPECT_EQ(MoneyAtLeast(-1, 1, 0), 0);
    EXPECT_EQ(MoneyAtLeast(0, 0, 0), 1);
    EXPECT_EQ(MoneyAtLeast(0, 99999, 100000), 0);
    EXPECT_EQ(MoneyAtLeast(0, 100000, 100000), 1);
    EXPECT_EQ(MoneyAtLeast(1, 0, 100000), 1);
    EXPECT_EQ(MoneyBelow(-1, 5, -5), 0);
    EXPECT_EQ(MoneyBelow(-1, 6, -5), 1);
    EXPECT_EQ(MoneyBelow(-2, 0, INT32_MIN), 1);
    EXPECT_EQ(MoneyBelow(1, 0, INT32_MAX), 0);
    // The two-word comparisons take both operands as word pairs; {-2, 0} is -(2^32), which is less
    // than {-1, 0xFFFFFFFF}, so MoneyGreater returns 0.
    EXPECT_EQ(MoneyGreaterEqual(-1, 5, -1, 6), 1);   // -5 >= -6
    EXPECT_EQ(MoneyGreater(-1, 5, -1, 5), 0);
    EXPECT_EQ(MoneyGreater(0, 0, -1, 1), 1);
    EXPECT_EQ(MoneyGreater(-2, 0, -1, 0xFFFFFFFF), 0);
}

// The one affordability test: the treasury at least the price, in debt
// never (not even a price of 0), and above 2^32 on both sides.
TEST(Money, CanAffordIsTheTreasuryAtLeastThePrice) {
    // Each case gives a treasury, a 64-bit price and whether CanAfford must accept it; prices
    // above 2^32 check that both words are compared.
    const struct {
        Money treasury;
        uint64_t price;
        bool affordable;
    } cases[] = {
        {{0, 100}, 100, true},
        {{0, 100}, 101, false},
        {{0, 0}, 0, true},
        {{-1, 1}, 0, false},                   // -1: in debt
        {{-1, 1}, 1, false},
        {{1, 5}, 4294967301ull, true},         // 2^32 + 5
        {{1, 5}, 4294967302ull, false},
        {{0, 4294967295u}, 4294967296ull, false},
        {{0, 2147483648u}, 2147483648ull, true},   // past what a signed word holds
    };
    // SetTreasury writes the global treasury, and AccountsReset is called after the loop before
    // the test ends.
    for (const auto& c : cases) {
        SetTreasury(c.treasury);
        EXPECT_EQ(CanAfford(c.price), c.affordable) << MoneyToInt64(c.treasury) << " for " << c.price;
    }
    AccountsReset();
}

// Each case is checked in both directions, so these values round-trip exactly, sign included.
TEST(Money, ConvertsToAndFromSixtyFourBits) {
    const struct {
        Money m;
        int64_t v;
    } cases[] = {{{0, 0}, 0},
                 {{0, 5}, 5},
                 {{-1, 5}, -5},
                 {{1, 0}, 1LL << 32},
                 {{-2, 0}, -(1LL << 32)},
                 {{-2, 3}, -(1LL << 32) - 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(MoneyToInt64(c.m), c.v);
        Money back = MoneyFromInt64(c.v);
        EXPECT_EQ(back.high, c.m.high) << c.v;
        EXPECT_EQ(back.low, c.m.low) << c.v;
    }
}

// Every operation agrees with 64-bit arithmetic, keeps the sign in the high
// word and never leaves a negative zero.
TEST(Money, AgreesWithSixtyFourBitArithmetic) {
    // A fixed seed makes any failure reproducible with the same inputs.
    std::mt19937_64 rng(20240613);
    for (int i = 0; i < 200000; ++i) {
        // Starts lie in [-2^40, 2^40), far from the saturating ends, so plain int64_t arithmetic
        // is an exact oracle; every seventh start is near zero to cross the sign, and every fifth
        // v is small.
        int64_t start = static_cast<int64_t>(rng() % (1ULL << 41)) - (1LL << 40);
        if (i % 7 == 0) start = static_cast<int64_t>(rng() % 11) - 5;   // near zero
        uint32_t v = static_cast<uint32_t>(rng());
        if (i % 5 == 0) v = static_cast<uint32_t>(rng() % 16);
        Money m = MoneyFromInt64(start);
        bool add = (rng() & 1) != 0;
        int64_t expected = add ? start + v : start - v;
        if (add) {
            MoneyAdd(&m, v);
        } else {
            MoneySub(&m, v);
        }
        ASSERT_EQ(MoneyToInt64(m), expected) << start << (add ? " + " : " - ") << v;
        // The sign must sit in the high word: negative results have a negative high word, and zero
        // and positive results do not.
        ASSERT_EQ(m.high < 0, expected < 0) << start << (add ? " + " : " - ") << v;
        ASSERT_FALSE(m.high == -1 && m.low == 0);
        int32_t bound = static_cast<int32_t>(rng());
        ASSERT_EQ(MoneyBelow(m.high, m.low, bound), expected < bound ? 1 : 0) << expected << " < " << bound;
        // MoneyAtLeast is checked only against non-negative bounds.
        if (bound >= 0) {
            ASSERT_EQ(MoneyAtLeast(m.high, m.low, bound), expected >= bound ? 1 : 0) << expected << " >= " << bound;
        }
        Money other = MoneyFromInt64(static_cast<int64_t>(rng() % (1ULL << 41)) - (1LL << 40));
        int64_t o = MoneyToInt64(other);
        ASSERT_EQ(MoneyGreaterEqual(m.high, m.low, other.high, other.low), expected >= o ? 1 : 0);
        ASSERT_EQ(MoneyGreater(m.high, m.low, other.high, other.low), expected > o ? 1 : 0);
    }
}

// {-1, 10} is -10; adding {2, 5} gives 2 * 2^32 - 5. The second sum would pass INT32_MAX in the
// high word, so it holds at the top value instead.
TEST(Money, AddsTwoWordAmounts) {
    Money m = {-1, 10};
    MoneyAddMoney(&m, Money{2, 5});
    EXPECT_EQ(MoneyToInt64(m), (2LL << 32) + 5 - 10);
    Money big = {INT32_MAX, 0xFFFFFFF0};
    MoneyAddMoney(&big, Money{0, 0x100});
    EXPECT_EQ(big.high, INT32_MAX);
    EXPECT_EQ(big.low, 0xFFFFFFFFu);
}

}  // namespace
