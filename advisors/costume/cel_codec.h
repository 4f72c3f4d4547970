// The run-length cel codec (codec 1): draws one cel into an 8-bit target
// with direction, clipping and scaling, growing a dirty box by what it
// covers.
#pragma once

#include <cstdint>

#include "advisors/costume/costume_format.h"

struct Rect;

// 768 entries: the bit-reversal of (i mod 256), except 254 at 255 and 511
// and 255 at 767. Index 384 anchors a cel.
struct CelScaleEntries {
    uint8_t entries[768];
    constexpr CelScaleEntries() : entries() {
        for (int i = 0; i < 768; ++i) {
            int r = 0;
            for (int b = 0; b < 8; ++b)
                if (i & (1 << b)) r |= 0x80 >> b;
            entries[i] = uint8_t(r);
        }
        entries[255] = 254;
        entries[511] = 254;
        entries[767] = 255;
    }
    constexpr uint8_t operator[](int i) const { return entries[i]; }
};
inline constexpr CelScaleEntries CelScaleTable{};
enum { CelScaleAnchor = 384, CelNotScaled = 255 };

struct CelTarget {
    uint8_t* pixels;
    int32_t pitch;
    int32_t height;
};

// What the drawing takes from the actor: its draw palette, the number of
// costume colours (which fixes the runs' shift and mask), the direction
// (1 left to right, 0 right to left) and the box to grow.
struct CelPen {
    const uint8_t* palette;   // 256 entries
    uint32_t colourCount;
    int direction;
    Rect* dirty;
};

// The box grows: x1 and y1 take the minimum, x2 and y2 the maximum.
void CelGrowBox(Rect* box, int32_t x1, int32_t x2, int32_t y1, int32_t y2);

// Draws the cel at the position (its offset) from the origin; sx and sy
// 0..255, 255 = not scaled in that direction. Runs that leave the cel's
// data end the drawing.
void CelDrawRle(const CelTarget& target, int32_t x, int32_t y, const CelRecord& cel, const CelPen& pen,
                int32_t originX, int32_t originY, int sx, int sy);
