// The application shell: start-up, the module-hook table, the pump step and
// shutdown. Every program linked with the platform supplies an Application.
#pragma once

#include <cstdint>

#include "platform/sound/sound_entries.h"

struct Window;

// What a program gives the platform: its main function and the hooks through
// which the platform calls back into it; every hook may be null.
struct Application {
    int (*main)(int count, char** vector);
    // Switches the tutorial autopilot; the window manager calls it with 0
    // when the real user presses a mouse button or Escape while the
    // autopilot drives the input (InputEnabled 0).
    void (*autopilotEnable)(int32_t on) = nullptr;
    // What the message box shares with the application (the game fills
    // them, the setup leaves them empty). Erases the map view's drag
    // preview; called once before the box is shown.
    void (*eraseDragPreview)() = nullptr;
    // The structure chooser window, or null while there is none; the box
    // closes it while it is shown (a right press at (0, 0) closes it).
    Window* (*structureChooser)() = nullptr;
    // The menu item "&Message Box Timeout": a box's time-out applies only
    // while this item carries its check mark; none without the item.
    Window* (*messageBoxTimeoutItem)() = nullptr;
    // The sound services' entries (platform/sound/sound_entries.h); none: silent.
    SoundEntries sound = {};
    // Whether the application takes a close request of the desktop now (the
    // game: while its main loop runs). While it answers 0 the platform holds
    // one request and delivers it on the first pump step at which it answers
    // 1; a request that arrives once shutdown has begun is dropped. Null:
    // requests are delivered at once.
    int32_t (*takesCloseRequests)() = nullptr;
    // The smallest platform heap, in kilobytes, with which the program starts
    // and plays: a smaller "Heap size" is refused at start with a box naming
    // the key, and a heap left at its default is never smaller. 0: none.
    uint32_t smallestHeapKilobytes = 0;
};
void AppSetApplication(const Application* application);
const Application* AppGetApplication();

// 0 before start-up, 1 once SysInitialize succeeded, 2 from SysShutdown on.
extern int32_t PlatformState;
extern char IniPath[256];
extern char DocumentPath[1024];
extern char ProgramPath[256];

// The application's busy flag: set while a modal dialog, a file command or a
// drag runs; the simulation holds its phases while it is set.
extern int32_t ModalBusy;

// Milliseconds until a hook's service has work again (0: now), or
// SysNothingDue: what an idle wait asks before it sleeps (platform/app/idle_pump.h).
typedef uint32_t (*HookDue)();
enum : uint32_t { SysNothingDue = 0xFFFFFFFFu };

// One module-hook slot. The owner identifies the registration (by
// convention the registering module's initialise function).
struct PlatformHook {
    intptr_t owner;
    ModuleEntry shutdown;
    ModuleEntry suspend;
    ModuleEntry resume;
    ModuleEntry service;
    HookDue due;   // null: the service keeps no pace of its own
};
enum { PlatformHookCount = 10 };
extern PlatformHook PlatformHooks[PlatformHookCount];

// The argument vector holds the program path and at most 255 words.
enum { ShellArgumentCapacity = 256 };

int WinMain(intptr_t instance, intptr_t previousInstance, char* commandLine, int showMode);
int CheckSingleInstance();
int RegisterMainWindowClass();
int ChangeToProgramDirectory(const char* programPath);
// vector must hold ShellArgumentCapacity entries; words beyond it are ignored.
// Words are separated by blanks and tabs outside double quotes; the quotes
// are dropped, so "C:\My Games\a.vnf" is one word.
void SplitCommandLine(int* count, char** vector, char* commandLine);
// "/?" or "-?" (a word starting so) ends the program, unless a file of that
// name exists; every other word is a file, named by its extension, in any
// case: ".ini" the INI file, ".vnf" or ".vsc" the document to open. The
// names are taken as typed. A name too long for its buffer is refused whole
// through SysRefuseArgument.
void ScanArguments(int count, char** vector);
// What the scan's refusal of a file name too long to be taken does, each
// edge its own: the desktop shows a box and goes on without the name; the
// DOS start-up keeps it, shows it on the text screen and does not start.
// `text` names the word and why; `iniFile` is 1 for an INI file's name, 0
// for a saved game's or scenario's.
void SysRefuseArgument(const char* text, int iniFile);
void SetDefaultIniPath();
int SysInitialize();
int SysShutdown();
int SysSuspend();
int SysResume();
int SysRegisterHook(intptr_t owner, ModuleEntry shutdown, ModuleEntry suspend, ModuleEntry resume,
                    ModuleEntry service);
int SysUnregisterHook(intptr_t owner);
// Gives the owner's hook the routine that tells when its service is next due,
// so that an idle wait wakes for it; -1 when the owner has no hook.
int SysSetHookDue(intptr_t owner, HookDue due);
// The least of the filled slots' due times (SysNothingDue when none keeps a pace).
uint32_t SysMsToHooksDue();
// One pump step (a termination request ends the program first, see
// SysEndOnTermination): one host event, a held close request once the application
// takes it, then every hook's service. Returns 1 when a host event was
// dispatched, 0 when none waited.
int PumpMessages();
// A pump step that leaves the host's input queued: the termination check and
// every hook's service only. For waits inside the simulation's passes, where
// a click or key that changes the world must wait for the pass to end.
void PumpServicesOnly();
// A termination request of the system (HostTerminationRequested) ends the
// program through the platform's shutdown with status 0; PumpMessages calls
// it, so every loop and wait that pumps ends with it. Nothing while the
// platform is not running.
void SysEndOnTermination();

// The program's entry on the host: takes the command line from the host and
// runs WinMain; returns the exit status.
int PlatformMain(const Application* application);
