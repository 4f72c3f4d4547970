#include "sim/numbers/money.h"

#include <cstdint>

// The two ends of the two-word range; a sum or difference beyond them is
// held there.
constexpr Money MoneyLargest = {INT32_MAX, UINT32_MAX};
constexpr Money MoneySmallest = {INT32_MIN, UINT32_MAX};

void MoneyAdd(Money* m, uint32_t v) {
    if (v == 0) return;
    if (m->high >= 0) {
        if (m->high == INT32_MAX && m->low > UINT32_MAX - v) {
            *m = MoneyLargest;
            return;
        }
        uint32_t before = m->low;
        m->low += v;
        if (m->low < before) m->high += 1;
        return;
    }
    if (m->high == -1) {
        // The magnitude is low alone: the sum may cross zero.
        if (v >= m->low) {
            m->high = 0;
            m->low = v - m->low;
        } else {
            m->low -= v;
        }
        return;
    }
    // A debt of 2^32 or more stays a debt: the magnitude shrinks by v,
    // borrowing from the high part of the magnitude when the low word is short.
    if (m->low >= v) {
        m->low -= v;
    } else {
        m->low -= v;  // wraps: low + 2^32 - v
        m->high += 1;
    }
}

void MoneySub(Money* m, uint32_t v) {
    if (v == 0) return;
    if (m->high < 0) {
        if (m->high == INT32_MIN && m->low > UINT32_MAX - v) {
            *m = MoneySmallest;
            return;
        }
        uint32_t before = m->low;
        m->low += v;
        if (m->low < before) m->high -= 1;
        return;
    }
    if (m->low >= v) {
        m->low -= v;
        return;
    }
    m->high -= 1;
    if (m->high < 0) {
        m->low = v - m->low;
    } else {
        m->low -= v;  // wraps: the borrow was taken from high
    }
}

int MoneyGreaterEqual(int32_t h1, uint32_t l1, int32_t h2, uint32_t l2) {
    if (h1 != h2) return h1 > h2 ? 1 : 0;
    if (h1 >= 0) return l1 >= l2 ? 1 : 0;
    return l1 <= l2 ? 1 : 0;
}

int MoneyGreater(int32_t h1, uint32_t l1, int32_t h2, uint32_t l2) {
    if (h1 != h2) return h1 > h2 ? 1 : 0;
    if (h1 >= 0) return l1 > l2 ? 1 : 0;
    return l1 < l2 ? 1 : 0;
}

int MoneyAtLeast(int32_t h, uint32_t l, int32_t bound) {
    if (bound == 0) return h >= 0 ? 1 : 0;
    if (bound > 0) return (h > 0 || (h == 0 && l >= static_cast<uint32_t>(bound))) ? 1 : 0;
    // A negative bound: every value that is not below it.
    return MoneyBelow(h, l, bound) ? 0 : 1;
}

int MoneyBelow(int32_t h, uint32_t l, int32_t bound) {
    if (h > 0) return 0;
    if (h < -1) return 1;
    if (bound < 0) {
        uint32_t limit = static_cast<uint32_t>(-static_cast<int64_t>(bound));
        return (h == -1 && l > limit) ? 1 : 0;
    }
    return (h == 0 && l >= static_cast<uint32_t>(bound)) ? 0 : 1;
}

void MoneyAddMoney(Money* m, Money amount) {
    if (amount.high < 0) return;
    // Every Money value fits a 64-bit integer; the sum is kept within the
    // largest value the two words can hold.
    const int64_t largest = (static_cast<int64_t>(INT32_MAX) << 32) + UINT32_MAX;
    int64_t a = MoneyToInt64(*m);
    int64_t b = MoneyToInt64(amount);
    *m = MoneyFromInt64(a > largest - b ? largest : a + b);
}

Money MoneyFromInt64(int64_t v) {
    Money m;
    if (v >= 0) {
        m.high = static_cast<int32_t>(v >> 32);
        m.low = static_cast<uint32_t>(v);
    } else {
        uint64_t magnitude = static_cast<uint64_t>(-(v + 1)) + 1;
        m.high = static_cast<int32_t>(-1 - static_cast<int64_t>(magnitude >> 32));
        m.low = static_cast<uint32_t>(magnitude);
    }
    return m;
}

int64_t MoneyToInt64(Money m) {
    if (m.high >= 0) return (static_cast<int64_t>(m.high) << 32) + m.low;
    int64_t magnitude = (static_cast<int64_t>(-1 - static_cast<int64_t>(m.high)) << 32) + m.low;
    return -magnitude;
}
