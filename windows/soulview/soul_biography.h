// A tracked soul's biography: one of eighteen templates filled by fields
// of the soul's seed, its tokens ("&(" two capitals, arguments ")") expanded
// from the word tables, recursively. The same seed gives the same text
// within one game year (dates reach up to the current year).
#pragma once

#include <cstddef>
#include <cstdint>

struct TrackedSoulSlot;

// What one biography's tokens read and the generator's running state.
struct SoulTextState {
    uint32_t seed;
    int realm;            // 1 Hell, else Heaven
    int permanent;
    int ownKind;          // the soul's sin/virtue kind where it was picked (0..6)
    uint32_t year;        // the current game year
    int counter = 0;      // added to most choices; set by the deed tokens
    int capitalise = 1;   // the next character written starts a sentence
    int adjectives = 0;   // adjectives written so far (each rotates the seed further)
    int ownWords = 0;     // the template speaks as the soul: deeds in its own words
};

// Deeper nesting is cut off (no table nests more than four deep).
enum { SoulExpandDepthMax = 8, SoulBiographyBytes = 2048 };

// Expands `in` onto the end of out[0 .. length) within `capacity` bytes
// (always NUL-terminated, the text cut where it does not fit); returns the
// new length.
size_t ExpandTokens(SoulTextState& st, const char* in, char* out, size_t length, size_t capacity, int depth = 0);
// The whole biography of a used slot into text[capacity]; returns its
// length (0 and an empty text for a free slot).
size_t SoulBiographyText(const TrackedSoulSlot& slot, uint32_t year, char* text, size_t capacity);
// The template a seed picks (0..17) and its three words' indexes.
int SoulTemplateOf(uint32_t seed);
