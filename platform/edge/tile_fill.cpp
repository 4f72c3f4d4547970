// Tile fills of a surface: the same on both edges (they never draw on the
// screen).
#include <cstdint>

#include "platform/display/display.h"

namespace {

int64_t Wrap(int64_t value, int64_t size) {
    int64_t r = value % size;
    return r < 0 ? r + size : r;
}

// Repeats the tile (tileX, tileY, tileWidth x tileHeight) of the source over
// the destination rectangle, the pattern starting at (phaseX, phaseY) of the
// tile. Both rectangles are clipped to their surfaces.
void FillWithTile(Surface* destination, int64_t x, int64_t y, int64_t width, int64_t height,
                  Surface* source, int64_t tileX, int64_t tileY, int64_t tileWidth, int64_t tileHeight,
                  int64_t phaseX, int64_t phaseY) {
    if (!destination || !source || !destination->pixels || !source->pixels) return;
    if (tileX < 0 || tileY < 0) return;
    if (tileWidth > source->width - tileX) tileWidth = source->width - tileX;
    if (tileHeight > source->height - tileY) tileHeight = source->height - tileY;
    if (tileWidth <= 0 || tileHeight <= 0) return;
    if (x < 0) { phaseX -= x; width += x; x = 0; }
    if (y < 0) { phaseY -= y; height += y; y = 0; }
    if (width > destination->width - x) width = destination->width - x;
    if (height > destination->height - y) height = destination->height - y;
    for (int64_t j = 0; j < height; ++j) {
        uint8_t* out = destination->pixels + (y + j) * destination->pitch + x;
        const uint8_t* tileRow =
            source->pixels + (tileY + Wrap(phaseY + j, tileHeight)) * source->pitch + tileX;
        int64_t column = Wrap(phaseX, tileWidth);
        for (int64_t i = 0; i < width; ++i) {
            out[i] = tileRow[column];
            if (++column == tileWidth) column = 0;
        }
    }
}

}  // namespace

void DiTileFill(Surface* destination, int32_t x, int32_t y, int32_t width, int32_t height,
                Surface* source, int32_t sourceX, int32_t sourceY, int32_t tileWidth,
                int32_t tileHeight) {
    FillWithTile(destination, x, y, width, height, source, sourceX, sourceY, tileWidth, tileHeight, 0, 0);
}

void DiTileFillOffset(Surface* destination, int32_t x, int32_t y, int32_t width, int32_t height,
                      Surface* source, int32_t phaseX, int32_t phaseY, int32_t tileWidth,
                      int32_t tileHeight) {
    FillWithTile(destination, x, y, width, height, source, 0, 0, tileWidth, tileHeight, phaseX, phaseY);
}
