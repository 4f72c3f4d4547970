// Which talk a problem button's row starts: the problem of Heaven only, of
// Hell only or of both realms picks the table, the row's code the talk; a
// row without a problem gives one random quip. The advisors' window plays
// the chosen lines.
#pragma once

#include <cstdint>

#include "advisors/speech/advice_talks.h"

enum AdviceKind { AdviceNone, AdviceHeavenOnly, AdviceHellOnly, AdviceBothRealms, AdviceQuip };

struct AdviceChoice {
    AdviceKind kind;
    uint32_t code;      // the row's problem code (220 for a quip)
    AdviceTalk talk;    // the lines to play (one for a quip, none for AdviceNone)
};

// From a row's two column codes; a quip takes one draw, RandomRange(1, 13).
AdviceChoice ChooseAdvice(uint32_t heavenCode, uint32_t hellCode);
// From row 0..4 of the problem columns; another row chooses nothing.
AdviceChoice ChooseAdviceForRow(int row);
