// Actor sprites: explosions, boats, the monster, cameos, birds, bats, train
// cars and the Bad Things' carriers, dice and disco. A sprite of side s is
// cut into 2 s - 1 slices like a structure and drawn at the tiles in front
// of its footprint.
#pragma once

#include "tools/tiles/tile_writer.h"

void DrawExplosion(int param, int index, TilePicture* picture);   // param realm; index frame 0..3
void DrawBoat(int param, int index, TilePicture* picture);        // param realm; index heading 0..7
void DrawMonster(int param, int index, TilePicture* picture);     // index: frame - 2 (0..6)
void DrawCameo(int param, int index, TilePicture* picture);       // index: frame 0..20
void DrawFlyer(int param, int index, TilePicture* picture);       // param 0 bird, 1 bat; index frame 0..9
// param: train kind (0, 1, 2 loco, 3 kind 2's middle car); index: direction code - 1.
void DrawTrainCar(int param, int index, TilePicture* picture);
void DrawHandbasket(int param, int index, TilePicture* picture);  // index frame 0..6
void DrawNose(int param, int index, TilePicture* picture);        // index frame 0..10
void DrawDie(int param, int index, TilePicture* picture);         // index frame 0..11
void DrawDiceThrower(int param, int index, TilePicture* picture); // index frame 12..14 - 12
void DrawDiscoDancer(int param, int index, TilePicture* picture); // index frame 0..3
void DrawDiscoBall(int param, int index, TilePicture* picture);   // index frame 4..7 - 4
