// The main window during play: its procedure turns menu commands, typed
// characters, keys, the mouse on the map and the scroll bars into game
// actions; the menu bar is built once at start-up from seven tables.
#pragma once

#include <cstdint>

#include "view/tools/drag_state.h"

struct Window;

// Menu command ids (the items of the menu bar, by the tables in
// menu_bar.cpp).
enum MenuCommand {
    CmdSaveGame = 1,
    CmdLoadGame = 2,
    CmdLoadScenario = 3,
    CmdDeleteGame = 4,
    CmdNewGame = 5,
    CmdExitGame = 6,
    CmdAudioSettings = 7,
    CmdTempo = 8,
    CmdBadThings = 9,
    CmdOptions = 10,
    CmdDemonicallyFast = 11,
    CmdHoundsOfHell = 12,
    CmdMortalPlodding = 13,
    CmdPause = 14,
    CmdFirstBadThing = 15,
    CmdLastBadThing = 22,
    CmdMacromanager = 23,
    CmdPlanetview = 24,
    CmdGraphview = 25,
    CmdMapview = 26,
    CmdHelpers = 27,
    CmdVersion = 28,
    CmdRemoteControl = 29,
    CmdAutoScroll = 31,
    CmdTechnologyNews = 32,
    CmdDisasterNews = 33,
    CmdBoxTimeout = 34,
    CmdHideScrollbars = 35,
    CmdFirstTutorial = 37,
    CmdLastTutorial = 46,
    CmdNoBadThings = 49,
};

// The drag state of the main view's map tools (MainDrag, ClearMainDrag,
// MainDragActive) is the view's: view/tools/drag_state.h.

intptr_t MainWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);

// The parts of the procedure, each for its kind of message.
void RunMenuCommand(Window* item, int id);
void MainWindowChar(int character);
void MainWindowKey(int key);
void MainWindowMouse(int32_t message, int32_t x, int32_t y, intptr_t p1);

// Builds the menu bar on the main window: four titles, seven popups.
void BuildMenuBar();
// Creates one item per record of a table, keeping each in MenuItems.
struct MenuRecord {
    uint32_t id;
    const char* text;
    uint32_t flags;
};
void AddMenuItems(Window* menu, const MenuRecord* table);

// Asks with the in-game message box, centred, no time-out, keeping the
// caller's busy flag (the box clears it when it closes); the answer from 1,
// or 0 when no box could be shown.
int AskPlayer(const char* title, const char* text, const char* labels);

// One quarter turn of the view by a typed '[' (direction 0: north, west,
// south, east) or ']' (direction 1: north, east, south, west).
void RotateMainView(int direction);
// The orientation signs after one turn in the direction, by the sign rules.
void NextOrientationSigns(int direction, int* xSign, int* ySign);
