// Text styles of the credits roll: a font with its first colour slots,
// applied around the drawing of a line and taken off again after it.
#include <cstring>

#include "platform/fonts/font.h"
#include "shell/about/about_box.h"

int32_t AddTextStyle(uint32_t font, int32_t count, const uint8_t* colours) {
    if (font == 0 || count < 0 || count > TextStyleColours) return -1;
    for (int32_t slot = 0; slot < TextStyleSlots; ++slot) {
        TextStyle& style = AboutBox.styles[slot];
        if (style.font != 0) continue;
        style = TextStyle{};
        style.font = font;
        style.colourCount = count;
        if (count > 0) std::memcpy(style.colours, colours, size_t(count));
        return slot;
    }
    return -1;
}

void ApplyTextStyle(int32_t slot) {
    if (slot < 0 || slot >= TextStyleSlots || AboutBox.styles[slot].font == 0) return;
    TextStyle& style = AboutBox.styles[slot];
    style.previousFont = FtSelectFont(style.font);
    std::memset(style.saved, 0, sizeof style.saved);
    FtGetColours(style.font, TextStyleColours, style.saved);
    // The style's slots over the font's own; the others stay as they are.
    uint8_t slots[TextStyleColours];
    std::memcpy(slots, style.saved, sizeof slots);
    std::memcpy(slots, style.colours, size_t(style.colourCount));
    FtSetColourSlots(style.font, TextStyleColours, slots);
}

void RestoreTextStyle(int32_t slot) {
    if (slot < 0 || slot >= TextStyleSlots || AboutBox.styles[slot].font == 0) return;
    TextStyle& style = AboutBox.styles[slot];
    FtSetColourSlots(style.font, TextStyleColours, style.saved);
    if (style.previousFont != 0) FtSelectFont(style.previousFont);
}

void ClearTextStyles() {
    for (TextStyle& style : AboutBox.styles) style = TextStyle{};
    AboutBox.stylesMade = false;
}
