// Tile animations: cells cycling their species through a range of frames
// (the Karma centre, gates, special buildings ...), stepped on the 125 ms
// tick. Like the actors, nothing here draws: repaints go through the world's
// painting seam (SimMapPaint in sim/seams/seams.h).
#pragma once

#include <cstdint>

#include "sim/world/view_record.h"

struct Window;

// One record, 9 bytes in this order as the saved game stores them.
struct TileAnimation {
    uint8_t plane;       // 0 = free
    uint8_t x, y;
    uint8_t side;        // side of the box repainted
    uint8_t first;       // first species of the cycle
    uint8_t count;       // frames
    uint8_t delay;       // ticks between frames, less one
    uint8_t countdown;
    uint8_t flags;
};

enum { TileAnimationCount = 25, TileAnimationNone = 255 };

enum : uint8_t {
    TileAnimOneShot = 1,       // freed at the end of its run
    TileAnimBounce = 4,        // runs back down after reaching the last frame
    TileAnimBackwards = 8,     // set while a bounce runs back down
    TileAnimWhilePaused = 64,  // steps while the game is paused too
    TileAnimClearAlert = 128,  // clears the cell's alert bit when a one-shot ends
};

struct TileAnimationsState {
    TileAnimation TileAnimations[TileAnimationCount];
};
extern TileAnimationsState TileAnims;

inline TileAnimation (&TileAnimations)[TileAnimationCount] = TileAnims.TileAnimations;

// Adds an animation of the cell (x, y) of `plane`. A record already at the
// same cell of the same plane is freed first; the last free record found
// takes the new one. Returns the record index, or 255 when no record was
// free before the call.
int MvAddTileAnim(MapView* view, int x, int y, int first, int count, int delay, int plane, int side, int flags);
// One tick of the tile animations of a plane (`running` = game speed; while
// it is 0 only records with TileAnimWhilePaused step).
void MvAnimateTiles(Window* window, MapView* view, int plane, int running);

// Every record free.
void TileAnimationsReset();
