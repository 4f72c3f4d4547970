// The PC's text screen held in front of the player: what a fatal error or a
// program run in text mode printed stays up until it has been seen.
#pragma once

#include <cstdint>

// Shows the text screen in the host window and waits until a key is
// pressed, the window's close button is pressed, the system asks the
// program to end, or (when limitMs is not 0) that many milliseconds have
// passed. Keys typed before the wait began do not end it.
void DosHoldTextScreen(uint32_t limitMs);
