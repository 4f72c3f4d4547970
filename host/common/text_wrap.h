// A text's lines broken to a width in characters, the way the game's own
// message boxes break theirs: at a run of spaces, a path too long for a line
// after one of its separators (a drive path's backslash, a native path's
// slash), and a word longer than a line only where it must. The system box
// and the PC's text screen both show texts this way.
#pragma once

#include <string>

// The first line of `text` when a line holds at most `width` characters
// (less than 1 counts as 1; a carriage return takes no room).
struct HostTextLine {
    int length;   // the line's characters, from the text's start
    int next;     // where the next line starts: past the text's own line
                  // feed or the run of spaces the line was broken at; the
                  // text's end when there is none
    int broken;   // HostLineEnd, HostLineAtSpaces or HostLineInWord
};
enum {
    HostLineEnd = 0,        // the text's own line feed, or its end
    HostLineAtSpaces = 1,   // broken at a run of spaces (left out)
    HostLineInWord = 2,     // broken after a backslash or slash, or cut
};
HostTextLine HostWrapLine(const char* text, int width);

// The whole text so broken: a break at spaces puts one line feed in their
// place, a break inside a word adds one; the text's own line feeds stay.
std::string HostWrapText(const char* text, int width);
