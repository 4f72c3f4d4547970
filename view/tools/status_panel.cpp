/*
 * Draws the control panel's status widgets. The upper box holds money, tool name and cost; the
 * lower box holds souls, lost souls, population and soul rate; above them sit the rolling year
 * counter and the sin-weight bars. Formatting helpers turn Money pairs and rates into text, and
 * the draw routines render it in font 500 inside a StatusFontScope, then invalidate only their
 * boxes. StatusPanel keeps the figures last shown, so TrendColour can compare against them and
 * FollowWorldOnPanel redraws only when a figure has changed.
 */
#include "view/tools/status_panel.h"

#include <cstdio>
#include <cstring>

#include "platform/app/application.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/windows/window.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/numbers.h"
#include "sim/planet/planet_sector.h"
#include "sim/souls/judgement.h"
#include "sim/world/realm.h"
#include "sim/year/scheduler.h"
#include "view/tools/control_panel.h"
#include "view/tools/panel_seams.h"
#include "view/tools/tool_state.h"
#include "sim/state_record.h"

StatusPanelRecord StatusPanel;

namespace {

// The status font resource and the x every status line is centred on.
enum { StatusFont = 500, TextCentreX = 64 };
// Baseline y of each status line; the first three fall in kUpperArea, the rest in kLowerArea.
enum { LinePennies = 18, LineToolName = 29, LineCost = 40, LineSouls = 359, LineLost = 369, LineEmbos = 380, LineRate = 391 };
// Fields run x1, x2, y1, y2, as the size notes show.
const Rect kUpperArea = {15, 112, 18, 48};    // (15, 18) 98 x 31
const Rect kLowerArea = {15, 111, 358, 399};  // (15, 358) 97 x 42
const Rect kYearArea = {15, 95, 7, 17};
const Rect kBarsArea = {95, 110, 7, 22};
// The year's last digit sits at x 83 and each earlier digit 6 to the left; the label ends 30 left
// of the leftmost digit; resting digits sit at y 8.
enum { YearRightX = 83, YearDigitStep = 6, YearLabelGap = 30, YearRestY = 8 };
// Bar i stands at x 96 + 2i on baseline 17, one pixel per 24 of weight, at most 10 pixels.
enum { BarsLeft = 96, BarsBottom = 17, BarsMaxHeight = 10, BarsWeightStep = 24 };

// Indexed by bar position; the highlight colour replaces the normal one on the bar being
// highlighted.
const uint8_t kBarColours[SinKindCount] = {88, 11, 13, 98, 48, 12, 14};
const uint8_t kBarHighlights[SinKindCount] = {10, 77, 86, 103, 54, 68, 126};

// Indexed by tool id; ToolNameText names tool 16 by genus before reaching this table.
const char* const kToolNames[ToolCount] = {
    "Unknown Command",   "Envy/Contented",    "Avarice/Charity",  "Gluttny/Temprnce", "Sloth/Diligence",
    "Lust/Chastity",     "Wrath/Peaceful",    "Pride/Humility",   "Zoning: Generic",  "Zoning: Gates",
    "Zoning: Roads",     "Zoning: Stations",  "Zoning: Track",    "Zoning: Topias",   "Zoning: T Centers",
    "Zoning: Ports",     "Zoning: Siphons",   "Zoning: SPECIALS", "LDomes/Omniblges", "Zoning: Limbos",
    "Nuke Structure",    "Microview",         "SOULview",
};

// The phases of the year and how far the rolling digits have moved: the
// rows of the digits and of their successors (-1: none).
struct RollRow {
    int phase;
    int32_t digits, successors;
};
const RollRow kRolls[] = {{10, 7, 16}, {15, 7, 16}, {100, 7, 16}, {90, 6, 15}, {40, 5, 14},
                          {50, 4, 13}, {60, 3, 12}, {70, 2, 11},  {80, 1, 10}};

constexpr int kRestPhase = -1;   // no phase of the year: the digits at rest

RollRow RollOf(int phase) {
    for (const RollRow& r : kRolls) {
        if (r.phase == phase) return r;
    }
    // Unlisted phases, kRestPhase among them, give the rest row with successors -1, which callers
    // read as not rolling.
    return {phase, YearRestY, -1};
}


int64_t Value(Money m) { return MoneyToInt64(m); }

// Text in the status font, centred at x 64, clipped to `area`.
void CentredText(Window* panel, int32_t y, const char* text, uint8_t colour, const Rect& area) {
    // Centring uses the text's pixel width: a 40-pixel text starts at x 44.
    const int32_t x = TextCentreX - FtTextWidth(text) / 2;
    FtSetColours(StatusFont, 1, 2, colour, colour);
    Rect clip = area;
    FtDrawText(panel, x, y, nullptr, &clip, text, FtPlainSpaces);
}

// The status font made current with its colours kept, for one drawing.
struct StatusFontScope {
    uint32_t previous;
    uint8_t saved[FtColourSlots] = {};
    int slots;
    // Selects the status font and saves its colour slots; the destructor restores at most
    // FtColourSlots of them and the previous font when there was one, so colours can be set freely
    // inside the scope.
    StatusFontScope() : previous(FtSelectFont(StatusFont)), slots(FtGetColours(StatusFont, FtColourSlots, saved)) {}
    ~StatusFontScope() {
        FtSetColourSlots(StatusFont, slots < FtColourSlots ? slots : FtColourSlots, saved);
        if (previous != 0) FtSelectFont(previous);
    }
    StatusFontScope(const StatusFontScope&) = delete;
    StatusFontScope& operator=(const StatusFontScope&) = delete;
};

// The dome souls and total souls of both realms, summed into one Money.
Money SoulsInTheVantrel() {
    Money m = {0, 0};
    MoneyAddMoney(&m, HellRealm.DomeSouls);
    MoneyAddMoney(&m, HeavenRealm.DomeSouls);
    MoneyAdd(&m, HellRealm.TotalSouls);
    MoneyAdd(&m, HeavenRealm.TotalSouls);
    return m;
}

void Invalidate(Window* panel, const Rect& r) {
    // WnInvalidate takes a non-const pointer, so a local copy is passed.
    Rect area = r;
    WnInvalidate(panel, &area);
}

// Both the window and its surface are needed; every draw routine returns early otherwise.
bool CanDraw(Window* panel) { return panel != nullptr && panel->surface != nullptr; }

}  // namespace

// ---------------------------------------------------------------- texts

void MoneyText(Money m, char* out, size_t size) {
    // With high word 0 the figure is shown whole; beyond that only millions are shown. Trace: high
    // 1, low 2,000,000 gives 2 + 4295 = 4297, printed through FormatThousands with M.
    if (m.high == 0) {
        std::snprintf(out, size, "%s%c", FormatThousands(m.low), PennySign);
    } else if (m.high == -1) {
        std::snprintf(out, size, "-%s%c", FormatThousands(m.low), PennySign);
    } else if (m.high < 0) {
        // For a negative high word, -(high + 1) counts the whole words: high -2 adds 4295 millions
        // to those of low.
        const uint32_t millions = m.low / 1000000u + 4295u * static_cast<uint32_t>(-(m.high + 1));
        std::snprintf(out, size, "-%sM%c", FormatThousands(millions), PennySign);
    } else {
        const uint32_t millions = m.low / 1000000u + 4295u * static_cast<uint32_t>(m.high);
        std::snprintf(out, size, "%sM%c", FormatThousands(millions), PennySign);
    }
}

void CountText(const char* label, Money m, char* out, size_t size) {
    // A negative high word counts as 0. Trace: high 30, low 0 gives (0 + 43 * 30) / 10 = 129,
    // shown with B.
    const uint32_t high = m.high < 0 ? 0u : static_cast<uint32_t>(m.high);
    if (high == 0) {
        std::snprintf(out, size, "%s: %s", label, FormatThousandsK(m.low));
    } else if (high < 26) {
        std::snprintf(out, size, "%s: %sM", label, FormatThousands(m.low / 1000000u + 4295u * high));
    } else {
        std::snprintf(out, size, "%s: %sB", label, FormatThousands((m.low / 100000000u + 43u * high) / 10u));
    }
}

const char* ToolNameText(int tool, int genus) {
    // Tool 16 is named by the current genus: genus 19 shows Banks, any other Siphons.
    if (tool == ToolSiphonsBanks) return genus == 19 ? "Zoning: Banks" : "Zoning: Siphons";
    if (tool < 1 || tool >= ToolCount) return kToolNames[0];
    return kToolNames[tool];
}

void CostText(uint32_t cost, char* out, size_t size) {
    // A zero cost gives an empty string, so nothing is printed.
    if (cost == 0) {
        if (size > 0) out[0] = 0;
        return;
    }
    std::snprintf(out, size, "Cost: %s %c", FormatThousandsK(cost), PennySign);
}

void SoulRateText(uint32_t soulRate, char* out, size_t size) {
    // soulRate is read in 256ths and shown to two decimals: 384 gives 38400 >> 8 = 150, shown as
    // 1.50.
    const uint32_t r = static_cast<uint32_t>((static_cast<uint64_t>(soulRate) * 100u) >> 8);
    std::snprintf(out, size, "%u.%02u%c per SOUL", r / 100u, r % 100u, PennySign);
}

uint8_t TrendColour(Money now, Money shown, uint8_t* rising) {
    // Equal figures keep the previous direction, so a steady figure keeps the colour of its last
    // change.
    if (Value(now) > Value(shown)) *rising = 1;
    else if (Value(now) < Value(shown)) *rising = 0;
    return *rising ? StatusGood : StatusBad;
}

// The digits nearer their place win, so that stopping never turns the
// counter back from a year it mostly showed.
uint32_t YearAtRest(uint32_t year, int phase) {
    // Trace: phase 80 has digits at row 1 and successors at 10, so 7 rows gone and 2 to come,
    // which shows year + 1; phase 10 has 1 gone and 8 to come, which shows the year.
    const RollRow roll = RollOf(phase);
    if (roll.successors < 0) return year;
    const int32_t gone = YearRestY - roll.digits, toCome = roll.successors - YearRestY;
    return toCome < gone ? year + 1 : year;
}

int YearGlyphs(uint32_t year, int phase, YearGlyph* out, int capacity, int32_t* labelX) {
    const RollRow roll = RollOf(phase);
    const bool rolling = roll.successors >= 0;
    int count = 0;
    auto put = [&](int digit, int32_t x, int32_t y) {
        // Glyphs beyond capacity are dropped, so the count never exceeds capacity.
        if (count < capacity) out[count++] = {static_cast<char>('0' + digit), x, y};
    };
    int32_t x = YearRightX;
    int32_t leftmost = x;
    uint32_t n = year;
    // Rolling: the last digit, and while it turns over from 9 the digit
    // before it too; a year of nines brings a new leading 1.
    // The last digit is always drawn: a year's last digit is never a
    // leading zero (year 0 shows its 0).
    for (;;) {
        // Trace at phase 60: year 1999 puts 9 and 0 at x 83 and 77, then 1 and 2 at 71, so the
        // label sits at 41; year 99 ends with a new 1 at x 71 on the successor row.
        const int d = static_cast<int>(n % 10u);
        n /= 10u;
        put(d, x, roll.digits);
        if (rolling) put((d + 1) % 10, x, roll.successors);
        leftmost = x;
        x -= YearDigitStep;
        if (d != 9) break;
        if (n == 0) {
            if (rolling) {
                put(1, x, roll.successors);
                leftmost = x;
            }
            break;
        }
    }
    // The digits that stay.
    while (n > 0) {
        put(static_cast<int>(n % 10u), x, YearRestY);
        leftmost = x;
        x -= YearDigitStep;
        n /= 10u;
    }
    // The label goes left of whatever was drawn furthest left, a new leading 1 included.
    if (labelX != nullptr) *labelX = leftmost - YearLabelGap;
    return count;
}

// ---------------------------------------------------------------- drawing

void DrawYear() {
    Window* panel = ControlPanel.Panel;
    if (!CanDraw(panel)) return;
    // The year box, 80 x 11 from (15, 7), is cleared before each draw.
    GrFillRect(panel->surface, kYearArea.x1, kYearArea.y1, 80, 11, StatusBackground);
    YearGlyph glyphs[24];
    int32_t labelX = 0;
    // Standing still, the digits rest whole inside the box rather than
    // half-rolled; moving, they roll with the year's phase.
    const bool still = YearStandsStill();
    const uint32_t year = still ? YearAtRest(GameYear, SimPhaseVar) : GameYear;
    const int count = YearGlyphs(year, still ? kRestPhase : SimPhaseVar, glyphs, 24, &labelX);
    // Digits and label show StatusGood while the game runs and StatusBad while it is paused.
    const uint8_t colour = PanelShell.gameSpeed() != 0 ? StatusGood : StatusBad;
    {
        StatusFontScope font;
        FtSetColours(StatusFont, 1, 2, colour, colour);
        for (int i = 0; i < count; ++i) {
            char text[2] = {glyphs[i].digit, 0};
            Rect clip = kYearArea;
            FtDrawText(panel, glyphs[i].x, glyphs[i].y, nullptr, &clip, text, FtPlainSpaces);
        }
        Rect clip = kYearArea;
        FtDrawText(panel, labelX, YearRestY, nullptr, &clip, "Year:", FtPlainSpaces);
    }
    Invalidate(panel, kYearArea);
}

// A paused game or an open modal stops the year.
bool YearStandsStill() { return PanelShell.gameSpeed() == 0 || ModalBusy != 0; }

void SettleYear() {
    // While the year moves this draws nothing and leaves the rolled digits as they are.
    if (YearStandsStill()) DrawYear();
}

void DrawSinWeightBars() {
    Window* panel = ControlPanel.Panel;
    // The highlight moves on one bar with each call, even when nothing can be drawn.
    StatusPanel.SinBarHighlight = (StatusPanel.SinBarHighlight + 1) % SinKindCount;
    if (!CanDraw(panel)) return;
    Surface* s = panel->surface;
    // The whole box of the bars: the wide bar reaches a column beyond the
    // thin ones on either side.
    GrFillRect(s, kBarsArea.x1, kBarsArea.y1, kBarsArea.x2 - kBarsArea.x1 + 1, BarsBottom - kBarsArea.y1 + 1,
               StatusBackground);
    for (int i = 0; i < SinKindCount; ++i) {
        const int32_t x = BarsLeft + 2 * i;
        // Bars follow KindOrder. Trace: weight 130 gives 130 / 24 = 5 pixels; weight 300 gives 12,
        // capped to 10.
        int32_t h = static_cast<int32_t>(SinWeights[KindOrder[i]].weight) / BarsWeightStep;
        if (h > BarsMaxHeight) h = BarsMaxHeight;
        if (i == StatusPanel.SinBarHighlight) {
            // The highlighted bar is a 4-wide block from x - 1 and is left out at height 0; the
            // others are two 1-pixel lines from their top to the baseline.
            if (h > 0) GrFillRect(s, x - 1, BarsBottom + 1 - h, 4, h, kBarHighlights[i]);
        } else {
            GrDrawLine(s, x, x, BarsBottom - h, BarsBottom, kBarColours[i]);
            GrDrawLine(s, x + 1, x + 1, BarsBottom - h, BarsBottom, kBarColours[i]);
        }
    }
    Invalidate(panel, kBarsArea);
}

void DrawStatusPanel(Window* panel) {
    if (!CanDraw(panel)) return;
    Surface* s = panel->surface;
    // Both text boxes are cleared in full, so lines not drawn this time, such as a zero cost,
    // disappear.
    GrFillRect(s, kUpperArea.x1, kUpperArea.y1, 98, 31, StatusBackground);
    GrFillRect(s, kLowerArea.x1, kLowerArea.y1, 97, 42, StatusBackground);
    StatusPanelRecord& st = StatusPanel;
    char text[64];
    {
        StatusFontScope font;
        MoneyText(Pennies, text, sizeof text);
        CentredText(panel, LinePennies, text, TrendColour(Pennies, st.ShownPennies, &st.PenniesRising), kUpperArea);
        // Each figure is stored after its colour is chosen, so the next draw compares against what
        // is on screen.
        st.ShownPennies = Pennies;

        CentredText(panel, LineToolName, ToolNameText(CurrentTool, ToolGenus), StatusGood, kUpperArea);

        if (ShownCost != 0) {
            CostText(ShownCost, text, sizeof text);
            // The cost shows StatusGood when CanAfford accepts it, StatusBad otherwise.
            const bool covered = CanAfford(ShownCost);
            CentredText(panel, LineCost, text, covered ? StatusGood : StatusBad, kUpperArea);
        }

        const Money souls = SoulsInTheVantrel();
        CountText("SOULs", souls, text, sizeof text);
        CentredText(panel, LineSouls, text, TrendColour(souls, st.ShownSouls, &st.SoulsRising), kLowerArea);
        st.ShownSouls = souls;

        std::snprintf(text, sizeof text, "Lost: %s", FormatThousandsK(LostSoulsShown));
        // Any lost souls show in StatusBad.
        CentredText(panel, LineLost, text, LostSoulsShown != 0 ? StatusBad : StatusGood, kLowerArea);
        st.ShownLost = LostSoulsShown;

        const Money embos = WorldPopulationLastYear;
        CountText("EMBOs", embos, text, sizeof text);
        // Population shows StatusGood when it is not below the figure last shown.
        CentredText(panel, LineEmbos, text, Value(embos) >= Value(st.ShownEmbos) ? StatusGood : StatusBad,
                    kLowerArea);
        st.ShownEmbos = embos;

        SoulRateText(SoulRate, text, sizeof text);
        // A soul rate lower than the one last shown appears in StatusBad.
        CentredText(panel, LineRate, text, SoulRate < st.ShownSoulRate ? StatusBad : StatusGood, kLowerArea);
        st.ShownSoulRate = SoulRate;
    }
    DrawYear();
    // This rectangle starts at y 7, so it covers the year and bar row as well as the upper box.
    Invalidate(panel, Rect{15, 112, 7, 48});
    Invalidate(panel, Rect{15, 111, 358, 399});
}

// Compares the live figures with those stored at the last full draw; the year and the tool name
// play no part.
bool StatusFiguresChanged() {
    const StatusPanelRecord& st = StatusPanel;
    return Value(Pennies) != Value(st.ShownPennies) || Value(SoulsInTheVantrel()) != Value(st.ShownSouls) ||
           LostSoulsShown != st.ShownLost || Value(WorldPopulationLastYear) != Value(st.ShownEmbos) ||
           SoulRate != st.ShownSoulRate;
}

void FollowWorldOnPanel(Window* panel) {
    // When no figure has moved, nothing is redrawn.
    if (StatusFiguresChanged()) DrawStatusPanel(panel);
}

void StatusPanelReset() { ResetRecord(StatusPanel); }
