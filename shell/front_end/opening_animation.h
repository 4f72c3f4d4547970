// The opening animation: FLIC 5000 tiled over the main window, one copy per
// 320 x 200 tile, each copy starting 5 passes after the one before, played
// to the opening music.
#pragma once

#include <cstdint>

enum : int32_t {
    OpeningFlicId = 5000,
    OpeningTileWidth = 320,
    OpeningTileHeight = 200,
    OpeningMaxCopies = 40,       // the copy table's size, and so the most tiles
    OpeningPassesPerCopy = 5,    // a new copy starts every 5 passes
};

// The tile grid: columns x rows tiles from (x0, y0), centred in the window.
struct OpeningGrid {
    int32_t columns, rows, count, x0, y0;
};
// The grid for a window of width x height: one tile with the slow-copy flag,
// else as many whole tiles as fit, cut down to the 40 copies the table holds.
OpeningGrid OpeningGridFor(int32_t width, int32_t height, uint8_t videoSpeedFlags);
// The pass at which copy k starts (copy 0 at pass 0).
int32_t OpeningCopyStart(int32_t k);

void PlayOpeningAnimation();
