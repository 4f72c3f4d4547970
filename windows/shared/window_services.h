// What the information windows need of the game shell above them: the
// shell's title style, its help balloon, its menu's check marks, the
// Planetview, and the FLIC player that plays a window's animation. The shell
// wires its routines at start-up (shell/seams/game_wiring.cpp); until then each
// entry does nothing, so the windows link and run alone.
#pragma once

#include <cstdint>

struct Window;

struct WindowShellServices {
    // Draws the window's text as its title (StyleWindowTitle).
    void (*styleTitle)(Window* window);
    // A help balloon at (x, y) of the main window (ShowBalloon).
    void (*showBalloon)(int32_t x, int32_t y, int32_t maxWidth, const char* text, int ownColours, int hideCursor);
    // 1 while the menu item of the command carries its check mark.
    int (*menuChecked)(int command);
    // The Planetview window, or null.
    Window* (*planetview)();
    // The planet disaster report's animation: plays FLIC resource `id` from
    // the file at (x, y) of the window to its end, pumping the platform
    // between frames; 1 when it opened.
    int (*playDisasterAnimation)(Window* window, uint32_t id, int32_t x, int32_t y);
    // 1 while that animation is open (playing).
    int (*disasterAnimationPlaying)();
    // Closes it: a play in progress ends after its current frame.
    void (*stopDisasterAnimation)();
    // Makes one of the game's pointers current by its cursor id (125 the
    // arrow, 131 the Planetview's influence pointer).
    void (*setCursor)(uint32_t id);
};
extern WindowShellServices WindowServices;

// Every entry back to its do-nothing default.
void WindowServicesReset();
