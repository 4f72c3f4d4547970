// The word tables of the tracked souls' biographies: every list a token of
// the biography draws from, the good and evil deeds, the quotes and hobbies,
// and the eighteen templates. Our own words throughout; the sizes are fixed
// because the seed's fields pick entries by them.
#pragma once

#include <cstdint>

struct SoulWordList {
    const char* const* words;
    int count;
};

// A noun: stem, singular ending and the plural ending (SoulPluralEndings).
struct SoulNoun {
    const char* stem;
    const char* singular;
    uint8_t plural;
};
extern const char* const SoulPluralEndings[4];

// A phrase record: the phrase drawn is put into the format's "%s". A
// record of deeds a soul may tell of itself also holds each phrase in the
// soul's own words (my, me, myself), for a template in the first person;
// an entry of null there reads the same as the phrase.
struct SoulPhraseRecord {
    const char* format;
    int count;
    const char* const* phrases;
    const char* const* ownWords;   // count entries, or null: none told in the first person
};

// Whose voice a template speaks in: its deeds told of the soul, or by it.
enum SoulVoice : uint8_t { SoulToldOf = 0, SoulToldBy = 1 };

// A template: a format with up to three "%s", filled with one word of each
// of three groups (sizes g1, g2, g3; the words follow one another).
struct SoulTemplate {
    const char* format;
    uint8_t groups[3];
    const char* const* words;
    SoulVoice voice;
};

enum {
    SoulTemplateCount = 18,
    SoulDeedKinds = 7,
    SoulNounObjects = 35,
    SoulNounFoods = 37,
};

// The simple lists by token code (AC, AJ, AN, BF, BN, BP, CH, CI, CL, CO,
// CU, DI, DR, EM, FR, GO, IN, LN, ME, OG, PL, PR, RE, RL, SH, VI, ZO); an
// unknown code gives an empty list.
SoulWordList SoulWords(const char code[2]);
extern const SoulNoun SoulObjects[SoulNounObjects];
extern const SoulNoun SoulFoods[SoulNounFoods];
extern const SoulPhraseRecord SoulGoodDeeds[SoulDeedKinds];   // by virtue kind
extern const SoulPhraseRecord SoulEvilDeeds[SoulDeedKinds];   // by sin kind
extern const SoulPhraseRecord SoulQuotes;
extern const SoulPhraseRecord SoulHobbies;
extern const SoulTemplate SoulTemplates[SoulTemplateCount];
// The SY synonyms: GO, FO, HA, NN, ST (an unknown sub-code: empty).
SoulWordList SoulSynonyms(const char code[2]);
