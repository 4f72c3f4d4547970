// What the advisors reach above themselves: the game's frame update, which
// AnWaitSpeech runs while a voice line plays. Null does nothing (tests);
// the game wires it in (shell/seams/game_wiring.cpp).
#pragma once

struct AdvisorsHookSeam {
    void (*frameUpdate)();
};
extern AdvisorsHookSeam AdvisorsHooks;

void AdvisorsSeamsReset();
