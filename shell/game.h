// The game's main function, called once by the platform after a successful
// start-up. It reads DocumentPath rather than its arguments.
#pragma once

#include <cstdint>

struct Application;

int GameMain(int count, char** vector);
// 1 while the main loop runs: a close request of the desktop that comes
// earlier is held by the platform until then (Application::takesCloseRequests).
int32_t GameTakesCloseRequests();

// The game as the platform runs it: GameMain with the sound services'
// entries. The program and the end-to-end tests start the same record.
const Application* GameApplication();

// Asks the main window to repaint the whole map view.
enum { MsgRedrawMainView = 33333 };
