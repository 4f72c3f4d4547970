// A person's keys on the system box, through the X display the SDL host's
// tests run in (kept apart from the tests: the X headers' macros clash with
// the test framework's names).
#pragma once

// Waits up to timeoutMs for the box titled `title` to hold the keyboard
// focus, then presses and releases the key ("Return" or "Escape") on it.
// Returns 1 when the box had the focus. Otherwise returns 0 after ending the
// box's process (the caller's only child), so that the box ends either way.
// With `place`, the box's place on the screen is read once it has the focus,
// before the key (x and y of its top-left corner, its width and height).
struct BoxPlace {
    int x = 0, y = 0, width = 0, height = 0;
};
int PressKeyOnBox(const char* title, const char* key, int timeoutMs, BoxPlace* place = nullptr);

// Waits up to timeoutMs on `display` (null: the one DISPLAY names) for a
// window titled `title` to be shown (wantShown 1) or to be gone (0). Returns
// 1 when it came to that, 0 on time out or when the display does not answer.
int WaitForBox(const char* display, const char* title, int wantShown, int timeoutMs);
