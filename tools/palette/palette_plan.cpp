/*
 * Computes the game's palette and serialises it as a resource. BuildPaletteColours starts from
 * black, puts the Windows system colours at both ends, then applies the rows of kPalettePlan in
 * table order through ApplyRow. Rows that derive lit or dark versions read entries set by earlier
 * rows, so the order of the table is part of the result. PalettePlanRowOf reports which row
 * finally decided an entry, and IsHighlightPair uses it to tell whether c + 10 is a lit form of c.
 * BuildPaletteResource writes the colours, then the cycle range records.
 */
#include "tools/palette/palette_plan.h"

namespace {

// The colours Windows keeps in entries 0..9 and 246..255; the resource
// carries them so that the file is a complete palette.
const Rgb kSystemLow[10] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},     {128, 128, 0},
                            {0, 0, 128},     {128, 0, 128}, {0, 128, 128},   {192, 192, 192},
                            {192, 220, 192}, {166, 202, 240}};
// BuildPaletteColours places these at entries 246..255 and the low set at 0..9.
const Rgb kSystemHigh[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                             {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                             {0, 255, 255},   {255, 255, 255}};

}  // namespace

// The plan of the game's entries. Rows are applied in order, so a later row
// may pin a single entry inside an earlier ramp. Ramps of the sin/virtue
// families run light to dark with the index, as the screens that use them as
// scales expect; the terrain grid 128..175 runs dark to light in steps of 10,
// so the map highlight (c -> c + 10) shows a lit version of the same colour.
const PaletteRow kPalettePlan[] = {
    // --- Tool, status and interface colours (below 32: never tinted by the highlight) ---
    {10, 10, kStyleSolid, {40, 160, 48}, {},
     "Envy/Contentment green: zoning tool, Envy permanent, money up, planet land"},
    {11, 11, kStyleSolid, {255, 208, 40}, {},
     "Avarice/Charity gold: zoning tool, temporary bar, pennies, Mapview outline"},
    {12, 12, kStyleSolid, {228, 40, 32}, {}, "Wrath/Peacefulness red: zoning tool, Hell, losses and warnings, blink"},
    {13, 13, kStyleSolid, {255, 140, 24}, {}, "Gluttony/Temperance orange: zoning tool, temporary bar, SOUL losses"},
    {14, 14, kStyleSolid, {110, 190, 255}, {}, "Pride/Humility sky blue: zoning tool, Heaven, the angel's text"},
    {15, 15, kStyleSolid, {240, 100, 200}, {}, "Lust/Chastity pink: zoning tool, spiffiness series"},
    {16, 16, kStyleSolid, {0, 0, 0}, {}, "black: generic zoning tool, disabled labels, free capacity, outflow"},
    {17, 17, kStyleSolid, {12, 10, 24}, {}, "window art: outer frame line; the structure chooser's text"},
    {18, 18, kStyleSolid, {236, 228, 200}, {}, "window art: bevel light edge"},
    {19, 19, kStyleSolid, {36, 32, 60}, {}, "background: map void, panels, plots, dialogs; dark text on light panels"},
    {20, 25, kStyleRamp, {236, 200, 120}, {92, 62, 28}, "window art: bronze frame ramp, light to dark"},
    {26, 26, kStyleSolid, {244, 238, 220}, {}, "text on dark colours; planet arctic"},
    {27, 27, kStyleSolid, {196, 190, 176}, {}, "window art: dim text"},
    {28, 28, kStyleSolid, {116, 112, 104}, {}, "window art: disabled text"},
    {29, 29, kStyleSolid, {204, 164, 104}, {}, "Sloth/Diligence tan: zoning tool"},
    {30, 30, kStyleSolid, {84, 70, 146}, {}, "structure chooser: the chosen entry's ground, a lit version of 19"},
    {31, 31, kStyleSolid, {255, 255, 255}, {}, "window art: white"},

    // --- Sin/virtue families and shared greys (highlight band, light to dark) ---
    {32, 47, kStyleRamp, {232, 232, 236}, {22, 22, 26},
     "generic family and interface greys: setup background, bevels 34/40/46, planet sin ramp, panel 47"},
    {48, 55, kStyleRamp, {255, 182, 226}, {96, 16, 64},
     "Lust/Chastity pink: 48 temporary and Limbo gauge, 54 permanent"},
    {56, 63, kStyleLitOf, {}, {}, "lit versions of 46..53 (greys, pinks): highlight of the Lust family"},
    {64, 71, kStyleRamp, {255, 72, 56}, {82, 10, 10},
     "Wrath/Peacefulness red: bad vibes 64..69, 68 permanent, Hell title 64"},
    {65, 65, kStyleSolid, {230, 80, 20}, {}, "lava on the overview map and Hell karma stations"},
    {72, 79, kStyleRamp, {255, 236, 120}, {110, 74, 0},
     "Avarice/Charity gold: 72 Limbo fill and portals, 77 permanent, population scale"},
    {80, 87, kStyleRamp, {255, 204, 128}, {120, 40, 0},
     "Gluttony/Temperance orange: 86 permanent, traffic, technology and tenet scales"},
    {88, 95, kStyleRamp, {176, 240, 150}, {16, 84, 24},
     "Envy/Contentment green: 88 temporary and good news, good vibes 89..94"},
    {96, 103, kStyleRamp, {240, 226, 190}, {92, 68, 42},
     "Sloth/Diligence tan: 98 temporary, 103 permanent, panels, mountains"},
    {120, 127, kStyleRamp, {226, 244, 255}, {16, 36, 110},
     "Pride/Humility blue: ice and water, 126 permanent and ocean, scales"},

    // --- Terrain grid: columns of 10 dark (bottom) to light (top) ---
    {132, 172, kStyleColumn, {120, 112, 104}, {250, 246, 236}, "Heaven ground: pearl clouds"},
    {133, 173, kStyleColumn, {56, 104, 48}, {200, 244, 176}, "Heaven meadow green"},
    {134, 174, kStyleColumn, {128, 100, 48}, {255, 232, 160}, "Heaven roads: gold stone"},
    {135, 175, kStyleColumn, {32, 80, 150}, {170, 220, 255}, "water: Heaven lakes and shores"},
    {136, 166, kStyleColumn, {56, 18, 14}, {176, 84, 56}, "Hell ground: red-brown rock"},
    {137, 167, kStyleColumn, {36, 28, 40}, {140, 120, 136}, "Hell ash and soot"},
    {128, 168, kStyleColumn, {30, 26, 26}, {156, 136, 120}, "Hell roads: basalt"},
    {129, 169, kStyleColumn, {100, 20, 0}, {255, 180, 60}, "lava and embers"},
    {130, 170, kStyleColumn, {46, 46, 52}, {210, 210, 214}, "rocks and siphons: stone grey"},
    {131, 171, kStyleColumn, {48, 28, 92}, {206, 176, 255}, "karma: track, stations, portals"},
    {104, 119, kStyleDarkOf, {}, {}, "dark versions of 114..129: deep water, shadows; 107/109/110 panel fills"},

    // --- Outside the highlight band: cycling colours and details the highlight leaves alone ---
    {176, 181, kStyleRamp, {70, 140, 220}, {200, 236, 255}, "cycling: Heaven water shimmer"},
    {182, 187, kStyleRamp, {255, 200, 60}, {150, 24, 0}, "cycling: lava flow"},
    {188, 191, kStyleRamp, {255, 250, 150}, {220, 40, 0}, "cycling: fire flicker"},
    {192, 195, kStyleRamp, {255, 250, 210}, {230, 180, 60}, "cycling: Heaven glow (halos, gates)"},
    {196, 199, kStyleRamp, {255, 120, 40}, {120, 10, 0}, "cycling: Hell embers"},
    {200, 203, kStyleRamp, {240, 220, 255}, {110, 60, 200}, "cycling: karma energy"},
    {204, 207, kStyleRamp, {255, 255, 255}, {150, 200, 230}, "cycling: soul shimmer"},
    {208, 212, kStyleRamp, {255, 250, 200}, {120, 90, 180}, "cycling: link marks under karma connections"},
    {213, 218, kStyleRamp, {255, 255, 255}, {140, 60, 220}, "cycling: link marks of the four centre tiles"},
    {219, 226, kStyleRamp, {248, 248, 252}, {70, 74, 84}, "structure details: silver, light to dark"},
    {227, 230, kStyleRamp, {255, 255, 200}, {230, 20, 10}, "cycling: alert flash of special buildings"},
    {231, 238, kStyleRamp, {255, 240, 160}, {110, 70, 10}, "structure details: gold, light to dark"},
    {239, 245, kStyleRamp, {252, 222, 192}, {96, 56, 40}, "people and portraits: skin and hair, light to dark"},
};
// Row count for the loops below, taken from the table itself.
const int kPalettePlanRows = sizeof(kPalettePlan) / sizeof(kPalettePlan[0]);

// Ranges 7 and 8 are the tempo's: the game stops them while paused, so the
// link marks of the karma connections stand still with the world.
const CycleRangePlan kCycleRanges[kCycleRangeCount] = {
    {6, 176, 181, 10, "Heaven water shimmer"},
    {12, 182, 187, 5, "lava flow"},
    {31, 188, 191, 1, "fire flicker"},
    {4, 192, 195, 15, "Heaven glow"},
    {8, 196, 199, 7, "Hell embers"},
    {16, 200, 203, 3, "karma energy"},
    {20, 204, 207, 3, "soul shimmer"},
    {32, 208, 212, 1, "link marks (tempo)"},
    {32, 213, 218, 1, "centre link marks (tempo)"},
    {40, 227, 230, 1, "alert flash"},
    {0, 0, 0, 0, "unused"},
    {0, 0, 0, 0, "unused"},
    {0, 0, 0, 0, "unused"},
    {0, 0, 0, 0, "unused"},
    {0, 0, 0, 0, "unused"},
};

namespace {

uint8_t Mix(uint8_t a, uint8_t b, int step, int steps) {
    // Linear blend with rounding half away from zero, since integer division truncates toward
    // zero. Going from 236 toward 92 at step 1 of 5 gives 236 + (-144 - 2) / 5 = 236 - 29 = 207.
    // At step = steps the result is exactly b.
    return static_cast<uint8_t>(a + ((b - a) * step + (b > a ? steps / 2 : -steps / 2)) / steps);
}

Rgb MixRgb(Rgb a, Rgb b, int step, int steps) {
    // A one-entry ramp has no steps, so it takes `a` instead of dividing by zero.
    if (steps == 0) return a;
    return {Mix(a.r, b.r, step, steps), Mix(a.g, b.g, step, steps), Mix(a.b, b.b, step, steps)};
}

// Lit: two fifths of the way to white; dark: seven tenths of each channel.
Rgb Lit(Rgb c) {
    // For example, 100 becomes 100 + 155 * 2 / 5 = 162.
    return {static_cast<uint8_t>(c.r + (255 - c.r) * 2 / 5), static_cast<uint8_t>(c.g + (255 - c.g) * 2 / 5),
            static_cast<uint8_t>(c.b + (255 - c.b) * 2 / 5)};
}

Rgb Dark(Rgb c) {
    // For example, 200 becomes 200 * 7 / 10 = 140.
    return {static_cast<uint8_t>(c.r * 7 / 10), static_cast<uint8_t>(c.g * 7 / 10),
            static_cast<uint8_t>(c.b * 7 / 10)};
}

void ApplyRow(const PaletteRow& row, Rgb colours[kPaletteSize]) {
    switch (row.style) {
        case kStyleSolid:
            for (int i = row.first; i <= row.last; ++i) colours[i] = row.from;
            break;
        case kStyleRamp:
            // Both ends are exact: first gets `from` and last gets `to`, so 20..25 spreads the
            // bronze over 5 steps.
            for (int i = row.first; i <= row.last; ++i) {
                colours[i] = MixRgb(row.from, row.to, i - row.first, row.last - row.first);
            }
            break;
        case kStyleColumn:
            // Only every tenth entry from first belongs to the column: 132..172 sets 132, 142,
            // 152, 162 and 172 as steps 0 to 4, from the dark `from` to the light `to`.
            for (int i = row.first; i <= row.last; i += 10) {
                colours[i] = MixRgb(row.from, row.to, (i - row.first) / 10, (row.last - row.first) / 10);
            }
            break;
        case kStyleLitOf:
            // Reads the entry ten below, so the rows that set those entries must come earlier in
            // the table: 56..63 take 46..53.
            for (int i = row.first; i <= row.last; ++i) colours[i] = Lit(colours[i - 10]);
            break;
        case kStyleDarkOf:
            // Runs downward because the row reads its own output. For 104..119, entries 110..119
            // use 120..129 from earlier rows, then 104..109 use 114..119 just written, so 109 is
            // the dark version of the dark version of 129. Running upward would read 114..119
            // before they were set.
            for (int i = row.last; i >= row.first; --i) colours[i] = Dark(colours[i + 10]);
            break;
    }
}

}  // namespace

const PaletteRow* PalettePlanRowOf(int entry) {
    const PaletteRow* found = nullptr;
    // Scans every row instead of stopping at the first, matching the order in which ApplyRow
    // applies them. For example, 65 lies in the 64..71 ramp, but the later solid row for 65 is
    // returned. Entries that no row covers, such as the system colours, give null.
    for (int r = 0; r < kPalettePlanRows; ++r) {
        const PaletteRow& row = kPalettePlan[r];
        if (entry < row.first || entry > row.last) continue;
        // A column row claims only the entries on its stride, as ApplyRow writes them.
        if (row.style == kStyleColumn && (entry - row.first) % 10 != 0) continue;
        found = &row;   // the last row that covers the entry decides
    }
    return found;
}

void BuildPaletteColours(Rgb colours[kPaletteSize]) {
    // Entries that neither a row nor a system colour sets stay black.
    for (int i = 0; i < kPaletteSize; ++i) colours[i] = {0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        colours[i] = kSystemLow[i];
        colours[246 + i] = kSystemHigh[i];
    }
    for (int r = 0; r < kPalettePlanRows; ++r) ApplyRow(kPalettePlan[r], colours);
}

bool IsHighlightPair(int c) {
    if (c < kHighlightFirst || c + 10 > kHighlightLast) return false;
    const PaletteRow* low = PalettePlanRowOf(c);
    const PaletteRow* high = PalettePlanRowOf(c + 10);
    if (!low || !high) return false;
    // With the same column row, c + 10 is the next lighter step of that column, for example 136
    // and 146 in the 136..166 row. The row pointers must be equal.
    if (low == high && low->style == kStyleColumn) return true;
    // Otherwise, for entries inside the band, the pair counts only when c + 10 was derived as the
    // lit version of c (46 and 56) or c as the dark version of c + 10 (104 and 114). Neighbouring
    // ramps such as 64 and 74 do not qualify.
    return high->style == kStyleLitOf || low->style == kStyleDarkOf;
}

int CyclePeriodForRate(int rate) {
    // Rates of 0 or less give 0, which is what the unused ranges have.
    if (rate <= 0) return 0;
    // The period is the floor of 1024 / (17 * rate), at least 1. Rate 6 gives 1024 / 102 = 10 and
    // rate 8 gives 7, the values kCycleRanges lists beside them. Any rate above 60 would give 0
    // and is raised to 1.
    int period = 1024 / (17 * rate);
    return period < 1 ? 1 : period;
}

Bytes BuildPaletteResource() {
    Rgb colours[kPaletteSize];
    BuildPaletteColours(colours);
    Bytes out;
    // Each colour takes four bytes in blue, green, red, zero order, the layout of a Windows
    // RGBQUAD.
    for (const Rgb& c : colours) {
        PutU8(&out, c.b);
        PutU8(&out, c.g);
        PutU8(&out, c.r);
        PutU8(&out, 0);
    }
    // Then eight bytes per cycle range: a zero word, the rate, a zero byte, a zero word, then the
    // low and high entry. The period column is not written.
    for (const CycleRangePlan& range : kCycleRanges) {
        PutU16(&out, 0);
        PutU8(&out, range.rate);
        PutU8(&out, 0);
        PutU16(&out, 0);
        PutU8(&out, range.low);
        PutU8(&out, range.high);
    }
    return out;
}

int GeneratePalette(uint32_t, Bytes* out) {
    *out = BuildPaletteResource();
    return 0;
}
