// The shell's routines behind the information windows' services
// (windows/shared/window_services.h) that live nowhere else: the Planetview and the
// planet disaster report's animation. The game wires them in at start-up
// (shell/seams/game_wiring.cpp).
#pragma once

#include <cstdint>

#include "shell/flic/flic_player.h"

struct Window;

// The planet disaster report's own animation; open while it plays.
extern FlicHandle PlanetDisasterFlic;

// The Planetview window, or null before it is made.
Window* Planetview();
// Opens animation `id` in file mode at (x, y) of the window; when it opens,
// one platform frame, then every frame, then it is closed. 1 when it
// opened, else 0.
int PlayDisasterAnimation(Window* window, uint32_t id, int32_t x, int32_t y);
// 1 while the animation plays.
int DisasterAnimationPlaying();
// Closes it.
void StopDisasterAnimation();
// The game's pointer of a cursor id made current: 131 the Planetview's
// influence pointer, any other the arrow.
void SetWindowCursor(uint32_t id);
