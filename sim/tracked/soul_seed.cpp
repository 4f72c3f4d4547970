/*
 * Bit-field helpers over a 32-bit soul seed, and the name generator built on them, which picks
 * each syllable from a successive 4-bit field of the seed.
 */
#include "sim/tracked/soul_seed.h"

#include <cstdio>
#include <cstring>

uint32_t SeedBits(uint32_t seed, int first, int count) {
    if (first < 0 || first > 31 || count <= 0) return 0;
    // For example, first 28 with count 8 is clipped to 4 bits. A count of 32 happens only with
    // first 0, where 1u << 32 would overflow, so that case returns the whole field.
    if (first + count > 32) count = 32 - first;
    const uint32_t field = seed >> first;
    return count >= 32 ? field : field & ((1u << count) - 1u);
}

uint32_t RotateSeed(uint32_t seed, int k) {
    // For example, k = 40 becomes 9 and k = 62 becomes 0, which returns the seed unchanged.
    if (k > 31) k %= 31;
    if (k <= 0) return seed;
    // k = 31 shifts the seed's top bit out and keeps it whole in the low part,
    // exactly as the 32-bit arithmetic of the rule does.
    return (seed << k) | (seed >> (31 - k));
}

int NameFromSeed(uint32_t seed, char* text, size_t capacity) {
    static const char* const kFirst[5] = {"kla", "klu", "kli", "tra", "t'kla"};
    static const char* const kSecond[4] = {"k'ta", "n'rk", "aktu", "aktr"};
    if (capacity == 0) return 0;
    char name[kSoulNameMax + 1] = "No Soul";
    if (seed != 0) {
        // Bit 29 chooses three or four syllables. Syllable i reads bits 4i..4i+3: odd ones index
        // the four-entry list by the low two bits, and even ones index the five-entry list mod 5.
        const int syllables = 3 + static_cast<int>(SeedBits(seed, 29, 1));
        std::strcpy(name, kFirst[(seed & 15) % 5]);
        for (int i = 1; i < syllables; ++i) {
            const uint32_t n = (seed >> (4 * i)) & 15;
            std::strcat(name, (i & 1) ? kSecond[n & 3] : kFirst[n % 5]);
        }
        if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    return std::snprintf(text, capacity, "%s", name) < 0 ? 0 : static_cast<int>(std::strlen(text));
}
