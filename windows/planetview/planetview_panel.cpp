// The Planetview's legend (the column right of the globes naming the mode
// and its colours) and its sector panel (the lower area describing the
// selected sector while no influence panel is open).
#include <cstdio>
#include <cstdlib>

#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/windows/window.h"
#include "sim/numbers/numbers.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_sector.h"
#include "windows/planetview/influence_panel.h"
#include "windows/planetview/planetview.h"
#include "windows/shared/window_text.h"

// Palette index for each of the seven sin and virtue pairs, in the order of VirtueNames and
// SinNames; the sector panel's bars and the sin legend's title both index it by the same kind.
const uint8_t SinBarColours[7] = {10, 11, 13, 29, 15, 12, 14};
const char* const VirtueNames[7] = {"CONTENTMENT", "CHARITY", "TEMPERANCE", "DILIGENCE",
                                    "CHASTITY",    "PEACE",   "HUMILITY"};
const char* const SinNames[7] = {"ENVY", "AVARICE", "GLUTTONY", "SLOTH", "LUST", "WRATH", "PRIDE"};
// Indexed by a sector's terrain value; DrawSectorPanel prints "Unknown" for a value of 3 or more
// rather than read past the table.
const char* const PlanetTerrainNames[3] = {"Land", "Ocean", "Arctic"};
// Indexed by SelectedTenet minus one to build the legend title, so tenet 4 gives "OPRAism".
const char* const TenetShortNames[9] = {"AAAA", "HAHA", "HOHO", "OPRA", "OCRA", "ZUR", "RALF", "SUMA", "SUSA"};

namespace {

enum { PanelFill = 19, TextColour = 26, LegendFill = 19, EnvyTitle = 88 };
// The sector panel's rectangle; InvalidateSectorPanel repeats it as inclusive corners, 4..399 by
// 226..329.
enum { PanelX = 4, PanelY = 226, PanelW = 396, PanelH = 104 };
// The legend's rectangle, repeated by InvalidateLegend as 415..489 by 25..159; BoxX is the left
// edge of every colour swatch and BoxBottom the bottom of the swatch area.
enum { LegendX = 415, LegendY = 25, LegendW = 75, LegendH = 135, BoxX = 419, BoxBottom = 136 };

int LineHeight() { return FtHeight(500); }

int Text(Window* w, int x, int y, int colour, const char* text) { return WindowText(w, x, y, colour, colour, text); }

void Frame(Surface* s, int x1, int x2, int y1, int y2, int colour) {
    Rect r = {x1, x2, y1, y2};
    GrDrawFrame(s, &r, colour);
}

// Turns inclusive corners into a width and height, so 10..19 fills 10 pixels; an inverted span
// draws nothing.
void Fill(Surface* s, int x1, int x2, int y1, int y2, int colour) {
    if (x2 >= x1 && y2 >= y1) GrFillRect(s, x1, y1, x2 - x1 + 1, y2 - y1 + 1, colour);
}

// Seven bars 14 pixels apart and 10 wide around baseline y: a positive balance fills upward inside
// a 14-pixel frame above y, a negative one downward below it, and zero leaves a one-pixel line on
// the baseline. The absolute value sets the height, so +40 and -40 reach the same distance on
// opposite sides.
void DrawSinBars(Window* w, const PlanetSector& s, int x0, int y) {
    Surface* surface = w->surface;
    for (int k = 0; k < 7; ++k) {
        const int x = x0 + 14 * k, b = s.balance[k], c = SinBarColours[k];
        const int n = SinBarHeight(b);
        if (b > 0) {
            Frame(surface, x, x + 9, y - 14, y, c);
            Fill(surface, x, x + 9, y - n, y, c);
        } else if (b < 0) {
            Frame(surface, x, x + 9, y, y + 14, c);
            Fill(surface, x, x + 9, y, y + n, c);
        } else {
            Fill(surface, x, x + 9, y, y, c);
        }
    }
}

// Nine rows 11 pixels apart from y 228, AAAA at x 231 and the rest at 271, each with its label, a
// share bar of its byte out of 255 and a percentage.
void DrawTenetList(Window* w, const PlanetSector& s) {
    static const char* const kLabels[9] = {"AAAA:", "HAHA:", "HOHO:", "OPRA:", "OCRA:", "ZUR: ", "RALF:", "SUMA:", "SUSA:"};
    static const uint8_t kColours[9] = {12, 36, 36, 36, 36, 10, 10, 11, 11};
    const uint8_t bytes[9] = {s.AAAA, s.HAHA, s.HOHO, s.OPRA, s.OCRA, s.ZUR, s.RALF, s.SUMA, s.SUSA};
    int percent[9];
    // AAAA stands alone: 128 gives 12800 / 255 = 50%.
    percent[0] = bytes[0] * 100 / 255;
    // The four bytes HAHA to OCRA share 100% among them.
    FatePercentages(bytes + 1, percent + 1);
    // Rounds down but shows 1% for any nonzero byte: 2 gives 200 / 255 = 0, shown as 1.
    const auto share = [](uint8_t b) {
        const int p = b * 100 / 255;
        return b != 0 && p == 0 ? 1 : p;
    };
    percent[5] = share(bytes[5]);
    // ZUR with RALF and SUMA with SUSA are read as pairs: only the first byte of each pair sets
    // the figures, the second getting the rest of 100.
    percent[6] = 100 - percent[5];
    percent[7] = share(bytes[7]);
    percent[8] = 100 - percent[7];
    for (int i = 0; i < 9; ++i) {
        const int x = i == 0 ? 231 : 271, y = 228 + 11 * i;
        Text(w, x, y, kColours[i], kLabels[i]);
        // The bar needs a nonzero byte; the percentage is drawn for every row.
        if (bytes[i] != 0) DrawShareBar(w->surface, x + 40, y, bytes[i], 255, kColours[i]);
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", percent[i]);
        Text(w, x + 80, y, kColours[i], text);
    }
}

// Draws the panel for PlanetviewData's selected sector, filling it first so the rows an
// uninhabited sector skips are left blank, then invalidates the panel area.
void DrawSectorPanel(Window* w) {
    Surface* surface = w->surface;
    const int x = int(PlanetviewData.SelectedX), y = int(PlanetviewData.SelectedY);
    const PlanetSector& s = PlanetSectors[x][y];
    const int h = LineHeight();
    GrFillRect(surface, PanelX, PanelY, PanelW, PanelH, PanelFill);
    // The sector's picture, ten by ten, as the globes colour it.
    const uint8_t land = PlanetSectorColour(x, y, PlanetviewData.PlanetviewMode);
    const uint8_t sea = PlanetviewData.PlanetSeaColours[x][y];
    for (int j = 0; j < MaskCellSide; ++j) {
        for (int i = 0; i < MaskCellSide; ++i) {
            // Each sector covers a MaskCellSide square of the land mask; set pixels take the globe
            // colour of the current mode and the others the sector's sea colour.
            const int set = MaskTestPixel(PlanetLandMask, MaskCellSide * x + i, MaskCellSide * y + j, MaskWidth);
            // Written straight into surface memory with pitch as the row stride, the square's
            // top-left at (6, 228).
            surface->pixels[size_t(228 + j) * size_t(surface->pitch) + size_t(6 + i)] = set ? land : sea;
        }
    }
    char text[80];
    // Mountains on land name the terrain in place of its terrain value.
    if (s.terrain == TerrainLand && s.mountain > 0) {
        std::snprintf(text, sizeof text, "Mountainous Terrain");
    } else {
        std::snprintf(text, sizeof text, "%s Terrain", s.terrain < 3 ? PlanetTerrainNames[s.terrain] : "Unknown");
    }
    Text(w, 21, 228, TextColour, text);
    const int y2 = 228 + h + 6, y3 = y2 + h + 6;
    std::snprintf(text, sizeof text, "%s Inhabitants", FormatThousands(s.population));
    Text(w, 6, y2, TextColour, text);
    Text(w, 6, y3, TextColour, "TECH LEVEL:");
    // The tech name needs both people and a tech value below TechLevelCount; otherwise "None".
    Text(w, 80, y3, TextColour, s.population != 0 && s.tech < TechLevelCount ? TechLevelNames[s.tech] : "None");
    if (s.population != 0) {
        // base is the sin bars' baseline, 14 pixels below the next row so the upward bars'
        // 14-pixel frames fit; the label is centred on it vertically and the bars start 5 pixels
        // after its drawn width.
        const int base = y3 + h + 6 + 14;
        const int x0 = 6 + Text(w, 6, base - h / 2, TextColour, "Sin Levels") + 5;
        DrawSinBars(w, s, x0, base);
        // The seventh bar ends at x0 + 93, so the Virtue and Sin captions start 6 pixels right of
        // it, above and below the baseline.
        const int after = x0 + 14 * 6 + 10 + 5;
        Text(w, after, base - 15, TextColour, "Virtue");
        Text(w, after, base + 15 - h, TextColour, "Sin");
        DrawTenetList(w, s);
    }
    InvalidateSectorPanel(w);
}

// False for a point that hits no sector.
bool SelectAt(Window* w, int px, int py) {
    PlanetviewState& p = PlanetviewData;
    // Runs before the hit test, so it also happens on a miss, which leaves the selection as it
    // was.
    PlanetRecolourSector(int(p.SelectedX), int(p.SelectedY));
    int sx = 0, sy = 0;
    if (!PlanetviewHitTest(px, py, &sx, &sy)) return false;
    // Kept before PlanetviewLocateSelection so the old highlight area can be redrawn and
    // invalidated; an x1 of 0 is taken as no highlight drawn yet.
    const Rect old = p.HighlightRect;
    p.SelectedX = uint32_t(sx), p.SelectedY = uint32_t(sy);
    p.BlinkPhase = 0;
    PlanetviewDrawGlobeRect(old);
    if (old.x1 != 0) WnInvalidate(w, &old);
    PlanetviewLocateSelection();
    return true;
}

}  // namespace

int SinBarHeight(int balance) { return int(ScaleClamped(uint32_t(std::abs(balance)), 127, 15)); }

// Turns four bytes into percentages of 255, lifts each nonzero one that rounds to 0 up to 1, then
// adds what is missing from 100 to the largest, ties going to the first. Bytes {1, 1, 1, 1} give 1
// each, sum 4, so the first becomes 97.
void FatePercentages(const uint8_t bytes[4], int out[4]) {
    int sum = 0, largest = 0;
    for (int i = 0; i < 4; ++i) {
        out[i] = bytes[i] * 100 / 255;
        if (bytes[i] != 0 && out[i] == 0) out[i] = 1;
        sum += out[i];
        if (out[i] > out[largest]) largest = i;
    }
    out[largest] += 100 - sum;
}

// A 30 by 10 frame at (x, y) filled from the left by value * 30 / max pixels, capped at 30; a max
// of 0 or 1 counts as 1. Value 128 of 255 fills 15 pixels.
void DrawShareBar(Surface* surface, int x, int y, uint32_t value, uint32_t max, int colour) {
    if (surface == nullptr) return;
    Frame(surface, x, x + 29, y, y + 9, colour);
    const uint32_t m = max > 1 ? max : 1;
    uint32_t width;
    // Above ten million the product value * 30 could leave 32 bits, so the value is divided by max
    // / 30 instead.
    if (value > 10000000u) {
        const uint32_t step = m / 30 > 1 ? m / 30 : 1;
        width = value / step;
    } else {
        width = value * 30 / m;
    }
    if (width > 30) width = 30;
    if (width > 0) GrFillRect(surface, x, y, int32_t(width), 10, colour);
}

void InvalidateSectorPanel(Window* window) {
    const Rect r = {PanelX, 399, PanelY, 329};
    if (window != nullptr) WnInvalidate(window, &r);
}

void InvalidateLegend(Window* window) {
    const Rect r = {LegendX, 489, LegendY, 159};
    if (window != nullptr) WnInvalidate(window, &r);
}

// With no window, (x, y) is a sector: the selection moves there without drawing and out-of-range
// sectors are ignored. With a window, (x, y) is a window point to hit-test, or x of -1 to redraw
// for the current selection; the lower area is then drawn only for the technology panel or when no
// influence panel is open.
void PlanetviewDrawSectorInfo(Window* window, int x, int y) {
    PlanetviewState& p = PlanetviewData;
    if (window == nullptr) {
        // The planet generator's choice of the start sector: nothing drawn.
        if (x < 0 || x >= PlanetColumns || y < 0 || y >= PlanetRows) return;
        // Removes the old highlight before the selection moves, invalidating it only while the
        // Planetview window exists.
        if (p.HighlightRect.x1 != 0) {
            PlanetRecolourSector(int(p.SelectedX), int(p.SelectedY));
            PlanetviewDrawGlobeRect(p.HighlightRect);
            if (p.window != nullptr) WnInvalidate(p.window, &p.HighlightRect);
        }
        p.SelectedX = uint32_t(x), p.SelectedY = uint32_t(y);
        p.BlinkPhase = 0;
        PlanetviewLocateSelection();
        return;
    }
    if (window->surface == nullptr) return;
    if (x != -1 && !SelectAt(window, x, y)) return;   // a miss ends the call
    if (Influence.InfluencePanel == PanelTechnology) {
        TechPanelDrawText(1);
    } else if (Influence.InfluencePanel == PanelNone) {
        DrawSectorPanel(window);
    }
}

// Fills the box area, and the title area when both title and its rectangle are given, centring the
// title there; then stacks count 10-pixel swatches downward from boxRect->y1 at BoxX, whatever
// boxRect->x1 is, labelling each whose label is not empty.
void DrawLegendBoxes(Window* window, int colour, const char* const* labels, const Rect* titleRect,
                     const uint8_t* colours, const Rect* boxRect, int count, const char* title) {
    Surface* s = window->surface;
    if (title != nullptr && titleRect != nullptr) {
        Fill(s, titleRect->x1, titleRect->x2, titleRect->y1, titleRect->y2, LegendFill);
        WindowTextCentred(window, titleRect->x1, titleRect->x2, titleRect->y1, colour, colour, title);
    }
    Fill(s, boxRect->x1, boxRect->x2, boxRect->y1, boxRect->y2, LegendFill);
    int y = boxRect->y1;
    for (int i = 0; i < count; ++i) {
        GrFillRect(s, BoxX, y, 10, 10, colours[i]);
        if (labels != nullptr && labels[i][0] != 0) Text(window, BoxX + 12, y, colour, labels[i]);
        y += 10;
    }
}

// Clears the legend and redraws it for mode; terrain mode leaves it blank and also invalidates the
// sector panel.
void PlanetviewDrawLegend(Window* window, int mode) {
    if (window == nullptr || window->surface == nullptr) return;
    Surface* s = window->surface;
    GrFillRect(s, LegendX, LegendY, LegendW, LegendH, LegendFill);
    if (mode == PlanetModeTerrain) {
        InvalidateSectorPanel(window);
        InvalidateLegend(window);
        return;
    }
    // Eight steps of which only some carry labels; an empty string leaves its swatch unlabelled.
    static const char* const kRising[8] = {"Lowest", "", "Low", "", "Average", "", "", "Highest"};
    static const char* const kTenet[8] = {"Weak", "", "Moderate", "", "Average", "", "", "Strong"};
    static const char* const kSin[9] = {"Angelic", "", "Virtuous", "", "Neutral", "", "Immoral", "", "Demonic"};
    static const uint8_t kPopulation[8] = {72, 73, 74, 75, 76, 77, 78, 79};
    static const uint8_t kData[8] = {80, 81, 82, 83, 84, 85, 86, 87};
    const int h = LineHeight();
    // One title row from y 27; the swatches start 20 pixels below it and the area ends at
    // BoxBottom.
    const Rect title = {LegendX, 489, 27, 27 + h - 1};
    Rect boxes = {BoxX, 489, title.y2 + 20, BoxBottom};
    char text[32];
    switch (mode) {
    case PlanetModePopulation:
        DrawLegendBoxes(window, TextColour, kRising, &title, kPopulation, &boxes, 8, "POPULATION");
        break;
    case PlanetModeTechnology:
        DrawLegendBoxes(window, TextColour, kRising, &title, kData, &boxes, 8, "TECHNOLOGY");
        break;
    case PlanetModeSinVirtue: {
        // SelectedSinKind 1..7 picks index 0..6; any other value falls back to 0, whose title uses
        // EnvyTitle in place of its bar colour.
        const int kind = PlanetviewData.SelectedSinKind >= 1 && PlanetviewData.SelectedSinKind <= 7 ? PlanetviewData.SelectedSinKind - 1 : 0;
        const int colour = kind == 0 ? int(EnvyTitle) : int(SinBarColours[kind]);
        // Two title rows, virtue over sin, push the nine swatches down one line; no title is
        // passed since both rows are drawn after.
        boxes.y1 += h;
        boxes.y2 = BoxBottom + h;
        DrawLegendBoxes(window, colour, kSin, nullptr, SinRamp, &boxes, 9, nullptr);
        WindowTextCentred(window, title.x1, title.x2, title.y1, colour, colour, VirtueNames[kind]);
        WindowTextCentred(window, title.x1, title.x2, title.y1 + h, colour, colour, SinNames[kind]);
        break;
    }
    default: {
        // Every other mode is a tenet legend; SelectedTenet outside 1..9 counts as 1, and tenet 1
        // is titled "NAAAism" while InfluenceNaaaPressed reports true.
        const int tenet = PlanetviewData.SelectedTenet >= 1 && PlanetviewData.SelectedTenet <= 9 ? PlanetviewData.SelectedTenet : 1;
        if (tenet == 1 && InfluenceNaaaPressed()) {
            std::snprintf(text, sizeof text, "NAAAism");
        } else {
            std::snprintf(text, sizeof text, "%sism", TenetShortNames[tenet - 1]);
        }
        DrawLegendBoxes(window, TextColour, kTenet, &title, kData, &boxes, 8, text);
        break;
    }
    }
    InvalidateLegend(window);
}
