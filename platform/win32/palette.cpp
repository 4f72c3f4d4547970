// The program's palette: entries 10 to 245 belong to the game, the rest stay
// the system's. Writes go straight to the host palette, so the frame on
// screen takes new colours without a re-blit (colour cycling relies on it).
#include <cstdint>

#include "host/host.h"
#include "platform/display/display.h"
#include "platform/win32/display_state.h"
#include "platform/win32/win32_resets.h"

namespace {

// Keeps the game's colours in a flagged table, copies ranges of it into a logical palette and
// hands each changed range to the host palette. PaletteStart saves the system palette, fills
// entries 10 to 245 with a grey ramp where entry i is (i, i, i), and marks those entries animated.
// DiSetPalette and DiRotatePalette change the table and then go through ApplyToLogical, while
// DiGetPalette reads the logical copy back. PaletteStop writes the saved system colours back over
// the program's range.
const int FirstProgramEntry = 10;
const int LastProgramEntry = 245;
const int LastNearestEntry = 244;
const uint8_t FlagAnimated = 1;
const uint8_t FlagNotNearest = 4;   // cycling entries, kept out of DiNearestColour
// Starting best distance for DiNearestColour; if no entry comes below it, the answer stays entry
// 0.
const int64_t NoDistance = 134217728;

// The program palette table, in a bitmap colour table's order.
struct TableEntry {
    uint8_t b, g, r, flags;
};
TableEntry ProgramTable[256];
HostRgb LogicalPalette[256];
// Filled by PaletteStart and read back by PaletteStop, which restores entries 10 to 245 from it.
HostRgb SavedSystemPalette[256];

void ApplyToLogical(int first, int last) {
    for (int i = first; i <= last; ++i) {
        LogicalPalette[i] = HostRgb{ProgramTable[i].r, ProgramTable[i].g, ProgramTable[i].b};
    }
    // Only the changed span is sent: for entries 10 to 12 the host gets three colours starting at
    // entry 10.
    HostSetPalette(first, last - first + 1, &LogicalPalette[first]);
}

int64_t Weight(int difference, int factor) {
    // Widening before squaring keeps the product in 64 bits; Weight(-3, 30) gives 30 x 9 = 270.
    int64_t d = difference < 0 ? -static_cast<int64_t>(difference) : difference;
    return factor * d * d;
}

}  // namespace

void PaletteStart() {
    HostSystemPalette(SavedSystemPalette);
    for (int i = 0; i < 256; ++i) {
        bool program = i >= FirstProgramEntry && i <= LastProgramEntry;
        HostRgb colour = program ? HostRgb{uint8_t(i), uint8_t(i), uint8_t(i)} : SavedSystemPalette[i];
        LogicalPalette[i] = colour;
        ProgramTable[i] = TableEntry{colour.b, colour.g, colour.r, uint8_t(program ? FlagAnimated : 0)};
    }
    HostSetPalette(0, 256, LogicalPalette);
}

void PaletteStop() {
    PaletteEntry system[256];
    for (int i = 0; i < 256; ++i) {
        system[i] = PaletteEntry{SavedSystemPalette[i].r, SavedSystemPalette[i].g, SavedSystemPalette[i].b, 0};
    }
    DiSetPalette(system, FirstProgramEntry, LastProgramEntry - FirstProgramEntry + 1);
}

void DiSetPalette(const PaletteEntry* palette, int first, int count) {
    // Sixty-four bits so first + count - 1 cannot overflow; a count of 0 puts last below first,
    // and the call returns at the next checks.
    int64_t last = static_cast<int64_t>(first) + count - 1;
    if (last > LastProgramEntry) last = LastProgramEntry;
    if (first < FirstProgramEntry) first = FirstProgramEntry;
    if (last < first) return;
    if (palette) {
        for (int i = first; i <= last; ++i) {
            // The caller's array is indexed by entry number, not by offset from first.
            const PaletteEntry& p = palette[i];
            // Caller flags other than FlagNotNearest are dropped, and every written entry becomes
            // animated.
            ProgramTable[i] = TableEntry{p.b, p.g, p.r, uint8_t(FlagAnimated | (p.flags & FlagNotNearest))};
        }
    }
    ApplyToLogical(first, static_cast<int>(last));
}

void DiGetPalette(PaletteEntry* palette, int first, int count) {
    if (!palette) return;
    int64_t last = static_cast<int64_t>(first) + count - 1;
    if (last > 255) last = 255;
    if (first < 0) first = 0;
    for (int i = first; i <= last; ++i) {
        palette[i].r = LogicalPalette[i].r;
        palette[i].g = LogicalPalette[i].g;
        palette[i].b = LogicalPalette[i].b;
    }
}

void DiRotatePalette(int first, int count, int direction) {
    // Only whole entries of the table rotate; a range reaching past it is cut.
    int64_t last = static_cast<int64_t>(first) + count - 1;
    if (first < 0) first = 0;
    if (last > 255) last = 255;
    if (last <= first) return;
    // A negative direction moves colours toward first: A, B, C at entries 10 to 12 become B, C, A;
    // any other direction gives C, A, B. Flags stay with their entries because only r, g and b
    // move.
    if (direction < 0) {
        TableEntry kept = ProgramTable[first];
        for (int i = first; i < last; ++i) {
            ProgramTable[i].r = ProgramTable[i + 1].r;
            ProgramTable[i].g = ProgramTable[i + 1].g;
            ProgramTable[i].b = ProgramTable[i + 1].b;
        }
        ProgramTable[last].r = kept.r;
        ProgramTable[last].g = kept.g;
        ProgramTable[last].b = kept.b;
    } else {
        TableEntry kept = ProgramTable[last];
        for (int64_t i = last; i > first; --i) {
            ProgramTable[i].r = ProgramTable[i - 1].r;
            ProgramTable[i].g = ProgramTable[i - 1].g;
            ProgramTable[i].b = ProgramTable[i - 1].b;
        }
        ProgramTable[first].r = kept.r;
        ProgramTable[first].g = kept.g;
        ProgramTable[first].b = kept.b;
    }
    // A null palette pushes the table's rotated colours as they are, and DiSetPalette clips the
    // span to entries 10 to 245.
    DiSetPalette(nullptr, first, static_cast<int>(last - first + 1));
}

int DiNearestColour(int r, int g, int b) {
    int best = 0;
    int64_t bestDistance = NoDistance;
    for (int i = FirstProgramEntry; i <= LastNearestEntry; ++i) {
        const TableEntry& e = ProgramTable[i];
        if (e.flags & FlagNotNearest) continue;
        // An exact colour returns at once, so the lowest matching entry wins.
        if (e.r == r && e.g == g && e.b == b) return i;
        // Green weighs most, then red, then blue: differences of r 2, g 0 and b 1 give 30 x 4 + 20
        // x 1 = 140.
        int64_t distance = Weight(r - e.r, 30) + Weight(b - e.b, 20) + Weight(g - e.g, 60);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(ProgramTable),
    PLATFORM_RECORD(LogicalPalette),
    PLATFORM_RECORD(SavedSystemPalette),
};

}  // namespace

const PlatformModuleReset PaletteStateRecords = PLATFORM_MODULE(Records, "palette");
