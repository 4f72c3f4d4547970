// The year scheduler: the simulation's only clock.
//
// The main loop calls SimStep once per pass with the game speed. Some jobs
// run on their own millisecond timers whatever the year is doing (the track
// networks, gates and trains, the doom sweep, the spread and thaw of Hell
// Freezes Over and the Blues, the end of the Birds and the Bats, the status
// panel); the rest is the simulated year, a fixed chain of phases
//   0 -> 20 -> 30 -> 10 -> 15 -> 100 -> 90 -> 40 -> 50 -> 60 -> 70 -> 80 -> 0
// of which each call runs at most one step. Phase k of the year may start
// only k x (speed x 5 - 5) x 80 ms after the previous year's end (no wait at
// speed 1, 400 ms steps at speed 2, 800 ms at speed 3). Time is the host's
// millisecond clock (HostTicks); elapsed times are taken modulo 2^32, so the
// clock's wrap after 49 days changes nothing.
#pragma once

#include <cstdint>

#include "sim/numbers/money.h"

struct Window;
struct MapView;

// The current phase (saved; 30 at a new world). A value not in the chain is
// taken as 70.
extern uint8_t SimPhaseVar;
// Clock value when the last year ended.
extern uint32_t YearEndTime;
// The year counter (saved; 0 at a new world).
extern uint32_t GameYear;
// Set by track edits: the next call rebuilds the track networks.
extern uint8_t TrackDirty;
// Set by every simulation step; the shell asks to save on exit.
extern uint8_t GameModified;
// Set by tools and windows: the next call redraws the status panel.
extern uint8_t StatusPanelDirty;

// The year's accounts.
extern uint32_t SoulRate;          // Pennies per SOUL x 256 (26 at a new world)
extern uint32_t YearIncome;        // Pennies earned this year
extern uint32_t YearSpending;      // Pennies spent this year
extern uint32_t GateIncomeSouls;   // souls counted for income by the gate arrivals
extern uint32_t GarnishedSouls;    // souls garnished for a defaulted Hell loan
extern uint32_t LostSoulsYear;     // souls lost this year
extern uint32_t LostSoulsShown;    // last year's lost souls, for the status panel
extern Money TotalSoulsAll;        // souls in both realms and their domes (phase 50)
extern uint32_t EfficiencySum;     // zone efficiency samples of the year
extern uint32_t EfficiencyCount;
extern int8_t YearsInDebt;         // consecutive year ends with Pennies below 0 (saved)

// One step of the simulation. The main window and view go to the passes that
// redraw tiles, the control panel to the status-panel redraw, the graph window
// to the graph redraw. Always returns 0.
int SimStep(Window* mainWindow, Window* controlPanel, Window* graphWindow, MapView* view, int speed);

// The scheduler's state back to its start: phase 30, year 0, the accounts
// cleared, the soul rate 26, every timer at clock 0.
void SchedulerReset();
