// What the lessons reach of the shell (AdvisorsHooks' lesson entries).
#pragma once

struct Window;

// One simulation step at the game's speed, as the main loop takes it.
void LessonSimStep();
// The game's window of a row of WindowTable, null beyond it.
Window* LessonTableWindow(int row);
// 1 while the main loop runs (0 once the player chose to quit).
int GameMainLoopRunning();
