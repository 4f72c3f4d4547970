// The Labor graph (each realm's workforce as lines of text) and the Belief
// graph (the souls of each belief group as bars).
#include <cstdio>

#include "platform/draw/draw.h"
#include "platform/windows/window.h"
#include "sim/history/history_state.h"
#include "sim/numbers/numbers.h"
#include "sim/world/realm.h"
#include "windows/graphview/graph_drawers.h"
#include "windows/graphview/graphview.h"

namespace {

// The width, in pixels, above which the amok line drops "RUNNING".
enum { AmokWidthLimit = 143 };

// One column per realm, indexed by realm. heading, indented and summary are the x positions of the
// total line, the staff lines and the summary lines.
const struct {
    int colour;
    int32_t heading, indented, summary;
    const char* workers;        // "ANGELS" / "DEMONS"
    const char* zones;
    const char* employed;
    const char* idle;
    const char* quotient;
} kColumns[2] = {
    {GraphHeavenColour, 17, 29, 23, "ANGELS", "Rewards", "Employed Angels", "Idle Angels", "AQ"},
    {GraphHellColour, 166, 178, 172, "DEMONS", "Punishments", "Employed Demons", "Idle Demons", "DQ"},
};

// Any realm other than heaven reads the hell snapshot.
const GraphSnapshot& SnapshotOf(int realm) { return realm == GraphRealmHeaven ? HeavenSnapshot : HellSnapshot; }

// Saturates at the 32-bit maximum, so a sum of several 32-bit counts cannot wrap before it is
// printed.
uint32_t Clamp(uint64_t v) { return uint32_t(v > 0xFFFFFFFFu ? 0xFFFFFFFFu : v); }

void Line(int realm, int32_t x, int32_t y, const char* text) {
    GraphText(x, y, kColumns[realm].colour, GraphBackground, text);
}

void DrawColumn(int realm) {
    const auto& c = kColumns[realm];
    const GraphSnapshot& s = SnapshotOf(realm);
    // The total workforce is idle plus both kinds of employed workers, and the employed count
    // leaves out the idle. Both sums run in 64 bits before clamping.
    const uint32_t workers = Clamp(uint64_t(s.Idle) + s.Homegrown + s.Imported);
    const uint32_t employed = Clamp(uint64_t(s.Homegrown) + s.Imported);
    char text[80];
    std::snprintf(text, sizeof text, "%s %s", FormatThousands(workers), c.workers);
    Line(realm, c.heading, 20, text);
    const struct {
        const char* place;
        uint32_t staff;
    } staff[] = {
        {c.zones, s.StaffInZones},         {"Ports", s.StaffInPorts},     {"KStations", s.StaffInKStations},
        {"KTrack", s.StaffInKTrack},       {"Siphons", s.StaffInSiphons}, {"Banks", s.StaffInBanks},
        {"TCenters", s.StaffInTCenters},   {"Gates", s.StaffInGates},     {"Limbos", s.StaffInLimbos},
    };
    // The nine staff lines run from y 30 to 110 in steps of 10. The rule at 120 falls right below
    // them.
    int32_t y = 30;
    for (const auto& line : staff) {
        std::snprintf(text, sizeof text, "%s in %s", FormatThousands(line.staff), line.place);
        Line(realm, c.indented, y, text);
        y += 10;
    }
    Line(realm, c.summary, 120, "________________");
    std::snprintf(text, sizeof text, "%s %s", FormatGraphNumber(employed, 1000000, 0), c.employed);
    Line(realm, c.summary, 130, text);
    std::snprintf(text, sizeof text, "%s %s", FormatThousands(s.Idle), c.idle);
    Line(realm, c.summary, 140, text);
    // The amok line at y 150 appears only when some workers run amok. Otherwise that slot is left
    // blank and the lines below keep their places.
    if (s.Amok != 0) {
        LaborAmokText(realm, s.Amok, text, sizeof text);
        Line(realm, c.summary, 150, text);
    }
    // The percentage is ScaleClamped of imported against employed on a scale of 100.
    std::snprintf(text, sizeof text, "%u%% Imported", unsigned(ScaleClamped(s.Imported, employed, 100)));
    Line(realm, c.summary, 170, text);
    const uint32_t topias = s.StructureCapacity[SnapshotTopias];
    const uint32_t housed = s.Housed < topias ? s.Housed : topias;
    // Commuters are employed workers beyond those housed, and the housed count is capped by topia
    // capacity. Example: 1000 employed, 700 housed and 600 topia capacity leaves 400 commuting.
    const uint32_t commuting = employed > housed ? employed - housed : 0;
    std::snprintf(text, sizeof text, "%u%% Commuting", unsigned(ScaleClamped(commuting, employed, 100)));
    Line(realm, c.summary, 180, text);
    std::snprintf(text, sizeof text, "%s Pennies per Year", FormatThousands(s.Wages));
    Line(realm, c.summary, 190, text);
    // With no workers the quotient is shown as n/a instead of a number.
    if (workers == 0) std::snprintf(text, sizeof text, "Average %s: n/a", c.quotient);
    else std::snprintf(text, sizeof text, "Average %s: %u", c.quotient, unsigned(s.AverageQuotient));
    Line(realm, c.summary, 200, text);
}

// The souls of a belief group over the realms whose buttons are pressed.
uint64_t GroupCount(int g) {
    uint64_t n = 0;
    // A group counts only in realms whose buttons are pressed, so with neither pressed every group
    // is 0.
    if (GraphRealmPressed(GraphHeavenButton)) n += HeavenSnapshot.BeliefGroupSouls[g];
    if (GraphRealmPressed(GraphHellButton)) n += HellSnapshot.BeliefGroupSouls[g];
    return n;
}

int GroupColour(int g) {
    static const int colours[4] = {123, 12, 11, 88};
    // The colour changes every four groups: groups 0..3 get colour 123 and 4..7 get colour 12. (g
    // / 4) & 3 wraps the cycle after sixteen groups.
    return colours[(g / 4) & 3];
}

}  // namespace

void LaborAmokText(int realm, uint32_t amok, char* out, size_t size) {
    const char* who = kColumns[realm & 1].workers;
    char number[20];
    std::snprintf(number, sizeof number, "%s", FormatThousands(amok));
    std::snprintf(out, size, "%s %s RUNNING AMOK!", number, who);
    // The long wording is tried first. If it is wider than AmokWidthLimit, the line is rewritten
    // with just "AMOK!".
    if (GraphTextWidth(out) > AmokWidthLimit) std::snprintf(out, size, "%s %s AMOK!", number, who);
}

void DrawLaborGraph(Window*) {
    SetGraphTitle("Labor Graph");
    ClearGraphPlot();
    DrawColumn(GraphRealmHeaven);
    DrawColumn(GraphRealmHell);
    Graphview.GraphDrawn = 1;
}

void DrawBeliefGraph(Window* window) {
    SetGraphTitle("Belief Graph");
    uint64_t total = 0;
    for (int g = 0; g < BeliefGroupCount; ++g) total += GroupCount(g);
    // With no souls to share out, the method returns after setting the title, before the plot is
    // cleared.
    if (total == 0 || window == nullptr || window->surface == nullptr) return;
    ClearGraphPlot();
    // Shares are worked out on counts brought into 32 bits together.
    int shift = 0;
    while ((total >> shift) > 0xFFFFFFFFu) ++shift;
    // Above, total was halved until it fits 32 bits. Each count is shifted by the same amount, so
    // every group's share of the total is kept.
    for (int g = 0; g < BeliefGroupCount; ++g) {
        const int32_t y = 40 + 11 * g;
        const uint32_t c = uint32_t(GroupCount(g) >> shift);
        const int colour = GroupColour(g);
        if (GroupCount(g) != 0) {
            // Bars start at x 94 with a full share worth 199 pixels. The frame then runs from the
            // bar's end to x 292, outlining the unused rest of the row.
            const int32_t w = int32_t(ScaleClamped(c, uint32_t(total >> shift), 199));
            GrFillRect(window->surface, 94, y, w, 10, colour);
            Rect outline = {93 + w, 292, y, y + 9};
            GrDrawFrame(window->surface, &outline, colour);
        }
        GraphText(14, y, colour, GraphBackground, BeliefGroupNames[g]);
    }
    Graphview.GraphDrawn = 1;
}

void ExplainBeliefGraph(int32_t x, int32_t y) {
    // Rows are 11 pixels apart from y 40. Example: y 62 gives group (62 - 40) / 11 = 2.
    if (y < 40 || y >= 216) return;
    const int g = (y - 40) / 11;
    if (g >= BeliefGroupCount) return;
    const int heaven = GraphRealmPressed(GraphHeavenButton), hell = GraphRealmPressed(GraphHellButton);
    const char* realms = heaven && hell ? "Heaven and Hell." : heaven ? "Heaven." : "Hell.";
    const uint64_t count = GroupCount(g);
    // The static buffer outlives the call, which it needs to because GraphBalloon receives a
    // pointer into it.
    static char text[160];
    if (count == 0) {
        std::snprintf(text, sizeof text, "There are NO %sists in %s", BeliefGroupNames[g], realms);
    } else {
        std::snprintf(text, sizeof text, "There are %s %sists in %s", FormatThousands(Clamp(count)),
                      BeliefGroupNames[g], realms);
    }
    GraphBalloon(x, y, 120, text);
}
