/*
 * Keeps the colour-cycling records, the global enable word and the remap tables, and builds
 * palettes from resources or RGB bytes. PfInitialize fills the squared-distance weight tables,
 * clears all records and tables, and registers PfCycleService as a hook with PfCycleDue as its due
 * time. The hook is keyed by PfInitialize's own address, which PfShutdown uses to unregister it.
 * PfLoadPaletteWithCycles fills records 0..14, which the service then rotates through
 * DiRotatePalette. PfBuildRemapTable calls PfNearestColour, and that search ranks colours with the
 * weight tables.
 */
#include "platform/display/palette_effects.h"
#include "platform/app/platform_reset.h"

#include <cstring>

#include "host/host.h"
#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/display/display.h"
#include "platform/heap/heap.h"

CycleRange CycleRanges[PfCycleRanges];
int32_t CyclingEnabled = 1;
RemapTable RemapTables[PfRemapTableCount];

namespace {

// The tick at which the cycling service last moved on; PfMsToNextStep measures from it too.
uint32_t LastStepTime = 0;
// Off the platform's reset list: a constant table PfInitialize fills.
// Squared-distance weights of the nearest-colour search, by channel difference.
int32_t RedWeight[256], GreenWeight[256], BlueWeight[256];

// Any weighted distance is at most 110 × 252² = 6,985,440, which is below this start value, so the
// first entry searched always becomes the best.
const int64_t NoDistance = 134217728;

int Magnitude(int v) {
    return v < 0 ? -v : v;
}

int ClampChannel(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

int ClampIndex(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

bool ValidRecord(int index) {
    return index >= 0 && index < PfCycleRanges;
}

}  // namespace

// Must run before PfNearestColour or PfBuildRemapTable, since until then every weight is zero and
// all distances tie. Calling it again clears all cycling records and remap tables.
int PfInitialize() {
    for (int d = 0; d < 256; ++d) {
        RedWeight[d] = 30 * d * d;
        GreenWeight[d] = 60 * d * d;
        BlueWeight[d] = 20 * d * d;
    }
    std::memset(CycleRanges, 0, sizeof CycleRanges);
    std::memset(RemapTables, 0, sizeof RemapTables);
    CyclingEnabled = 1;
    LastStepTime = 0;
    SysRegisterHook(reinterpret_cast<intptr_t>(&PfInitialize), nullptr, nullptr, nullptr, PfCycleService);
    SysSetHookDue(reinterpret_cast<intptr_t>(&PfInitialize), PfCycleDue);
    return 0;
}

int PfShutdown() {
    SysUnregisterHook(reinterpret_cast<intptr_t>(&PfInitialize));
    return 0;
}

// Worked examples: rate 3 gives 1024 / 51 = 20; rate 10 gives 6; any rate above 60 divides to 0
// and is raised to 1.
int PfPeriodForRate(int rate) {
    if (rate == 0) return 0;
    int period = 1024 / (17 * rate);
    return period <= 1 ? 1 : period;
}

// The resource stores each entry as blue, green, red, so the bytes are swapped into {R, G, B}. The
// new palette starts every entry with flags 0.
PaletteEntry* PfLoadPaletteWithCycles(Window*, const void* resource, uint32_t size) {
    if (!resource || size < uint32_t(PfPaletteResourceSize)) return nullptr;
    const uint8_t* data = static_cast<const uint8_t*>(resource);
    PaletteEntry* palette = static_cast<PaletteEntry*>(HeMalloc(PfPaletteBytes));
    if (!palette) return nullptr;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* bgrx = data + 4 * i;
        palette[i] = PaletteEntry{bgrx[2], bgrx[1], bgrx[0], 0};
    }
    // Each of the 15 records is overwritten and enabled. A record whose rate is 0, or whose high
    // index is below its low index, is left with count 0, so the service skips it and no entry
    // gets the cycling flag.
    for (int i = 0; i < PfResourceRanges; ++i) {
        // Records follow the 1024 palette bytes, 8 bytes each: byte 2 is the rate and bytes 6 and
        // 7 are the low and high indexes.
        const uint8_t* record = data + PfPaletteBytes + 8 * i;
        const int period = PfPeriodForRate(record[2]);
        const int low = record[6], high = record[7];
        CycleRange& range = CycleRanges[i];
        range.first = low;
        range.enabled = 1;
        range.period = period;
        range.countdown = period;
        range.count = 0;
        if (period != 0 && high >= low) {
            range.count = high - low + 1;
            for (int entry = low; entry <= high; ++entry) palette[entry].flags |= PfFlagCycling;
        }
    }
    return palette;
}

PaletteEntry* PfPaletteFromRgb(const uint8_t* rgb) {
    if (!rgb) return nullptr;
    PaletteEntry* palette = static_cast<PaletteEntry*>(HeMalloc(PfPaletteBytes));
    if (!palette) return nullptr;
    for (int i = 0; i < 256; ++i) palette[i] = PaletteEntry{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 0};
    return palette;
}

// Neither first nor count is checked against the palette's 256 entries.
int PfSetCycle(int index, int first, int count, int period) {
    if (!ValidRecord(index)) return -1;
    CycleRange& range = CycleRanges[index];
    range.first = first;
    range.count = count;
    range.period = period;
    range.countdown = Magnitude(period);
    return 0;
}

void PfStartCycle(int index) {
    if (ValidRecord(index)) CycleRanges[index].enabled = 1;
}

void PfStopCycle(int index) {
    if (ValidRecord(index)) CycleRanges[index].enabled = 0;
}

void PfStartAllCycles() {
    CyclingEnabled = 1;
    for (CycleRange& range : CycleRanges) range.enabled = 1;
}

void PfStopAllCycles() {
    CyclingEnabled = 0;
    for (CycleRange& range : CycleRanges) range.enabled = 0;
}

int PfCycleService() {
    const uint32_t now = HostTicks();
    // The unsigned difference stays correct when the tick counter wraps. A step is taken only once
    // strictly more than PfStepMs has passed.
    if (uint32_t(now - LastStepTime) <= uint32_t(PfStepMs)) return 0;
    // The time moves on while cycling is off, so switching it on again
    // brings no burst of catch-up steps.
    LastStepTime = now;
    if (!CyclingEnabled) return 0;
    // The countdown runs even on a held range, which then waits at 0 and rotates on the first step
    // after it is enabled. Example: period 2 counts 2, 1, 0 and rotates on the next step, giving
    // one rotation every 3 steps.
    for (CycleRange& range : CycleRanges) {
        if (range.count == 0) continue;
        if (range.countdown != 0) {
            --range.countdown;
        } else if (range.enabled) {
            range.countdown = Magnitude(range.period);
            DiRotatePalette(range.first, range.count, range.period < 0 ? -1 : 1);
        }
    }
    return 0;
}

uint32_t PfMsToNextStep() { return SysMsToStep(HostTicks(), LastStepTime, uint32_t(PfStepMs)); }

uint32_t PfCycleDue() {
    // While cycling is off, nothing is due, so the pump need not wake for this hook.
    if (!CyclingEnabled) return SysNothingDue;
    for (const CycleRange& range : CycleRanges) {
        if (range.count != 0 && range.enabled) return PfMsToNextStep();
    }
    return SysNothingDue;
}

int PfNearestColour(const PaletteEntry* palette, int r, int g, int b, int first, int last) {
    // Channels are compared without their two low bits; a target outside
    // 0..255 (a factor above 256 or below 0) is brought to the nearest end.
    const int tr = ClampChannel(r) & 0xFC, tg = ClampChannel(g) & 0xFC, tb = ClampChannel(b) & 0xFC;
    // If first is above last, the loop never runs and first is returned. A null palette also gives
    // first.
    first = ClampIndex(first);
    last = ClampIndex(last);
    if (!palette) return first;
    int best = first;
    int64_t bestDistance = NoDistance;
    for (int i = first; i <= last; ++i) {
        const int er = palette[i].r & 0xFC, eg = palette[i].g & 0xFC, eb = palette[i].b & 0xFC;
        // An exact match ends the search at once. Otherwise a tie keeps the earlier index, because
        // the comparison is strict.
        if (er == tr && eg == tg && eb == tb) return i;
        const int64_t distance =
            int64_t(RedWeight[Magnitude(er - tr)]) + GreenWeight[Magnitude(eg - tg)] + BlueWeight[Magnitude(eb - tb)];
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void PfBuildRemapTable(int table, const PaletteEntry* palette, int red, int green, int blue, int first, int last,
                       int searchFirst, int searchLast) {
    // An out-of-range table number changes nothing at all, not even the identity fill.
    if (table < 0 || table >= PfRemapTableCount) return;
    uint8_t* entries = RemapTables[table];
    // Entries outside first..last, and every entry when the palette is null, stay mapped to
    // themselves.
    for (int i = 0; i < 256; ++i) entries[i] = uint8_t(i);
    if (!palette) return;
    first = ClampIndex(first);
    last = ClampIndex(last);
    for (int i = first; i <= last; ++i) {
        const PaletteEntry& c = palette[i];
        int nearest;
        if (c.r < 5 && c.g < 5 && c.b < 5) {
            // Near black has no channel to scale: it takes the factors themselves.
            nearest = PfNearestColour(palette, red >> 2, green >> 2, blue >> 2, searchFirst, searchLast);
        } else {
            // Example: a channel of 200 with factor 128 looks for 200 × 128 / 256 = 100.
            nearest = PfNearestColour(palette, c.r * red / 256, c.g * green / 256, c.b * blue / 256, searchFirst,
                                      searchLast);
        }
        entries[i] = uint8_t(nearest);
    }
}

// The module's records on the platform's reset list.
namespace {

// A reset turns cycling back on rather than zeroing the enable word.
void CyclingFresh() { CyclingEnabled = 1; }

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(CycleRanges),
    PLATFORM_RECORD_RESET(CyclingEnabled, CyclingFresh),
    PLATFORM_RECORD(RemapTables),
    PLATFORM_RECORD(LastStepTime),
};

}  // namespace

const PlatformModuleReset PaletteEffectsStateRecords = PLATFORM_MODULE(Records, "palette effects");
