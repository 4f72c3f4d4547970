// Auto-tiling: the piece of a road or track cell from its four neighbours,
// the shore piece of a water cell, re-tiling all water of a plane, and after
// each quarter turn of the view re-laying every direction-dependent piece and
// the slice numbering of multi-tile structures. Everything works on the
// currently selected plane and reads neighbours through TileOrientation.
// Repaints go through the world's painting seam (SimMapPaint).
#pragma once

#include <cstdint>

#include "sim/world/view_record.h"

// bit when the cell (x, y) has genus `kind`, or, for kind 16 (track), is a
// part of a structure, a karma station or a portal; else 0.
int RoadLinkBit(int x, int y, int bit, int kind);
// The road or track piece 0..10 for a neighbour mask (1 x - 1, 2 x + 1,
// 4 y - 1, 8 y + 1) laid for the orientation signs (xSign, ySign).
int RoadPieceForMask(int mask, int xSign, int ySign);
// Re-picks the piece of a road (asRoad 1, genus 12) or track (asRoad 0,
// genus 16) cell; withNeighbours 1 then re-picks the four cells around it.
// keepPiece keeps the piece and only re-classes a road's traffic.
void AutoTileRoadOrTrack(int x, int y, int withNeighbours, int asRoad, int keepPiece);
// 1 when the cell counts as water for shores (water, or a port's water tile).
int IsShoreWater(int x, int y);
// Re-picks the shore piece of a water cell.
void AutoTileShore(int x, int y);
// AutoTileShore over every water cell of the current plane, clearing byte 1
// of each one's tile record.
void RetileAllWater();
// After the view's signs were set to the next orientation (direction 0 turns
// north -> west -> south -> east, 1 the other way): re-lays shores, roads,
// track and structure slices of the three planes and sets TileOrientation to
// the view's signs. The caller's plane is selected again at the end.
void RetileForRotation(MapView* view, int direction);
