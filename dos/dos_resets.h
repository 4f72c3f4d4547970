// The DOS edge's modules' reset lists (platform/app/platform_reset.h), each
// in its module's file; dos/edge_resets.cpp names them.
#pragma once

#include "platform/app/platform_reset.h"

extern const PlatformModuleReset DosBlitStateRecords, DosDisplayStateRecords, DosFatalStateRecords, DosFileSystemStateRecords,
    DosKeyboardStateRecords, DosMouseStateRecords, DosPaletteStateRecords, DosPointerStateRecords, DosSoundContainerStateRecords, DosSoundDriverStateRecords,
    DosSoundLoaderStateRecords,
    DosSurfaceStateRecords, DosSystemStateRecords, DosTimerStateRecords;
