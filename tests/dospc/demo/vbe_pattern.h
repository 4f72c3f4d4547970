// The demonstration's picture: tiles of 40 x 40 pixels, each its own
// palette entry, with a white diagonal, and the palette that colours them.
// The demonstration draws it and the screenshot check compares with it.
#pragma once

#include <cstdint>

const int VbePatternWidth = 640, VbePatternHeight = 480;

inline uint8_t VbePatternIndex(int x, int y) {
    if (x - y >= 0 && x - y < 4) return 255;
    return uint8_t(x / 40 + (y / 40) * 16);
}

// 6-bit DAC values of entry i.
inline void VbePatternColour(int i, uint8_t rgb[3]) {
    if (i == 255) {
        rgb[0] = rgb[1] = rgb[2] = 63;
        return;
    }
    rgb[0] = uint8_t((i % 16) * 4);
    rgb[1] = uint8_t((i / 16) * 5);
    rgb[2] = uint8_t(63 - (i % 16) * 2);
}

// What the screen shows of a 6-bit value: 8 bits, as the machine gives it.
inline uint8_t VbePatternEight(uint8_t six) { return uint8_t(six << 2 | six >> 4); }
