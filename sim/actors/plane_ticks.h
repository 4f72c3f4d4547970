// The 125 ms tick of the three planes' animations: what the frame update
// runs on every tick, and what the headless harness runs without a window.
#pragma once

struct Window;
struct MapView;

// One tick at the game speed: the tile animations and actors of Hell, the
// Karma plane (only while the game runs) and Heaven, each plane selected in
// the view for its turn (the caller selects its own plane again).
void AnimatePlanes(Window* window, MapView* view, int speed);
