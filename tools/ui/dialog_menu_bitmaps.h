// The skins of the dialogs and the menus, drawn by code in the game palette's
// index space (docs/palette.md):
//   551          the dialog button: two frames side by side, normal on the
//                left, pressed on the right; labels are drawn on it in black
//                and the focused button carries a dotted frame in colour 19;
//   608          the message-box and input-box panel: a bronze frame, a title
//                band (text 26 on 102) and the dialog background 19 inside;
//                the box stretches it as nine parts (its quadrants are the
//                corners, the 10-pixel strips beside its centre lines repeat),
//                so those strips are uniform along the stretch;
//   16400..16408 the menu frame in the order the menus take it: top-left
//                corner, top edge, top-right corner, right edge, bottom-right
//                corner, bottom edge, bottom-left corner, left edge, and the
//                background tile (one colour: the menus fill with its first
//                pixel and tile it behind redrawn entries). Labels are white
//                and the hot entry is brightened, so the background is a
//                middle tone.
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kDialogButtonBitmap = 551;
constexpr uint32_t kMessageBoxFrameBitmap = 608;
constexpr uint32_t kMenuFrameFirstBitmap = 16400;
constexpr uint32_t kMenuFrameLastBitmap = 16408;

// The dialog button: one frame holds "Cancel" in font 500 within its width
// less 14, and the four buttons of the widest box fit the 450-pixel panel.
constexpr int kDialogButtonFrameWidth = 64;
constexpr int kDialogButtonFrameHeight = 22;

// The panel's base size: the text area (24, 24)..(196, 71), the button row
// from y 90 (35 pixels high) and the input box's entry (20, 97)..(202, 122)
// lie inside it; the title band holds the title at (5, 4).
constexpr int kMessageBoxFrameWidth = 221;
constexpr int kMessageBoxFrameHeight = 130;
constexpr int kMessageBoxBorder = 3;          // outer line and bronze rim
constexpr int kMessageBoxTitleBandLast = 12;  // rows 3..12: the title band
constexpr int kMessageBoxBackground = 19;
constexpr int kMessageBoxTitleBand = 102;

// The menu frame: corners and edges 4 pixels thick, edge and background
// tiles 8 pixels long.
constexpr int kMenuFrameThickness = 4;
constexpr int kMenuFrameTileLength = 8;
constexpr int kMenuBackground = 102;

// Draws the bitmap `id`; false for an id that is not one of these.
bool DrawDialogMenuBitmap(uint32_t id, IndexedImage* image);

// The resource generator: the BMP of bitmap `id`.
int GenerateDialogMenuBitmap(uint32_t id, Bytes* out);
