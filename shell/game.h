// The game's main function, called once by the platform after a successful
// start-up. It reads DocumentPath rather than its arguments.
#pragma once

#include <cstdint>

struct Window;

int GameMain(int count, char** vector);
// 1 while the main loop runs: a close request of the desktop that comes
// earlier is held by the platform until then (Application::takesCloseRequests).
int32_t GameTakesCloseRequests();

// The game's main window: a platform window over the whole game screen.
extern Window* MainWindow;

// Asks the main window to repaint the whole map view.
enum { MsgRedrawMainView = 33333 };
