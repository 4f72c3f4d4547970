// What the control panel and the map tools reach in the game shell above
// them: the help balloon, the Soulview, the cursor the frame update keeps
// on the main window, and the game speed. Every entry has a do-nothing
// default; the game installs the shell's routines at start-up.
#pragma once

#include <cstdint>

struct PanelShellSeam {
    // The help balloon at a screen point, at most `width` wide.
    void (*showBalloon)(int32_t x, int32_t y, int32_t width, const char* text);
    // Opens the Soulview (made on first use, else shown and raised).
    void (*openSoulview)();
    // The cursor the main window should show: cursor resource 101 + tool for
    // tools 1..22, or 124 for the chooser's pick.
    void (*wantCursor)(int resource);
    // 0 paused, 1..3 running.
    int (*gameSpeed)();
};
extern PanelShellSeam PanelShell;

enum { ToolCursorBase = 101, PickCursorResource = 124 };

// Every entry back to its default.
void PanelSeamsReset();
