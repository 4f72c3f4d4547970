/*
 * Owns the actor table and the per-tick driver. A spawn takes the first free slot from 1 up.
 * Linking writes an actor into its plane's actor map, one byte per cell: the owning slot in the
 * upper six bits and a count of covering sprites, capped at 3, in the lower two. It also sets or
 * clears the cell's actor bit. Each tick makes four passes over the table: unlink and repaint the
 * old box, move, relink and repaint, then the behaviour steps through UpdateActor. A tick does not
 * run while ActorSpawnBusy is set.
 */
#include "sim/actors/actor_table.h"

#include <cstring>

#include "sim/seams/seams.h"
#include "sim/state_record.h"
#include "sim/world/world_model.h"

ActorTableState ActorTable;
// Indexed by actor kind; a null entry makes UpdateActor do nothing.
ActorStepFn ActorKindSteps[ActorKindLimit];

namespace {

// The value RedrawBox holds between repaints.
constexpr ActorRedrawBox NoRedrawBox = {-1, -1, 0};

// The cells and actor-map bytes an actor lives in: the view's plane, or the
// current plane without a view.
struct PlaneGrids {
    MapCell* cells;
    uint8_t* actorMap;
};

PlaneGrids GridsOf(const MapView* view) {
    // A view's own grids are used only when both its cells and its actor map are set.
    if (view != nullptr && view->cells != nullptr && view->actorMap != nullptr) {
        return {view->cells, view->actorMap};
    }
    // PlaneActorMap is indexed from plane 1, so Hell is entry 0.
    return {CurCells, PlaneActorMap[CurPlane - 1]};
}

bool OwnerOf(const PlaneGrids& grids, int x, int y, int* ox, int* oy) {
    return CellWordOwner(grids.cells[y * MapSize + x], x, y, ox, oy);
}

}  // namespace

int MvCountFreeActors() {
    int free = 0;
    // Slot 0 is never used; a slot is free when its kind is 0.
    for (int slot = 1; slot < ActorCount; ++slot) {
        if (Actors[slot].kind == 0) ++free;
    }
    return free;
}

int MvSpawnActor(int x, int y, int kind, int frame, int dx, int dy, int delay, int side, int plane, int state,
                 int32_t redrawMask, int priority, int32_t always) {
    ActorSpawnBusy = 1;
    for (int slot = 1; slot < ActorCount; ++slot) {
        Actor& a = Actors[slot];
        if (a.kind != 0) continue;
        a.x = static_cast<int8_t>(x);
        a.y = static_cast<int8_t>(y);
        a.kind = static_cast<uint8_t>(kind);
        a.shownFrame = static_cast<uint8_t>(frame);
        // Both frames start equal, so the first pass 1 shows the spawn frame.
        a.nextFrame = static_cast<uint8_t>(frame);
        a.side = static_cast<int8_t>(side);
        a.delay = static_cast<uint8_t>(delay);
        a.countdown = static_cast<uint8_t>(delay);
        a.dx = static_cast<int8_t>(dx);
        a.dy = static_cast<int8_t>(dy);
        a.plane = static_cast<uint8_t>(plane);
        a.state = static_cast<uint8_t>(state);
        a.redrawMask = redrawMask;
        a.priority = static_cast<uint8_t>(priority);
        a.always = always;
        ActorSpawnBusy = 0;
        return slot;
    }
    ActorSpawnBusy = 0;
    // A full table yields 255, not 0, so callers must compare with ActorSlotNone.
    return ActorSlotNone;
}

int MvLinkActor(MapView* view, int x, int y, int side, int slot, int add) {
    PlaneGrids grids = GridsOf(view);
    int result = slot;
    // Without a view both signs count as +1.
    int8_t xs = view != nullptr ? view->xSign : 1;
    int8_t ys = view != nullptr ? view->ySign : 1;
    // The front of the sprite as the viewer sees it.
    const bool southOrWest = xs < 1;   // south (-1, -1) and west (-1, +1)
    const bool southOrEast = ys < 1;   // south (-1, -1) and east (+1, -1)
    // Example: side 3 at (10, 20) gives front column 12 and front row 20 with signs (1, 1), and
    // column 10 and row 18 with signs (-1, -1).
    const int frontColumn = southOrWest ? x : x + side - 1;
    const int frontRow = southOrEast ? y - side + 1 : y;
    const int priority = slot > 0 && slot < ActorCount ? Actors[slot].priority : 0;

    // Up to 25 distinct owners are remembered; an owner found past that is not recorded and its
    // cells may be walked again.
    int owners[25][2];
    int ownerCount = 0;
    // Each tile of the box is widened to the structure covering it. A cell of no structure counts
    // as its own one-tile owner.
    for (int tx = x; tx <= x + side - 1; ++tx) {
        for (int ty = y - side + 1; ty <= y; ++ty) {
            if (!OnMap(tx, ty)) continue;
            int ox, oy, n;
            if (OwnerOf(grids, tx, ty, &ox, &oy)) {
                n = StructureSize(ox, oy);
            } else {
                ox = tx;
                oy = ty;
                n = 1;
            }
            bool seen = false;
            // A structure met through several tiles is handled once.
            for (int i = 0; i < ownerCount && !seen; ++i) seen = owners[i][0] == ox && owners[i][1] == oy;
            if (seen) continue;
            if (ownerCount < 25) {
                owners[ownerCount][0] = ox;
                owners[ownerCount][1] = oy;
                ++ownerCount;
            }
            for (int fx = ox; fx <= ox + n - 1; ++fx) {
                for (int fy = oy - n + 1; fy <= oy; ++fy) {
                    if (!OnMap(fx, fy)) continue;
                    uint8_t& byte = grids.actorMap[fy * MapSize + fx];
                    MapCell& cell = grids.cells[fy * MapSize + fx];
                    const int other = byte >> 2;
                    int count = byte & 3;
                    // Removal: a cell another actor owns is left alone and that slot becomes the
                    // result; any other cell loses its byte and its actor bit, whatever its count.
                    if (!add) {
                        if (other != 0 && other != slot) {
                            result = other;
                        } else {
                            byte = 0;
                            cell &= ~CellActor;
                        }
                        continue;
                    }
                    // Adding marks only cells that lie on the front column or front row of the
                    // actor's own box, as seen from the view's orientation.
                    const bool onFront = (fx == frontColumn && fy >= y - side + 1 && fy <= y) ||
                                         (fy == frontRow && fx >= x && fx <= x + side - 1);
                    if (!onFront) continue;
                    int owner = other;
                    // On a cell another actor holds, the higher priority takes it; on a tie the
                    // other keeps it and its slot is returned. A cell with count 0 is taken
                    // outright.
                    if (count > 0 && other != 0 && other != slot) {
                        const int otherPriority = other < ActorCount ? Actors[other].priority : 0;
                        if (priority > otherPriority) {
                            owner = slot;
                        } else {
                            result = other;
                        }
                    } else if (count == 0) {
                        owner = slot;
                    }
                    // The count stops at 3, the most two bits hold; the actor bit is set only when
                    // the count first reaches 1. Example: slot 5 with count 1 stores 21.
                    if (count < 3) ++count;
                    byte = static_cast<uint8_t>((owner << 2) | count);
                    if (count == 1) cell |= CellActor;
                }
            }
        }
    }
    return result;
}

void MvAnimateActors(Window* window, MapView* view, int plane, int running) {
    // A tick started while a spawn or another tick holds the flag does nothing.
    if (ActorSpawnBusy) return;
    ActorSpawnBusy = 1;
    // Freed actors have plane 0 and parked ones 99, so neither matches a plane from 1 to 3. While
    // paused only actors with always set move.
    auto moving = [&](const Actor& a) { return a.plane == plane && (running != 0 || a.always != 0); };

    // 1: the shown frame moves on and the old box is repainted without the sprite.
    for (int slot = 0; slot < ActorCount; ++slot) {
        Actor& a = Actors[slot];
        // Passes 1 to 3 touch only actors whose countdown is 0, the ones stepping this tick.
        if (!moving(a) || a.countdown != 0) continue;
        a.shownFrame = a.nextFrame;
        // A new actor has nothing to erase: its side turns positive and pass 3 links it.
        if (a.side < 1) {
            a.side = static_cast<int8_t>(-a.side);
            continue;
        }
        RedrawBox = {a.x, a.y, a.side};
        MvLinkActor(view, a.x, a.y, a.side, slot, 0);
        // The negative slot makes the repaint leave the sprite out.
        SimMapPaint.redrawCell(view, window, a.x, a.y, a.side, -slot, 0, 0, 0);
        RedrawBox = NoRedrawBox;
    }
    // 2: the step; an actor whose box left the map is freed.
    for (int slot = 0; slot < ActorCount; ++slot) {
        Actor& a = Actors[slot];
        if (!moving(a) || a.countdown != 0) continue;
        const int x = a.x + a.dx;
        const int y = a.y + a.dy;
        a.x = static_cast<int8_t>(x);
        a.y = static_cast<int8_t>(y);
        // An actor is freed only when no cell of its box is left on the map; side 2 at x -1 still
        // covers x 0 and stays.
        if (x + a.side - 1 < 0 || x >= MapSize || y < 0 || y - a.side + 1 >= MapSize) {
            a.kind = 0;
            a.plane = 0;
        }
    }
    // 3: entered at the new place and drawn there.
    for (int slot = 0; slot < ActorCount; ++slot) {
        Actor& a = Actors[slot];
        if (!moving(a) || a.countdown != 0) continue;
        // An actor that lost a cell to another owner is not repainted here.
        if (MvLinkActor(view, a.x, a.y, a.side, slot, 1) != slot) continue;
        if (view != nullptr) {
            // The view's redraw fields tell the drawing which genera go over the sprite and where;
            // they go back to -1 afterwards.
            view->redrawGenusMask = a.redrawMask;
            view->redrawActorX = a.x;
            view->redrawActorY = a.y;
        }
        RedrawBox = {a.x, a.y, a.side};
        SimMapPaint.redrawCell(view, window, a.x, a.y, a.side, slot, 0, 0, 0);
        if (view != nullptr) {
            view->redrawGenusMask = -1;
            view->redrawActorX = -1;
            view->redrawActorY = -1;
        }
        RedrawBox = NoRedrawBox;
    }
    // 4: the behaviour of those whose countdown ran out.
    for (int slot = 0; slot < ActorCount; ++slot) {
        Actor& a = Actors[slot];
        if (!moving(a)) continue;
        // A countdown of 0 reloads from delay and runs the step, else it counts down, so delay d
        // gives a step every d + 1 ticks.
        if (a.countdown == 0) {
            a.countdown = a.delay;
            UpdateActor(window, view, slot);
        } else {
            --a.countdown;
        }
    }
    ActorSpawnBusy = 0;
    // Dirty areas are presented once, after all four passes.
    SimMapPaint.presentDirty(window);
}

void UpdateActor(Window* window, MapView* view, int slot) {
    if (slot < 0 || slot >= ActorCount) return;
    const int kind = Actors[slot].kind;
    // Kinds at or above ActorKindLimit and kinds without an installed step are skipped.
    if (kind < ActorKindLimit && ActorKindSteps[kind] != nullptr) ActorKindSteps[kind](window, view, slot);
}

void ActorKindStepsReset() {
    for (ActorStepFn& step : ActorKindSteps) step = nullptr;
}

void ActorsReset() {
    ResetRecord(ActorTable);
}
