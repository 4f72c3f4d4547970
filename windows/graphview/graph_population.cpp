// The Population graph: a bar row per shown kind and realm, the permanent
// souls in the kind's dark colour, the temporary ones in its light colour
// after them, the zones' capacity framed around both.
#include <cstdio>

#include "platform/draw/draw.h"
#include "platform/windows/window.h"
#include "sim/history/history_state.h"
#include "sim/numbers/numbers.h"
#include "sim/souls/judgement.h"
#include "windows/graphview/graph_drawers.h"
#include "windows/graphview/graph_tables.h"
#include "windows/graphview/graphview.h"

namespace {

// Bars start at x 84 and are cut at 304. The scale line stands at x 292, and labels sit at x 16.
enum { BarLeft = 84, BarRight = 304, ScaleLineX = 292, ScaleColour = 26, LabelX = 16 };

// Each scale is five times the one before, starting at 1000.
const uint32_t kScales[] = {1000, 5000, 25000, 125000, 625000, 3125000, 15625000, 78125000, 390625000};

// Rows run realm by realm within each kind. When both realms are shown, even rows are Heaven and
// odd rows are Hell.
struct PopulationLayout {
    int both;             // both realms shown
    int realms[2];        // the shown realms in row order
    int realmCount;
    int32_t barHeight, areaTop;
};

PopulationLayout Layout() {
    const uint32_t* shown = Graphview.GraphRealmShown[GraphModePopulation];
    PopulationLayout l = {};
    if (shown[GraphRealmHeaven]) l.realms[l.realmCount++] = GraphRealmHeaven;
    if (shown[GraphRealmHell]) l.realms[l.realmCount++] = GraphRealmHell;
    l.both = l.realmCount == 2;
    l.barHeight = l.both ? 11 : 23;
    // Both realms give 11-pixel bars in a 153-pixel area (11 * 14 - 1); a single realm gives
    // 23-pixel bars in a 160-pixel area (23 * 7 - 1). In both cases the area ends at
    // GraphPlotBottom.
    l.areaTop = GraphPlotBottom - (l.both ? 11 * 14 - 1 : 23 * 7 - 1);
    return l;
}

const GraphSnapshot& SnapshotOf(int realm) { return realm == GraphRealmHeaven ? HeavenSnapshot : HellSnapshot; }

// Each count is the sum of two 32-bit fields, added in 64 bits.
uint64_t Permanent(const GraphSnapshot& s, int k) { return uint64_t(s.PermanentByKind[k]) + s.PermanentByKindB[k]; }
uint64_t Temporary(const GraphSnapshot& s, int k) { return uint64_t(s.TemporaryByKind[k]) + s.TemporaryByKindB[k]; }

// A bar from x with `length` pixels, cut so that it ends at x 304 at the latest.
int32_t Cut(int32_t x, uint64_t length) {
    // Example: from x 250 there is room for 55 pixels, so a length of 80 is cut to 55. A start
    // past 304 gives 0.
    const int64_t room = int64_t(BarRight) + 1 - x;
    if (room <= 0) return 0;
    return int32_t(length < uint64_t(room) ? length : uint64_t(room));
}

// The shown kinds in display order.
int ShownKinds(int kinds[GraphPairCount]) {
    int n = 0;
    for (int p = 0; p < GraphPairCount; ++p) {
        // The toggle at position p decides, and the kind shown there is KindOrder[p], reduced
        // modulo GraphPairCount.
        if (Graphview.GraphSinShown[GraphModePopulation][p]) kinds[n++] = KindOrder[p] % GraphPairCount;
    }
    return n;
}

void DrawRow(Surface* surface, int realm, int k, int32_t top, int32_t barHeight, uint32_t d) {
    const GraphSnapshot& s = SnapshotOf(realm);
    // d is the souls per pixel. The temporary bar starts where the permanent one ends, so both are
    // cut against the same right edge.
    const int32_t permanent = Cut(BarLeft, Permanent(s, k) / d);
    GrFillRect(surface, BarLeft, top, permanent, barHeight, GraphPermanentColour[k]);
    const int32_t temporary = Cut(BarLeft + permanent, Temporary(s, k) / d);
    GrFillRect(surface, BarLeft + permanent, top, temporary, barHeight, GraphTemporaryColour[k]);
    GraphText(LabelX, top + 1, GraphTemporaryColour[k], GraphTemporaryColour[k],
              realm == GraphRealmHeaven ? GraphVirtueAdjectives[k] : GraphSinAdjectives[k]);
    // The capacity frame has its own width. The free capacity is blacked out inside the frame's
    // right end, one pixel clear of its top and bottom edges.
    const int32_t w = Cut(BarLeft, s.CapacityByKind[k] / d);
    if (w > 0) {
        Rect frame = {BarLeft, BarLeft + w - 1, top, top + barHeight - 1};
        GrDrawFrame(surface, &frame, GraphTemporaryColour[k]);
        // The free width is held to the frame's width. It is filled only when it exceeds one
        // pixel, as f - 1 pixels wide.
        int32_t f = int32_t(s.FreeCapacityByKind[k] / d > uint32_t(w) ? uint32_t(w) : s.FreeCapacityByKind[k] / d);
        if (f > 1) GrFillRect(surface, BarLeft + w - f, top + 1, f - 1, barHeight - 2, GraphBlack);
    }
}

}  // namespace

// Returns the smallest scale at or above value. Example: 30000 gives 125000. Anything above
// 390625000 gives 3000000000.
uint32_t PopulationScale(uint32_t value) {
    for (uint32_t scale : kScales) {
        if (scale >= value) return scale;
    }
    return 3000000000u;
}

uint32_t DrawPopulationGraph(Window* window, MapView*, uint32_t scaleBase) {
    SetGraphTitle("Population Graph");
    const PopulationLayout l = Layout();
    int kinds[GraphPairCount];
    const int kindCount = ShownKinds(kinds);
    // A scaleBase of 0 is a measuring pass. It returns the largest population or capacity among
    // the shown rows, saturated to 32 bits, and draws nothing but the title.
    if (scaleBase == 0) {
        uint64_t largest = 0;
        for (int r = 0; r < l.realmCount; ++r) {
            const GraphSnapshot& s = SnapshotOf(l.realms[r]);
            for (int i = 0; i < kindCount; ++i) {
                const int k = kinds[i];
                const uint64_t population = Permanent(s, k) + Temporary(s, k);
                const uint64_t value = population > s.CapacityByKind[k] ? population : s.CapacityByKind[k];
                if (value > largest) largest = value;
            }
        }
        return largest > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(largest);
    }
    if (window == nullptr || window->surface == nullptr) return scaleBase;
    ClearGraphPlot();
    const uint32_t scale = PopulationScale(scaleBase);
    // A bar at the full scale is 200 pixels. Example: a scale of 125000 gives d = 625, so 125000
    // souls run from x 84 to 284, short of the scale line at 292. d is never below 2.
    const uint32_t d = scale / 200 < 2 ? 2 : scale / 200;
    Surface* surface = window->surface;
    GrFillRect(surface, ScaleLineX, l.areaTop, 1, GraphPlotBottom - l.areaTop + 1, ScaleColour);
    char text[48];
    std::snprintf(text, sizeof text, "Scale: %s", FormatThousands(scale));
    const int w = GraphTextWidth(text);
    // The label is right-aligned at x 307 as if at least 70 pixels wide, and sits 10 pixels above
    // the bar area.
    GraphText(307 - (w > 70 ? w : 70), l.areaTop - 10, ScaleColour, ScaleColour, text);
    int32_t top = l.areaTop;
    for (int i = 0; i < kindCount; ++i) {
        for (int r = 0; r < l.realmCount; ++r) {
            DrawRow(surface, l.realms[r], kinds[i], top, l.barHeight, d);
            top += l.barHeight;
        }
    }
    Graphview.GraphDrawn = 1;
    // Drawing returns scaleBase unchanged, unlike the measuring pass.
    return scaleBase;
}

void ExplainPopulationGraph(int32_t x, int32_t y) {
    const PopulationLayout l = Layout();
    if (l.realmCount == 0) return;
    // Above the bars, only the strip 10 pixels high at x beyond 236 explains the scale label.
    if (y < l.areaTop) {
        if (x > 236 && y >= l.areaTop - 10) {
            GraphBalloon(x, y, 120,
                         "This is the SCALE to which this graph is drawn to.  The number is the total capacity of "
                         "largest bar visible.");
        }
        return;
    }
    int kinds[GraphPairCount];
    const int kindCount = ShownKinds(kinds);
    // With both realms shown, two rows make up one kind, so the row is halved to find the kind.
    const int row = (y - l.areaTop) / l.barHeight;
    const int index = l.both ? row / 2 : row;
    if (index < 0 || index >= kindCount) return;
    const int k = kinds[index];
    static char text[640];
    if (x < BarLeft) {
        std::snprintf(text, sizeof text,
                      "This graph represents %s / %s.\nThe dark color represents the total PERMANENT population, and "
                      "the light color represents the total TEMPORARY population.  The black area inside the bar, if "
                      "any, represents the unused capacity for this virtue/sin.If your unused capacity is being eaten "
                      "away by a grey bar, you've got FROZEN or ABANDONED buildings.",
                      GraphVirtueNames[k], GraphSinNames[k]);
        GraphBalloon(x, y, 280, text);
        return;
    }
    const int realm = l.both ? ((row % 2) == 0 ? GraphRealmHeaven : GraphRealmHell) : l.realms[0];
    const GraphSnapshot& s = SnapshotOf(realm);
    const uint32_t capacity = s.CapacityByKind[k];
    if (capacity == 0) return;
    const uint64_t sum = Permanent(s, k) + Temporary(s, k);
    uint64_t full = 0;
    // Fullness is a percentage capped at 100. Above 10000000 souls the sum is divided by capacity
    // / 100, and a capacity under 100 then counts as 0%. Example: 20000000 souls in 25000000
    // capacity gives 20000000 / 250000 = 80.
    if (sum > 10000000) full = capacity < 100 ? 0 : sum / (capacity / 100);
    else full = sum * 100 / capacity;
    if (full > 100) full = 100;
    const char* name = realm == GraphRealmHeaven ? GraphVirtueNames[k] : GraphSinNames[k];
    char permanent[20], temporary[20], most[20];
    auto clamp = [](uint64_t v) { return uint32_t(v > 0xFFFFFFFFu ? 0xFFFFFFFFu : v); };
    std::snprintf(permanent, sizeof permanent, "%s", FormatThousands(clamp(Permanent(s, k))));
    std::snprintf(temporary, sizeof temporary, "%s", FormatThousands(clamp(Temporary(s, k))));
    std::snprintf(most, sizeof most, "%s", FormatThousands(capacity));
    int n = std::snprintf(text, sizeof text,
                          "Totals for %s:\n    Permanent SOULS:   %s\n    Temporary SOULS:   %s\n    Maximum Capacity:  "
                          "%s\n    %s is %lu%% full",
                          name, permanent, temporary, most, name, static_cast<unsigned long>(full));
    // The advice is appended only above 84% and only if the first text fitted the buffer.
    if (full > 84 && n > 0 && size_t(n) < sizeof text) {
        std::snprintf(text + n, sizeof text - size_t(n), "\nYOU MAY WISH TO ZONE MORE %s!", name);
    }
    GraphBalloon(x, y, 200, text);
}
