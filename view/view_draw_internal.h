// Shared inside the map view's drawing code only.
#pragma once

#include <algorithm>
#include <cstdint>

#include "sim/world/world_model.h"
#include "view/map_view.h"

struct Window;

// The repainted actor box (RedrawBox) in view order while MvDrawView runs:
// its back corner (smallest x', y') and far corner. The blitter's actor-box
// filter reads the back corner.
struct ViewOrderPoint {
    int32_t x, y;
};
extern ViewOrderPoint ViewRedrawBack;
extern ViewOrderPoint ViewRedrawFar;

// The cells of the current plane that can reach the draw area: rows y' from
// firstRow to lastRow, and in each row x' from ColumnFirst to ColumnLast.
struct CellRange {
    int32_t firstRow, lastRow;
    int32_t top, bottom, left, right;   // the area in plane coordinates
    int32_t hw, hh;
    int32_t rowSlack, columnBefore, columnAfter;
    // top / hh, left / hw, bottom / hh and right / hw, divided once.
    int32_t topSteps, leftSteps, bottomSteps, rightSteps;
    int ColumnFirst(int row) const { return std::max(0, std::max(topSteps - row, row + leftSteps) - columnBefore); }
    int ColumnLast(int row) const {
        return std::min(MapSize - 1, std::min(bottomSteps - row, row + rightSteps) + columnAfter);
    }
};
// With margins (MvDrawView, the link marks) or without (the highlight pass).
// originX is the origin already lowered by hw' (MvDrawView's convention).
CellRange ViewCellRange(const MapView* view, int32_t originX, int32_t ax, int32_t ay, int32_t aw, int32_t ah,
                        bool margins);

// The client rectangle of a window, in its own coordinates.
struct ClientArea {
    int32_t x1, y1, x2, y2;   // inclusive
};
ClientArea WindowClient(const Window* window);
