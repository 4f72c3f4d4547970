// What a decoded slice depends on, for sharing: a TILE block may point many
// entries at one entry and many slices at the same rows, so the loader checks
// and the decoder decodes each distinct slice once.
#pragma once

#include <cstddef>
#include <cstdint>

struct SliceKey {
    uint32_t rows;        // block offset of the slice's first row
    uint32_t colourMap;   // block offset of its entry's colour map
    uint16_t height;      // rows in the slice

    bool operator==(const SliceKey& other) const {
        return rows == other.rows && colourMap == other.colourMap && height == other.height;
    }
};

struct SliceKeyHash {
    size_t operator()(const SliceKey& k) const {
        uint64_t h = (uint64_t(k.rows) << 32 | k.colourMap) * 0x9E3779B97F4A7C15ull;
        return size_t(h ^ (h >> 29) ^ (uint64_t(k.height) * 0xBF58476D1CE4E5B9ull));
    }
};
