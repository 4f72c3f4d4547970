// The DOS programs' entry: the launch guard, the switches, the platform's
// start, the application's main (AppSetApplication) and the shutdown.
#pragma once

// Returns the exit code: 0 after a normal run or a refused bare start, 1
// when the game could not start or its INI file is missing (said on the
// text screen), -1 when a platform module failed.
int DosMain(int argc, char** argv);

// What the run-time does around DosMain: calls it, then ends the program
// with its exit code, so that the exit handlers registered with ZibAtExit
// run (PcExit).
[[noreturn]] void DosProgramEntry(int argc, char** argv);
