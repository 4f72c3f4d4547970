// The hidden money keys' payout: ten million Pennies a completed key
// sequence, five times a game; the fifth time something comes for them.
#pragma once

#include <cstdint>

#include "sim/actions/action_quote.h"

enum : uint32_t { MoneyKeyCredit = 10000000, MoneyKeySound = 65622 };

// A payout costs nothing and grants MoneyKeyCredit; refused (ActionSpent)
// once the game has paid its last. Changes nothing.
ActionQuote MoneyKeysQuery();
// Grants the credit with its sound and counts it; the fifth time shows the
// box and returns 1: the monster is due (SendMoneyMonster). Returns 0
// otherwise, -1 when refused (nothing changed).
int MoneyKeysExecute();
// The monster of the fifth credit at (x, y) of a realm, walking along x,
// kept inside the box the monster walks in (Heaven when `plane` is no
// realm).
void SendMoneyMonster(int plane, int x, int y);
