// Moves that lessons 2 to 9 make again and again, each a fixed run of the
// lesson steps (so each does nothing once the autopilot is off).
#pragma once

#include "advisors/tutorial/lesson_steps.h"

// Through the menu bar's &Global (200) and its Tempo submenu (8) to the
// tempo item (11 Demonically Fast .. 14 Divine Intervention), as a player
// does it: press on &Global, hold over Tempo, click the item.
void LsChooseTempo(int item);
// Clicks entry k (0 the first) of the structure chooser the last button
// opened.
void LsChooseEntry(int entry);
// Clicks a structure tool's button, its chooser's entry k and tile
// (p, x, y): one structure built as a player builds it.
void LsBuildAt(int button, int entry, int plane, int x, int y);
// Clicks tile (p, x, y) with the current tool and lets a second pass.
void LsPlaceAt(int plane, int x, int y);
// Circles the pointer around tile (p, x, y), two tiles out, and stops on it.
void LsCircleTile(int plane, int x, int y);
// Holds the right button for two seconds on point (x, y) of a window's
// client area: the help balloon of what lies there.
void LsBalloonAt(LessonWindow window, int x, int y);
