// The reset lists of what both platform edges share (platform/app/
// platform_reset.h): each edge's list names them beside its own modules.
#pragma once

#include "platform/app/platform_reset.h"

extern const PlatformModuleReset ArgumentsStateRecords, HookTableStateRecords, KeyQueueStateRecords,
    ScreenWordsStateRecords;
