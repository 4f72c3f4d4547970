/*
 * Runs one tick of tile animations and then actors for Hell, Karma and Heaven in turn, selecting
 * each plane first; Karma is skipped at speed 0.
 */
#include "sim/actors/plane_ticks.h"

#include "sim/actors/actor_table.h"
#include "sim/actors/tile_animations.h"
#include "sim/world/world_model.h"

void AnimatePlanes(Window* window, MapView* view, int speed) {
    for (int plane = PlaneHell; plane <= PlaneHeaven; ++plane) {
        if (plane == PlaneKarma && speed == 0) continue;
        SelectPlane(view, plane);
        MvAnimateTiles(window, view, plane, speed);
        MvAnimateActors(window, view, plane, speed);
    }
}
