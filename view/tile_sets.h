// Tile sets: the pictures of the map, loaded whole from TILE resources into
// 256 slots and addressed by slot and tile number; the colour-shift tables of
// the zone highlight and the stipple words of the blitter's cross-fade.
//
// TILE resource (little-endian): "TILE", 32-bit block size n, the block.
// Block: 16-bit tile count c, 6 bytes not read, c 32-bit entry offsets counted
// from the end of that table (block offset 8 + 4c), then the entries.
// Entry: 4 bytes not read; four 32-bit text offsets (name, description, two
// more) counted from entry offset 28; 16-bit height in rows; 16-bit anchor
// (how many full-size pixels the image's top row lies above the bottom of its
// tile box); pixel format (1 is drawn); slice count k; footprint side n;
// 1 byte not read; k 32-bit slice offsets counted from the data area
// (entry offset 28 + 4k); the data area: a colour map, then the slices.
//
// A slice image (format 1) is `height` rows; a row is a length byte L and L
// bytes of run codes: c & 63 pixels of kind c & 192: 0 skipped, 64 that many
// literal pixel bytes follow, 128 one pixel byte follows, repeated. Pixel
// bytes index the colour map. Slice n (the middle one) is 32 pixels wide at
// full size, every other slice 16.
//
// Every block is checked when it loads: the count (at least one tile), every
// offset, every slice's rows, run codes and run totals against the block and
// the slice width, and every pixel byte against the colour map's place in the
// block. Entries and slices that several offsets share are checked once; the
// headers of the distinct entries and the rows of the distinct slices must
// fit in the block together, as they do when nothing overlaps, so a small
// block cannot stand for a huge picture. A set that passes is decoded for the
// blitter at once (view/tile_images.h), each distinct slice once.
#pragma once

#include <cstdint>

enum {
    TileSetSlotCount = 256,
    TileEntryHeaderSize = 28,
    TileFullWidth = 32,
    TileHalfWidth = 16,
    StippleWordCount = 50,
};

// A slot: the loaded block and its table of entry offsets (block + 8), both
// null while the slot is empty, and the tile count.
struct TileSetSlot {
    uint8_t* block;
    const uint8_t* table;
    uint32_t count;
    uint32_t size;
};
extern TileSetSlot TileSetSlots[TileSetSlotCount];

// Colour shift of the zone highlight: up maps c in 32..175 to c + 10
// (wrapping to c - 134 above 175), down undoes it; other colours stay.
extern uint8_t ColourShiftUp[256];
extern uint8_t ColourShiftDown[256];

extern uint32_t StippleWords[StippleWordCount];
extern uint32_t StippleCursor;

// A decoded view of one tile entry, for the renderer.
struct TileEntryInfo {
    const uint8_t* entry;     // the entry's header
    const uint8_t* colourMap; // the data area
    uint16_t height;
    uint16_t anchor;
    uint8_t format;
    uint8_t sliceCount;
    uint8_t side;
};

// Empties all 256 slots, builds the colour-shift tables, draws the stipple
// words and sets the stipple cursor to 1. Returns 0.
int TsInitialize();
// Loads TILE resource `id` into `slot`. 0 when loaded; otherwise non-zero
// and nothing changed: -1 for a slot outside 0..255 or in use, a missing
// resource, a block that does not fit, holds no tile or fails its checks, a
// full heap or a "TSET" set; the signature itself for any other signature
// (-1 when that is four zero bytes).
int TsLoadTileSet(uint32_t id, int slot);
// Frees the slot's block and empties it; 0, also for an empty slot.
int TsFreeTileSet(int slot);
// Frees every loaded set.
int TsShutdown();

// Image height of entry `index` (0-based) of set `set`; 0 for set 0, an
// empty slot or a missing entry.
int TsGetTileHeight(int set, int index);
// The entry's name and description texts; "" for set 0, an empty slot, a
// missing entry or a text that does not lie in the block.
const char* TsGetTileName(int set, int index);
const char* TsGetTileText(int set, int index);

// The entry of tile number `tile` (1-based) of set `set`; false when the set
// number is outside 0..255, the slot is empty or the entry is missing.
bool TsGetEntry(int set, int tile, TileEntryInfo* out);
// Slice `slice` (1-based) of an entry: its first row, or null when the
// entry has no such slice.
const uint8_t* TsSliceData(const TileEntryInfo& info, int slice);
