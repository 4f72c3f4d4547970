// The Structures graph: for each class of structure Hell's and Heaven's
// capacity as two bars, filled to the souls they held, with the unused
// capacity blacked out at the top.
#include <cstdio>

#include "platform/draw/draw.h"
#include "platform/windows/window.h"
#include "sim/history/history_state.h"
#include "sim/numbers/numbers.h"
#include "windows/graphview/graph_drawers.h"
#include "windows/graphview/graphview.h"

namespace {

// Each structure class gets a column. Columns start at x 14 and are 60 pixels apart; column 3, for
// example, starts at 194. Each column holds two 20-pixel bars side by side, Hell at the column's x
// and Heaven 20 to the right. Bars stand on row 215, and the taller of a pair is 169 pixels high.
enum { ColumnLeft = 14, ColumnPitch = 60, BarWidth = 20, BarBottom = 215, BarHeight = 169 };

// The three tables are indexed by structure class 0..4, the same index used for StructureCapacity.
// They hold the short column label, the full name used in explanations, and the help text shown
// over the label band.
const char* const kClassLabels[5] = {"GATES", "STATIONS", "TOPIAS", "PORTS", "T-CENTERS"};
const char* const kClassNames[5] = {"GATES", "KARMA STATIONS", "TOPIAS", "PORTS", "TRAINING CENTERS"};
const char* const kClassHelp[5] = {
    "GATES are where SOULS enter the vantrel.  They are crucial for a realm to function.  Without them, SOULS cannot "
    "enter the vantrel and will be lost.",
    "KARMA STATIONS transport reincarnating SOULS back to the planet.  They are required for SOULS to reincarnate.",
    "TOPIAS house your workforce and reduce maintenance costs by eliminating their commute time.  Otherwise, "
    "commuting Angels and Demons demand higher compensation, like most people.",
    "PORTS allow SOULS to cross rivers by transporting them from one PORT to another.  Hence, building only one PORT "
    "is of no value.",
    "TRAINING CENTERS train SOULS to become Angels or Demons, thereby increasing your local workforce.  Local workers "
    "demand less compensation than imported ones.",
};

// Below 10,000 the capacity is written whole. Below 10,000,000 it is written in truncated
// thousands, so 25,400 becomes " Hell: 25K". Above that it is written in millions. snprintf cuts
// the text to `size`.
void CapacityText(char* out, size_t size, const char* prefix, uint32_t capacity) {
    if (capacity < 10000) std::snprintf(out, size, " %s: %u", prefix, unsigned(capacity));
    else if (capacity < 10000000) std::snprintf(out, size, " %s: %uK", prefix, unsigned(capacity / 1000));
    else std::snprintf(out, size, " %s: %uM", prefix, unsigned(capacity / 1000000));
}

// How full a class is, in percent, kept in a byte.
uint8_t Fullness(uint32_t population, uint32_t capacity) {
    // Populations above 10,000,000 are divided by one hundredth of the capacity. Smaller ones are
    // multiplied by 100 in 64 bits before dividing. In both cases a zero divisor becomes 1. For
    // example, 450 souls in a capacity of 500 give 90.
    uint64_t full;
    if (population > 10000000) full = population / (capacity / 100 > 0 ? capacity / 100 : 1);
    else full = uint64_t(population) * 100 / (capacity > 0 ? capacity : 1);
    return uint8_t(full);
}

}  // namespace

// Nothing is drawn for zero capacity or when there is no surface. The filled part rises from
// `bottom` by height x population / capacity rows. The frame spans `height` rows above `bottom`.
// Unused capacity is scaled the same way and blacked out from the top, one pixel inside the frame
// on each side.
void DrawStructureBar(Window* window, int32_t x, int32_t bottom, uint32_t population, uint32_t capacity,
                      uint32_t free, int32_t height, int32_t width, int frame, int fill) {
    if (capacity == 0 || window == nullptr || window->surface == nullptr) return;
    Surface* surface = window->surface;
    const int32_t filled = int32_t(ScaleClamped(uint32_t(height), capacity, population));
    GrFillRect(surface, x, bottom - filled + 1, width, filled, fill);
    // Rect fields are left, right, top, bottom.
    Rect outline = {x, x + width - 1, bottom - height, bottom};
    GrDrawFrame(surface, &outline, frame);
    if (free != 0) {
        const int32_t unused = int32_t(ScaleClamped(uint32_t(height), capacity, free));
        GrFillRect(surface, x + 1, bottom - height + 1, width - 2, unused, GraphBlack);
    }
}

// In each column the larger of the two realms' capacities gets the full 169-pixel bar, and the
// other is scaled against it. For example, Hell 2,000 and Heaven 1,000 give bars of 169 and about
// 84 pixels. A class with no capacity in either realm gets no bars, but its label and capacity
// lines are still written.
void DrawStructuresGraph(Window* window) {
    SetGraphTitle("Structures Graph");
    ClearGraphPlot();
    for (int i = 0; i < 5; ++i) {
        const int32_t x = ColumnLeft + ColumnPitch * i;
        const uint32_t hell = HellSnapshot.StructureCapacity[i], heaven = HeavenSnapshot.StructureCapacity[i];
        // m cannot be zero inside the branch, so neither scaling divides by zero.
        const uint32_t m = hell > heaven ? hell : heaven;
        if (m != 0) {
            DrawStructureBar(window, x, BarBottom, HellSnapshot.StructurePopulation[i], hell,
                             HellSnapshot.StructureFreeCapacity[i], int32_t(ScaleClamped(hell, m, BarHeight)), BarWidth,
                             GraphHellColour, GraphHellColour);
            DrawStructureBar(window, x + BarWidth, BarBottom, HeavenSnapshot.StructurePopulation[i], heaven,
                             HeavenSnapshot.StructureFreeCapacity[i], int32_t(ScaleClamped(heaven, m, BarHeight)),
                             BarWidth, GraphHeavenColour, GraphHeavenColour);
        }
        char text[40];
        // The label and the Hell and Heaven capacities sit on rows 16, 26 and 36 above the bars.
        GraphText(x, 16, 11, GraphBackground, kClassLabels[i]);
        CapacityText(text, sizeof text, "Hell", hell);
        GraphText(x, 26, GraphHellColour, GraphBackground, text);
        CapacityText(text, sizeof text, "Hvn", heaven);
        GraphText(x, 36, GraphHeavenColour, GraphBackground, text);
    }
    // Marks the plot as holding a graph, replacing the "Nothing to graph." state that
    // DrawGraphview set.
    Graphview.GraphDrawn = 1;
}

// The column comes from x. For example, x 200 gives column (200 - 14) / 60 = 3, with an offset of
// 6 into it. Above row 46 is the label band, where the class help is shown while x is below 312.
// Below it, only the 40 pixels of the two bars, left of x 313, are explained.
void ExplainStructuresGraph(int32_t x, int32_t y) {
    if (x < ColumnLeft) return;
    const int i = (x - ColumnLeft) / ColumnPitch;
    if (i < 0 || i >= 5) return;
    if (y < 46) {
        if (x < 312) GraphBalloon(x, y, 120, kClassHelp[i]);
        return;
    }
    if (x >= 313 || (x - ColumnLeft) - ColumnPitch * i > 40) return;
    const uint32_t hell = HellSnapshot.StructureCapacity[i], heaven = HeavenSnapshot.StructureCapacity[i];
    static char text[400];
    int n = std::snprintf(text, sizeof text, "This graph shows the population levels of all %s.", kClassNames[i]);
    // Appending stops once snprintf fails or the text has filled the buffer. n grows by the length
    // that was asked for, so after one truncation n is at least the buffer size and every later
    // call returns at once.
    auto add = [&](const char* format, const char* a, const char* b) {
        if (n < 0 || size_t(n) >= sizeof text) return;
        n += std::snprintf(text + n, sizeof text - size_t(n), format, a, b);
    };
    // The trailing %s is given an empty string so that every message fits add's two-string form.
    if (hell == 0 && heaven == 0) add("  You have NO %s!%s", kClassNames[i], "");
    else if (hell == 0) add("  You have NO %s in Hell.%s", kClassNames[i], "");
    else if (heaven == 0) add("  You have NO %s in Heaven.%s", kClassNames[i], "");
    const uint8_t hellFull = Fullness(HellSnapshot.StructurePopulation[i], hell);
    const uint8_t heavenFull = Fullness(HeavenSnapshot.StructurePopulation[i], heaven);
    // The warning is added when either realm is above 79 percent full.
    if (hellFull > 79 || heavenFull > 79) {
        add("  %s are getting very full! You may wish to BUILD AND/OR UPGRADE some %s.", kClassNames[i],
            kClassNames[i]);
    }
    GraphBalloon(x, y, 120, text);
}
