// The main view: its record (declared with the world in sim/world/view_record.h),
// the window it is drawn into, and the flag that asks for a full repaint.
// The camera operations that move, zoom and turn it live in view/camera.h.
#pragma once

#include <cstdint>

#include "sim/world/view_record.h"

struct Window;

// The main view itself: the camera, the frame update and the map tools work
// on this instance. Whoever changes its orientation signs also sets
// MainViewSigns (SetMainViewSigns does both).
inline MapView MainView = {};
void SetMainViewSigns(int xSign, int ySign);

// The game's main window, which the main view is drawn into; the game main
// creates it (null before and after).
extern Window* MainWindow;

// Set by anything that needs the whole main view repainted; the frame update
// repaints it and clears the flag.
inline uint8_t ViewDirty = 0;

// The background colour of the view and the drag plane's value for "none".
enum : uint8_t { ViewBackground = 19, DragPlaneNone = 255 };
