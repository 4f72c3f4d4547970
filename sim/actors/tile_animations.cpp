#include "sim/actors/tile_animations.h"

#include <cstring>

#include "sim/seams/seams.h"
#include "sim/state_record.h"
#include "sim/world/world_model.h"

TileAnimationsState TileAnims;

namespace {

MapCell* PlaneCells(int plane) {
    return plane == PlaneHell ? HellCells : plane == PlaneKarma ? KarmaCells : HeavenCells;
}

// The end of a one-shot run: the record is freed, and with flag 128 the
// cell's alert bit goes with it.
void EndOneShot(TileAnimation& record, MapCell* cell) {
    if (record.flags & TileAnimClearAlert) *cell &= ~CellAlert;
    record.plane = 0;
}

}  // namespace

int MvAddTileAnim(MapView*, int x, int y, int first, int count, int delay, int plane, int side, int flags) {
    int chosen = -1;
    for (int i = 0; i < TileAnimationCount; ++i) {
        TileAnimation& record = TileAnimations[i];
        if (record.plane == 0) {
            chosen = i;
        } else if (record.x == x && record.y == y && record.plane == plane) {
            // Replaced: the cell gets the new animation. Another plane's
            // animation at the same place is a different cell and stays.
            record.plane = 0;
        }
    }
    if (chosen < 0) return TileAnimationNone;
    TileAnimations[chosen] = {static_cast<uint8_t>(plane), static_cast<uint8_t>(x),     static_cast<uint8_t>(y),
                              static_cast<uint8_t>(side),  static_cast<uint8_t>(first), static_cast<uint8_t>(count),
                              static_cast<uint8_t>(delay), static_cast<uint8_t>(delay), static_cast<uint8_t>(flags)};
    return chosen;
}

void MvAnimateTiles(Window* window, MapView* view, int plane, int running) {
    if (plane < PlaneHell || plane > PlaneHeaven) return;
    // The repaints measure the box on the animated plane.
    const int entryPlane = view != nullptr ? view->plane : CurPlane;
    const bool reselect = entryPlane != plane;
    if (reselect) SelectPlane(view, plane);
    MapCell* cells = PlaneCells(plane);

    for (TileAnimation& record : TileAnimations) {
        if (record.plane != plane) continue;
        if (!running && !(record.flags & TileAnimWhilePaused)) continue;
        if (record.countdown > 0) {
            --record.countdown;
            continue;
        }
        if (!OnMap(record.x, record.y)) {
            record.plane = 0;
            continue;
        }
        MapCell* cell = &cells[record.y * MapSize + record.x];
        const int s = SpeciesOf(*cell);
        const int first = record.first;
        const int last = first + record.count - 1;
        // A cell that no longer holds the animated structure (it was built
        // over or demolished) is left alone and the record freed.
        if (s < first || s > last) {
            record.plane = 0;
            continue;
        }
        int next;
        if (s < last) {
            if (record.flags & TileAnimBackwards) {
                if (s <= first) {
                    if (record.flags & TileAnimOneShot) {
                        EndOneShot(record, cell);
                        next = first;
                    } else {
                        record.flags &= static_cast<uint8_t>(~TileAnimBackwards);
                        next = s + 1;
                    }
                } else {
                    next = s - 1;
                }
            } else {
                next = s + 1;
            }
        } else if (record.flags & TileAnimBounce) {
            record.flags |= TileAnimBackwards;
            next = s - 1;
        } else {
            if (record.flags & TileAnimOneShot) EndOneShot(record, cell);
            next = first;
        }
        record.countdown = record.delay;
        *cell = (*cell & ~CellSpeciesMask) | ((static_cast<uint32_t>(next) & 0x7F) << CellSpeciesShift);
        const int genus = GenusOf(*cell);
        SimMapPaint.redrawCell(view, window, record.x, record.y, record.side, 0, genus, s + 1, 0);
    }
    if (reselect) SelectPlane(view, entryPlane);
}

void TileAnimationsReset() {
    ResetRecord(TileAnims);
}
