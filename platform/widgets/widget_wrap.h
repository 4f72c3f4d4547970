// Word-wrapping for the list box and the text view: text broken into lines
// that fit a width, measured character by character with FtCharWidth in the
// current font.
#pragma once

#include <cstddef>
#include <cstdint>

struct WrapRules {
    int32_t limit;                  // a line is cut once its width has reached this
    size_t maxChars;                // and once it holds this many characters (0: no such cut)
    bool skipSpacesAfterLineFeed;
};

// Called with each line (not terminated); returning false stops the wrapping.
typedef bool (*WrapEmit)(void* user, const char* line, size_t length);

// A line feed ends a line (it is not part of it). Before a character is
// taken, a line that has reached the limit is cut after the last character
// before its most recent space and the next line starts after that space,
// leading spaces skipped; a line without a space is cut where it stands, so
// a long word goes on over several lines. What remains at the end is the
// last line. Every line takes at least one character.
void WgWrapText(const char* text, const WrapRules& rules, WrapEmit emit, void* user);
