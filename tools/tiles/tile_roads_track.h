// Roads (eleven pieces in three traffic classes per realm), karma track
// pieces and the track anchors on the realms. Pieces follow the auto-tiler's
// numbering: the links of piece p, by the neighbour at x - 1, x + 1, y - 1
// and y + 1 (facing north: up-left, down-right, up-right, down-left).
#pragma once

#include "tools/tiles/tile_writer.h"

// The link mask (1 x - 1, 2 x + 1, 4 y - 1, 8 y + 1) a piece 0..10 is drawn with.
int RoadPieceLinks(int piece);

// param: realm (0 Hell, 1 Heaven); index: piece + 11 x traffic class.
void DrawRoad(int param, int index, TilePicture* picture);
// index: piece 0..10 on the Karma plane.
void DrawTrack(int param, int index, TilePicture* picture);
// param: realm (0 Hell, 1 Heaven).
void DrawTrackAnchor(int param, int index, TilePicture* picture);
