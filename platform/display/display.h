// The display: 8-bit surfaces, blits, the program's palette (entries 10 to
// 245) and the main window with its display modes.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct HostEvent;

extern int32_t ScreenWidth, ScreenHeight;
extern int32_t DesktopWidth, DesktopHeight;

typedef void (*PaintHook)(const Rect* rect);

int DiInitialize();
int DiShutdown();
int DiSuspend();
int DiResume();
Surface* DiCreateSurface(int32_t width, int32_t height);
void DiFreeSurface(Surface* surface);
int DiBlit(Surface* destination, int32_t x, int32_t y, int32_t width, int32_t height,
           Surface* source, int32_t sourceX, int32_t sourceY);
void DiBlitTiled(Surface* destination, int32_t x, int32_t y, int32_t width, int32_t height,
                 Surface* source, int32_t sourceX, int32_t sourceY, int32_t tileWidth,
                 int32_t tileHeight);
// Null when nothing moves.
Rect* DiScrollSurface(Surface* surface, const Rect* rect, int32_t dx, int32_t dy);
void DiBlitTransparent(Surface* destination, int32_t x, int32_t y, int32_t width, int32_t height,
                       Surface* source, int32_t sourceX, int32_t sourceY, uint8_t key);
void DiTileFill(Surface* destination, int32_t x, int32_t y, int32_t width, int32_t height,
                Surface* source, int32_t sourceX, int32_t sourceY, int32_t tileWidth,
                int32_t tileHeight);
void DiTileFillOffset(Surface* destination, int32_t x, int32_t y, int32_t width, int32_t height,
                      Surface* source, int32_t phaseX, int32_t phaseY, int32_t tileWidth,
                      int32_t tileHeight);
void DiSetPalette(const PaletteEntry* palette, int first, int count);
void DiGetPalette(PaletteEntry* palette, int first, int count);
void DiRotatePalette(int first, int count, int direction);
int DiNearestColour(int r, int g, int b);
PaintHook DiSetPaintHook(PaintHook hook);
void WgRegisterBitmap(Surface* bitmap);

// Takes at most one pending host event and hands it to the main window's
// procedure; 1 when one was handled. Long loads call it to stay responsive.
// Before the main window exists events wait in the queue.
int DiDispatchOneEvent();
// Delivers a close request that was held while the application did not take
// one (Application::takesCloseRequests), once it does; 1 when delivered.
// Every pump step calls it.
int DiDeliverHeldClose();

// Main window and display modes.
extern int MainWindowHandle;
void SetMainWindowSize(int32_t width, int32_t height);
// Shows the program's top-level window (restored when it was minimised).
void DiShowMainWindow();
// The main window's procedure: handles one host event (input, activation,
// paint, close, display change).
void DiWindowProc(const HostEvent& event);
int DiMinimise();
uint32_t* DiListDisplayModes();
int DiSetDisplayMode(int32_t width, int32_t height);
