// Installs the shell's routines behind the information windows' services
// (windows/window_services.h): the title style, the help balloon, the menu's
// check marks, the Planetview and the planet disaster report's animation;
// and the menu's check marks behind the simulation's seam (SimWindows).
#pragma once

#include "shell/flic_player.h"

// The planet disaster report's own animation; open while it plays.
extern FlicHandle PlanetDisasterFlic;

void InstallWindowServices();
