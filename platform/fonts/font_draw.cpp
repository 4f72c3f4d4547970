// Drawing glyphs and text: clipping, '&' underlines, tabs, line breaking,
// centring, space justification and word wrapping.
#include <string>

#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/fonts/font_internal.h"
#include "platform/fonts/font_surface.h"
#include "platform/windows/window.h"

namespace {

// A surface is drawn into only when it has pixels and a positive width, height and pitch; the
// pitch is the row stride in pixels.
bool Usable(const Surface* s) {
    return s && s->pixels && s->width > 0 && s->height > 0 && s->pitch > 0;
}

// Checks only that pixels exist; the drawing routines it feeds apply Usable for the dimensions.
Surface* WindowSurface(Window* window) {
    if (!window || !window->surface || !window->surface->pixels) return nullptr;
    return window->surface;
}

// Rect width and height with 64-bit room.
int64_t Width(const Rect& r) {
    // Computed in 64 bits so a Rect from INT32_MIN to INT32_MAX gives 2^32 rather than wrapping.
    return int64_t(r.x2) - r.x1 + 1;
}
int64_t Height(const Rect& r) {
    return int64_t(r.y2) - r.y1 + 1;
}

// The same advance FtDrawCharOn returns, so measuring and drawing agree for ordinary glyphs.
int GlyphAdvance(const uint8_t* font, int c) {
    const FontGlyphView g = FtGlyph(font, c);
    return g.xOffset + g.width;
}

}  // namespace

// The flags argument is ignored. A pixel value of 0 is transparent; any other value is looked up
// in the font's colour slots to get the palette index written.
int FtDrawCharOn(Surface* surface, int character, int32_t x, int32_t y, const Rect* clip, int) {
    const uint8_t* font = FtCurrentData();
    if (!Usable(surface) || !font) return 0;
    const FontGlyphView g = FtGlyph(font, character);
    const int bits = font[FontBitsAt];
    const int64_t left = int64_t(x) + g.xOffset, top = int64_t(y) + g.yOffset;

    // The clip bounds: the clip Rect or the whole surface (its pitch wide),
    // never reaching outside the surface's rows.
    int64_t cx1 = 0, cx2 = surface->pitch - 1, cy1 = 0, cy2 = surface->height - 1;
    // The clip Rect is intersected with the surface, whose horizontal limit is pitch - 1, not
    // width - 1.
    if (clip) {
        if (clip->x1 > cx1) cx1 = clip->x1;
        if (clip->x2 < cx2) cx2 = clip->x2;
        if (clip->y1 > cy1) cy1 = clip->y1;
        if (clip->y2 < cy2) cy2 = clip->y2;
    }
    // An empty or wholly clipped glyph writes no pixels but still consumes a pending underline and
    // returns its advance.
    const bool outside = g.width == 0 || g.height == 0 || left > cx2 || left + g.width - 1 < cx1 || top > cy2 ||
                         top + g.height - 1 < cy1;
    if (!outside) {
        // Rows above the clip top and columns outside it are skipped: their
        // bits are passed over, their pixels not written.
        const int64_t firstRow = cy1 > top ? cy1 - top : 0;
        const int64_t lastRow = cy2 < top + g.height - 1 ? cy2 - top : g.height - 1;
        const int64_t firstColumn = cx1 > left ? cx1 - left : 0;
        const int64_t lastColumn = cx2 < left + g.width - 1 ? cx2 - left : g.width - 1;
        // One bit per bit-per-pixel, e.g. 4 bits per pixel gives 0xF.
        const unsigned mask = (1u << bits) - 1;
        for (int64_t row = firstRow; row <= lastRow; ++row) {
            const int64_t rowStart = (top + row) * surface->pitch + left;
            for (int64_t column = firstColumn; column <= lastColumn; ++column) {
                // Pixels run on across rows without padding: with 4 bits and width 5, row 1 column
                // 2 is bit 28, so byte 3, shifted right by 8 - 4 - 4 = 0.
                const int64_t bit = (row * g.width + column) * bits;
                const unsigned byte = g.pixels[bit >> 3];
                const unsigned value = (byte >> (8 - bits - (bit & 7))) & mask;
                if (value) surface->pixels[rowStart + column] = font[FontSlotsAt + value];
            }
        }
    }
    // Set by an '&' in FtDrawTextOn; the line is drawn at row top + height + 1 and the flag
    // cleared so only one glyph is underlined.
    if (FtUnderlineNext) {
        const int64_t row = top + g.height + 1;
        GrDrawLine(surface, int32_t(left + 1), int32_t(left + g.width - 1), int32_t(row), int32_t(row),
                   FtUnderlineColour);
        FtUnderlineNext = 0;
    }
    return g.xOffset + g.width;
}

// Each pass measures one line from text[at], picks where it ends, then draws it and moves down a
// line step until the text ends.
int FtDrawTextOn(Surface* surface, int32_t x, int32_t y, const Rect* wrap, Rect* clip, const char* text, int flags) {
    const uint8_t* font = FtCurrentData();
    if (!Usable(surface) || !font || !text) return 0;
    const Rect W = wrap ? *wrap : Rect{0, surface->pitch - 1, 0, surface->height - 1};
    const Rect C = clip ? *clip : W;
    // Returns 0 when the start lies right of or below the clip Rect by more than one pixel.
    if (C.x1 + Width(C) < x || C.y1 + Height(C) < y) return 0;
    const bool centre = flags & FtCentre;
    const int64_t wrapRight = W.x1 + Width(W);   // one past the wrap bounds
    // Centring starts from the wrap's middle + 1 and moves left by half of each advance while
    // measuring: wrap 0..99 gives 51, and two 10-wide glyphs move d to 41.
    int64_t startX = centre ? W.x1 + (Width(W) >> 1) + 1 : x;
    // Underlines use colour slot 1 of the current font.
    FtUnderlineColour = font[FontSlotsAt + 1];
    const int spaceWidth = FtGlyph(font, ' ').width;
    // Lines are one pixel further apart than the font's line height.
    const int lineStep = font[FontHeightAt] + 1;

    int64_t total = 0;
    int64_t penY = y;
    size_t at = 0;
    while (text[at]) {
        // Measure the line: find how far it reaches and where it may break.
        int64_t p = startX, d = startX, widthBefore = 0;
        int spaces = 0;
        size_t i = at, breakAt = 0;
        bool hasBreak = false, hardBreak = false;
        // Measuring stops at the wrap's right edge, when centring pushes d left of the wrap, or at
        // the end of the text.
        while (p < wrapRight && d >= W.x1 && text[i]) {
            const int c = static_cast<unsigned char>(text[i]);
            // A CR or LF, together with one CR or LF right after it, ends the line as a single
            // break.
            if (c == '\r' || c == '\n') {
                ++i;
                if (text[i] == '\r' || text[i] == '\n') ++i;
                breakAt = i;
                hasBreak = hardBreak = true;
                break;
            }
            int64_t advance, shift;
            // The last space seen is where a soft break may fall; widthBefore is the width
            // measured up to it.
            if (c == ' ') {
                breakAt = i;
                hasBreak = true;
                widthBefore = p - startX;
                ++spaces;
            }
            if (c == '\t') {
                // While measuring, a tab counts 9 and shifts a centred line by 4; '&' takes no
                // room.
                advance = 9;
                shift = 4;
            } else if (c == '&') {
                advance = 0;
                shift = 0;
            } else {
                advance = GlyphAdvance(font, c);
                shift = advance >> 1;
            }
            p += advance;
            total += advance;
            if (centre) {
                p -= shift;
                d -= shift;
            }
            ++i;
        }
        size_t end = i;
        bool justify = false;
        // With text left over and a break seen, the line ends at the last space or just after the
        // line break; otherwise where measuring stopped.
        if (text[end] && hasBreak) {
            end = breakAt;
            // A line ended by a line break is the end of a paragraph: it
            // keeps plain spaces rather than stretching to the right edge.
            justify = !hardBreak;
        }
        // Without this a first glyph wider than the wrap would give an empty line and the loop
        // would never advance.
        if (end == at && text[at] != ' ') end = at + 1;   // every line takes a character (or its space)

        int64_t spaceAdvance = spaceWidth;
        if (justify) {
            // The room left after the last space is shared over the spaces before it: wrap width
            // 100, widthBefore 80, 3 spaces gives 2 gaps, each space advancing spaceWidth + 10.
            const int gaps = spaces - 1 < 1 ? 1 : spaces - 1;
            spaceAdvance = spaceWidth + (Width(W) - widthBefore) / gaps;
        }
        int64_t pen = d;
        for (size_t k = at; k < end; ++k) {
            const int c = static_cast<unsigned char>(text[k]);
            if (c == '\t') {
                pen += FtTabWidth;
            } else if (c == '\n') {
                pen = startX;
            } else if (c == '\r') {
            } else if (c == '&') {
                FtUnderlineNext = 1;
            } else if (c == ' ' && !(flags & FtPlainSpaces)) {
                // The space glyph is drawn, then the pen moves by the justified width; under
                // FtPlainSpaces a space falls to the plain branch below.
                FtDrawCharOn(surface, ' ', int32_t(pen), int32_t(penY), clip, 0);
                pen += spaceAdvance;
            } else {
                pen += FtDrawCharOn(surface, c, int32_t(pen), int32_t(penY), clip, 0);
            }
        }
        at = end;
        // The space a line was broken at is not drawn at the start of the next line.
        if (text[at] == ' ') ++at;
        penY += lineStep;
    }
    // Writes into the caller's clip Rect, so only a non-null one can report the bottom.
    if ((flags & FtReportBottom) && clip) clip->y2 = int32_t(penY + 1);
    return int(total + 1);
}

// Lines are measured with FtCharWidth and each is drawn through FtDrawTextOn with the Rect as wrap
// and a copy as clip.
void FtDrawWrappedTextOn(Surface* surface, const Rect* rect, const char* text, uint32_t font, int colour,
                         int second) {
    if (!rect || !text) return;
    const uint32_t previous = FtSelectFont(font);
    // A previous font of 0 means the requested font could not be had; nothing is drawn.
    if (previous == 0) return;
    FtSetColours(font, 1, 2, colour, second);
    const int64_t width = Width(*rect);
    // Lines step by the line height alone here, one pixel closer than FtDrawTextOn's own line
    // step.
    const int lineHeight = FtHeight(0);
    int64_t y = rect->y1;
    size_t at = 0;
    std::string line;
    while (text[at]) {
        // The line ends after a line feed, before the last run of spaces
        // that comes before the width is exceeded, or at the end. A word
        // wider than the Rect is broken where it overflows, so that the
        // text stays inside.
        int64_t used = 0;
        size_t i = at, end = 0, lastRun = 0;
        bool found = false;
        while (text[i]) {
            const int c = static_cast<unsigned char>(text[i]);
            if (c == '\n') {
                end = i + 1;
                found = true;
                break;
            }
            // A run of spaces may end the line even when it does not fit itself.
            if (c == ' ' && i > at && text[i - 1] != ' ') lastRun = i;
            const int w = FtCharWidth(c);
            if (used + w > width) {
                // Width 50, "abc def", glyphs 10 wide: 'e' would make 60, so the line ends at the
                // space at index 3 and shows "abc".
                end = lastRun > at ? lastRun : (i > at ? i : at + 1);
                found = true;
                break;
            }
            used += w;
            ++i;
        }
        if (!found) end = i;
        // A line ended by a line feed keeps it, and FtDrawTextOn treats it as a hard break.
        line.assign(text + at, end - at);
        Rect bounds = *rect;
        FtDrawTextOn(surface, rect->x1, int32_t(y), rect, &bounds, line.c_str(), 0);
        y += lineHeight;
        at = end;
        while (text[at] == ' ') ++at;
    }
    // The previous font is put back, but colour slots 1 and 2 keep the new colours.
    if (previous != font) FtSelectFont(previous);
}

int FtDrawChar(Window* window, int character, int32_t x, int32_t y, const Rect* clip, int flags) {
    Surface* surface = WindowSurface(window);
    return surface ? FtDrawCharOn(surface, character, x, y, clip, flags) : 0;
}

int FtDrawGlyphs(Window* window, int32_t x, int32_t y, const Rect* clip, const char* text) {
    Surface* surface = WindowSurface(window);
    if (!surface || !text) return 0;
    int32_t pen = x;
    // Characters are read as unsigned so codes above 127 reach glyphs 128..255.
    for (const char* p = text; *p; ++p) pen += FtDrawCharOn(surface, static_cast<unsigned char>(*p), pen, y, clip, 0);
    return pen - x;
}

int FtDrawText(Window* window, int32_t x, int32_t y, const Rect* wrap, Rect* clip, const char* text, int flags) {
    Surface* surface = WindowSurface(window);
    return surface ? FtDrawTextOn(surface, x, y, wrap, clip, text, flags) : 0;
}

void FtDrawWrappedText(Window* window, const Rect* rect, const char* text, uint32_t font, int colour, int second) {
    Surface* surface = WindowSurface(window);
    if (surface) FtDrawWrappedTextOn(surface, rect, text, font, colour, second);
}
