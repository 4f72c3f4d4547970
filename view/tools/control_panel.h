// The control panel: a movable child of the main window with the 37 buttons
// of the map tools, the layer and window toggles, zoom and rotation, and the
// status widgets; its window procedure; the help balloons of its buttons;
// the drag-preview routines that others call before anything modal; the
// rotate buttons kept in step with the view.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;

enum {
    PanelBitmap = 100,
    PanelButtonBitmapBase = 102,   // button id + 102
    PanelButtonCount = 37,
    PanelWindowFlags = 0x404,
    PanelButtonFirstToggle = 23,
};
enum : uint32_t { PanelStyleTool = 36, PanelStyleToggle = 132, PanelStylePush = 4 };

// The panel's buttons.
enum PanelButtonId {
    ButtonGraphview = 27,
    ButtonZoomIn = 28,
    ButtonZoomOut = 29,
    ButtonPlanetview = 30,
    ButtonHelpers = 31,
    ButtonMapview = 32,
    ButtonNorth = 33,
    ButtonSouth = 34,
    ButtonEast = 35,
    ButtonWest = 36,
    ButtonMacromanager = 37,
};

// Where a button sits in the panel and how it behaves.
struct PanelButtonPlace {
    int32_t x, y;
    uint32_t style;
};
PanelButtonPlace PanelButtonPlaceOf(int id);

struct ControlPanelRecord {
    Window* Panel = nullptr;
    Window* Buttons[PanelButtonCount + 1] = {};   // by id 1..37
    Window* Chooser = nullptr;
    int32_t ChooserWidth = 0, ChooserHeight = 0;  // 5 x 2 slots of bitmap 800
    uint8_t PanelDragging = 0;
    uint8_t ChooserPressed = 0;
    Rect DragFrom = {};                           // the panel's rectangle when the drag began
    int32_t GrabX = 0, GrabY = 0;                 // the pointer then, screen coordinates
    uint32_t MissingBitmap = 0;                   // the bitmap that kept the panel from being made
};
extern ControlPanelRecord ControlPanel;

// Makes the panel (bitmap 100, "Control Panel") as a child of the main
// window at its client origin + (8, 8), its 37 buttons with buttons 21, 33
// and 23..26 pressed, and the structure chooser (bitmap 800 tiled 5 x 2,
// "Choose Tile Window") as a child of the panel, hidden. 0, or -1 when the
// panel or the chooser cannot be made (what was made is destroyed): also
// when one of their bitmaps is missing from the resource file or its entry
// is damaged (MissingBitmap names it), checked before anything is loaded.
int BuildControlPanel(Window* mainWindow);

intptr_t ControlPanelProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);

// The help balloon of a button, at its centre.
void ShowPanelButtonHelp(Window* button);
// The text of a button's help balloon.
const char* PanelButtonHelpText(int id);
extern const char* const SinWeightHelpText;

// Erases the zone-drag rectangle or the hover highlight (only while the game
// view takes part in the input) and forgets the drag plane.
void EraseDragPreview();
// Forgets the drag start and the hover tile and the drag plane.
void ResetDragState();
// Holds the drag preview off while a question is open (1), lets it go (0).
void HoldDragPreview(int hold);
// Releases the rotate buttons 33..36 and presses the one of the view's
// orientation.
void SyncRotateButtons();
// Releases the rotate buttons but `keep`.
void ReleaseRotateButtons(int keep);
// A click on one of the panel's buttons, as its key or the world sends it.
void PressPanelButton(int id);
// The button of an id (null when none).
Window* PanelButton(int id);
// The rotate button of an orientation's signs.
int RotateButtonOf(int xSign, int ySign);

// A window being freed is forgotten here.
void ForgetPanelWindow(Window* window);
// The panel's, the chooser's, the tools' and the status widgets' state back
// to the start, with the drag state: the view's whole list (ViewReset).
void ControlPanelReset();
// The panel's own record alone.
void ControlPanelRecordReset();

// The status drawing the simulation asks for: the given panel's, or the
// game's control panel when none is given.
void DrawStatusOf(Window* panel);
// The same, drawn only when a figure the panel shows has changed since.
void FollowStatusOf(Window* panel);
// The cost the panel shows back to 0 (a new world).
void ResetShownCost();
