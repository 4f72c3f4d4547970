// Software drawing primitives on 8-bit surfaces: a clipped fill, one-pixel
// and dotted frames, straight lines and bevelled boxes. Every primitive
// writes palette indices into the surface's rows and never touches the
// screen; showing the result is the caller's business. All of them clip
// against the surface's width and height and do nothing for a null surface.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

// Fills width x height pixels from (x, y) with the colour, clipped.
void GrFillRect(Surface* surface, int32_t x, int32_t y, int32_t width, int32_t height, int colour);
// Normalises and clips the Rect in place (the caller's Rect holds the normal,
// clipped rectangle afterwards), then draws its one-pixel outline.
void GrDrawFrame(Surface* surface, Rect* rect, int colour);
// A frame whose pixels follow the 8-bit pattern, most significant bit first
// (0xAA draws every other pixel, starting with the second).
void GrDrawDottedFrame(Surface* surface, int32_t x, int32_t y, int32_t width, int32_t height, int colour,
                       int pattern);
// A line including both end points, each pixel clipped on its own (the x
// pair before the y pair, as in Rect). Returns the number of steps walked.
int GrDrawLine(Surface* surface, int32_t x1, int32_t x2, int32_t y1, int32_t y2, int colour);
// Fills the Rect and draws a one-pixel bevel: raised, light top and left and
// dark bottom and right; not raised, the reverse.
void GrDrawBevelBox(Surface* surface, const Rect* rect, int dark, int fill, int light, int raised);
