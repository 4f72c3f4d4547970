// The control panel's status widgets: the treasury, the current tool and
// its cost, the rolling year counter, the seven sin/virtue weight bars,
// SOULs, lost souls, EMBOs and the soul rate. The texts and colours are
// worked out by the small routines below, which the drawing uses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/numbers/money.h"

struct Window;

enum : uint8_t { StatusBackground = 47, StatusGood = 88, StatusBad = 12 };
enum : char { PennySign = 8 };

struct StatusPanelRecord {
    int32_t SinBarHighlight = 0;       // the kind whose bar is drawn wide
    Money ShownPennies = {0, 0};
    uint8_t PenniesRising = 0;         // the treasury rose when it last changed
    Money ShownSouls = {0, 0};
    uint8_t SoulsRising = 0;
    uint32_t ShownLost = 0;
    Money ShownEmbos = {0, 0};
    uint32_t ShownSoulRate = 0;
};
extern StatusPanelRecord StatusPanel;

// Draws every status text of the panel, then the year.
void DrawStatusPanel(Window* panel);
// True when a figure of the world the panel shows (treasury, SOULs, Lost,
// EMBOs, soul rate) is no longer the one it showed when last drawn.
bool StatusFiguresChanged();
// DrawStatusPanel, only when StatusFiguresChanged: the panel keeps up with
// the year's passes, which change its figures between its yearly redraws.
void FollowWorldOnPanel(Window* panel);
// The year counter with its digits rolling over the year's phases while the
// year moves; paused or behind anything modal (the simulation does not step
// then) the digits rest whole inside the counter's box, on the year the roll
// showed more of (YearAtRest).
void DrawYear();
// True while the year does not move: the game paused or something modal up.
bool YearStandsStill();
// Draws the year again when it stands still, so that digits left half-rolled
// by the last step settle; called before anything modal happens.
void SettleYear();
// The weight bars, the highlight moved on to the next kind.
void DrawSinWeightBars();
// Everything above back to its start.
void StatusPanelReset();

// ---------------------------------------------------------------- texts

// The treasury: "1,234", "-1,234", "-4,295M", "12M", each with the penny sign.
void MoneyText(Money m, char* out, size_t size);
// A count of souls or EMBOs after its label: "SOULs: 12,345" (K form),
// "SOULs: 4,296M" (high word below 26), "SOULs: 111B".
void CountText(const char* label, Money m, char* out, size_t size);
// The tool's name as the panel shows it (tool 16 by what it builds).
const char* ToolNameText(int tool, int genus);
// "Cost: 2,500 " and the penny sign; "" for 0.
void CostText(uint32_t cost, char* out, size_t size);
// "0.10" and the penny sign and " per SOUL".
void SoulRateText(uint32_t soulRate, char* out, size_t size);

// The colour of a value shown before: rising keeps whether it rose when it
// last changed (88 while it did, 12 after a fall and at the start).
uint8_t TrendColour(Money now, Money shown, uint8_t* rising);

// ---------------------------------------------------------------- the year

// One glyph of the year counter: a digit (or '1' rolling in) at (x, y) of
// the panel.
struct YearGlyph {
    char digit;
    int32_t x, y;
};
// The digits of the year at a scheduler phase, and where "Year:" starts.
// Returns the number of glyphs written.
int YearGlyphs(uint32_t year, int phase, YearGlyph* out, int capacity, int32_t* labelX);
// The year a counter stopped at a phase rests on: the year, or the next one
// once the roll has brought in more of it than is left of the year.
uint32_t YearAtRest(uint32_t year, int phase);
