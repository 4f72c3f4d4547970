// The view's state as a whole: the control panel, its tools and status
// widgets, the chooser and the main view's drag, for the game's start-up and
// tests. The seams (ViewSeamsReset, PanelSeamsReset) stay as installed.
#pragma once

#include <cstddef>

// One module of the view, the routine that puts its state back to its
// start, and its state record (null when its state has padding a byte
// comparison cannot judge).
struct ViewModuleReset {
    const char* module;
    void (*reset)();
    void* state;
    size_t size;
    const char* record;   // the record's name, null without one
};
// Every module, in the order ViewReset resets them.
extern const ViewModuleReset ViewModuleResets[];
extern const int ViewModuleResetCount;

// Every module on the list back to its start.
void ViewReset();
