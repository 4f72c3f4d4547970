// The program's pointers, drawn by code: the arrow, the busy hourglass, the
// structure chooser's pick pointer, the Planetview's globe and one pointer per
// map tool (an arrow with the tool's icon). Cursor n is resource 6000 + n.
#pragma once

#include <cstdint>

#include "tools/cursors/cursor_file.h"
#include "tools/cursors/cursor_image.h"
#include "tools/formats/le_bytes.h"

constexpr uint32_t kCursorResourceBase = 6000;
constexpr uint32_t kCursorPick = 124;
constexpr uint32_t kCursorArrow = 125;
constexpr uint32_t kCursorPlanet = 131;
constexpr uint32_t kCursorBusy = 132;
constexpr uint32_t kToolCursorFirst = 102;   // tool t uses cursor 101 + t
constexpr int kToolCursorCount = 22;

extern const Rgb kCursorColourTable[kCursorColours];

// Draws cursor `number`; false for a number that is not one of ours.
bool DrawCursor(uint32_t number, CursorImage* image);

// The resource generator: the cursor file of cursor `number`.
int GenerateCursor(uint32_t number, Bytes* out);
