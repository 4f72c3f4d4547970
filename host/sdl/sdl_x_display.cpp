// Spoken in XCB, not Xlib: the box's helper runs while SDL forks the box's
// process, and a lock of Xlib's held by it then would leave the child stuck.
#include "host/sdl/sdl_x_display.h"

#include <cstdlib>
#include <cstring>

xcb_connection_t* SdlXConnect(const char* display, const xcb_screen_t** screen) {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(display, &screenNumber);
    // xcb_connect gives a connection object even when it failed: it is
    // given back all the same.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; i++) xcb_screen_next(&it);
    if (it.rem <= 0) {
        xcb_disconnect(c);
        return nullptr;
    }
    if (screen) *screen = it.data;
    return c;
}

namespace {

bool Titled(xcb_connection_t* c, xcb_window_t w, const std::string& title) {
    xcb_get_property_reply_t* name = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    if (!name) return false;
    const bool same = name->format == 8 && xcb_get_property_value_length(name) == static_cast<int>(title.size()) &&
                      std::memcmp(xcb_get_property_value(name), title.data(), title.size()) == 0;
    free(name);
    return same;
}

}  // namespace

bool SdlXViewable(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    return viewable;
}

xcb_window_t SdlXFindTitled(xcb_connection_t* c, xcb_window_t w, const std::string& title, int depth,
                            bool viewableOnly) {
    if (Titled(c, w, title)) return !viewableOnly || SdlXViewable(c, w) ? w : 0;
    if (depth == 0) return 0;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree) return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    xcb_window_t found = 0;
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; i++)
        found = SdlXFindTitled(c, children[i], title, depth - 1, viewableOnly);
    free(tree);
    return found;
}
