// What the map tools keep with the saved game: the count of money credits
// the hidden key sequence has paid out in this game (the scalar block's
// money-key counter). A new world clears it.
#pragma once

#include <cstdint>

// Credits a game pays; the last of them brings the monster.
enum { MoneyKeyCreditsAllowed = 5 };

struct ToolCreditsState {
    // Completed key sequences that were credited, 0 to 4; -1 once the fifth
    // one was (nothing more is paid in this game).
    int8_t MoneyKeyCredits = 0;
};
extern ToolCreditsState ToolCredits;

inline int8_t& MoneyKeyCredits = ToolCredits.MoneyKeyCredits;

// A counter the key sequence can leave behind.
inline bool MoneyKeyCreditsValid(int8_t credits) { return credits >= -1 && credits < MoneyKeyCreditsAllowed; }

// The counter back to 0.
void ToolCreditsReset();
