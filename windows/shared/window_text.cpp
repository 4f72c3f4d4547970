/*
 * Draws window text in font 500 with colour slots 1 and 2 set to the given colours, saving the
 * font's colour slots and the selected font first and restoring both after, so callers find their
 * font as they left it.
 */
#include "windows/shared/window_text.h"

#include "platform/fonts/font.h"

namespace {
enum : uint32_t { WindowFont = 500 };
}

int WindowText(Window* window, int32_t x, int32_t y, int a, int b, const char* text) {
    if (window == nullptr || text == nullptr) return 0;
    uint8_t saved[FtColourSlots] = {};
    const int slots = FtGetColours(WindowFont, FtColourSlots, saved);
    const uint32_t previous = FtSelectFont(WindowFont);
    FtSetColours(WindowFont, 1, 2, a, b);
    const int width = FtDrawText(window, x, y, nullptr, nullptr, text, FtPlainSpaces);
    FtSetColourSlots(WindowFont, slots < FtColourSlots ? slots : FtColourSlots, saved);
    if (previous != 0) FtSelectFont(previous);
    return width;
}

int WindowTextWidth(const char* text) {
    const uint32_t previous = FtSelectFont(WindowFont);
    const int width = FtTextWidth(text);
    if (previous != 0) FtSelectFont(previous);
    return width;
}

void WindowTextCentred(Window* window, int32_t x1, int32_t x2, int32_t y, int a, int b, const char* text) {
    // Box 415..489 is 75 wide, so a 35-wide text starts at 415 + 20.
    WindowText(window, x1 + (x2 - x1 + 1 - WindowTextWidth(text)) / 2, y, a, b, text);
}
