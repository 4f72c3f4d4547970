// The game's palette: palette resource 33 and the program palette built from
// it with its colour-cycling ranges. The game owns entries 10 to 245; both
// blocks stay allocated until the game ends, and announcements, which put
// their own palette in, have the game's rebuilt afterwards.
#pragma once

enum { GamePaletteResource = 33, GamePaletteFirst = 10, GamePaletteCount = 236 };
// The tempo's cycling ranges, stopped while the game is paused.
enum { TempoCycleA = 8, TempoCycleB = 7 };

// Loads resource 33, builds the program palette with its cycling ranges and
// sets entries 10 to 245; 0, or -1 (nothing kept) when the resource is
// missing or malformed.
int LoadGamePalette();
// Frees both blocks, loads them again and sets the entries; while paused
// the tempo's ranges stay stopped. 0 or -1.
int ReloadGamePalette(int paused);
// Sets entries 10 to 245 again from the palette in force.
void ReapplyGamePalette();
// Frees both blocks.
void FreeGamePalette();
// Forgets both blocks without freeing them: a new start does this, since
// the heap they lay in was made again (a start ended by a fatal error
// never reached FreeGamePalette).
void GamePaletteReset();
