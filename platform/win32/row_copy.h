// Copies of rows between two pixel blocks that do not overlap, by the rows'
// width: a repaint copies thousands of short rows (the edges of overlapping
// windows), so the few steps around each row count as much as its bytes.
// The class of a copy is chosen here, inline, once per copy; each class's
// routine copies every row with a fixed number of fixed-size moves from
// both ends of the row (they may overlap in the middle).
#pragma once

#include <cstddef>
#include <cstdint>

using RowCopy = void (*)(uint8_t* out, int64_t outPitch, const uint8_t* in, int64_t inPitch, size_t width,
                         int64_t height);

// The routine of each width class.
struct RowCopiers {
    RowCopy under4, under8, under16, under32, upTo64, upTo128, upTo192, upTo256, longer;
};

// The routines in use: with 32-byte moves where the processor has them,
// else the plain ones.
extern const RowCopiers* RowCopiersInUse;

// Copies `height` rows of `width` bytes from `in` to `out`.
inline void CopyPixelRows(uint8_t* out, int64_t outPitch, const uint8_t* in, int64_t inPitch, size_t width,
                          int64_t height) {
    const RowCopiers& c = *RowCopiersInUse;
    RowCopy copy = c.longer;
    if (width < 4) copy = c.under4;
    else if (width < 8) copy = c.under8;
    else if (width < 16) copy = c.under16;
    else if (width < 32) copy = c.under32;
    else if (width <= 64) copy = c.upTo64;
    else if (width <= 128) copy = c.upTo128;
    else if (width <= 192) copy = c.upTo192;
    else if (width <= 256) copy = c.upTo256;
    copy(out, outPitch, in, inPitch, width, height);
}

// Asks for the 32-byte moves or for the plain ones; returns whether the
// 32-byte moves are in use after the call (never where the processor lacks
// them). For tests that try both ways.
bool RowCopyUseWideMoves(bool wanted);
