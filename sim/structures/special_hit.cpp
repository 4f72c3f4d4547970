/*
 * Lights a special building's site after it repels something: the alert bit goes on its index
 * cell, a one-shot animation that clears that bit starts, and its 4 x 4 box is redrawn.
 */
#include "sim/structures/special_hit.h"

#include "sim/actors/tile_animations.h"
#include "sim/seams/seams.h"
#include "sim/world/world_model.h"

namespace {

enum { SpecialTileSet = 4, SpecialSide = 4, HitDelay = 6 };

}  // namespace

void MarkSpecialHit(int i) {
    if (i < 0 || i >= SpecialCount) return;
    const int x = SpecialIndex[i].x, y = SpecialIndex[i].y;
    // A site that is already lit is left alone, so repeated hits do not stack animations.
    if (!OnMap(x, y) || (*CellAt(x, y) & CellAlert) != 0) return;
    CellSetBits(x, y, CellAlert);
    // The lit site goes dark again when the one-shot animation ends.
    MvAddTileAnim(SelectedView(), x, y, i, 1, HitDelay, CurPlane, SpecialSide,
                  TileAnimOneShot | TileAnimWhilePaused | TileAnimClearAlert);
    SimMapPaint.redrawCell(SelectedView(), nullptr, x, y, SpecialSide, 0, SpecialTileSet, i + 1, 1);
}
