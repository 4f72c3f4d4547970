// The tile sets decoded for drawing. When a set loads, every format-1 slice
// is turned into spans of pixels already taken through the entry's colour
// map (and a mirrored copy of each span), so that the blitter copies runs
// instead of decoding run codes and looking up colours on every repaint.
// The loaded block stays the one source: the spans are made from it and
// freed with it. Tiles that name the same entry share its slice images, and
// slices that name the same rows with the same colour map and height share
// one decoding.
#pragma once

#include <cstdint>

// One run of pixels of a row: `length` pixels from column `start` of row
// `row` of its slice. A slice's spans lie in row order, so a run of rows is
// drawn by walking its spans alone.
struct ImageSpan {
    uint8_t start, length;
    uint16_t row;
    uint32_t pixels;   // offset of its colours (and of their mirror image)
};

// One copy of a whole slice drawn at full size with nothing cut away: a
// piece of `size` pixels (1, 2, 4, 8 or 16, the size given by the list it is
// in) at column `column` of row `row`, its colours at `source` of the
// slice's own colours (mirrored: the piece lands at width - size - column
// with its colours at `mirroredSource` of the mirrored ones). A span of a length between two sizes is two pieces of
// the smaller that overlap, as they carry the same colours where they do.
// Listing a slice's pieces size by size lets a slice be copied without a
// decision per span.
struct CopyPiece {
    uint32_t source, mirroredSource;
    uint16_t row;
    uint8_t column, spare;
};
constexpr int CopyPieceSizes = 5;   // 1, 2, 4, 8 and 16 pixels

// One slice: `height` rows; row r's spans are spans[rows[r] .. rows[r + 1]).
// Its pieces: pieceCount[k] pieces of 1 << k pixels, one list after the
// other from `pieces`, their colours among the slice's own colourCount
// colours at ownColours (ownMirrored for the mirrored ones), a part of
// pixels (mirrored) that no other decoding shares.
struct SliceImage {
    uint16_t width, height;
    const uint32_t* rows;
    const ImageSpan* spans;
    const uint8_t* pixels;     // colours, left to right per span
    const uint8_t* mirrored;   // the same colours, each span reversed
    const CopyPiece* pieces;
    uint32_t pieceCount[CopyPieceSizes];
    const uint8_t* ownColours;
    const uint8_t* ownMirrored;
    uint32_t colourCount;
};

// One tile entry.
struct TileImage {
    uint16_t height, anchor;
    uint8_t format, sliceCount, side;
    const SliceImage* slices;   // slice s at s - 1; null unless format 1
};

// Decodes the block held in TileSetSlots[slot]; false (nothing kept) when
// its record cannot be had. The block must have passed the loader's checks.
bool TileImagesBuild(int slot);
// Frees the slot's decoded images.
void TileImagesFree(int slot);
// Each slot's tiles as a plain table (null and 0 when none), kept by
// TileImagesBuild and TileImagesFree, so that the lookup below inlines into
// the blitter's per-cell path.
// fullSizeTop: how far below the top of its cell's diamond the highest
// picture of the slot starts at full size (16 - anchor at the least), so
// that a cell too far below an area is passed over without its picture.
struct TileImageTable {
    const TileImage* tiles;
    uint32_t count;
    int32_t fullSizeTop;
};
constexpr int TileImageSlots = 256;   // one per tile set slot
extern TileImageTable TileImageTables[TileImageSlots];

// The image of tile `tile` (1-based) of set `set`, or null.
inline const TileImage* TsImage(int set, int tile) {
    if (static_cast<unsigned>(set) >= static_cast<unsigned>(TileImageSlots)) return nullptr;
    const TileImageTable& table = TileImageTables[set];
    if (tile < 1 || static_cast<uint32_t>(tile) > table.count) return nullptr;
    return &table.tiles[tile - 1];
}
// TileImageTables[set].fullSizeTop, or a reach below anything for a set
// outside the table.
inline int32_t TsFullSizeTop(int set) {
    if (static_cast<unsigned>(set) >= static_cast<unsigned>(TileImageSlots)) return 1 << 20;
    return TileImageTables[set].fullSizeTop;
}

// How far any loaded slice reaches from the top of its cell's diamond at a
// zoom: its top row lies at least `top` rows below it (negative: above), its
// last row less than `bottom` rows below it. The view drawing skips cells
// whose pictures cannot reach the area being painted.
struct ImageReach {
    int32_t top, bottom;
};
ImageReach TileImagesReach(int shift, int magnify);
