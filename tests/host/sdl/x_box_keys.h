// A person's keys on the system box, through the X display the SDL host's
// tests run in (kept apart from the tests: the X headers' macros clash with
// the test framework's names).
#pragma once

// Waits up to timeoutMs for the box titled `title` to hold the keyboard
// focus, then presses and releases the key ("Return" or "Escape") on it.
// Returns 1 when the box had the focus. Otherwise returns 0 after ending the
// box's process (the caller's only child), so that the box ends either way.
int PressKeyOnBox(const char* title, const char* key, int timeoutMs);

// Waits up to timeoutMs on `display` (null: the one DISPLAY names) for a
// window titled `title` to be shown (wantShown 1) or to be gone (0). Returns
// 1 when it came to that, 0 on time out or when the display does not answer.
int WaitForBox(const char* display, const char* title, int wantShown, int timeoutMs);
