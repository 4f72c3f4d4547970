// The control panel's bitmaps, drawn by code in the game palette's index
// space (docs/palette.md) in the bronze style of the other interface art:
//
//   100        the panel's background: a framed plate with sunken status
//              boxes (colour 47) for the treasury, tool, cost and year rows
//              at the top, the sin-weight bars beside the year, and SOULs,
//              lost souls, EMBOs and the soul rate at the bottom; a darker
//              disc behind the rotate buttons. No button is drawn on it.
//   103..139   the 37 buttons (bitmap 102 + button id): two frames side by
//              side, up and pressed, each a bevelled bronze face with the
//              button's icon (the icon one pixel lower and to the right when
//              pressed). The icons of the structure tools, the zoning tools,
//              the lines, the nuke and the layer toggles are the tile sets'
//              own pictures made small; the others are drawn here.
//   800        one slot of the structure chooser, tiled 5 x 2: a thin frame
//              around the picture area and the text area (colour 99, 114 x
//              37 at (3, 122)).
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kPanelBitmap = 100;
constexpr uint32_t kPanelButtonBitmapFirst = 103;   // button id + 102
constexpr int kPanelButtonCount = 37;
constexpr uint32_t kChooserSlotBitmap = 800;

constexpr int kPanelWidth = 120;
constexpr int kPanelHeight = 406;
constexpr uint8_t kPanelPlate = 102;
constexpr uint8_t kStatusBox = 47;

constexpr int kChooserSlotWidth = 120;
constexpr int kChooserSlotHeight = 162;
constexpr int kChooserTextX = 3;
constexpr int kChooserTextY = 122;
constexpr int kChooserTextWidth = 114;
constexpr int kChooserTextHeight = 37;
constexpr uint8_t kChooserTextFill = 99;
constexpr uint8_t kChooserSlotFill = 19;

// One frame's size of a button's bitmap (the bitmap is twice as wide).
void PanelButtonFrameSize(int id, int* width, int* height);
// Where the game puts button `id` (1..37) on the panel: its top-left corner.
void PanelButtonCorner(int id, int* x, int* y);
// The panel's status boxes, which the game draws its texts into:
// {x1, y1, x2, y2}, both ends included.
constexpr int kPanelStatusBoxes[2][4] = {{15, 7, 112, 48}, {15, 358, 111, 399}};

// Draws the bitmap `id`; false for an id that is not one of these.
bool DrawPanelBitmap(uint32_t id, IndexedImage* image);

// The resource generator: the BMP of bitmap `id`.
int GeneratePanelBitmap(uint32_t id, Bytes* out);
