// The one table of every map picture: which tile set (slot) and tile number
// it fills, its footprint side, how many consecutive tiles (frames, levels,
// pieces) a row covers, the generator that draws it, its name and
// description, and the feature of the game that asks for it. The 29 tile-set
// resources are built from it; slot g is resource g + 1 (slot 11 has none).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/le_bytes.h"
#include "tools/tiles/tile_writer.h"

// Draws tile `index` (0 .. count - 1) of a row into a blank picture.
typedef void (*TileDrawer)(int param, int index, TilePicture* picture);
// Names tile `index` of a row when its tiles have names of their own.
typedef void (*TileNamer)(int param, int index, std::string* name, std::string* description);

// Colours a row may use beyond the plain map colours (docs/palette.md).
enum TileColourUse : uint8_t {
    kPlainColours = 0,
    kCyclingColours = 1,   // 176..207 and 227..230: water, lava, fire, glow, karma and soul shimmer
    kLimboCodes = 2,       // colour-map values 1..10 (gauge bar) and 246..255 (fill)
};

struct TileRow {
    uint8_t set;              // the slot: a cell's Genus or an actor's kind
    uint8_t first;            // first tile number (1-based: a cell's species + 1, an actor's frame + 1)
    uint8_t count;            // consecutive tiles the row covers
    uint8_t side;             // footprint side of every tile of the row
    TileDrawer draw;
    int param;                // passed to the drawer and the namer
    const char* name;         // every tile's name, unless the row has a namer
    const char* description;
    TileNamer namer;
    const char* feature;      // what in the game asks for these tiles
    uint8_t colours;          // TileColourUse bits
};

extern const TileRow kTileRows[];
extern const int kTileRowCount;

struct TileSetInfo {
    uint8_t slot;
    const char* contents;
};

constexpr int kTileSetCount = 29;
extern const TileSetInfo kTileSets[kTileSetCount];

inline uint32_t TileSetResource(int slot) {
    return uint32_t(slot) + 1;
}

// The name and description of tile `index` of a row.
void TileRowTexts(const TileRow& row, int index, std::string* name, std::string* description);

// Every entry of a set in tile order, drawn and named from the table. 0, or
// -1 with a reason: a slot without a set, rows that overlap or leave a gap, a
// drawer whose picture has another side than its row.
int BuildTileSetEntries(int slot, std::vector<TileEntryInput>* entries, std::string* error);

// The resource generator for the registry: argument = the slot.
int GenerateTileSet(uint32_t slot, Bytes* out);
