// The system box takes the keyboard focus. SDL's box on X11 never asks for
// it: the game's window keeps the focus (or, hidden for a fatal error,
// nobody has it), so Return and Escape never reached the box and only a
// click on OK answered it. While a box is shown, a helper on its own display
// connection waits for the box's window (a new top-level window with the
// box's title) to be shown and gives it the focus, once.
//
// The helper speaks XCB, not Xlib: SDL shows the box from a child process it
// forks, and an Xlib call of this thread holding Xlib's process-wide lock at
// that moment would leave the child stuck for ever.
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "host/sdl/sdl_host.h"

namespace {

const int kTries = 1000;      // 10 s in steps of 10 ms: a box that is not up by then never will be
const int kSearchDepth = 3;   // a window manager puts the box inside a frame or two

struct Helper {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    std::string title;
    std::set<xcb_window_t> before;   // top-level windows before the box
    std::atomic<bool> stop{false};
    std::thread thread;
};

std::set<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t w) {
    std::set<xcb_window_t> children;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree) return children;
    const xcb_window_t* list = xcb_query_tree_children(tree);
    children.insert(list, list + xcb_query_tree_children_length(tree));
    free(tree);
    return children;
}

bool Named(xcb_connection_t* c, xcb_window_t w, const std::string& title) {
    xcb_get_property_reply_t* name = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    if (!name) return false;
    const int length = xcb_get_property_value_length(name);
    const bool same = name->format == 8 && length == static_cast<int>(title.size()) &&
                      std::memcmp(xcb_get_property_value(name), title.data(), title.size()) == 0;
    free(name);
    return same;
}

bool Viewable(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    return viewable;
}

xcb_window_t Find(xcb_connection_t* c, xcb_window_t w, const std::string& title, int depth) {
    if (Named(c, w, title)) return Viewable(c, w) ? w : 0;
    if (depth == 0) return 0;
    for (xcb_window_t child : Children(c, w))
        if (xcb_window_t found = Find(c, child, title, depth - 1)) return found;
    return 0;
}

void GiveFocus(Helper* h) {
    for (int i = 0; i < kTries && !h->stop; i++) {
        for (xcb_window_t w : Children(h->connection, h->root)) {
            if (h->before.count(w)) continue;
            xcb_window_t box = Find(h->connection, w, h->title, kSearchDepth);
            if (!box) continue;
            const uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(h->connection, box, XCB_CONFIG_WINDOW_STACK_MODE, &above);
            xcb_set_input_focus(h->connection, XCB_INPUT_FOCUS_POINTER_ROOT, box, XCB_CURRENT_TIME);
            xcb_flush(h->connection);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

void* SdlBoxFocusStart(const char* title) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return nullptr;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screen.rem; i++) xcb_screen_next(&screen);
    if (!screen.rem) {
        xcb_disconnect(connection);
        return nullptr;
    }
    Helper* h = new Helper;
    h->connection = connection;
    h->root = screen.data->root;
    h->title = title ? title : "";
    h->before = Children(connection, h->root);
    h->thread = std::thread(GiveFocus, h);
    return h;
}

void SdlBoxFocusStop(void* helper) {
    Helper* h = static_cast<Helper*>(helper);
    if (!h) return;
    h->stop = true;
    h->thread.join();
    xcb_disconnect(h->connection);
    delete h;
}
