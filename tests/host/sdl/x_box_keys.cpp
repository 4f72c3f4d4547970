// Spoken in XCB: SDL shows the box from a child process it forks, and Xlib
// calls on this thread at that moment could leave the child stuck.
#include "tests/host/sdl/x_box_keys.h"

#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "host/sdl/sdl_processes.h"
#include "host/sdl/sdl_x_display.h"

namespace {

// The key code that gives the key symbol (0 when none does).
xcb_keycode_t KeyCodeOf(xcb_connection_t* c, uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t code = 0;
    for (int k = 0; k < count && !code; k++)
        for (int s = 0; s < map->keysyms_per_keycode && !code; s++)
            if (syms[k * map->keysyms_per_keycode + s] == keysym) code = static_cast<xcb_keycode_t>(first + k);
    free(map);
    return code;
}

void Send(xcb_connection_t* c, xcb_window_t root, xcb_window_t w, uint8_t type, xcb_keycode_t code) {
    xcb_key_press_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = type;
    e.detail = code;
    e.root = root;
    e.event = w;
    e.same_screen = 1;
    xcb_send_event(c, 1, w, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&e));
}

}  // namespace

int PressKeyOnBox(const char* title, const char* key, int timeoutMs, BoxPlace* place) {
    // Runs beside the box's start, which forks the box's process: each step
    // until the box has the focus is fork-guarded.
    const xcb_screen_t* screen = nullptr;
    SdlForkGuardEnter();
    xcb_connection_t* c = SdlXConnect(nullptr, &screen);
    SdlForkGuardLeave();
    if (!c) return 0;
    const xcb_window_t root = screen->root;
    int focused = 0;
    xcb_window_t box = 0;
    for (int waited = 0; waited < timeoutMs && !focused; waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        SdlForkGuardEnter();
        box = SdlXFindTitled(c, root, title, 3, false);
        xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        focused = box != 0 && focus && focus->focus == box;
        free(focus);
        SdlForkGuardLeave();
    }
    if (focused && place) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, box), nullptr);
        xcb_translate_coordinates_reply_t* at =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, box, root, 0, 0), nullptr);
        if (g && at) *place = BoxPlace{at->dst_x, at->dst_y, g->width, g->height};
        free(g);
        free(at);
    }
    if (focused) {
        const xcb_keycode_t code = KeyCodeOf(c, std::strcmp(key, "Escape") == 0 ? 0xff1b : 0xff0d);
        Send(c, root, box, XCB_KEY_PRESS, code);
        Send(c, root, box, XCB_KEY_RELEASE, code);
        xcb_flush(c);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));   // a round trip: the keys are out
    } else {
        // The box never had the focus (or never came: its process is
        // stuck): its process, the caller's only child, is ended, and the
        // test fails instead of waiting for it for ever.
        for (pid_t child : SdlChildProcesses(getpid())) kill(child, SIGKILL);
    }
    xcb_disconnect(c);
    return focused;
}

int WaitForBox(const char* display, const char* title, int wantShown, int timeoutMs) {
    const xcb_screen_t* screen = nullptr;
    xcb_connection_t* c = SdlXConnect(display, &screen);
    if (!c) return 0;
    const xcb_window_t root = screen->root;
    int reached = 0;
    for (int waited = 0; waited <= timeoutMs && !reached && !xcb_connection_has_error(c); waited += 10) {
        const bool shown = SdlXFindTitled(c, root, title, 3, true) != 0;
        reached = shown == (wantShown != 0);
        if (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    xcb_disconnect(c);
    return reached;
}
