// The information windows' state as a whole: each window's record (and the
// background it holds while it is being made) back to what a fresh process
// holds, for the game's start-up (ResetShell runs the list as one of its
// rows) and tests. Each window's file names its own records, beside them;
// this list names every window's. Kept off, each with a comment "Off the
// windows reset list" at the record: the seams the layers above install
// (WindowServices, MicroviewHooks; their own resets put back the defaults)
// and the graph's angle tables, loaded whole each time the graphview opens.
#pragma once

#include "platform/app/platform_reset.h"

// Every window, in the order WindowsReset resets them.
extern const PlatformModuleReset* const WindowsModuleResets[];
extern const int WindowsModuleResetCount;

// Every record of every window on the list back to its start.
void WindowsReset();

// Each window's list, in its own file.
extern const PlatformModuleReset PlanetDisasterStateRecords, GraphviewStateRecords, MapviewStateRecords,
    SoulviewStateRecords, MacromanagerStateRecords, PlanetviewStateRecords, InfluenceStateRecords,
    MicroviewStateRecords;
