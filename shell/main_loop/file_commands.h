// The main loop's file commands, run at the end of a pass: the Save, Load
// and Delete dialogs, loading a scenario, and a new game with its
// difficulty. A cancelled dialog drops the chained command, so saving first
// never goes on to load, quit or start anew when the save did not happen.
#pragma once

// Runs the pending command, if any, and clears it.
void RunPendingFileCommand();
// The chained command becomes the pending one of the next pass.
void TakeChainedFileCommand();
// A new game: the difficulty asked, the world rebuilt, the game paused.
void NewGame();
