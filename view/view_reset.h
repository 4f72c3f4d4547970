// The view's state as a whole: the control panel, its tools and status
// widgets, the chooser, the main view's drag, and the view core (the main
// view, the repaint request, the preview's switch, the drawing's highlight
// pass and redraw box), for the game's start-up (ResetShell) and tests:
// each back to what a fresh process holds. The seams (ViewSeamsReset,
// PanelSeamsReset) stay as installed; the tile sets are the start-up's
// holdings, loaded and freed with it.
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
