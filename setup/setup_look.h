// What the setup's windows share in their look: fonts, colours, titles
// and labels drawn into a window's surface.
#pragma once

#include <cstdint>

struct Window;

enum : uint32_t { SetupFont = 500, SetupEntryFont = 501 };
// Button labels in colour 26 (font slot 1) over slot 0's 19.
constexpr uint32_t SetupLabelColours = 19u | (26u << 8) | (19u << 16) | (19u << 24);

// The window's title in font 500, colour 26 over 102.
void SetupTitle(Window* window, const char* text);
// Text drawn at (x, y) in a font with its first two colour slots; returns
// the width drawn. The caller shows the area.
int SetupLabel(Window* window, int x, int y, const char* text, uint32_t font, int colour0, int colour1);
