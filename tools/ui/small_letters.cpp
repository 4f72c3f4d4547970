/*
 * Draws labels in a 3 x 5 letter set. Each glyph is five strings of three characters, with '#'
 * marking a lit pixel. UiSmallLabel looks each character up in the table and plots its lit cells
 * through UiPut, so any part that falls off the picture is dropped. Letters stand four pixels
 * apart, which is where the width rule comes from.
 */
#include "tools/ui/small_letters.h"

#include <cstring>

namespace {

struct Letter {
    char c;
    const char* rows[5];
};
const Letter kLetters[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'C', {"###", "#..", "#..", "#..", "###"}},
    {'F', {"###", "#..", "##.", "#..", "#.."}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}}, {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}}, {'S', {"###", "#..", "###", "..#", "###"}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
};

}  // namespace

// Three columns plus a one-pixel gap per letter, without the gap after the last: "AC" gives 2 * 4
// - 1 = 7, and an empty text gives -1.
int UiSmallLabelWidth(const char* text) { return int(std::strlen(text)) * 4 - 1; }

void UiSmallLabel(IndexedImage* image, int x, int y, const char* text, uint8_t colour, uint8_t shadow) {
    // The shadow pass runs first, shifted one pixel down and right, so the second pass in `colour`
    // covers it wherever the two overlap.
    for (int pass = 0; pass < 2; ++pass) {
        const int d = pass == 0 ? 1 : 0;
        const uint8_t c = pass == 0 ? shadow : colour;
        for (int n = 0; text[n] != 0; ++n) {
            // A linear search of the table: a character with no entry matches nothing, and its
            // cell stays blank while the next letter still moves on four pixels.
            for (const Letter& letter : kLetters) {
                if (letter.c != text[n]) continue;
                for (int row = 0; row < 5; ++row) {
                    for (int col = 0; col < 3; ++col) {
                        if (letter.rows[row][col] == '#') UiPut(image, x + 4 * n + col + d, y + row + d, c);
                    }
                }
            }
        }
    }
}
