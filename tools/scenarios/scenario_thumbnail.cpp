#include "tools/scenarios/scenario_thumbnail.h"

#include <cstddef>

#include "sim/world/world_model.h"

namespace {

// The zoning tools' colours of the seven kinds, in kind order.
const uint8_t KindColours[7] = {10, 11, 13, 29, 15, 12, 14};
const int GenericKind = 7;
const int BlueLandSpecies = 12;

// Division rounding down, for the negative sides of the diamond.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

uint8_t ThumbnailColour(uint32_t cell, uint8_t zoneByte) {
    switch (GenusOf(cell)) {
    case GenusLand: return SpeciesOf(cell) == BlueLandSpecies ? uint8_t(ThumbBlueLand) : uint8_t(ThumbMeadow);
    case GenusWater: return ThumbWater;
    case GenusRoad: return ThumbRoad;
    case GenusRock: return ThumbRock;
    case GenusPortal: return ThumbPortal;
    case GenusHeavenZone:
    case GenusHellZone: {
        const int kind = zoneByte & 0x0F;
        return kind < GenericKind ? KindColours[kind] : uint8_t(ThumbGenericZone);
    }
    default: return ThumbStructure;
    }
}

bool ThumbnailTile(int u, int v, int* x, int* y) {
    // Facing north tile (x, y) lies at column (x - y) and row (x + y) of the
    // diamond: 104 pixels across for 200 half tiles, 52 rows down for 200
    // half tiles, the diamond 13 rows below the top. In units of 1/208 of a
    // tile: (x - y) from the pixel's centre column, (x + y) from its row.
    const int diff = (2 * u + 1 - ScenarioThumbWidth) * 100;
    const int sum = (2 * v + 1 - 26) * 200;
    *x = FloorDiv(sum + diff, 2 * ScenarioThumbWidth);
    *y = FloorDiv(sum - diff, 2 * ScenarioThumbWidth);
    return OnMap(*x, *y);
}

std::vector<uint8_t> RenderScenarioThumbnail() {
    std::vector<uint8_t> pixels(size_t(ScenarioThumbWidth) * ScenarioThumbHeight, ThumbVoid);
    for (int v = 0; v < ScenarioThumbHeight; ++v) {
        for (int u = 0; u < ScenarioThumbWidth; ++u) {
            int x, y;
            if (!ThumbnailTile(u, v, &x, &y)) continue;
            const int i = y * MapSize + x;
            pixels[size_t(v) * ScenarioThumbWidth + u] =
                ThumbnailColour(HeavenCells[i], HeavenTiles[i].bytes[TileZoneByte]);
        }
    }
    return pixels;
}
