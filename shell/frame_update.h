// The game's per-frame step and the start of the main view: the repaint of
// a dirty view and the 125 ms tick of the plane animations. The rest of the
// frame (cursor, edge scroll, music, the control panel's bars) joins it with
// the shell.
#pragma once

#include <cstdint>

#include "view/map_view.h"

struct Window;

// 0 paused, 1 fastest, 2, 3 slowest.
extern uint8_t GameSpeed;
// A re-tiling after a quarter turn still to be applied by the next dirty
// repaint: its direction (0 or 1), or -1 for none.
extern int32_t PendingRetile;

// The main view's start-up, after the main window exists: loads the tile
// sets and remap tables (-1 when one fails, the sets freed again), installs
// the view's painting, puts the main view in its start state, centres it on
// Heaven tile (99, 99) and paints the main window's client area. 0 on success.
int StartMainView();
// One frame: the full repaint of a dirty view, then the 125 ms tick of the
// tile and actor animations (not while ModalBusy is set; the Karma plane only
// while the game runs).
void FrameUpdate();
// Advances the 125 ms tick: 1 when a tick passed.
int TickClock();
// The frame update's state back to its start.
void FrameUpdateReset();
