// The kinds of resource the programs load, and how each is recognised by its
// header, so that a test can check that every resource the code loads sits in
// the built file in the form its loader reads.
#pragma once

#include <cstddef>
#include <cstdint>

enum ResourceKind {
    kKindPalette,     // 256 {B, G, R, x} colours and 15 cycling ranges
    kKindBitmap,      // 8-bit BMP
    kKindCursor,      // cursor file, type 2, 4-bit 32 x 32
    kKindFont,        // the platform's bitmap font format
    kKindTileset,     // "TILE" tile set
    kKindText,        // plain text
    kKindSound,       // "QVRS" sound image
    kKindAnimation,   // FLIC or costume
    kKindRaw,         // anything else (remap tables, projections, saved games)
    kKindCount
};

const char* ResourceKindName(ResourceKind kind);

// True when the bytes have the header of that kind.
bool ResourceKindMatches(ResourceKind kind, const uint8_t* data, size_t size);
