// Pictures of the structures the player builds (gates, topias, training
// centres, ports, banks, siphons, limbos, karma stations, special buildings,
// the Omnibolge and Love Dome) and the world's own (karma portals, the Karma
// centre, the pattern structures).
#pragma once

#include "tools/tiles/tile_writer.h"

// param: realm; index: 0 closed, 1 open; the tier comes from the row (param / 2).
void DrawGate(int param, int index, TilePicture* picture);
void DrawTopia(int param, int index, TilePicture* picture);       // param: realm + 2 x tier
void DrawTraining(int param, int index, TilePicture* picture);    // param: realm + 2 x tier
void DrawPort(int param, int index, TilePicture* picture);        // param: realm + 2 x tier
void DrawBank(int param, int index, TilePicture* picture);        // param: realm + 2 x tier
void DrawSiphon(int param, int index, TilePicture* picture);      // param: realm
void DrawLimbo(int param, int index, TilePicture* picture);       // param: row 0..2
// param: 0 on the Karma plane (index = type), 1 Heaven, 2 Hell (index = type), 3 the spare.
void DrawStation(int param, int index, TilePicture* picture);
// param: 0 Karma plane frames (index 0..2), 1 Heaven, 2 Hell.
void DrawPortal(int param, int index, TilePicture* picture);
void DrawKarmaCentre(int param, int index, TilePicture* picture);  // index: frame 0..7
void DrawSpecial(int param, int index, TilePicture* picture);      // param + index: special 0..9
void DrawDome(int param, int index, TilePicture* picture);         // param + index: species 0..5
void DrawPattern(int param, int index, TilePicture* picture);      // param: 0 Hell's 7 x 7, 1 Heaven's 2 x 2
