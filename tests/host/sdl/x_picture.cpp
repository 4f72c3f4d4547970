// Its own file: the X headers' macros (None, Bool) must not meet GoogleTest's.
// SDL syncs with the server after each frame it sends, so the picture read
// here holds it.
#include "tests/host/sdl/x_picture.h"

#include <SDL_syswm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

std::vector<uint8_t> XPicture(SDL_Window* window, int* width, int* height, int* left, int* top) {
    std::vector<uint8_t> out;
    int w = 0, h = 0, x0 = 0, y0 = 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        xcb_connection_t* x = xcb_connect(nullptr, nullptr);
        const xcb_window_t id = xcb_window_t(info.info.x11.window);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        xcb_get_geometry_reply_t* geometry = nullptr;
        xcb_translate_coordinates_reply_t* at = nullptr;
        if (xcb_connection_has_error(x) == 0 && screen) {
            geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, id), nullptr);
            at = xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, id, screen->root, 0, 0), nullptr);
        }
        if (geometry && at) {
            // The part of the window on the screen, read from the screen itself
            // (a window that passes the screen's edge cannot be read whole).
            const int sx1 = std::max<int>(at->dst_x, 0), sy1 = std::max<int>(at->dst_y, 0);
            const int sx2 = std::min<int>(at->dst_x + geometry->width, screen->width_in_pixels);
            const int sy2 = std::min<int>(at->dst_y + geometry->height, screen->height_in_pixels);
            if (sx1 < sx2 && sy1 < sy2) {
                w = sx2 - sx1, h = sy2 - sy1, x0 = sx1 - at->dst_x, y0 = sy1 - at->dst_y;
                xcb_get_image_cookie_t cookie = xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(sx1),
                                                              int16_t(sy1), uint16_t(w), uint16_t(h), ~0u);
                if (xcb_get_image_reply_t* reply = xcb_get_image_reply(x, cookie, nullptr)) {
                    const uint8_t* data = xcb_get_image_data(reply);
                    if (xcb_get_image_data_length(reply) == w * h * 4) out.assign(data, data + w * h * 4);
                    free(reply);
                }
            }
        }
        free(geometry);
        free(at);
        xcb_disconnect(x);
    }
    if (out.empty()) w = h = x0 = y0 = 0;
    if (width) *width = w;
    if (height) *height = h;
    if (left) *left = x0;
    if (top) *top = y0;
    return out;
}
