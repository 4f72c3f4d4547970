// The tile-set resource ("TILE") as the map renderer loads it: a block of
// tile entries, each an image cut into vertical slices of run-length rows,
// with its colour map and its four texts.
//
// Resource:  "TILE", 32-bit block size n, the block.
// Block:     16-bit entry count c, 6 unread bytes, c 32-bit entry offsets
//            counted from the end of that table (block offset 8 + 4c), the
//            entries (each starting on a multiple of 4 bytes).
// Entry:     4 unread bytes; four 32-bit text offsets (name, description,
//            third, fourth) counted from the end of the 28-byte header;
//            16-bit height, 16-bit anchor, format 1, slice count k,
//            footprint side n, 1 unread byte; k 32-bit slice offsets counted
//            from the data area; the data area: the colour map (entry 0 is 0,
//            then the colours the image uses, ascending), the slice images;
//            then the four zero-terminated texts.
// Slice:     `height` rows; each a length byte L and L bytes of run codes:
//            c & 63 pixels of kind c & 192: 0 skipped, 64 literal (that many
//            pixel bytes follow), 128 filled (one pixel byte follows). Pixel
//            bytes index the colour map. Every row covers the slice's width.
// A picture of footprint side n is 32 n pixels wide and cut into 2n - 1
// slices: the middle one (slice n) 32 pixels wide, the others 16.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/le_bytes.h"

constexpr int kTileWidth = 32;        // a full-size tile box: 32 x 16
constexpr int kTileHeight = 16;
constexpr int kTileHalfWidth = 16;
constexpr int kTileMaxSide = 7;       // the largest footprint (domes, Hell's pattern structure)
constexpr int kTileMaxHeight = 1024;  // sanity limit of one picture's rows
constexpr uint8_t kTileFormatRuns = 1;
constexpr int kTileEntryHeaderSize = 28;
constexpr int kTileRunMax = 63;       // pixels one run code can cover

// One picture before it is cut into slices. Pixels hold palette indices;
// 0 is transparent (encoded as skipped runs, never as a pixel).
struct TilePicture {
    int side = 1;                 // footprint side n
    int width = kTileWidth;       // always 32 n
    int height = kTileHeight;
    int anchor = kTileHeight;     // rows from the picture's top down to the footprint's bottom corner
    std::vector<uint8_t> pixels;  // width x height, top row first

    uint8_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

struct TileEntryInput {
    TilePicture picture;
    std::string name;         // shown by the structure chooser and the tile inspector
    std::string description;  // the tile inspector's description page
    std::string third;        // kept with the entry; not shown by the game
    std::string fourth;
};

inline int TileSliceCount(int side) {
    return 2 * side - 1;
}

// Columns of slice `slice` (1 .. 2n - 1) within the whole picture.
void TileSliceColumns(int side, int slice, int* x, int* width);

// A blank picture of footprint side `side` and `height` rows (at least the
// footprint's 16 side rows), anchored at its bottom row.
TilePicture MakeTilePicture(int side, int height);

// The bytes of one entry (padded to a multiple of 4). 0, or -1 with a reason:
// a side outside 1..7, a width that is not 32 n, a height outside 1..1024, an
// anchor above 65535, a pixel count that does not match.
int EncodeTileEntry(const TileEntryInput& entry, Bytes* out, std::string* error);

// The whole resource: "TILE", the block size and the block. 0, or -1 with a
// reason naming the entry that failed (or more than 65535 entries).
int EncodeTileSet(const std::vector<TileEntryInput>& entries, Bytes* out, std::string* error);
