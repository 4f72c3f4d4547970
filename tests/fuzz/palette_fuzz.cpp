// The game's palette reader on any resource: the input is palette resource
// 33's bytes. A resource too short for its colours and ranges is refused and
// keeps nothing; one that loads sets entries 10 to 245 to its colours, and
// its cycling ranges then turn for a while, the remap tables are built from
// it and it is loaded again as a paused game does. The system's entries
// never change, nor does an entry outside every cycling range, and every
// block is given back at the end.
#include <cstdint>
#include <cstdlib>

#include "host/headless.h"
#include "platform/display/display.h"
#include "platform/display/palette_effects.h"
#include "platform/win32/display_state.h"
#include "shell/main_loop/game_palette.h"
#include "tests/fuzz/fuzz_platform.h"

namespace {

constexpr int Steps = 64;   // a range of the slowest rate turns once every 61 steps

bool SameColour(const HostRgb& a, const HostRgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Which entries some loaded cycling range covers.
void CyclingEntries(bool (&cycling)[256]) {
    for (bool& c : cycling) c = false;
    for (int i = 0; i < PfResourceRanges; ++i) {
        const CycleRange& range = CycleRanges[i];
        if (range.count == 0) continue;
        if (range.first < 0 || range.count < 0 || range.first + range.count > 256) std::abort();
        for (int e = range.first; e < range.first + range.count; ++e) cycling[e] = true;
    }
}

void Check(const uint8_t* data, size_t size) {
    HostRgb system[256];
    HostSystemPalette(system);
    const uint32_t heapBefore = HeapBytesUsed;
    const int loaded = LoadGamePalette();
    if (loaded != (size >= size_t(PfPaletteResourceSize) ? 0 : -1)) std::abort();
    if (loaded != 0) {
        // Refused: nothing kept, nothing set.
        if (HeapBytesUsed != heapBefore) std::abort();
        for (int i = 0; i < 256; ++i) {
            const bool program = i >= GamePaletteFirst && i < GamePaletteFirst + GamePaletteCount;
            const HostRgb grey = {uint8_t(i), uint8_t(i), uint8_t(i)};
            if (!SameColour(HlPaletteEntry(i), program ? grey : system[i])) std::abort();
        }
        return;
    }
    // The game's entries are the resource's colours ({blue, green, red, x}).
    for (int i = 0; i < 256; ++i) {
        const bool program = i >= GamePaletteFirst && i < GamePaletteFirst + GamePaletteCount;
        const HostRgb colour = {data[4 * i + 2], data[4 * i + 1], data[4 * i]};
        if (!SameColour(HlPaletteEntry(i), program ? colour : system[i])) std::abort();
    }
    bool cycling[256];
    CyclingEntries(cycling);
    HostRgb before[256];
    for (int i = 0; i < 256; ++i) before[i] = HlPaletteEntry(i);
    for (int step = 0; step < Steps; ++step) {
        HlAdvance(PfStepMs + 1);
        PfCycleService();
    }
    for (int i = 0; i < 256; ++i) {
        const bool program = i >= GamePaletteFirst && i < GamePaletteFirst + GamePaletteCount;
        if ((!program || !cycling[i]) && !SameColour(HlPaletteEntry(i), before[i])) std::abort();
    }
    // Two remap tables and a nearest-colour search over the palette as the
    // file gives it; the tables, factors and ranges come from the file too.
    if (PaletteEntry* palette = PfLoadPaletteWithCycles(nullptr, data, uint32_t(size))) {
        const uint8_t* f = data + PfPaletteBytes;
        for (int pick = 0; pick < 2; ++pick) {
            const uint8_t* p = f + 8 * pick;
            const int table = p[0] % PfRemapTableCount;
            const int first = p[1], last = p[2], from = p[3], to = p[4];
            PfBuildRemapTable(table, palette, p[5] * 2, p[6] * 2, p[7] * 2, first, last, from, to);
            for (int e = 0; e < 256; ++e) {
                const int got = RemapTables[table][e];
                const bool mapped = e >= first && e <= last;
                if (!mapped && got != e) std::abort();
                if (mapped && from <= to && (got < from || got > to)) std::abort();
            }
        }
        const int nearest = DiNearestColour(f[0], f[1], f[2]);
        if (nearest != 0 && (nearest < GamePaletteFirst || nearest >= GamePaletteFirst + GamePaletteCount))
            std::abort();
        HeFree(palette);
    }
    // Loaded again while paused: the tempo's ranges stay stopped.
    if (ReloadGamePalette(1) != 0) std::abort();
    if (CycleRanges[TempoCycleA].enabled || CycleRanges[TempoCycleB].enabled) std::abort();
    FreeGamePalette();
    if (HeapBytesUsed != heapBefore) std::abort();
}

}  // namespace

// The host, the heap and the file services start once; each input gets its
// own resource file, the resource manager restarted over it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const uint8_t none = 0;
    fuzz::StartResourcesOnce(fuzz::OneResourceFile(GamePaletteResource, &none, 0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RestartResources(fuzz::OneResourceFile(GamePaletteResource, data, size));
    // Every input starts from the program's first palette and no cycling.
    PaletteStart();
    PfShutdown();
    PfInitialize();
    HlSetTime(0);
    const bool returned = fuzz::Trapped([&] { Check(data, size); });
    if (!returned) std::abort();   // a palette resource never ends the program
    GamePaletteReset();
    return 0;
}
