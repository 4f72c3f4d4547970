// The loading screen: a window centred over the main window while the game
// main loads the tile sets and builds its windows. Its bar fills as the
// platform heap's bytes in use grow from their value when it opened towards
// what the whole start-up uses; now and then a joke caption stands in for
// the progress text for up to 1.5 s, some of them bending the bar.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;

enum { LoadingBitmap = 581, LoadingWindowFlags = 0x604, LoadingJokeCount = 20 };
// The bar's "end" less its "start": the heap's bytes in use that our own
// start-up adds while the loading screen is up (the tile sets, the remap
// tables, the windows, the world's tables: 1,190,464 bytes when measured),
// with a little room, so the bar ends between 90% and 100% full. Windows
// that later start-up steps add grow the figure: measure it again then.
constexpr uint32_t LoadingExpectedGrowth = 1250000;

// The loading state.
struct LoadingState {
    uint32_t start;      // bytes in use when the window opened
    uint32_t end;        // the expected bytes in use at the end
    uint32_t done;       // the largest progress shown so far
    int joke;            // the joke caption held, 1..20, or 0
    uint32_t jokeTime;   // when the held joke (or the last 1.5 s window) began
    Window* window;
    Surface* bitmap;
    // What the last update computed, for tests: the fill width F, the bar's
    // width W and the drawn bar's edges, the caption.
    int32_t fill, barWidth, drawnLeft, drawnRight;
    char caption[128];
};
extern LoadingState Loading;

// Opens the window (bitmap 581, flags 0x604) centred over the main window
// and draws the progress for 0; 1, or 0 when the bitmap or the window cannot
// be had (the start-up goes on without it).
int OpenLoadingScreen();
// Draws the bar and the caption for a progress of `current` between start
// and end.
void UpdateLoadingProgress(uint32_t start, uint32_t end, uint32_t current);
// The progress now: min(end - start + 1, bytes in use - start), both
// differences unsigned, passed to UpdateLoadingProgress. Nothing while no
// loading window is open.
void UpdateLoadingBar();
// Hides and destroys the window and frees the bitmap.
void CloseLoadingScreen();

// The bar's geometry for a joke: from the bar's left edge and width, the
// fill width F, to the drawn bar's left and right edges (right < left draws
// nothing).
void LoadingJokeBar(int joke, int32_t left, int32_t width, int32_t fill, int32_t* drawnLeft, int32_t* drawnRight);
// The caption of joke 1..20 (or 0 for the progress text) for a percentage.
void LoadingCaption(int joke, int32_t percent, char* out, int capacity);

void LoadingScreenReset();
