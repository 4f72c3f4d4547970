// The main view's start state and the main window's scroll bars as the game
// main sets them up.
#pragma once

// The main view's record as a new game starts: 100 x 100 tiles of 32 x 16
// at a quarter of full size, facing north, no actor being repainted, no
// plane selected, no drag plane.
void SetMainViewDefaults();
// The main window's scroll ranges for the world's extent W x H: horizontal
// -200 to W - right - left + 201, vertical -m to H - bottom - top + m + 1,
// from the window's edges (m the 200-pixel margin at the zoom).
void SetMainScrollRanges();
// Installs the view's scroll-bar hooks onto the main window's bars.
void InstallMainScrollBars();
