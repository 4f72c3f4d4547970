// Cursors, the cursor display count, warps and capture. A cursor keeps its
// image so that it can be shown at the window's scale, like the screen, as
// far as the display can show a cursor that large.
#include <algorithm>
#include <vector>

#include "host/sdl/sdl_host.h"

namespace {

// The image is kept in its own copy so that Build can make the SDL cursor again at a new scale;
// `sdl` stays null until the cursor is first shown, and the handle given out is the struct's
// address.
struct Cursor {
    std::vector<uint32_t> argb;
    int width, height, hotX, hotY;
    SDL_Cursor* sdl = nullptr;
    int scale = 0;   // the scale `sdl` was built at
};

struct PointerState {
    Cursor* current = nullptr;   // null: the system arrow
    // The cursor is visible while this is 0 or above, so it starts shown and each hide must be
    // matched by a show.
    int showCount = 0;
};

PointerState g;

// Builds the SDL cursor at the window's scale (as far as the display can
// show it), nearest neighbour.
SDL_Cursor* Build(Cursor* c) {
    SDL_DisplayMode display = {};
    // When the display mode cannot be read, a size of 0 makes SdlCursorScale ignore the display
    // limit.
    if (SDL_GetDesktopDisplayMode(0, &display) != 0) display.w = display.h = 0;
    int scale = SdlCursorScale(c->width, c->height, SdlScale(), display.w, display.h);
    if (c->sdl && c->scale == scale) return c->sdl;
    if (c->sdl) SDL_FreeCursor(c->sdl);
    c->sdl = nullptr;
    c->scale = scale;
    // Nearest neighbour: at scale 2, big pixel (3,1) takes argb[(1/2)*width + 3/2], which is
    // argb[1].
    std::vector<uint32_t> big(static_cast<size_t>(c->width) * scale * c->height * scale);
    for (int y = 0; y < c->height * scale; y++)
        for (int x = 0; x < c->width * scale; x++)
            big[static_cast<size_t>(y) * c->width * scale + x] = c->argb[(y / scale) * c->width + x / scale];
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(big.data(), c->width * scale, c->height * scale, 32,
                                                              c->width * scale * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        // The hotspot goes to the centre of its scaled pixel: hotX 5 at scale 3 gives 15 + 1 = 16.
        c->sdl = SDL_CreateColorCursor(surface, c->hotX * scale + scale / 2, c->hotY * scale + scale / 2);
        SDL_FreeSurface(surface);
    }
    return c->sdl;
}

}  // namespace

// For example, with a 32-pixel side, a window scale of 4 and a smaller display side of 100 (below
// SdlCursorMaxSide), 100/32 = 3 wins; the result is never below 1.
int SdlCursorScale(int width, int height, int scale, int displayWidth, int displayHeight) {
    int side = std::max(width, height);
    if (side <= 0) return 1;
    int most = SdlCursorMaxSide;
    int smaller = std::min(displayWidth, displayHeight);
    if (smaller > 0 && smaller < most) most = smaller;
    return std::max(1, std::min(scale, most / side));
}

// Reports 0 by 0 until Build has made an SDL cursor.
void SdlCursorShownSize(intptr_t cursor, int* width, int* height) {
    const Cursor* c = reinterpret_cast<const Cursor*>(cursor);
    bool built = c && c->sdl;
    *width = built ? c->width * c->scale : 0;
    *height = built ? c->height * c->scale : 0;
}

void SdlApplyPointerState() {
    // SdlVideoReady calls this once video starts, so state set earlier is applied then; a failed
    // Build falls back to the system arrow.
    if (!SdlVideoStarted()) return;
    SDL_Cursor* shape = g.current ? Build(g.current) : nullptr;
    SDL_SetCursor(shape ? shape : SDL_GetDefaultCursor());
    SDL_ShowCursor(g.showCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

intptr_t HostCreateCursor(int width, int height, const uint32_t* argb, int hotX, int hotY) {
    if (width <= 0 || height <= 0 || !argb) return 0;
    Cursor* c = new Cursor;
    c->argb.assign(argb, argb + width * height);
    c->width = width;
    c->height = height;
    c->hotX = hotX;
    c->hotY = hotY;
    return reinterpret_cast<intptr_t>(c);
}

void HostDestroyCursor(intptr_t cursor) {
    Cursor* c = reinterpret_cast<Cursor*>(cursor);
    if (!c) return;
    // The arrow is put back before freeing, so SDL no longer has the freed cursor set.
    if (c == g.current) {
        g.current = nullptr;
        SdlApplyPointerState();
    }
    if (c->sdl) SDL_FreeCursor(c->sdl);
    delete c;
}

void HostSetCursor(intptr_t cursor) {
    g.current = reinterpret_cast<Cursor*>(cursor);
    SdlApplyPointerState();
}

int HostShowCursor(int show) {
    g.showCount += show ? 1 : -1;
    SdlApplyPointerState();
    return g.showCount;
}

int HostWarpPointer(int x, int y) {
    SDL_Window* window = SdlCurrentWindow();
    if (!window) return 0;
    int wx, wy;
    // The pointer lands on the centre of the game pixel.
    SdlGameToWindow(x, y, &wx, &wy);
    SDL_WarpMouseInWindow(window, wx, wy);
    return 1;
}

void HostCapturePointer(int on) {
    if (SdlVideoStarted()) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}
