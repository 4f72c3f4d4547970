// Mouse state, its queue of button changes, and the cursor routines.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct MouseEvent {
    int32_t x, y;
    uint32_t buttons;   // 1 left, 2 right, 4 middle
};

typedef intptr_t CursorHandle;

int MsInitialize();
int MsShutdown();
int MsSuspend();
int MsResume();
void MsMove(int32_t x, int32_t y);
void MsLeftDown();
void MsRightDown();
void MsMiddleDown();
void MsLeftUp();
void MsRightUp();
void MsMiddleUp();
uint32_t MsGetState(int32_t* x, int32_t* y);
uint32_t MsGetButtons();
// The pointer's position as MsGetState reports it, without taking a queued
// button change.
void MsGetPosition(int32_t* x, int32_t* y);
void MsFlush();
Rect* MsSetClipRect(Rect* previous, const Rect* clip);

CursorHandle CursorLoad(uint32_t id);
int CursorDestroy(CursorHandle cursor);
CursorHandle CursorSet(CursorHandle cursor);
CursorHandle CursorGet();
CursorHandle CursorShow(int show);
int CursorForceShow(int show);
int CursorWarp(int32_t x, int32_t y);
