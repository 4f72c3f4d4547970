// What the files of the SDL host share: the lazily started video system and
// the geometry of the current window, through which pointer positions are
// mapped between game-screen pixels and window pixels.
#pragma once

#include <SDL.h>

#include "host/host.h"

// Starts SDL video on first need; false when it cannot start.
bool SdlVideoReady();
// True once video runs (never starts it).
bool SdlVideoStarted();

// The current window, or null.
SDL_Window* SdlCurrentWindow();
// The whole factor by which the game screen is shown (1 without a window).
int SdlScale();
// Window pixels to game-screen pixels and back; positions outside the
// screen map outside it (nothing is clamped).
void SdlWindowToGame(int wx, int wy, int* gx, int* gy);
void SdlGameToWindow(int gx, int gy, int* wx, int* wy);
// The game-screen size of the current window.
void SdlScreenSize(int* width, int* height);

// Brings the window up to date when anything changed since it was drawn.
void SdlRenderIfDirty();
// The whole screen must be drawn again (exposed, shown, recreated).
void SdlMarkAllDirty();

// Applies the cursor's shape and visibility once video has started; the
// shape is rebuilt when the window's scale changed (after a new window).
void SdlApplyPointerState();
