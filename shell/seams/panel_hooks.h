// The shell's side of the control panel and the map tools: the panel's
// maker, the tools the main window drives, and what the panel reaches of the
// shell (the balloon, the wanted cursor, the game speed). The game wires
// them in at start-up (shell/seams/game_wiring.cpp).
#pragma once

#include <cstdint>

struct MapView;

// The control panel with its 37 buttons and the chooser made, both kept in
// GameWindows: 0, or -1 when either cannot be made.
int MakeControlPanel();
// One of the panel's buttons shown pressed without a click (a new world
// shows the layer buttons 23 to 26 pressed).
void ShowPanelButtonPressed(int id);
// The tool in use (0 none), and a tool chosen on a view.
int CurrentToolId();
void SelectToolOn(MapView* view, int tool);
// The help balloon at a screen point, at most `width` wide.
void ShowPanelBalloon(int32_t x, int32_t y, int32_t width, const char* text);
// The main window's cursor for a tool's cursor resource (101 + tool) or the
// chooser's pick (124).
void WantToolCursor(int resource);
// 0 paused, 1..3 running.
int CurrentGameSpeed();
