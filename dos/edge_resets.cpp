// The DOS edge's reset list: what both edges share, then the edge's own
// modules in start-up order. PlatformReset runs it after the portable
// platform's list, so the platform started again after a run (a test's, or
// the program's) begins as the program's load left it.
#include "dos/dos_resets.h"
#include "platform/edge/edge_resets.h"

const PlatformModuleReset* const EdgeModuleResets[] = {
    &ArgumentsStateRecords,
    &HookTableStateRecords,
    &KeyQueueStateRecords,
    &ScreenWordsStateRecords,
    &DosSystemStateRecords,
    &DosFatalStateRecords,
    &DosFileSystemStateRecords,
    &DosDisplayStateRecords,
    &DosBlitStateRecords,
    &DosPaletteStateRecords,
    &DosSurfaceStateRecords,
    &DosTimerStateRecords,
    &DosMouseStateRecords,
    &DosPointerStateRecords,
    &DosKeyboardStateRecords,
    &DosSoundContainerStateRecords,
    &DosSoundLoaderStateRecords,
    &DosSoundDriverStateRecords,
};

const int EdgeModuleResetCount = PLATFORM_MODULE_COUNT(EdgeModuleResets);
