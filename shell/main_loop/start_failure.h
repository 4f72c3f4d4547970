// A start-up of the game that fails says what failed: a box, and then the
// game main's -1, which the shell turns into a non-zero exit status.
#pragma once

// Shows the box titled "HILEVEL ERROR GameMain" with the formatted text and
// returns -1 for the game main to return.
int GameStartFailed(const char* format, ...) __attribute__((format(printf, 1, 2)));
