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

void SetTreasury(Money pennies) { Pennies = pennies; }

void ClearYearBooks() {
    YearIncome = 0;
    YearSpending = 0;
}

void AccountsReset() { ResetRecord(Accounts); }
