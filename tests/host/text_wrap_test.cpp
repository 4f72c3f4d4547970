// Texts broken into lines of a width in characters: at spaces, a path at its
// backslashes or slashes, a word longer than a line only where it must.
#include <gtest/gtest.h>

#include <string>

#include "host/common/text_wrap.h"

namespace {

// Each case traces one rule of HostWrapText. For "resource ID 1000 is missing" at width 16, the
// last space within 16 characters follows "1000", so the line ends there and the next starts at
// "is". A word wider than the line, like "abcdefghij" at width 4, is cut every four characters. A
// width of 0 behaves as a width of 1, giving one character per line.
TEST(HostTextWrap, LinesBreakAtSpacesThenBackslashesThenWhereTheyMust) {
    const struct {
        const char* what;
        const char* text;
        int width;
        const char* wrapped;
    } cases[] = {
        {"empty text", "", 10, ""},
        {"a text that fits", "short text", 10, "short text"},
        {"at the last space that fits", "resource ID 1000 is missing", 16, "resource ID 1000\nis missing"},
        {"a run of spaces is left out", "aaaa    bbbb", 6, "aaaa\nbbbb"},
        {"a space just past the width", "abcdef ghi", 6, "abcdef\nghi"},
        {"its own line feeds kept", "ab\n\ncd ef\n", 4, "ab\n\ncd\nef\n"},
        {"a break before its own line feed is one", "abcd  \nef", 4, "abcd\nef"},
        {"carriage returns take no room", "abcd\r\nef gh\r\n", 4, "abcd\r\nef\ngh\r\n"},
        {"a path at its backslashes", "C:\\GAMES\\VANTREL\\VNTRL.000", 12, "C:\\GAMES\\\nVANTREL\\\nVNTRL.000"},
        {"a native path at its slashes", "/home/me/games/vntrl.000", 10, "/home/me/\ngames/\nvntrl.000"},
        {"a path on a line of its own first", "File C:\\A\\LONGNAME", 10, "File\nC:\\A\\\nLONGNAME"},
        {"a word longer than a line is cut", "abcdefghij k", 4, "abcd\nefgh\nij k"},
        {"spaces that start a line stay", "  abc", 4, "  ab\nc"},
        {"a width below one counts as one", "ab", 0, "a\nb"},
    };
    for (const auto& c : cases) EXPECT_EQ(HostWrapText(c.text, c.width), c.wrapped) << c.what;
    // A null text wraps to the empty string, as an empty text does.
    EXPECT_EQ(HostWrapText(nullptr, 5), "");
}

// What a caller that prints line by line learns of each line.
TEST(HostTextWrap, EachLineSaysWhereTheNextStartsAndHowItEnded) {
    // Each case pairs a text and width with the HostTextLine that HostWrapLine should give for its
    // first line.
    const struct {
        const char* text;
        int width;
        HostTextLine line;
    } cases[] = {
        {"", 5, {0, 0, HostLineEnd}},
        {"ab\ncd", 5, {2, 3, HostLineEnd}},
        {"ab  cd", 3, {2, 4, HostLineAtSpaces}},
        {"ab  ", 2, {2, 4, HostLineEnd}},
        {"a\\bcd", 3, {2, 2, HostLineInWord}},
        {"abcd", 3, {3, 3, HostLineInWord}},
    };
    // length is how many characters the line keeps; next is the offset where the following line
    // begins, past dropped spaces or a line feed; broken is how it ended. For "ab  cd" at width 3,
    // the line keeps "ab" (2), skips both spaces (next 4) and ends at spaces. Trailing spaces that
    // run to the text's end count as an end. "a\bcd" at 3 breaks after the backslash (2, 2) and is
    // marked as broken inside a word, as a plain cut of "abcd" at 3 is.
    for (const auto& c : cases) {
        const HostTextLine line = HostWrapLine(c.text, c.width);
        EXPECT_EQ(line.length, c.line.length) << c.text;
        EXPECT_EQ(line.next, c.line.next) << c.text;
        EXPECT_EQ(line.broken, c.line.broken) << c.text;
    }
}

}  // namespace
