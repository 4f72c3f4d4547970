// The control panel and the map tools as the game wires them in: the
// panel's maker, the tools the main window drives, the key checker, and
// what the panel reaches of the shell (the balloon, the Soulview, the
// wanted cursor, the game speed), with the panel's own hooks behind the
// simulation's and the view's seams.
#pragma once

// Installs all of it; the game main calls it before its start-up, tests
// that play with the panel call it themselves.
void InstallControlPanel();
// The control panel with its 37 buttons and the chooser made, both kept in
// GameWindows: 0, or -1 when either cannot be made.
int MakeControlPanel();
// One of the panel's buttons shown pressed without a click (a new world
// shows the layer buttons 23 to 26 pressed).
void ShowPanelButtonPressed(int id);
