// The desktop edge's reset list: what both edges share, then the edge's own
// modules in start-up order. PlatformReset runs it after the portable
// platform's list.
#include "platform/edge/edge_resets.h"
#include "platform/win32/win32_resets.h"

const PlatformModuleReset* const EdgeModuleResets[] = {
    &ArgumentsStateRecords,
    &HookTableStateRecords,
    &KeyQueueStateRecords,
    &ScreenWordsStateRecords,
    &SystemStateRecords,
    &DisplayStateRecords,
    &PaletteStateRecords,
    &SurfaceStateRecords,
    &MainWindowStateRecords,
    &TimerStateRecords,
    &MouseStateRecords,
    &CursorStateRecords,
    &SysBoxStateRecords,
};

const int EdgeModuleResetCount = PLATFORM_MODULE_COUNT(EdgeModuleResets);
