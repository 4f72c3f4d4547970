// Zone pictures of both realms: empty lots and buildings of the seven kinds
// at every level, the generic buildings, and the flat markers drawn while a
// realm's buildings are hidden; and the names and texts of every zone tile.
#pragma once

#include <string>

#include "tools/tiles/tile_writer.h"

// param: realm x 8 + kind (kind 7 generic). index: the level (0 the empty
// lot) for the kinds, the generic level (species - 91) for kind 7.
void DrawZone(int param, int index, TilePicture* picture);
void NameZone(int param, int index, std::string* name, std::string* description);

// param: footprint side; index: kind 0..7.
void DrawFlatZoneMarker(int param, int index, TilePicture* picture);
void NameFlatZoneMarker(int param, int index, std::string* name, std::string* description);
