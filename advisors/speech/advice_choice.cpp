/*
 * Turns a problem button's row into the talk to play: the row's two column codes pick Heaven's,
 * Hell's or both realms' table, and a row without a problem draws one quip.
 */
#include "advisors/speech/advice_choice.h"

#include "advisors/problems/problem_ranking.h"
#include "sim/numbers/random.h"

AdviceChoice ChooseAdvice(uint32_t heavenCode, uint32_t hellCode) {
    const bool heaven = heavenCode != ProblemNone;
    const bool hell = hellCode != ProblemNone;
    // The merge puts equal codes in both columns, so Heaven's code keys the both-realms table.
    if (heaven && hell) return {AdviceBothRealms, heavenCode, FindAdviceTalk(AdviceTableBoth, heavenCode)};
    if (heaven) return {AdviceHeavenOnly, heavenCode, FindAdviceTalk(AdviceTableHeaven, heavenCode)};
    if (hell) return {AdviceHellOnly, hellCode, FindAdviceTalk(AdviceTableHell, hellCode)};
    // A draw of 1..13 picks AdviceQuips[draw - 1], e.g. 7 gives the seventh quip.
    const int draw = RandomRange(1, AdviceQuipCount);
    return {AdviceQuip, ProblemNone, {ProblemNone, 1, {AdviceQuips[draw - 1]}}};
}

AdviceChoice ChooseAdviceForRow(int row) {
    // Checked before indexing the five-entry columns.
    if (row < 0 || row >= static_cast<int>(ProblemListSize)) return {AdviceNone, ProblemNone, {ProblemNone, 0, {}}};
    return ChooseAdvice(HeavenProblemColumn[row], HellProblemColumn[row]);
}
