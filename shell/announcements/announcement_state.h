// The state of an event announcement: the announcement code sets it while
// the picture is up; the help balloon reads it and, when its closing ends an
// announcement, resets it and puts back what the announcement changed.
#pragma once

#include <cstdint>

#include "platform/windows/window.h"

// 1 from the moment the picture is shown until the announcement ends.
extern uint8_t AnnouncementActive;
// 1 from the start of the announcement until its end: the balloon then takes
// no click but a left-button release (the hold).
extern uint32_t AnnouncementInProgress;
// Set when the player ends the announcement: the remaining voice lines are
// skipped. Every balloon shown clears it.
extern uint32_t AnnouncementDismissed;
// The millisecond clock value at which the announcement ends by itself; 0
// for none.
extern uint32_t AnnouncementDeadline;
// The music started for the event (a sound id), 0 for none.
extern uint32_t AnnouncementMusic;
// The main window's procedure before the first of nested announcements.
extern WindowProc AnnouncementSavedProc;
// Whether the main window's scroll bars were shown when it began.
extern uint8_t AnnouncementScrollBarsShown;

// A left press reached the main window during the announcement; the click
// that follows restores the game.
extern uint8_t AnnouncementButtonDown;
// The last announcement's palette: the raw resource and the palette built
// from it, kept until the next announcement replaces them.
extern void* AnnouncementPaletteResource;
extern PaletteEntry* AnnouncementPalette;

// Every value back to its start (the palette blocks forgotten, not freed:
// a new start made the heap again).
void AnnouncementStateReset();
