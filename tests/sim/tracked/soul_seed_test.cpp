// The soul's name and the seed's fields, worked out by hand from the seeds.
#include "sim/tracked/soul_seed.h"

#include <gtest/gtest.h>

#include <string>

TEST(SoulSeed, SeedBitsTakeTheFieldAndStopAtBit31) {
    struct Case { uint32_t seed; int first, count; uint32_t bits; };
    const Case cases[] = {
        {0xABCD1234u, 4, 8, 0x23u},
        {0xABCD1234u, 0, 32, 0xABCD1234u},
        {0xF0000000u, 28, 8, 0xFu},    // reaches past bit 31: four bits only
        {0x80000000u, 31, 1, 1u},
        {0x7FFFFFFFu, 31, 5, 0u},
        {0x20000000u, 29, 1, 1u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeedBits(c.seed, c.first, c.count), c.bits) << std::hex << c.seed << " from " << c.first;
}

TEST(SoulSeed, RotateSeedTurnsOver31Bits) {
    struct Case { uint32_t seed; int k; uint32_t rotated; };
    const Case cases[] = {
        {0x12345678u, 0, 0x12345678u},
        {0x12345678u, 1, 0x2468ACF0u},
        {0x40000000u, 1, 0x80000001u},   // bit 30 comes back at bit 0 over 31 bits
        {0x12345679u, 31, 0x92345679u},  // k = 31 is not reduced
        {0x12345678u, 32, 0x2468ACF0u},  // 32 mod 31 = 1
        {0x12345678u, 62, 0x12345678u},  // 62 mod 31 = 0
    };
    for (const Case& c : cases) EXPECT_EQ(RotateSeed(c.seed, c.k), c.rotated) << c.k;
}

TEST(SoulSeed, NamesAreSyllablesFromTheSeedsNibbles) {
    struct Case { uint32_t seed; const char* name; };
    const Case cases[] = {
        {0u, "No Soul"},
        {1u, "Kluk'takla"},
        {3u, "Trak'takla"},
        {4u, "T'klak'takla"},        // the first letter made upper case is the T
        {0xFu, "Klak'takla"},        // 15 mod 5 = 0
        {0x20004321u, "Kluaktutrak'ta"},  // bit 29: four syllables
    };
    for (const Case& c : cases) {
        char name[kSoulNameMax + 1];
        EXPECT_EQ(NameFromSeed(c.seed, name, sizeof name), static_cast<int>(std::string(c.name).size()));
        EXPECT_STREQ(name, c.name) << std::hex << c.seed;
    }
    char small[5];
    NameFromSeed(0x20004321u, small, sizeof small);
    EXPECT_STREQ(small, "Klua");  // cut at the buffer, always terminated
}
