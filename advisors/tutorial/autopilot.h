// The tutorial autopilot: while a lesson runs it holds the input, glides the
// pointer across the screen in steps of 10 pixels per axis, and presses and
// releases the mouse buttons where the last glide ended, through the window
// manager's synthetic input, so the game reacts as to a player. It also
// gives the lessons their waits, which keep the game running. The player's
// mouse button or Escape switches it off (the window manager's input
// service calls AutopilotEnable(0)), and from then on every operation below
// but AutopilotEnable returns at once. Points are screen coordinates.
#pragma once

#include <cstdint>

struct Window;

enum { GlideSpeed = 10, GlideIntervalMs = 10, GlideToTilePassLimit = 64 };

struct GlidePoint {
    int32_t x, y;
};

struct AutopilotState {
    uint32_t AutopilotOn = 0;      // the autopilot has the input
    uint32_t Gliding = 0;          // a glide is in progress
    GlidePoint GlidePos = {};      // where the autopilot has put the pointer
    GlidePoint GlideTarget = {};   // the end of the current glide
    GlidePoint GlideStep = {};     // +10 or -10 per axis
    GlidePoint RestPos = {};       // where the last glide ended: clicks happen here
    uint32_t LastGlideTime = 0;    // the clock at the last glide step
    uint32_t hooked = 0;           // the per-frame service is registered
    // Told of every button the autopilot injects, before it is (tests log
    // what lies under each press; null: nobody).
    void (*watch)(int kind, int32_t x, int32_t y) = nullptr;
};
extern AutopilotState Autopilot;
void AutopilotReset();

// 1: fades the music, takes the input from the player, registers the
// per-frame service. 0: gives the input back, ends any glide, unregisters
// the service and stops the lesson (StartTutorial(0)), which brings the
// player's game back.
void AutopilotEnable(int32_t on);
// Starts a glide from the pointer's position to (x, y); returns at once.
void AutopilotGlideTo(int32_t x, int32_t y);
// Runs platform frames until the glide is over.
void AutopilotWaitGlide();
// Mouse buttons at RestPos (gliding back there first when the pointer is
// elsewhere): left click, left press, left release, right press, right release.
void AutopilotClick();
void AutopilotPress();
void AutopilotRelease();
void AutopilotRightPress();
void AutopilotRightRelease();
// Runs the game (platform frame, game frame, simulation step) for n
// seconds of the clock, at least one pass; for n game years, nothing while
// the game is paused.
void AutopilotWaitSeconds(int n);
void AutopilotWaitYears(int n);
// Starts a glide to the centre of the window's descendant with the id, or
// of the menu item with the command id (menu-bar titles too: &Global is
// 200); nothing when there is none.
void AutopilotGlideToChild(Window* window, int id);
void AutopilotGlideToMenuItem(int id);
// Brings tile (x, y) of the plane (1 Hell, 2 Karma, 3 Heaven) into the
// main view and starts a glide to its centre.
void AutopilotGlideToTile(int plane, int x, int y);
// The per-frame service: one glide step, at most one per 11 ms.
void AutopilotService();

// The screen point at the centre of tile (x, y) of the plane in the main
// view as it is scrolled now (the plane is selected).
GlidePoint TileScreenPoint(int plane, int x, int y);
