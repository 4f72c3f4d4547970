// What the advisors reach above themselves: the game's frame update, which
// AnWaitSpeech runs while a voice line plays, and whether it scrolls the
// view; the shell's title style and help balloon for the advisors' window;
// what the lessons need of the game. Null does nothing (tests); the game wires them in
// (shell/seams/game_wiring.cpp).
#pragma once

#include <cstdint>

struct Window;

struct AdvisorsHookSeam {
    void (*frameUpdate)();
    // 1 while the main view scrolls at a screen edge (each frame moves it):
    // the waits that run frames then do not sleep.
    int (*viewScrolling)();
    // Draws the window's text as its title (StyleWindowTitle).
    void (*styleTitle)(Window* window);
    // A help balloon at (x, y) of the main window (ShowBalloon).
    void (*showBalloon)(int32_t x, int32_t y, int32_t maxWidth, const char* text, int ownColours, int hideCursor);
    // What the lessons reach (advisors/tutorial): one simulation step at the
    // game's speed; the main view's game saved to a slot under a name, and a
    // slot loaded into it (1 on success, 0 leaves the world as it was); the
    // game's window of a row of its window table (null when none); the
    // Mapview's zoom; 1 while the game's main loop runs (0 once the player
    // chose to quit).
    void (*simStep)();
    int (*saveGame)(int32_t slot, const char* name);
    int (*loadGame)(int32_t slot);
    Window* (*gameWindow)(int row);
    void (*mapviewZoom)(int in, int centreX, int centreY);
    int (*gameRunning)();
    // A lesson stops: an announcement of its world still speaking has its
    // speech cut (the line stopped, the rest skipped) so that the lesson
    // ends at once.
    void (*cutAnnouncementSpeech)();
};
extern AdvisorsHookSeam AdvisorsHooks;

void AdvisorsSeamsReset();
