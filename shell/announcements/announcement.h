// Event announcements: the game's full-screen moment for a big event. The
// main window's procedure is swapped for AnnouncementMainProc, its frame
// parts and every open game window are hidden, the map is widened over the
// whole window and darkened, the event's picture with its own palette is
// put in the middle, a help balloon carries the title, the event's music
// starts and the advisors speak its lines one after another. The help
// balloon's closing ends it (shell/announcements/announcement_end.h): a click (anywhere
// while the lines are spoken, on the balloon once they are over), Escape,
// or the time-out's deadline.
#pragma once

#include <cstdint>

struct Window;

// One event of the table: its balloon title (with the click line or not),
// music (0 none; `musicOutlives` keeps it playing after the end), milestone
// bit (-1 none) and voice lines.
struct AnnouncementEvent {
    int32_t id;
    const char* title;
    int clickLine;
    uint32_t music;
    int musicOutlives;
    int milestoneBit;
    uint32_t lines[8];
    int lineCount;
};
enum { AnnouncementEventCount = 15 };
extern const AnnouncementEvent AnnouncementEvents[AnnouncementEventCount];
// The event's row, or null for an id without one (a picture only).
const AnnouncementEvent* FindAnnouncementEvent(int32_t id);

enum {
    AnnouncementSpeechSlot = 199,
    AnnouncementFont = 501,
    AnnouncementTextColour = 33,
    AnnouncementShadowColour = 46,
    AnnouncementDarkenTable = 1,
};
extern const char* const AnnouncementClickLine;   // "\n\nClick here to continue..."

// The balloon's text of event `id`: its title, with the click line where the
// table says; for an id without a row the click line alone. 1 when the id
// has a row (its balloon sits at the picture's top), 0 otherwise (it sits
// 45 pixels higher).
int AnnouncementBalloonText(int32_t id, char* out, int size);

// Shows the announcement of event `id` (picture = BMP resource id, palette =
// resource id + 1) and speaks its lines; returns once they are spoken or
// skipped, the announcement still on screen. `unused` has no effect; a
// time-out of 0 means none.
void ShowAnnouncement(int32_t id, int32_t unused, uint32_t timeoutMs);
// The main window's procedure while an announcement is on.
intptr_t AnnouncementMainProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
// Every pixel of the window's surface through remap table `table` (0..7),
// then the whole window presented. Nothing for a table out of range.
void RemapWindowSurface(Window* window, int table);
// The simulation's showAnnouncement seam entry.
void SimShowAnnouncement(int event, uint32_t timeoutMs);
