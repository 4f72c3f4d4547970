// The main view's start state and the main window's scroll bars as the game
// main sets them up.
#pragma once

#include <cstdint>

// The main view's record as a new game starts: 100 x 100 tiles of 32 x 16
// at a quarter of full size, facing north, no actor being repainted, no
// plane selected, no drag plane.
void SetMainViewDefaults();
// The main window's scroll ranges for the world's extent W x H: horizontal
// -200 to W - right - left + 201, vertical -m to H - bottom - top + m + 1,
// from the window's edges (m the 200-pixel margin at the zoom).
void SetMainScrollRanges();
// The main window's scroll bars as the view sets them: bar 0 horizontal,
// 1 vertical; nothing while there is no main window.
void SetMainScrollRange(int bar, int32_t minimum, int32_t maximum);
void SetMainScrollPosition(int bar, int32_t position);
