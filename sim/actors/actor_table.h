// The actors: the moving sprites of the three planes (explosions, boats,
// trains, flocks, markers ...), their table, and the per-tick driver that
// moves them and enters them into the planes' actor maps so that the
// renderer draws each one in painter's order at the right cells.
//
// Nothing here draws: repaints go through the world's painting seam
// (SimMapPaint in sim/seams/seams.h), so the simulation harness runs the 125 ms tick
// on its virtual clock without a window. What each kind of actor does on its
// step lives with that kind and is reached through ActorKindSteps.
#pragma once

#include <cstdint>

#include "sim/world/view_record.h"

struct Window;

// One actor record, fields in their stored order (the saved game writes the
// table field by field).
struct Actor {
    uint8_t plane;        // 1 Hell, 2 Karma, 3 Heaven; 99 parked (never stepped); 0 freed
    int8_t x, y;          // anchor tile; the sprite covers x .. x+side-1 by y-side+1 .. y
    int8_t dx, dy;        // added to x and y on each step
    int8_t side;          // footprint side 1..5; negative: not linked yet
    uint8_t kind;         // ActorKind, 0 = free; also the tile set of its sprites
    uint8_t shownFrame;   // the sprite drawn is tile shownFrame + 1 of set `kind`
    uint8_t nextFrame;    // chosen by the behaviour, shown from the next step on
    uint8_t delay;        // reload value of the countdown
    uint8_t countdown;    // ticks left until the next behaviour step
    int32_t redrawMask;   // genus mask of the cells drawn over the sprite; -1 all
    uint8_t state;        // kind-specific; read by the renderer as a cross-fade density
    uint8_t reserved[2];  // no meaning; kept with the record
    uint8_t priority;     // the higher owns a cell where sprites overlap
    int32_t always;       // non-zero: stepped also while the simulation is stopped
};

enum {
    ActorCount = 63,          // record 0 is never used
    ActorSlotNone = 255,      // what a spawn returns when every slot is taken
    ActorPlaneParked = 99,
    ActorKindLimit = 32,      // kinds with an entry in ActorKindSteps
};

// The actor kinds (also the tile set of their sprites).
enum : uint8_t {
    ActorExplosion = 1, ActorBoat = 2, ActorMonster = 3, ActorCameo = 6, ActorMarker = 10,
    ActorHellBuilding = 14, ActorHeavenBuilding = 15, ActorTrainCar = 16, ActorBird = 20,
    ActorBat = 21, ActorHandbasket = 24, ActorNose = 25, ActorDice = 26, ActorDisco = 27,
};

// A map box: anchor tile and side.
struct ActorRedrawBox {
    int32_t x, y, side;
};

struct ActorTableState {
    Actor Actors[ActorCount];
    uint8_t ActorSpawnBusy = 0;
    ActorRedrawBox RedrawBox = {-1, -1, 0};
};
extern ActorTableState ActorTable;

inline Actor (&Actors)[ActorCount] = ActorTable.Actors;

// 1 while MvSpawnActor writes a record or MvAnimateActors runs.
inline uint8_t& ActorSpawnBusy = ActorTable.ActorSpawnBusy;

// The map box of the actor being repainted: (-1, -1, 0) when none. The view
// drawing reads it (and works out its corners in view order).
inline ActorRedrawBox& RedrawBox = ActorTable.RedrawBox;

// Free actor slots among 1..62.
int MvCountFreeActors();
// Takes the first free slot of 1..62 and fills it (both frames = frame, both
// countdown and delay = delay). Returns the slot, or 255 when all are taken.
int MvSpawnActor(int x, int y, int kind, int frame, int dx, int dy, int delay, int side, int plane, int state,
                 int32_t redrawMask, int priority, int32_t always);
// Enters (add 1) or removes (add 0) actor `slot`, covering x .. x+side-1 by
// y-side+1 .. y, in the actor map of the view's plane (the current plane when
// the view is null). Returns the slot that ends up owning the cells: the
// actor's own, or another actor's that kept a cell.
int MvLinkActor(MapView* view, int x, int y, int side, int slot, int add);
// One 125 ms tick of the actors of a plane: old boxes repainted, moves,
// links, and the behaviour step of those whose countdown ran out. `running`
// is the game speed (0 paused: only actors with `always` set move).
void MvAnimateActors(Window* window, MapView* view, int plane, int running);

// The behaviour step of one actor kind, called by the tick when the actor's
// countdown has run out. Every entry does nothing until its kind's code
// installs it (ActorKindSteps[ActorBoat] = BoatStep).
typedef void (*ActorStepFn)(Window* window, MapView* view, int slot);
extern ActorStepFn ActorKindSteps[ActorKindLimit];
// Runs the step of the actor's kind; nothing for a kind without one.
void UpdateActor(Window* window, MapView* view, int slot);
// Every kind's step back to nothing.
void ActorKindStepsReset();

// Empties the table and clears the busy flag and the redraw box.
void ActorsReset();
