// The window and its 8-bit screen. The game draws palette indices into the
// screen; on rendering, the changed area is converted through the current
// palette and shown scaled by a whole factor, centred, on black. A palette
// change converts the whole screen again, so every pixel takes its new
// colour without the game copying anything.
// Two ways show the same pixels: the renderer (the area goes into a texture
// that the system's 2D renderer draws scaled), and the window's own surface
// (the area is converted and scaled once, straight into the surface, and only
// that part is sent). The surface is taken where OpenGL is a rasterizer on the
// CPU, which would otherwise cost more than the game.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "host/sdl/sdl_host.h"

namespace {

const uint32_t kRenderIntervalMs = 10;

struct Window {
    int id = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool surfacePath = false;       // shown through the window's surface, no renderer
    SDL_Surface* surface = nullptr; // the surface drawn last, to notice a new one
    int surfaceW = 0, surfaceH = 0;
    bool borders = true;            // the black around the screen must be drawn
    int width = 0, height = 0, pitch = 0;
    int scale = 1;
    int originX = 0, originY = 0;   // the screen's top-left in window pixels
    std::vector<uint8_t> pixels;
    // The palette in the surface's format, worked out again only when the
    // palette or the surface's format changes (not on every present).
    uint32_t surfaceColour[256] = {};
    uint32_t colourFormat = SDL_PIXELFORMAT_UNKNOWN;
    uint32_t colourPalette = 0;     // the palette generation surfaceColour was made from
};

struct ScreenState {
    std::vector<std::unique_ptr<Window>> windows;   // the last is current
    int nextId = 1;
    uint32_t argb[256];
    uint32_t paletteGeneration = 1;   // moves on with every palette change
    bool dirty = false;
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;   // the changed area, inclusive
    uint32_t lastRender = 0;
    ScreenState() {
        HostRgb system[256];
        HostSystemPalette(system);
        for (int i = 0; i < 256; i++) argb[i] = 0xFF000000u | system[i].r << 16 | system[i].g << 8 | system[i].b;
    }
};

ScreenState g;

Window* Current() { return g.windows.empty() ? nullptr : g.windows.back().get(); }

Window* Find(int id) {
    for (auto& w : g.windows)
        if (w->id == id) return w.get();
    return nullptr;
}

void Release(Window* w) {
    if (w->texture) SDL_DestroyTexture(w->texture);
    if (w->renderer) SDL_DestroyRenderer(w->renderer);
    if (w->window) SDL_DestroyWindow(w->window);
}

// The colour of a palette index in the surface's format (its unused bits
// left as the renderer leaves them).
uint32_t SurfaceColour(const SDL_PixelFormat* format, uint32_t argb) {
    return SDL_MapRGB(format, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb));
}

void PutPixel(uint8_t* at, int bytes, uint32_t value) {
    if (bytes == 4) {
        std::memcpy(at, &value, 4);
    } else if (bytes == 2) {
        uint16_t half = uint16_t(value);
        std::memcpy(at, &half, 2);
    } else {
        std::memcpy(at, &value, size_t(bytes));   // 3: the low bytes, little-endian
    }
}

// Converts game rows y1..y2, columns x1..x2 (within the screen) into the
// surface at the window's scale and origin; parts outside the surface are
// left out. Returns the window rectangle written (w or h 0 when none).
SDL_Rect ConvertIntoSurface(Window* w, SDL_Surface* s, int x1, int y1, int x2, int y2) {
    const int scale = w->scale, bytes = s->format->BytesPerPixel;
    if (w->colourFormat != s->format->format || w->colourPalette != g.paletteGeneration) {
        for (int i = 0; i < 256; i++) w->surfaceColour[i] = SurfaceColour(s->format, g.argb[i]);
        w->colourFormat = s->format->format;
        w->colourPalette = g.paletteGeneration;
    }
    const uint32_t* colour = w->surfaceColour;
    // The window columns and rows of the area, cut to the surface.
    const int left = std::max(w->originX + x1 * scale, 0), right = std::min(w->originX + (x2 + 1) * scale, s->w);
    const int top = std::max(w->originY + y1 * scale, 0), bottom = std::min(w->originY + (y2 + 1) * scale, s->h);
    if (left >= right || top >= bottom) return SDL_Rect{0, 0, 0, 0};
    uint8_t* base = static_cast<uint8_t*>(s->pixels);
    int convertedRow = -1;   // the window row last converted; the others of its game row are copies
    for (int wy = top; wy < bottom; wy++) {
        const int gy = (wy - w->originY) / scale;
        uint8_t* dst = base + static_cast<size_t>(wy) * s->pitch;
        if (convertedRow >= 0 && (convertedRow - w->originY) / scale == gy) {
            std::memcpy(dst + left * bytes, base + static_cast<size_t>(convertedRow) * s->pitch + left * bytes,
                        size_t(right - left) * bytes);
            continue;
        }
        const uint8_t* src = &w->pixels[static_cast<size_t>(gy) * w->pitch];
        int gx = (left - w->originX) / scale, repeat = (left - w->originX) % scale;
        if (bytes == 4 && scale == 1) {
            uint32_t* out = reinterpret_cast<uint32_t*>(dst) + left;
            for (int wx = left; wx < right; wx++) *out++ = colour[src[gx++]];
        } else {
            for (int wx = left; wx < right; wx++) {
                PutPixel(dst + wx * bytes, bytes, colour[src[gx]]);
                if (++repeat == scale) repeat = 0, gx++;
            }
        }
        convertedRow = wy;
    }
    return SDL_Rect{left, top, right - left, bottom - top};
}

// The surface path of Render: a new or exposed surface is cleared to black
// and sent whole; otherwise only the converted area is sent.
void RenderSurface(Window* w, bool area, int x1, int y1, int x2, int y2) {
    SDL_Surface* s = SDL_GetWindowSurface(w->window);
    if (!s) return;
    if (s != w->surface || s->w != w->surfaceW || s->h != w->surfaceH) {
        w->surface = s, w->surfaceW = s->w, w->surfaceH = s->h;
        w->borders = true;
    }
    w->originX = (s->w - w->width * w->scale) / 2;
    w->originY = (s->h - w->height * w->scale) / 2;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    if (w->borders) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        ConvertIntoSurface(w, s, 0, 0, w->width - 1, w->height - 1);
    }
    SDL_Rect sent = area && !w->borders ? ConvertIntoSurface(w, s, x1, y1, x2, y2) : SDL_Rect{0, 0, 0, 0};
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (w->borders) {
        w->borders = false;
        SDL_UpdateWindowSurface(w->window);
    } else if (sent.w > 0 && sent.h > 0) {
        SDL_UpdateWindowSurfaceRects(w->window, &sent, 1);
    }
}

void MarkDirty(int x1, int y1, int x2, int y2) {
    if (!g.dirty) {
        g.x1 = x1, g.y1 = y1, g.x2 = x2, g.y2 = y2;
    } else {
        g.x1 = std::min(g.x1, x1), g.y1 = std::min(g.y1, y1);
        g.x2 = std::max(g.x2, x2), g.y2 = std::max(g.y2, y2);
    }
    g.dirty = true;
}

// Converts the changed area into the texture and shows the whole texture.
void Render() {
    Window* w = Current();
    g.lastRender = HostTicks();
    if (!w || !g.dirty) return;
    int x1 = std::max(g.x1, 0), y1 = std::max(g.y1, 0);
    int x2 = std::min(g.x2, w->width - 1), y2 = std::min(g.y2, w->height - 1);
    g.dirty = false;
    if (w->surfacePath) {
        RenderSurface(w, x1 <= x2 && y1 <= y2, x1, y1, x2, y2);
        return;
    }
    if (x1 <= x2 && y1 <= y2) {
        SDL_Rect area = {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
        void* locked;
        int lockedPitch;
        if (SDL_LockTexture(w->texture, &area, &locked, &lockedPitch) == 0) {
            for (int y = y1; y <= y2; y++) {
                const uint8_t* src = &w->pixels[static_cast<size_t>(y) * w->pitch + x1];
                uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + (y - y1) * lockedPitch);
                for (int x = 0; x <= x2 - x1; x++) dst[x] = g.argb[src[x]];
            }
            SDL_UnlockTexture(w->texture);
        }
    }
    int outW, outH;
    if (SDL_GetRendererOutputSize(w->renderer, &outW, &outH) == 0) {
        w->originX = (outW - w->width * w->scale) / 2;
        w->originY = (outH - w->height * w->scale) / 2;
    }
    SDL_Rect target = {w->originX, w->originY, w->width * w->scale, w->height * w->scale};
    SDL_SetRenderDrawColor(w->renderer, 0, 0, 0, 255);
    SDL_RenderClear(w->renderer);
    SDL_RenderCopy(w->renderer, w->texture, nullptr, &target);
    SDL_RenderPresent(w->renderer);
}

void RenderSoon() {
    if (HostTicks() - g.lastRender >= kRenderIntervalMs) Render();
}

// Floor division, so that positions left of or above the screen stay there.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int SdlFitScale(int width, int height, int roomWidth, int roomHeight) {
    if (width <= 0 || height <= 0) return 1;
    return std::max(1, std::min(roomWidth / width, roomHeight / height));
}

int SdlWindowScale(int width, int height, int style, SdlDesktop desktop) {
    if (style == HostWindowPopup) return SdlFitScale(width, height, desktop.width, desktop.height);
    // A framed window: the screen fits the usable area under the caption
    // (the thin side frames may overhang a screen exactly as wide as it).
    int caption = 0;
    HostFrameMetrics(nullptr, nullptr, &caption);
    return SdlFitScale(width, height, desktop.usableWidth, desktop.usableHeight - caption);
}

SDL_Window* SdlCurrentWindow() { return Current() ? Current()->window : nullptr; }

int SdlScale() { return Current() ? Current()->scale : 1; }

void SdlScreenSize(int* width, int* height) {
    Window* w = Current();
    *width = w ? w->width : 0;
    *height = w ? w->height : 0;
}

void SdlWindowToGame(int wx, int wy, int* gx, int* gy) {
    Window* w = Current();
    int scale = w ? w->scale : 1;
    *gx = FloorDiv(wx - (w ? w->originX : 0), scale);
    *gy = FloorDiv(wy - (w ? w->originY : 0), scale);
}

void SdlGameToWindow(int gx, int gy, int* wx, int* wy) {
    Window* w = Current();
    int scale = w ? w->scale : 1;
    *wx = (w ? w->originX : 0) + gx * scale + scale / 2;
    *wy = (w ? w->originY : 0) + gy * scale + scale / 2;
}

void SdlRenderIfDirty() {
    if (g.dirty) Render();
}

void SdlMarkAllDirty() {
    if (Window* w = Current()) {
        w->borders = true;
        MarkDirty(0, 0, w->width - 1, w->height - 1);
    }
}

int HostCreateWindow(const HostWindowSpec* spec) {
    if (!spec || spec->clientWidth <= 0 || spec->clientHeight <= 0 || !SdlVideoReady()) return 0;
    auto w = std::make_unique<Window>();
    w->width = spec->clientWidth;
    w->height = spec->clientHeight;
    w->pitch = (w->width + 3) & ~3;
    w->pixels.assign(static_cast<size_t>(w->pitch) * w->height, 0);

    SDL_DisplayMode desktop = {};
    SDL_GetDesktopDisplayMode(0, &desktop);
    SDL_Rect usable = {0, 0, desktop.w, desktop.h};
    SDL_GetDisplayUsableBounds(0, &usable);
    const bool covers = w->width >= desktop.w && w->height >= desktop.h;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (spec->style == HostWindowPopup) {
        flags |= SDL_WINDOW_BORDERLESS;
        if (covers) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    w->scale = SdlWindowScale(w->width, w->height, spec->style, SdlDesktop{desktop.w, desktop.h, usable.w, usable.h});
    w->window = SDL_CreateWindow(spec->title ? spec->title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 w->width * w->scale, w->height * w->scale, flags);
    w->surfacePath = spec->present == HostPresentSurface || (spec->present != HostPresentRenderer && SdlGlIsSoftware());
    if (w->window && w->surfacePath) {
        // A surface of 2 to 4 bytes a pixel; anything else goes through the renderer.
        SDL_Surface* s = SDL_GetWindowSurface(w->window);
        w->surfacePath = s && s->format->BytesPerPixel >= 2 && s->format->BytesPerPixel <= 4;
    }
    if (w->window && !w->surfacePath) {
        w->renderer = SDL_CreateRenderer(w->window, -1, 0);
        if (w->renderer)
            w->texture = SDL_CreateTexture(w->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           w->width, w->height);
    }
    if (!w->window || (!w->surfacePath && !w->texture)) {
        fprintf(stderr, "vntrl: cannot create the window: %s\n", SDL_GetError());
        Release(w.get());
        return 0;
    }
    w->id = g.nextId++;
    g.windows.push_back(std::move(w));
    g.dirty = false;
    SdlMarkAllDirty();
    SdlApplyPointerState();
    return g.windows.back()->id;
}

void HostDestroyWindow(int id) {
    for (size_t i = 0; i < g.windows.size(); i++) {
        if (g.windows[i]->id != id) continue;
        bool wasCurrent = i + 1 == g.windows.size();
        Release(g.windows[i].get());
        g.windows.erase(g.windows.begin() + i);
        if (wasCurrent) {
            g.dirty = false;
            SdlMarkAllDirty();
            SdlApplyPointerState();
        }
        return;
    }
}

void HostShowWindow(int id, int mode) {
    Window* w = Find(id);
    if (!w) return;
    if (mode == HostShowHide) {
        SDL_HideWindow(w->window);
    } else if (mode == HostShowMinimised) {
        SDL_MinimizeWindow(w->window);
    } else {
        SDL_ShowWindow(w->window);
        if (SDL_GetWindowFlags(w->window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(w->window);
        SDL_RaiseWindow(w->window);
        if (w == Current()) {
            SdlMarkAllDirty();
            Render();
        }
    }
}

void HostSetWindowOrder(int id, int topmost) {
    if (Window* w = Find(id)) SDL_SetWindowAlwaysOnTop(w->window, topmost ? SDL_TRUE : SDL_FALSE);
}

uint8_t* HostScreenPixels(int* pitch) {
    Window* w = Current();
    if (pitch) *pitch = w ? w->pitch : 0;
    return w ? w->pixels.data() : nullptr;
}

void HostPresent(int x1, int y1, int x2, int y2) {
    if (!Current() || x2 < x1 || y2 < y1) return;
    MarkDirty(x1, y1, x2, y2);
    RenderSoon();
}

void HostSetPalette(int first, int count, const HostRgb* colours) {
    if (!colours) return;
    for (int i = 0; i < count; i++) {
        int index = first + i;
        if (index >= 0 && index < 256)
            g.argb[index] = 0xFF000000u | colours[i].r << 16 | colours[i].g << 8 | colours[i].b;
    }
    g.paletteGeneration++;
    if (Window* w = Current()) MarkDirty(0, 0, w->width - 1, w->height - 1);   // the black around stays
    if (Current()) RenderSoon();
}
