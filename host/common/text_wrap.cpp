// Lines broken to a width in characters (see text_wrap.h).
#include "host/common/text_wrap.h"

namespace {

// The line broken before the run of spaces that starts at `spaces`; the run
// is left out, and a line feed right after it is the line's own end.
HostTextLine AtSpaces(const char* text, int spaces) {
    int next = spaces;
    while (text[next] == ' ') next++;
    if (text[next] == '\n') return {spaces, next + 1, HostLineEnd};
    if (text[next] == 0) return {spaces, next, HostLineEnd};
    return {spaces, next, HostLineAtSpaces};
}

}  // namespace

HostTextLine HostWrapLine(const char* text, int width) {
    if (!text) return {0, 0, HostLineEnd};
    if (width < 1) width = 1;
    int used = 0;
    int spaces = -1;   // where the last run of spaces after a word starts
    int slash = -1;    // just past the last separator of a path's folders
    for (int i = 0;; i++) {
        const char c = text[i];
        if (c == 0) return {i, i, HostLineEnd};
        if (c == '\n') return {i, i + 1, HostLineEnd};
        if (c == '\r') continue;
        // A run of spaces may end the line even when it does not fit itself.
        if (c == ' ' && i > 0 && text[i - 1] != ' ') spaces = i;
        if (used == width) {
            if (spaces > 0) return AtSpaces(text, spaces);
            if (slash > 0) return {slash, slash, HostLineInWord};
            return {i, i, HostLineInWord};
        }
        used++;
        if (c == '\\' || c == '/') slash = i + 1;
    }
}

std::string HostWrapText(const char* text, int width) {
    std::string out;
    if (!text) return out;
    for (const char* p = text; *p;) {
        const HostTextLine line = HostWrapLine(p, width);
        out.append(p, size_t(line.length));
        if (line.broken != HostLineEnd || p[line.next - 1] == '\n') out += '\n';
        p += line.next;
    }
    return out;
}
