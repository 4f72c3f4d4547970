// The game's per-frame step: the main window's cursor, the About box's
// credits, the edge auto-scroll, the repaint of a dirty view, and the 125 ms
// tick that runs the plane animations, the Planetview's rotation, the music
// scheduler and the control panel's sin-weight highlight. The main loop
// calls it once per pass, and so does every modal wait that must keep the
// game alive.
#pragma once

#include <cstdint>

#include "view/map_view.h"

struct Window;

// 0 paused, 1 fastest, 2, 3 slowest.
extern uint8_t GameSpeed;
// A re-tiling after a quarter turn still to be applied by the next dirty
// repaint: its direction (0 or 1), or -1 for none.
extern int32_t PendingRetile;
// Counts the ticks down; the music scheduler runs when it is negative and a
// multiple of 8 (120 at start: the first poll about 16 s in).
extern int32_t MusicCountdown;

// The state of the 125 ms tick and the edge scroll, for tests.
struct FrameClock {
    uint32_t lastTick;       // time of the last tick
    uint32_t tickPending;    // ticks not yet consumed by the frame update
    uint32_t weightsStep;    // ticks since the sin-weight highlight last moved
    uint32_t edgeStart;      // when the current edge scroll began
    int32_t edgeStepX, edgeStepY;   // its step per frame, 0 when not scrolling
};
extern FrameClock FrameClockState;

// The main view's start-up for programs that show the world without the game
// main: loads the tile sets and remap tables (-1 when one fails, the sets
// freed again), installs the view's painting, puts the main view in its start
// state, centres it on Heaven tile (99, 99) and paints the main window's
// client area. 0 on success.
int StartMainView();
// One frame.
void FrameUpdate();
// 1 while the main view scrolls at a screen edge: each frame then moves it,
// so a loop that runs frames does not sleep.
int ViewEdgeScrolling();
// Advances the 125 ms tick: when more than 125 ms passed since the last one,
// a tick is pending, the music countdown drops and the sin-weight step
// grows; 1 when a tick passed. The next tick comes 125 ms after the frame
// that saw this one, not after its deadline.
int TickClock();
// The frame update's state back to its start.
void FrameUpdateReset();
