// The Tenet graph: three pies of the tenets' shares among the SOULs of the
// realms whose buttons are pressed, with their percentages below.
#include <cstdio>

#include "platform/windows/window.h"
#include "sim/history/history_state.h"
#include "sim/numbers/numbers.h"
#include "windows/graphview/graph_drawers.h"
#include "windows/graphview/graph_raster.h"
#include "windows/graphview/graphview.h"

namespace {

// The pie radius is 50 pixels, and 88 is the colour index used for the pies' outlines.
enum { Radius = 50, Outline = 88 };
// These are indexes into TenetCounts::part and Graphview.TenetPercent. The first four form the
// four-way split taken from bits 0-1 of a belief group. Zur and Ralf come from bit 2, and Suma and
// Susa from bit 3.
enum { Haha = 0, Hoho, Opra, Ocra, Zur, Ralf, Suma, Susa };

// The centres of the three pies: the four-way pie on the left, Suma/Susa on the right, and
// Zur/Ralf below between them.
const struct {
    int32_t x, y;
} kPies[3] = {{74, 76}, {252, 76}, {163, 135}};

// The tenet counts of the pressed realms and their total.
struct TenetCounts {
    uint64_t part[8];
    uint64_t total;
};

// Heaven's 16 belief groups are counted while its button is pressed, and so are Hell's. Each group
// adds to one part of every split. Group 13 (binary 1101), for example, adds to Hoho, Ralf and
// Susa. As a result each split sums to `total`.
TenetCounts Count() {
    TenetCounts c = {};
    const GraphSnapshot* realms[2] = {GraphRealmPressed(GraphHeavenButton) ? &HeavenSnapshot : nullptr,
                                      GraphRealmPressed(GraphHellButton) ? &HellSnapshot : nullptr};
    for (const GraphSnapshot* s : realms) {
        if (s == nullptr) continue;
        for (int g = 0; g < 16; ++g) {
            const uint64_t n = s->BeliefGroupSouls[g];
            c.part[g & 3] += n;
            c.part[(g & 4) ? Ralf : Zur] += n;
            c.part[(g & 8) ? Susa : Suma] += n;
            c.total += n;
        }
    }
    return c;
}

// Counts brought into 32 bits together, so that the shares keep their ratio.
int ShiftFor(uint64_t total) {
    // This is the smallest shift that brings total to 32 bits. A total of 2^33, for example, needs
    // a shift of 2. Each part is at most the total, so every part fits too.
    int shift = 0;
    while ((total >> shift) > 0xFFFFFFFFu) ++shift;
    return shift;
}

uint32_t Share(uint64_t part, uint64_t total, uint32_t whole) {
    const int shift = ShiftFor(total);
    return ScaleClamped(uint32_t(part >> shift), uint32_t(total >> shift), whole);
}

// The text is centred in a 100-pixel-wide caption column that starts at `left`, drawn with the
// same colour for both colour arguments.
void Caption(int32_t left, int32_t y, int colour, const char* format, unsigned percent) {
    char text[32];
    std::snprintf(text, sizeof text, format, percent);
    const int w = GraphTextWidth(text);
    GraphText(left + (100 - w) / 2, y, colour, colour, text);
}

}  // namespace

// The first three slices are scaled from their counts. When rounding pushes their sum over 360,
// degrees are taken back in the order shown, skipping any slice already at 0. The last slice takes
// the remainder, so all four add up to exactly 360. For example, 121, 120 and 120 sum to 361; HOHO
// drops to 119, and OCRA gets 0.
void TenetPieAngles(const uint32_t parts[4], uint32_t total, int angles[4]) {
    for (int i = 0; i < 3; ++i) angles[i] = int(ScaleClamped(parts[i], total, 360));
    // Rounding up can give more than 360: HOHO, OPRA, HAHA give a degree in turn.
    static const int order[3] = {Hoho, Opra, Haha};
    for (int turn = 0; angles[0] + angles[1] + angles[2] > 360; turn = (turn + 1) % 3) {
        if (angles[order[turn]] > 0) --angles[order[turn]];
    }
    angles[3] = 360 - (angles[0] + angles[1] + angles[2]);
}

// If no souls are counted or there is no surface, the percentages are zeroed and the plot is left
// as DrawGraphview set it. Otherwise the Hoho, Ralf and Susa percentages are filled in as
// remainders, so each split reads 100 unless the three scaled shares of the four-way split already
// exceed it. The slices are scaled from the shifted counts, not from these percentages, so a
// caption and its slice can differ by rounding.
void DrawTenetGraph(Window* window) {
    SetGraphTitle("Tenet Graph");
    const TenetCounts c = Count();
    uint8_t* percent = Graphview.TenetPercent;
    if (c.total == 0 || window == nullptr || window->surface == nullptr) {
        for (int i = 0; i < 8; ++i) percent[i] = 0;
        return;
    }
    ClearGraphPlot();
    percent[Opra] = uint8_t(Share(c.part[Opra], c.total, 100));
    percent[Ocra] = uint8_t(Share(c.part[Ocra], c.total, 100));
    percent[Haha] = uint8_t(Share(c.part[Haha], c.total, 100));
    const int three = percent[Opra] + percent[Ocra] + percent[Haha];
    percent[Hoho] = uint8_t(100 - (three < 100 ? three : 100));
    percent[Zur] = uint8_t(Share(c.part[Zur], c.total, 100));
    percent[Ralf] = uint8_t(100 - percent[Zur]);
    percent[Suma] = uint8_t(Share(c.part[Suma], c.total, 100));
    percent[Susa] = uint8_t(100 - percent[Suma]);

    Caption(24, 136, 12, "HAHA:  %u%%", percent[Haha]);
    Caption(24, 146, 123, "HOHO:  %u%%", percent[Hoho]);
    Caption(24, 156, 88, "OPRA:  %u%%", percent[Opra]);
    Caption(24, 166, 11, "OCRA:  %u%%", percent[Ocra]);
    Caption(113, 195, 12, "ZUR:   %u%%", percent[Zur]);
    Caption(113, 205, 123, "RALF:  %u%%", percent[Ralf]);
    Caption(202, 136, 12, "SUMA:  %u%%", percent[Suma]);
    Caption(202, 146, 123, "SUSA:  %u%%", percent[Susa]);

    // Every part is shifted by the same amount as the total, so the ratios survive the narrowing
    // to 32 bits.
    const int shift = ShiftFor(c.total);
    const uint32_t parts[4] = {uint32_t(c.part[Haha] >> shift), uint32_t(c.part[Hoho] >> shift),
                               uint32_t(c.part[Opra] >> shift), uint32_t(c.part[Ocra] >> shift)};
    int angles[4];
    TenetPieAngles(parts, uint32_t(c.total >> shift), angles);
    const int pieColours[4] = {12, 123, 88, 11};
    Surface* surface = window->surface;
    DrawPie(surface, kPies[0].x, kPies[0].y, Radius, Outline, 4, angles, pieColours);
    const int two[2] = {12, 123};
    int suma[2];
    // The Suma slice is scaled to degrees and the Susa slice is the rest. The Zur pie below is
    // built the same way.
    suma[0] = int(Share(c.part[Suma], c.total, 360));
    suma[1] = 360 - suma[0];
    DrawPie(surface, kPies[1].x, kPies[1].y, Radius, Outline, 2, suma, two);
    int zur[2];
    zur[0] = int(Share(c.part[Zur], c.total, 360));
    zur[1] = 360 - zur[0];
    DrawPie(surface, kPies[2].x, kPies[2].y, Radius, Outline, 2, zur, two);
    Graphview.GraphDrawn = 1;
}

// The percentages used here are those saved by the last draw. Each pie is tested with its rim
// included. In the four-way pie a tie goes to the earliest name. In the Suma/Susa pie a tie reads
// as SUSA, with "a single" experience. In the Zur/Ralf pie a tie reads as RALF. A click outside
// every pie shows nothing.
void ExplainTenetGraph(int32_t x, int32_t y) {
    const uint8_t* p = Graphview.TenetPercent;
    static char text[240];
    if (PointInCircle(kPies[0].x, kPies[0].y, Radius, x, y)) {
        static const char* const names[4] = {"HAHA", "HOHO", "OPRA", "OCRA"};
        static const char* const where[4] = {"Heaven AND Hell", "Heaven OR Hell", "Hell", "Heaven"};
        int most = 0;
        for (int i = 1; i < 4; ++i) {
            if (p[i] > p[most]) most = i;
        }
        std::snprintf(text, sizeof text,
                      "This graph shows the percentage of HAHA, HOHO, OPRA and OCRA SOULS.  Currently, most SOULS are "
                      "%sists, who believe that all SOULS go to %s.",
                      names[most], where[most]);
    } else if (PointInCircle(kPies[1].x, kPies[1].y, Radius, x, y)) {
        const bool single = p[Suma] <= p[Susa];
        std::snprintf(text, sizeof text,
                      "This graph shows the percentage of SUMA and SUSA SOULS.  Currently, most SOULS are SU%cAists, "
                      "who believe in %s vantrel experience%s.",
                      single ? 'S' : 'M', single ? "a single" : "multiple", single ? "" : "s");
    } else if (PointInCircle(kPies[2].x, kPies[2].y, Radius, x, y)) {
        const bool ralf = p[Ralf] >= p[Zur];
        std::snprintf(text, sizeof text,
                      "This graph shows the percentage of ZUR and RALF SOULS.  Currently, most souls are %sALFists, "
                      "who DO%s believe in Reincarnation.",
                      ralf ? "R" : "", ralf ? "" : " NOT");
    } else {
        return;
    }
    GraphBalloon(x, y, 120, text);
}
