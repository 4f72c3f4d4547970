// The game shell's state as a whole, for the start-up and tests.
#pragma once

#include <cstddef>

#include "platform/app/platform_reset.h"

// One module of the shell, the routine that puts its state back to its
// start (null on the rows that name more of the records the row above
// resets), and its state record (null when the list names none: the view's
// and the windows' own lists, whose tests check them).
struct ShellModuleReset {
    const char* module;
    void (*reset)();
    void* state;
    size_t size;
    const char* record;   // the record's name, null without one
};
// Every module, in the order ResetShell resets them.
extern const ShellModuleReset ShellModuleResets[];
extern const int ShellModuleResetCount;

// The modules whose records are out of reach of ShellModuleResets (in
// their files' anonymous namespaces), each list in its module's file;
// ResetShell runs them after it.
extern const PlatformModuleReset* const ShellRecordLists[];
extern const int ShellRecordListCount;
extern const PlatformModuleReset GamePaletteStateRecords, BusyCursorStateRecords, FlicPaletteStateRecords,
    SaveSlotsStateRecords, SaveListStateRecords, SaveGameStateRecords, StartupStateRecords, OpeningStateRecords,
    AboutBoxStateRecords, AudioSettingsStateRecords, DisasterFlicStateRecords;

// The game's own state back to its start, module by module from the lists.
// Kept off, each with a comment "Off the shell reset list" at the record:
// the seams and the hook tables the wiring installs and tests fill (the
// front end's audio, the save files' operations, the question box), the
// flic player's scratch frame buffer and the save dialog's short name for
// its record.
void ResetShell();
