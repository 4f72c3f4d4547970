// Small routines of the shell that the game's windows share: the busy
// cursor, the title style, placing and closing the information windows,
// refreshing them after the world was replaced, the main window's scroll
// bars, and unpinning a window.
#pragma once

struct Window;

// 1 remembers the current cursor and shows the busy cursor; 0 puts the
// remembered one back, or the arrow when none was remembered or the
// remembered one is the busy cursor itself.
void SetBusyCursor(int on);
// Forgets the remembered cursor.
void BusyCursorReset();

// Draws the window's text as its title: font 500, colour 26 on 102.
void StyleWindowTitle(Window* window);
// Soulview, Microview, Helpers, Mapview, Graphview, Macromanager and
// Planetview, from 5 px right of the control panel at its top, each 13 px
// right of and 14 px below the one before, each raised.
void CascadeViews();
// Before a new game: hides the Microview and Soulview, closes the toggled
// windows through their menu commands, hides the About box and the planet
// disaster window.
void CloseAllViews();
// After the world was replaced: every information window shows it again.
void RefreshViewsAfterLoad();
// 1 shows both scroll bars of the main window and narrows its client area to
// leave them room; 0 widens the client area over them, repaints the strips
// it gained and hides the bars.
void ShowMainScrollBars(int on);
// Shows and raises the Microview.
void ShowMicroview();
// Opens the Soulview (made on first use).
void OpenSoulview();
// Clears the window's pinned flag and lowers it.
void UnpinWindow(Window* window);
// Hides a window when it exists and is visible.
void HideIfVisible(Window* window);
// Sends the main window a menu command with the command's item as the window
// argument, as a choice from the menu does.
void SendMenuCommand(int id);
// Sends the control panel a click on one of its buttons, when it exists.
void ClickPanelButton(int id);
// Sets the pressed state of a control-panel button, when both exist.
void SetPanelButton(int id, int pressed);
// The structure chooser closes when shown (a right press at (0, 0)).
void CloseChooser();
