// What the lesson tests share: the name of what lies under an injected
// press, the saved state compared across a lesson, the tile at the main
// view's centre, and looks at the map while a lesson world is loaded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"

#include "advisors/tutorial/tutorial.h"

// What the pointer is over at a screen point, as the press logs name it:
// "button N" (control panel), "chooser", "menu N", "tile p,x,y",
// "graphview[ N]" / "mapview[ N]" / "microview[ N]" (the window or its child
// N), else "window <text>" or "nothing".
std::string LessonPressName(int32_t x, int32_t y);
// The saved state but for what a load legitimately recomputes (the
// planet's pressure accumulators, the karma track's networks).
uint64_t LessonComparableState();
// The plane and tile under the centre of the main window's client area.
LessonTile LessonCentreTile();
// Within three tiles of (x, y) on a plane (Karma too) some cell has the genus.
bool LessonGenusNear(int plane, int genus, int x, int y);
// The cell's genus on a plane.
int LessonGenusAt(int plane, int x, int y);
// The zone kinds (species) a realm's cells hold.
int LessonZoneKinds(int plane);

// Pixels of the screen that show the main window's own surface but differ
// from it: where the main window is the topmost window (no other visible
// window and not the pointer lies over the pixel) the screen must be what
// the main window holds. -1 without a screen.
int LessonStalePixels();

// Runs the real game with the lesson test's steps in a fresh save folder
// (its path in *root while the game runs, removed afterwards), seed 40 and
// the shell's seams reset, and takes the test's hooks off the lessons after.
TrappedRun PlayLessonSteps(std::vector<std::function<bool()>> steps, std::string* root);
