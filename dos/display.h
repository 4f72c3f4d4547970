// The DOS display driver's own operations beside the shared display calls
// (platform/display/display.h): the VESA BIOS calls, the mode choice and
// the palette's start-up copies.
#pragma once

#include <cstdint>

#include "platform/display/display.h"

// VESA BIOS Extensions through a real-mode int 10h (DPMI 0300h).
enum { VbeBlockBytes = 256, VbeModeListRoom = 39 };
int VbeGetInfo(uint8_t out[VbeBlockBytes]);                 // 0 / -1
int VbeGetModeInfo(uint8_t out[VbeBlockBytes], int mode);   // 0 / -1
int VbeSetMode(int mode);                                   // 0 / -1
int VbeGetMode();                                           // the mode, or -1
int VbeSetWindow(int window, int position);                 // 0 / -1
int VbeGetWindow(int window);                               // its position, or -1

// The 50-byte register block of the real-mode calls above, in the program's
// data: locked with the driver, as the pointer's bank switches use it.
extern uint8_t VbeRegisterBlock[];

// DOS memory (DOS 48h / 49h): 0 and the block's linear address, or -1.
int DosAllocMemory(uint32_t* linear, uint32_t bytes);
int DosFreeMemory(uint32_t linear);

// 13h for 320 x 200; else the first listed 8-bit, one-plane VESA mode of
// that size that is usable; -1 when none.
int DiFindVesaMode(int width, int height);
// 1 for a 4:3 resolution of at least 640 x 480.
int DiIsUsableResolution(int width, int height);

// The screen as the DOS driver addresses it: one 8-bit mode, reached
// through 64 KB bank windows (or mode 13h's one window).
struct DiScreenState {
    int32_t width, height;           // the display's own copy of the screen size
    int32_t bytesPerLine;            // VESA BytesPerScanLine; 320 in mode 13h
    int32_t bankStep;                // granularity units in 64 KB; -1 in mode 13h
    int32_t banks;                   // whole 64 KB banks of the screen
    int32_t readWindow, writeWindow; // 0 window A, 1 window B
    uint32_t readLinear, writeLinear;
    int32_t programMode, startupMode;
    int32_t initialised;
    int32_t blitBusy;                // non-zero while a blit runs
};
extern DiScreenState DiScreen;
enum : uint32_t { DiWindowBytes = 65536 };

// The software pointer as the blit sees it: a blit onto the screen that
// overlaps the drawn pointer erases it first and draws it again after.
// The mouse module fills the table at its start; all null while it is off.
struct DiPointerHooks {
    int (*drawnRect)(Rect* out);   // 1 and its rectangle while the pointer is drawn
    void (*erase)();
    void (*draw)();
};
void DiSetPointerHooks(const DiPointerHooks* hooks);   // null: no pointer

// The bitmap registry: 5000 surfaces with a copy of each header.
enum { DiRegistrySize = 5000 };
void DiRegisterBitmap(Surface* surface);
void DiUnregisterBitmap(Surface* surface);
int DiIsValidSurface(const Surface* surface);   // 1 for null or a registered, unchanged surface

// Puts the UniVBE files backed up at start-up back in the boot root.
void DiRestoreUniVbeFiles();
// The video mode the display found at its start (a VESA mode through the
// VESA BIOS, any other through the video BIOS): the text screen again for
// a fatal error, a child program or the program's end.
void DiSetStartupMode();
void DiRestorePaintHook(PaintHook hook);

void DiBlackPalette();
// The nearest-colour search's weights (DiInitialize builds them).
void DiBuildDistanceTables();
void DiSavePalette();
void DiRestoreSavedPalette();
// Around a child program: the table into the suspend copy and the start-up
// palette on the DAC; and back.
void DiSuspendPalette();
void DiResumePalette();
