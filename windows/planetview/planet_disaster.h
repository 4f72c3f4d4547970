// The planet disaster report: a small window titled "Disaster Strikes the
// Planet!" in which the disaster's animation plays above a headline with the
// EMBOs killed and injured. It is built hidden once and reused for every
// report; a report shows it only while the menu item "&Planet Disaster
// Announcements" (command 33) carries its check mark.
#pragma once

#include <cstdint>

#include "platform/windows/window_drag.h"

struct Window;

enum : uint32_t {
    PlanetDisasterBitmap = 332,
    PlanetDisasterCloseBitmap = 601,
};
enum {
    PlanetDisasterCloseButton = 1000,
    PlanetDisasterMenuItem = 33,
    PlanetDisasterWindowFlags = 0x800400,   // a collapse button, no keyboard focus
    MsgPlanetDisasterPlay = 33768,          // p1 animation id, p2 type
    // The animation's place and the text area.
    DisasterAnimationX = 13,
    DisasterAnimationY = 14,
    DisasterAnimationWidth = 320,
    DisasterAnimationHeight = 200,
    DisasterTextX = 16,
    DisasterTextY = 223,
    DisasterTextWidth = 314,
    DisasterTextHeight = 52,
};

// The disasters of the planet; 100 is the great flood that leaves only a
// handful of EMBOs.
enum PlanetDisasterType {
    DisasterFlood = 0,
    DisasterAsteroid = 1,
    DisasterPlague = 2,
    DisasterTribalConflict = 3,
    DisasterEmpireExpansion = 4,
    DisasterCrusade = 5,
    DisasterWar = 6,
    DisasterNuclearHolocaust = 7,
    DisasterWarResolution = 8,
    DisasterGravity = 9,
    DisasterTypeCount = 10,
    DisasterGreatFlood = 100,
};

struct PlanetDisasterState {
    Window* window = nullptr;
    WnBodyDrag drag;
};
extern PlanetDisasterState PlanetDisaster;
inline Window*& PlanetDisasterWindow = PlanetDisaster.window;

// The headline and the animation of a type; null and 0 for a type that has none.
const char* PlanetDisasterHeadline(int type);
uint32_t PlanetDisasterAnimation(int type);

// Without a window: builds it hidden (nothing when bitmap 332 is missing).
// With one: clears its text area and, while menu item 33 is checked, writes
// the headline, the killed and injured lines, shows it and plays the
// animation to its end.
void PlanetDisasterReport(int type, uint32_t killed);
// The report's two lines for a type and a number killed: the killed line
// and the injured line (empty for the great flood, which has none). The
// injured are drawn from the random generator.
void PlanetDisasterLines(int type, uint32_t killed, char* killedLine, char* injuredLine, int capacity);
// Builds the hidden window (a report of nothing) and returns it, or null.
Window* PlanetDisasterCreate();
intptr_t PlanetDisasterProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
void PlanetDisasterShowHelp(Window* button);
// 1 while the report's animation plays.
int PlanetDisasterPlaying();
// Hides the window when it exists.
void PlanetDisasterHide();
// The module's state back to its start (the window goes with the window tree).
void PlanetDisasterReset();
