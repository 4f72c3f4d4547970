// The desktop edge's modules' reset lists (platform/app/platform_reset.h),
// each in its module's file; platform/win32/edge_resets.cpp names them.
#pragma once

#include "platform/app/platform_reset.h"

extern const PlatformModuleReset CursorStateRecords, DisplayStateRecords, MainWindowStateRecords,
    MouseStateRecords, PaletteStateRecords, SurfaceStateRecords, SysBoxStateRecords, SystemStateRecords,
    TimerStateRecords;
