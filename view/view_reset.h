// The view's state as a whole: the control panel, its tools and status
// widgets, the chooser, the main view's drag, and the view core (the main
// view, the repaint request, the preview's switch, the drawing's highlight
// pass and redraw box, the tile sets' load failure and stipple cursor), for
// the game's start-up (ResetShell) and tests: each back to what a fresh
// process holds. Kept off, each with a comment "Off the view reset list" at
// the record: the seams (ViewSeamsReset, PanelSeamsReset put them back), the
// main window (the shell's list), the load's progress hook, and the tile
// sets' slots, pictures and tables, which the start-up's load (TsInitialize)
// frees and builds afresh and which this list, run mid-start when the
// control panel fails to open, must not drop.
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
