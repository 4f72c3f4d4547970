// The History graph: the ten yearly series over the chosen span, each as a
// line with its last value labelled, and the legend with its toggles.
#include <cstdio>

#include "platform/draw/draw.h"
#include "platform/widgets/button.h"
#include "platform/windows/window.h"
#include "sim/history/history_state.h"
#include "windows/graphview/graph_drawers.h"
#include "windows/graphview/graph_raster.h"
#include "windows/graphview/graphview.h"

namespace {

// FirstX is the x of the first sample and Pitch is the distance between samples, so sample i sits
// at 38 + 9 * i. The soul rate rows use the fixed range 26..2560 instead of the series' own
// extremes.
enum { FirstX = 38, Pitch = 9, SoulRateLow = 26, SoulRateHigh = 2560 };
// The rectangle cleared behind the legend text; the legend rows start two pixels below its top.
enum { LegendX = 16, LegendY = 220, LegendWidth = 280, LegendHeight = 80 };

// The rows in drawing and toggle order: the series, colour, glyph and the
// band of y it is drawn in.
const struct {
    int series;
    int colour;
    int glyph;
    // top and bottom bound the band that HistorySampleY maps each series into. Every band lies
    // within y 16..215, so no two rows need the same range.
    int32_t top, bottom;
    const char* legend;
} kRows[GraphHistoryToggleCount] = {
    {HistoryHellPopulation, 12, 'P', 16, 215, " %c: Hell Pop."},
    {HistoryHeavenPopulation, 14, 'C', 16, 215, " %c: Heaven Pop."},
    {HistoryPennies, 11, 8, 28, 215, " %c: Total Pennies"},
    {HistorySoulRate, 26, 'S', 40, 203, " %c: SOUL Rate"},
    {HistoryInflow, 10, '+', 52, 191, " %c: Penny Inflow"},
    {HistoryOutflow, 16, '-', 52, 191, " %c: Penny Outflow"},
    {HistoryLosses, 13, '*', 67, 164, " %c: SOUL Losses"},
    {HistoryEfficiency, 98, 'E', 55, 176, " %c: Average Efficiency"},
    {HistoryFateStructures, 100, 'F', 43, 188, " %c: Fate Structures"},
    {HistorySpiffiness, 15, '!', 31, 200, " %c: Overall Spiffiness"},
};

// The bounds ascend, and the first-match scan in RatingTitleWords depends on that. A score below a
// row's bound gets that row's two words.
const struct {
    uint32_t below;
    const char* first;
    const char* second;
} kRatings[] = {
    {100000, "Ultra", "Dork"},   {500000, "Astro", "Dweeb"},   {1000000, "Mega", "Shmuck"},
    {2000000, "Feh", "Master"},  {3000000, "B", "Ark"},        {5000000, "Sorta", "Sucky"},
    {10000000, "Quasi", "Deft"}, {20000000, "Para", "Kewl"},   {40000000, "Omni", "Hip"},
    {50000000, "Uber", "Suave"}, {67000000, "Hoopy", "Frood"},
};

// HistoryTable holds three records per series, one per span, so series 2 with span 1 is record 7.
// span % 3 keeps the index inside the series' own three records.
const HistorySeries& Record(int series, uint32_t span) { return HistoryTable[3 * series + int(span % 3)]; }

// Takes the two end points and passes them to GrDrawLine in x1, x2, y1, y2 order.
void Line(Surface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int colour) {
    GrDrawLine(surface, x1, x2, y1, y2, colour);
}

}  // namespace

// Maps low to bottom and high to top, linearly. Example: low 0, high 1000, top 16, bottom 215
// gives 199 rows and q = 5. Since q is under 100, u = 100 and q becomes 100000 / 199 = 502. The
// value 500 then lands at 215 - 50000 / 502 = 116.
int32_t HistorySampleY(int32_t value, int32_t low, int32_t high, int32_t top, int32_t bottom) {
    // 64-bit: a range from a large debt to large wealth spans more than 31 bits.
    const int64_t range = int64_t(high) - low, rows = bottom - top > 0 ? bottom - top : 1;
    int64_t q = range / rows;
    if (q < 1) q = 1;
    // When fewer than 100 units fall to a row, the arithmetic runs in hundredths so the division
    // keeps its precision. A zero range still ends with q = 1 and never divides by zero.
    const int64_t u = q < 100 ? 100 : 1;
    q = range * u / rows;
    if (q < 1) q = 1;
    int64_t y = bottom - (int64_t(value) - low) * u / q;
    // The band's top is applied first, then the plot's own limits. A value below low is held only
    // by GraphPlotBottom, not by the band's bottom.
    if (y < top) y = top;
    if (y > GraphPlotBottom) y = GraphPlotBottom;
    if (y < GraphPlotY) y = GraphPlotY;
    return int32_t(y);
}

void HistoryLabelText(int series, int32_t value, uint32_t shift, int glyph, char* out, size_t size) {
    // The soul rate is read as 256ths, so 384 prints as "S: 1.50". For negatives the sign travels
    // on the whole part and the hundredths are printed unsigned.
    if (series == HistorySoulRate) {
        const int64_t w = int64_t(value) * 100 / 256;
        std::snprintf(out, size, "%c: %lld.%02lld", glyph, static_cast<long long>(w / 100),
                      static_cast<long long>(w % 100 < 0 ? -(w % 100) : w % 100));
        return;
    }
    // Unshifted values are shortened by size. Example: 25000 prints as 25K and 12345678 prints as
    // 12M. Negatives switch to K only from -100000 and to M only from -10000000.
    if (shift == 0) {
        if (value <= -10000000) std::snprintf(out, size, "%c: %dM", glyph, value / 1000000);
        else if (value <= -100000) std::snprintf(out, size, "%c: %dK", glyph, value / 1000);
        else if (value < 10000) std::snprintf(out, size, "%c: %d", glyph, value);
        else if (value < 10000000) std::snprintf(out, size, "%c: %dK", glyph, value / 1000);
        else std::snprintf(out, size, "%c: %dM", glyph, value / 1000000);
        return;
    }
    // 64-bit: the millions shifted back up exceed 31 bits from a shift of 11.
    const uint32_t s = shift < 40 ? shift : 40;
    // Whole millions are multiplied by 2 to the shift, with the shift capped at 40. Example:
    // 7000000 with shift 2 gives 28M; 5000000 with shift 11 gives 10240 millions, printed as 10B.
    const int64_t millions = int64_t(value / 1000000) * (int64_t(1) << s);
    if (shift <= 4) std::snprintf(out, size, "%c: %lldM", glyph, static_cast<long long>(millions));
    else std::snprintf(out, size, "%c: %lldB", glyph, static_cast<long long>(millions / 1000));
}

// Returns the words of the first rating whose bound exceeds score. Example: 750000 passes 100000
// and 500000 and stops at 1000000. Scores of 67000000 and above fall through to the last pair.
void RatingTitleWords(uint32_t score, const char** first, const char** second) {
    for (const auto& rating : kRatings) {
        if (score < rating.below) {
            *first = rating.first;
            *second = rating.second;
            return;
        }
    }
    *first = "Project";
    *second = "Leader";
}

void DrawRatingTitle(Window*, uint32_t score, int32_t x, int32_t y) {
    const char *first = nullptr, *second = nullptr;
    RatingTitleWords(score, &first, &second);
    // The two words sit 20 and 10 pixels above the line's end. They are held to y 16 and 26 so
    // they stay inside the plot and never overlap each other.
    GraphText(x, y - 20 > 16 ? y - 20 : 16, 15, GraphBackground, first);
    GraphText(x, y - 10 > 26 ? y - 10 : 26, 15, GraphBackground, second);
}

void DrawHistorySeries(Window* window, int record, int32_t low, int32_t high, int colour, int glyph, int32_t top,
                       int32_t bottom) {
    // record is an index into HistoryTable, 3 * series + span, and anything outside it draws
    // nothing.
    if (window == nullptr || window->surface == nullptr || record < 0 || record >= HistoryRecordCount) return;
    Surface* surface = window->surface;
    const HistorySeries& h = HistoryTable[record];
    // The record's Count may exceed the stored samples, so only HistorySampleCount of them are
    // read.
    const int n = h.Count < int(HistorySampleCount) ? int(h.Count) : int(HistorySampleCount);
    const int series = record / 3;
    // Every span other than HistorySpanYears ends in a short level dash instead of a joining
    // segment.
    const bool longSpan = record % 3 != HistorySpanYears;
    int32_t x = FirstX, y = 0;
    if (n >= 1) y = HistorySampleY(h.Samples[0], low, high, top, bottom);
    // A lone sample has no segment to draw, so it is shown as a six-pixel dash at x 42..47.
    if (n == 1) Line(surface, 42, y, 47, y, colour);
    for (int i = 1; i < n; ++i) {
        const int32_t next = HistorySampleY(h.Samples[i], low, high, top, bottom);
        // Example with three samples on a long span: the first segment runs from x 38 to 47, then
        // a dash is drawn at 51..56 at the last sample's height.
        if (longSpan && i == n - 1) Line(surface, x + 4, next, x + 9, next, colour);
        else Line(surface, x, y, x + Pitch, next, colour);
        x += Pitch;
        y = next;
    }
    // After the loop, x and y are the last point drawn, so the label starts one pixel to its
    // right. The spiffiness series shows its rating title instead of a number.
    if (n >= 1) {
        const int32_t value = h.Samples[n - 1];
        const int32_t labelY = y - 10 > 16 ? y - 10 : 16;
        if (series == HistorySpiffiness) {
            DrawRatingTitle(window, uint32_t(value), x + 1, y);
        } else {
            char text[48];
            HistoryLabelText(series, value, h.Shift, glyph, text, sizeof text);
            GraphText(x + 1, labelY, colour, GraphBackground, text);
        }
    }
    Graphview.GraphDrawn = 1;
}

void DrawHistoryGraph(Window* window) {
    SetGraphTitle("History Graph");
    ClearGraphPlot();
    // Only the three spans exist; % 3 keeps a stray setting on a valid record.
    const uint32_t s = Graphview.HistorySpanShown % 3;
    const HistorySeries &hell = Record(HistoryHellPopulation, s), &heaven = Record(HistoryHeavenPopulation, s);
    // Hell and heaven populations share one range, as do inflow and outflow, so each pair is drawn
    // to a common scale and can be compared line against line.
    const int32_t popLow = hell.Min < heaven.Min ? hell.Min : heaven.Min;
    const int32_t popHigh = hell.Max > heaven.Max ? hell.Max : heaven.Max;
    const HistorySeries &in = Record(HistoryInflow, s), &out = Record(HistoryOutflow, s);
    const int32_t flowLow = in.Min < out.Min ? in.Min : out.Min;
    const int32_t flowHigh = in.Max > out.Max ? in.Max : out.Max;
    for (int row = 0; row < GraphHistoryToggleCount; ++row) {
        // A row whose toggle is off draws nothing. The row index is also the toggle index into
        // HistoryShown.
        if (!Graphview.HistoryShown[row]) continue;
        const auto& r = kRows[row];
        const HistorySeries& h = Record(r.series, s);
        int32_t low = h.Min, high = h.Max;
        if (r.series == HistoryHellPopulation || r.series == HistoryHeavenPopulation) {
            low = popLow;
            high = popHigh;
        } else if (r.series == HistoryInflow || r.series == HistoryOutflow) {
            low = flowLow;
            high = flowHigh;
        } else if (r.series == HistorySoulRate) {
            low = SoulRateLow;
            high = SoulRateHigh;
        }
        // The band comes from the row table, and the range comes from whichever case above
        // applied.
        DrawHistorySeries(window, 3 * r.series + int(s), low, high, r.colour, r.glyph, r.top, r.bottom);
    }
    Graphview.GraphDrawn = 1;
}

void DrawHistoryLegend(Window* window) {
    if (window == nullptr || window->surface == nullptr) return;
    GrFillRect(window->surface, LegendX, LegendY, LegendWidth, LegendHeight, GraphBackground);
    for (int row = 0; row < GraphHistoryToggleCount; ++row) {
        char text[48];
        std::snprintf(text, sizeof text, kRows[row].legend, kRows[row].glyph);
        // Rows 0..5 form the left column at x 34 and rows 6..9 the right at x 172, each 10 pixels
        // apart. Example: row 7 lands at x 172, y 232.
        const int32_t x = row < 6 ? 34 : 172, y = 222 + 10 * (row < 6 ? row : row - 6);
        GraphText(x, y, kRows[row].colour, GraphBackground, text);
    }
    // Each toggle button is re-enabled and shown, and its pressed state is set from HistoryShown.
    // A button that GraphButton cannot find is skipped.
    for (int i = 0; i < GraphHistoryToggleCount; ++i) {
        Window* button = GraphButton(GraphToggleFirst + i);
        if (button == nullptr) continue;
        BtEnable(button, 1);
        BtSetState(button, Graphview.HistoryShown[i] != 0, 0);
        WnShow(button, 1);
        GraphDrawButton(button);
    }
    // Only a strip from y 220 to 299, spanning x 16..295, is invalidated.
    const Rect area = {LegendX, 295, LegendY, 299};
    WnInvalidate(window, &area);
}

// Opens a 120-pixel help balloon at the pointer for the given series.
void ShowHistoryToggleHelp(int series, int32_t x, int32_t y) { GraphBalloon(x, y, 120, GraphHistoryHelp(series)); }
