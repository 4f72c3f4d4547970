#include "sim/numbers/numbers.h"

#include <cstdio>
#include <cstring>

namespace {

char ThousandsText[32];
char ThousandsKText[32];

// Steps 1 to 4 of both routines: the rounded quotient and whether the
// shifted a was at most the shifted b.
uint32_t RoundedQuotient(uint32_t a, uint32_t b, uint32_t c, bool* aAtMostB) {
    *aAtMostB = a <= b;
    if (b == 0 || c == 0) return 0;
    // Shifted only while the product would not fit: at a = 0xFFFFFFFF / c it
    // still does.
    unsigned k = 0;
    while (0xFFFFFFFFu / c < a) {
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

const char* FormatThousands(uint32_t v) {
    std::strcpy(ThousandsText, "0");
    static const uint32_t divisors[4] = {1000000000u, 1000000u, 1000u, 1u};
    bool started = false;
    for (int i = 0; i < 4; ++i) {
        uint32_t d = divisors[i];
        uint32_t q = v / d;
        v %= d;
        size_t used = std::strlen(ThousandsText);
        if (!started) {
            if (q == 0) continue;
            std::snprintf(ThousandsText, sizeof ThousandsText, "%u", q);
            started = true;
        } else {
            std::snprintf(ThousandsText + used, sizeof ThousandsText - used, "%03u", q);
        }
        if (d != 1) std::strcat(ThousandsText, ",");
    }
    return ThousandsText;
}

const char* FormatThousandsK(uint32_t v) {
    if (v <= 1000000u) return FormatThousands(v);
    std::snprintf(ThousandsKText, sizeof ThousandsKText, "%sK", FormatThousands(v / 1000u));
    return ThousandsKText;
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
