/*
 * Every treasury change runs through the two-word MoneyAdd or MoneySub, which hold a result beyond
 * the two-word range at that range's end; the year's books are plain 32-bit sums.
 */
#include "sim/numbers/accounts.h"

#include "sim/state_record.h"

AccountsState Accounts;

void Earn(uint32_t pennies) {
    MoneyAdd(&Pennies, pennies);
    YearIncome += pennies;
}

void Spend(uint32_t pennies) {
    MoneySub(&Pennies, pennies);
    YearSpending += pennies;
}

void Charge(uint32_t pennies) { MoneySub(&Pennies, pennies); }

void Grant(uint32_t pennies) { MoneyAdd(&Pennies, pennies); }

bool CanAfford(uint64_t pennies) {
    // A debt fails before the unsigned comparison, so a price of 0 passes at a treasury of exactly
    // 0.
    const int64_t treasury = MoneyToInt64(Pennies);
    return treasury >= 0 && uint64_t(treasury) >= pennies;
}

void SetTreasury(Money pennies) { Pennies = pennies; }

void ClearYearBooks() {
    YearIncome = 0;
    YearSpending = 0;
}

void AccountsReset() { ResetRecord(Accounts); }
