// The game palette (resource 33): the one plan of what every program entry
// 10..245 is for, the colours generated from it, and its 15 cycling ranges.
// docs/palette.md explains the plan; artists draw in this index space.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/formats/le_bytes.h"

struct Rgb {
    uint8_t r, g, b;
};

constexpr int kPaletteSize = 256;
constexpr int kProgramFirst = 10;     // the game owns entries 10..245
constexpr int kProgramLast = 245;
constexpr int kHighlightFirst = 32;   // the map highlight moves c to c + 10 within 32..175
constexpr int kHighlightLast = 175;
constexpr int kCycleRangeCount = 15;
constexpr int kPaletteColourBytes = 4 * kPaletteSize;
constexpr size_t kPaletteResourceSize = kPaletteColourBytes + 8 * kCycleRangeCount;

// How a row of the plan fills its entries.
enum PlanStyle {
    kStyleSolid,    // every entry first..last is `from`
    kStyleRamp,     // first..last run evenly from `from` to `to`
    kStyleColumn,   // first, first + 10, ... last run from `from` (dark) to `to` (light)
    kStyleLitOf,    // each entry is a lit version of the entry 10 below it
    kStyleDarkOf,   // each entry is a dark version of the entry 10 above it
};

struct PaletteRow {
    int first, last;
    PlanStyle style;
    Rgb from, to;
    const char* role;
};

// One cycling range of the palette resource: entries low..high rotate one
// place every `period` + 1 steps of 100 ms while the range is enabled.
struct CycleRangePlan {
    uint8_t rate;      // the resource's rate byte
    uint8_t low, high;
    int period;        // steps, as the loader derives it from the rate
    const char* role;
};

extern const PaletteRow kPalettePlan[];
extern const int kPalettePlanRows;
extern const CycleRangePlan kCycleRanges[kCycleRangeCount];

// The palette's 256 colours: the plan for 10..245, the system colours for the rest.
void BuildPaletteColours(Rgb colours[kPaletteSize]);

// The plan row that decides entry `entry`, or null when none covers it.
const PaletteRow* PalettePlanRowOf(int entry);

// True when the plan makes c + 10 a lit version of c (same hue, brighter),
// so the map highlight brightens art drawn in colour c.
bool IsHighlightPair(int c);

// The period a rate byte gives: max(1, 1024 / (17 r)), 0 for no cycling.
int CyclePeriodForRate(int rate);

// The whole palette resource: 256 {B, G, R, 0} then the 15 range records.
Bytes BuildPaletteResource();

// The resource generator for the registry (the argument is unused).
int GeneratePalette(uint32_t, Bytes* out);
