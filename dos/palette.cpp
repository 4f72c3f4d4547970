// The program's palette table and the VGA DAC: every entry 0..255 may be
// written; the DAC takes 6-bit values after the vertical retrace.
#include "dos/display.h"

#include "dospc/pc.h"
#include "dos/dos_resets.h"

namespace {

struct Palettes {
    PaletteEntry table[256];   // what was last written to the DAC
    PaletteEntry saved[256];   // the start-up palette
    PaletteEntry suspended[256];
};
Palettes g;

}  // namespace

// Callers pass a whole 256-entry table, as on the desktop: entry i is read
// from, and given back at, index i of it.
void DiSetPalette(const PaletteEntry* palette, int first, int count) {
    if (first < 0 || first > 255 || count <= 0) return;
    const int end = first + count > 256 ? 256 : first + count;
    if (palette)
        for (int i = first; i < end; i++) {
            g.table[i].r = palette[i].r;
            g.table[i].g = palette[i].g;
            g.table[i].b = palette[i].b;
        }
    PcOut(0x3C8, uint8_t(first));
    while (!(PcIn(0x3DA) & 0x08)) {
    }
    for (int i = first; i < end; i++) {
        PcOut(0x3C9, g.table[i].r >> 2);
        PcOut(0x3C9, g.table[i].g >> 2);
        PcOut(0x3C9, g.table[i].b >> 2);
    }
}

void DiGetPalette(PaletteEntry* palette, int first, int count) {
    if (!palette) return;
    for (int i = first < 0 ? 0 : first; i < first + count && i < 256; i++) {
        palette[i].r = g.table[i].r;
        palette[i].g = g.table[i].g;
        palette[i].b = g.table[i].b;
    }
}

void DiRotatePalette(int first, int count, int direction) {
    if (first < 0 || count < 2 || first + count > 256) return;
    PaletteEntry* p = g.table + first;
    const int last = count - 1;
    if (direction < 0) {
        const PaletteEntry moved = p[0];
        for (int i = 0; i < last; i++) p[i] = p[i + 1];
        p[last] = moved;
    } else {
        const PaletteEntry moved = p[last];
        for (int i = last; i > 0; i--) p[i] = p[i - 1];
        p[0] = moved;
    }
    DiSetPalette(nullptr, first, count);
}

void DiBlackPalette() {
    static const PaletteEntry black[256] = {};
    DiSetPalette(black, 0, 256);
}

void DiSavePalette() {
    for (int i = 0; i < 256; i++) g.saved[i] = g.table[i];
}

void DiRestoreSavedPalette() { DiSetPalette(g.saved, 0, 256); }

void DiSuspendPalette() {
    for (int i = 0; i < 256; i++) g.suspended[i] = g.table[i];
    DiRestoreSavedPalette();
}

void DiResumePalette() { DiSetPalette(g.suspended, 0, 256); }

namespace {

// The colour-distance weights of red, green and blue: i x i x 30, 60, 20.
struct DistanceTables {
    uint32_t red[256], green[256], blue[256];
};
DistanceTables Distance;

int Diff(int a, int b) { return a > b ? a - b : b - a; }

}  // namespace

void DiBuildDistanceTables() {
    for (uint32_t i = 0; i < 256; i++) {
        Distance.red[i] = i * i * 30;
        Distance.green[i] = i * i * 60;
        Distance.blue[i] = i * i * 20;
    }
}

// The program's entries 10 to 244 only: the pointer's colours (2..9,
// 246..253) and the fixed ends are never an answer.
int DiNearestColour(int red, int green, int blue) {
    if (Distance.green[1] == 0) DiBuildDistanceTables();
    const int r = red & 255, gr = green & 255, b = blue & 255;
    int best = 0;
    uint64_t bestDistance = ~uint64_t(0);
    for (int i = 10; i <= 244; i++) {
        const PaletteEntry& e = g.table[i];
        const uint64_t d = uint64_t(Distance.red[Diff(r, e.r)]) + Distance.green[Diff(gr, e.g)] + Distance.blue[Diff(b, e.b)];
        if (d == 0) return i;
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(g),
    PLATFORM_RECORD(Distance),
};

}  // namespace

const PlatformModuleReset DosPaletteStateRecords = PLATFORM_MODULE(Records, "palette");
