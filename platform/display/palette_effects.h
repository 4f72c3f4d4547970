// Palette effects: colour cycling (ranges of palette entries that rotate a
// place at a time, stepped every 100 ms from the pump), palette resources
// with their cycling ranges, and the colour remap tables with which pictures
// are tinted and darkened by index.
//
// Palette resource: 256 entries {blue, green, red, unused}, then 15 range
// records {2 unused, rate, 3 unused, low index, high index}. A rate r gives
// the period max(1, 1024 / (17 r)); r = 0 means the range does not cycle.
// A range with period p rotates once every |p| + 1 steps.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;

enum {
    PfCycleRanges = 100,          // records; 0..14 come from palette resources
    PfResourceRanges = 15,
    PfRemapTableCount = 8,
    PfStepMs = 100,               // the cycling service steps when more than this has passed
    PfPaletteResourceSize = 1024 + 8 * 15,
    PfPaletteBytes = 1024,
};

// The palette-entry flag that keeps an entry out of the display's
// nearest-colour search (DiNearestColour): set on every cycling entry.
constexpr uint8_t PfFlagCycling = 4;

struct CycleRange {
    int32_t first;       // first palette index
    int32_t count;       // entries; 0 = inactive
    int32_t period;      // steps between rotations less one; negative = colours move down
    int32_t countdown;   // steps left before the next rotation
    int32_t enabled;     // 1 rotates, 0 held
};
extern CycleRange CycleRanges[PfCycleRanges];
extern int32_t CyclingEnabled;   // the global enable word

// Eight remap tables of 256 entries (index -> index), one shared array.
typedef uint8_t RemapTable[256];
extern RemapTable RemapTables[PfRemapTableCount];

int PfInitialize();
int PfShutdown();

// The period a palette resource's rate byte gives: 0 for no cycling, else
// max(1, 1024 / (17 r)).
int PfPeriodForRate(int rate);

// A new palette of 256 {R, G, B, flags} from a palette resource (HeMalloc;
// null when that fails) and cycling records 0..14 loaded from its ranges;
// cycling entries get PfFlagCycling. The window argument is not used. When
// the caller knows the resource's size it passes it: a block shorter than a
// palette resource gives null and changes nothing.
PaletteEntry* PfLoadPaletteWithCycles(Window* unused, const void* resource, uint32_t size = PfPaletteResourceSize);
// A new palette {R, G, B, 0} from 768 bytes of {R, G, B} (HeMalloc; null on failure).
PaletteEntry* PfPaletteFromRgb(const uint8_t* rgb);

// Sets record index's first, count and period (countdown = |period|), keeping
// its enabled word; -1 for an index outside 0..99, else 0.
int PfSetCycle(int index, int first, int count, int period);
void PfStartCycle(int index);
void PfStopCycle(int index);
void PfStartAllCycles();
void PfStopAllCycles();

// The cycling step, run from every pump step through the module hook.
int PfCycleService();
// Milliseconds until the cycling service takes its next step (0 when one is
// due): a wait that ends by then keeps the colours moving at their pace.
uint32_t PfMsToNextStep();
// The cycling hook's due time: PfMsToNextStep while a range cycles, else
// nothing (SysNothingDue).
uint32_t PfCycleDue();

// Fills remap table `table`: identity, then entries first..last of the
// palette mapped to the nearest colour in searchFirst..searchLast of the
// colour scaled by the factors (in 256ths).
void PfBuildRemapTable(int table, const PaletteEntry* palette, int red, int green, int blue, int first, int last,
                       int searchFirst, int searchLast);
// The index in first..last of the palette colour nearest to (r, g, b),
// compared without the two low bits of each channel.
int PfNearestColour(const PaletteEntry* palette, int r, int g, int b, int first, int last);
