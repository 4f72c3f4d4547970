#include "sim/numbers/numbers.h"

#include <cstdio>
#include <cstring>

namespace {

// Off the simulation's reset list: the texts' buffers, written whole by each
// call before it hands one out.
char ThousandsText[32];
char ThousandsKText[32];
char Thousands64Text[32];

// The digits of v with a comma before each group of three: at most 20
// digits and 6 commas.
const char* GroupThousands(uint64_t v, char (&out)[32]) {
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(v));
    int o = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out[o++] = ',';
        out[o++] = digits[i];
    }
    out[o] = '\0';
    return out;
}

// Steps 1 to 4 of both routines: the rounded quotient and whether the
// shifted a was at most the shifted b. Inlined in both: the simulation
// scales figures many thousand times a year.
inline uint32_t RoundedQuotient(uint32_t a, uint32_t b, uint32_t c, bool* aAtMostB) {
    *aAtMostB = a <= b;
    if (b == 0 || c == 0) return 0;
    // Shifted only while the product would not fit 32 bits (a > 0xFFFFFFFF
    // / c, asked without the division).
    unsigned k = 0;
    while (static_cast<uint64_t>(a) * c > 0xFFFFFFFFu) {
        a >>= 1;
        b >>= 1;
        c >>= 1;
        ++k;
        if (b == 0 || c == 0) return 0;
    }
    *aAtMostB = a <= b;
    uint32_t p = a * c;
    // The shifted quotient can pass 32 bits; it is held at the largest value.
    uint64_t q = static_cast<uint64_t>(p / b) << k;
    uint32_t r = p % b;
    if (r > b / 2) q += 1;
    return q > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(q);
}

}  // namespace

const char* FormatThousands(uint32_t v) { return GroupThousands(v, ThousandsText); }

const char* FormatThousands64(uint64_t v) { return GroupThousands(v, Thousands64Text); }

const char* FormatThousandsK(uint32_t v) {
    if (v <= 1000000u) return FormatThousands(v);
    std::snprintf(ThousandsKText, sizeof ThousandsKText, "%sK", FormatThousands(v / 1000u));
    return ThousandsKText;
}

uint32_t SaturatingAdd(uint32_t a, uint32_t b) { return b > 0xFFFFFFFFu - a ? 0xFFFFFFFFu : a + b; }

int SignificantBits(uint32_t v) {
    int n = 0;
    for (; v != 0; v >>= 1) ++n;
    return n;
}

uint32_t MulDivRound(uint32_t a, uint32_t b, uint32_t c) {
    bool aAtMostB;
    uint32_t q = RoundedQuotient(a, b, c, &aAtMostB);
    if (aAtMostB && q > c) return c;
    return q;
}

uint32_t ScaleClamped(uint32_t a, uint32_t b, uint32_t c) {
    bool aAtMostB;
    uint32_t q = RoundedQuotient(a, b, c, &aAtMostB);
    return q > c ? c : q;
}
