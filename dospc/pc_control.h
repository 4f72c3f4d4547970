// What the machine offers beyond a program's own calls: its settings (the
// card's VESA modes, disks, failures to inject) and views of its state, for
// tests and for the programs' start-up code.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------- display

// One mode of the VESA BIOS: 8-bit modes with 64 KB windows. split = 0:
// window A at A000h reads and writes, no window B; split = 1: window A at
// A000h writes, window B at B000h reads.
struct PcVbeMode {
    uint16_t number;
    uint16_t width, height;
    uint8_t bitsPerPixel, planes;
    uint16_t bytesPerLine;
    uint16_t granularityKb;
    int split;
};
// Replaces the card's mode list (at most 32; reset: 320x200, 640x400,
// 640x480, 800x600, 1024x768 and 1280x1024, 8 bits, one 64 KB window).
void PcSetVbeModes(const PcVbeMode* modes, int count);
// 0: the card's BIOS has no VESA support (4F00h is not answered) until
// UniVBE is installed. Reset: 1.
void PcSetVbePresent(int present);
void PcSetUniVbeResult(int result);
int PcUniVbeInstalled();   // 1 between install and uninstall

// Channel 0 of the interval timer: its mode and its divisor (65536 for 0).
int PcPitMode();
uint32_t PcPitDivisor();

// The mode the video BIOS has set (03h, 13h, or a VESA mode number).
int PcVideoMode();
// Video memory (2 MB) as the card holds it; the window last written
// through is in it once the screen was shown (PcPump) or a window moved.
const uint8_t* PcVram();
uint32_t PcVramSize();
// The DAC's 256 entries, 3 bytes each, 6-bit values.
const uint8_t* PcDac();
// The text buffer's row (80 characters, trailing blanks kept); 0..24.
void PcTextRow(int row, char out[81]);
// Copy what PcPrint writes to the host's standard output (reset: 1).
void PcSetStdoutCopy(int on);

// ---------------------------------------------------------------- disks

// Maps a drive letter onto a native directory (HostMapDrive); a read-only
// drive (a CD) refuses every write, create, delete and rename with error 5,
// and answers the removable-media question (IOCTL 4408h) as a drive of the
// CD extensions does (error 1); a writable one is a hard disk (AX = 1).
// The drives a program sees are these and what the host maps itself (C:,
// the host's root, until it is mapped here); nothing else.
void PcMapDrive(char letter, const char* nativeRoot, int readOnly);
// Free space that DOS service 36h reports for a drive (1 = A); the answer
// is capped below 2 GB, so the 32-bit product of its three factors fits.
// Reset: 100 MB on every drive.
void PcSetFreeSpace(int drive, uint64_t bytes);
void PcSetBootDrive(int drive);   // 1 = A; reset: 3 (C:)
// The next `count` disk calls on the drive meet a device error with this
// code (the hard-error handler is called for each).
void PcInjectDiskError(int drive, int errorCode, int count);
int PcHardErrorCalls();   // hard-error handler calls since reset

// ---------------------------------------------------------------- DPMI

// Locked ranges: one record per outstanding lock (a range locked twice is
// held twice). An unlock of a range not locked fails and is counted.
int PcLockCount();
int PcIsLocked(uint32_t linear, uint32_t size);   // 1 when [linear, +size) lies in a locked range
int PcUnbalancedUnlocks();
// The next `count` lock calls after `skip` successful ones fail.
void PcFailLocks(int skip, int count);
// DOS memory: the largest free block in paragraphs.
uint32_t PcDosLargestFree();

// ---------------------------------------------------------------- devices

void PcSetMousePresent(int present);   // reset: 1
// Interrupts delivered per vector since reset.
uint32_t PcDeliveredCount(int vector);

// ---------------------------------------------------------------- programs

// A stand-in image of one of this system's programs on a simulated disk
// holds this tag and the native program's name ("vntrldos") in its first
// 512 bytes (a real image's DOS stub may carry them); the
// spawn starts that program from the programs' folder (PcSpawnWait).
#define PcStandInTag "VNTRL-STAND-IN "
// The native folder of this system's programs (reset: none, so stand-ins
// do not start). Only the spawn looks there, to start the program a
// stand-in names: it is no drive, so no DOS program can open, list or write
// the folder.
void PcSetProgramFolder(const char* nativeFolder);
// Tests: called instead of starting each program (a batch file's lines one
// by one), with its words and the current directory; its result is the
// program's status. Null: programs start. Reset: null.
typedef int (*PcSpawnHook)(const char* const* words, const char* currentDirectory);
void PcSetSpawnHook(PcSpawnHook hook);

// The disks of the DOS programs in a host window, in the programs' folder
// (the one holding the running program): PcCdFolder as the read-only CD
// drive D:, PcHardDiskFolder (made when missing) as drive C:. A program
// started inside the hard disk's folder starts from there (C:\...), one
// started elsewhere from the CD's root when startOnCd is set; otherwise
// nothing is mapped and 0 returned. Sets the programs' folder for the
// spawn too. On 1 the program's DOS path (directory + programName) is in
// programPath. -1 when started inside the hard disk's folder where no file
// of programName (in any case) lies: the program is not installed there,
// and nothing is mapped.
#define PcCdFolder "cd"
#define PcHardDiskFolder "dosdisk"
int PcMountProgramDisks(const char* programName, int startOnCd, char* programPath, int capacity);
