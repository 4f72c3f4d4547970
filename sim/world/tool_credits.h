// What the map tools keep with the saved game: the count of money credits
// the hidden key sequence has paid out in this game. A new world clears it.
#pragma once

#include <cstdint>

struct ToolCreditsState {
    // Completed key sequences that were credited; -1 once the fifth one was
    // (nothing more is paid in this game).
    int8_t MoneyKeyCredits = 0;
};
extern ToolCreditsState ToolCredits;

inline int8_t& MoneyKeyCredits = ToolCredits.MoneyKeyCredits;

// The counter back to 0.
void ToolCreditsReset();
