// The game shell's state as a whole, for the start-up and tests.
#pragma once

#include <cstddef>

// One module of the shell, the routine that puts its state back to its
// start, and its state record when it keeps one (null when its state is a
// few loose values).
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

// The game's own state back to its start, module by module from the list.
// The seams and the hook tables tests fill (the front end's audio, the save
// files' operations) stay as installed.
void ResetShell();
