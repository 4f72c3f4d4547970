// The DOS programs' entry: the launch guard, the switches, the platform's
// start, the application's main (AppSetApplication) and the shutdown.
#pragma once

#include "platform/sound/sound_entries.h"   // ModuleEntry

// Returns the exit code: 0 after a normal run or a refused bare start, 1
// when the program could not start: a name on the command line too long to
// be taken, its INI file missing, a platform module that failed, or a game
// that could not start (each said on the text screen, held until a key).
int DosMain(int argc, char** argv);

// What the run-time does around DosMain: calls it, then ends the program
// with its exit code, so that the exit handlers registered with ZibAtExit
// run (PcExit).
[[noreturn]] void DosProgramEntry(int argc, char** argv);

// The menus' start as the module sequence calls it: MnInitialize. The last
// module to start, and none after the sound services fails quietly, so a
// test puts a start that fails here to see what a start that fails late
// stops, and in which order.
extern ModuleEntry DosMenusStart;
