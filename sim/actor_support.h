// What the actor behaviours share: working on the actor's own plane, the
// view whose orientation they follow, and the calls that send actors away
// and stomp structures.
#pragma once

#include "sim/world_model.h"

struct Window;

// Selects the plane an actor lives on for the length of a step and the
// caller's plane again afterwards.
struct ActorPlaneScope {
    MapView* view;
    int caller;
    ActorPlaneScope(MapView* v, int plane) : view(v), caller(CurPlane) {
        if (plane != CurPlane) SelectPlane(view, plane);
    }
    ~ActorPlaneScope() {
        if (caller != CurPlane) SelectPlane(view, caller);
    }
    ActorPlaneScope(const ActorPlaneScope&) = delete;
    ActorPlaneScope& operator=(const ActorPlaneScope&) = delete;
};

// The view whose orientation signs the actors follow: the given one, else
// the one the world was last selected through, else the main view.
const MapView* SignsView(const MapView* view);
// A sign below 1 counts as negative.
inline bool XSignPositive(const MapView* view) { return SignsView(view)->xSign >= 1; }
inline bool YSignPositive(const MapView* view) { return SignsView(view)->ySign >= 1; }

// Demolishes the structure covering (x, y) of the current plane as the
// stomping actors do (explosions and a sound, nothing asked); nothing off
// the map.
void StompAt(Window* window, MapView* view, int x, int y);
