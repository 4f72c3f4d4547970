// What the map view calls in parts of the game that are still to come or
// that live in other folders, reached through small tables of function
// pointers. Every hook has a do-nothing default (ViewSeamsReset puts the
// defaults back); the owners install their functions at start-up by
// assigning the entries, e.g. ViewHooks.eraseDragPreview = EraseDragPreview.
#pragma once

#include <cstdint>

// The control panel, the map tools, the scroll bars and the talking heads.
struct ViewHookSeam {
    // Erases the zone-drag rectangle or the hover highlight.
    void (*eraseDragPreview)();
    // 1 while a zone drag of the map tools is in progress.
    int (*zoneDragActive)();
    // The main window's scroll bars: bar 0 horizontal, 1 vertical.
    void (*setScrollRange)(int bar, int32_t minimum, int32_t maximum);
    void (*setScrollPosition)(int bar, int32_t position);
    // Releases the rotate buttons 33..36 of the control panel but `keep`.
    void (*releaseRotateButtons)(int keep);
    // Shows the rotate button of the current orientation pressed.
    void (*syncRotateButtons)();
    // The talking heads' per-frame step, kept running during long repaints.
    void (*animationService)();
};
extern ViewHookSeam ViewHooks;

// The two picture values of a Limbo (genus 30) that the renderer takes from
// its counters: the bar frame 1..9 and the fill shade 246..255 of the Limbo
// owned by (x, y) on the current realm, row = its Limbo row (species). The
// defaults are the gates-and-limbos routines (sim/souls/gates_limbos.h).
struct LimboGaugeSeam {
    int (*barFrame)(int x, int y, int row);
    int (*fillShade)(int x, int y, int row);
};
extern LimboGaugeSeam ViewLimboGauges;

// Every table above back to its defaults.
void ViewSeamsReset();
