// The game shell's state: the running flag, the main loop's pending and
// chained file commands, the tempo, the start slot, the cursors, the game's
// windows with the table the announcements and tutorials walk, and the menu
// items by command id. ShellStateReset puts all of it back to its start.
#pragma once

#include <cstdint>

#include "platform/input/mouse.h"
#include "shell/seams/shell_seams.h"
#include "view/tools/drag_state.h"

struct Window;

// The main loop runs while it is set; Exit Game clears it, a cancelled save
// that Exit asked for sets it again.
extern uint32_t GameRunning;

// The main loop's file commands: set by a menu command or key, run at the end
// of the loop pass; a chained one runs in the next pass.
enum FileCommand : uint8_t {
    FileNone = 0,
    FileSaveGame = 1,
    FileLoadGame = 2,
    FileDeleteGame = 3,
    FileNewGame = 4,
    FileLoadScenario = 5,
};
extern uint8_t PendingFileCommand;
extern uint8_t ChainedFileCommand;
// Set with every pending save (the Save dialog reads it).
extern uint32_t SaveRequested;

// The last tempo command other than pause (11, 12 or 13): the space bar
// resumes with it.
extern uint32_t LastTempoCommand;
// The slot chosen in the front end's Load dialog, loaded after start-up; -1.
extern int32_t StartSlot;
// Whether StartSlot names a scenario (1) or a saved game (0): the front
// end's "Load a Scenario" chooses a scenario's slot, which is loaded as one.
extern uint8_t StartSlotIsScenario;
// The slot of the file named on the command line.
enum { CommandLineSlot = 50000 };
// GameViewActive (1 while the game view takes part in the input) is the
// map tools': view/tools/drag_state.h.

// The cursors: arrow 125, busy 132, the chooser's pick 124, the
// Planetview's 131, and the tools' 1..22 (resources 101 + tool).
enum { ToolCursorCount = 23 };
struct GameCursorSet {
    CursorHandle arrow, busy, pick, planetview;
    CursorHandle tools[ToolCursorCount];   // index = tool id, 0 unused
};
extern GameCursorSet GameCursors;
// The cursor the frame update keeps on the main window.
extern CursorHandle WantedCursor;

// The game's windows by GameWindowId (null where none exists).
extern Window* GameWindows[GameWindowCount];

// The windows that announcements and tutorials hide and give back: flag bit
// 0 hidden by them, bit 1 was collapsed.
enum { WindowTableSize = 18, WtHidden = 1, WtCollapsed = 2 };
struct WindowTableEntry {
    uint32_t flags;
    Window* window;
    int32_t savedX, savedY;
};
extern WindowTableEntry WindowTable[WindowTableSize];
// Zeroes every record and fills rows 0..14 from GameWindows.
void FillWindowTable();

// The menu items by command id below 60 (null where none).
enum { MenuItemSlots = 60 };
extern Window* MenuItems[MenuItemSlots];
// The item of a command id, null beyond the table.
Window* MenuItem(int id);
// 1 while the item of the command carries its check mark.
int MenuChecked(int id);
// Sets (1) or clears (0) the check mark of the command's item, when it exists.
void SetMenuChecked(int id, int checked);

// A freed window is forgotten wherever the state above keeps it.
void ForgetWindowInState(Window* window);

// Everything above back to its start.
void ShellStateReset();
