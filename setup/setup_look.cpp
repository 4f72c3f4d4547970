/*
 * Draws the setup's titles and labels: SetupTitle sets a window's text and its drawn title
 * together, and SetupLabel draws text in a given font and colours, then puts the earlier font
 * back.
 */
#include "setup/setup_look.h"

#include "platform/fonts/font.h"
#include "platform/windows/window.h"

void SetupTitle(Window* window, const char* text) {
    WnSetText(window, text);
    WnSetTitle(window, text, SetupFont, 26, 102);
}

int SetupLabel(Window* window, int x, int y, const char* text, uint32_t font, int colour0, int colour1) {
    const uint32_t previous = FtSelectFont(font);
    FtSetColours(font, 0, 2, colour0, colour1);
    const int width = FtDrawText(window, x, y, nullptr, nullptr, text, FtPlainSpaces);
    // A previous selection of 0 is not selected again, so the label's font stays selected in that
    // case.
    if (previous) FtSelectFont(previous);
    return width;
}
