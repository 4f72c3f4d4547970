// The planet's land mask: a one-bit picture of 640 x 320 texels, ten by ten
// per sector, that gives coastlines and mountain outlines a shape finer than
// the sector grid (set = land). Each sector's cell is drawn from the terrain
// of its eight neighbours: a cell like all its neighbours is filled whole, a
// coastal one gets one of 37 outlines drawn with slightly rough lines and
// filled. The mask is planet state: a new planet draws it, disasters carve
// it, the saved game keeps it. Rough lines draw from the one random
// generator, so a mask drawn again differs in detail.
//
// Texel (u, v) is bit 7 - (u mod 8) of byte (v x 640 + u) / 8: the leftmost
// texel of a byte is its highest bit. The buffer holds one byte more than
// the bits.
#pragma once

#include <cstdint>

enum {
    MaskWidth = 640,
    MaskHeight = 320,
    MaskRowBytes = MaskWidth / 8,
    PlanetLandMaskSize = MaskWidth * MaskHeight / 8 + 1,   // 25,601
    MaskCellSide = 10,
};

struct PlanetMaskState {
    uint8_t PlanetLandMask[PlanetLandMaskSize];
};
extern PlanetMaskState PlanetMask;

inline uint8_t (&PlanetLandMask)[PlanetLandMaskSize] = PlanetMask.PlanetLandMask;

// A texel point of the mask.
struct MaskPoint {
    int u, v;
};

// Bit n of one byte.
void BitSet8(uint8_t* byte, int bit);
int BitTest8(const uint8_t* byte, int bit);
// All take the mask and its row width in texels (640); texels off the
// picture are left alone (a test of one is 0).
void MaskSetPixel(uint8_t* mask, int u, int v, int width);
int MaskTestPixel(const uint8_t* mask, int u, int v, int width);
// Texels u..u+length-1 of row v; rows v..v+h-1 of that.
void MaskFillRun(uint8_t* mask, int u, int v, int length, int width);
void MaskFillRect(uint8_t* mask, int u, int v, int w, int h, int width);
// A line including both ends; a rough one is two texels thick and wanders
// by up to one texel.
void MaskDrawLine(uint8_t* mask, int ua, int va, int ub, int vb, int rough, int width);
// Rough line a-b, smooth lines a-c and b-c, filled from beside c.
void MaskFillTriangle(uint8_t* mask, MaskPoint a, MaskPoint b, MaskPoint c, int width);
// Sets the 4-connected region of clear texels that holds (u, v).
void MaskFloodFill(uint8_t* mask, int u, int v, int width);

// The sector's neighbour code: bit (dy + 1) x 3 + (dx + 1) set when the
// neighbour at (dx, dy) matches it (0 for ocean).
int PlanetNeighbourCode(int x, int y);
// Draws sector (x, y)'s cell (sets bits only).
void PlanetMaskDrawSector(uint8_t* mask, int x, int y, int width);
// Clears the sector's cell.
void ClearMaskCell(int x, int y);
// Every cell of PlanetLandMask drawn, rows outer; sets bits only.
void PlanetMaskRebuild();
// Every bit of PlanetLandMask clear.
void PlanetMaskClear();

// The whole mask clear.
void PlanetMaskReset();
