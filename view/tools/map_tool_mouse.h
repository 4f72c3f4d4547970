// The map tools' one entry for the mouse on the main view: the main window
// calls it on the button's press, on every move of a drag and on the
// release; the control panel calls it to erase a preview.
#pragma once

struct Window;
struct MapView;

// Start tile S, previous hover P, current tile C. A negative tool only
// erases its preview; a negative C.x means the button was released at
// -1 - C.x (commit); otherwise the drag moves to C. Non-zero when the drag
// changed: zoning and the lines when they redrew, the nuke when it acted,
// the structure tools when the tile under the pointer changed (so that the
// main window's hover tile follows the pointer and the structure lands
// where the button is released).
int MapToolMouse(Window* window, MapView* view, int sx, int sy, int px, int py, int cx, int cy, int tool);

// A structure tool's placement at (x, y) of the current realm with what the
// chooser picked (the Hell variant in Hell). Refused with the refusal sound
// while no entry was picked since the tool was chosen (the Siphons and Banks
// tool places its Guide). True when placed.
bool PlaceToolStructure(Window* window, MapView* view, int x, int y);
