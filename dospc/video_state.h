// The display's state, shared by the video BIOS, the VESA services, the
// VGA ports and the screen shown in the host window.
#pragma once

#include <cstdint>

#include "dospc/pc_control.h"

const uint32_t PcVramBytesTotal = 2u << 20;
const uint32_t PcWindowBytes = 0x10000;

struct PcVideo {
    int mode = 3;                  // 03h, 13h or a VESA mode number
    int width = 640, height = 400; // what the host window shows
    int pitch = 0;                 // bytes per line in graphics modes
    bool graphics = false;
    bool split = false;            // window B reads at B0000h
    uint32_t granularity = 0x10000;
    uint32_t offsetA = 0, offsetB = 0;   // VRAM offsets of the windows
    int window = 0;                // host window id
    int windowWidth = 0, windowHeight = 0;
    uint32_t closeRequests = 0;    // presses of the window's close button
    // DAC and status.
    uint8_t dac[768] = {};
    bool dacDirty = true;
    int writeIndex = 0, writeComponent = 0, readIndex = 0, readComponent = 0;
    uint32_t statusReads = 0;
    // Video memory written since the screen was last shown, [changedFrom,
    // changedTo); compareAll: the whole screen is compared with the host
    // window's at the next show (a new mode or window, memory handed out).
    uint32_t changedFrom = 0, changedTo = 0;
    bool compareAll = true;
    // Text mode.
    int row = 0, column = 0;
    bool stdoutCopy = true;
};

PcVideo& PcVideoState();
void PcSetGraphicsMode(int mode, int width, int height, int pitch, bool split, uint32_t granularity,
                       bool clear);
void PcSetTextMode(bool clear);
// What was written through a window back into video memory at `offset`
// (count bytes, within video memory): only the bytes that differ are
// copied, and they are noted as changed for the next show.
void PcVramWriteBack(uint32_t offset, const uint8_t* bytes, uint32_t count);
