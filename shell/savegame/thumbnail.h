// The picture a save keeps of the game: the main window's client area
// scaled to 104 x 78 pixels, as the Save dialog's preview shows it.
#pragma once

#include <cstdint>
#include <vector>

struct Surface;
struct Rect;

// The client area `area` of `surface` scaled down: each output pixel is the
// source pixel under it in 16.16 steps, except that a pixel whose left and
// right source neighbours are equal takes their colour (the first and last
// output columns serve as their own outer neighbour). Colour 19 where there
// is no picture.
std::vector<uint8_t> ScaleThumbnail(const Surface* surface, const Rect& area);
// The main window's client area, scaled.
std::vector<uint8_t> MainViewThumbnail();
