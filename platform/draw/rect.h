// Small helpers on the shared Rect: set, copy, normalise and point tests.
// Moving a Rect to a point belongs to the window manager.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

// Stores the four values in that order; nothing for a null Rect.
void RectSet(Rect* rect, int32_t x1, int32_t x2, int32_t y1, int32_t y2);
// Copies the four words; nothing when either Rect is null.
void RectCopy(Rect* destination, const Rect* source);
// Swaps x1 and x2 when x2 < x1, and y1 and y2 when y1 > y2.
void RectNormalise(Rect* rect);
// 1 when x1 <= x <= x2 and y1 <= y <= y2 (edges count as inside), else 0.
int RectContains(const Rect* rect, int32_t x, int32_t y);
