// Types shared by every layer of the system.
#pragma once

#include <cstdint>

// A rectangle with both edges inclusive (width = x2 - x1 + 1), x pair first.
struct Rect {
    int32_t x1, x2, y1, y2;
};

// An 8-bit off-screen picture: one palette index per pixel, top row first,
// rows `pitch` bytes apart (the width brought up to a multiple of 4).
struct Surface {
    int32_t width;
    int32_t height;
    int32_t pitch;
    uint8_t* pixels;
    intptr_t bitmap;   // the host-side owner of the pixels
};

// One palette entry as callers pass it: red, green, blue and flags.
struct PaletteEntry {
    uint8_t r, g, b, flags;
};
