// Its own file: the X headers' macros (None, Bool) must not meet GoogleTest's.
// SDL syncs with the server after each frame it sends, so the picture read
// here holds it.
#include "tests/host/sdl/x_picture.h"

#include <SDL_syswm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "host/sdl/sdl_x_display.h"

namespace {

// The pixels of window `id`'s part on the screen, read from the screen
// itself (a window that passes the screen's edge cannot be read whole),
// with that part's size and its top-left in window pixels.
std::vector<uint8_t> ScreenPart(xcb_connection_t* x, const xcb_screen_t* screen, xcb_window_t id, int* w, int* h,
                                int* x0, int* y0) {
    std::vector<uint8_t> out;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, id), nullptr);
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, id, screen->root, 0, 0), nullptr);
    if (geometry && at) {
        const int sx1 = std::max<int>(at->dst_x, 0), sy1 = std::max<int>(at->dst_y, 0);
        const int sx2 = std::min<int>(at->dst_x + geometry->width, screen->width_in_pixels);
        const int sy2 = std::min<int>(at->dst_y + geometry->height, screen->height_in_pixels);
        if (sx1 < sx2 && sy1 < sy2) {
            *w = sx2 - sx1, *h = sy2 - sy1, *x0 = sx1 - at->dst_x, *y0 = sy1 - at->dst_y;
            xcb_get_image_cookie_t cookie = xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(sx1),
                                                          int16_t(sy1), uint16_t(*w), uint16_t(*h), ~0u);
            if (xcb_get_image_reply_t* reply = xcb_get_image_reply(x, cookie, nullptr)) {
                const uint8_t* data = xcb_get_image_data(reply);
                const int bytes = *w * *h * 4;
                if (xcb_get_image_data_length(reply) == bytes) out.assign(data, data + bytes);
                free(reply);
            }
        }
    }
    free(geometry);
    free(at);
    return out;
}

}  // namespace

std::vector<uint8_t> XPicture(SDL_Window* window, int* width, int* height, int* left, int* top) {
    std::vector<uint8_t> out;
    int w = 0, h = 0, x0 = 0, y0 = 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        const xcb_screen_t* screen = nullptr;
        if (xcb_connection_t* x = SdlXConnect(nullptr, &screen)) {
            out = ScreenPart(x, screen, xcb_window_t(info.info.x11.window), &w, &h, &x0, &y0);
            xcb_disconnect(x);
        }
    }
    if (out.empty()) w = h = x0 = y0 = 0;
    if (width) *width = w;
    if (height) *height = h;
    if (left) *left = x0;
    if (top) *top = y0;
    return out;
}

int XWindowColours(const char* display, const char* title) {
    const xcb_screen_t* screen = nullptr;
    xcb_connection_t* x = SdlXConnect(display, &screen);
    if (!x) return 0;
    std::set<uint32_t> colours;
    if (xcb_window_t id = SdlXFindTitled(x, screen->root, title, 3, true)) {
        int w = 0, h = 0, x0 = 0, y0 = 0;
        const std::vector<uint8_t> pixels = ScreenPart(x, screen, id, &w, &h, &x0, &y0);
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            colours.insert(uint32_t(pixels[i]) | uint32_t(pixels[i + 1]) << 8 | uint32_t(pixels[i + 2]) << 16);
    }
    xcb_disconnect(x);
    return int(colours.size());
}
