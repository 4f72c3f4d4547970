// The platform's in-game message box behind the simulation's dialog seam
// (SimDialogs in sim/seams/seams.h): centred boxes with the caller's time-out.
// The game installs them at start-up; tests leave the seam's silent
// defaults or script answers of their own.
#pragma once

#include <cstdint>

// One button: the box with that single label.
int SimMessageBox(const char* title, const char* text, const char* button, uint32_t timeoutMs);
// Up to four answers, labels as one NUL-separated block ended by an empty
// label.
int SimAskBox(const char* title, const char* text, const char* labels, uint32_t timeoutMs);
