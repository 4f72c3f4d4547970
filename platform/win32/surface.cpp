// 8-bit surfaces and the copies between them and the screen. Surface 0
// stands for the game screen, the host's 8-bit frame of the main window.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "platform/display/display.h"
#include "platform/edge/scroll_plan.h"
#include "platform/heap/heap.h"
#include "platform/win32/row_copy.h"
#include "platform/win32/win32_resets.h"

namespace {

// Pixel memory seen the same way for a surface and for the screen.
struct PixelView {
    uint8_t* pixels;
    int64_t width, height, pitch;
    bool screen;
};

// Inlined in the copies: a repaint makes one copy per piece, so the few
// steps around the bytes count as much as the bytes of a narrow piece.
[[gnu::always_inline]] inline bool Resolve(Surface* surface, PixelView* view) {
    if (surface) {
        *view = PixelView{surface->pixels, surface->width, surface->height, surface->pitch, false};
    } else {
        int pitch = 0;
        uint8_t* pixels = HostScreenPixels(&pitch);
        *view = PixelView{pixels, ScreenWidth, ScreenHeight, pitch, true};
    }
    return view->pixels != nullptr;
}

void Present(const PixelView& view, int64_t x, int64_t y, int64_t width, int64_t height) {
    if (view.screen && width > 0 && height > 0) {
        HostPresent(int(x), int(y), int(x + width - 1), int(y + height - 1));
    }
}

// A copy of width x height from (sx, sy) of the source to (x, y) of the
// destination.
struct CopyBox {
    int64_t x, y, width, height, sx, sy;
};

// Clips the copy against both sides; false when nothing is left.
[[gnu::always_inline]] inline bool ClipCopy(const PixelView& to, const PixelView& from, CopyBox* box) {
    CopyBox b = *box;
    if (b.x < 0) { b.sx -= b.x; b.width += b.x; b.x = 0; }
    if (b.y < 0) { b.sy -= b.y; b.height += b.y; b.y = 0; }
    if (b.sx < 0) { b.x -= b.sx; b.width += b.sx; b.sx = 0; }
    if (b.sy < 0) { b.y -= b.sy; b.height += b.sy; b.sy = 0; }
    if (b.width > to.width - b.x) b.width = to.width - b.x;
    if (b.height > to.height - b.y) b.height = to.height - b.y;
    if (b.width > from.width - b.sx) b.width = from.width - b.sx;
    if (b.height > from.height - b.sy) b.height = from.height - b.sy;
    *box = b;
    return b.width > 0 && b.height > 0;
}

// Copies rows; safe when both sides are the same memory and overlap.
// Inlined in the blit, as the steps before it are.
[[gnu::always_inline]] inline void CopyRows(const PixelView& to, int64_t x, int64_t y, const PixelView& from,
                                            int64_t sx, int64_t sy, int64_t width, int64_t height) {
    uint8_t* out = to.pixels + y * to.pitch + x;
    const uint8_t* in = from.pixels + sy * from.pitch + sx;
    if (to.pixels == from.pixels) {
        const bool upwards = sy < y;
        for (int64_t n = 0; n < height; ++n) {
            const int64_t row = upwards ? height - 1 - n : n;
            std::memmove(out + row * to.pitch, in + row * from.pitch, size_t(width));
        }
        return;
    }
    // Whole rows of two surfaces of one pitch are one run of bytes.
    if (width == to.pitch && width == from.pitch) {
        std::memcpy(out, in, size_t(width * height));
        return;
    }
    CopyPixelRows(out, to.pitch, in, from.pitch, size_t(width), height);
}

Rect ScrollResult;

}  // namespace

Surface* DiCreateSurface(int32_t width, int32_t height) {
    Surface* surface = static_cast<Surface*>(HeMalloc(sizeof(Surface)));
    if (!surface) return nullptr;
    if (width <= 0 || height <= 0 || width > INT32_MAX - 3) {
        HeFree(surface);
        return nullptr;
    }
    int32_t pitch = (width + 3) & ~3;
    // The pixel block is cleared to index 0; its owner handle is the block.
    uint8_t* pixels = static_cast<uint8_t*>(std::calloc(size_t(pitch), size_t(height)));
    if (!pixels) {
        HeFree(surface);
        return nullptr;
    }
    surface->width = width;
    surface->height = height;
    surface->pitch = pitch;
    surface->pixels = pixels;
    surface->bitmap = reinterpret_cast<intptr_t>(pixels);
    return surface;
}

void DiFreeSurface(Surface* surface) {
    if (!surface) return;
    std::free(reinterpret_cast<void*>(surface->bitmap));
    HeFree(surface);
}

int DiBlit(Surface* destination, int32_t x, int32_t y, int32_t width, int32_t height, Surface* source,
           int32_t sourceX, int32_t sourceY) {
    PixelView to, from;
    if (!Resolve(destination, &to) || !Resolve(source, &from)) return 0;
    CopyBox b = {x, y, width, height, sourceX, sourceY};
    if (!ClipCopy(to, from, &b)) return 1;
    CopyRows(to, b.x, b.y, from, b.sx, b.sy, b.width, b.height);
    Present(to, b.x, b.y, b.width, b.height);
    return 1;
}

void DiBlitTiled(Surface* destination, int32_t x, int32_t y, int32_t width, int32_t height,
                 Surface* source, int32_t sourceX, int32_t sourceY, int32_t tileWidth,
                 int32_t tileHeight) {
    if (tileWidth <= 0 || tileHeight <= 0) return;
    int64_t right = int64_t(x) + width, bottom = int64_t(y) + height;
    for (int64_t ty = y; ty < bottom; ty += tileHeight) {
        int64_t h = bottom - ty < tileHeight ? bottom - ty : tileHeight;
        for (int64_t tx = x; tx < right; tx += tileWidth) {
            int64_t w = right - tx < tileWidth ? right - tx : tileWidth;
            DiBlit(destination, int32_t(tx), int32_t(ty), int32_t(w), int32_t(h), source, sourceX, sourceY);
        }
    }
}

Rect* DiScrollSurface(Surface* surface, const Rect* rect, int32_t dx, int32_t dy) {
    if ((dx == 0 && dy == 0) || !rect) return nullptr;
    PixelView view;
    if (!Resolve(surface, &view)) return nullptr;
    ScrollPlan plan;
    if (!PlanScroll(rect, dx, dy, view.width, view.height, &plan)) return nullptr;
    if (plan.across.extent > 0 && plan.down.extent > 0) {
        CopyRows(view, plan.across.to, plan.down.to, view, plan.across.from, plan.down.from, plan.across.extent,
                 plan.down.extent);
    }
    Present(view, plan.x1, plan.y1, plan.width, plan.height);
    ScrollResult = plan.uncovered;
    return &ScrollResult;
}

void DiBlitTransparent(Surface* destination, int32_t x, int32_t y, int32_t width, int32_t height,
                       Surface* source, int32_t sourceX, int32_t sourceY, uint8_t key) {
    if (!destination || !source) return;
    PixelView to, from;
    if (!Resolve(destination, &to) || !Resolve(source, &from)) return;
    CopyBox b = {x, y, width, height, sourceX, sourceY};
    if (!ClipCopy(to, from, &b)) return;
    for (int64_t j = 0; j < b.height; ++j) {
        uint8_t* out = to.pixels + (b.y + j) * to.pitch + b.x;
        const uint8_t* in = from.pixels + (b.sy + j) * from.pitch + b.sx;
        for (int64_t i = 0; i < b.width; ++i) {
            if (in[i] != key) out[i] = in[i];
        }
    }
}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(ScrollResult),
};

}  // namespace

const PlatformModuleReset SurfaceStateRecords = PLATFORM_MODULE(Records, "surfaces");
