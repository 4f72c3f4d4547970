// The host layer: the one interface between Vantrel's platform layer and the
// machine it runs on. The platform was designed around a 32-bit desktop
// system with a single 256-colour window, a millisecond clock, one periodic
// timer and drive-letter paths; this interface offers exactly those services
// and nothing more. Only host/ includes SDL or talks to the operating system.
//
// Two backends implement it:
//   host/sdl      a real window (scaled by the largest whole factor that fits
//                 the desktop), a real clock and a timer thread;
//   host/headless no window at all; a virtual clock, injected input and a
//                 readable frame, driven by tests (see host/headless.h).
// host/common holds what both share: paths, files, directories, memory status.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// ---------------------------------------------------------------- process

// The program file as a drive-letter path ("C:\work\build\vntrl"); returns its
// length, or -1 when it does not fit.
int HostModulePath(char* out, int capacity);

// The words after the program path, as one string (never null).
const char* HostCommandLine();

// Claims the single-instance name for this process. Returns 1 when another
// running instance already holds it (the caller must end at once), 0 when
// the claim succeeded. The claim ends with the process.
int HostClaimInstance(const char* name);

// Ends the process with the given status. The headless backend can trap it
// (see HlRunTrapped) so that tests see the status instead of losing the process.
[[noreturn]] void HostExit(int status);

// Termination requests of the system (SIGTERM, and SIGINT from a terminal
// unless the program ignores it, as a background job does): from this call
// on such a request is recorded instead of ending the process, so that the
// program can end itself cleanly. The window's close button is not one: it
// arrives as HostEvClose. (The headless host leaves the test process's
// signals alone; tests request termination with HlRequestTermination.)
void HostCatchTermination();
// 1 once a termination request arrived (it stays recorded), else 0.
int HostTerminationRequested();

// From this call on a write that would take a file past the process's
// file-size limit fails (EFBIG, or a short write) instead of ending the
// process by SIGXFSZ, so that its caller reports it as it does a full disk.
// Both backends, the headless one too: a program's start calls it first.
void HostFailWritesPastSizeLimit();

// ---------------------------------------------------------------- time

// Millisecond clock; wraps after 2^32 ms like the system clock it stands for.
uint32_t HostTicks();

// Waits about ms milliseconds, letting the machine do other work. On the
// headless host the virtual clock advances by ms instead.
void HostSleep(uint32_t ms);

// One periodic callback at a fixed period (16 ms in practice). The SDL host
// runs it on its own thread, as a multimedia timer does; the headless host
// runs it on the test's thread whenever the virtual clock passes a period.
typedef void (*HostPeriodicFn)();
int HostStartPeriodic(uint32_t periodMs, HostPeriodicFn fn);  // 0, or -1
void HostStopPeriodic();

// ---------------------------------------------------------------- display

struct HostRgb {
    uint8_t r, g, b;
};

struct HostDisplayMode {
    int width, height, bitsPerPixel;
};

void HostDesktopSize(int* width, int* height);
int HostDisplayBitsPerPixel();  // the depth the game sees: 8
int HostDisplayPlanes();        // 1

// Up to max modes, in the order the system offers them; returns the count.
int HostListDisplayModes(HostDisplayMode* out, int max);
// 1 when the system accepts width x height (test only, nothing changes).
int HostTestDisplayMode(int width, int height);
// Switches the display; (0, 0) goes back to the normal mode. 1 or 0.
int HostSetDisplayMode(int width, int height);

// The system's 20 static colours live at 0..9 and 246..255; the rest is black.
void HostSystemPalette(HostRgb out[256]);

// Frame metrics of a framed window, in pixels.
void HostFrameMetrics(int* frameWidth, int* frameHeight, int* captionHeight);

// ---------------------------------------------------------------- window

enum HostWindowStyle { HostWindowFramed = 0, HostWindowPopup = 1 };
enum HostShowMode { HostShowHide = 0, HostShowNormal = 1, HostShowMinimised = 2 };
// How the 8-bit screen reaches the window: automatic (the host's choice: the
// window surface where its OpenGL is a software rasterizer, else the
// renderer), through the system's 2D renderer, or converted once straight
// into the window's own surface.
enum HostPresentPath { HostPresentAutomatic = 0, HostPresentRenderer = 1, HostPresentSurface = 2 };

struct HostWindowSpec {
    int x, y;                  // outer position on the desktop (may be negative)
    int outerWidth, outerHeight;
    int clientWidth, clientHeight;  // the game screen
    int style;                 // HostWindowStyle
    const char* title;
    int present;               // HostPresentPath
};

// Creates the one top-level window (not yet shown). Returns an id > 0, or 0.
// Creating a second window while one exists is allowed: the caller destroys
// the old one after the new one is shown, as the game does on a mode change.
int HostCreateWindow(const HostWindowSpec* spec);
void HostDestroyWindow(int id);
void HostShowWindow(int id, int mode);
// 1 topmost, 0 bottom of the order; no move, no resize.
void HostSetWindowOrder(int id, int topmost);

// The 8-bit screen of the current window: clientWidth x clientHeight palette
// indices, rows `pitch` bytes apart. Null before a window exists.
uint8_t* HostScreenPixels(int* pitch);
// Tells the host that the rectangle (inclusive edges) of the screen changed.
void HostPresent(int x1, int y1, int x2, int y2);

// Sets palette entries first .. first + count - 1. The whole frame on screen
// takes the new colours without any pixel being copied again.
void HostSetPalette(int first, int count, const HostRgb* colours);

// ---------------------------------------------------------------- input

enum HostEventType {
    HostEvNone = 0,
    HostEvKeyDown,        // key = virtual-key code
    HostEvKeyUp,
    HostEvSysKeyDown,     // a key pressed while Alt is held (and F10)
    HostEvSysKeyUp,
    HostEvChar,           // ch = translated character (8, 9, 13, 27, Ctrl+letter 1..26 included)
    HostEvMouseMove,      // x, y in game-screen pixels (may lie outside while captured)
    HostEvButtonDown,     // button = 1 left, 2 right, 4 middle; x, y
    HostEvButtonUp,
    HostEvActivate,       // the window gained activation
    HostEvDeactivate,
    HostEvMinimise,       // the user minimised the window
    HostEvRestore,
    HostEvClose,          // the user asked to close the window
    HostEvPaint,          // x, y .. x2, y2 of the screen need repainting
    HostEvDisplayChange,  // x, y = the new desktop size
    HostEvQuit,           // the quit message posted by HostPostQuit; x = its code
};

struct HostEvent {
    int type;
    int key;      // virtual-key code
    int ch;       // character
    int button;
    int x, y, x2, y2;
};

// Takes at most one event; returns 1 when one was taken. An empty queue here
// means the program waits for the user (the headless host runs its idle hook).
int HostPollEvent(HostEvent* event);
// The same, for work that only keeps the window responsive (a long file
// read): it never counts as waiting for the user.
int HostTakeEvent(HostEvent* event);
// Queues the quit event (the shell posts it after the game returns).
void HostPostQuit(int code);

// Virtual-key codes of the keys the game uses (the desktop system's values).
enum HostVirtualKey {
    VkBack = 8, VkTab = 9, VkReturn = 13, VkShift = 16, VkControl = 17, VkMenu = 18,
    VkPause = 19, VkEscape = 27, VkSpace = 32, VkPrior = 33, VkNext = 34, VkEnd = 35,
    VkHome = 36, VkLeft = 37, VkUp = 38, VkRight = 39, VkDown = 40, VkInsert = 45,
    VkDelete = 46, VkF1 = 112, VkF10 = 121, VkF12 = 123,
    // '0'..'9' and 'A'..'Z' are their ASCII codes; the numeric pad:
    VkNumpad0 = 96, VkMultiply = 106, VkAdd = 107, VkSubtract = 109, VkDivide = 111,
};

// ---------------------------------------------------------------- pointer

// A cursor image: width x height pixels 0xAARRGGBB (alpha 0 = transparent).
// Returns a handle, or 0. Handle 0 given to HostSetCursor is the system arrow.
intptr_t HostCreateCursor(int width, int height, const uint32_t* argb, int hotX, int hotY);
void HostDestroyCursor(intptr_t cursor);
void HostSetCursor(intptr_t cursor);
// Raises (show 1) or lowers (show 0) the cursor display count by one and
// returns the new count; the cursor is visible while the count is 0 or more.
int HostShowCursor(int show);
// Moves the pointer to a game-screen position; 1 on success.
int HostWarpPointer(int x, int y);
// While captured, the window keeps receiving moves and releases that happen
// outside it.
void HostCapturePointer(int on);

// ---------------------------------------------------------------- system box

enum HostBoxStyle {
    HostBoxOk = 0, HostBoxOkCancel, HostBoxYesNo, HostBoxYesNoCancel, HostBoxRetryCancel,
    // Added to a style: the box reports an error, so a program that must end
    // at it (below) ends as a failed run, status 1 (else 0).
    HostBoxError = 0x100,
};
enum HostBoxAnswer {
    HostAnswerNone = 0, HostAnswerOk, HostAnswerCancel, HostAnswerYes, HostAnswerNo, HostAnswerRetry,
    HostAnswerEnded,
};
// Shows a modal system message box and returns the button chosen: the
// Escape button's answer when it is closed without one, or when it cannot be
// shown (it is then printed on standard error). HostAnswerEnded when a
// termination request (HostTerminationRequested) or the loss of the display
// ended it, at once when one came before it: the program must end then. (A
// display found gone in the middle of the display library's own work ends
// the program there, with the status HostBoxError gives.)
int HostMessageBox(const char* title, const char* text, int style);
// 1 once the display has gone (the X server ended): nothing can be shown
// any more, and an end must not wait on the display.
int HostDisplayLost();

// ---------------------------------------------------------------- files
//
// Paths follow the desktop system's conventions: an optional drive letter
// ("C:"), backslashes, names matched without regard to case, "." and "..".
// A path containing '/' is also accepted, so a user may write native paths.
// Drive C: stands for the native root "/"; other letters can be mapped with
// HostMapDrive. Relative paths resolve against the host's own current drive
// and directory (not the process's), which HostChangeDir moves.

// Maps a drive letter onto a native directory (null removes the mapping).
void HostMapDrive(char letter, const char* nativeRoot);
// Resolves a path to a native one; existing names are found whatever their
// case. Returns the length, or -1 when the drive is unknown or it does not fit.
int HostNativePath(const char* path, char* out, int capacity);

// Opens a regular file (or makes a new one for writing); null on failure and
// for a directory, FIFO or device, which are never waited on.
FILE* HostFileOpen(const char* path, const char* mode);
int HostChangeDrive(int drive);          // 1 = A; 0 or -1
int HostCurrentDrive();                  // 1 = A
int HostChangeDir(const char* path);     // 0 or -1 (changes drive too when given)
// "C:\dir\sub", the root of a drive as "C:\"; returns the length or -1.
int HostGetCurrentDir(char* out, int capacity);
int HostRemoveFile(const char* path);                 // 0 or -1
int HostRenameFile(const char* from, const char* to); // 0 or -1; fails when `to` exists
int HostMakeDir(const char* path);       // 0 created, 1 already a directory, -1 failed
int HostRemoveDir(const char* path);     // 0 or -1
int HostCopyFile(const char* from, const char* to);   // 1 or 0; replaces `to`
int HostIsDirectory(const char* path);   // 1 or 0
// A file's bytes on the disk: what the stream holds is written, then the
// file is synchronised with the device (fsync). 0, or -1 when either fails
// (a full disk, a device error), and then the bytes may not be there.
int HostCommitFile(FILE* file);
// A folder's entries on the disk (made, renamed and removed names): 0, or
// -1 when the folder cannot be opened or synchronised.
int HostCommitFolder(const char* path);

// Directory search with the system's wildcards ('*' and '?', case-insensitive,
// "*.*" matches names without a dot too). The pattern may hold a directory.
// Entries come sorted by name without regard to case; "." and ".." never come.
struct HostFindData {
    char name[260];
    int isDirectory;
    uint32_t size;
};
intptr_t HostFindFirst(const char* pattern, HostFindData* out);   // handle, or 0 when nothing matched
int HostFindNext(intptr_t search, HostFindData* out);             // 1, or 0 at the end
void HostFindClose(intptr_t search);

// Runs a program with the given argument list (argv[0] first,
// null-terminated) and waits until it ends; standard input and output are
// shared; it starts in the host's current directory. The path is a
// drive-letter path, or a native absolute one ("/..."), which is taken as it
// stands, whether a drive holds it or not. Returns its exit status, or -1
// when it could not be started.
int HostRunProgram(const char* path, const char* const* argv);

// ---------------------------------------------------------------- memory

struct HostMemoryStatus {
    uint64_t availablePhysical, totalPhysical;
    uint64_t availablePageFile, totalPageFile;
};
void HostGetMemoryStatus(HostMemoryStatus* out);

// ---------------------------------------------------------------- audio
//
// One audio output that plays blocks of 16- or 8-bit PCM in the order they
// were queued, as a wave-out device does. The host reads a queued block
// while it plays it, so the caller leaves it alone until it is done (the
// game queues eight and writes each again only after the device finished
// it). No device: the game runs silent.

// What the default device offers: 1 when there is one, with its channel
// count (1 or 2) and bytes per sample (1 or 2; 0 when it reports no width).
// 0 when there is no device.
int HostAudioCaps(int* channels, int* bytesPerSample);
// Opens the device at rate with that format: 0, or -1 (no device, already
// open, a format it cannot play).
int HostAudioOpen(int rate, int channels, int bytesPerSample);
// Queues a block of whole frames: 0, or -1 when the device is not open.
int HostAudioQueue(const void* block, uint32_t bytes);
// The blocks played to their end since the device opened (closing returns
// every queued one unplayed without counting it).
uint32_t HostAudioDoneCount();
// Stops the device at once and forgets every queued block.
void HostAudioClose();
