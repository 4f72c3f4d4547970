// What the actor behaviours share: the view whose orientation they follow,
// and the calls that send actors away and stomp structures. A step works on
// the actor's own plane through a PlaneScope (sim/world/world_model.h).
#pragma once

#include "sim/world/world_model.h"

struct Window;

// The orientation signs the actors follow: the given view's, else those of
// the view the world was last selected through, else the main view's.
OrientationSigns SignsOf(const MapView* view);
// A sign below 1 counts as negative.
inline bool XSignPositive(const MapView* view) { return SignsOf(view).xSign >= 1; }
inline bool YSignPositive(const MapView* view) { return SignsOf(view).ySign >= 1; }

// Demolishes the structure covering (x, y) of the current plane as the
// stomping actors do (explosions and a sound, nothing asked); nothing off
// the map.
void StompAt(Window* window, MapView* view, int x, int y);
