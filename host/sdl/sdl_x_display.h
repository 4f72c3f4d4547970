// A connection of our own to an X display: the box's helper, the OpenGL
// probe and the SDL host's tests each open one beside SDL's.
#pragma once

#include <xcb/xcb.h>

#include <string>

// Connects to `display` (null: the one DISPLAY names) and finds the screen
// the name gives. Returns the connection with *screen set (when asked for),
// or null, with nothing left open, when no server answers or the server has
// no such screen.
xcb_connection_t* SdlXConnect(const char* display, const xcb_screen_t** screen);

// The window titled `title` among `w` and the windows below it, at most
// `depth` levels down (a window manager puts a top-level window inside a
// frame or two); 0 when there is none. With `viewableOnly`, a window that is
// not shown does not count.
xcb_window_t SdlXFindTitled(xcb_connection_t* c, xcb_window_t w, const std::string& title, int depth,
                            bool viewableOnly);

// True when the window is shown (mapped, and every window above it too).
bool SdlXViewable(xcb_connection_t* c, xcb_window_t w);
