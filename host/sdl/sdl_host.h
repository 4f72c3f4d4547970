// What the files of the SDL host share: the lazily started video system and
// the geometry of the current window, through which pointer positions are
// mapped between game-screen pixels and window pixels.
#pragma once

#include <SDL.h>

#include <string>

#include "host/host.h"

// Starts SDL video on first need; false when it cannot start.
bool SdlVideoReady();
// True once video runs (never starts it).
bool SdlVideoStarted();

// True where OpenGL is a rasterizer on the CPU, or missing: the screen is
// then shown through the window's surface (asked once, on first need).
bool SdlGlIsSoftware();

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

// The largest whole factor by which a screen of width x height fits a room
// of roomWidth x roomHeight; 1 when even the screen itself does not fit.
int SdlFitScale(int width, int height, int roomWidth, int roomHeight);
// The desktop a window opens on: its whole size and the part of it that
// windows may use (without the system's panels).
struct SdlDesktop {
    int width, height, usableWidth, usableHeight;
};
// The factor a new window shows a game screen of width x height at: the
// largest whole multiple that fits the desktop (crisp pixels). A popup
// window fits the whole desktop; a framed one fits the usable area with room
// for its caption.
int SdlWindowScale(int width, int height, int style, SdlDesktop desktop);
// What a cursor can be shown at: at most SdlCursorMaxSide pixels a side, and
// no more than the display's smaller side.
enum { SdlCursorMaxSide = 256 };
// The factor a cursor of width x height is shown at in a window shown at
// `scale`: the window's, but never so large that the cursor's larger side
// passes what the display can show (above); at least 1.
int SdlCursorScale(int width, int height, int scale, int displayWidth, int displayHeight);
// The size the cursor is shown at, once it has been made current with video
// running; 0 x 0 before.
void SdlCursorShownSize(intptr_t cursor, int* width, int* height);

// The system box's text with its lines broken to fit a desktop
// desktopWidth pixels wide (the box is as wide as its longest line, centred:
// a wider one would be cut on both sides). The X box draws in a 12-point
// core font, 7 pixels a character with 30 pixels of margin in the fixed font
// Xvfb has; a line is given SdlBoxCharWidth pixels a character and
// SdlBoxMargin of margin, room for the wider fonts of other desktops.
enum { SdlBoxCharWidth = 12, SdlBoxMargin = 40, SdlBoxMinColumns = 20 };
int SdlBoxColumns(int desktopWidth);
std::string SdlBoxText(const char* text, int desktopWidth);

// While a system box is shown: a helper gives the box's window (a new window
// with this title) the keyboard focus once it is up, so that Return and
// Escape answer it, and ends the box on a termination request or when the
// display goes. Start returns the helper; Ended tells whether it has ended
// the box already (the box is then not shown); Stop, after the box, ends the
// helper and returns whether it ended the box.
void* SdlBoxWatchStart(const char* title);
bool SdlBoxWatchEnded(void* watch);
bool SdlBoxWatchStop(void* watch);
// While a box is up, the status the program ends with should the display
// library find the display gone (-1: no box).
void SdlSetBoxEndStatus(int status);
// From the video system's start: a display that goes ends the program at
// once (the box's status, else 1), never through exit handlers that would
// use the broken connection again.
void SdlCatchDisplayLoss();
// SDL_Quit, for the exit handlers: not once the display has gone.
void SdlQuitUnlessDisplayLost();
