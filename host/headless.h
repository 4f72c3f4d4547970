// Control of the headless host, for tests. Nothing here exists in the SDL
// build; a program linked with the headless host runs without a window, on a
// virtual clock, with input the test injects and a frame the test reads.
#pragma once

#include "host/host.h"

// Puts the whole host back to its start: desktop 1024x768 at 8 bits, an
// empty event queue, no window, clock at 0, no periodic callback, no scripted
// box answers, the cursor count at 0, no mapped drives but C: (the native
// root), current directory = the process's working directory, module path
// "C:\vntrl\vntrl", an empty command line, no other instance running and the
// memory status of a comfortable machine (512 MB physical, 256 MB available).
void HlReset();

// ----- configuration
void HlSetDesktop(int width, int height);
void HlSetDepth(int bitsPerPixel);
void HlSetModes(const HostDisplayMode* modes, int count);   // what HostListDisplayModes offers
void HlSetModulePath(const char* drivePath);                // "D:\GAMES\VNTRL.EXE"
void HlSetCommandLine(const char* words);
void HlSetOtherInstance(const char* name);                  // pretend another instance holds it
void HlSetMemoryStatus(const HostMemoryStatus* status);

// ----- clock
uint32_t HlTime();
void HlSetTime(uint32_t ms);   // sets the clock without running the periodic callback
// Advances the clock; the periodic callback runs once for every period
// boundary passed, on this thread.
void HlAdvance(uint32_t ms);
int HlPeriodicRunning();
// HostSleep calls since the reset: how often the program gave the processor
// away.
int HlSleepCount();

// ----- input (each call queues host events as the desktop system would send them)
void HlPushEvent(const HostEvent& event);
void HlKeyDown(int vk);             // key down (a system key while Alt is held)
void HlKeyUp(int vk);
void HlChar(int ch);
// A full key stroke: down, its translated character (when it has one), up.
// Handles Shift for capitals and Ctrl+letter.
void HlPressKey(int vk, int shift = 0, int ctrl = 0);
void HlType(const char* text);      // each character as a key stroke
void HlMouseMove(int x, int y);
void HlMouseDown(int button, int x, int y);   // button 1 left, 2 right, 4 middle
void HlMouseUp(int button, int x, int y);
void HlClick(int button, int x, int y);       // move, down, up
void HlClose();                     // the user closes the window
void HlActivate(int active);
int HlQueueLength();
void HlClearQueue();

// Runs fn(user) whenever HostPollEvent finds the queue empty, so that a test
// can drive modal loops; null removes it. HostTakeEvent (a file read keeping
// the window responsive) never runs it.
void HlSetIdleHook(void (*fn)(void* user), void* user);

// ----- the frame and the window
const uint8_t* HlFrame(int* width, int* height, int* pitch);  // null before a window exists
uint8_t HlPixel(int x, int y);
HostRgb HlPixelRgb(int x, int y);   // through the current palette
HostRgb HlPaletteEntry(int index);
int HlPresentCount();               // HostPresent calls so far
// The union of the areas HostPresent was given since the last call
// (inclusive); 0 when none was.
int HlPresentedArea(int* x1, int* y1, int* x2, int* y2);

struct HlWindowState {
    int id;          // 0 when no window exists
    int windows;     // how many windows exist
    HostWindowSpec spec;
    char title[256];
    int shown;       // HostShowMode last applied
    int topmost;     // -1 never set, else the last order applied
};
HlWindowState HlWindow();

struct HlPointerState {
    intptr_t cursor;     // the cursor last set
    int showCount;
    int captured;
    int warpX, warpY;    // the last warp target
    int warps;           // warps so far
};
HlPointerState HlPointer();
// The last successful HostSetDisplayMode ((0, 0) after a return to the normal
// mode), 0 when none. A switch that changes the desktop size queues
// HostEvDisplayChange, as the desktop system sends it.
int HlDisplayModeSet(int* width, int* height);

// ----- system message boxes
// Queues the answer for the next box. A box shown with no answer queued
// reports a failure through the failure hook and returns HostAnswerNone.
// While a termination request is recorded, or the display is lost, a box
// answers HostAnswerEnded and takes no answer from the queue.
void HlScriptBox(int answer);
int HlScriptedBoxesLeft();
struct HlBoxRecord {
    char title[256];
    char text[2048];
    int style;
    int answer;
};
int HlBoxCount();                       // boxes shown since reset
// The display gone (1), as when the X server ends: HostDisplayLost reports
// it and boxes end. HlReset: 0.
void HlSetDisplayLost(int lost);
HlBoxRecord HlBox(int index);           // 0 = the first
// Called with a description when a test's expectation on the host fails
// (an unscripted box). Tests install ADD_FAILURE here; the default aborts.
void HlSetFailureHook(void (*fn)(const char* what));

// ----- audio
// The sink stands for the audio device: blocks queued through HostAudioQueue
// are played as the virtual clock passes, at the rate the device was opened
// with, and what is played can be captured and read back (a queue that runs
// dry plays silence, which the capture keeps too).
// The device the sink offers (HostAudioCaps): channels and bytes per sample,
// or (0, 0) for no device at all. HlReset: 2 channels of 2 bytes.
void HlSetAudioDevice(int channels, int bytesPerSample);
// Captures what the sink plays from now on (on 1) or stops (0); HlReset: off.
void HlAudioCapture(int on);
// The captured bytes in the open device's format, played up to the clock's
// time; null and 0 bytes before anything was captured.
const uint8_t* HlAudioCaptured(uint32_t* bytes);
void HlAudioClearCapture();
struct HlAudioState {
    int open;                    // the device is open
    int rate, channels, bytesPerSample;
    uint32_t queued;             // blocks waiting or playing
    uint32_t done;               // HostAudioDoneCount
    uint64_t framesPlayed;       // frames played since the device opened, silence included
    uint64_t silentFrames;       // of them, frames played while the queue was empty
    int opens;                   // HostAudioOpen successes since reset
};
HlAudioState HlAudio();

// ----- files
// HostCommitFile and HostCommitFolder calls since the reset (the real
// fsync runs): a test sees what a program put on the disk and when.
int HlFileCommits();
int HlFolderCommits();

// ----- termination
// Records a termination request, as the system's SIGTERM would
// (HostTerminationRequested); HlReset clears it.
void HlRequestTermination();

// ----- exit
// Runs fn(user) and returns 0 when it returned normally, or 1 when it ended
// through HostExit, storing the status. Outside such a run HostExit ends the
// process as usual.
int HlRunTrapped(void (*fn)(void* user), void* user, int* exitStatus);
