// The player's treasury and the year's books: Pennies, and what the year
// earned and spent. Income and spending go through Earn and Spend, which
// move the treasury and book the amount in one step; a cost outside the
// year's books (building, tools, the money keys) moves Pennies alone,
// through Charge and Grant. Nothing else writes the treasury. The year's
// end clears the books after the graphs and the advisors' ranking have taken
// them (ClearYearBooks).
#pragma once

#include <cstdint>

#include "sim/numbers/money.h"

struct AccountsState {
    Money Pennies = {0, 0};       // the treasury
    uint32_t YearIncome = 0;      // Pennies earned this year
    uint32_t YearSpending = 0;    // Pennies spent this year
};
extern AccountsState Accounts;

inline Money& Pennies = Accounts.Pennies;
inline uint32_t& YearIncome = Accounts.YearIncome;
inline uint32_t& YearSpending = Accounts.YearSpending;

// Adds to the treasury and to the year's income.
void Earn(uint32_t pennies);
// Takes from the treasury and adds to the year's spending.
void Spend(uint32_t pennies);
// A cost outside the year's books (building, the tools' lines): the
// treasury alone.
void Charge(uint32_t pennies);
// A gift outside the year's books (the money keys): the treasury alone.
void Grant(uint32_t pennies);
// 1 when the treasury holds at least `pennies`: the one test of whether the
// player can pay a price (a price of 0 is payable only out of debt).
bool CanAfford(uint64_t pennies);
// A new world's treasury.
void SetTreasury(Money pennies);
// A new year's books: income and spending 0.
void ClearYearBooks();

// The treasury 0 and the books cleared.
void AccountsReset();
