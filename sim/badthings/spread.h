// My Blue Heaven and Hell Freezes Over: the Blues and the freeze start on a
// road, spread from frozen structures to their neighbours, hold for some
// years and thaw again. The scheduler paces the steps (sim/year/scheduler.cpp);
// the steps work on the realm selected.
#pragma once

// Starts the spread in Heaven (the Blues) or Hell (the freeze) on a random
// road; clears the Bad Thing's bit again when the realm has no road or an
// earlier spread is still recorded.
void StartSpread(int plane);
// One spread step on the current realm: every frozen cell tries to freeze
// one neighbour along each axis. Returns the cells changed.
int SpreadStep();
// Freezes (or turns blue) the cell (x, y) of the current realm; 1 when it
// changed.
int FreezeCell(int x, int y);
// One thaw step on the current realm: each frozen or blue cell thaws with
// one chance in six. Returns the cells that were still frozen or blue.
int ThawStep();

// The land species the two spreads leave.
enum { FrozenLand = 10, IceBlock = 11, BlueLand = 12 };
// Repelling specials and their reach.
enum { FreezeRepeller = 9, FreezeRepelReach = 15, BluesRepeller = 1, BluesRepelReach = 12 };
