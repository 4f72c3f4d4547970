// The Budget graph: Heaven's and Hell's ledgers of the year, with Heaven's
// loan payments and the SOULs Hell's loans put at risk.
#include <cstdio>

#include "platform/draw/draw.h"
#include "platform/windows/window.h"
#include "sim/history/history_state.h"
#include "sim/numbers/numbers.h"
#include "sim/world/world_model.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "windows/graphview/graph_drawers.h"
#include "windows/graphview/graphview.h"

namespace {

// A bank tile's loan fields.
enum { BankLoan = 1, BankYearsLeft = 5, BankRate = 6 };
// Values above this are shown in shortened form; the SOULs-at-risk line, for one, switches from
// full digits to whole millions with M. NetPositive and NetNegative are the colours of the Net
// Income line for a net of zero or more and for a loss.
enum { Threshold = 10000000, NetPositive = 10, NetNegative = 12 };

// Where each realm's ledger sits, indexed by realm with Heaven first: the x of the title,
// headings, items, sub-items and values, and the inclusive span of the rule above Net Income.
// Hell's columns are Heaven's moved 149 pixels right.
const struct {
    int colour;
    int32_t title, heading, item, sub, value, ruleFrom, ruleTo;
    const char* ledger;
    const char* workers;
} kLedgers[2] = {
    {GraphHeavenColour, 37, 17, 29, 34, 94, 17, 147, "Heaven's Ledger", "Angels:"},
    {GraphHellColour, 186, 166, 178, 183, 243, 166, 296, "Hell's Ledger", "Demons:"},
};

// Saturates at the largest 32-bit value, so sums built in 64 bits never wrap when shown.
uint32_t Clamp(uint64_t v) { return uint32_t(v > 0xFFFFFFFFu ? 0xFFFFFFFFu : v); }

struct Loan {
    uint32_t amount;
    int8_t yearsLeft;
    int8_t rate;
};

// The loan of the snapshot's bank entry i of a realm, read from the world;
// false when the entry is out of range or the tile is no longer a bank (a
// bank demolished since the snapshot holds no loan).
bool BankLoanOf(const GraphSnapshot& s, bool heaven, uint32_t i, Loan* loan) {
    // Both the fixed list size and the snapshot's own count bound i, so an entry past either gives
    // no loan.
    if (i >= BankListSize || i >= s.BankCount) return false;
    const TilePos p = s.BankTiles[i];
    if (p.x >= MapSize || p.y >= MapSize) return false;
    const int index = p.y * MapSize + p.x;
    const MapCell cell = heaven ? HeavenCells[index] : HellCells[index];
    if (GenusOf(cell) != GenusBank) return false;
    const TileRecord* tile = heaven ? &HeavenTiles[index] : &HellTiles[index];
    // The amount is a 32-bit field at offset 1. The years left and the rate are single signed
    // bytes at offsets 5 and 6.
    loan->amount = TileRead32(tile, BankLoan);
    loan->yearsLeft = int8_t(tile->bytes[BankYearsLeft]);
    loan->rate = int8_t(tile->bytes[BankRate]);
    return true;
}

void Text(int realm, int32_t x, int32_t y, const char* text) {
    GraphText(x, y, kLedgers[realm].colour, GraphBackground, text);
}
void Money(int realm, int32_t y, uint32_t value) {
    Text(realm, kLedgers[realm].value, y, FormatGraphNumber(value, Threshold, 1));
}

// Rows sit at fixed y from 17 to 147, 10 pixels apart, with the rule at 172 and Net Income at 187.
// Labels use the realm's colour, and the net line uses NetPositive or NetNegative.
void DrawLedger(Window* window, int realm) {
    const auto& l = kLedgers[realm];
    const GraphSnapshot& s = realm == GraphRealmHeaven ? HeavenSnapshot : HellSnapshot;
    Text(realm, l.title, 17, l.ledger);
    Text(realm, l.heading, 37, "Pennies In:");
    Text(realm, l.item, 47, "SOULs:");
    Money(realm, 47, s.SoulIncome);
    Text(realm, l.heading, 67, "Pennies Out:");
    Text(realm, l.item, 77, l.workers);
    Money(realm, 77, s.Wages);
    Text(realm, l.item, 87, "Roads:");
    Money(realm, 87, s.RoadUpkeep);
    Text(realm, l.item, 97, "Fate Locks:");
    Money(realm, 97, s.FateLocksCost);
    Text(realm, l.item, 107, "Lost SOULs:");
    Money(realm, 107, s.LostSoulsCost);
    Text(realm, l.heading, 117, "Loan:");
    Text(realm, l.item, 127, "Payments:");
    if (realm == GraphRealmHeaven) {
        Money(realm, 127, HeavenLoanPayments());
    } else {
        // Hell's payments figure does not come from its banks. It is worked out from the SOUL rate
        // and the garnished SOULs.
        Money(realm, 127, MulDivRound(SoulRate, 256, GarnishedSouls));
        Text(realm, l.sub, 137, "SOULs");
        Text(realm, l.sub, 147, "At Risk:");
        const uint32_t risk = HellSoulsAtRisk();
        char text[32];
        // For example, 9,500,000 prints in full, while 25,300,000 prints as "25M", since the
        // division drops the remainder.
        if (risk <= Threshold) std::snprintf(text, sizeof text, "%s", FormatThousands(risk));
        else std::snprintf(text, sizeof text, "%sM", FormatThousands(risk / 1000000));
        Text(realm, l.value, 147, text);
    }
    GrFillRect(window->surface, l.ruleFrom, 172, l.ruleTo - l.ruleFrom + 1, 1, l.colour);
    const int64_t net = BudgetNetIncome(realm);
    const int colour = net >= 0 ? NetPositive : NetNegative;
    GraphText(l.heading, 187, colour, GraphBackground, "Net Income:");
    // The sign is printed as text and the magnitude is formatted, so a net of -1500 shows as "-"
    // followed by 1500's form.
    const uint32_t magnitude = Clamp(uint64_t(net >= 0 ? net : -net));
    char text[40];
    std::snprintf(text, sizeof text, net >= 0 ? "%s" : "-%s", FormatGraphNumber(magnitude, Threshold, 1));
    GraphText(l.value, 187, colour, GraphBackground, text);
}

}  // namespace

// Each loan adds its amount divided by the size of its years left, using integer division: 9000
// over 3 or -3 years gives 3000. Loans with 0 years left are skipped, so the divisor is never
// zero.
uint32_t HeavenLoanPayments() {
    uint64_t sum = 0;
    for (uint32_t i = 0; i < BankListSize; ++i) {
        Loan loan;
        if (BankLoanOf(HeavenSnapshot, true, i, &loan) && loan.yearsLeft != 0) {
            sum += loan.amount / uint32_t(loan.yearsLeft > 0 ? loan.yearsLeft : -loan.yearsLeft);
        }
    }
    return Clamp(sum);
}

// Only loans with years still left count. Each adds (rate + 10) x (amount / 10) x 256 / SOUL rate,
// worked in 64 bits. For example, rate 0 and amount 1000 at a SOUL rate of 256 gives 10 x 100 x
// 256 / 256 = 1000. A rate of -10 or lower adds nothing.
uint32_t HellSoulsAtRisk() {
    // A saved game can hold a SOUL rate of 0: it counts as 1, as in the realm pass.
    const uint64_t rate = SoulRate != 0 ? SoulRate : 1;
    uint64_t sum = 0;
    for (uint32_t i = 0; i < BankListSize; ++i) {
        Loan loan;
        if (BankLoanOf(HellSnapshot, false, i, &loan) && loan.yearsLeft > 0) {
            const int64_t factor = int64_t(loan.rate) + 10;
            if (factor > 0) sum += uint64_t(factor) * (loan.amount / 10) * 256 / rate;
        }
    }
    return Clamp(sum + LoanGarnish);
}

// Income minus wages, roads, fate locks and lost SOULs, worked in 64 bits so a loss stays
// negative. Only Heaven also subtracts its loan payments.
int64_t BudgetNetIncome(int realm) {
    const GraphSnapshot& s = realm == GraphRealmHeaven ? HeavenSnapshot : HellSnapshot;
    int64_t out = int64_t(s.Wages) + s.RoadUpkeep + s.FateLocksCost + s.LostSoulsCost;
    if (realm == GraphRealmHeaven) out += HeavenLoanPayments();
    return int64_t(s.SoulIncome) - out;
}

// The title is set before the window check, so it changes even without a surface to draw on.
// GraphDrawn = 1 at the end lets right-click explanations run.
void DrawBudgetGraph(Window* window) {
    SetGraphTitle("Budget Graph");
    if (window == nullptr || window->surface == nullptr) return;
    ClearGraphPlot();
    DrawLedger(window, GraphRealmHeaven);
    DrawLedger(window, GraphRealmHell);
    Graphview.GraphDrawn = 1;
}
