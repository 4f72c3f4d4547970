// Word-wrapping shared by the list box and the text view.
#include "platform/widgets/widget_wrap.h"

#include "platform/fonts/font.h"

namespace {

// Only the space character is skipped; tabs and other blanks stay at the start of the next line.
size_t SkipSpaces(const char* text, size_t at) {
    while (text[at] == ' ') ++at;
    return at;
}

}  // namespace

void WgWrapText(const char* text, const WrapRules& rules, WrapEmit emit, void* user) {
    if (!text || !emit) return;
    size_t at = 0;
    while (text[at]) {
        const size_t start = at;
        size_t lastSpace = 0;
        bool haveSpace = false;
        int32_t width = 0;
        for (;;) {
            const char c = text[at];
            if (c == 0) {
                emit(user, text + start, at - start);
                return;
            }
            // With skipSpacesAfterLineFeed off, spaces after a line feed begin the next line and
            // are kept in it.
            if (c == '\n') {
                if (!emit(user, text + start, at - start)) return;
                ++at;
                if (rules.skipSpacesAfterLineFeed) at = SkipSpaces(text, at);
                break;
            }
            // The test comes before the character is measured, so a line can run one character
            // past the limit: with a limit of 100 and characters 30 wide, four fit (width 120) and
            // the fifth starts the next line.
            const bool full = width >= rules.limit || (rules.maxChars && at - start >= rules.maxChars);
            if (full && at > start) {
                size_t end = at, next = at;
                // A space at the line's own start is passed over, since cutting there would emit
                // an empty line.
                if (haveSpace && lastSpace > start) {
                    end = lastSpace;
                    next = lastSpace + 1;
                }
                if (!emit(user, text + start, end - start)) return;
                at = SkipSpaces(text, next);
                break;
            }
            width += FtCharWidth(static_cast<unsigned char>(c));
            if (c == ' ') {
                lastSpace = at;
                haveSpace = true;
            }
            ++at;
        }
    }
}
