/*
 * Samples a rectangle of a palette surface into a fixed ThumbnailWidth by ThumbnailHeight buffer
 * of colour indices for a save's preview. MainViewThumbnail feeds it the main window's surface and
 * client area, and ScaleThumbnail clips, steps and filters.
 */
#include "shell/savegame/thumbnail.h"

#include "platform/base/types.h"
#include "platform/windows/window.h"
#include "shell/savegame/save_format.h"
#include "view/map_view.h"

namespace {
constexpr uint8_t PreviewBackground = 19;
}

std::vector<uint8_t> ScaleThumbnail(const Surface* surface, const Rect& area) {
    // Every pixel starts as the background, so a null surface or an area that clips to nothing
    // still yields a full-size buffer.
    std::vector<uint8_t> out(ThumbnailWidth * ThumbnailHeight, PreviewBackground);
    if (surface == nullptr || surface->pixels == nullptr) return out;
    // The area, clipped to the surface.
    const int x1 = area.x1 < 0 ? 0 : area.x1, y1 = area.y1 < 0 ? 0 : area.y1;
    const int x2 = area.x2 >= surface->width ? surface->width - 1 : area.x2;
    const int y2 = area.y2 >= surface->height ? surface->height - 1 : area.y2;
    const int64_t w = x2 - x1 + 1, h = y2 - y1 + 1;
    if (w <= 0 || h <= 0) return out;
    // Steps are 16.16 fixed point: a 640-wide area over 104 columns gives stepX 403298, and column
    // 103 reads source 633, so the sampled index never reaches w.
    const int64_t stepX = w * 65536 / ThumbnailWidth, stepY = h * 65536 / ThumbnailHeight;
    for (int row = 0; row < ThumbnailHeight; ++row) {
        const uint8_t* line = surface->pixels + (y1 + (row * stepY >> 16)) * int64_t(surface->pitch);
        for (int column = 0; column < ThumbnailWidth; ++column) {
            const int sx = x1 + static_cast<int>(column * stepX >> 16);
            const uint8_t self = line[sx];
            // Neighbours are clamped at the clipped area's edges; when the left and right
            // neighbours agree, their colour replaces the sampled pixel, which drops lone
            // single-pixel details.
            const uint8_t left = column == 0 || sx == x1 ? self : line[sx - 1];
            const uint8_t right = column == ThumbnailWidth - 1 || sx == x2 ? self : line[sx + 1];
            out[row * ThumbnailWidth + column] = left == right ? left : self;
        }
    }
    return out;
}

std::vector<uint8_t> MainViewThumbnail() {
    // Without a main window the all-background buffer is returned.
    if (MainWindow == nullptr) return ScaleThumbnail(nullptr, Rect{});
    return ScaleThumbnail(MainWindow->surface, MainWindow->clientRect);
}
