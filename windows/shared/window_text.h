// Text on an information window in font 500 with its colour slots 1 and 2
// set for the call (and put back after).
#pragma once

#include <cstdint>

struct Window;

// Draws text at (x, y) of the window; returns the width drawn.
int WindowText(Window* window, int32_t x, int32_t y, int a, int b, const char* text);
int WindowTextWidth(const char* text);
// The text centred in the box x1..x2 at row y.
void WindowTextCentred(Window* window, int32_t x1, int32_t x2, int32_t y, int a, int b, const char* text);
