// Reads back what the X server shows in a window: the real picture, whatever
// way the program drew it.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

// The pixels of the window's part on the screen as the server stores them
// (4 bytes each at depth 24, blue first), row after row; with that part's
// size and its top-left in window pixels. Empty when it cannot be read.
std::vector<uint8_t> XPicture(SDL_Window* window, int* width = nullptr, int* height = nullptr, int* left = nullptr,
                              int* top = nullptr);

// How many colours the window titled `title` shows on `display` (null: the
// one DISPLAY names): 0 while no such window is shown.
int XWindowColours(const char* display, const char* title);
