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
// millisecond clock (TmGetMilliseconds); elapsed times are taken modulo 2^32, so the
// clock's wrap after 49 days changes nothing.
#pragma once

#include <cstdint>

#include "sim/numbers/accounts.h"
#include "sim/numbers/money.h"

struct Window;
struct MapView;

struct SchedulerState {
    // The current phase (saved; 30 at a new world). A value not in the chain
    // is taken as 70.
    uint8_t SimPhaseVar = 30;
    uint32_t YearEndTime = 0;         // clock value when the last year ended
    uint32_t GameYear = 0;            // the year counter (saved)
    uint8_t TrackDirty = 0;           // set by track edits: the next call rebuilds the networks
    uint8_t GameModified = 0;         // set by every step; the shell asks to save on exit
    uint8_t StatusPanelDirty = 0;     // set by tools and windows: the next call redraws the panel

    // The year's figures (the books themselves are sim/numbers/accounts.h).
    uint32_t SoulRate = 26;           // Pennies per SOUL x 256
    uint32_t GateIncomeSouls = 0;     // souls counted for income by the gate arrivals
    uint32_t GarnishedSouls = 0;      // souls garnished for a defaulted Hell loan
    uint32_t LostSoulsYear = 0;       // souls lost this year
    uint32_t LostSoulsShown = 0;      // last year's lost souls, for the status panel
    Money TotalSoulsAll = {0, 0};     // souls in both realms and their domes (phase 50)
    uint32_t EfficiencySum = 0;       // zone efficiency samples of the year
    uint32_t EfficiencyCount = 0;
    int8_t YearsInDebt = 0;           // consecutive year ends with Pennies below 0 (saved)

    // Clock values of the last run of the jobs that run whatever the year
    // does, and the thaw messages still owed (Hell, Heaven).
    uint32_t LastGatesAndTrains = 0;
    uint32_t LastKeepAlive = 0;
    uint32_t LastDoomSweep = 0;
    uint32_t LastFreezeStep = 0;
    uint32_t LastBluesStep = 0;
    uint32_t LastBirdsCheck = 0;
    uint32_t LastBatsCheck = 0;
    uint8_t ThawMessageOwed[2] = {0, 0};
    // 1 while a step runs: the disasters pump the platform inside a step, so
    // a call made from there is refused.
    uint8_t StepRunning = 0;
};
extern SchedulerState Scheduler;

inline uint8_t& SimPhaseVar = Scheduler.SimPhaseVar;
inline uint32_t& YearEndTime = Scheduler.YearEndTime;
inline uint32_t& GameYear = Scheduler.GameYear;
inline uint8_t& TrackDirty = Scheduler.TrackDirty;
inline uint8_t& GameModified = Scheduler.GameModified;
inline uint8_t& StatusPanelDirty = Scheduler.StatusPanelDirty;
inline uint32_t& SoulRate = Scheduler.SoulRate;
inline uint32_t& GateIncomeSouls = Scheduler.GateIncomeSouls;
inline uint32_t& GarnishedSouls = Scheduler.GarnishedSouls;
inline uint32_t& LostSoulsYear = Scheduler.LostSoulsYear;
inline uint32_t& LostSoulsShown = Scheduler.LostSoulsShown;
inline Money& TotalSoulsAll = Scheduler.TotalSoulsAll;
inline uint32_t& EfficiencySum = Scheduler.EfficiencySum;
inline uint32_t& EfficiencyCount = Scheduler.EfficiencyCount;
inline int8_t& YearsInDebt = Scheduler.YearsInDebt;

// One step of the simulation. The main window and view go to the passes that
// redraw tiles, the control panel to the status-panel redraw, the graph window
// to the graph redraw. Always returns 0. A call made while a step runs (from
// a window procedure that a disaster's pump step reached) does nothing.
int SimStep(Window* mainWindow, Window* controlPanel, Window* graphWindow, MapView* view, int speed);

// The scheduler's state back to its start: phase 30, year 0, the year's
// figures cleared, the soul rate 26, every timer at clock 0.
void SchedulerReset();
// Whether a step is running (the main loop holds file commands meanwhile).
bool SimStepRunning();
