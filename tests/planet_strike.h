// A window standing in for the planet's code as it reports a disaster, for
// the moving-picture tests of both builds: a posted MsgPlanetStrike (p1 the
// disaster, p2 its figure) plays the disaster's sound, then asks for the
// report, from the main loop's pump as the planet's code does.
#pragma once

#include <cstdint>

#include "platform/windows/window.h"
#include "sim/seams/seams.h"

enum { MsgPlanetStrike = 33800 };

inline intptr_t PlanetStrikeProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgPlanetStrike) {
        SimAudio.playSound(SoundPlanetDisaster, 1);
        SimPlanetDisaster.report(int(p1), uint32_t(p2));
        return 0;
    }
    return WnDefaultProc(window, message, p1, p2);
}
