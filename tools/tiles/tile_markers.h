// Pictures other pictures are drawn with: the alert, damage and attack
// overlays of structures, the tapped-rock mark, the lost-soul and
// tracked-soul markers, and the building view's footprint markers.
#pragma once

#include "tools/tiles/tile_writer.h"

void DrawLostSoulMarker(int param, int index, TilePicture* picture);   // param: group 0..8 (index added)
void DrawTrackedSoulMarker(int param, int index, TilePicture* picture);
void DrawDamageOverlay(int param, int index, TilePicture* picture);    // side = param + index + 1
void DrawAlertOverlay(int param, int index, TilePicture* picture);     // side = param + index + 1
void DrawTapOverlay(int param, int index, TilePicture* picture);
// param: the attacked structure's realm x 16 + side (Hell is attacked by idle
// Angels, Heaven by idle Demons); index 0 underlay, 1 overlay.
void DrawAttack(int param, int index, TilePicture* picture);
void DrawBuildingViewMarker(int param, int index, TilePicture* picture);   // param: realm x 16 + side
// A transparent 1 x 1 picture: the one picture of a set nothing draws from,
// since the game refuses a set without pictures.
void DrawBlank(int param, int index, TilePicture* picture);
