// What the map view calls above itself: the main window's scroll bars, which
// the game's shell owns, and the talking heads (advisors/), above it.
// Every hook has a do-nothing default (ViewSeamsReset puts the defaults
// back); the game wires its routines in at start-up (shell/seams/game_wiring.cpp).
#pragma once

#include <cstdint>

// The scroll bars and the talking heads.
struct ViewHookSeam {
    // The main window's scroll bars: bar 0 horizontal, 1 vertical.
    void (*setScrollRange)(int bar, int32_t minimum, int32_t maximum);
    void (*setScrollPosition)(int bar, int32_t position);
    // The talking heads' per-frame step, kept running during long repaints.
    void (*animationService)();
};
extern ViewHookSeam ViewHooks;

// Every hook back to its default.
void ViewSeamsReset();
