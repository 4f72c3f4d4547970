// The dispatch's walk to its station: the k-th cell of a genus met walking
// the map in the order it is stored, from the cell after a starting one,
// round from the map's end to its start, within a number of cells.
//
// StationScanPlain walks cell by cell; on x86-64 StationScanLanes looks at
// four cells at a time in an SSE2 register and goes cell by cell only where
// four do not fit (the map's end, the limit's). StationScan is the one the
// machine has; the tests hold the two to the same answers.
#pragma once

#include <cstdint>

#include "sim/world/world_model.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The index of the k-th (k >= 1) cell of `genus` after cell `from`
// (0..MapTiles - 1) within `limit` cells, or -1.
inline int StationScanPlain(const MapCell* cells, int from, int genus, int k, int limit) {
    int i = from;
    for (int step = 0; step < limit; ++step) {
        if (++i >= MapTiles) i = 0;
        if (GenusOf(cells[i]) == genus && --k == 0) return i;
    }
    return -1;
}

#if defined(__SSE2__)
inline int StationScanLanes(const MapCell* cells, int from, int genus, int k, int limit) {
    // Set bits of a four-bit mask.
    static const uint8_t Bits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    if (k <= 0) return -1;
    const __m128i wanted = _mm_set1_epi32(genus);
    int i = from;
    int left = limit;
    while (left > 0) {
        const int next = i + 1 >= MapTiles ? 0 : i + 1;
        if (left >= 4 && next + 4 <= MapTiles) {
            const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + next));
            const __m128i hit = _mm_cmpeq_epi32(_mm_srli_epi32(words, CellGenusShift), wanted);
            int mask = _mm_movemask_ps(_mm_castsi128_ps(hit));
            if (Bits[mask] >= k) {
                while (--k > 0) mask &= mask - 1;
                return next + __builtin_ctz(static_cast<unsigned>(mask));
            }
            k -= Bits[mask];
            i = next + 3;
            left -= 4;
            continue;
        }
        i = next;
        --left;
        if (GenusOf(cells[i]) == genus && --k == 0) return i;
    }
    return -1;
}

inline int StationScan(const MapCell* cells, int from, int genus, int k, int limit) {
    return StationScanLanes(cells, from, genus, k, limit);
}
#else
inline int StationScan(const MapCell* cells, int from, int genus, int k, int limit) {
    return StationScanPlain(cells, from, genus, k, limit);
}
#endif
