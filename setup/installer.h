// The installer dialog: the install path, one of three installation sizes
// and one of the video BIOS's resolutions; Install checks the path and the
// free space, copies the files from the CD with a progress window and
// writes the game's and the setup's INI files.
#pragma once

#include <cstdint>

#include "platform/files/file.h"
#include "setup/setup.h"

struct Window;

enum InstallSize { SizeSmall = 0, SizeMedium = 1, SizeFull = 2 };
enum {
    InstallModeRows = 8,
    InstallMaxPairs = 12,
    InstallPiece = 32768,   // bytes a copy step moves
    // The longest install folder: DOS keeps at most 63 characters of a
    // current directory after "C:\", and so every file of such a folder
    // ("C:\...\NAME.EXT") fits DOS's 80-character path and the INI path.
    InstallFolderLongest = 66,
};

struct InstallModeRow {
    int32_t x, y, width, height, id;
};

struct InstallPair {
    const char* source;
    const char* destination;
    // One of the setup's own files of a first installation: the name a file
    // of the destination's name that the folder held before waits under
    // while the attempt runs. Null for the other files.
    const char* aside;
};

// How the copy of the file list ended.
enum CopyOutcome {
    CopyDone = 0,     // every file copied, or skipped at the player's OK
    CopyCancelled,    // the player's Cancel after a file that could not be opened
    CopyFailed,       // a file could not be written whole (Installer.failedName)
    CopyStopped,      // a request to end stopped it between two files
};

struct InstallerState {
    Window* dialog;
    Window* pathField;
    Window* installButton;
    Window* backButton;
    Window* sizeRadios[3];
    Window* modeRadios[InstallModeRows];
    int32_t modeCount;
    int32_t focusedInstall;   // 1: Install has the focus, 0: Back
    int32_t chosenSize;
    int32_t installedSize;    // -1 none or unrecognised
    char resolution[32];
    InstallModeRow modes[InstallModeRows];
    char savedPath[SetupPathSize];
    int32_t openedModeId;
    int32_t openedSize;
    InstallPair pairs[InstallMaxPairs];
    int32_t pairCount;
    // The copy.
    int32_t pair;             // 1-based; 0 = not started
    uint32_t bytesLeft;
    FileHandle source, destination;
    char currentName[64];
    uint32_t total, copied;
    int32_t copyOutcome;      // CopyOutcome
    char failedName[64];      // the file that could not be written
    int32_t exitHandlerSet;   // the handler that takes a part-written file away at the exit is registered
    // An installation under way (its folder made, maybe its INI files kept):
    // a program's end before it is complete or refused puts it back.
    int32_t attemptOpen;
    int32_t attemptHandlerSet;
    int32_t iniFilesKept;     // the installed INI files as they were are kept (to put back)
    // By pair, the setup's own files of a first installation: opened for
    // writing by this attempt; and of those, the ones whose earlier file was
    // moved to the aside name.
    int32_t firstWritten[InstallMaxPairs];
    int32_t firstMovedAside[InstallMaxPairs];
    Window* progress;
    Surface* progressBitmap;
};
extern InstallerState Installer;

void InstallerReset();
void InstallerForgetWindows();
void InstallDialogOpen();
intptr_t InstallDialogProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
void SizeRadioPick(Window* window, int id);
void ResolutionRadioPick(Window* window, int id);
void InstallBack();
void InstallRun();
void FileListBuild(int size);
uint32_t RequiredSpace();
uint32_t FreeSpace(const char* path);
void DrawSpace(uint32_t required, uint32_t free);
// One step of the copy: bytes copied, 0 after opening a file, -1 when the
// list is done or the copy stops (Cancel, a failure, or a request to end,
// which is seen between two files: the file in progress is finished first,
// or deleted when it cannot be); how it ended is Installer.copyOutcome.
int CopyStep();
void ProgressOpen(uint32_t total);
void ProgressDraw(int bytes);
void ProgressClose();
int PathComponentsShort(const char* path);
int PathIsAbsolute(const char* path);
// The install folder as DOS names it, into out: "." and ".." worked out
// (".." stays at the root, as DOS does), the names upper-cased, one
// trailing separator dropped. 0 when it is not absolute, a name is not one
// DOS can hold (a character DOS refuses, not 8.3, an empty name) or the
// folder is longer than InstallFolderLongest.
int InstallPathNormal(const char* typed, char* out, int capacity);
// Makes the folder's missing levels, noting those it made; 0 (and the
// levels it made taken away again) when one cannot be made.
int InstallFolderMake(const char* path);
// Takes away the levels the last InstallFolderMake made that are still
// empty, deepest first.
void InstallFolderUnmake();
// The levels made are the installation's now: nothing to take away.
void InstallFolderKeep();
// The setup's own files a first installation copies (INSTALL.BAT,
// VNTRLINS.EXE, INSTALL.INI, DOS4GW.EXE) are a setup that starts from the
// folder only when all of them are there: an attempt that does not complete
// takes away those it wrote and puts back the files of those names the
// folder held before, byte for byte.
// Before the copy writes pair `index` (0-based) that has an aside name: a
// file of its name in the folder is moved to the aside name, and the pair is
// noted as written. 0 when such a file cannot be moved (the aside name is
// taken): it is left as it was, and the pair must not be written.
int InstallFirstFileClear(int index);
// The attempt did not complete: the files it wrote of the setup's own go,
// and those moved aside are back under their names.
void InstallFirstFilesUnmake();
// The attempt completed: the files moved aside, replaced by it, go.
void InstallFirstFilesKeep();
// 1 when this attempt wrote the setup's own file of that name (so that an
// attempt given up has taken it away or put the earlier one back).
int InstallFirstFileWritten(const char* name);
// 1 when the path's drive is a hard disk DOS can write (not the CD, not a
// letter no disk answers to); a path without a drive letter passes.
int InstallDriveWritable(const char* path);
void RunSoundSetup();
// The resolution rows from the BIOS list (count first, then height << 16 |
// width words): sorted, at most 8, into Installer.modes; the count.
int InstallModesFromList(const uint32_t* list);
// 1 when a mode lies within 640 x 480 .. 1024 x 768 and may be chosen.
int InstallModeUsable(int width, int height);
