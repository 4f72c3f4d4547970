// What the end-to-end tests share: starting from the built program folder,
// running a program on the real platform start-up, the game-like main window
// of the map view tests, and writing frames as PNG pictures for a person to
// look at.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

struct Application;

// The folder of the built programs, the generated resource file and INI.
std::string GeneratedBin();

// Resets the headless host and points its program path into a folder of
// the running test's own, holding the generated INI with "Save games" in that
// folder, so that the start-up reads the generated resource file and every
// save stays the test's. False when the generated resource file is missing.
bool UseGeneratedResources();

// Writes width x height palette indices as an 8-bit PNG in the host's current
// palette (stored deflate blocks: no compression library needed).
bool WritePng(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height);

// The game's front end (title animations and menu) as the runs of
// RunTrapped pass it: while it runs, each idle moves the clock on 10 ms and
// the player presses Esc to skip the animations, then Enter on "Start a New
// Game" and on "Easy"; the run's own idle hook sees none of it but the
// message boxes (a close request during it asks to quit) and starts once the
// game runs. A test that plays the front end itself calls
// PlayFrontEndYourself() before RunTrapped: its hook then gets every idle
// (for that one run). A run with a file named on the command line never
// enters the front end.
void PlayFrontEndYourself();

// How a program run on the real platform start-up ended: exited is non-zero
// when it ended through HostExit (with status), result is what PlatformMain
// returned.
struct TrappedRun {
    int exited = 0, status = -1, result = -1;
};
// Runs the application through PlatformMain under the host's exit trap, with
// `idle` (when given) as the headless host's idle hook for the run. The
// desktop edge's start (e2e_run.cpp): the DOS edge's programs link the rest
// of this file without it and start through DosMain.
TrappedRun RunTrapped(const Application* application, void (*idle)(void* user) = nullptr, void* user = nullptr);

// Points the running game's saves at `folder`: the game's INI copied to
// `iniCopy` with "Save games" naming it, read from here on (the start-up
// has read what it needs), so the generated INI stays as it is.
void UseSaveFolder(const std::string& folder, const std::string& iniCopy);

// A player that runs one step of its script each time the game's loop
// idles; a step returns true when it is done and the next may run. The run
// ends (status 99) when the script has not finished after maxIdles idles.
struct ScriptedPlayer {
    std::vector<std::function<bool()>> steps;
    size_t next = 0;
    int idles = 0;
    int maxIdles = 200000;
};
// The idle hook of RunTrapped for a ScriptedPlayer (or a struct that starts
// with one).
void PlayScriptStep(void* player);
// Steps that press a key (a virtual-key code) or type text, done at once.
std::function<bool()> PressStep(int vk);
std::function<bool()> TypeStep(const char* text);

// A step that waits `idles` idles (the game settles), then runs `then`.
std::function<bool()> Settle(std::function<void()> then, int idles = 4);
// A step that waits `ms` of the game's time, which the player moves on 10
// ms an idle (boxes and dialogs idle too), then runs `then`.
std::function<bool()> WaitGameTime(uint32_t ms, std::function<void()> then);

// Screen points the player aims at: the centre of a Heaven tile's diamond as
// the main view shows it, and the middle of a window.
struct Point {
    int x, y;
};
Point HeavenTile(int x, int y);
struct Window;
Point CentreOf(Window* w);

// When the in-game message box is open, types the keys (a button's hot
// letter answers it) and returns true.
bool AnswerOpenBox(const char* keys);
// A step that answers the boxes that come up, one key of `keys` each in
// turn (looked for every third idle), until `done` holds.
std::function<bool()> AnswerBoxesUntil(std::string keys, std::function<bool()> done);
// The game asks before it quits: "Do You Really Want To Quit?" is answered
// Yes, or, for a modified world, "Save Game Before Quitting?" No. True when
// a box was open.
bool ConfirmQuit();

// The pixels of `colour` within r of a screen frame (ScreenWidth wide).
int CountColour(const std::vector<uint8_t>& frame, Rect r, int colour);

// Palette entries 10 to 245 from game palette 33. False when it is missing.
bool SetGamePalette();

// The game's painting and the control panel's hooks behind the simulation's
// seams again (after a simulation reset put their defaults back): the
// entries of the game's wiring that the map view and the panel fill.
void WireViewAndPanelHooks();
// The game's MainWindow over the whole screen, shown, its messages left to
// the window manager. False when it could not be made.
bool OpenMainWindow();
// Destroys MainWindow.
void CloseMainWindow();
// MainWindow's client area, row by row.
std::vector<uint8_t> MainClientPixels();
// The headless host's screen, row by row (empty when it has none).
std::vector<uint8_t> ScreenFrame();
// Writes a whole-screen frame (ScreenWidth x ScreenHeight) as <name>.png in
// `folder` of the build folder (made when missing); the current screen when
// no frame is given. True when written.
bool WriteScreenPicture(const std::string& folder, const std::string& name);
bool WriteScreenPicture(const std::string& folder, const std::string& name, const std::vector<uint8_t>& frame);
// Writes pixels of MainWindow's client area as <name>.png in `folder` of the
// build folder (made when missing). True when written.
bool WriteClientPicture(const std::string& folder, const std::string& name, const std::vector<uint8_t>& pixels);
