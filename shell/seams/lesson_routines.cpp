/*
 * Gives the lessons the shell's simulation step, its window table and its running flag. The
 * static_assert keeps the lessons' row numbers equal to the game's, so a row names the same window
 * on both sides.
 */
#include "shell/seams/lesson_routines.h"

#include "advisors/tutorial/tutorial.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game_state.h"
#include "sim/year/scheduler.h"
#include "view/map_view.h"

// The lessons name the windows by these rows.
static_assert(int(LrGraphview) == int(GwGraphview) && int(LrMicroview) == int(GwMicroview) &&
              int(LrControlPanel) == int(GwControlPanel) && int(LrHelpers) == int(GwHelpers) &&
              int(LrMapview) == int(GwMapview) && int(LrPlanetview) == int(GwPlanetview) &&
              int(LrMacromanager) == int(GwMacromanager) && int(LessonWindowRows) == int(WindowTableSize));

void LessonSimStep() {
    SimStep(MainWindow, GameWindows[GwControlPanel], GameWindows[GwGraphview], &MainView, GameSpeed);
}

// Negative rows and rows at or past WindowTableSize give null instead of reading outside the
// table.
Window* LessonTableWindow(int row) { return row >= 0 && row < WindowTableSize ? WindowTable[row].window : nullptr; }

int GameMainLoopRunning() { return GameRunning != 0 ? 1 : 0; }
