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

// DOS memory (DOS 48h / 49h): 0 and the block's linear address, or -1.
int DosAllocMemory(uint32_t* linear, uint32_t bytes);
int DosFreeMemory(uint32_t linear);

// 13h for 320 x 200; else the first listed 8-bit, one-plane VESA mode of
// that size that is usable; -1 when none.
int DiFindVesaMode(int width, int height);
// 1 for a 4:3 resolution of at least 640 x 480.
int DiIsUsableResolution(int width, int height);

void DiBlackPalette();
void DiSavePalette();
void DiRestoreSavedPalette();
// Around a child program: the table into the suspend copy and the start-up
// palette on the DAC; and back.
void DiSuspendPalette();
void DiResumePalette();
