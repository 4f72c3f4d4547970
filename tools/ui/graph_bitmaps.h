// The Graphview's art, drawn in the bronze style of the other information
// windows (palette 33), and its angle tables:
//
//   603        the window, 346 x 310: a title strip, the plot's well at
//              (14, 16), 299 x 200, in colour 19, the recessed column of the
//              mode buttons at x 315, and the lower panel's picture (211) at
//              (13, 216).
//   211        the lower panel without buttons, 320 x 88 (to y 303).
//   200..207   the tenet buttons HAHA .. SUSA: two 32 x 28 frames, labelled.
//   212..214   the history spans 25, 500 and 10000 years: two 26 x 22 frames.
//   216..222   the modes Tenet .. Budget: two 26 x 26 frames with a picture
//              of the graph.
//   223        a history series toggle: two 12 x 9 frames, empty and ticked.
//   5300/5301  1,000,000 x sin and cos of each whole degree, 360 32-bit
//              little-endian values.
// The pair, realm and "all" buttons reuse the control panel's 103..110,
// 125 and 126; the close button is 601.
#pragma once

#include <cstdint>

#include "tools/formats/le_bytes.h"
#include "tools/ui/ui_art.h"

constexpr uint32_t kGraphviewBitmap = 603;
constexpr uint32_t kGraphLowerPanelBitmap = 211;
constexpr uint32_t kGraphTenetButtonFirst = 200;   // .. 207
constexpr uint32_t kGraphSpanButtonFirst = 212;    // .. 214
constexpr uint32_t kGraphModeButtonFirst = 216;    // .. 222
constexpr uint32_t kGraphToggleBitmap = 223;
constexpr uint32_t kGraphSineTable = 5300;
constexpr uint32_t kGraphCosineTable = 5301;

constexpr int kGraphviewWidth = 346;
constexpr int kGraphviewHeight = 310;
constexpr int kGraphLowerPanelWidth = 320;
constexpr int kGraphLowerPanelHeight = 88;

bool DrawGraphBitmap(uint32_t id, IndexedImage* image);
int GenerateGraphBitmap(uint32_t id, Bytes* out);
// Resource 5300 (sine) or 5301 (cosine).
int GenerateGraphAngleTable(uint32_t id, Bytes* out);
