// State shared by the display's files (start-up, palette, surfaces, main window).
#pragma once

#include <cstdint>

#include "host/host.h"
#include "platform/display/display.h"

struct DisplayState {
    int32_t desktopWidthAtStart;
    int32_t forcedSettings;     // "Force display settings" = "ON"
    char windowTitle[1024];     // from "Window name"; empty when absent
    int32_t presentPath;        // HostPresentPath from "Screen output"
    PaintHook paintHook;
    int32_t active;             // 1 while the application is active
    int32_t minimised;          // 1 while the main window is minimised
    int32_t closing;            // guards the close request against re-entry
    int32_t closeHeld;          // a close request waits for the application to take it
    int32_t firstDesktopKnown;  // the first display-mode change remembered the desktop
    int32_t firstDesktopWidth, firstDesktopHeight;
};
extern DisplayState Display;

// The palette's start and end: the logical palette from the system colours
// and grey levels, and the system colours put back.
void PaletteStart();
void PaletteStop();
