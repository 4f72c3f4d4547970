// Terrain pictures: undeveloped land (with and without its grid, frozen,
// blue, the snowperson), Hell's lava and Heaven's water with their shores,
// the doom's surf blocks, and rocks.
#pragma once

#include "tools/tiles/tile_writer.h"

// param: 0 grid land, 1 empty (no grid; the Karma plane's land), 2 frozen
// land (Hell), 3 blue land (Heaven).
void DrawLand(int param, int index, TilePicture* picture);
// The 2 x 2 ice block Hell's freeze leaves: a snowperson.
void DrawSnowperson(int param, int index, TilePicture* picture);
// param: realm (0 Hell lava, 1 Heaven water). index 0..3: plain pieces;
// with shore set (param + 2) index 0..13 is shore mask index + 1.
void DrawWater(int param, int index, TilePicture* picture);
// Surf blocks of the doom's wave, species 52 + index.
void DrawSurf(int param, int index, TilePicture* picture);
// Unliftable rocks; index picks one of several shapes.
void DrawRock(int param, int index, TilePicture* picture);
