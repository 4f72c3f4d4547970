// The text routines on a plain surface: the window-taking routines of
// platform/fonts/font.h draw through these into the window's surface. The window
// manager and tests may use them directly.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

int FtDrawCharOn(Surface* surface, int character, int32_t x, int32_t y, const Rect* clip, int flags);
int FtDrawTextOn(Surface* surface, int32_t x, int32_t y, const Rect* wrap, Rect* clip, const char* text,
                 int flags);
void FtDrawWrappedTextOn(Surface* surface, const Rect* rect, const char* text, uint32_t font, int colour,
                         int second);
