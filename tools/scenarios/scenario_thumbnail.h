// The preview a scenario file carries (the Load dialog shows it): Heaven as
// the main view sees it facing north, one diamond of 100 x 100 tiles
// squeezed into 104 x 78 pixels of the game palette, each pixel the colour
// of the tile under its centre: meadow, water, roads, zone lots in their
// kind's zoning colour, other structures; the background around the
// diamond is the view's void.
#pragma once

#include <cstdint>
#include <vector>

enum { ScenarioThumbWidth = 104, ScenarioThumbHeight = 78 };

// The game palette's index for a Heaven cell word and its tile record's
// zone byte.
uint8_t ThumbnailColour(uint32_t cell, uint8_t zoneByte);
// The tile under the centre of thumbnail pixel (u, v); false outside the
// diamond.
bool ThumbnailTile(int u, int v, int* x, int* y);
// The preview of the world in memory, rows top first.
std::vector<uint8_t> RenderScenarioThumbnail();

// Colours of the preview (game palette indices).
enum : uint8_t {
    ThumbVoid = 19,           // the view's background
    ThumbMeadow = 153,        // Heaven meadow, middle of its ramp
    ThumbBlueLand = 124,      // land the Blues turned
    ThumbWater = 121,
    ThumbRoad = 164,          // Heaven's gold stone, lit
    ThumbRock = 40,
    ThumbPortal = 72,
    ThumbGenericZone = 35,
    ThumbStructure = 98,
};
