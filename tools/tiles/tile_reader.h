// Reads a "TILE" resource back with every count, offset and run checked
// (tools/tiles/tile_writer.h gives the layout): the builder's tests and the preview
// program use it to see what the renderer will see.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/le_bytes.h"

struct ParsedTileSlice {
    int width = 0;
    std::vector<uint8_t> colours;   // width x height palette indices (colour-map values), 0 where skipped
};

struct ParsedTileEntry {
    int height = 0, anchor = 0, format = 0, side = 0;
    std::string name, description, third, fourth;
    std::vector<uint8_t> colourMap;         // the data area up to the first slice
    std::vector<ParsedTileSlice> slices;    // slice 1 first
    std::vector<int> pixelValues;           // how often each pixel value (colour-map index) occurs in runs
    // Per slice, per row: the colour-map value of the row's first pixel that
    // is not skipped, or -1 for a row without one (the overlay test).
    std::vector<std::vector<int>> firstRowColours;
};

struct ParsedTileSet {
    std::vector<ParsedTileEntry> entries;
};

// 0, or -1 with a reason: a foreign signature, a size that does not match,
// an offset, text, slice or row outside the block, a run past its row, a row
// whose runs do not cover the slice's width, a pixel value beyond the map.
int ParseTileSet(const uint8_t* data, size_t size, ParsedTileSet* set, std::string* error);

// The whole picture of an entry, slices put side by side (32 x side wide).
std::vector<uint8_t> AssembleTilePicture(const ParsedTileEntry& entry);
