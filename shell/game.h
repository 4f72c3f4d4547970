// The game's main function, called once by the platform after a successful
// start-up. It reads DocumentPath rather than its arguments.
#pragma once

int GameMain(int count, char** vector);
