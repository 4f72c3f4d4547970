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
    RowCopy copy = width < 32    ? (width < 8 ? (width < 4 ? c.under4 : c.under8) : (width < 16 ? c.under16 : c.under32))
                   : width <= 128 ? (width <= 64 ? c.upTo64 : c.upTo128)
                   : width <= 192 ? c.upTo192
                   : width <= 256 ? c.upTo256
                                  : c.longer;
    copy(out, outPitch, in, inPitch, width, height);
}

// Asks for the 32-byte moves or for the plain ones; returns whether the
// 32-byte moves are in use after the call (never where the processor lacks
// them). For tests that try both ways.
bool RowCopyUseWideMoves(bool wanted);
