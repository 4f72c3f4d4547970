// The Graphview: the statistics window, titled "Graphview - " and the
// current graph's name, with a 299 x 200 plot, a column of mode buttons at
// its right edge and the mode's own buttons below the plot. Its seven modes
// draw from the graph snapshots and the history series (sim/history/); the
// display choices live in memory only.
#pragma once

#include <cstdint>

#include "platform/windows/window_drag.h"

struct Window;
struct MapView;
struct Surface;

enum GraphModeId {
    GraphModeTenet = 0,
    GraphModePopulation = 1,
    GraphModeStructures = 2,
    GraphModeHistory = 3,
    GraphModeLabor = 4,
    GraphModeBelief = 5,
    GraphModeBudget = 6,
    GraphModeCount = 7,
};

enum : uint32_t {
    GraphviewBitmap = 603,
    GraphLowerPanelBitmap = 211,
    GraphCloseBitmap = 601,
};

enum {
    GraphButtonFirst = 101,
    GraphPairFirst = 101,       // 101..107: the sin/virtue pair of kind id - 101
    GraphAllPairs = 108,
    GraphTenetFirst = 109,      // 109..116: HAHA HOHO OPRA OCRA ZUR RALF SUMA SUSA
    GraphAllTenets = 117,
    GraphHellButton = 118,
    GraphHeavenButton = 119,
    GraphModeFirst = 120,       // 120..126: the modes Tenet .. Budget
    GraphSpanFirst = 127,       // 127..129: 25, 500, 10000 years
    GraphToggleFirst = 130,     // 130..139: the history series toggles
    GraphCloseButton = 140,
    GraphButtonCount = 40,
    GraphTitleClose = 1002,
    GraphviewMenuItem = 25,
    GraphviewWindowFlags = 0x800400,   // a collapse button, no keyboard focus
    GraphPairCount = 7,
    GraphTenetCount = 9,               // the eight tenets and "all"
    GraphHistoryToggleCount = 10,
};

// The plot area and the panel below it (window coordinates).
enum {
    GraphPlotX = 14,
    GraphPlotY = 16,
    GraphPlotWidth = 299,
    GraphPlotHeight = 200,
    GraphPlotRight = 312,
    GraphPlotBottom = 215,
    GraphLowerPanelX = 13,
    GraphLowerPanelY = 216,
    GraphBackground = 19,
    GraphBlack = 16,
    GraphHellColour = 12,
    GraphHeavenColour = 14,
};

enum { GraphRealmHeaven = 0, GraphRealmHell = 1 };

struct GraphviewState {
    Window* window = nullptr;
    Window* buttons[GraphButtonCount] = {};
    uint8_t GraphMode = GraphModePopulation;
    uint32_t GraphSinShown[GraphModeCount][GraphPairCount] = {};
    uint32_t GraphRealmShown[GraphModeCount][2] = {};   // {Heaven, Hell}
    uint32_t GraphTenetShown[GraphModeCount][GraphTenetCount] = {};
    uint32_t HistorySpanShown = 0;
    uint32_t HistoryShown[GraphHistoryToggleCount] = {};
    uint32_t GraphDrawn = 0;
    Surface* GraphLowerPanel = nullptr;
    MapView* view = nullptr;
    WnBodyDrag drag;
    // HAHA, HOHO, OPRA, OCRA, ZUR, RALF, SUMA, SUSA percentages of the last
    // Tenet graph; all 0 when it found no SOULs.
    uint8_t TenetPercent[8] = {};
};
extern GraphviewState Graphview;

// Made once at start-up, hidden. Resets the simulation's kind-order tables
// and sin weights and clears the snapshots (see the definition). Null when
// its bitmap is missing or the window cannot be made.
Window* CreateGraphview();
// Redraws the current mode (also after a load or a new world).
void RefreshGraphview();
// Records a button's state, then clears the plot and, with redraw, draws
// the current mode into it.
void DrawGraphview(Window* window, MapView* view, int id, int state, int redraw);
// Hides and disables every mode-dependent button and puts the bare lower
// panel back.
void ResetGraphviewButtons();
// "Graphview - <text>" as the title.
void SetGraphTitle(const char* text);
// The graphs' number text: below the threshold thousands-separated, else in
// units of 1,000,000 (threshold at least 1,000,000) or 1,000 with one
// decimal unless it is 0 and "M" or "K"; the penny glyph appended when
// asked. One shared buffer, valid until the next call.
const char* FormatGraphNumber(uint32_t value, uint32_t threshold, int glyph);
intptr_t GraphviewProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
// The help text of a button (the collapse button's depends on the window).
const char* GraphButtonHelp(int id);
// The help text of history series 0..9 (0 Heaven population, 1 Hell's).
const char* GraphHistoryHelp(int series);
// The button of an id 101..140, or null.
Window* GraphButton(int id);
// The simulation's redraw of the window at the year's end (its seam
// SimWindows.drawGraphview): the whole graph again.
void GraphviewDrawFromSimulation(Window* window, MapView* view);
// The module's state back to its start (the window and its lower panel go
// with the window tree).
void GraphviewReset();

// Used by the drawers (windows/graph_*.cpp).
// The plot cleared to its background.
void ClearGraphPlot();
// Text in font 500 with its colour slots 1 and 2 set to a and b; returns
// the width drawn.
int GraphText(int32_t x, int32_t y, int a, int b, const char* text);
int GraphTextWidth(const char* text);
// Draws a button as its state says (pressed or not).
void GraphDrawButton(Window* button);
// 1 while the realm's button (118 Hell, 119 Heaven) is pressed.
int GraphRealmPressed(int buttonId);
// A help balloon at window point (x, y), `width` wide.
void GraphBalloon(int32_t x, int32_t y, int32_t width, const char* text);
