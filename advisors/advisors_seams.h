// What the advisors reach above themselves: the game's frame update, which
// AnWaitSpeech runs while a voice line plays, and the shell's title style and
// help balloon for the advisors' window. Null does nothing (tests); the game
// wires them in (shell/seams/game_wiring.cpp).
#pragma once

#include <cstdint>

struct Window;

struct AdvisorsHookSeam {
    void (*frameUpdate)();
    // Draws the window's text as its title (StyleWindowTitle).
    void (*styleTitle)(Window* window);
    // A help balloon at (x, y) of the main window (ShowBalloon).
    void (*showBalloon)(int32_t x, int32_t y, int32_t maxWidth, const char* text, int ownColours, int hideCursor);
};
extern AdvisorsHookSeam AdvisorsHooks;

void AdvisorsSeamsReset();
