// The DOS edge's mouse and software pointer beside the shared calls of
// platform/input/mouse.h.
#pragma once

#include <cstdint>

#include "dospc/pc.h"
#include "platform/base/types.h"
#include "platform/input/mouse.h"

enum { MsRingSize = 32, MsSkipCalls = 2, PointerSide = 32 };

// The mouse driver's event routine (int 33h, service 14h): AX condition,
// BX buttons, SI / DI the driver's cumulative motion counts.
void MsEventRoutine(PcRegs* regs);
// The DOS mouse's own calls beside the shared ones: the clip rectangle as
// MsSetClipRect left it; the ring emptied (the shared MsFlush is this); a
// hook for mouse events, stored and given back, which the event routine
// does not call.
void MsGetClipRect(Rect* out);
void MsFlushEvents();
typedef void (*MsEventHook)(const MouseEvent* event);
MsEventHook MsSetEventHook(MsEventHook hook);   // the previous hook
void MsRestoreEventHook(MsEventHook hook);

// 1 while the pointer needs a redraw (a move, a new cursor).
int MsMovedFlag();
void MsSetMoved();
void MsClearMoved();
// The position as the event routine keeps it (clamped to the clip).
int32_t MsPositionX();
int32_t MsPositionY();

// The software pointer: drawn with save-under by the 60 Hz client.
void MsDrawCursor();
void MsEraseCursor();
void MsPointerClient(int slot, intptr_t user);
int PointerStart();   // the work surfaces and the blit's hooks; 0 / -1
void PointerStop();
int PointerShowCount();
// 1 and the screen rectangle the pointer covers while it is drawn.
int PointerDrawnRect(Rect* out);
