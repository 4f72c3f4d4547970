// Shared by the simulation's tests that select planes through a view: a
// view record as the main view starts (no window needed), and land laid
// over the current plane.
#pragma once

#include "sim/world/world_model.h"

// A view of the given zoom and orientation over the whole canvas.
inline MapView TestView(int zoomShift, int magnify, int xSign, int ySign) {
    MapView v = {};
    v.width = 100;
    v.height = 100;
    v.tileWidth = 32;
    v.tileHeight = 16;
    v.zoomShift = uint32_t(zoomShift);
    v.magnify = uint32_t(magnify);
    v.xSign = int8_t(xSign);
    v.ySign = int8_t(ySign);
    v.redrawActorX = -1;
    v.redrawActorY = -1;
    v.redrawGenusMask = -1;
    v.highlightKeyColour = 19;
    v.toolColour = 12;
    v.dragPlane = 255;
    v.overdrawAbove = 72;
    v.overdrawBelow = 460;
    return v;
}

// Land everywhere on the plane (selected by the caller).
inline void LayLand() {
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) PlaceFootprint(x, y, GenusLand, 0, 1, true);
    }
}
