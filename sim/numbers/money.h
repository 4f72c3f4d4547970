// Money: a signed count held in two 32-bit words, for the treasury and for
// the world's large counts (souls, the planet's population) that can pass
// 2^32.
//
// A value >= 0 is high * 2^32 + low with high >= 0. A negative value keeps its
// magnitude in the low word with a negative high word: high -1 means -(low),
// and every further carry of the magnitude past 2^32 lowers high by one more,
// so the value is -(((-1 - high) << 32) + low). Zero is {0, 0}; no routine
// produces {-1, 0}.
#pragma once

#include <cstdint>

struct Money {
    int32_t high;
    uint32_t low;
};

void MoneyAdd(Money* m, uint32_t v);
void MoneySub(Money* m, uint32_t v);
// 1 when the first value is >= (>) the second, else 0.
int MoneyGreaterEqual(int32_t h1, uint32_t l1, int32_t h2, uint32_t l2);
int MoneyGreater(int32_t h1, uint32_t l1, int32_t h2, uint32_t l2);
// 1 when the value is at least / below the bound. MoneyBelow(Pennies, 0) is
// the debt test.
int MoneyAtLeast(int32_t h, uint32_t l, int32_t bound);
int MoneyBelow(int32_t h, uint32_t l, int32_t bound);

// Adds a non-negative two-word amount (a soul count) to m.
void MoneyAddMoney(Money* m, Money amount);
// Conversions to and from a 64-bit integer; every Money value fits one.
// MoneyFromInt64 expects a value that the two words can hold.
int64_t MoneyToInt64(Money m);
Money MoneyFromInt64(int64_t v);
