// What the widget module's files share: each widget kind's module state is
// put back to the start by WgInitialize, its timed duty runs from
// WgService, and a freed window is forgotten everywhere.
#pragma once

#include <cstdint>

struct Window;

// Subscribes the module to the "window freed" notice, once: called when the
// first widget that remembers windows is made, so that a program without
// such widgets leaves the notice's slot free.
void WgWatchFreedWindows();

// Scroll bars: the interaction state and the skins.
void SbResetState();
// Frees every skin bitmap the module took over.
void SbFreeSkins();
// The auto-repeat of a held arrow; true when it ended the service's step
// (the owner did not move since the last step).
bool SbRepeatService(uint32_t now);
// Milliseconds until the held arrow's next repeat (SysNothingDue: none held).
uint32_t SbRepeatDue(uint32_t now);
void SbForget(Window* window);

// Text entries: the caret.
void TeResetState();
void TeBlinkService(uint32_t now);
// Milliseconds until the caret's next blink (SysNothingDue: no caret shown).
uint32_t TeBlinkDue(uint32_t now);
void TeForget(Window* window);
