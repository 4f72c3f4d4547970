// The biography generator: its tokens (numbers, nouns, pronouns, dates,
// alternatives), capitalisation, the same text for the same seed, and every
// text within its buffer however long the expansion; the portrait's layers
// and skin tone by seed.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "sim/tracked/soul_seed.h"
#include "sim/tracked/tracked_souls.h"
#include "windows/soulview/soul_biography.h"
#include "windows/soulview/soul_words.h"
#include "windows/soulview/soulview.h"

namespace {

// Runs ExpandTokens into a zero-filled buffer of the given capacity and then trims the string to
// the count it returns, so the result holds only what was written. The state's middle fields stay
// at 1, 0, 0 in every test, and only the seed and the year vary.
std::string Expand(uint32_t seed, const char* text, uint32_t year = 100, size_t capacity = 4096) {
    SoulTextState st{seed, 1, 0, 0, year};
    std::string out(capacity, '\0');
    const size_t n = ExpandTokens(st, text, out.data(), 0, capacity);
    out.resize(n);
    return out;
}

TEST(SoulBiography, NumbersStayWithinTheirBounds) {
    // The bounds are inclusive: seed 0 lands on the low end and seed 1023 on the high end, so both
    // ends can be reached.
    EXPECT_EQ(Expand(0, "&(NU 1 5)"), "1");
    EXPECT_EQ(Expand(1023, "&(NU 1 5)"), "5");
    for (uint32_t seed = 0; seed < 5000; seed += 7) {
        // Multiplying the small counter by 2654435761 spreads it across all 32 bits, so the loop
        // samples varied seeds rather than only low ones.
        const int v = std::stoi(Expand(seed * 2654435761u, "&(NU 122 152)"));
        ASSERT_GE(v, 122);
        ASSERT_LE(v, 152);
    }
}

TEST(SoulBiography, SingularAndPluralNameTheSameNoun) {
    for (uint32_t seed = 1; seed < 3000; seed += 13) {
        const uint32_t s = seed * 40503u;
        // The leading "x " keeps each string at least two characters long, so the minus one below
        // never wraps. It also keeps the noun from starting the text, where it would be
        // capitalised.
        const std::string one = Expand(s, "x &(NOS)"), many = Expand(s, "x &(NOP)");
        const std::string food = Expand(s, "x &(FOS)"), foods = Expand(s, "x &(FOP)");
        // The stem is shared: the plural starts with the singular, but for
        // the nouns whose singular ending the plural replaces (-y, -ies).
        const size_t common = std::min(one.size(), many.size()) - 1;
        // Dropping the last character of the shorter form lets a -y singular match its -ies
        // plural: "pony" and "ponies" are compared on "pon".
        ASSERT_EQ(one.substr(0, common), many.substr(0, common)) << one << " / " << many;
        const size_t commonFood = std::min(food.size(), foods.size()) - 1;
        ASSERT_EQ(food.substr(0, commonFood), foods.substr(0, commonFood)) << food << " / " << foods;
    }
    // A noun with a changing ending shows both forms.
    bool changed = false;
    for (uint32_t seed = 0; seed < 64 * 64 && !changed; ++seed) {
        // Up to 4096 seeds, shifted left by 7, are tried; the loop stops at the first food whose
        // singular ends in y and whose plural holds "ies".
        const uint32_t s = seed << 7;
        changed = Expand(s, "x &(FOS)").back() == 'y' && Expand(s, "x &(FOP)").find("ies") != std::string::npos;
    }
    EXPECT_TRUE(changed);
}

TEST(SoulBiography, APronounStartingASentenceIsCapitalised) {
    // The expected pronouns show that bit 16 of the seed picks the sex: 0 gives "he" and bit 16
    // gives "she".
    const uint32_t male = 0, female = 1u << 16;
    // Only a pronoun after sentence-ending punctuation, or at the start of the text, is raised;
    // "his" and "him" in mid-sentence stay lower case.
    EXPECT_EQ(Expand(male, "&(SXS) sat. &(SXS) ate &(SXP) hat, and &(SXO) too."), "He sat. He ate his hat, and him too.");
    EXPECT_EQ(Expand(female, "&(SXS) sat! &(SXN) was &(SXP) own."), "She sat! Hers was her own.");
    // The start of the text counts as a sentence start even for a literal word.
    EXPECT_EQ(Expand(male, "so &(SXS)"), "So he");
    // "Hell" also comes out capitalised mid-sentence in the alternatives test below, so &(CP) adds
    // no text of its own here.
    EXPECT_EQ(Expand(male, "&(CP)&(RA) waits"), "Hell waits");
}

TEST(SoulBiography, DatesKeepToTheirMonthsAndNeverFallInDecember) {
    // February has 28 days, so the check allows no leap day.
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (uint32_t seed = 0; seed < 200000; seed += 97) {
        const uint32_t s = seed * 2246822519u;
        int m = 0, d = 0, y = -1;
        // The year argument of 250 caps the year part; the date is read as month-day-year.
        ASSERT_EQ(std::sscanf(Expand(s, "&(DA)", 250).c_str(), "%d-%d-%d", &m, &d, &y), 3);
        ASSERT_GE(m, 1);
        ASSERT_LE(m, 11) << "never December";
        ASSERT_GE(d, 1);
        ASSERT_LE(d, lengths[m - 1]);
        ASSERT_GE(y, 0);
        ASSERT_LE(y, 250);
    }
    // The same seed expands to the same text, so both calls give the same string; with year 0 the
    // part after the last dash is "0".
    EXPECT_EQ(Expand(0x12345, "&(DA)", 0).substr(Expand(0x12345, "&(DA)", 0).rfind('-')), "-0") << "year 0";
}

TEST(SoulBiography, EveryAlternativeOfOneSoulTakesTheSameSide) {
    for (uint32_t seed : {0u, 2u, 0xFFFFFFFFu, 0xFFFFFFFDu}) {
        const std::string text = Expand(seed, "&(OR (Left) (Right)) &(OR (left (nested &(RA))) (right)).");
        // Bit 1 of the seed picks the side. 0 and 0xFFFFFFFD have it clear and take the first
        // side; 2 and 0xFFFFFFFF have it set and take the second. A token nested in a chosen
        // alternative is still expanded.
        const bool first = (seed & 2) == 0;
        EXPECT_EQ(text, first ? "Left left (nested Hell)." : "Right right.") << seed;
    }
}

TEST(SoulBiography, TheSameSeedTellsTheSameStory) {
    TrackedSoulSlot a{}, b{};
    a.state = b.state = TrackedInZone;
    a.realm = b.realm = 3;
    a.seed = b.seed = 0x5EED5EEDu;
    char one[SoulBiographyBytes], two[SoulBiographyBytes];
    SoulBiographyText(a, 40, one, sizeof one);
    SoulBiographyText(b, 40, two, sizeof two);
    EXPECT_STREQ(one, two);
    EXPECT_GT(std::strlen(one), 40u);
    // Flipping the single bit 3 must change the text, so the story depends on more than the seed's
    // top bits.
    b.seed ^= 1u << 3;
    SoulBiographyText(b, 40, two, sizeof two);
    EXPECT_STRNE(one, two);
    // A value-initialised slot keeps its zero state; even with the same seed it yields length 0
    // and an empty string.
    TrackedSoulSlot free{};
    free.seed = a.seed;
    EXPECT_EQ(SoulBiographyText(free, 40, one, sizeof one), 0u);
    EXPECT_STREQ(one, "");
}

// Every template and every word of every group, over many seeds: the text
// always ends within the 2048-byte buffer, and a small buffer cuts it.
TEST(SoulBiography, EveryBiographyFitsItsBuffer) {
    size_t longest = 0;
    TrackedSoulSlot s{};
    s.state = TrackedInZone;
    for (int permanent = 0; permanent < 2; ++permanent) {
        s.permanent = uint32_t(permanent);
        for (uint32_t i = 0; i < 40000; ++i) {
            s.seed = i * 2654435761u + 12345u;
            // kind cycles through 0 to 6, and realm alternates between 1 and 3.
            s.kind = uint8_t(i % 7);
            s.realm = uint8_t(i % 2 ? 1 : 3);
            char text[SoulBiographyBytes + 8];
            // The array runs 8 bytes past the capacity passed in, and those guard bytes are filled
            // with 'Z' to catch any write beyond it.
            std::memset(text, 'Z', sizeof text);
            const size_t n = SoulBiographyText(s, 9999, text, SoulBiographyBytes);
            // The returned length stays strictly below the capacity, which leaves room for the
            // terminator.
            ASSERT_LT(n, size_t(SoulBiographyBytes));
            ASSERT_EQ(text[n], '\0');
            ASSERT_EQ(text[SoulBiographyBytes], 'Z') << "nothing written past the buffer";
            ASSERT_EQ(std::strchr(text, '&'), nullptr) << "a token left unexpanded: " << text;
            longest = std::max(longest, n);
        }
    }
    // At least one text over 300 characters shows that the bounds checks ran on long expansions.
    EXPECT_GT(longest, 300u);
    char small[32];
    s.seed = 77;
    const size_t n = SoulBiographyText(s, 1, small, sizeof small);
    // A 32-byte buffer gets 31 characters and a terminator; the return is the length written, not
    // the untruncated length.
    EXPECT_EQ(n, sizeof small - 1);
    EXPECT_EQ(small[n], '\0');
}

TEST(SoulBiography, NestingIsCutOffAtItsDepth) {
    std::string text = "x";
    // Each of the 40 rounds wraps the text in an OR whose first side is the previous text and
    // whose second side is its first character.
    for (int i = 0; i < 40; ++i) text = "&(OR (" + text + ") (" + text.substr(0, 1) + "))";
    const std::string out = Expand(0, text.c_str());
    // Seed 0 takes the first side at every level, so expansion goes down to the full depth, and
    // past the cap nothing at all comes out.
    EXPECT_TRUE(out.empty()) << "deeper than the cap: nothing";
    // Three levels fit within the cap, and the word at the start of the text is capitalised.
    EXPECT_EQ(Expand(0, "&(OR (&(OR (&(OR (deep) (b))) (b))) (b))"), "Deep");
}

TEST(SoulBiography, EveryTemplateHasTheWordsItsGroupsCount) {
    for (int t = 0; t < SoulTemplateCount; ++t) {
        const SoulTemplate& tp = SoulTemplates[t];
        const int words = tp.groups[0] + tp.groups[1] + tp.groups[2];
        // The three group counts added together give the number of word slots a template must
        // fill.
        for (int i = 0; i < words; ++i) ASSERT_NE(tp.words[i], nullptr) << t << " word " << i;
        int holes = 0;
        // The search resumes two characters after each "%s", so overlapping matches are not
        // counted twice.
        for (const char* p = std::strstr(tp.format, "%s"); p != nullptr; p = std::strstr(p + 2, "%s")) ++holes;
        EXPECT_LE(holes, 3) << t;
    }
    const int good[7] = {4, 5, 6, 5, 5, 6, 4}, evil[7] = {5, 14, 8, 10, 12, 9, 6};
    // Index k of both deed tables matches the soul's kind, 0 to 6.
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(SoulGoodDeeds[k].count, good[k]);
        EXPECT_EQ(SoulEvilDeeds[k].count, evil[k]);
    }
    EXPECT_EQ(SoulQuotes.count, 12);
    EXPECT_EQ(SoulHobbies.count, 1);
    const struct {
        const char* code;
        int size;
    } sizes[] = {{"AC", 29}, {"AJ", 21}, {"AN", 14}, {"BF", 8},  {"BN", 9},  {"BP", 41}, {"CH", 12},
                 {"CI", 11}, {"CL", 28}, {"CO", 18}, {"CU", 15}, {"DI", 10}, {"DR", 12}, {"EM", 10},
                 {"FR", 5},  {"GO", 8},  {"IN", 8},  {"LN", 31}, {"ME", 6},  {"OG", 19}, {"PL", 26},
                 {"PR", 55}, {"RE", 16}, {"RL", 11}, {"SH", 20}, {"VI", 7},  {"ZO", 12}};
    // Each word table is looked up by its two-letter code.
    for (const auto& c : sizes) EXPECT_EQ(SoulWords(c.code).count, c.size) << c.code;
}

TEST(SoulPortrait, LayersAndSkinComeFromTheSeed) {
    const struct {
        uint32_t seed;
        uint32_t layers[5];
        int tone;
    } cases[] = {
        {0, {730, 700, 790, 710, 720}, 95},
        {1, {731, 700, 790, 710, 720}, 87},
        {1u << 17, {730, 700, 790, 710, 720}, 103},
        {(1u << 17) | 1u, {731, 700, 790, 710, 720}, 127},
        {1u << 16, {770, 740, 790, 750, 760}, 95},
        // Every field at 7: the layers' moduli (5, and 4 for her accessory).
        {0x7FFFu, {732, 702, 792, 712, 722}, 87},
        {0x7FFFu | (1u << 16), {772, 742, 792, 752, 763}, 87},
    };
    for (const auto& c : cases) {
        uint32_t layers[5];
        int tone = 0;
        // Bit 0 moves only the first layer (730 to 731), and bit 16 moves every layer to the
        // second set (730 to 770). Bit 17 changes only the tone (95 to 103). With the fields at 7,
        // each layer adds 7 mod 5 = 2, except her last, which adds 7 mod 4 = 3.
        SoulPortraitLayers(c.seed, layers, &tone);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(layers[i], c.layers[i]) << std::hex << c.seed << " layer " << i;
        EXPECT_EQ(tone, c.tone) << std::hex << c.seed;
    }
}

TEST(SoulviewStatus, LinesByState) {
    const struct {
        uint8_t state, realm, kind, group;
        int8_t walk;
        uint32_t permanent;
        int years;
        const char* lines[3];
    } cases[] = {
        {TrackedInZone, 1, 5, 2, -1, 0, 3, {"Punished for WRATH", "Years left at location:  3", "Believes in OPRAALFSUMAism"}},
        {TrackedInZone, 3, 6, 0, -1, 1, -1, {"Rewarded for HUMILITY", "Permanent resident", ""}},
        {TrackedWalking, 3, 1, 0, 8, 0, 0, {"Walking towards CHARITY", "Years left at location:  0", ""}},
        {TrackedWalking, 1, 1, 0, 14, 0, 0, {"Walking towards Karma Station", "", ""}},
        {TrackedWalking, 1, 1, 0, 15, 0, 0, {"Walking towards a Gate", "", ""}},
        {TrackedWalking, 1, 2, 0, -1, 0, 0, {"Walking towards GLUTTONY", "", ""}},
        {TrackedAtKStation, 1, 0, 0, 14, 0, 0, {"Reincarnated to planet", "", ""}},
        {TrackedLeftRealm, 1, 0, 0, 0, 0, 0, {"Lost forever", "", ""}},
        {TrackedAtGate, 1, 0, 0, 15, 0, 0, {"Exited through a Gate", "", ""}},
        {TrackedTraining, 1, 0, 0, 7, 0, 0, {"Training to become a Demon", "", ""}},
        {TrackedTraining, 3, 0, 0, 7, 0, 0, {"Training to become an Angel", "", ""}},
        {TrackedInDome, 1, 0, 0, 0, 0, 0, {"Disappearing into an Omnibolge", "", ""}},
        {TrackedInDome, 3, 0, 0, 0, 0, 0, {"Disappearing into a Love Dome", "", ""}},
    };
    // A walk of 14 or 15 names Karma Station or a Gate, and -1 falls back to the kind. Realm 1
    // reads as demon and Omnibolge, realm 3 as angel and Love Dome.
    for (const auto& c : cases) {
        TrackedSoulSlot s{};
        s.state = c.state;
        s.realm = c.realm;
        s.kind = c.kind;
        s.group = c.group;
        s.walkKind = c.walk;
        s.permanent = c.permanent;
        char lines[3][64];
        // Years of -1 go with a permanent resident, whose second line reads "Permanent resident"
        // instead of a count.
        SoulviewStatusLines(s, c.years, lines);
        for (int i = 0; i < 3; ++i) {
            // An empty expected line is left unchecked rather than required to be empty.
            if (c.lines[i][0] != '\0') { EXPECT_STREQ(lines[i], c.lines[i]) << int(c.state) << " line " << i; }
        }
    }
    TrackedSoulSlot free{};
    char lines[3][64];
    SoulviewStatusLines(free, 0, lines);
    // A value-initialised slot gives an empty first line.
    EXPECT_STREQ(lines[0], "");
}

}  // namespace
