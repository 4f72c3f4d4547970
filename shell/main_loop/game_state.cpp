/*
 * These are the shell's shared globals with their start values, and the helpers that work on them.
 * ShellStateReset writes the same values as the initialisers here, so a start value changed in one
 * place must change in the other too. ForgetWindowInState clears a freed window from GameWindows,
 * WindowTable and MenuItems alike, so no table keeps its pointer.
 */
#include "shell/main_loop/game_state.h"

#include "platform/menus/menu.h"

uint32_t GameRunning = 0;
uint8_t PendingFileCommand = FileNone;
uint8_t ChainedFileCommand = FileNone;
uint32_t SaveRequested = 0;
uint32_t LastTempoCommand = 11;
int32_t StartSlot = -1;
uint8_t StartSlotIsScenario = 0;
GameCursorSet GameCursors = {};
CursorHandle WantedCursor = 0;
Window* GameWindows[GameWindowCount] = {};
WindowTableEntry WindowTable[WindowTableSize] = {};
Window* MenuItems[MenuItemSlots] = {};

void FillWindowTable() {
    for (WindowTableEntry& entry : WindowTable) entry = WindowTableEntry{};
    for (int i = 0; i < GameWindowCount; ++i) WindowTable[i].window = GameWindows[i];
}

// Negative ids and ids of 60 or more give null, and MenuChecked and SetMenuChecked pass that null
// on to the menu library.
Window* MenuItem(int id) { return id >= 0 && id < MenuItemSlots ? MenuItems[id] : nullptr; }

int MenuChecked(int id) { return MnIsChecked(MenuItem(id)); }

void SetMenuChecked(int id, int checked) { MnSetChecked(MenuItem(id), checked); }

// Every matching slot is cleared, duplicates included, and a matching table row is zeroed whole,
// its flags and saved position with it.
void ForgetWindowInState(Window* window) {
    for (Window*& w : GameWindows) {
        if (w == window) w = nullptr;
    }
    for (WindowTableEntry& entry : WindowTable) {
        if (entry.window == window) entry = WindowTableEntry{};
    }
    for (Window*& item : MenuItems) {
        if (item == window) item = nullptr;
    }
}

void ShellStateReset() {
    GameRunning = 0;
    PendingFileCommand = FileNone;
    ChainedFileCommand = FileNone;
    SaveRequested = 0;
    LastTempoCommand = 11;
    StartSlot = -1;
    StartSlotIsScenario = 0;
    GameCursors = GameCursorSet{};
    WantedCursor = 0;
    for (Window*& window : GameWindows) window = nullptr;
    for (WindowTableEntry& entry : WindowTable) entry = WindowTableEntry{};
    for (Window*& item : MenuItems) item = nullptr;
}
