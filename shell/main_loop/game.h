// The game's main function: the start-up in its fixed order, the main loop
// and the shutdown. The platform calls it once after a successful start-up.
#pragma once

#include <cstdint>

struct Application;
struct SoundEntries;

// 0 after a normal exit (also when the player quits in the front end); -1
// when the palette, the main window, the control panel or the structure
// chooser cannot be had, or a tile set does not load (what the start-up held
// so far is given back first). It reads DocumentPath rather than its
// arguments.
int GameMain(int count, char** vector);
// 1 while the main loop runs: a close request of the desktop that comes
// earlier is held by the platform until then (Application::takesCloseRequests).
int32_t GameTakesCloseRequests();

// The start-up and the shutdown on their own, for GameMain and for tests
// that drive the main loop's passes themselves: 0 when the game is ready to
// run, -1 when a step failed, GameQuitInFrontEnd when the player quit in the
// front end (everything is shut down already then).
enum { GameQuitInFrontEnd = 1 };
int GameStartUp();
void GameShutdown();

// The game as the platform runs it: GameMain with the sound services'
// entries, the items the message box shares and its smallest heap on the
// desktop. The program and the end-to-end tests start the same record.
const Application* GameApplication();

// The smallest heaps the game starts and plays with, in kilobytes
// (Application::smallestHeapKilobytes): what a start with its front end, a
// new game and play needed at the largest screen, with about a fifth more
// for longer play. On the desktop the window surfaces' pixels lie outside
// the heap, so the screen's size does not count (the play needed 2560 KB);
// on the DOS edge they lie in it (6016 KB at 1024 x 768, its largest mode).
enum : uint32_t { GameSmallestHeap = 3072, GameSmallestHeapOnDos = 7168 };

// The game as the DOS edge runs it: GameApplication's record with the DOS
// edge's sound services (the engine loaded from QUAVR.EXE) and its smallest
// heap there. vntrldos and the DOS game's tests start the same record.
const Application* GameApplicationOnDos(const SoundEntries& sound);

// One pass of the main loop: a pump step, the frame update, the simulation
// step, a second pump step, the Planetview's blink, the pending file command,
// and the chained one made pending for the next pass. 1 when either pump step
// found a host event.
int MainLoopPass();
// The pass's steps in their order, each with a short name: MainLoopPass runs
// this table, so whatever times a pass step by step times the same steps.
// A step returns 1 when it found a host event (only the pump steps do).
struct MainLoopStep {
    const char* name;
    int (*run)();
};
extern const MainLoopStep MainLoopSteps[];
extern const int MainLoopStepCount;
// The pump step of a wait inside a simulation pass (a planet disaster at
// work, a tracked soul's visible step on the road): the platform's services
// and the frame, with the host's input left queued, so that no tool, window
// button or key changes the world in the middle of the pass; it all runs
// once the pass is over and the main loop pumps again.
void SimPassPumpStep();

// The game's shared window messages.
enum : int32_t {
    MsgRedrawMainView = 33333,   // to the main window: repaint the whole map view
    MsgMicroviewNudge = 6010,    // to the Microview: p1 -2 or +2
};
